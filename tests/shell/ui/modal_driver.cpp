/*
 * Finds the running modal dialog by posting zero-delay timers, which the dialog's own event loop
 * delivers while DoModal blocks the test, and then hands it to the caller's action.
 */
#include "modal_driver.h"

#include "shell/ui/message_box_dlg.h"

#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QWidget>

namespace testsupport {
namespace {

void tryRun(std::function<void(QWidget*)> action, int attemptsLeft) {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal && attemptsLeft > 0) {
        // Up to 100 retries follow the first look. After that the action is dropped silently, so
        // only a value it sets can show that it ran.
        QTimer::singleShot(0, [action, attemptsLeft] { tryRun(action, attemptsLeft - 1); });
        return;
    }
    if (modal)
        action(modal);
}

}  // namespace

void WhenModal(std::function<void(QWidget*)> action) {
    QTimer::singleShot(0, [action] { tryRun(action, 100); });
}

void PressKey(QWidget* dialog, Qt::Key key) {
    QWidget* target = dialog->focusWidget() ? dialog->focusWidget() : dialog;
    QTest::keyClick(target, key);
}

void ReadNextBoxText(QStringList* shown) {
    WhenModal([shown](QWidget* modal) {
        auto* box = qobject_cast<MessageBoxDlg*>(modal);
        if (!box) {  // a dialog before it, or one still closing
            // Starts again with a full count, so dialogs passed over do not use up the retries.
            ReadNextBoxText(shown);
            return;
        }
        *shown << static_cast<QLabel*>(box->control(MessageBoxDlg::IDC_TEXT))->text();
        QTest::keyClick(box, Qt::Key_Escape);
    });
}

void PressKeyInModal(Qt::Key key) {
    WhenModal([key](QWidget* dialog) { PressKey(dialog, key); });
}

}  // namespace testsupport
