// Manual paging through the assembled program, offscreen, as a new user pages:
// logged in with the shipped "default.dmo" and the simulator, Tools > Manual
// Page... and the Toolbar's Manual Page button open the dialog; a page keyed on
// its keypad goes to the simulator, whose answers move the dialog, the page
// history and the day's page-history file; the history's times follow the
// 12/24-hour format the user chooses and the back-end announces.
#include "console/console_state.h"
#include "console/msg.h"
#include "console/msg_types.h"
#include "console/resource_types.h"
#include "dialogs/ui/system_prefsheet.h"
#include "foundation/console_folders.h"
#include "foundation/console_settings.h"
#include "foundation/foundation_globals.h"
#include "foundation/link.h"
#include "logs/caller_id_db.h"
#include "logs/caller_id_table.h"
#include "logs/logs_globals.h"
#include "logs/recordset_xml.h"
#include "pageobjects/ui/function_button_page_object.h"
#include "pageobjects/ui/metafile_button.h"
#include "paging/paging_globals.h"
#include "paging/ui/manual_page_dlg.h"
#include "paging/ui/page_hist_wnd.h"
#include "shell/logs_links.h"
#include "shell/main_frame_rules.h"
#include "shell/message_box_style.h"
#include "shell/paging_links.h"
#include "shell/ui/open_dialogs.h"
#include "shell/ui/property_sheet.h"
#include "shell/ui/resource_page.h"
#include "shell/window_message.h"
#include "simulator/manual_page_simulator.h"
#include "simulator/simulator_timers.h"
#include "tests/app/program_session_fixture.h"
#include "tests/pageobjects/ui/window_input.h"
#include "tests/support/program_login.h"
#include "tests/support/recording_sound_output.h"
#include "tests/support/test_support.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtGui/QWindow>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDockWidget>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOption>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTreeWidget>

namespace {

const char kManualPagingProgramUser[] = "BRISKHOLLOWS";
const char kManualPagingProgramPassword[] = "brisk-demo";

// A file's UTF-16 text.
QString ReadUtf16(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    QString text;
    for (qsizetype i = 2; i + 1 < bytes.size(); i += 2)
        text.append(QChar(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                                static_cast<unsigned char>(bytes[i + 1]) << 8)));
    return text;
}

class ManualPagingProgramTest : public ProgramSessionTest {
protected:
    void SetUp() override {
        ProgramSessionTest::SetUp();
        ResetFoundationGlobals();
        PrepareFolders();
        if (HasFatalFailure())
            return;
        const QString configFolder = GetConsoleFolder(kFolderConfigFiles);
        ASSERT_TRUE(QFile::copy(testsupport::buildDir() + QStringLiteral("/app/Configurations/default.dmo"),
                                configFolder + QStringLiteral("/default.dmo")));
        // As the settings file asks: the page history goes to its daily file.
        g_consoleSettings.SavePageHistToFile = true;
        MakeProgram(kManualPagingProgramUser, kManualPagingProgramPassword, false);
        if (HasFatalFailure())
            return;
        // The application's start-up creates the paging dialogs hidden.
        tavro::Link<shell::PagingWindowsLink>().CreateHiddenDialogs(frame);
        for (int i = 0; i < 64; ++i)
            msgbox::QueueAnswer(IDOK);
        LogIn();
    }
    void TearDown() override {
        ProgramSessionTest::TearDown();
        ResetLogsGlobals();
        ResetFoundationGlobals();
    }

    void LogIn() {
        testsupport::AnswerNextLogin(QString::fromLatin1(kManualPagingProgramUser),
                                     QString::fromLatin1(kManualPagingProgramPassword),
                                     QStringLiteral("default.dmo"));
        shell::PostWindowMessage(frame, WM_STARTLOGIN);
        RunPosted();
        ASSERT_EQ(g_ConfigState, 3);
    }
    static void RunPosted() {
        for (int i = 0; i < 4; ++i)
            QCoreApplication::sendPostedEvents();
    }
    // Lets time pass on the fake clock, then runs what it posted.
    void Wait(int ms) {
        clock->advance(ms);
        RunPosted();
    }

