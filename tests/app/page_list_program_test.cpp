// The page list through the assembled program, offscreen, as a new user pages:
// logged in with the shipped "default.dmo" and "pagelist.pag" and the
// simulator, Tools > Page List... and the Toolbar's Page List button open the
// "Paging Facility" dialog; names selected go on the stack, Send runs it
// through the simulator's answers, and the Toolbar's page buttons page their
// entries. A supervisor edits the list in edit mode, and leaving it writes the file.
#include "console/console_state.h"
#include "console/msg.h"
#include "console/msg_types.h"
#include "console/paging_link.h"
#include "console/resource_dbase.h"
#include "console/resource_types.h"
#include "foundation/console_folders.h"
#include "foundation/foundation_globals.h"
#include "foundation/link.h"
#include "pageobjects/ui/channel_object_view.h"
#include "pageobjects/ui/function_button_page_object.h"
#include "pageobjects/ui/metafile_button.h"
#include "pageobjects/ui/page_button_object_view.h"
#include "paging/paging_globals.h"
#include "paging/ui/manual_page_dlg.h"
#include "paging/ui/page_hist_wnd.h"
#include "paging/ui/page_list_box.h"
#include "paging/ui/page_list_dlg.h"
#include "paging/ui/page_list_editors.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "shell/message_box_style.h"
#include "shell/paging_links.h"
#include "shell/status_bar_panes.h"
#include "shell/ui/console_status_bar.h"
#include "shell/ui/login_dialog.h"
#include "shell/ui/open_dialogs.h"
#include "shell/ui/open_file_dialog.h"
#include "shell/ui/resource_page.h"
#include "shell/window_message.h"
#include "simulator/manual_page_simulator.h"
#include "simulator/simulator_globals.h"
#include "simulator/simulator_timers.h"
#include "tests/app/back_end_session_ends.h"
#include "tests/app/program_session_fixture.h"
#include "tests/pageobjects/ui/window_input.h"
#include "tests/support/program_login.h"
#include "tests/support/recording_sound_output.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDockWidget>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTreeWidget>

#include <functional>
#include <set>
#include <vector>

