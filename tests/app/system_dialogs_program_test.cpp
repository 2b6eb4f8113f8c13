// Tools > Enable\Disable..., Tools > Enter RAC... and Edit > System Settings...
// through the assembled program, offscreen: the super user logs in with
// "default.dmo" and the simulator, layout reconfiguration allowed, and works the
// dialogs with clicks and keys while the simulator answers.
// Screenshots for people: build/enable_disable.png, build/enter_rac.png and
// build/system_settings_<page>.png.

#include "console/channel_object_dbase.h"
#include "console/console_state.h"
#include "console/enable_disable_data.h"
#include "console/msg.h"
#include "console/resource_dbase.h"
#include "console/resource_types.h"
#include "dialogs/ui/enable_disable_dlg.h"
#include "dialogs/ui/enter_rac_dlg.h"
#include "dialogs/ui/manual_check_list_box.h"
#include "dialogs/ui/system_prefsheet.h"
#include "foundation/console_folders.h"
#include "shell/message_box_style.h"
#include "shell/ui/login_dialog.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/message_box_dlg.h"
#include "shell/ui/open_dialogs.h"
#include "shell/window_message.h"
#include "tests/app/program_session_fixture.h"
#include "tests/shell/ui/modal_driver.h"
#include "tests/support/manual_scheduler.h"
#include "tests/support/program_login.h"
#include "tests/support/recording_sound_output.h"
#include "tests/support/test_support.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QTextStream>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTreeWidget>

#include <algorithm>
#include <vector>

using dialogs::EnableDisableDlg;
using dialogs::EnterRACDlg;
using dialogs::SystemPrefsheet;
using testsupport::SentMsg;

namespace {

// Runs action on the next message box once it runs over the open dialog.
void WhenMessageBox(const std::function<void(MessageBoxDlg*)>& action, int attempts = 1000) {
    // WhenModal hands over whichever modal widget comes up, which may be the open dialog itself,
    // so a modal that is not a message box uses up one attempt and arms the wait again. At 0
    // attempts the wait ends without running the action. The action and the count are captured by
    // value because this function returns long before the modal runs.
    testsupport::WhenModal([action, attempts](QWidget* modal) {
        if (auto* box = qobject_cast<MessageBoxDlg*>(modal))
            action(box);
        else if (attempts > 0)
            WhenMessageBox(action, attempts - 1);
    });
}

// The values are written as ints so that a payload reads like a table. Each is cut to one byte:
// 213 becomes the byte 0xD5, which compares equal to a payload byte even where char is signed. A
// value outside a byte would lose its upper bits.
QByteArray SystemDialogsProgramBytes(std::initializer_list<int> values) {
    QByteArray out;
    for (int v : values)
        out.append(static_cast<char>(v));
    return out;
}

// Logs in before each test and leaves the message spy empty, so that a test body starts with a
// loaded configuration and the messages it finds are those it caused. The helpers work the widgets
// through real clicks and then deliver what those clicks posted.
class SystemDialogsProgramTest : public ProgramSessionTest {
protected:
    // The same name and password go to MakeProgram and to the answered login, so the two places
    // must keep using these constants.
    static constexpr char kUser[] = "QUARTZFENWAY";
    static constexpr char kPassword[] = "fenway-quartz-19";

    void SetUp() override {
        ProgramSessionTest::SetUp();
        PrepareFolders();
        // A fatal assertion inside a called function leaves that function but not its caller, so
        // the set-up has to look for the failure itself before it goes on.
        if (HasFatalFailure())
            return;
        // The folders must be prepared first, as the copy goes into one of them, and the copy must
        // be there before the login, which picks "default.dmo" by name. QFile::copy does not
        // overwrite, so a file already of that name fails the set-up.
        const QString configFolder = GetConsoleFolder(kFolderConfigFiles);
        ASSERT_TRUE(QFile::copy(testsupport::buildDir() + QStringLiteral("/app/Configurations/default.dmo"),
                                configFolder + "/default.dmo"));
        MakeProgram(kUser, kPassword, true);
        if (HasFatalFailure())
            return;
        // The answer to the login window is arranged before the login is posted, since RunPosted
        // below runs the whole login and returns when it is over.
        testsupport::AnswerNextLogin(QString::fromLatin1(kUser), QString::fromLatin1(kPassword),
                                     QStringLiteral("default.dmo"));
        // Message boxes that come up during the login are answered with OK from this stock. 64 is
        // more than a limit to be met exactly: what is left over is thrown away after the login,
        // or it would answer the questions that the tests ask about.
        for (int i = 0; i < 64; ++i)
            msgbox::QueueAnswer(IDOK);
        shell::PostWindowMessage(frame, WM_STARTLOGIN);
        RunPosted();
        msgbox::ResetAnswerQueue();
        ASSERT_EQ(g_ConfigState, 3);
        g_bAllowLayoutReconfig = 1;
        // The saving test expects the modified mark after its own change, so a mark left by the
        // login must not be there already.
        doc->SetConfigModified(false);
        // The login has its own traffic with the back-end; the tests compare whole lists of sent
        // messages and would find it in them.
        spy.sent.clear();
    }