    CManualPageDlg* Dialog() const { return g_pManualPageDlg; }
    PageHistWnd* History() const {
        return qobject_cast<PageHistWnd*>(frame->DockWindow(shell::kDockPageHistory)->widget());
    }
    QPushButton* Button(int id) const { return Dialog()->control<QPushButton>(id); }
    void Click(int id) { QTest::mouseClick(Button(id), Qt::LeftButton); }
    void PressKey(int keyIndex) {
        for (int n = 0; n < paging::kKeyCount; ++n) {
            if (CManualPageDlg::kKeyIndexes[n] == keyIndex)
                Click(CManualPageDlg::kKeyIds[n]);
        }
    }
    void ChooseTab(const QString& caption) {
        auto* tabs = Dialog()->control<QTabBar>(CManualPageDlg::IDC_FORMAT_TABS);
        for (int i = 0; i < tabs->count(); ++i) {
            if (tabs->tabText(i) == caption)
                QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
        }
        ASSERT_EQ(tabs->tabText(tabs->currentIndex()), caption);
    }
    // Picks the channel in the list as the mouse and keyboard do.
    void ChooseChannel(const QString& name) {
        auto* combo = Dialog()->control<QComboBox>(CManualPageDlg::IDC_CHANNEL);
        const int at = combo->findText(name);
        ASSERT_GE(at, 0) << name.toStdString();
        combo->setFocus();
        while (combo->currentIndex() != at)
            QTest::keyClick(combo, combo->currentIndex() < at ? Qt::Key_Down : Qt::Key_Up);
    }
    // Picks the channel in the opened list with the mouse: one choice, one request.
    void PickChannel(const QString& name) {
        auto* combo = Dialog()->control<QComboBox>(CManualPageDlg::IDC_CHANNEL);
        combo->showPopup();
        const int at = combo->findText(name);
        ASSERT_GE(at, 0) << name.toStdString();
        QAbstractItemView* list = combo->view();
        const QRect item = list->visualRect(list->model()->index(at, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
        ASSERT_EQ(combo->currentText(), name);
    }
    int Sent(int type) const {
        int count = 0;
        for (const testsupport::SentMsg& m : spy.sent)
            count += m.type == type ? 1 : 0;
        return count;
    }
    // The back-end's COPPC_LAST_INBOUND_ID: the unit last heard on a channel, in
    // answer to the request with that sequence number.
    static void LastInboundId(int channel, int signalling, unsigned unitId, int sequence) {
        Msg(COPPC_LAST_INBOUND_ID, Bytes({channel, signalling, 0, static_cast<int>(unitId & 0xFF),
                                          static_cast<int>((unitId >> 8) & 0xFF),
                                          static_cast<int>((unitId >> 16) & 0xFF), sequence}))
            .Dispatch();
        RunPosted();
    }
    static QByteArray Bytes(std::initializer_list<int> values) {
        QByteArray out;
        for (int v : values)
            out.append(static_cast<char>(v));
        return out;
    }
    ::TavroDemoCOPSimulator::ScopedRecordingSound sound;
};

TEST_F(ManualPagingProgramTest, ToolsMenuOpensTheDialogAndAPageRunsToItsAnswers) {
    ASSERT_NE(Dialog(), nullptr);
    ASSERT_NE(History(), nullptr);
    QAction* item = ShownMenuItem(ID_MANUAL_PAGE);
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->isEnabled());
    EXPECT_FALSE(item->isChecked());
    item->trigger();
    ASSERT_TRUE(Dialog()->isVisible());
    EXPECT_TRUE(ShownMenuItem(ID_MANUAL_PAGE)->isChecked());

    // The simulator loaded the demonstration formats at the login.
    auto* tabs = Dialog()->control<QTabBar>(CManualPageDlg::IDC_FORMAT_TABS);
    ASSERT_EQ(tabs->count(), 33);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("Custom"));
    EXPECT_EQ(tabs->tabText(12), QStringLiteral("DTMF    "));