namespace {

const char kPageListProgramUser[] = "BRISKHOLLOWS";
const char kPageListProgramPassword[] = "brisk-demo";
const char kSuperUser[] = "QUARTZFENWAY";
const char kSuperPassword[] = "slate-meadow-9";

// A file's UTF-16 text.
QString PageListProgramReadUtf16(const QString& path) {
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

class PageListProgramTest : public ProgramSessionTest {
protected:
    void SetUp() override {
        ProgramSessionTest::SetUp();
        ResetFoundationGlobals();
        PrepareFolders();
        if (HasFatalFailure())
            return;
        const QString configFolder = GetConsoleFolder(kFolderConfigFiles);
        const QString shipped = testsupport::buildDir() + QStringLiteral("/app/Configurations/");
        ASSERT_TRUE(QFile::copy(shipped + QStringLiteral("default.dmo"),
                                configFolder + QStringLiteral("/default.dmo")));
        pageListFile = GetConsoleFolder(kFolderPageList) + QStringLiteral("/pagelist.pag");
        ASSERT_TRUE(QFile::copy(shipped + QStringLiteral("pagelist.pag"), pageListFile));
        QFile(pageListFile).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
    void TearDown() override {
        ProgramSessionTest::TearDown();
        ResetFoundationGlobals();
    }

    // Makes the program and logs in with default.dmo.
    void Start(const char* user, const char* password, bool supervisor) {
        MakeProgram(user, password, supervisor);
        if (HasFatalFailure())
            return;
        // The application's start-up creates the paging dialogs hidden.
        tavro::Link<shell::PagingWindowsLink>().CreateHiddenDialogs(frame);
        for (int i = 0; i < 64; ++i)
            msgbox::QueueAnswer(IDOK);
        testsupport::AnswerNextLogin(QString::fromLatin1(user), QString::fromLatin1(password),
                                     QStringLiteral("default.dmo"));
        shell::PostWindowMessage(frame, WM_STARTLOGIN);
        RunPosted();
        ASSERT_EQ(g_ConfigState, 3);
        ASSERT_NE(Dialog(), nullptr);
    }
    static void RunPosted() {
        for (int i = 0; i < 4; ++i)
            QCoreApplication::sendPostedEvents();
    }
    void Wait(int ms) {
        clock->advance(ms);
        RunPosted();
    }

    PageListDlg* Dialog() const { return g_pPageListDlg; }
    PageHistWnd* History() const {
        return qobject_cast<PageHistWnd*>(frame->DockWindow(shell::kDockPageHistory)->widget());
    }
    QPushButton* Button(int id) const { return Dialog()->control<QPushButton>(id); }
    void Click(int id) { QTest::mouseClick(Button(id), Qt::LeftButton); }
    PageListBox* Names() const { return Dialog()->control<PageListBox>(PageListDlg::IDC_NAME_LIST); }
    QListWidget* Stack() const { return Dialog()->control<QListWidget>(PageListDlg::IDC_PAGESTACK); }
    QString Status() const { return Dialog()->control<QLineEdit>(PageListDlg::IDC_STATUS)->text().trimmed(); }
    QStringList Texts(const QListWidget* list) const {
        QStringList texts;
        for (int row = 0; row < list->count(); ++row)
            texts << list->item(row)->text();
        return texts;
    }
    void ChooseTab(const QString& caption) {
        auto* tabs = Dialog()->control<QTabBar>(PageListDlg::IDC_TABS);
        for (int i = 0; i < tabs->count(); ++i) {
            if (tabs->tabText(i) == caption)
                QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
        }
        ASSERT_EQ(tabs->tabText(tabs->currentIndex()), caption);
    }
    // Clicks the name's row, as the mouse selects it.
    void ClickName(const QString& text) {
        for (int row = 0; row < Names()->count(); ++row) {
            if (Names()->item(row)->text() != text)
                continue;
            QTest::mouseClick(Names()->viewport(), Qt::LeftButton, {},
                              Names()->visualItemRect(Names()->item(row)).center());
            return;
        }
        ADD_FAILURE() << "no name " << text.toStdString();
    }
    int Sent(int type) const {
        int count = 0;
        for (const testsupport::SentMsg& m : spy.sent)
            count += m.type == type ? 1 : 0;
        return count;
    }
    QByteArray LastSent(int type) const {
        for (auto it = spy.sent.rbegin(); it != spy.sent.rend(); ++it) {
            if (it->type == type)
                return it->payload;
        }
        return {};
    }
    // Selects the channel at the console, as a tap on its title does.
    void SelectChannel(const QString& pageName, int channel) {
        TabPage* page = doc->GetFirstPage();
        while (page && page->GetName() != pageName)
            page = doc->GetNextPage();
        ASSERT_NE(page, nullptr);
        doc->SetCurrentPage(page);
        RunPosted();
        auto* view = qobject_cast<ChannelObjectView*>(page->FindObject(RT_CHANNEL, channel));
        ASSERT_NE(view, nullptr);
        const QPoint title = view->LayoutRects()[pageobjects::kRectTitle].toQRect().center();
        windowinput::Move(view, title);
        windowinput::Click(view, title);
        RunPosted();
    }
    ResourcePage* Toolbar() const { return dynamic_cast<ResourcePage*>(frame->GetDockWindowPage(1)); }
    MetafileButton* ToolbarButton(int type, int index) const {
        auto* view = dynamic_cast<FunctionButtonPageObject*>(Toolbar()->FindObject(type, index));
        return view ? view->Button() : nullptr;
    }

    // The back-end keeps its answers to these messages until Deliver: they come late.
    void HoldAnswersTo(std::set<int> types) {
        if (!m_forward)
            m_forward = spy.answer;
        spy.answer = [this, types](const Msg& message) {
            if (types.count(message.Type()) != 0)
                m_held.push_back(message);
            else
                m_forward(message);
        };
    }
    // The held messages reach the back-end now, which answers them.
    void Deliver() {
        std::vector<Msg> held;
        held.swap(m_held);
        for (const Msg& message : held)
            m_forward(message);
        RunPosted();
    }
    std::size_t HeldCount() const { return m_held.size(); }
    // Replaces pagelist.pag by these lines, as the program writes it (UTF-16, CR LF).
    void WritePageList(const QStringList& lines) {
        QFile file(pageListFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QByteArray bytes("\xFF\xFE", 2);
        const QString text = lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
        for (QChar c : text) {
            bytes.append(static_cast<char>(c.unicode() & 0xFF));
            bytes.append(static_cast<char>(c.unicode() >> 8));
        }
        file.write(bytes);
    }

    QString pageListFile;
    ::TavroDemoCOPSimulator::ScopedRecordingSound sound;

private:
    std::function<void(const Msg&)> m_forward;
    std::vector<Msg> m_held;
};

TEST_F(PageListProgramTest, ToolsMenuOpensItAndTheStackRunsThroughTheSimulator) {
    Start(kPageListProgramUser, kPageListProgramPassword, false);
    QAction* item = ShownMenuItem(ID_PAGE_LIST);
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->isEnabled());
    EXPECT_FALSE(item->isChecked());
    item->trigger();
    ASSERT_TRUE(Dialog()->isVisible());
    EXPECT_TRUE(ShownMenuItem(ID_PAGE_LIST)->isChecked());
    // Without layout reconfiguration there is no edit mode.
    EXPECT_FALSE(Button(PageListDlg::IDC_EDIT_MODE)->isVisible());

    auto* tabs = Dialog()->control<QTabBar>(PageListDlg::IDC_TABS);
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("Fire"));
    EXPECT_EQ(Texts(Names()), (QStringList{"All Stations", "Chief*", "Station 1*", "Station 2"}));

    // Two names of the tab go on the stack, in the order they were chosen.
    ClickName(QStringLiteral("Station 2"));
    ClickName(QStringLiteral("Station 1*"));
    EXPECT_EQ(Texts(Stack()), (QStringList{"Station 2", "Station 1*"}));
    EXPECT_TRUE(Button(PageListDlg::IDC_SEND)->isEnabled());
    Dialog()->grab().save(testsupport::buildDir() + QStringLiteral("/page_list.png"));

    spy.sent.clear();
    Click(PageListDlg::IDC_SEND);
    RunPosted();
    // 66 asked for the selected channel; the simulator's 75 started the run.
    EXPECT_EQ(Sent(PCCOP_PAGE_START), 1);
    ASSERT_EQ(Sent(PCCOP_MANUAL_PAGE), 1);
    QByteArray page = LastSent(PCCOP_MANUAL_PAGE);
    ASSERT_EQ(page.size(), 24);
    EXPECT_EQ(page[0], 25);
    EXPECT_EQ(page[20], 1);  // stack line 1
    EXPECT_EQ(page[21], 1);
    EXPECT_EQ(Dialog()->Core().GetPagingState(), 1);
    EXPECT_FALSE(Button(PageListDlg::IDC_SEND)->isEnabled());
    EXPECT_TRUE(Button(PageListDlg::IDC_ABORT)->isEnabled());
    EXPECT_FALSE(Names()->isEnabled());

    EXPECT_EQ(page.mid(4, 4), QByteArray("5678"));
    // The first page's answers send the second, now the stack's first line; then the
    // run ends and the stack is empty.
    Wait(::TavroDemoCOPSimulator::kManualPageDefaultMs);
    ASSERT_EQ(Sent(PCCOP_MANUAL_PAGE), 2);
    EXPECT_EQ(LastSent(PCCOP_MANUAL_PAGE).mid(4, 4), QByteArray("1234"));
    EXPECT_EQ(Texts(Stack()), QStringList{"Station 1*"});
    Wait(::TavroDemoCOPSimulator::kManualPageDefaultMs);
    Wait(::TavroDemoCOPSimulator::ManualPageSimulator::kVoicePhaseMs);
    EXPECT_EQ(Dialog()->Core().GetPagingState(), 0);
    EXPECT_EQ(Stack()->count(), 0);
    EXPECT_TRUE(Names()->selectedItems().isEmpty());
    QTreeWidget* rows = History()->List();
    ASSERT_GE(rows->topLevelItemCount(), 2);
    EXPECT_EQ(rows->topLevelItem(rows->topLevelItemCount() - 1)->text(PageHistWnd::kTypeColumn).trimmed(),
              QStringLiteral("Station 2"));

    // Abort stops a run once; a late answer changes nothing.
    ClickName(QStringLiteral("Station 2"));
    spy.sent.clear();
    Click(PageListDlg::IDC_SEND);
    RunPosted();
    ASSERT_EQ(Sent(PCCOP_MANUAL_PAGE), 1);
    Click(PageListDlg::IDC_ABORT);
    RunPosted();
    EXPECT_EQ(Sent(PCCOP_PAGE_ABORT), 1);
    EXPECT_EQ(Dialog()->Core().GetPagingState(), 0);
    Wait(::TavroDemoCOPSimulator::kManualPageDefaultMs);
    EXPECT_EQ(Sent(PCCOP_MANUAL_PAGE), 1);
    EXPECT_EQ(Texts(Stack()), QStringList{"Station 2"});

    // Close hides it; the menu item is no longer checked.
    Click(PageListDlg::IDC_CLOSE);
    EXPECT_FALSE(Dialog()->isVisible());
    EXPECT_FALSE(ShownMenuItem(ID_PAGE_LIST)->isChecked());
}

TEST_F(PageListProgramTest, AFailedPageStaysOnTheStack) {
    Start(kPageListProgramUser, kPageListProgramPassword, false);
    ShownMenuItem(ID_PAGE_LIST)->trigger();
    // "Medic 2" pages the channel selected at the console, a Trevi channel: the simulator refuses it.
    SelectChannel(QStringLiteral("Mobile & Trevi"), 51);
    ChooseTab(QStringLiteral("EMS"));
    ClickName(QStringLiteral("Medic 2"));
    ASSERT_EQ(Stack()->count(), 1);
    spy.sent.clear();
    Click(PageListDlg::IDC_SEND);
    RunPosted();
    Wait(::TavroDemoCOPSimulator::kManualPageDefaultMs);
    EXPECT_EQ(Dialog()->Core().GetPagingState(), 0);
    EXPECT_EQ(Texts(Stack()), QStringList{"Medic 2"});
    EXPECT_EQ(Dialog()->Core().Stack().front().m_iResult, paging::STACK_FAILED);
    EXPECT_TRUE(Button(PageListDlg::IDC_SEND)->isEnabled());
}

// "Paging" stays on the main window's status bar while a run is under way, and
// every run's end puts "Ready." back, whatever started the run and however its
// pages went; Abort says the run was aborted; a session's end clears the line.
TEST_F(PageListProgramTest, EveryRunsEndTakesPagingOffTheStatusBar) {
    Start(kPageListProgramUser, kPageListProgramPassword, false);
    ASSERT_NE(Toolbar(), nullptr);
    const auto statusBar = [this] { return frame->StatusBar()->PaneText(shell::kStatusMessagePane); };
    const auto openFromToolbar = [this] {
        if (Dialog()->isVisible())
            return;
        MetafileButton* open = ToolbarButton(RT_PAGE_LIST, 0);
        ASSERT_NE(open, nullptr);
        windowinput::Click(open, open->rect().center());
        RunPosted();
        ASSERT_TRUE(Dialog()->isVisible());
    };
    const auto sendNames = [&](const QString& tab, const QStringList& names) {
        openFromToolbar();
        ChooseTab(tab);
        for (const QString& name : names)
            ClickName(name);
        ASSERT_EQ(Texts(Stack()), names);
        Click(PageListDlg::IDC_SEND);
        RunPosted();
    };
    const auto pressPageButton = [this] {
        MetafileButton* station = ToolbarButton(RT_PAGE_BUTTON, 0);
        ASSERT_NE(station, nullptr);
        windowinput::Click(station, station->rect().center());
        RunPosted();
    };
    const auto answers = [this] {
        Wait(::TavroDemoCOPSimulator::kManualPageDefaultMs);
        Wait(::TavroDemoCOPSimulator::kManualPageDefaultMs);
        Wait(::TavroDemoCOPSimulator::ManualPageSimulator::kVoicePhaseMs);
    };
    const QString ready = QStringLiteral("Ready.");
    struct RunEnd {
        const char* name;
        std::function<void()> start;
        std::function<void()> after;
        QString statusBar;
        // The back-end refuses at once, inside the Send: the run is over before it returns.
        bool endsAtOnce = false;
    };
    const std::vector<RunEnd> ends = {
        {"Station 2 sent from the dialog", [&] { sendNames(QStringLiteral("Fire"), {"Station 2"}); }, answers,
         ready},
        {"two pages, the second with a voice message",
         [&] {
             sendNames(QStringLiteral("Fire"), {"Station 2", "Station 1*"});
         },
         answers, ready},
        {"the dialog closed while the page goes out",
         [&] { sendNames(QStringLiteral("Fire"), {"Station 2"}); },
         [&] {
             Click(PageListDlg::IDC_CLOSE);
             EXPECT_FALSE(Dialog()->isVisible());
             answers();
         },
         ready},
        {"a page button on the Toolbar", pressPageButton, answers, ready},
        {"Abort", [&] { sendNames(QStringLiteral("Fire"), {"Station 2"}); },
         [&] {
             Click(PageListDlg::IDC_ABORT);
             RunPosted();
             answers();
             Click(PageListDlg::IDC_CLEAR_STACK);
         },
         QStringLiteral("Current paging operation aborted.")},
        // Last: its failed line stays on the stack. "Medic 2" pages the channel
        // selected at the console, a Trevi channel, which the back-end refuses.
        {"a page the back-end refuses",
         [&] {
             SelectChannel(QStringLiteral("Mobile & Trevi"), 51);
             sendNames(QStringLiteral("EMS"), {"Medic 2"});
         },
         answers, ready, true},
    };
    for (const RunEnd& end : ends) {
        SCOPED_TRACE(end.name);
        spy.sent.clear();
        end.start();
        ASSERT_EQ(Sent(PCCOP_MANUAL_PAGE), 1);
        if (!end.endsAtOnce) {
            EXPECT_EQ(statusBar(), QStringLiteral("Paging"));
        }
        end.after();
        EXPECT_EQ(Dialog()->Core().GetPagingState(), 0);
        EXPECT_FALSE(Dialog()->Core().IsBusy());
        EXPECT_EQ(statusBar(), end.statusBar);
        if (Dialog()->isVisible())
            Click(PageListDlg::IDC_CLOSE);
    }
    EXPECT_EQ(Texts(Stack()), QStringList{"Medic 2"});

    // A session ending in the middle of a run leaves no "Paging" for the next one.
    Click(PageListDlg::IDC_CLEAR_STACK);
    spy.sent.clear();
    pressPageButton();
    ASSERT_EQ(Sent(PCCOP_MANUAL_PAGE), 1);
    ASSERT_EQ(statusBar(), QStringLiteral("Paging"));
    testsupport::StartLoginHeldBack nextLogin;
    frame->installEventFilter(&nextLogin);
    testsupport::BackEndSessionEnds()[1].message().Dispatch();
    RunPosted();
    EXPECT_TRUE(nextLogin.asked);
    EXPECT_EQ(statusBar().trimmed(), QString());
    frame->removeEventFilter(&nextLogin);
}

TEST_F(PageListProgramTest, ToolbarButtonsOpenItAndPageTheirEntries) {
    Start(kPageListProgramUser, kPageListProgramPassword, false);
    ASSERT_NE(Toolbar(), nullptr);
    MetafileButton* open = ToolbarButton(RT_PAGE_LIST, 0);
    ASSERT_NE(open, nullptr);
    windowinput::Click(open, open->rect().center());
    RunPosted();
    ASSERT_TRUE(Dialog()->isVisible());
    Click(PageListDlg::IDC_CLOSE);

    // The page buttons are enabled: their slots hold valid entries.
    MetafileButton* station = ToolbarButton(RT_PAGE_BUTTON, 0);
    MetafileButton* chief = ToolbarButton(RT_PAGE_BUTTON, 1);
    ASSERT_NE(station, nullptr);
    ASSERT_NE(chief, nullptr);
    EXPECT_TRUE(station->isEnabled());
    EXPECT_TRUE(chief->isEnabled());

    // A click pages its entry at once, the dialog staying hidden.
    spy.sent.clear();
    windowinput::Click(station, station->rect().center());
    RunPosted();
    EXPECT_EQ(Sent(PCCOP_PAGE_START), 1);
    ASSERT_EQ(Sent(PCCOP_MANUAL_PAGE), 1);
    EXPECT_EQ(LastSent(PCCOP_MANUAL_PAGE)[4], '1');
    EXPECT_FALSE(Dialog()->isVisible());
    Wait(::TavroDemoCOPSimulator::kManualPageDefaultMs);
    Wait(::TavroDemoCOPSimulator::ManualPageSimulator::kVoicePhaseMs);
    EXPECT_EQ(Dialog()->Core().GetPagingState(), 0);
    EXPECT_EQ(Dialog()->Core().GetActivePageButton(), console::kNoPageButton);

    // The safety one asks the back-end first (67); with the safety on, its 74 starts the page.
    g_simSafetyOn = 1;
    spy.sent.clear();
    windowinput::Click(chief, chief->rect().center());
    RunPosted();
    ASSERT_EQ(Sent(PCCOP_PAGE_BUTTON), 1);
    EXPECT_EQ(LastSent(PCCOP_PAGE_BUTTON), QByteArray("\x00\x01", 2));
    EXPECT_EQ(Sent(PCCOP_PAGE_START), 1);
    ASSERT_EQ(Sent(PCCOP_MANUAL_PAGE), 1);
    EXPECT_EQ(LastSent(PCCOP_MANUAL_PAGE).mid(4, 3), QByteArray("123"));
}

TEST_F(PageListProgramTest, SupervisorEditsTheListAndLeavingEditModeWritesTheFile) {
    Start(kSuperUser, kSuperPassword, true);
    QAction* allow = ShownMenuItem(ID_ALLOW_LAYOUT_RECONFIG);
    ASSERT_NE(allow, nullptr);
    ASSERT_TRUE(allow->isEnabled());
    allow->trigger();
    RunPosted();
    ASSERT_EQ(g_bAllowLayoutReconfig, 1);
    ShownMenuItem(ID_PAGE_LIST)->trigger();
    ASSERT_TRUE(Button(PageListDlg::IDC_EDIT_MODE)->isVisible());
    const int narrow = Dialog()->width();
    Click(PageListDlg::IDC_EDIT_MODE);
    ASSERT_TRUE(Dialog()->IsEditMode());
    EXPECT_GT(Dialog()->width(), narrow);
    EXPECT_TRUE(Button(PageListDlg::IDC_INSERT_TAB)->isVisible());
    EXPECT_FALSE(Button(PageListDlg::IDC_SEND)->isEnabled());
    Dialog()->grab().save(testsupport::buildDir() + QStringLiteral("/page_list_edit_mode.png"));

    // A new tab: the quote typed or pasted is refused.
    testsupport::WhenModal([](QWidget* dialog) {
        auto* editor = qobject_cast<PageListEditTabDlg*>(dialog);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(g_pPageListEditTabDlg, dialog);
        auto* name = editor->control<QLineEdit>(PageListEditTabDlg::IDC_TAB_NAME);
        EXPECT_FALSE(editor->control(PageListEditTabDlg::IDC_OK)->isEnabled());
        QTest::keyClicks(name, QStringLiteral("Res\"cue"));
        QGuiApplication::clipboard()->setText(QStringLiteral(" \"1\""));
        QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(name->text(), QStringLiteral("Rescue 1"));
        editor->grab().save(testsupport::buildDir() + QStringLiteral("/page_list_edit_tab.png"));
        QTest::mouseClick(editor->control(PageListEditTabDlg::IDC_OK), Qt::LeftButton);
    });
    Click(PageListDlg::IDC_INSERT_TAB);
    auto* tabs = Dialog()->control<QTabBar>(PageListDlg::IDC_TABS);
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("Rescue 1"));
    EXPECT_EQ(tabs->currentIndex(), 1);

    // A single entry on it: DTMF 12, steered to the channel selected at the console.
    testsupport::WhenModal([](QWidget* dialog) {
        auto* editor = qobject_cast<PageListEditEntryDlg*>(dialog);
        ASSERT_NE(editor, nullptr);
        auto* name = editor->control<QLineEdit>(PageListEditEntryDlg::IDC_NAME);
        QTest::keyClicks(name, QStringLiteral("Boat\"1"));
        QGuiApplication::clipboard()->setText(QStringLiteral("\"A"));
        QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(name->text(), QStringLiteral("Boat1A"));
        auto* format = editor->control<QComboBox>(PageListEditEntryDlg::IDC_FORMAT);
        const int dtmf = format->findText(QStringLiteral("DTMF"));
        ASSERT_GE(dtmf, 0);
        format->setFocus();
        while (format->currentIndex() != dtmf)
            QTest::keyClick(format, format->currentIndex() < dtmf ? Qt::Key_Down : Qt::Key_Up);
        EXPECT_FALSE(editor->control(PageListEditEntryDlg::IDC_OK)->isEnabled());
        // The code keyed on the keypad and typed as the keypad allows ("E" it does not).
        for (int n = 0; n < paging::kKeyCount; ++n) {
            if (CManualPageDlg::kKeyIndexes[n] == 1)
                QTest::mouseClick(editor->control(CManualPageDlg::kKeyIds[n]), Qt::LeftButton);
        }
        auto* code = editor->control<QLineEdit>(PageListEditEntryDlg::IDC_CODE);
        QTest::keyClicks(code, QStringLiteral("2e*b"));
        EXPECT_EQ(code->text(), QStringLiteral("12*B"));
        QTest::keyClick(code, Qt::Key_Backspace);
        QTest::keyClick(code, Qt::Key_Backspace);
        EXPECT_EQ(code->text(), QStringLiteral("12"));
        // Typed on a control that takes no text (a check box), the keys go to the code too.
        QWidget* box = editor->control(PageListEditEntryDlg::IDC_SAFETY_BUTTON);
        box->setFocus(Qt::TabFocusReason);
        QTest::keyClick(box, Qt::Key_3);
        EXPECT_EQ(code->text(), QStringLiteral("123"));
        QTest::keyClick(box, Qt::Key_Backspace);
        EXPECT_EQ(code->text(), QStringLiteral("12"));
        // Space is not the keypad's: it presses the focused key and checks the focused
        // check box (assigning a page button lets the safety box be checked too).
        for (int n = 0; n < paging::kKeyCount; ++n) {
            if (CManualPageDlg::kKeyIndexes[n] == 3) {
                QWidget* three = editor->control(CManualPageDlg::kKeyIds[n]);
                three->setFocus(Qt::TabFocusReason);
                QTest::keyClick(three, Qt::Key_Space);
            }
        }
        EXPECT_EQ(code->text(), QStringLiteral("123"));
        QTest::keyClick(code, Qt::Key_Backspace);
        auto* assign = editor->control<QCheckBox>(PageListEditEntryDlg::IDC_ASSIGN_BUTTON);
        auto* safety = editor->control<QCheckBox>(PageListEditEntryDlg::IDC_SAFETY_BUTTON);
        EXPECT_TRUE(assign->isEnabled());
        for (QCheckBox* check : {assign, safety, safety, assign}) {
            const bool was = check->isChecked();
            check->setFocus(Qt::TabFocusReason);
            QTest::keyClick(check, Qt::Key_Space);
            EXPECT_NE(check->isChecked(), was);
        }
        EXPECT_FALSE(assign->isChecked());
        EXPECT_FALSE(safety->isEnabled());
        EXPECT_EQ(code->text(), QStringLiteral("12"));
        ASSERT_TRUE(editor->control(PageListEditEntryDlg::IDC_OK)->isEnabled());
        editor->grab().save(testsupport::buildDir() + QStringLiteral("/page_list_edit_entry.png"));
        QTest::mouseClick(editor->control(PageListEditEntryDlg::IDC_OK), Qt::LeftButton);
    });
    Click(PageListDlg::IDC_INSERT_SINGLE);
    EXPECT_EQ(Texts(Names()), QStringList{"Boat1A"});

    // A group of it: the comma and the quote are refused in its name.
    testsupport::WhenModal([](QWidget* dialog) {
        auto* editor = qobject_cast<PageListEditGroupDlg*>(dialog);
        ASSERT_NE(editor, nullptr);
        auto* name = editor->control<QLineEdit>(PageListEditGroupDlg::IDC_GROUP_NAME);
        QTest::keyClicks(name, QStringLiteral("Fleet, \"B\""));
        EXPECT_EQ(name->text(), QStringLiteral("Fleet B"));
        QGuiApplication::clipboard()->setText(QStringLiteral(",7,1"));
        QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(name->text(), QStringLiteral("Fleet B71"));
        auto* tab = editor->control<QComboBox>(PageListEditGroupDlg::IDC_TAB);
        tab->setFocus();
        while (tab->currentText() != QStringLiteral("Rescue 1"))
            QTest::keyClick(tab, Qt::Key_Down);
        auto* available = editor->control<QListWidget>(PageListEditGroupDlg::IDC_AVAILABLE);
        ASSERT_EQ(available->count(), 1);
        QTest::mouseClick(available->viewport(), Qt::LeftButton, {},
                          available->visualItemRect(available->item(0)).center());
        QTest::mouseClick(editor->control(PageListEditGroupDlg::IDC_ADD), Qt::LeftButton);
        EXPECT_EQ(editor->control<QListWidget>(PageListEditGroupDlg::IDC_MEMBERS)->count(), 1);
        ASSERT_TRUE(editor->control(PageListEditGroupDlg::IDC_OK)->isEnabled());
        editor->grab().save(testsupport::buildDir() + QStringLiteral("/page_list_edit_group.png"));
        QTest::mouseClick(editor->control(PageListEditGroupDlg::IDC_OK), Qt::LeftButton);
    });
    Click(PageListDlg::IDC_INSERT_GROUP);
    EXPECT_EQ(Texts(Names()), (QStringList{"Boat1A", "Fleet B71"}));

    // The entry edited: a new name.
    ClickName(QStringLiteral("Boat1A"));
    testsupport::WhenModal([](QWidget* dialog) {
        auto* editor = qobject_cast<PageListEditEntryDlg*>(dialog);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(pDlg_PageListEditEntryDlg_G, dialog);
        auto* name = editor->control<QLineEdit>(PageListEditEntryDlg::IDC_NAME);
        EXPECT_EQ(name->text(), QStringLiteral("Boat1A"));
        name->selectAll();
        QTest::keyClicks(name, QStringLiteral("Launch"));
        QTest::mouseClick(editor->control(PageListEditEntryDlg::IDC_OK), Qt::LeftButton);
    });
    Click(PageListDlg::IDC_EDIT_ENTRY);
    EXPECT_EQ(Texts(Names()), (QStringList{"Fleet B71", "Launch"}));

    // The "Station 2" entry of "Fire" deleted: it leaves the group "All Stations" too.
    ChooseTab(QStringLiteral("Fire"));
    ClickName(QStringLiteral("Station 2"));
    msgbox::ResetAnswerQueue();
    msgbox::QueueAnswer(IDOK);
    Click(PageListDlg::IDC_DELETE_ENTRY);
    ASSERT_EQ(msgbox::AskedBoxes().size(), 1);
    EXPECT_EQ(msgbox::AskedBoxes().front().text, QStringLiteral("Deleting entry : Station 2"));
    EXPECT_EQ(msgbox::AskedBoxes().front().style, 0x2102u);
    EXPECT_EQ(Texts(Names()), (QStringList{"All Stations", "Chief*", "Station 1*"}));

    // Leaving edit mode writes the file.
    Click(PageListDlg::IDC_EDIT_MODE);
    EXPECT_FALSE(Dialog()->IsEditMode());
    EXPECT_EQ(Dialog()->width(), narrow);
    const QString file = PageListProgramReadUtf16(pageListFile);
    EXPECT_TRUE(file.contains(QStringLiteral("\r\nRescue 1\r\n2\r\n"))) << file.toStdString();
    EXPECT_TRUE(
        file.contains(QStringLiteral("\"0\"\"Launch\"\"11\"\"12\"\"255\"\"255\"\"255\"\"65535\"\"0\"")))
        << file.toStdString();
    EXPECT_TRUE(file.contains(QStringLiteral("\r\n1\r\nFleet B71,65535,0\r\n\"2\"\"0\"\r\n[END GROUP]")))
        << file.toStdString();
    EXPECT_FALSE(file.contains(QStringLiteral("Station 2")));
    EXPECT_TRUE(file.contains(QStringLiteral("All Stations,65535,0\r\n\"0\"\"0\"\r\n[END GROUP]")))
        << file.toStdString();
}

// The page list and the manual paging dialog together: while one pages, the
// other cannot send, and its Send comes back when the page ends.
TEST_F(PageListProgramTest, ThePageListAndTheManualDialogNeverHaveAPageOutAtOnce) {
    Start(kPageListProgramUser, kPageListProgramPassword, false);
    ShownMenuItem(ID_PAGE_LIST)->trigger();
    ShownMenuItem(ID_MANUAL_PAGE)->trigger();
    CManualPageDlg* manual = g_pManualPageDlg;
    ASSERT_TRUE(Dialog()->isVisible());
    ASSERT_TRUE(manual->isVisible());
    auto* manualSend = manual->control<QPushButton>(CManualPageDlg::IDC_SEND);
    auto pressManualKey = [manual](int keyIndex) {
        for (int n = 0; n < paging::kKeyCount; ++n) {
            if (CManualPageDlg::kKeyIndexes[n] == keyIndex)
                QTest::mouseClick(manual->control<QPushButton>(CManualPageDlg::kKeyIds[n]), Qt::LeftButton);
        }
    };
    auto* formats = manual->control<QTabBar>(CManualPageDlg::IDC_FORMAT_TABS);
    for (int i = 0; i < formats->count(); ++i) {
        if (formats->tabText(i) == QStringLiteral("DTMF    "))
            QTest::mouseClick(formats, Qt::LeftButton, {}, formats->tabRect(i).center());
    }
    ClickName(QStringLiteral("Station 2"));
    pressManualKey(7);
    ASSERT_TRUE(Button(PageListDlg::IDC_SEND)->isEnabled());
    ASSERT_TRUE(manualSend->isEnabled());

    // A manual page: the page list's Send goes grey at once, and a click on it sends nothing.
    spy.sent.clear();
    QTest::mouseClick(manualSend, Qt::LeftButton);
    RunPosted();
    ASSERT_EQ(Sent(PCCOP_MANUAL_PAGE), 1);
    ASSERT_EQ(manual->GetPagingState(), 1);
    EXPECT_FALSE(Button(PageListDlg::IDC_SEND)->isEnabled());
    Click(PageListDlg::IDC_SEND);
    EXPECT_EQ(Sent(PCCOP_PAGE_START), 0);
    // The manual page ends: the page list's Send is back.
    Wait(::TavroDemoCOPSimulator::kManualPageDefaultMs);
    Wait(::TavroDemoCOPSimulator::ManualPageSimulator::kVoicePhaseMs);
    ASSERT_EQ(manual->GetPagingState(), 0);
    EXPECT_TRUE(Button(PageListDlg::IDC_SEND)->isEnabled());

    // The page list's start waits for the back-end's channel: the manual Send is grey
    // (even clicked, it sends nothing) until the run has ended.
    pressManualKey(8);
    ASSERT_TRUE(manualSend->isEnabled());
    HoldAnswersTo({PCCOP_PAGE_START});
    spy.sent.clear();
    Click(PageListDlg::IDC_SEND);
    ASSERT_EQ(HeldCount(), 1u);
    EXPECT_EQ(Dialog()->Core().GetPagingState(), 0);
    EXPECT_FALSE(manualSend->isEnabled());
    manual->UpdateControls();
    EXPECT_FALSE(manualSend->isEnabled());
    Deliver();
    ASSERT_EQ(Sent(PCCOP_MANUAL_PAGE), 1);
    EXPECT_EQ(LastSent(PCCOP_MANUAL_PAGE).size(), 24);  // the page list's page
    EXPECT_FALSE(manualSend->isEnabled());
    Wait(::TavroDemoCOPSimulator::kManualPageDefaultMs);
    Wait(::TavroDemoCOPSimulator::ManualPageSimulator::kVoicePhaseMs);
    ASSERT_EQ(Dialog()->Core().GetPagingState(), 0);
    ASSERT_FALSE(Dialog()->Core().IsBusy());
    EXPECT_TRUE(manualSend->isEnabled());

    // A start aborted before its answer gives the manual Send back at once.
    ClickName(QStringLiteral("Station 2"));
    Click(PageListDlg::IDC_SEND);
    ASSERT_EQ(HeldCount(), 1u);
    EXPECT_FALSE(manualSend->isEnabled());
    Click(PageListDlg::IDC_ABORT);
    EXPECT_TRUE(manualSend->isEnabled());
    spy.sent.clear();
    Deliver();  // the late channel answer starts nothing
    EXPECT_EQ(Sent(PCCOP_MANUAL_PAGE), 0);
}

// From a manual Send until the back-end's first status of it, the page list
// cannot start a run either.
TEST_F(PageListProgramTest, BetweenAManualSendAndItsFirstStatusThePageListCannotSend) {
    Start(kPageListProgramUser, kPageListProgramPassword, false);
    ShownMenuItem(ID_PAGE_LIST)->trigger();
    ShownMenuItem(ID_MANUAL_PAGE)->trigger();
    CManualPageDlg* manual = g_pManualPageDlg;
    auto* manualSend = manual->control<QPushButton>(CManualPageDlg::IDC_SEND);
    auto* formats = manual->control<QTabBar>(CManualPageDlg::IDC_FORMAT_TABS);
    for (int i = 0; i < formats->count(); ++i) {
        if (formats->tabText(i) == QStringLiteral("DTMF    "))
            QTest::mouseClick(formats, Qt::LeftButton, {}, formats->tabRect(i).center());
    }
    for (int n = 0; n < paging::kKeyCount; ++n) {
        if (CManualPageDlg::kKeyIndexes[n] == 7)
            QTest::mouseClick(manual->control<QPushButton>(CManualPageDlg::kKeyIds[n]), Qt::LeftButton);
    }
    ClickName(QStringLiteral("Station 2"));
    ASSERT_TRUE(manualSend->isEnabled());
    ASSERT_TRUE(Button(PageListDlg::IDC_SEND)->isEnabled());

    HoldAnswersTo({PCCOP_MANUAL_PAGE});
    spy.sent.clear();
    QTest::mouseClick(manualSend, Qt::LeftButton);
    RunPosted();
    ASSERT_EQ(HeldCount(), 1u);
    ASSERT_EQ(manual->GetPagingState(), 0);
    EXPECT_FALSE(Button(PageListDlg::IDC_SEND)->isEnabled());
    Dialog()->UpdateControls();
    EXPECT_FALSE(Button(PageListDlg::IDC_SEND)->isEnabled());
    Click(PageListDlg::IDC_SEND);
    EXPECT_EQ(Sent(PCCOP_PAGE_START), 0);

    // The page's statuses come and it ends: the page list's Send is back.
    Deliver();
    RunPosted();
    EXPECT_FALSE(Button(PageListDlg::IDC_SEND)->isEnabled());
    Wait(::TavroDemoCOPSimulator::kManualPageDefaultMs);
    Wait(::TavroDemoCOPSimulator::ManualPageSimulator::kVoicePhaseMs);
    ASSERT_EQ(manual->GetPagingState(), 0);
    EXPECT_TRUE(Button(PageListDlg::IDC_SEND)->isEnabled());
}

// A safety page button pressed a second time before the back-end answered is
// cancelled: the late "safety on" pages nothing.
TEST_F(PageListProgramTest, ALateSafetyAnswerForACancelledPressPagesNothing) {
    Start(kPageListProgramUser, kPageListProgramPassword, false);
    MetafileButton* chief = ToolbarButton(RT_PAGE_BUTTON, 1);
    ASSERT_NE(chief, nullptr);
    g_simSafetyOn = 1;
    HoldAnswersTo({PCCOP_PAGE_BUTTON});
    spy.sent.clear();
    windowinput::Click(chief, chief->rect().center());
    RunPosted();
    ASSERT_EQ(HeldCount(), 1u);
    EXPECT_EQ(Dialog()->Core().GetActivePageButton(), 1);
    clock->advance(1000);  // past the button's hold-off
    windowinput::Click(chief, chief->rect().center());
    RunPosted();
    EXPECT_EQ(Dialog()->Core().GetActivePageButton(), console::kNoPageButton);
    Deliver();
    EXPECT_EQ(Sent(PCCOP_PAGE_START), 0);
    EXPECT_EQ(Sent(PCCOP_MANUAL_PAGE), 0);
    EXPECT_EQ(Dialog()->Core().GetPagingState(), 0);
}

// Reading the page list again frees the page-button slots the new file no
// longer names: their records and buttons go, and no press reaches an entry
// of the new file through an old slot.
TEST_F(PageListProgramTest, APageListReadAgainFreesTheSlotsItNoLongerNames) {
    Start(kPageListProgramUser, kPageListProgramPassword, false);
    ASSERT_NE(g_resourceDbase.FindRecord(RT_PAGE_BUTTON, 1), nullptr);
    // Entry 2 of the first tab is now "Tanker", without a page button.
    WritePageList({"[PAGE_LIST_BEGIN_TAB_2 - 2802]", "Fire", "0",
                   "\"0\"\"Station 1\"\"11\"\"1234\"\"25\"\"255\"\"255\"\"0\"\"0\"",
                   "\"2\"\"Tanker\"\"11\"\"4321\"\"25\"\"255\"\"255\"\"65535\"\"0\"", "[END TAB]",
                   "[PAGE_LIST_PAGING_MODE_0 - 3225]", "0"});
    ASSERT_TRUE(
        doc->LoadConfiguration(GetConsoleFolder(kFolderConfigFiles) + QStringLiteral("/default.dmo")));
    RunPosted();
    EXPECT_EQ(g_resourceDbase.FindRecord(RT_PAGE_BUTTON, 1), nullptr);
    EXPECT_FALSE(Dialog()->Core().List().Slot(1).m_bUsed);
    EXPECT_EQ(Dialog()->Core().List().FindFreePageButton(), 1);
    EXPECT_NE(g_resourceDbase.FindRecord(RT_PAGE_BUTTON, 0), nullptr);
    ASSERT_NE(ToolbarButton(RT_PAGE_BUTTON, 0), nullptr);
    spy.sent.clear();
    if (MetafileButton* old = ToolbarButton(RT_PAGE_BUTTON, 1)) {
        windowinput::Click(old, old->rect().center());
        RunPosted();
    }
    EXPECT_EQ(Sent(PCCOP_PAGE_START), 0);
}

}  // namespace