    // Delivers posted events without running an event loop, so timers and window-system events do
    // not run here. The number of rounds is fixed; it does not wait until nothing is left.
    static void RunPosted() {
        for (int i = 0; i < 4; ++i)
            QCoreApplication::sendPostedEvents();
    }
    // The messages keep the order in which they were sent, whatever the order of the types asked
    // for. A comparison with an expected list therefore also checks the order between types: {194,
    // 18, 197} fails if 197 went out first. Messages of other types are passed over without a
    // failure.
    std::vector<SentMsg> SentOf(std::initializer_list<int> types) const {
        std::vector<SentMsg> out;
        for (const SentMsg& m : spy.sent) {
            if (std::find(types.begin(), types.end(), m.type) != types.end())
                out.push_back(m);
        }
        return out;
    }
    // Compares the whole text and gives the first match, or -1 when there is none, which callers
    // must rule out before they use the row.
    static int RowOf(QListWidget* list, const QString& text) {
        for (int row = 0; row < list->count(); ++row) {
            if (list->item(row)->text() == text)
                return row;
        }
        return -1;
    }
    // The row is scrolled into sight first, because a click at a place outside the viewport would
    // not reach its check box. The click aims at the box and not at the text beside it. A question
    // the click raises is answered before mouseClick returns.
    static void ClickCheckBox(ManualCCheckListBox* list, int row) {
        list->scrollToItem(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->CheckBoxRect(row).center());
        RunPosted();
    }
    // Clicks the tab as a user does instead of setting the index, so the old page is left and the
    // new one entered in the usual way. The index is checked afterwards, as the click alone does
    // not prove that the page changed.
    static void ClickTab(SystemPrefsheet* sheet, int index) {
        QTabBar* bar = sheet->findChild<QTabWidget*>()->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
        ASSERT_EQ(sheet->GetActiveIndex(), index);
    }
    // The ending of the name selects the picture format. The result is not checked: the pictures
    // are for people, and no test depends on them.
    static void Save(SystemPrefsheet* sheet, const char* name) {
        sheet->grab().save(testsupport::buildDir() + QStringLiteral("/system_settings_%1.png").arg(name));
    }
    // Runs a menu command's dialog, with action inside it.
    template <class Dialog>
    void Run(int command, QWidget* const& open, const std::function<void(Dialog*)>& action) {
        // The pointer is passed on by reference because the dialog does not exist yet when this is
        // called; a copy would keep the value from before the command. Callers name the dialog
        // type themselves, since it cannot be deduced from a lambda given for a std::function.
        RunDialogCommand<Dialog>(command, open, action);
    }