    ChooseTab(QStringLiteral("DTMF    "));
    ChooseChannel(QStringLiteral("Police Main"));
    PressKey(1);
    PressKey(2);
    testsupport::RecordingConsoleLog consoleLog;
    tavro::ScopedLink<shell::ConsoleLogLink> logLink(&consoleLog);
    spy.sent.clear();
    Click(CManualPageDlg::IDC_SEND);
    RunPosted();
    ASSERT_EQ(Sent(PCCOP_MANUAL_PAGE), 1);
    EXPECT_EQ(spy.sent.front().payload[0], 25);
    EXPECT_EQ(spy.sent.front().payload[2], 11);
    // The simulator's 62 moved the state and its text; the transmit picture shows,
    // with no magenta around it.
    EXPECT_EQ(Dialog()->GetPagingState(), 1);
    auto* picture = Dialog()->control<QLabel>(CManualPageDlg::IDC_PAGING_PICTURE);
    ASSERT_TRUE(picture->isVisible());
    const QImage shown = picture->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(qAlpha(shown.pixel(0, 0)), 0);
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x)
            ASSERT_FALSE(qAlpha(shown.pixel(x, y)) != 0 && (shown.pixel(x, y) & 0xFFFFFF) == 0xFF00FF)
                << x << "," << y;
    }
    EXPECT_FALSE(Dialog()->control<QLineEdit>(CManualPageDlg::IDC_STATUS)->text().trimmed().isEmpty());
    EXPECT_FALSE(Button(CManualPageDlg::IDC_SEND)->isEnabled());
    EXPECT_TRUE(Button(CManualPageDlg::IDC_ABORT)->isEnabled());
    QTreeWidget* list = History()->List();
    ASSERT_EQ(list->topLevelItemCount(), 1);
    EXPECT_EQ(list->topLevelItem(0)->text(PageHistWnd::kStatusColumn), QStringLiteral("StdBy"));
    EXPECT_EQ(list->topLevelItem(0)->text(PageHistWnd::kChannelColumn), QStringLiteral("Police Main"));

    // The page ends; its 61 marks the row Pass, then the voice phase ends with 76.
    Wait(::TavroDemoCOPSimulator::kManualPageDefaultMs);
    ASSERT_GE(list->topLevelItemCount(), 1);
    EXPECT_EQ(list->topLevelItem(0)->text(PageHistWnd::kStatusColumn), QStringLiteral("Pass"));
    Wait(::TavroDemoCOPSimulator::ManualPageSimulator::kVoicePhaseMs);
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(list->topLevelItem(0)->text(PageHistWnd::kTypeColumn), QStringLiteral("Voice Ann"));
    EXPECT_EQ(list->topLevelItem(1)->text(PageHistWnd::kStatusColumn), QStringLiteral("Pass"));
    EXPECT_EQ(Dialog()->GetPagingState(), 0);
    EXPECT_TRUE(Dialog()->Code().isEmpty());

    EXPECT_EQ(consoleLog.lines, (QStringList{QStringLiteral("Send #12 DTMF    |Manual Page"),
                                             QStringLiteral("Channel: 25|Frequency: Selected")}));

    History()->Writer()->WritePass();
    const QString file =
        ReadUtf16(GetConsoleFolder(kFolderPageHistory) + u'/' +
                  QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".PHF"));
    EXPECT_TRUE(file.contains(QStringLiteral("Page History Log File")));
    EXPECT_TRUE(file.contains(QStringLiteral("Manual          \tDTMF     \t12               \tPolice Main")))
        << file.toStdString();
    EXPECT_TRUE(file.contains(QStringLiteral("Pass   \t")));

    Dialog()->grab().save(testsupport::buildDir() + QStringLiteral("/manual_paging.png"));
    frame->DockWindow(shell::kDockPageHistory)
        ->grab()
        .save(testsupport::buildDir() + QStringLiteral("/page_history.png"));
}