// A page under way when the session ends (a logout, or the back-end's: the link
// lost), or when another configuration is loaded: what the back-end still
// reports of it may not leave the next session or the new configuration
// paging. Both paging dialogs are idle and can send; in the next session they
// say so too: their status fields are blank as at the program's start, their
// Clear grey. (A load keeps the session: the back-end's page goes on, and what
// it reports of it shows.)
TEST_F(PageListProgramTest, APageUnderWayAtALogoutOrALoadLeavesThePagingDialogsIdle) {
    Start(kPageListProgramUser, kPageListProgramPassword, false);
    const auto runOut = [this] {
        Wait(::TavroDemoCOPSimulator::kManualPageDefaultMs);
        Wait(::TavroDemoCOPSimulator::ManualPageSimulator::kVoicePhaseMs);
        Wait(::TavroDemoCOPSimulator::kManualPageDefaultMs);
    };
    enum class End { Logout, LinkLost, Load };
    const struct {
        const char* name;
        bool manual;
        End end;
    } cases[] = {{"a page-list run, logout", false, End::Logout},
                 {"a manual page, logout", true, End::Logout},
                 {"a page-list run, the link lost", false, End::LinkLost},
                 {"a manual page, the link lost", true, End::LinkLost},
                 {"a page-list run, load", false, End::Load},
                 {"a manual page, load", true, End::Load}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShownMenuItem(ID_PAGE_LIST)->trigger();
        ShownMenuItem(ID_MANUAL_PAGE)->trigger();
        CManualPageDlg* manual = g_pManualPageDlg;
        ASSERT_NE(manual, nullptr);
        auto* manualSend = manual->control<QPushButton>(CManualPageDlg::IDC_SEND);
        spy.sent.clear();
        if (c.manual) {
            // The custom code 000 ("Custom" is the first tab), whose option plays a voice phase.
            for (int n = 0; n < 3; ++n)
                QTest::mouseClick(manual->control<QPushButton>(CManualPageDlg::kKeyIds[13]), Qt::LeftButton);
            ASSERT_TRUE(manualSend->isEnabled());
            QTest::mouseClick(manualSend, Qt::LeftButton);
        } else {
            ClickName(QStringLiteral("Station 2"));
            Click(PageListDlg::IDC_SEND);
        }
        RunPosted();
        ASSERT_EQ(Sent(PCCOP_MANUAL_PAGE), 1);
        ASSERT_EQ((c.manual ? manual->GetPagingState() : Dialog()->Core().GetPagingState()), 1);
        // The back-end's first status is in the paging dialog's status field.
        auto* listStatus = Dialog()->control<QLineEdit>(PageListDlg::IDC_STATUS);
        auto* manualStatus = manual->control<QLineEdit>(CManualPageDlg::IDC_STATUS);
        ASSERT_FALSE((c.manual ? manualStatus : listStatus)->text().trimmed().isEmpty());
        // Both dialogs say they are idle: nothing in their status fields, Clear grey.
        const auto expectIdleStatus = [&] {
            EXPECT_EQ(listStatus->text().trimmed(), QString()) << listStatus->text().toStdString();
            EXPECT_FALSE(Button(PageListDlg::IDC_CLEAR_STATUS)->isEnabled());
            EXPECT_EQ(manualStatus->text().trimmed(), QString()) << manualStatus->text().toStdString();
            EXPECT_FALSE(manual->control<QWidget>(CManualPageDlg::IDC_CLEAR_STATUS)->isEnabled());
        };

        if (c.end == End::Load) {
            // Console > Load Configuration... of the same file; the page then runs out.
            testsupport::WhenModal([](QWidget* dialog) {
                auto* files = qobject_cast<shell::OpenFileDialog*>(dialog);
                ASSERT_NE(files, nullptr);
                auto* edit = files->control<QLineEdit>(shell::OpenFileDialog::IDC_FILE_NAME);
                edit->selectAll();
                QTest::keyClicks(edit, QStringLiteral("default"));
                QTest::mouseClick(files->control<QPushButton>(IDOK), Qt::LeftButton);
            });
            QAction* load = ShownMenuItem(ID_CONSOLE_LOAD);
            ASSERT_NE(load, nullptr);
            ASSERT_TRUE(load->isEnabled());
            load->trigger();
            RunPosted();
            runOut();
        } else {
            // Console > Logout, or the link lost; the login window waits long enough
            // for the page to have run out.
            if (c.end == End::Logout)
                testsupport::AnswerNextLogoutYes();
            bool waited = false;
            testsupport::WhenModal([&](QWidget* dialog) {
                if (!qobject_cast<LoginDialog*>(dialog))
                    return;
                waited = true;
                runOut();
                testsupport::AnswerLogin(dialog, QString::fromLatin1(kPageListProgramUser),
                                         QString::fromLatin1(kPageListProgramPassword));
            });
            if (c.end == End::Logout)
                frame->OnCommand(ID_CONSOLE_LOGOUT);
            else
                Msg(CABPC_LINK_WITH_COP_DOWN).Dispatch();
            RunPosted();
            ASSERT_TRUE(waited);
            Wait(::TavroDemoCOPSimulator::kManualPageDefaultMs);
            expectIdleStatus();
        }
        ASSERT_EQ(g_ConfigState, 3);

        EXPECT_EQ(Dialog()->Core().GetPagingState(), 0);
        EXPECT_FALSE(Dialog()->Core().IsBusy());
        EXPECT_EQ(manual->GetPagingState(), 0);
        EXPECT_FALSE(manual->IsBusy());
        ShownMenuItem(ID_PAGE_LIST)->trigger();
        ClickName(QStringLiteral("Station 2"));
        EXPECT_TRUE(Button(PageListDlg::IDC_SEND)->isEnabled());
        EXPECT_FALSE(Button(PageListDlg::IDC_ABORT)->isEnabled());
        EXPECT_TRUE(Names()->isEnabled());
        EXPECT_FALSE(Dialog()->control<QWidget>(PageListDlg::IDC_PAGING_PICTURE)->isVisible());
        Click(PageListDlg::IDC_CLEAR_STACK);
        Click(PageListDlg::IDC_CLOSE);
    }
}

// Without pagelist.pag the list is empty and the status field says why, from the
// start of its text, which is longer than the field.
TEST_F(PageListProgramTest, AMissingFileIsReportedFromTheStartOfTheStatusField) {
    ASSERT_TRUE(QFile::remove(pageListFile));
    Start(kPageListProgramUser, kPageListProgramPassword, false);
    ShownMenuItem(ID_PAGE_LIST)->trigger();
    ASSERT_TRUE(Dialog()->isVisible());
    EXPECT_EQ(Names()->count(), 0);
    auto* status = Dialog()->control<QLineEdit>(PageListDlg::IDC_STATUS);
    EXPECT_EQ(status->text(), resources::LoadString(IDS_PAGE_LIST_READ_ERROR));
    ASSERT_GT(status->fontMetrics().horizontalAdvance(status->text()), status->width());
    // The field shows the text's first words, not its end.
    status->grab();  // the field scrolls its text as it paints
    EXPECT_LT(status->inputMethodQuery(Qt::ImCursorRectangle).toRect().left(), status->width() / 4);
    EXPECT_FALSE(QFile::exists(pageListFile));
}
