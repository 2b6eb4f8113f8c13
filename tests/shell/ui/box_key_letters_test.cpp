// Every box the program shows carries its buttons' key letters: the console's
// message box in each of its button sets, the logout question with and without
// its save question, the reset box of a forced logout, the platform's box and
// the About box. Each shown button's text holds '&' before its letter, and the
// letter typed while a button has the focus, without Alt and with it, does what
// the button does.
#include "shell/message_box_style.h"
#include "shell/mnemonic_text.h"
#include "shell/ui/about_dlg.h"
#include "shell/ui/logout_dialog.h"
#include "shell/ui/message_box_dlg.h"
#include "shell/ui/platform_message_box.h"

#include "modal_driver.h"
#include "shell_ui_fixture.h"
#include "tests/support/shell_fakes.h"

#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>

#include <functional>
#include <string>
#include <vector>

namespace {

class BoxKeyLettersTest : public ShellUiTest {
protected:
    // The logout dialog's configuration, modified or not, and its save.
    testsupport::RecordingDocument doc;
};

// Runs a box with action applied while it runs, and says what it did.
using BoxRun = std::function<std::string(const std::function<void(QDialog*)>& action)>;

// A shown button of the box: its text, and what its letter does.
struct LetterButton {
    QString text;
    std::string outcome;
};

struct LetteredBox {
    std::string name;
    BoxRun run;
    std::vector<LetterButton> buttons;
};

// Runs the box from the modal driver; a box the action left open is ended.
std::string RunInDriver(QDialog* box, const std::function<void(QDialog*)>& action,
                        const std::function<int()>& modal, const std::function<std::string()>& after) {
    bool stayed = false;
    testsupport::WhenModal([&](QWidget*) {
        action(box);
        stayed = box->isVisible();
        if (stayed)
            box->reject();
    });
    const int result = modal();
    return (stayed ? std::string("open") : "ended " + std::to_string(result)) + after();
}

BoxRun MessageBoxRun(quint32 style) {
    return [style](const std::function<void(QDialog*)>& action) {
        MessageBoxDlg* box = CreateMessageBox("Proceed?", QString(), style);
        const std::string outcome = RunInDriver(
            box, action, [box] { return box->DoModal(); }, [] { return ""; });
        DestroyMessageBox(box);
        return outcome;
    };
}

// The logout dialog in its mode, with the configuration modified or not.
BoxRun LogoutRun(int mode, bool modified, testsupport::RecordingDocument* doc) {
    return [mode, modified, doc](const std::function<void(QDialog*)>& action) {
        doc->modified = modified;
        doc->saveAsCalls = 0;
        doc->logouts = 0;
        LogoutDialog dialog(nullptr, mode);
        return RunInDriver(
            &dialog, action, [&dialog] { return dialog.DoModal(); },
            [doc, &dialog] {
                return std::string(doc->saveAsCalls ? ", saved as" : "") +
                       (doc->logouts ? ", logged out" : "") + (dialog.answered() ? ", answered" : "");
            });
    };
}

// The platform's box answers with nothing but its end.
std::string PlatformBoxRun(const std::function<void(QDialog*)>& action) {
    bool stayed = false;
    testsupport::WhenModal([&](QWidget* box) {
        action(static_cast<QDialog*>(box));
        stayed = box->isVisible();
        if (stayed)
            static_cast<QDialog*>(box)->reject();
    });
    shell::RunPlatformMessageBox(nullptr, QStringLiteral("Select a shortcut first."), QString(),
                                 shell::PlatformBoxIcon::Information);
    return stayed ? "open" : "ended";
}

std::string AboutRun(const std::function<void(QDialog*)>& action) {
    CAboutDlg about;
    return RunInDriver(
        &about, action, [&about] { return about.DoModal(); }, [] { return ""; });
}

QAbstractButton* ShownButton(QDialog* box, const QString& text) {
    for (QAbstractButton* button : box->findChildren<QAbstractButton*>()) {
        if (button->isVisible() && button->text() == text)
            return button;
    }
    return nullptr;
}

TEST_F(BoxKeyLettersTest, EveryBoxButtonCarriesItsLetterWhichPressesItWithAndWithoutAlt) {
    const std::vector<LetteredBox> boxes = {
        {"message box, OK", MessageBoxRun(MBX_OK), {{"&OK", "ended 1"}}},
        {"message box, OK and Cancel",
         MessageBoxRun(MBX_OKCANCEL),
         {{"&OK", "ended 1"}, {"&Cancel", "ended 2"}}},
        {"message box, Yes and No",
         MessageBoxRun(MBX_YESNO | MBX_ICONQUESTION),
         {{"&Yes", "ended 6"}, {"&No", "ended 7"}}},
        {"message box, Yes, No and Cancel",
         MessageBoxRun(MBX_YESNOCANCEL),
         {{"&Yes", "ended 6"}, {"&No", "ended 7"}, {"&Cancel", "ended 2"}}},
        {"message box, Close", MessageBoxRun(MBX_CLOSE), {{"&Close", "ended 8"}}},
        {"logout question",
         LogoutRun(LogoutDialog::kLogoutMode, false, &doc),
         {{"&Yes", "ended 1, logged out, answered"}, {"&No", "ended 2, answered"}}},
        // Yes waits for the save answer; E and O answer the save question.
        {"logout question with the save question",
         LogoutRun(LogoutDialog::kLogoutMode, true, &doc),
         {{"&No", "ended 2"}, {"Y&es", "open, saved as, answered"}, {"N&o", "open, answered"}}},
        // The forced logout's box: its only question is the save question.
        {"reset box",
         LogoutRun(LogoutDialog::kResetMode, true, &doc),
         {{"&Yes", "ended 2, saved as, answered"}, {"&No", "ended 2, answered"}}},
        {"platform box", PlatformBoxRun, {{"&OK", "ended"}}},
        {"About box", AboutRun, {{"&OK", "ended 1"}}},
    };
    for (const LetteredBox& box : boxes) {
        for (const LetterButton& button : box.buttons) {
            for (const Qt::KeyboardModifiers modifiers :
                 {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::AltModifier)}) {
                SCOPED_TRACE(box.name + ", " + button.text.toStdString() +
                             (modifiers & Qt::AltModifier ? ", with Alt" : ", without Alt"));
                const QChar letter = shell::MnemonicOf(button.text);
                ASSERT_TRUE(letter.isLetter());
                const std::string outcome = box.run([&](QDialog* dialog) {
                    // Alt+letter goes through the active window's shortcuts.
                    dialog->activateWindow();
                    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
                    ASSERT_NE(ShownButton(dialog, button.text), nullptr);
                    QWidget* focus = dialog->focusWidget();
                    ASSERT_NE(qobject_cast<QAbstractButton*>(focus), nullptr);
                    const auto key = static_cast<Qt::Key>(Qt::Key_A + (letter.toUpper().unicode() - u'A'));
                    QTest::keyClick(focus, key, modifiers);
                    // A shortcut and the platform's box press with the short animation.
                    (void)QTest::qWaitFor([dialog] { return !dialog->isVisible(); }, 300);
                });
                EXPECT_EQ(outcome, button.outcome);
            }
        }
    }
}

// The reset box puts the focus on its No, as the logout question does: Enter
// answers "not saved" and the forced logout goes on.
TEST_F(BoxKeyLettersTest, TheResetBoxsEnterAnswersNo) {
    const std::string outcome = LogoutRun(LogoutDialog::kResetMode, true, &doc)([](QDialog* dialog) {
        ASSERT_EQ(dialog->focusWidget(),
                  static_cast<LogoutDialog*>(dialog)->control(LogoutDialog::IDC_SAVE_NO));
        testsupport::PressKey(dialog, Qt::Key_Return);
    });
    EXPECT_EQ(outcome, "ended 2, answered");
}

}  // namespace