TEST_F(ManualPagingProgramTest, ToolbarButtonOpensItAndAbortSendsOnce) {
    auto* toolbar = dynamic_cast<ResourcePage*>(frame->GetDockWindowPage(1));
    ASSERT_NE(toolbar, nullptr);
    auto* button = dynamic_cast<FunctionButtonPageObject*>(toolbar->FindObject(RT_MANUAL_PAGE, 0));
    ASSERT_NE(button, nullptr);
    windowinput::Click(button->Button(), button->Button()->rect().center());
    RunPosted();
    ASSERT_TRUE(Dialog()->isVisible());

    ChooseTab(QStringLiteral("DTMF    "));
    ChooseChannel(QStringLiteral("Police Main"));
    PressKey(9);
    Click(CManualPageDlg::IDC_SEND);
    RunPosted();
    ASSERT_EQ(Dialog()->GetPagingState(), 1);
    spy.sent.clear();
    Click(CManualPageDlg::IDC_ABORT);
    RunPosted();
    EXPECT_EQ(Sent(PCCOP_PAGE_ABORT), 1);
    EXPECT_EQ(Dialog()->GetPagingState(), 0);
    EXPECT_FALSE(Button(CManualPageDlg::IDC_ABORT)->isEnabled());
    Click(CManualPageDlg::IDC_ABORT);
    EXPECT_EQ(Sent(PCCOP_PAGE_ABORT), 1);
}

// Alt+U, the Unit Alias group's key, moves the focus to the alias list from
// wherever it is in the dialog, once a unit-ID format on a channel with units
// in the caller-ID database has filled the list; with no units the list is
// greyed and the key does nothing.
TEST_F(ManualPagingProgramTest, TheUnitAliasKeyMovesTheFocusToTheAliasList) {
    CallerIdTable table;
    CallerIDRecord unit;
    unit.RecordId = 1;
    unit.Alias = QStringLiteral("Engine 12");
    unit.Type = QStringLiteral("Zulk Unit");
    unit.ID = QStringLiteral("12AB");
    unit.Channel = 25;
    ASSERT_TRUE(table.Append(unit));
    ASSERT_TRUE(testsupport::writeFile(GetConsoleFolder(kFolderCallerId) + u'/' + kCallerIdDefaultLocalFile,
                                       recordset::Write(table.ToDocument())));
    g_consoleSettings.CallerIDDatabaseType = QString::fromLatin1(kCallerIdDbTypeLocal);
    g_consoleSettings.LocalFileName = QString::fromLatin1(kCallerIdDefaultLocalFile);
    tavro::Link<shell::CallerIdDatabaseLink>().OpenCallerIdDatabase();
    ASSERT_TRUE(g_pCallerIDDB && g_pCallerIDDB->IsOpen());

    ShownMenuItem(ID_MANUAL_PAGE)->trigger();
    Dialog()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Dialog()));
    auto* aliases = Dialog()->control<QListWidget>(CManualPageDlg::IDC_ALIAS_LIST);
    ASSERT_NE(aliases, nullptr);
    ChooseTab(QStringLiteral("VOICE AL"));
    EXPECT_FALSE(aliases->isEnabled());
    Button(CManualPageDlg::IDC_CLOSE)->setFocus();
    QTest::keyClick(Dialog()->windowHandle(), Qt::Key_U, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), Button(CManualPageDlg::IDC_CLOSE));

    PickChannel(QStringLiteral("Police Main"));
    ASSERT_EQ(aliases->count(), 1);
    ASSERT_TRUE(aliases->isEnabled());
    // The channel's list has closed: the dialog is the active window again.
    Dialog()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Dialog()));
    QWidget* const starts[] = {
        Dialog()->control(CManualPageDlg::IDC_FORMAT_TABS), Dialog()->control(CManualPageDlg::IDC_PAGE_CODE),
        Dialog()->control(CManualPageDlg::IDC_CHANNEL), Button(CManualPageDlg::IDC_CLOSE)};
    for (QWidget* start : starts) {
        start->setFocus();
        QTest::keyClick(Dialog()->windowHandle(), Qt::Key_U, Qt::AltModifier);
        EXPECT_EQ(QApplication::focusWidget(), aliases) << start->metaObject()->className();
    }
}

// Whether the style draws widget with the focus and its frame.
bool ShowsFocusFrame(const QWidget* widget) {
    QStyleOption option;
    option.initFrom(widget);
    return option.state.testFlag(QStyle::State_HasFocus) &&
           option.state.testFlag(QStyle::State_KeyboardFocusChange);
}

