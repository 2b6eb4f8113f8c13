// Manual paging through the assembled program, offscreen, as a new user pages:
// logged in with the shipped "default.dmo" and the simulator, Tools > Manual
// Page... and the Toolbar's Manual Page button open the dialog; a page keyed on
// its keypad goes to the simulator, whose answers move the dialog, the page
// history and the day's page-history file.
#include "console/console_state.h"
#include "console/msg_types.h"
#include "console/paging_link.h"
#include "console/resource_types.h"
#include "foundation/console_folders.h"
#include "foundation/console_settings.h"
#include "foundation/foundation_globals.h"
#include "foundation/link.h"
#include "pageobjects/ui/function_button_page_object.h"
#include "pageobjects/ui/metafile_button.h"
#include "paging/paging_globals.h"
#include "paging/ui/manual_page_dlg.h"
#include "paging/ui/page_hist_wnd.h"
#include "platform/registry_store.h"
#include "shell/main_frame_rules.h"
#include "shell/message_box_style.h"
#include "shell/paging_links.h"
#include "shell/ui/resource_page.h"
#include "shell/window_message.h"
#include "simulator/manual_page_simulator.h"
#include "simulator/simulator_timers.h"
#include "tests/app/program_session_fixture.h"
#include "tests/pageobjects/ui/window_input.h"
#include "tests/support/program_login.h"
#include "tests/support/recording_sound_output.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDockWidget>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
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

struct FakePageList : console::PageListLink {
    int GetPagingState() const override { return state; }
    int state = 0;
};

class ManualPagingProgramTest : public ProgramSessionTest {
protected:
    void SetUp() override {
        ProgramSessionTest::SetUp();
        ResetFoundationGlobals();
        platform::RegistryStore store(dir.file("registry"));
        ASSERT_EQ(store.writeString(kDataPathKey, {}, dir.file("data")), platform::RegStatus::Ok);
        ASSERT_EQ(store.writeString(kExePathKey, {}, testsupport::buildDir() + QStringLiteral("/app")),
                  platform::RegStatus::Ok);
        const QString configFolder = GetConsoleFolder(kFolderConfigFiles);
        ASSERT_TRUE(QDir().mkpath(configFolder));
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
    int Sent(int type) const {
        int count = 0;
        for (const testsupport::SentMsg& m : spy.sent)
            count += m.type == type ? 1 : 0;
        return count;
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
    // The simulator's 62 moved the state and its text.
    EXPECT_EQ(Dialog()->GetPagingState(), 1);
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

TEST_F(ManualPagingProgramTest, SendWaitsForThePageListAndLogoutClearsTheHistory) {
    ShownMenuItem(ID_MANUAL_PAGE)->trigger();
    ChooseTab(QStringLiteral("DTMF    "));
    PressKey(3);
    EXPECT_TRUE(Button(CManualPageDlg::IDC_SEND)->isEnabled());
    FakePageList pageList;
    {
        tavro::ScopedLink<console::PageListLink> listLink(&pageList);
        pageList.state = 1;
        Dialog()->UpdateControls();
        EXPECT_FALSE(Button(CManualPageDlg::IDC_SEND)->isEnabled());
        PressKey(4);
        EXPECT_FALSE(Button(CManualPageDlg::IDC_SEND)->isEnabled());
    }
    Dialog()->UpdateControls();
    Click(CManualPageDlg::IDC_SEND);
    RunPosted();
    ASSERT_EQ(History()->RecordCount(), 1);

    doc->EndSession(0, 1, 0);
    EXPECT_FALSE(Dialog()->isVisible());
    EXPECT_EQ(History()->RecordCount(), 0);
    EXPECT_EQ(History()->List()->topLevelItemCount(), 0);
    EXPECT_EQ(Dialog()->control<QTabBar>(CManualPageDlg::IDC_FORMAT_TABS)->count(), 0);
}

}  // namespace