    ::TavroDemoCOPSimulator::ScopedRecordingSound sound;
};

// ---- Enable/disable

TEST_F(SystemDialogsProgramTest, AChannelsMarkChangesOnlyWhenTheSimulatorAnswers) {
    ASSERT_TRUE(g_AllowChannelDisable);
    const int policeMain = 25;
    // Ties the number 25 used in the payloads to the name looked up in the list, so a changed
    // configuration fails here and not in a later comparison.
    ASSERT_EQ(g_resourceDbase.GetRecord(RT_CHANNEL, policeMain)->GetName(), QStringLiteral("Police Main"));
    Run<EnableDisableDlg>(ID_ENABLE_DISABLE, g_pEnableDisableDlg, [&](EnableDisableDlg* dialog) {
        auto* consoles = dialog->control<ManualCCheckListBox>(EnableDisableDlg::IDC_CONSOLE_LIST);
        auto* channels = dialog->control<ManualCCheckListBox>(EnableDisableDlg::IDC_CHANNEL_LIST);
        ASSERT_EQ(consoles->GetCount(), 36);
        EXPECT_EQ(dialog->SelectedConsole(), 0);
        EXPECT_TRUE(channels->toolTipsEnabled());
        const int row = RowOf(channels, QStringLiteral("Police Main"));
        ASSERT_GE(row, 0);
        ASSERT_EQ(channels->GetCheck(row), 1);
        // The simulator's answer is held back until the mark has been looked at.
        const auto forward = spy.answer;
        std::vector<Msg> held;
        // From here the request stays in held and the simulator does not see it, which opens the
        // gap between click and answer that the test wants to look at. The function refers to the
        // local vector, so the earlier one is put back below.
        spy.answer = [&](const Msg& m) { held.push_back(m); };
        msgbox::QueueAnswer(IDOK);
        ClickCheckBox(channels, row);
        ASSERT_EQ(msgbox::AskedBoxes().size(), 1);
        // The text is compared as it is, with its two blanks before "disable".
        EXPECT_EQ(msgbox::AskedBoxes()[0].text,
                  QStringLiteral("You are about to  disable Police Main on ") + consoles->GetText(0));
        EXPECT_EQ(msgbox::AskedBoxes()[0].caption, QStringLiteral("Confirmation"));
        EXPECT_EQ(msgbox::AskedBoxes()[0].style, 0x2102u);
        ASSERT_EQ(held.size(), 1u);
        // The third byte is the channel. The last two are 0, 0 for disabling it at one console and
        // 1, 1 for the activation at all consoles further down.
        EXPECT_EQ(held[0].Payload(), SystemDialogsProgramBytes({0, 0, policeMain, 0, 0}));
        // The click and the OK have already happened, yet the mark still stands: it follows the
        // answer and not the click.
        EXPECT_EQ(channels->GetCheck(row), 1);
        // The simulator is connected again before the held request is passed to it, so whatever
        // follows from its answer takes the usual way.
        spy.answer = forward;
        forward(held[0]);
        EXPECT_EQ(channels->GetCheck(row), 0);
        EXPECT_FALSE(g_EnableDisableData->IsChannelEnabled(0, policeMain));

        // Cancelling the question sends nothing.
        spy.sent.clear();
        msgbox::QueueAnswer(IDCANCEL);
        ClickCheckBox(channels, row);
        EXPECT_TRUE(SentOf({PCCOP_ENABLE_DISABLE}).empty());

        // Activate at all consoles.
        const int combo =
            dialog->control<QComboBox>(EnableDisableDlg::IDC_CHANNEL_COMBO)->findText("Police Main");
        dialog->control<QComboBox>(EnableDisableDlg::IDC_CHANNEL_COMBO)->setCurrentIndex(combo);
        msgbox::QueueAnswer(IDOK);
        QTest::mouseClick(dialog->control(EnableDisableDlg::IDC_ACTIVATE), Qt::LeftButton);
        // The message is picked by its constant but expected by its number, 34, so a changed
        // constant is noticed too. The other expected lists here do the same.
        EXPECT_EQ(SentOf({PCCOP_ENABLE_DISABLE}),
                  (std::vector<SentMsg>{{34, SystemDialogsProgramBytes({0, 0, policeMain, 1, 1})}}));
        // The channel was off since the first question, as the cancelled one changed nothing, so
        // the mark is back through this activation.
        EXPECT_EQ(channels->GetCheck(row), 1);

        // This console's own entry is refused, even with the console permission.
        g_AllowConsoleDisable = 1;
        spy.sent.clear();
        // Also empties the list of boxes asked so far; without it the count below would include
        // the earlier confirmations.
        msgbox::ResetAnswerQueue();
        msgbox::QueueAnswer(8);
        ClickCheckBox(consoles, 0);
        ASSERT_EQ(msgbox::AskedBoxes().size(), 1);
        EXPECT_EQ(msgbox::AskedBoxes()[0].text,
                  QStringLiteral("A console is not permitted to disable itself."));
        // Looks at the whole list and not at one type: the refusal sends nothing at all.
        EXPECT_TRUE(spy.sent.empty());
        dialog->grab().save(testsupport::buildDir() + QStringLiteral("/enable_disable.png"));
        // The command returns when its dialog closes, so the action has to close it at the end.
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
}

// The confirmation as it is shown: Cancel, the safe answer, has the focus and
// takes Enter; Tab to OK and Enter sends the request.
TEST_F(SystemDialogsProgramTest, EnterInTheConfirmationAnswersCancelUntilOkHasTheFocus) {
    Run<EnableDisableDlg>(ID_ENABLE_DISABLE, g_pEnableDisableDlg, [&](EnableDisableDlg* dialog) {
        auto* channels = dialog->control<ManualCCheckListBox>(EnableDisableDlg::IDC_CHANNEL_LIST);
        const int row = RowOf(channels, QStringLiteral("Police Main"));
        ASSERT_GE(row, 0);
        // The first pass answers Cancel and so leaves the channel as it was, which lets the second
        // pass ask the same question with the same click.
        for (const bool toOk : {false, true}) {
            SCOPED_TRACE(toOk ? "Tab to OK" : "as it opens");
            spy.sent.clear();
            bool answeredOnOk = false;
            // Armed before the click, because the click does not return until the question has
            // been answered. For the same reason the action may use the variables of this pass by
            // reference.
            WhenMessageBox([&](MessageBoxDlg* question) {
                EXPECT_EQ(question->focusWidget(), question->button(IDCANCEL));
                if (toOk)
                    QTest::keyClick(question->focusWidget(), Qt::Key_Tab);
                // Noted before Enter is pressed, as the box is gone afterwards.
                answeredOnOk = question->focusWidget() == question->button(IDOK);
                QTest::keyClick(question->focusWidget(), Qt::Key_Return);
                // A box that Enter did not close would keep the click waiting for good. Ending it
                // with Cancel turns that into a reported failure.
                if (question->isVisible()) {
                    ADD_FAILURE() << "Enter did not answer";
                    question->done(IDCANCEL);
                }
            });
            ClickCheckBox(channels, row);
            // In the Tab pass this also shows that the question came up at all, as the flag starts
            // out false.
            EXPECT_EQ(answeredOnOk, toOk);
            EXPECT_EQ(SentOf({PCCOP_ENABLE_DISABLE}).size(), toOk ? 1u : 0u);
        }
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
}

// With no console present there is none a channel could be disabled at, so a click on a channel
// must neither ask nor send. The records are changed before the dialog opens, since it fills its
// lists from them.
TEST_F(SystemDialogsProgramTest, AnEmptyConsoleListSendsNothing) {
    for (int console = 0; console < 36; ++console)
        g_resourceDbase.FindRecord(RT_ICOM_LINE, console)->SetPresent(0);
    Run<EnableDisableDlg>(ID_ENABLE_DISABLE, g_pEnableDisableDlg, [&](EnableDisableDlg* dialog) {
        auto* channels = dialog->control<ManualCCheckListBox>(EnableDisableDlg::IDC_CHANNEL_LIST);
        EXPECT_EQ(dialog->control<ManualCCheckListBox>(EnableDisableDlg::IDC_CONSOLE_LIST)->GetCount(), 0);
        EXPECT_EQ(dialog->SelectedConsole(), -1);
        ASSERT_GT(channels->GetCount(), 0);
        // No question is expected. If one came after all, this answer would close it, and the
        // checks below would report it instead of the test standing still.
        msgbox::QueueAnswer(IDOK);
        ClickCheckBox(channels, 0);
        EXPECT_TRUE(msgbox::AskedBoxes().isEmpty());
        EXPECT_TRUE(spy.sent.empty());
        QTest::mouseClick(dialog->control(EnableDisableDlg::IDC_CLOSE), Qt::LeftButton);
    });
    // The answer was not used and would otherwise wait for the next message box.
    msgbox::ResetAnswerQueue();
}

// The action does nothing to close the dialog itself: the command can return because the end of
// the session closes it, after which the global pointer is null again.
TEST_F(SystemDialogsProgramTest, ALogoutCancelsTheOpenDialogs) {
    Run<EnableDisableDlg>(ID_ENABLE_DISABLE, g_pEnableDisableDlg,
                          [&](EnableDisableDlg*) { doc->EndSession(0, 0, 0); });
    EXPECT_EQ(g_pEnableDisableDlg, nullptr);
}

TEST_F(SystemDialogsProgramTest, ALiveUpdateClosesTheEnableDisableDialogAfterItsNotice) {
    Run<EnableDisableDlg>(ID_ENABLE_DISABLE, g_pEnableDisableDlg, [&](EnableDisableDlg* dialog) {
        // The notice is itself a message box, so its answer must be waiting before the update is
        // dispatched.
        msgbox::QueueAnswer(IDOK);
        Msg(COPPC_LIVE_UPDATE, SystemDialogsProgramBytes({3, 5, 2})).Dispatch();  // console 5 added
        RunPosted();
        ASSERT_EQ(msgbox::AskedBoxes().size(), 1);
        EXPECT_EQ(msgbox::AskedBoxes()[0].caption, QStringLiteral("Live Update Message Received"));
        // This dialog has no entered value to keep, so the notice comes without the question that
        // the Enter RAC dialog adds to it.
        EXPECT_FALSE(msgbox::AskedBoxes()[0].text.contains(QStringLiteral("keep all valid changes")));
        // Closing it here lets the command return, so that a dialog left open is a failure and not
        // an endless wait.
        if (dialog->isVisible()) {
            ADD_FAILURE() << "still open";
            dialog->reject();
        }
    });
    EXPECT_EQ(g_pLiveUpdateNotice, nullptr);
}

// ---- Enter RAC

TEST_F(SystemDialogsProgramTest, ARacTypedOnTheKeypadIsStoredAndShownAgain) {
    // Kept outside both runs, so the second opening can prove that it looks at the same channel as
    // the first.
    QString channelName;
    Run<EnterRACDlg>(ID_ENTER_RAC, g_pEnterRACDlg, [&](EnterRACDlg* dialog) {
        auto* combo = dialog->control<QComboBox>(EnterRACDlg::IDC_CHANNEL_COMBO);
        ASSERT_GT(combo->count(), 0);
        // Nothing is chosen at first, and the keypad stays disabled until a channel is.
        EXPECT_EQ(combo->currentIndex(), -1);
        EXPECT_FALSE(dialog->control(EnterRACDlg::kDigitIds[1])->isEnabled());
        combo->setFocus();
        // The key chooses the first entry as a user would; setCurrentIndex would not emit the
        // combo box's activated signal.
        QTest::keyClick(combo, Qt::Key_Down);
        ASSERT_EQ(combo->currentIndex(), 0);
        channelName = combo->currentText();
        const int channel = combo->currentData().toInt();
        // The request, and the simulator's answer shown.
        EXPECT_EQ(SentOf({PCCOP_CURRENT_RAC_REQUEST}),
                  (std::vector<SentMsg>{{36, SystemDialogsProgramBytes({channel})}}));
        EXPECT_EQ(dialog->Model().State(), 1);
        // The simulator has answered within the key press, so a code of four characters is already
        // shown. It has to be cleared before another can be typed.
        EXPECT_EQ(dialog->control<QLineEdit>(EnterRACDlg::IDC_CODE_DISPLAY)->text().size(), 4);
        QTest::mouseClick(dialog->control(EnterRACDlg::IDC_CLEAR), Qt::LeftButton);
        // The indexes are the values of the hexadecimal digits: 1, 10, 2, 11 type 1, A, 2, B.
        for (int digit : {1, 10, 2, 11})
            QTest::mouseClick(dialog->control(EnterRACDlg::kDigitIds[digit]), Qt::LeftButton);
        EXPECT_EQ(dialog->control<QLineEdit>(EnterRACDlg::IDC_CODE_DISPLAY)->text(), QStringLiteral("1A2B"));
        // Four digits are the full length, so the keypad is disabled again.
        EXPECT_FALSE(dialog->control(EnterRACDlg::kDigitIds[0])->isEnabled());
        dialog->grab().save(testsupport::buildDir() + QStringLiteral("/enter_rac.png"));
        QTest::mouseClick(dialog->control(EnterRACDlg::IDC_OK), Qt::LeftButton);
        // The code may be stored under another channel number than the one chosen, so the expected
        // number is asked of the model.
        const int target = dialogs::RacEntryModel::TargetChannel(channel);
        // The code travels low byte first: 1A2B is sent as 0x2B, 0x1A.
        EXPECT_EQ(SentOf({PCCOP_ENTER_RAC}),
                  (std::vector<SentMsg>{{37, SystemDialogsProgramBytes({target, 0x2B, 0x1A})}}));
    });
    Run<EnterRACDlg>(ID_ENTER_RAC, g_pEnterRACDlg, [&](EnterRACDlg* dialog) {
        auto* combo = dialog->control<QComboBox>(EnterRACDlg::IDC_CHANNEL_COMBO);
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_Down);
        ASSERT_EQ(combo->currentText(), channelName);
        EXPECT_EQ(dialog->control<QLineEdit>(EnterRACDlg::IDC_CODE_DISPLAY)->text(), QStringLiteral("1A2B"));
        EXPECT_TRUE(dialog->control(EnterRACDlg::IDC_OK)->isEnabled());
        // An answer for another channel is ignored.
        const int other = (combo->currentData().toInt() + 1) % 128;
        // Were this answer taken, the display would read 3344, as the low byte comes first here
        // too.
        Msg(COPPC_CURRENT_RAC, SystemDialogsProgramBytes({other, 0x44, 0x33})).Dispatch();
        EXPECT_EQ(dialog->control<QLineEdit>(EnterRACDlg::IDC_CODE_DISPLAY)->text(), QStringLiteral("1A2B"));
        // Opening the list refills it and keeps the channel that is still offered.
        spy.sent.clear();
        combo->showPopup();
        combo->hidePopup();
        EXPECT_EQ(combo->currentText(), channelName);
        EXPECT_EQ(dialog->Model().State(), 1);
        // The channel was kept and not chosen anew, so its code is not requested a second time.
        EXPECT_TRUE(spy.sent.empty());
        QTest::mouseClick(dialog->control(EnterRACDlg::IDC_CANCEL), Qt::LeftButton);
    });
}

TEST_F(SystemDialogsProgramTest, ALiveUpdateAsksToKeepTheShownRacAndYesSendsIt) {
    Run<EnterRACDlg>(ID_ENTER_RAC, g_pEnterRACDlg, [&](EnterRACDlg* dialog) {
        auto* combo = dialog->control<QComboBox>(EnterRACDlg::IDC_CHANNEL_COMBO);
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_Down);
        ASSERT_TRUE(dialog->control(EnterRACDlg::IDC_OK)->isEnabled());
        const int channel = combo->currentData().toInt();
        // Channel and code are read while the dialog is still open, since the update closes it.
        const int code = dialog->Model().ParseRacCode(dialog->Model().Code());
        // Removes the request that choosing the channel sent, leaving what the update causes.
        spy.sent.clear();
        msgbox::QueueAnswer(IDYES);
        Msg(COPPC_LIVE_UPDATE, SystemDialogsProgramBytes({11, 100, 0})).Dispatch();  // channel 100 added
        RunPosted();
        ASSERT_EQ(msgbox::AskedBoxes().size(), 1);
        // A shown code that could be sent makes the notice a question; Yes then sends it as OK
        // would have.
        EXPECT_TRUE(msgbox::AskedBoxes()[0].text.contains(QStringLiteral("keep all valid changes")));
        const int target = dialogs::RacEntryModel::TargetChannel(channel);
        EXPECT_EQ(SentOf({PCCOP_ENTER_RAC}),
                  (std::vector<SentMsg>{{37, SystemDialogsProgramBytes({target, code & 0xFF, code >> 8})}}));
        if (dialog->isVisible()) {
            ADD_FAILURE() << "still open";
            dialog->reject();
        }
    });
}

// ---- System Settings

TEST_F(SystemDialogsProgramTest, EveryPageThroughItsTabWithPreviewAndCancel) {
    Run<SystemPrefsheet>(ID_SYSTEM_SETTINGS, g_pSystemPrefsheet, [&](SystemPrefsheet* sheet) {
        EXPECT_EQ(sheet->windowTitle(), QStringLiteral("System Settings"));
        auto* preview = sheet->control<QPushButton>(shell::kSheetApplyNow);
        EXPECT_EQ(preview->text(), QStringLiteral("Preview"));
        EXPECT_TRUE(preview->isEnabled());
        // The names stand in the order of the tabs, as the index serves for both. A page moved in
        // the sheet must be moved here too.
        const char* names[] = {"date_time", "volume", "tests", "t3_links", "misc", "sensitivity"};
        // Visiting the pages is more than taking pictures: the messages expected after Cancel come
        // from pages that have been shown.
        for (int page = 0; page < 6; ++page) {
            ClickTab(sheet, page);
            Save(sheet, names[page]);
        }
        ClickTab(sheet, SystemPrefsheet::kTestsPage);
        // A dispatched sense state ticks the indicators.
        Msg(CABPC_SENSE_STATE, SystemDialogsProgramBytes({1, 0, 255, 1, 0, 0, 2, 1})).Dispatch();
        auto* tests = &sheet->TestsPage();
        EXPECT_TRUE(tests->control<QCheckBox>(1210)->isChecked());
        EXPECT_TRUE(tests->control<QCheckBox>(1236)->isChecked());
        EXPECT_EQ(tests->control<QCheckBox>(1207)->checkState(), Qt::PartiallyChecked);
        EXPECT_FALSE(tests->control<QCheckBox>(1239)->isChecked());
        // Preview keeps the shown page active: 197 alone.
        spy.sent.clear();
        QTest::mouseClick(preview, Qt::LeftButton);
        // The filter also lets the two test mode messages through, so their absence shows that
        // Preview does not leave the Tests page, unlike OK, which sends both with 0.
        EXPECT_EQ(SentOf({PCCAB_TEST_MODE, PCCOP_TEST_MODE, PCCAB_TONE_TO_INTERFACE}),
                  (std::vector<SentMsg>{{197, SystemDialogsProgramBytes({0})}}));

        // The T3 Links page asks for its status; a dispatched T1 status fills the frame fields.
        spy.sent.clear();
        ClickTab(sheet, SystemPrefsheet::kT3LinksPage);
        // Entering the page sends both requests, the T3 status first.
        EXPECT_EQ(SentOf({PCCOP_T3_STATUS_REQUEST, PCCOP_T1_STATUS_REQUEST}),
                  (std::vector<SentMsg>{{65, SystemDialogsProgramBytes({0})},
                                        {30, SystemDialogsProgramBytes({0, 0})}}));
        auto* links = &sheet->T3LinksPage();
        // The field reads X as long as no T1 status has come in.
        EXPECT_EQ(links->control<QLineEdit>(1222)->text(), QStringLiteral("X"));
        Msg(COPPC_T1_STATUS,
            SystemDialogsProgramBytes({0, 7, 3, 0, 0, 1, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9, 0}))
            .Dispatch();
        EXPECT_EQ(links->control<QLineEdit>(1222)->text(), QStringLiteral("RED"));  // 5 or more reads as 0
        EXPECT_EQ(links->control<QLineEdit>(1223)->text(), QStringLiteral("3"));
        // A count of two bytes, low byte first: 0 and 1 give 0 + 1 * 256.
        EXPECT_EQ(links->control<QLineEdit>(1224)->text(), QStringLiteral("256"));
        EXPECT_EQ(links->control<QLineEdit>(1231)->text(), QStringLiteral("9"));
        // Replaces the picture taken in the loop, now that the fields are filled.
        Save(sheet, "t3_links");

        // What the page changes sent is dropped here, so the check after the sheet has closed sees
        // the messages of Cancel.
        spy.sent.clear();
        QTest::mouseClick(sheet->control(shell::kSheetCancel), Qt::LeftButton);
    });
    // The pages shown send back what they opened with: volume, then test mode off.
    EXPECT_EQ(SentOf({PCCOP_VOLUME_SETTINGS, PCCAB_VOLUME_SETTINGS, PCCAB_TEST_MODE, PCCOP_TEST_MODE}),
              (std::vector<SentMsg>{{17, SystemDialogsProgramBytes({0, 1, 15, 15, 2, 5, 1, 0})},
                                    {199, SystemDialogsProgramBytes({2, 5, 1})},
                                    {194, SystemDialogsProgramBytes({0})},
                                    {18, SystemDialogsProgramBytes({0})}}));
}

TEST_F(SystemDialogsProgramTest, TabReachesEachGroupOfOptionsAtItsCheckedOne) {
    using Volume = dialogs::SystemVolumeDlg;
    Run<SystemPrefsheet>(ID_SYSTEM_SETTINGS, g_pSystemPrefsheet, [&](SystemPrefsheet* sheet) {
        // QApplication::focusWidget() belongs to the active window, so until the sheet is active
        // the key presses below would have no widget to go to.
        sheet->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([sheet] { return QApplication::activeWindow() == sheet; }, 2000));
        ClickTab(sheet, SystemPrefsheet::kVolumePage);
        Volume& page = sheet->VolumePage();
        // As the settings check them (a click would give an option the focus, and
        // so the group's Tab stop): the last of the grant tone's, the second of the others.
        page.control<QRadioButton>(Volume::IDC_GRANT_LOUD)->setChecked(true);
        ASSERT_TRUE(page.control<QRadioButton>(Volume::IDC_PAGING_SOFT)->isChecked());
        ASSERT_TRUE(page.control<QRadioButton>(Volume::IDC_OVERRIDE_SOFT)->isChecked());
        // A fixed starting point: the first Tab then leads into the page.
        sheet->findChild<QTabWidget*>()->tabBar()->setFocus();
        // From the tabs: the two sliders, then one option of each group, the
        // paging group's check box after its options, the two lists.
        std::vector<QWidget*> reached;
        // One press for each expected stop. Each key goes to the widget that has the focus by
        // then, so a wrong stop shifts those after it and shows in the comparison.
        for (int i = 0; i < 8; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            reached.push_back(QApplication::focusWidget());
        }
        // Grant tone, paging and override appear once each, with their checked option, although
        // they have several options.
        const std::vector<QWidget*> expected = {
            page.control(Volume::IDC_RECEIVE),    page.control(Volume::IDC_TRANSMIT),
            page.control(Volume::IDC_GRANT_LOUD), page.control(Volume::IDC_PAGING_SOFT),
            page.control(Volume::IDC_PARALLEL),   page.control(Volume::IDC_OVERRIDE_SOFT),
            page.control(Volume::IDC_EMERGENCY),  page.control(Volume::IDC_SELECT),
        };
        EXPECT_EQ(reached, expected);
        // An arrow key checks the next option, which then takes the group's Tab stop.
        page.control(Volume::IDC_GRANT_LOUD)->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
        EXPECT_TRUE(page.control<QRadioButton>(Volume::IDC_GRANT_SOFT)->isChecked());
        // Comes back from the group behind: the first Backtab enters the grant tone's options, the
        // second leaves them for the slider before. The Tab after that must land on the option the
        // arrow key checked, not on the one checked at the start.
        page.control(Volume::IDC_PAGING_SOFT)->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), page.control(Volume::IDC_TRANSMIT));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), page.control(Volume::IDC_GRANT_SOFT));
        QTest::mouseClick(sheet->control(shell::kSheetCancel), Qt::LeftButton);
    });
}