// Once the code is full the keypad greys out and Close takes the focus: typed
// full from the keyboard, Close shows its focus frame, so that a Space typed
// next is seen to press it; clicked full with the mouse, Close takes the focus
// looking as a click leaves it. For people: build/manual_page_close_focus.png.
TEST_F(ManualPagingProgramTest, ACodeTypedFullGivesCloseTheFocusWithItsFrame) {
    ShownMenuItem(ID_MANUAL_PAGE)->trigger();
    Dialog()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Dialog()));
    QPushButton* close = Button(CManualPageDlg::IDC_CLOSE);
    const auto key = [this](const char* caption) {
        for (const int id : CManualPageDlg::kKeyIds) {
            if (Button(id)->text() == QLatin1String(caption))
                return Button(id);
        }
        return static_cast<QPushButton*>(nullptr);
    };
    // The custom codes have three characters and begin with 0, 2-6 or 8.
    ChooseTab(QStringLiteral("Custom"));
    for (const char* caption : {"0", "5", "8"})
        QTest::mouseClick(key(caption), Qt::LeftButton);
    ASSERT_EQ(Dialog()->Code(), QStringLiteral("058"));
    EXPECT_FALSE(key("0")->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), close);
    EXPECT_FALSE(ShowsFocusFrame(close));

    Click(CManualPageDlg::IDC_CLEAR_CODE);
    QTest::mouseClick(key("0"), Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), key("0"));
    QTest::keyClick(Dialog()->windowHandle(), Qt::Key_5);
    QTest::keyClick(Dialog()->windowHandle(), Qt::Key_8);
    ASSERT_EQ(Dialog()->Code(), QStringLiteral("058"));
    EXPECT_EQ(QApplication::focusWidget(), close);
    EXPECT_TRUE(ShowsFocusFrame(close));
    EXPECT_TRUE(
        Dialog()->grab().save(testsupport::buildDir() + QStringLiteral("/manual_page_close_focus.png")));
    // Space presses the Close it shows focused; the code stays for the next opening.
    QTest::keyClick(close, Qt::Key_Space);
    EXPECT_FALSE(Dialog()->isVisible());
    EXPECT_EQ(Dialog()->Code(), QStringLiteral("058"));
}

// (The page list's paging and this dialog's Send: page_list_program_test.cpp.)
TEST_F(ManualPagingProgramTest, LogoutClearsTheHistoryAndTheFormats) {
    ShownMenuItem(ID_MANUAL_PAGE)->trigger();
    ChooseTab(QStringLiteral("DTMF    "));
    PressKey(3);
    EXPECT_TRUE(Button(CManualPageDlg::IDC_SEND)->isEnabled());
    Click(CManualPageDlg::IDC_SEND);
    RunPosted();
    ASSERT_EQ(History()->RecordCount(), 1);

    doc->EndSession(0, 1, 0);
    EXPECT_FALSE(Dialog()->isVisible());
    EXPECT_EQ(History()->RecordCount(), 0);
    EXPECT_EQ(History()->List()->topLevelItemCount(), 0);
    EXPECT_EQ(Dialog()->control<QTabBar>(CManualPageDlg::IDC_FORMAT_TABS)->count(), 0);
}

