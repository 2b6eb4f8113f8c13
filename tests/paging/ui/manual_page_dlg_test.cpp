// The manual paging dialog and the page history window offscreen, with real
// clicks and keys; what they send goes to a recording back-end.
#include "paging/ui/manual_page_dlg.h"
#include "paging/ui/page_hist_wnd.h"

#include "console/channel_codes.h"
#include "console/channel_object_dbase.h"
#include "console/console_state.h"
#include "console/msg.h"
#include "console/msg_types.h"
#include "console/record_views.h"
#include "console/resource_dbase.h"
#include "foundation/foundation_globals.h"
#include "foundation/link.h"
#include "paging/paging_globals.h"
#include "tests/shell/ui/shell_ui_fixture.h"
#include "tests/support/recording_back_end.h"
#include "tests/support/shell_fakes.h"
#include "tests/support/test_support.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTreeWidget>

using testsupport::SentMsg;

namespace {

// Takes ints so that values above 127, such as 255, can be listed without a narrowing error, and
// keeps zero bytes that a C string would end at.
QByteArray Bytes(std::initializer_list<int> bytes) {
    QByteArray out;
    for (int b : bytes)
        out.append(static_cast<char>(b));
    return out;
}

// The page list dialog as far as the manual paging dialog asks it.
struct FakePageList : console::PageListLink {
    // Answers with whatever the test last put in the field below; nothing is signalled when it
    // changes, so the dialog has to be told to look again.
    int GetPagingState() const override { return state; }
    int state = 0;
};

// Builds a fresh dialog and history window for each test and drives them through their controls.
// Helpers find controls by id, so a test clicks what a user would click and then reads the dialog,
// the history rows or the recorded messages.
class ManualPageDlgTest : public ShellUiTest {
protected:
    // The globals are reset before the windows are built, so that nothing from an earlier test is
    // picked up by the constructors. The formats and custom codes come last because they are
    // loaded into the finished dialog.
    void SetUp() override {
        ShellUiTest::SetUp();
        ResetConsoleStateForTests();
        ResetResourceDbaseGlobals();
        ResetFoundationGlobals();
        dialog = new CManualPageDlg(nullptr);
        history = new PageHistWnd(dir.path() + u'/');
        dialog->LoadDemoPagingFormats();
        dialog->LoadDemoCustomCodes();
    }
    // Undoes SetUp in reverse: the windows go first, while the globals and the links are still
    // there. The links are members of the fixture and so live on until after this method.
    void TearDown() override {
        delete dialog;
        delete history;
        ResetFoundationGlobals();
        ResetResourceDbaseGlobals();
        ResetConsoleStateForTests();
        ShellUiTest::TearDown();
    }

    QPushButton* Button(int id) const { return dialog->control<QPushButton>(id); }
    QTabBar* Tabs() const { return dialog->control<QTabBar>(CManualPageDlg::IDC_FORMAT_TABS); }
    // The keypad button with this key index.
    QPushButton* Key(int keyIndex) const {
        // kKeyIndexes and kKeyIds run in parallel: position n gives a key's index in one and its
        // control id in the other. The position itself is not the key index, hence the search.
        for (int n = 0; n < paging::kKeyCount; ++n) {
            if (CManualPageDlg::kKeyIndexes[n] == keyIndex)
                return Button(CManualPageDlg::kKeyIds[n]);
        }
        return nullptr;
    }
    std::vector<int> EnabledKeys() const {
        std::vector<int> keys;
        // Walks the key indexes upwards, so the result is already sorted and can be compared with
        // a literal list. Key() must find a button for each index below kKeyCount, as its result
        // is used at once.
        for (int key = 0; key < paging::kKeyCount; ++key) {
            if (Key(key)->isEnabled())
                keys.push_back(key);
        }
        return keys;
    }
    void Click(int id) { QTest::mouseClick(Button(id), Qt::LeftButton); }
    void PressKey(int keyIndex) { QTest::mouseClick(Key(keyIndex), Qt::LeftButton); }
    // Captions are compared exactly, padding included, so "DTMF" would not find "DTMF    ". An
    // unknown caption clicks nothing and is caught by the check at the end. That ASSERT leaves
    // this helper alone; the calling test goes on.
    void ChooseTab(const QString& caption) {
        for (int i = 0; i < Tabs()->count(); ++i) {
            if (Tabs()->tabText(i) == caption)
                QTest::mouseClick(Tabs(), Qt::LeftButton, {}, Tabs()->tabRect(i).center());
        }
        ASSERT_EQ(Tabs()->tabText(Tabs()->currentIndex()), caption);
    }
    QString Code() const { return dialog->control<QLineEdit>(CManualPageDlg::IDC_PAGE_CODE)->text(); }