TEST_F(SystemDialogsProgramTest, OkOnTheTestsPageLeavesItBeforeThePagesApply) {
    Run<SystemPrefsheet>(ID_SYSTEM_SETTINGS, g_pSystemPrefsheet, [&](SystemPrefsheet* sheet) {
        ClickTab(sheet, SystemPrefsheet::kTestsPage);
        // Entering the page switches test mode on, with 194 and then 18, both carrying 1.
        EXPECT_EQ(SentOf({PCCAB_TEST_MODE, PCCOP_TEST_MODE}),
                  (std::vector<SentMsg>{{194, SystemDialogsProgramBytes({1})},
                                        {18, SystemDialogsProgramBytes({1})}}));
        // Separates the messages of entering the page from those of OK.
        spy.sent.clear();
        QTest::mouseClick(sheet->control(shell::kSheetOk), Qt::LeftButton);
    });
    // The order is the point of the test: test mode goes off with 194 and 18 before 197, which the
    // applying pages send. Had the pages applied first, 197 would lead the list.
    EXPECT_EQ(SentOf({PCCAB_TEST_MODE, PCCOP_TEST_MODE, PCCAB_TONE_TO_INTERFACE}),
              (std::vector<SentMsg>{{194, SystemDialogsProgramBytes({0})},
                                    {18, SystemDialogsProgramBytes({0})},
                                    {197, SystemDialogsProgramBytes({0})}}));
}