// The unit-ID formats ask the back-end for the unit last heard on the chosen
// channel (type 50) whenever the format or the channel changes; only the answer
// (type 60) to the newest request fills the code.
TEST_F(ManualPagingProgramTest, AUnitIdFormatAsksForTheLastUnitHeardAndItsAnswerFillsTheCode) {
    ShownMenuItem(ID_MANUAL_PAGE)->trigger();
    ASSERT_TRUE(Dialog()->isVisible());
    spy.sent.clear();
    // On the channel selected at the console there is no channel to ask about.
    ChooseTab(QStringLiteral("VOICE AL"));
    EXPECT_TRUE(spy.payloads(PCCOP_CHANNEL_SIGNALING).empty());
    // Nothing was asked yet: an answer with the number 255 is no answer.
    LastInboundId(255, 0, 0x1234, 255);
    EXPECT_TRUE(Dialog()->Code().isEmpty());

    PickChannel(QStringLiteral("Police Main"));
    EXPECT_EQ(spy.payloads(PCCOP_CHANNEL_SIGNALING), (std::vector<QByteArray>{Bytes({25, 0, 0, 0})}));
    LastInboundId(26, 0, 0x1111, 0);  // another channel
    EXPECT_TRUE(Dialog()->Code().isEmpty());
    LastInboundId(25, 1, 0x1111, 0);  // a decimal unit for a hexadecimal format
    EXPECT_TRUE(Dialog()->Code().isEmpty());
    LastInboundId(25, 0, 0x12AB, 0);
    EXPECT_EQ(Dialog()->Code(), QStringLiteral("12AB"));
    EXPECT_TRUE(Button(CManualPageDlg::IDC_SEND)->isEnabled());

    // Another format asks again with its sub-kind and the next number; the code goes.
    ChooseTab(QStringLiteral("CALL ALE"));
    EXPECT_EQ(spy.payloads(PCCOP_CHANNEL_SIGNALING).back(), Bytes({25, 0, 1, 1}));
    EXPECT_TRUE(Dialog()->Code().isEmpty());
    LastInboundId(25, 0, 0x3456, 0);  // the first request's answer, late
    EXPECT_TRUE(Dialog()->Code().isEmpty());
    LastInboundId(25, 0, 57070, 1);  // beyond the call alerts' units
    EXPECT_TRUE(Dialog()->Code().isEmpty());
    LastInboundId(25, 0, 0x0042, 1);
    EXPECT_EQ(Dialog()->Code(), QStringLiteral("0042"));

    // Another channel asks again.
    PickChannel(QStringLiteral("Police South"));
    EXPECT_EQ(spy.payloads(PCCOP_CHANNEL_SIGNALING).back(), Bytes({26, 0, 1, 2}));
    EXPECT_EQ(spy.payloads(PCCOP_CHANNEL_SIGNALING).size(), 3u);
}

// Keys typed into the code field follow the keypad's rules: a key the keypad
// has disabled is refused, letters are taken without regard to case, and
// Backspace is Back.
TEST_F(ManualPagingProgramTest, KeysTypedIntoTheCodeFollowTheKeypad) {
    ShownMenuItem(ID_MANUAL_PAGE)->trigger();
    Dialog()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Dialog()));
    auto* code = Dialog()->control<QLineEdit>(CManualPageDlg::IDC_PAGE_CODE);
    const struct {
        const char* tab;
        const char* typed;
        const char* code;
        bool send;
    } cases[] = {
        // The custom codes begin with 0, 2-6 or 8, and have three characters.
        {"Custom", "1", "", false},
        {"Custom", "05", "05", false},
        {"Custom", "0589", "058", true},
        // Full layout: digits, A-D, * and #; no E.
        {"DTMF    ", "12*#abe", "12*#AB", true},
        // Hexadecimal unit IDs: after "000" no 0; four characters.
        {"VOICE AL", "0000f1", "000F", true},
        {"Vantu II", "1a2b", "1A2B", true},
        // Two-tone: 0-9, A and B only.
        {"Halv 2+2", "c9ab", "9AB", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.tab) + " " + c.typed);
        ChooseTab(QString::fromLatin1(c.tab));
        if (Button(CManualPageDlg::IDC_CLEAR_CODE)->isEnabled())
            Click(CManualPageDlg::IDC_CLEAR_CODE);
        QTest::mouseClick(code, Qt::LeftButton);
        ASSERT_TRUE(code->hasFocus());
        QTest::keyClicks(code, QString::fromLatin1(c.typed));
        EXPECT_EQ(Dialog()->Code(), QString::fromLatin1(c.code));
        EXPECT_EQ(Button(CManualPageDlg::IDC_SEND)->isEnabled(), c.send);
    }
    QTest::keyClick(code, Qt::Key_Backspace);
    EXPECT_EQ(Dialog()->Code(), QStringLiteral("9A"));
    // Enter still presses the default button: Send.
    ChooseTab(QStringLiteral("DTMF    "));
    QTest::keyClicks(code, QStringLiteral("7"));
    spy.sent.clear();
    QTest::keyClick(code, Qt::Key_Return);
    RunPosted();
    ASSERT_EQ(Sent(PCCOP_MANUAL_PAGE), 1);
    // While the page runs the keypad is locked, and typing with it.
    ASSERT_EQ(Dialog()->GetPagingState(), 1);
    QTest::keyClicks(code, QStringLiteral("5"));
    EXPECT_EQ(Dialog()->Code(), QStringLiteral("7"));
}