    testsupport::TempDir dir;
    // Each link is declared after the object it points to, so it is destroyed before that object.
    // Being members, they are set before SetUp runs and are in place when the dialog is created.
    testsupport::RecordingBackEnd backEnd;
    tavro::ScopedLink<MsgBackEnd> backEndLink{&backEnd};
    testsupport::RecordingConsoleLog log;
    tavro::ScopedLink<shell::ConsoleLogLink> logLink{&log};
    console::RecordViewHost frameHost;
    tavro::ScopedLink<console::RecordViewHost> frameLink{&frameHost};
    CManualPageDlg* dialog = nullptr;
    PageHistWnd* history = nullptr;
};

TEST_F(ManualPageDlgTest, DemoFormatsAreTabsAndCustomCodesGuideTheKeys) {
    EXPECT_EQ(g_pManualPageDlg, dialog);
    ASSERT_EQ(Tabs()->count(), 33);
    EXPECT_EQ(Tabs()->tabText(0), QStringLiteral("Custom"));
    EXPECT_EQ(Tabs()->tabText(1), QStringLiteral("Vantu II"));
    EXPECT_EQ(dialog->SelectedFormat(), paging::kCustomCodesFormat);
    dialog->ShowCentered();
    // Custom codes begin with 0, 1 (none), 2, 3, 4, 5, 6 (600), 8 (800).
    EXPECT_EQ(EnabledKeys(), (std::vector<int>{0, 2, 4, 6, 8}));
    EXPECT_FALSE(Button(CManualPageDlg::IDC_SEND)->isEnabled());
    PressKey(0);
    PressKey(0);
    EXPECT_EQ(Code(), QStringLiteral("00"));
    // After "00" the ten digits can all lead on to a code, while the keys above 9 stay off.
    EXPECT_EQ(EnabledKeys(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    PressKey(7);
    // "007" is a complete code: no longer code begins with it, so the keys go off and Send comes
    // on.
    EXPECT_TRUE(EnabledKeys().empty());
    EXPECT_TRUE(Button(CManualPageDlg::IDC_SEND)->isEnabled());
    // Back takes one character off, "007" to "00", whereas the clear button below empties the code
    // in one step.
    Click(CManualPageDlg::IDC_BACK);
    EXPECT_EQ(Code(), QStringLiteral("00"));
    Click(CManualPageDlg::IDC_CLEAR_CODE);
    EXPECT_EQ(Code(), QString());
    EXPECT_FALSE(Button(CManualPageDlg::IDC_BACK)->isEnabled());

    // A hexadecimal voice alert: after "000" key 0 goes and F stays.
    ChooseTab(QStringLiteral("VOICE AL"));
    EXPECT_EQ(Key(14)->text(), QStringLiteral("E"));
    EXPECT_EQ(Key(15)->text(), QStringLiteral("F"));
    for (int n = 0; n < 3; ++n)
        PressKey(0);
    EXPECT_FALSE(Key(0)->isEnabled());
    EXPECT_TRUE(Key(15)->isEnabled());
    // Three characters are not yet a code here; Send waits for the fourth, as in "000F".
    EXPECT_FALSE(Button(CManualPageDlg::IDC_SEND)->isEnabled());
    PressKey(15);
    EXPECT_EQ(Code(), QStringLiteral("000F"));
    EXPECT_TRUE(Button(CManualPageDlg::IDC_SEND)->isEnabled());
}

TEST_F(ManualPageDlgTest, SendPagesLogsAndAddsTheHistoryRow) {
    dialog->ShowCentered();
    ChooseTab(QStringLiteral("DTMF    "));
    PressKey(1);
    PressKey(2);
    // Drops what was recorded so far, so that the comparison below sees the messages of the Send
    // click alone.
    backEnd.sent.clear();
    Click(CManualPageDlg::IDC_SEND);
    // The message has 21 bytes: four leading bytes, the code padded with spaces to 16 (2 + 14),
    // and a closing zero. The third byte, 11, is the number the history record below holds as its
    // formatIndex.
    const QByteArray page = Bytes({255, 255, 11, 2}) + QByteArray("12") + QByteArray(14, ' ') + Bytes({0});
    EXPECT_EQ(backEnd.sent, (std::vector<SentMsg>{{PCCOP_MANUAL_PAGE, page}}));
    // One send writes two log lines, and the format's caption goes in with its padding spaces.
    EXPECT_EQ(log.lines, (QStringList{QStringLiteral("Send #12 DTMF    |Manual Page"),
                                      QStringLiteral("Channel: Selected|Frequency: Selected")}));
    ASSERT_EQ(history->RecordCount(), 1);
    QTreeWidgetItem* row = history->List()->topLevelItem(0);
    EXPECT_EQ(row->text(PageHistWnd::kTypeColumn), QStringLiteral("Manual"));
    EXPECT_EQ(row->text(PageHistWnd::kFormatColumn), QStringLiteral("DTMF    "));
    EXPECT_EQ(row->text(PageHistWnd::kChannelColumn), QStringLiteral("Selected"));
    // A new row stands by until a result is set for it or the next page is added.
    EXPECT_EQ(row->text(PageHistWnd::kStatusColumn), QStringLiteral("StdBy"));
    EXPECT_EQ(history->Record(0).formatIndex, 11);
    // The state follows the back-end's status, not the send.
    EXPECT_EQ(dialog->GetPagingState(), 0);
}

TEST_F(ManualPageDlgTest, BusyStatusLocksTheInputsAndAbortSendsOnce) {
    dialog->ShowCentered();
    backEnd.sent.clear();
    // Abort is off while nothing is being paged, so it is switched on by hand. Otherwise the click
    // would not reach the handler, and the empty message list would prove nothing about its own
    // check of the state.
    Button(CManualPageDlg::IDC_ABORT)->setEnabled(true);
    Click(CManualPageDlg::IDC_ABORT);  // idle: nothing goes
    EXPECT_TRUE(backEnd.sent.empty());

    ChooseTab(QStringLiteral("DTMF    "));
    PressKey(4);
    // State 1 is paging under way: Send, the tabs, the keys and the channel list lock, and the
    // picture appears, even though the code "4" was entered.
    dialog->SetPagingStatus(1, QStringLiteral("Paging"));
    EXPECT_EQ(dialog->control<QLineEdit>(CManualPageDlg::IDC_STATUS)->text(), QStringLiteral("Paging"));
    EXPECT_FALSE(Button(CManualPageDlg::IDC_SEND)->isEnabled());
    EXPECT_FALSE(Tabs()->isEnabled());
    EXPECT_TRUE(EnabledKeys().empty());
    EXPECT_FALSE(dialog->control(CManualPageDlg::IDC_CHANNEL)->isEnabled());
    EXPECT_TRUE(dialog->control(CManualPageDlg::IDC_PAGING_PICTURE)->isVisible());
    backEnd.sent.clear();
    Click(CManualPageDlg::IDC_ABORT);
    // The abort message carries no data.
    EXPECT_EQ(backEnd.sent, (std::vector<SentMsg>{{PCCOP_PAGE_ABORT, {}}}));
    // Unlike Send, Abort changes the dialog at once, without waiting for a status from the
    // back-end: the state is 0 again, the code is gone and the button is off, so a second click
    // cannot send another abort.
    EXPECT_EQ(dialog->GetPagingState(), 0);
    EXPECT_EQ(Code(), QString());
    EXPECT_FALSE(Button(CManualPageDlg::IDC_ABORT)->isEnabled());
    EXPECT_FALSE(dialog->control(CManualPageDlg::IDC_PAGING_PICTURE)->isVisible());
    // A failure frees the inputs and keeps its text until the state is 0 again.
    dialog->SetPagingStatus(4, QStringLiteral("No channel selected"));
    EXPECT_TRUE(Tabs()->isEnabled());
    EXPECT_TRUE(Button(CManualPageDlg::IDC_CLEAR_STATUS)->isEnabled());
    // The button is enabled, but with the state still 4 a click leaves the text standing.
    Click(CManualPageDlg::IDC_CLEAR_STATUS);
    EXPECT_EQ(dialog->control<QLineEdit>(CManualPageDlg::IDC_STATUS)->text(),
              QStringLiteral("No channel selected"));
    // A text longer than the field is shown from its start.
    auto* status = dialog->control<QLineEdit>(CManualPageDlg::IDC_STATUS);
    const QString longText =
        QStringLiteral("Speed Dial Fail - Unable to complete call, Multiple channel selected");
    // Guards the check below: a text that fitted the field would not scroll, and the cursor test
    // would tell nothing about it.
    ASSERT_GT(status->fontMetrics().horizontalAdvance(longText), status->width());
    dialog->SetPagingStatus(4, longText);
    status->grab();  // the field scrolls its text as it paints
    // QLineEdit puts the cursor behind a newly set text, which would scroll a long one to its end.
    // A cursor in the left quarter of the field shows that it was moved back to the start.
    EXPECT_LT(status->inputMethodQuery(Qt::ImCursorRectangle).toRect().left(), status->width() / 4);
    dialog->SetPagingStatus(0, QStringLiteral("Ready"));
    Click(CManualPageDlg::IDC_CLEAR_STATUS);
    // A cleared status is 32 spaces, not an empty string, so a test for emptiness has to trim it
    // first.
    EXPECT_EQ(dialog->control<QLineEdit>(CManualPageDlg::IDC_STATUS)->text(), QString(32, u' '));
    EXPECT_FALSE(Button(CManualPageDlg::IDC_CLEAR_STATUS)->isEnabled());
}

TEST_F(ManualPageDlgTest, SendStaysOffWhileThePageListPages) {
    FakePageList pageList;
    tavro::ScopedLink<console::PageListLink> listLink(&pageList);
    dialog->ShowCentered();
    ChooseTab(QStringLiteral("DTMF    "));
    PressKey(1);
    EXPECT_TRUE(Button(CManualPageDlg::IDC_SEND)->isEnabled());
    pageList.state = 1;
    // The fake changed its state silently; this call makes the dialog ask for it again.
    dialog->UpdateControls();
    EXPECT_FALSE(Button(CManualPageDlg::IDC_SEND)->isEnabled());
    // A key press works out the buttons anew as well. The longer code "12" must not bring Send
    // back while the page list is still paging.
    PressKey(2);
    EXPECT_FALSE(Button(CManualPageDlg::IDC_SEND)->isEnabled());
}

// A channel that became able to page while the dialog was open is listed when the
// list is opened, and the chosen channel stays chosen; one that went is dropped.
TEST_F(ManualPageDlgTest, OpeningTheChannelListFillsItAgainKeepingTheChoice) {
    g_resourceDbase.CreateDefaultResources();
    g_resourceDbase.FindRecord(RT_SUMMARY_LIST, 0)->SetPresent(1);
    // Gives a channel the whole set of conditions under which it is listed: present, enabled here
    // and at the console, in view, its link up and ready, and tone signalling. Below, taking away
    // presence alone is enough to drop channel 3.
    auto pageable = [](int channel) {
        auto* record = dynamic_cast<ChannelObjectDbase*>(g_resourceDbase.FindRecord(RT_CHANNEL, channel));
        record->SetPresent(1);
        record->SetEnabled(1);
        record->SetEnabledAtConsole(1);
        record->m_nViewCount = 1;
        auto* data = record->GetCurrentInterface();
        data->m_bLinkUp = 1;
        data->m_bReady = 1;
        data->m_nSignalingType = CHAN_SIG_TONE;
        return record;
    };
    pageable(3);
    pageable(5);
    dialog->ShowCentered();
    auto* channels = dialog->control<QComboBox>(CManualPageDlg::IDC_CHANNEL);
    auto listed = [channels] {
        std::vector<int> ids;
        for (int i = 0; i < channels->count(); ++i)
            ids.push_back(channels->itemData(i).toInt());
        return ids;
    };
    // The item data holds the channel number. 255 leads the list, and the channels follow in
    // rising order, so index 2 is channel 5.
    ASSERT_EQ(listed(), (std::vector<int>{255, 3, 5}));
    channels->setCurrentIndex(2);

    pageable(9);
    g_resourceDbase.FindRecord(RT_CHANNEL, 3)->SetPresent(0);
    EXPECT_EQ(listed(), (std::vector<int>{255, 3, 5}));  // nothing until it opens
    channels->setFocus();
    // Alt+Down is Qt's key for opening a combo box, and the box needs the focus to get it. Opening
    // it this way runs the refill that a user would cause.
    QTest::keyClick(channels, Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(listed(), (std::vector<int>{255, 5, 9}));
    // Channel 5 moved from index 2 to index 1 when 3 went. The choice is therefore kept by channel
    // number; keeping the index would have chosen 9.
    EXPECT_EQ(channels->currentData().toInt(), 5);
    channels->hidePopup();
}

TEST_F(ManualPageDlgTest, CloseAndEscapeHideTheDialog) {
    dialog->ShowCentered();
    ASSERT_TRUE(dialog->isVisible());
    QTest::keyClick(dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    // Closing hides the dialog without destroying it: the global pointer stays valid and the same
    // object is shown again.
    EXPECT_EQ(g_pManualPageDlg, dialog);
    dialog->ShowCentered();
    Click(CManualPageDlg::IDC_CLOSE);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->helpTopic(), 47);
}

TEST_F(ManualPageDlgTest, LogoutClearsTheFormatsAndResets) {
    dialog->ShowCentered();
    ChooseTab(QStringLiteral("DTMF    "));
    PressKey(1);
    // Leaves a failure state and an entered code behind, so that the reset has something to undo.
    dialog->SetPagingStatus(4, QStringLiteral("Failed"));
    dialog->ResetAndHide();
    EXPECT_FALSE(dialog->isVisible());
    // Hiding with a reset empties the code but keeps the formats. Only the second call below takes
    // the formats away, and the selection with them.
    EXPECT_EQ(Tabs()->count(), 33);
    EXPECT_EQ(Code(), QString());
    dialog->ClearFormatsAndReset();
    EXPECT_EQ(Tabs()->count(), 0);
    EXPECT_EQ(dialog->SelectedFormat(), paging::kNoFormat);
    EXPECT_FALSE(dialog->Table().IsFormatConfigured(0));
}

// The removal of the selected format selects the first remaining tab.
TEST_F(ManualPageDlgTest, RemovingFormatsRebuildsTheTabs) {
    dialog->ClearFormatsAndReset();
    dialog->SetPagingFormat(3, QStringLiteral("Three"), 0, 0, 0, 5);
    dialog->SetPagingFormat(5, QStringLiteral("Five"), 8, 0, 0, 5);
    // The first format added is selected and stays so when the second arrives. SelectedFormat
    // gives the format's index, here 3, not its tab position, which is 0.
    EXPECT_EQ(dialog->SelectedFormat(), 3);
    dialog->RemovePagingFormat(3);
    ASSERT_EQ(Tabs()->count(), 1);
    EXPECT_EQ(dialog->SelectedFormat(), 5);
    dialog->RemovePagingFormat(5);
    EXPECT_EQ(Tabs()->count(), 0);
    // With the last format gone there is no tab to fall back on, so the selection becomes
    // kNoFormat.
    EXPECT_EQ(dialog->SelectedFormat(), paging::kNoFormat);
}

TEST_F(ManualPageDlgTest, HistoryKeepsFiftyRowsAndTimesOutTheStandingBy) {
    console::PageHistRecord record;
    record.typeText = QStringLiteral("Manual");
    // Codes "0" to "50" make 51 records, one more than is kept. New rows go on top, so "50" is
    // first, "1" is last and "0" has been dropped.
    for (int n = 0; n < 51; ++n) {
        record.codeText = QString::number(n);
        history->AddPageRecord(record);
    }
    ASSERT_EQ(history->List()->topLevelItemCount(), 50);
    EXPECT_EQ(history->RecordCount(), 50);
    EXPECT_EQ(history->List()->topLevelItem(0)->text(PageHistWnd::kCodeColumn), QStringLiteral("50"));
    EXPECT_EQ(history->List()->topLevelItem(49)->text(PageHistWnd::kCodeColumn), QStringLiteral("1"));
    QTreeWidgetItem* previous = history->List()->topLevelItem(1);
    // Adding a page gives up on the one still standing by before it: that row turns to "TmOut" in
    // red, while the newest stays black.
    EXPECT_EQ(previous->text(PageHistWnd::kStatusColumn), QStringLiteral("TmOut"));
    EXPECT_EQ(previous->foreground(0).color(), QColor(255, 0, 0));
    EXPECT_EQ(history->List()->topLevelItem(0)->foreground(0).color(), QColor(0, 0, 0));
    history->SetLatestStatus(1);
    EXPECT_EQ(history->List()->topLevelItem(0)->text(PageHistWnd::kStatusColumn), QStringLiteral("Pass"));
    // A later result replaces the earlier one on the same top row, text and colour both.
    history->SetLatestStatus(2);
    EXPECT_EQ(history->List()->topLevelItem(0)->text(PageHistWnd::kStatusColumn), QStringLiteral("Fail"));
    EXPECT_EQ(history->List()->topLevelItem(0)->foreground(0).color(), QColor(255, 0, 0));

    // Times follow the 12/24-hour display.
    history->List()->topLevelItem(0)->setText(PageHistWnd::kTimeColumn, QStringLiteral("13:05:09"));
    history->ConvertTimesTo12Hour();
    EXPECT_EQ(history->List()->topLevelItem(0)->text(PageHistWnd::kTimeColumn),
              QStringLiteral("01:05:09 PM"));
    history->ConvertTimesTo24Hour();
    EXPECT_EQ(history->List()->topLevelItem(0)->text(PageHistWnd::kTimeColumn), QStringLiteral("13:05:09"));
    history->ClearHistory();
    EXPECT_EQ(history->List()->topLevelItemCount(), 0);
    // Without records the call reports false; null is passed because the record itself is not
    // wanted.
    EXPECT_FALSE(history->LatestRecord(nullptr));
}

}  // namespace