TEST_F(SystemDialogsProgramTest, ASavedConfigurationHoldsTheNewSensitivity) {
    Run<SystemPrefsheet>(ID_SYSTEM_SETTINGS, g_pSystemPrefsheet, [&](SystemPrefsheet* sheet) {
        ClickTab(sheet, SystemPrefsheet::kSensitivityPage);
        auto* gooseneck = sheet->SensitivityPage().control<QSlider>(1476);
        gooseneck->setFocus();
        QTest::keyClick(gooseneck, Qt::Key_Right);
        QTest::keyClick(gooseneck, Qt::Key_Right);
        // The label follows the slider while the sheet is still open; the message and the global
        // value are checked after OK.
        EXPECT_EQ(sheet->SensitivityPage().control<QLabel>(1478)->text(), QStringLiteral("6"));
        QTest::mouseClick(sheet->control(shell::kSheetOk), Qt::LeftButton);
    });
    // The gooseneck's value is the first of the four bytes; the other three stay as they were.
    EXPECT_EQ(SentOf({PCCAB_MIC_SENSITIVITY, PCCAB_MIC_AGC}),
              (std::vector<SentMsg>{{198, SystemDialogsProgramBytes({6, 4, 4, 4})},
                                    {200, SystemDialogsProgramBytes({0, 2})}}));
    EXPECT_EQ(g_GooseneckMicSensitivity, 6);
    // The set-up cleared this mark, so it comes from the sheet.
    EXPECT_TRUE(doc->IsConfigModified());
    QAction* save = ShownMenuItem(ID_CONSOLE_SAVE);
    ASSERT_NE(save, nullptr);
    // Triggering a disabled action does nothing, and the file would then be read without having
    // been saved.
    ASSERT_TRUE(save->isEnabled());
    // Answers a message box that saving may bring up; an unused answer is removed again below.
    msgbox::QueueAnswer(IDOK);
    save->trigger();
    RunPosted();
    msgbox::ResetAnswerQueue();
    QFile file(doc->Path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QTextStream in(&file);
    // Splits at both kinds of line end, so no carriage return is left to spoil the comparison with
    // "6".
    const QStringList lines = in.readAll().split(QRegularExpression(QStringLiteral("\r?\n")));
    // The header is matched by its beginning, so what follows the 0 in it does not matter. The
    // value stands on the line after the header.
    const auto section = std::find_if(lines.begin(), lines.end(), [](const QString& line) {
        return line.startsWith(QLatin1String("[GOOSENECK_MIC_SENSITIVITY_0"));
    });
    ASSERT_NE(section, lines.end());
    EXPECT_EQ(*(section + 1), QStringLiteral("6"));
}

TEST_F(SystemDialogsProgramTest, CancelTenMinutesAfterOpeningSendsTheLaterTime) {
    Run<SystemPrefsheet>(ID_SYSTEM_SETTINGS, g_pSystemPrefsheet, [&](SystemPrefsheet* sheet) {
        auto* minute = sheet->TimeDatePage().control<QSpinBox>(dialogs::SystemTimeDateDlg::IDC_MINUTE);
        // Taken from the real clock, the nearest the test can get to the moment the sheet opened.
        const QDateTime opened = QDateTime::currentDateTime();
        minute->setFocus();
        // The time has to be changed for this test, and at 59 there is no higher minute to step
        // to, so there it steps down.
        QTest::keyClick(minute, minute->value() == 59 ? Qt::Key_Down : Qt::Key_Up);
        QTest::mouseClick(sheet->control(shell::kSheetApplyNow), Qt::LeftButton);
        ASSERT_EQ(SentOf({PCCOP_TIME_DATE}).size(), 1u);
        spy.sent.clear();
        // Ten minutes pass at once on the program's clock, without waiting.
        clock->advance(10 * 60 * 1000);
        QTest::mouseClick(sheet->control(shell::kSheetCancel), Qt::LeftButton);
        const std::vector<SentMsg> sent = SentOf({PCCOP_TIME_DATE});
        ASSERT_EQ(sent.size(), 1u);
        const QByteArray& p = sent[0].payload;
        // The payload holds day, month, year high byte, year low byte, hour, minute, second and
        // the 12-hour flag. The year's bytes need quint8 because a char may be signed: 7 and 213
        // give 7 * 256 + 213 = 2005, where a signed 213 would count as -43.
        const QDateTime shown(QDate(quint8(p[2]) * 256 + quint8(p[3]), p[1], p[0]), QTime(p[4], p[5], p[6]));
        // Cancel goes back to the time at the opening plus the 600 seconds since, without the
        // minute changed above. Five seconds are allowed for the real time the test itself takes.
        EXPECT_LE(std::abs(shown.secsTo(opened.addSecs(600))), 5) << shown.toString().toStdString();
        EXPECT_EQ(p[7], char(g_TimeFormat12Hour));
    });
}

// Only the 12/24-hour format changed: Preview and OK send the time of now, not
// the time the fields still show from the sheet's opening.
TEST_F(SystemDialogsProgramTest, AFormatChangeAloneSendsTheTimeOfNowOnPreviewAndOk) {
    using dialogs::SystemTimeDateDlg;
    const QDateTime opened = QDateTime::currentDateTime();
    // Reads one sent time back from its payload, as a time and the 12-hour flag. With too few
    // messages it returns an invalid time and 0 instead of reading past the end, so the checks
    // fail in an orderly way.
    const auto sentTime = [this](std::size_t index) {
        const std::vector<SentMsg> sent = SentOf({PCCOP_TIME_DATE});
        if (index >= sent.size())
            return std::pair<QDateTime, int>();
        const QByteArray& p = sent[index].payload;
        return std::pair(
            QDateTime(QDate(quint8(p[2]) * 256 + quint8(p[3]), p[1], p[0]), QTime(p[4], p[5], p[6])),
            int(p[7]));
    };
    // Remembered before the sheet changes it, as the expected values are its opposite: 1 - format
    // turns 1 into 0 and 0 into 1.
    const int format = int(g_TimeFormat12Hour);
    Run<SystemPrefsheet>(ID_SYSTEM_SETTINGS, g_pSystemPrefsheet, [&](SystemPrefsheet* sheet) {
        SystemTimeDateDlg* page = &sheet->TimeDatePage();
        // Clicks the format that is not in use, whichever the program started with, so there is a
        // change to send.
        QTest::mouseClick(
            page->control(format == 1 ? SystemTimeDateDlg::IDC_24H : SystemTimeDateDlg::IDC_12H),
            Qt::LeftButton);
        clock->advance(10 * 60 * 1000);
        QTest::mouseClick(sheet->control(shell::kSheetApplyNow), Qt::LeftButton);
        ASSERT_EQ(SentOf({PCCOP_TIME_DATE}).size(), 1u);
        EXPECT_LE(std::abs(sentTime(0).first.secsTo(opened.addSecs(10 * 60))), 5)
            << sentTime(0).first.toString().toStdString();
        EXPECT_EQ(sentTime(0).second, 1 - format);
        // OK comes 15 minutes after the opening, and a time kept from Preview would be 5 minutes
        // behind.
        clock->advance(5 * 60 * 1000);
        QTest::mouseClick(sheet->control(shell::kSheetOk), Qt::LeftButton);
    });
    // The list was not cleared after Preview, so OK's message is the second, at index 1.
    ASSERT_EQ(SentOf({PCCOP_TIME_DATE}).size(), 2u);
    EXPECT_LE(std::abs(sentTime(1).first.secsTo(opened.addSecs(15 * 60))), 5)
        << sentTime(1).first.toString().toStdString();
    EXPECT_EQ(int(g_TimeFormat12Hour), 1 - format);
}

TEST_F(SystemDialogsProgramTest, TheDateAndTimePageChecksWhatIsTypedAndPairsAmWithPm) {
    using dialogs::SystemTimeDateDlg;
    // Set before the sheet opens, since the page takes its format from it: AM and PM are visible
    // from the start.
    g_TimeFormat12Hour = 1;
    Run<SystemPrefsheet>(ID_SYSTEM_SETTINGS, g_pSystemPrefsheet, [&](SystemPrefsheet* sheet) {
        SystemTimeDateDlg* page = &sheet->TimeDatePage();
        // Selecting all first makes the typed text replace the old value. The returned value is
        // what the field made of the text, which is how the limits are checked: "60" minutes give
        // 59.
        const auto type = [page](int id, const char* text) {
            auto* spin = page->control<QSpinBox>(id);
            spin->setFocus();
            spin->selectAll();
            QTest::keyClicks(spin, QString::fromLatin1(text));
            return spin->value();
        };
        EXPECT_TRUE(page->control(SystemTimeDateDlg::IDC_AM)->isVisible());
        // 29 February 2004, then the year 2005: the 28th.
        type(SystemTimeDateDlg::IDC_YEAR, "2004");
        // Year and month come before the day, because they decide how many days the day field
        // accepts.
        type(SystemTimeDateDlg::IDC_MONTH, "2");
        EXPECT_EQ(type(SystemTimeDateDlg::IDC_DAY, "29"), 29);
        type(SystemTimeDateDlg::IDC_YEAR, "2005");
        // The day was not typed again: the change of the year alone moved it, as 2005 has no 29
        // February.
        EXPECT_EQ(page->control<QSpinBox>(SystemTimeDateDlg::IDC_DAY)->value(), 28);
        EXPECT_EQ(type(SystemTimeDateDlg::IDC_MINUTE, "60"), 59);
        // 12 AM is hour 0; AM and PM act as a pair. The page opens on the time of
        // day, so PM is made checked first.
        EXPECT_EQ(type(SystemTimeDateDlg::IDC_HOUR, "12"), 12);
        if (!page->control<QPushButton>(SystemTimeDateDlg::IDC_PM)->isChecked())
            QTest::mouseClick(page->control(SystemTimeDateDlg::IDC_PM), Qt::LeftButton);
        EXPECT_FALSE(page->control<QPushButton>(SystemTimeDateDlg::IDC_AM)->isChecked());
        // 12 PM is noon and stays hour 12, where 12 AM below becomes 0.
        EXPECT_EQ(page->Shown().hour, 12);
        QTest::mouseClick(page->control(SystemTimeDateDlg::IDC_AM), Qt::LeftButton);
        EXPECT_FALSE(page->control<QPushButton>(SystemTimeDateDlg::IDC_PM)->isChecked());
        EXPECT_EQ(page->Shown().hour, 0);
        QTest::mouseClick(page->control(SystemTimeDateDlg::IDC_24H), Qt::LeftButton);
        // The change of format keeps the time and rewrites the field: 12 AM is shown as 0.
        EXPECT_EQ(page->control<QSpinBox>(SystemTimeDateDlg::IDC_HOUR)->value(), 0);
        EXPECT_FALSE(page->control(SystemTimeDateDlg::IDC_AM)->isVisible());
        EXPECT_EQ(type(SystemTimeDateDlg::IDC_HOUR, "24"), 23);
        QTest::mouseClick(page->control(SystemTimeDateDlg::IDC_12H), Qt::LeftButton);
        // 23 is shown as 11 with PM checked, though PM was last unchecked by the click on AM.
        EXPECT_EQ(page->control<QSpinBox>(SystemTimeDateDlg::IDC_HOUR)->value(), 11);
        EXPECT_TRUE(page->control<QPushButton>(SystemTimeDateDlg::IDC_PM)->isChecked());
        QTest::mouseClick(sheet->control(shell::kSheetOk), Qt::LeftButton);
    });
    const std::vector<SentMsg> sent = SentOf({PCCOP_TIME_DATE});
    ASSERT_EQ(sent.size(), 1u);
    // 28 February 2005 at hour 23: the year is 7 * 256 + 213. The hour is sent in 24-hour form
    // although the page shows 11 PM.
    EXPECT_EQ(sent[0].payload.mid(0, 5), SystemDialogsProgramBytes({28, 2, 7, 213, 23}));
    EXPECT_EQ(sent[0].payload[5], char(59));
    // The format sent is the one last clicked, 12-hour. The second, at index 6, is left out, as no
    // test step sets it.
    EXPECT_EQ(sent[0].payload[7], char(1));
}

// Before the back-end's general configuration says otherwise the T3 Links page
// lists 16 frames of the link; after it, what it says.
TEST_F(SystemDialogsProgramTest, TheT3LinksPageListsSixteenFramesUntilTheBackEndSaysEight) {
    // Opens a new sheet on each call and cancels it, so the second list is built after the
    // back-end's message and cannot be left over from the first.
    const auto frames = [&] {
        QStringList names;
        Run<SystemPrefsheet>(ID_SYSTEM_SETTINGS, g_pSystemPrefsheet, [&](SystemPrefsheet* sheet) {
            ClickTab(sheet, SystemPrefsheet::kT3LinksPage);
            auto* combo = sheet->T3LinksPage().control<QComboBox>(dialogs::SystemT1LinksDlg::IDC_FRAME);
            for (int i = 0; i < combo->count(); ++i)
                names << combo->itemText(i);
            QTest::mouseClick(sheet->control(shell::kSheetCancel), Qt::LeftButton);
        });
        return names;
    };
    QStringList names = frames();
    ASSERT_EQ(names.size(), 16);
    EXPECT_EQ(names.back(), QStringLiteral("(East Link) Frame 16"));
    // Dispatched while no sheet is open; the program has to remember it for the next one.
    Msg(COPPC_CONFIG_GENERAL_INFO, SystemDialogsProgramBytes({1, 0, 0, 1, 1, 0, 0})).Dispatch();
    EXPECT_EQ(frames().size(), 8);
}

// The sheet is neither confirmed nor cancelled by the test: the click on the reset button has to
// end it, or the command would not return.
TEST_F(SystemDialogsProgramTest, SystemResetCancelsTheSheet) {
    Run<SystemPrefsheet>(ID_SYSTEM_SETTINGS, g_pSystemPrefsheet, [&](SystemPrefsheet* sheet) {
        ClickTab(sheet, SystemPrefsheet::kMiscPage);
        QTest::mouseClick(sheet->MiscPage().control(dialogs::SystemMiscDlg::IDC_SYSTEM_RESET),
                          Qt::LeftButton);
    });
    // Time and volume are in the filter so that their absence is checked: the reset goes out
    // alone, with an empty payload, and the closing sheet sends neither of them.
    EXPECT_EQ(SentOf({PCCOP_SYSTEM_RESET, PCCOP_TIME_DATE, PCCOP_VOLUME_SETTINGS}),
              (std::vector<SentMsg>{{24, QByteArray()}}));
}

}  // namespace