// Keys typed from the keyboard reach the code wherever the focus is in the
// dialog: on the tabs (after a click on one), on a key, on a button, in the
// status field. The drop-down lists keep theirs: they search their items. The
// keypad takes only its characters: Space presses the key or the button with
// the focus.
TEST_F(ManualPagingProgramTest, KeysTypedAnywhereInTheDialogGoToTheCode) {
    ShownMenuItem(ID_MANUAL_PAGE)->trigger();
    Dialog()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Dialog()));
    QWindow* window = Dialog()->windowHandle();
    const auto type = [window](const char* keys) {
        for (const char* k = keys; *k; ++k) {
            if (*k == '\b')
                QTest::keyClick(window, Qt::Key_Backspace);
            else
                QTest::keyClick(window, *k);
        }
    };
    const struct {
        int focus;
        bool click;  // focused by a click (else as Tab would leave it)
        const char* typed;
        const char* code;
        bool shown = true;  // the dialog afterwards
    } cases[] = {
        {CManualPageDlg::IDC_FORMAT_TABS, true, "12", "12"},
        {CManualPageDlg::IDC_FORMAT_TABS, true, "9a\b#", "9#"},
        {CManualPageDlg::IDC_KEY_1, true, "23", "123"},  // the click pressed 1
        {CManualPageDlg::IDC_KEY_2, false, "4", "4"},
        // Space presses the focused key, after a digit typed on it.
        {CManualPageDlg::IDC_KEY_1, false, "2 ", "21"},
        {CManualPageDlg::IDC_CLOSE, false, "56", "56"},
        {CManualPageDlg::IDC_STATUS, true, "7", "7"},
        {CManualPageDlg::IDC_PAGE_CODE, true, "8*", "8*"},
        // The channel list searches its items: the code stays as it was.
        {CManualPageDlg::IDC_CHANNEL, false, "1", ""},
        // Space on Close closes the dialog.
        {CManualPageDlg::IDC_CLOSE, false, "3 ", "3", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.focus) + " " + c.typed);
        ChooseTab(QStringLiteral("DTMF    "));
        if (Button(CManualPageDlg::IDC_CLEAR_CODE)->isEnabled())
            Click(CManualPageDlg::IDC_CLEAR_CODE);
        ASSERT_TRUE(Dialog()->Code().isEmpty());
        QWidget* focus = Dialog()->control(c.focus);
        if (c.focus == CManualPageDlg::IDC_FORMAT_TABS) {
            auto* tabs = static_cast<QTabBar*>(focus);
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tabs->currentIndex()).center());
        } else if (c.click) {
            QTest::mouseClick(focus, Qt::LeftButton);
        } else {
            focus->setFocus(Qt::TabFocusReason);
        }
        ASSERT_EQ(QApplication::focusWidget(), focus);
        type(c.typed);
        EXPECT_EQ(Dialog()->Code(), QString::fromLatin1(c.code));
        EXPECT_EQ(Dialog()->isVisible(), c.shown);
    }
}

// Times of day in the history's two forms, worked out here from the clock's hour.
QString TwentyFourHourText(const QTime& time) {
    return QString::asprintf("%.2d:%.2d:%.2d", time.hour(), time.minute(), time.second());
}
QString TwelveHourText(const QTime& time) {
    const int hour = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    return QString::asprintf("%.2d:%.2d:%.2d %s", hour, time.minute(), time.second(),
                             time.hour() < 12 ? "AM" : "PM");
}

// A local time zone in which the hour of day is now hour (a whole-hour offset
// from UTC, written the POSIX way: "X-3" is three hours east).
QByteArray ZoneWhereItIsNow(int hour) {
    int east = ((hour - QDateTime::currentDateTimeUtc().time().hour()) % 24 + 24) % 24;
    if (east > 12)
        east -= 24;
    return "XST" + QByteArray::number(-east);
}

