#pragma once
// Logs in through the program's own login dialog, as an operator does. The
// dialog runs modally, so the answer is queued before the login starts:
// AnswerNextLogin(...), then post WM_STARTLOGIN to the frame and run the posted
// events. Header only: the test program compiles tests/shell/ui/modal_driver.cpp
// and links the login dialog.

#include "shell/ui/login_dialog.h"
#include "shell/ui/logout_dialog.h"
#include "simulator/demo_accounts.h"
#include "tests/shell/ui/modal_driver.h"

#include <QtCore/QString>
#include <QtTest/QTest>
#include <QtWidgets/QTreeWidget>

namespace testsupport {

// Picks an entry of a list the way an operator does: a click, then a double click.
inline void DoubleClickItem(QTreeWidget* list, QTreeWidgetItem* item) {
    const QPoint at = list->visualItemRect(item).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

// Types the name and password into the login dialog and presses Login. When the
// dialog then offers its list of configuration files (none remembered for the
// user, or the remembered one is missing), the entry named file is picked with a
// double click; an empty file picks the first entry, the empty configuration.
// Nothing when dialog is no login dialog.
inline void AnswerLogin(QWidget* dialog, const QString& user, const QString& password,
                        const QString& file = {}) {
    auto* login = qobject_cast<LoginDialog*>(dialog);
    if (!login)
        return;
    QTest::keyClicks(login->control(LoginDialog::IDC_USER_NAME), user);
    QTest::keyClicks(login->control(LoginDialog::IDC_PASSWORD), password);
    QTest::mouseClick(login->control(LoginDialog::IDC_LOGIN), Qt::LeftButton);
    auto* list = static_cast<QTreeWidget*>(login->control(LoginDialog::IDC_FILE_LIST));
    if (!login->isVisible() || !list->isVisible())
        return;
    QTreeWidgetItem* item = list->topLevelItem(0);
    for (int i = 0; !file.isEmpty() && i < list->topLevelItemCount(); ++i) {
        if (list->topLevelItem(i)->text(0).compare(file, Qt::CaseInsensitive) == 0)
            item = list->topLevelItem(i);
    }
    if (item)
        DoubleClickItem(list, item);
}

// AnswerLogin in the next modal dialog to run, when that is a login dialog.
inline void AnswerNextLogin(const QString& user, const QString& password, const QString& file = {}) {
    WhenModal([user, password, file](QWidget* dialog) { AnswerLogin(dialog, user, password, file); });
}

// Yes in the next modal dialog to run, the logout question (Console > Logout).
inline void AnswerNextLogoutYes() {
    WhenModal([](QWidget* dialog) {
        auto* logout = qobject_cast<LogoutDialog*>(dialog);
        ASSERT_NE(logout, nullptr);
        QTest::mouseClick(logout->control(LogoutDialog::IDC_YES), Qt::LeftButton);
    });
}

// Writes a demo account file with one operator (not a supervisor) at path.
inline bool SaveDemoAccount(const QString& path, const QString& user, const QString& password) {
    return ::TavroDemoCOPSimulator::SaveDemoAccounts(
        path, {{user.toLatin1(), ::TavroDemoCOPSimulator::DemoPasswordDigest(password), false}});
}

}  // namespace testsupport