// The user changes the 12/24-hour format in Edit > System Settings, which does
// not rewrite the rows: those the history holds keep their form, and the rows
// after the change take the new one. When the back-end then announces the
// 12-hour format, each row in the 24-hour form turns and a row already in the
// 12-hour form keeps its hour and its AM or PM, in the afternoon ("01:05:09 PM"
// converted again would read as one in the morning) and in the midnight hour
// ("12:05:09 AM" would read as noon) alike; the 24-hour format turns them all back.
TEST_F(ManualPagingProgramTest, TheHistorysTimesKeepTheirHourAcrossTheUsersAndTheBackEndsFormat) {
    g_consoleSettings.UpdateDateAndTimeBios = false;
    g_bAllowLayoutReconfig = 1;
    const auto backEndFormat = [](int format) {
        // [status, day, month, year lo, year hi, hour, minute, second, 12-hour flag]
        Msg(COPPC_TIME_DATE, QByteArray("\x00\x07\x03\xEA\x07\x08\x00\x00", 8) + char(format)).Dispatch();
        RunPosted();
    };
    const auto userFormat = [this](bool twelveHour) {
        using dialogs::SystemTimeDateDlg;
        RunDialogCommand<dialogs::SystemPrefsheet>(
            ID_SYSTEM_SETTINGS, g_pSystemPrefsheet, [&](dialogs::SystemPrefsheet* sheet) {
                SystemTimeDateDlg* page = &sheet->TimeDatePage();
                QTest::mouseClick(
                    page->control(twelveHour ? SystemTimeDateDlg::IDC_12H : SystemTimeDateDlg::IDC_24H),
                    Qt::LeftButton);
                QTest::mouseClick(sheet->control(shell::kSheetOk), Qt::LeftButton);
            });
        RunPosted();
        EXPECT_EQ(g_TimeFormat12Hour, twelveHour ? 1u : 0u);
    };
    const auto addRow = [] {
        Msg(COPPC_VOICE_ANNOTATION_ANSWER, QByteArray("\x01\x00\x00", 3)).Dispatch();
        RunPosted();
    };
    // The rows' times as shown, newest first, and as they should read in the given forms.
    const auto shown = [this] {
        QStringList texts;
        for (int row = 0; row < History()->List()->topLevelItemCount(); ++row)
            texts << History()->List()->topLevelItem(row)->text(PageHistWnd::kTimeColumn);
        return texts;
    };
    const auto expected = [this](std::initializer_list<bool> twelveHour) {
        QStringList texts;
        int row = 0;
        for (const bool twelve : twelveHour) {
            const QTime time = History()->Record(row++).time.time();
            texts << (twelve ? TwelveHourText(time) : TwentyFourHourText(time));
        }
        return texts;
    };

    for (const int hour : {15, 0}) {
        SCOPED_TRACE(hour);
        const testsupport::EnvOverride zone("TZ", ZoneWhereItIsNow(hour));
        History()->ClearHistory();
        backEndFormat(1);
        addRow();
        ASSERT_EQ(History()->RecordCount(), 1);
        // The clock may have passed the hour since: the row's own hour counts.
        const int rowHour = History()->Record(0).time.time().hour();
        EXPECT_TRUE(rowHour == hour || rowHour == (hour + 1) % 24) << rowHour;
        EXPECT_EQ(shown(), expected({true}));

        userFormat(false);
        EXPECT_EQ(shown(), expected({true}));
        addRow();
        ASSERT_EQ(History()->RecordCount(), 2);
        EXPECT_EQ(shown(), expected({false, true}));

        backEndFormat(1);
        EXPECT_EQ(shown(), expected({true, true}));
        backEndFormat(0);
        EXPECT_EQ(shown(), expected({false, false}));

        // The other way round: the 24-hour row stays when the user picks 12 hours.
        userFormat(true);
        addRow();
        EXPECT_EQ(shown(), expected({true, false, false}));
        backEndFormat(0);
        backEndFormat(1);
        EXPECT_EQ(shown(), expected({true, true, true}));
    }
    g_bAllowLayoutReconfig = 0;
}

}  // namespace
