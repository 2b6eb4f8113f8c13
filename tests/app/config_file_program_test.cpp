// Configuration files through the assembled program: the document reads a
// file into real pages, creating the views through the page-object factory,
// and writes them back.
#include "app/wiring.h"
#include "console/config_setting_table.h"
#include "console/console_state.h"
#include "console/resource_dbase.h"
#include "console/resource_types.h"
#include "foundation/console_folders.h"
#include "foundation/foundation_globals.h"
#include "foundation/link.h"
#include "foundation/user_config_login_manager.h"
#include "pageobjects/ui/channel_object_view.h"
#include "pageobjects/ui/function_button_page_object.h"
#include "pageobjects/ui/line_object_view.h"
#include "pageobjects/ui/summary_list_object_view.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "shell/config_page_recorder.h"
#include "shell/console_doc_rules.h"
#include "shell/frame_dialogs_link.h"
#include "shell/message_box_style.h"
#include "shell/page_coordinate_scaler.h"
#include "shell/shell_globals.h"
#include "shell/status_bar_panes.h"
#include "shell/ui/console_doc.h"
#include "shell/ui/console_status_bar.h"
#include "shell/ui/dock_page.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/open_file_dialog.h"
#include "shell/ui/resource_page.h"
#include "shell/window_message.h"
#include "tests/app/file_dialog_input.h"
#include "tests/foundation/file_size_limit.h"
#include "tests/shell/ui/modal_driver.h"
#include "tests/shell/ui/shell_ui_fixture.h"
#include "tests/support/console_fakes.h"
#include "tests/support/recording_back_end.h"
#include "tests/support/test_support.h"
#include "tests/support/window_fakes.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QScreen>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDockWidget>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <climits>
#include <functional>
#include <string>
#include <utility>
#include <vector>

using testsupport::EnvOverride;
using testsupport::TempDir;

namespace {

class ConfigFileProgramTest : public ShellUiTest {
protected:
    void SetUp() override {
        ShellUiTest::SetUp();
        ResetFoundationGlobals();
        ResetConsoleStateForTests();
        ResetResourceDbaseGlobals();
        g_resourceDbase.CreateDefaultResources();
        g_resourceDbase.FindRecord(RT_CHANNEL, 5)->SetPresent(1);
        // A load removes the views of records that are not enabled.
        g_resourceDbase.FindRecord(RT_CHANNEL, 5)->SetEnabled(1);
    }
    void TearDown() override {
        ResetResourceDbaseGlobals();
        ResetFoundationGlobals();
        ResetConsoleStateForTests();
        ShellUiTest::TearDown();
    }
    static shell::ConfigPageRecorder ReadBack(const QString& path) {
        CStdioFileEx file;
        EXPECT_TRUE(file.Open(path, CStdioFileEx::modeRead | CStdioFileEx::typeText));
        StdioFileLineReader lines(file);
        shell::ConfigPageRecorder pages;
        shell::ReadConfiguration(lines, pages);
        return pages;
    }

    // A file of three named pages, each with the channel control of channel 5.
    QString WriteThreePages(const QString& name) {
        shell::ConfigPageRecorder file;
        for (const char* page : {"North", "South", "West"})
            file.tabPages.push_back({page, 100, {{150, "5 10 20"}}});
        const QString path = m_dir.file(name);
        EXPECT_TRUE(shell::WriteConfigurationFile(path, file));
        return path;
    }
    // Appends a section only older versions wrote (the grant-tone volume).
    static void AppendOldSetting(const QString& path) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::Append));
        const QString text = QStringLiteral("[SETTING - 2925]\r\n1\r\n");
        file.write(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    }
    static QStringList TabNames(shell::CConsoleDoc* doc) {
        QStringList names;
        for (TabPage* page = doc->GetFirstPage(); page; page = doc->GetNextPage())
            names << page->GetName();
        return names;
    }
    // The texts of the boxes posted to the main window so far (each answered OK).
    static QStringList PostedBoxes(QObject* frame) {
        msgbox::ResetAnswerQueue();
        for (int i = 0; i < 4; ++i)
            msgbox::QueueAnswer(IDOK);
        QCoreApplication::sendPostedEvents(frame);
        QStringList texts;
        for (const msgbox::AskedBox& box : msgbox::AskedBoxes())
            texts << box.text;
        msgbox::ResetAnswerQueue();
        return texts;
    }

    TempDir m_dir;
    EnvOverride m_registry{"TAVRO_REGISTRY", m_dir.file("registry").toLocal8Bit()};
    EnvOverride m_xdg{"XDG_DATA_HOME", m_dir.file("data").toLocal8Bit()};
};

TEST_F(ConfigFileProgramTest, ChannelControlIsCreatedFromItsSectionAndWrittenBack) {
    app::Program program;
    program.CreateMainFrame();
    shell::CConsoleDoc* doc = program.Document();
    ASSERT_NE(doc, nullptr);

    // The load removes the views of resources disabled at this console.
    g_resourceDbase.FindRecord(RT_PHONE_LINE, 1)->SetPresent(1);
    g_resourceDbase.FindRecord(RT_PHONE_LINE, 1)->SetEnabled(1);
    shell::ConfigPageRecorder file;
    file.tabPages.push_back(
        {"Ops", 100, {{150, "5 10 20"}, {175, "1 30 30"}, {175, "2 1 1"}, {150, "6 1 1"}}});
    const QString path = m_dir.file("ops.dmo");
    ASSERT_TRUE(shell::WriteConfigurationFile(path, file));

    ASSERT_TRUE(doc->LoadConfiguration(path));
    PageObjectDbase* channel = g_resourceDbase.FindRecord(RT_CHANNEL, 5);
    TabPage* page = doc->GetFirstPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetName(), "Ops");
    // Telephone line 2 and channel 6 are not present: two views.
    ASSERT_EQ(page->Objects().size(), 2);
    auto* line = qobject_cast<TelephoneObjectView*>(page->Objects()[1]);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->Record(), g_resourceDbase.FindRecord(RT_PHONE_LINE, 1));
    EXPECT_EQ(line->GetLogicalPosition(), QPoint(30, 30));
    auto* view = qobject_cast<ChannelObjectView*>(page->Objects()[0]);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Record(), channel);
    EXPECT_EQ(view->GetLogicalPosition(), QPoint(10, 20));
    EXPECT_EQ(channel->GetViewCount(), 1);
    EXPECT_EQ(g_csConfigFileName, "ops.dmo");

    const QString again = m_dir.file("again.dmo");
    g_bConfigConverted = 1;
    ASSERT_TRUE(doc->WriteConfiguration(again));
    EXPECT_EQ(g_bConfigConverted, 0);
    const shell::ConfigPageRecorder written = ReadBack(again);
    ASSERT_EQ(written.tabPages.size(), 1u);
    ASSERT_EQ(written.tabPages[0].objects.size(), 2u);
    EXPECT_EQ(written.tabPages[0].objects[0].sectionId, 150);
    EXPECT_EQ(written.tabPages[0].objects[0].placement, "5 10 20");
    EXPECT_EQ(written.tabPages[0].objects[1].sectionId, 175);
    EXPECT_EQ(written.tabPages[0].objects[1].placement, "1 30 30");

    doc->ClearLayout();
    EXPECT_EQ(channel->GetViewCount(), 0);
}

// A function button's section: the factory makes the view, its layout binds and
// counts the record, and the same section is written back.
TEST_F(ConfigFileProgramTest, FunctionButtonIsReadFromItsSectionAndWrittenBack) {
    app::Program program;
    program.CreateMainFrame();
    shell::CConsoleDoc* doc = program.Document();
    PageObjectDbase* allMute = g_resourceDbase.FindRecord(RT_ALL_MUTE, 0);
    ASSERT_NE(allMute, nullptr);
    allMute->SetPresent(1);
    allMute->SetEnabled(1);
    shell::ConfigPageRecorder file;
    file.tabPages.push_back({"Buttons", 100, {{300, "0 60 10"}}});
    const QString path = m_dir.file("buttons.dmo");
    ASSERT_TRUE(shell::WriteConfigurationFile(path, file));

    ASSERT_TRUE(doc->LoadConfiguration(path));
    TabPage* page = doc->GetFirstPage();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->Objects().size(), 1);
    auto* view = qobject_cast<FunctionButtonPageObject*>(page->Objects()[0]);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Record(), allMute);
    EXPECT_EQ(view->GetLogicalPosition(), QPoint(60, 10));
    EXPECT_EQ(allMute->GetViewCount(), 1);

    const QString again = m_dir.file("again.dmo");
    ASSERT_TRUE(doc->WriteConfiguration(again));
    const shell::ConfigPageRecorder written = ReadBack(again);
    ASSERT_EQ(written.tabPages.size(), 1u);
    ASSERT_EQ(written.tabPages[0].objects.size(), 1u);
    EXPECT_EQ(written.tabPages[0].objects[0].sectionId, 300);
    EXPECT_EQ(written.tabPages[0].objects[0].placement, "0 60 10");
    doc->ClearLayout();
    EXPECT_EQ(allMute->GetViewCount(), 0);
}

// The summary list's long placement line: its size (which may differ from the one a
// re-layout gives) and column widths come back from the file and are written again.
TEST_F(ConfigFileProgramTest, SummaryListIsReadWithItsSizeAndWidthsAndWrittenBack) {
    app::Program program;
    program.CreateMainFrame();
    shell::CConsoleDoc* doc = program.Document();
    PageObjectDbase* summary = g_resourceDbase.FindRecord(RT_SUMMARY_LIST, 0);
    ASSERT_NE(summary, nullptr);
    summary->SetPresent(1);
    shell::ConfigPageRecorder file;
    file.tabPages.push_back({"Lists", 100, {{1025, "0 20 10 420 310 130 60 150"}}});
    const QString path = m_dir.file("lists.dmo");
    ASSERT_TRUE(shell::WriteConfigurationFile(path, file));

    ASSERT_TRUE(doc->LoadConfiguration(path));
    TabPage* page = doc->GetFirstPage();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->Objects().size(), 1);
    auto* view = qobject_cast<SummaryListObjectView*>(page->Objects()[0]);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Record(), summary);
    EXPECT_EQ(view->GetLogicalPosition(), QPoint(20, 10));
    EXPECT_EQ(view->size(), QSize(400, 300));
    EXPECT_EQ(view->ListControl()->GetColumnWidth(2), 150);
    EXPECT_EQ(summary->GetViewCount(), 1);

    const QString again = m_dir.file("again.dmo");
    ASSERT_TRUE(doc->WriteConfiguration(again));
    const shell::ConfigPageRecorder written = ReadBack(again);
    ASSERT_EQ(written.tabPages.size(), 1u);
    ASSERT_EQ(written.tabPages[0].objects.size(), 1u);
    EXPECT_EQ(written.tabPages[0].objects[0].sectionId, 1025);
    EXPECT_EQ(written.tabPages[0].objects[0].placement, "0 20 10 420 310 130 60 150");
    doc->ClearLayout();
    EXPECT_EQ(summary->GetViewCount(), 0);
}

// The grid read from a file (and the default) reaches the page scaler the program installed.
TEST_F(ConfigFileProgramTest, GridSettingReachesThePageScaler) {
    app::Program program;
    program.CreateMainFrame();
    ASSERT_NE(g_pPageScaler, nullptr);
    g_GridSize = 7;
    shell::ConfigPageRecorder file;
    const QString path = m_dir.file("grid.dmo");
    ASSERT_TRUE(shell::WriteConfigurationFile(path, file));
    program.Document()->LoadDefaultSettings();
    EXPECT_EQ(g_pPageScaler->GetGridSize(), 2);
    ASSERT_TRUE(program.Document()->LoadConfiguration(path));
    EXPECT_EQ(g_pPageScaler->GetGridSize(), 7);
    program.Document()->LoadDefaultSettings();
}

// The header's size and state lines place the window: the reader reads the
// file from its top again after the header check.
TEST_F(ConfigFileProgramTest, TheFilesWindowPlacementIsApplied) {
    app::Program program;
    program.CreateMainFrame();
    shell::ConfigPageRecorder file;
    file.normalRect = QRect(10, 20, 700, 650);
    file.tabPages.push_back({"Ops", 100, {}});
    const QString path = m_dir.file("placed.dmo");
    ASSERT_TRUE(shell::WriteConfigurationFile(path, file));
    ASSERT_TRUE(program.Document()->LoadConfiguration(path));
    EXPECT_EQ(program.Frame()->geometry(), QRect(10, 20, 700, 650));
    EXPECT_EQ(TabNames(program.Document()), QStringList({"Ops"}));
}

// Popup places remembered for the old layout do not carry over to a new one.
TEST_F(ConfigFileProgramTest, LoadForgetsTheSharedPopupPositions) {
    app::Program program;
    program.CreateMainFrame();
    shell::ConfigPageRecorder file;
    const QString path = m_dir.file("places.dmo");
    ASSERT_TRUE(shell::WriteConfigurationFile(path, file));
    g_ptSharedChannelPopup = QPoint(40, 50);
    g_ptSharedPhonePopup = QPoint(60, -70);
    ASSERT_TRUE(program.Document()->LoadConfiguration(path));
    EXPECT_EQ(g_ptSharedChannelPopup, QPoint(INT_MAX, INT_MAX));
    EXPECT_EQ(g_ptSharedPhonePopup, QPoint(INT_MAX, INT_MAX));
}

TEST_F(ConfigFileProgramTest, AFileWithoutTheHeaderIsRefused) {
    app::Program program;
    program.CreateMainFrame();
    const QString path = m_dir.file("other.dmo");
    QFile other(path);
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("\xFF\xFE[\0B\0]\0\r\0\n\0", 12);
    other.close();
    EXPECT_FALSE(program.Document()->LoadConfiguration(path));
    EXPECT_EQ(program.Document()->GetFirstPage(), nullptr);
}

TEST_F(ConfigFileProgramTest, LoadTellsTheBackEndWhatTheConsoleShowsInOrder) {
    app::Program program;
    program.CreateMainFrame();
    shell::CConsoleDoc* doc = program.Document();
    const QString path = WriteThreePages("three.dmo");
    testsupport::RecordingBackEnd spy;
    tavro::ScopedLink<MsgBackEnd> installed(&spy);

    doc->SetConfigModified(true);
    ASSERT_TRUE(doc->LoadConfiguration(path));
    EXPECT_EQ(TabNames(doc), QStringList({"North", "South", "West"}));
    EXPECT_FALSE(doc->IsConfigModified());
    EXPECT_EQ(g_ConfigState, 3);
    EXPECT_TRUE(program.Frame()->windowTitle().contains("three.dmo"));

    // Settings (nine bytes), the CAB configuration 3, 0, 1, 2, 4, then the bit sets and requests.
    std::vector<std::pair<int, int>> wire;
    for (const testsupport::SentMsg& m : spy.sent)
        wire.emplace_back(m.type, m.payload.isEmpty() ? -1 : static_cast<unsigned char>(m.payload[0]));
    ASSERT_FALSE(spy.sent.empty());
    EXPECT_EQ(spy.sent[0].type, 64);
    EXPECT_EQ(spy.sent[0].payload.size(), 9);
    const std::vector<std::pair<int, int>> expected = {{192, 3}, {192, 0}, {192, 1}, {192, 2}, {192, 4},
                                                       {41, 5},  {42, 3},  {41, 6},  {41, 4},  {201, 0},
                                                       {41, 9},  {41, 1},  {41, 2},  {41, 10}, {41, 11}};
    ASSERT_EQ(wire.size(), expected.size() + 1);
    EXPECT_EQ(std::vector(wire.begin() + 1, wire.end()), expected);
}

TEST_F(ConfigFileProgramTest, ARejectedFileKeepsTheLoadedPagesAndShowsTheBoxAfterwards) {
    app::Program program;
    program.CreateMainFrame();
    shell::CConsoleDoc* doc = program.Document();
    ASSERT_TRUE(doc->LoadConfiguration(WriteThreePages("three.dmo")));
    PostedBoxes(program.Frame());

    const QString bad = m_dir.file("bad.dmo");
    QFile other(bad);
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("\xFF\xFE[\0B\0]\0\r\0\n\0", 12);
    other.close();
    EXPECT_FALSE(doc->LoadConfiguration(bad));
    EXPECT_EQ(TabNames(doc), QStringList({"North", "South", "West"}));
    EXPECT_EQ(doc->Path(), m_dir.file("three.dmo"));
    EXPECT_EQ(PostedBoxes(program.Frame()),
              QStringList(resources::LoadString(145) + "\n\n" + bad + "\n" + resources::LoadString(9511)));

    // A folder cannot be opened as a file: the failed-open box, nothing cleared.
    EXPECT_FALSE(doc->LoadConfiguration(m_dir.path()));
    EXPECT_EQ(TabNames(doc).size(), 3);
    EXPECT_EQ(PostedBoxes(program.Frame()), QStringList(resources::LoadString(61697)));

    // A name with no file behind it: the empty configuration.
    EXPECT_TRUE(doc->LoadConfiguration(m_dir.file("nothing/here.dmo")));
    EXPECT_EQ(TabNames(doc).size(), 1);
}

TEST_F(ConfigFileProgramTest, AnOldFormatDefaultFileIsBackedUpResavedAndKeptReadOnly) {
    app::Program program;
    program.CreateMainFrame();
    shell::CConsoleDoc* doc = program.Document();
    const QString path = WriteThreePages("DEFAULT.CFG");
    AppendOldSetting(path);
    QFile(path).setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadUser);

    ASSERT_TRUE(doc->LoadConfiguration(path));
    EXPECT_EQ(g_bConfigConverted, 0);
    EXPECT_TRUE(QFileInfo::exists(m_dir.file("DEFAULT000.bak")));
    EXPECT_FALSE(QFileInfo(path).permissions() & QFileDevice::WriteOwner);
    EXPECT_EQ(ReadBack(path).tabPages.size(), 3u);
    const QStringList boxes = PostedBoxes(program.Frame());
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].endsWith(m_dir.file("DEFAULT000.bak"))) << boxes[0].toStdString();

    // Every backup name taken: no backup, the file is still saved in the new format.
    AppendOldSetting(m_dir.file("DEFAULT000.bak"));
    QFile(path).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    AppendOldSetting(path);
    for (int n = 1; n <= 254; ++n) {
        QFile taken(m_dir.file(QString::asprintf("DEFAULT%03d.bak", n)));
        ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(doc->LoadConfiguration(path));
    EXPECT_EQ(g_bConfigConverted, 0);
    EXPECT_FALSE(QFileInfo(path).permissions() & QFileDevice::WriteOwner);
    EXPECT_EQ(ReadBack(path).tabPages.size(), 3u);
    const QStringList full = PostedBoxes(program.Frame());
    ASSERT_EQ(full.size(), 1);
    EXPECT_TRUE(full[0].endsWith("All the backup file names are already existing.")) << full[0].toStdString();
}

// The re-save of an old-format file fails (the file system refuses to write):
// the original stays where it was, the save error shows in place of "converted",
// and the next file loaded, of the current format, is left alone.
TEST_F(ConfigFileProgramTest, AFailedReSaveOfAnOldFormatFileKeepsTheOriginalWhereItWas) {
    app::Program program;
    program.CreateMainFrame();
    shell::CConsoleDoc* doc = program.Document();
    const QString path = WriteThreePages("old.dmo");
    AppendOldSetting(path);
    const QByteArray original = testsupport::readFile(path);
    msgbox::ResetAnswerQueue();
    msgbox::QueueAnswer(IDOK);
    {
        testsupport::FileSizeLimit limit(16);
        ASSERT_TRUE(doc->LoadConfiguration(path));
    }
    EXPECT_EQ(testsupport::readFile(path), original);
    EXPECT_FALSE(QFileInfo::exists(m_dir.file("old000.bak")));
    ASSERT_EQ(msgbox::AskedBoxes().size(), 1);
    EXPECT_EQ(msgbox::AskedBoxes()[0].text,
              resources::LoadString(143) + QLatin1Char('\n') + resources::LoadString(147));
    EXPECT_EQ(msgbox::AskedBoxes()[0].style, static_cast<quint32>(MBX_ICONSTOP));
    EXPECT_EQ(msgbox::AskedBoxes()[0].caption, QStringLiteral("old.dmo"));  // the file not written
    EXPECT_TRUE(PostedBoxes(program.Frame()).isEmpty());
    EXPECT_EQ(g_bConfigConverted, 0);
    EXPECT_EQ(TabNames(doc), QStringList({"North", "South", "West"}));

    const QString current = WriteThreePages("current.dmo");
    ASSERT_TRUE(doc->LoadConfiguration(current));
    EXPECT_FALSE(QFileInfo::exists(m_dir.file("current000.bak")));
    EXPECT_TRUE(PostedBoxes(program.Frame()).isEmpty());
}

// A file whose Toolbar objects stand apart: after the load they stand edge to
// edge along the bar, in the file's order.
TEST_F(ConfigFileProgramTest, TheToolbarIsRepackedAfterALoad) {
    app::Program program;
    program.CreateMainFrame();
    QCoreApplication::sendPostedEvents(program.Frame());  // the docking windows
    shell::CConsoleDoc* doc = program.Document();
    for (int type : {RT_ALL_MUTE, RT_MONITOR}) {
        g_resourceDbase.FindRecord(type, 0)->SetPresent(1);
        g_resourceDbase.FindRecord(type, 0)->SetEnabled(1);
    }
    shell::ConfigPageRecorder file;
    file.tabPages.push_back({"Ops", 100, {}});
    file.dockPages[1].name = QStringLiteral("ToolBar");
    file.dockPages[1].objects = {{300, "0 0 0"}, {375, "0 60 0"}};
    const QString path = m_dir.file("bar.dmo");
    ASSERT_TRUE(shell::WriteConfigurationFile(path, file));
    ASSERT_TRUE(doc->LoadConfiguration(path));
    auto* toolbar = dynamic_cast<ResourcePage*>(program.Frame()->GetDockWindowPage(1));
    ASSERT_NE(toolbar, nullptr);
    ASSERT_EQ(toolbar->ObjectCount(), 2);
    const PageObject* first = toolbar->Objects()[0];
    const PageObject* second = toolbar->Objects()[1];
    EXPECT_EQ(first->GetObjectType(), RT_ALL_MUTE);
    EXPECT_EQ(first->GetLogicalPosition(), QPoint(0, 0));
    EXPECT_EQ(second->GetLogicalPosition(), QPoint(16, 0));
}

using testsupport::TypeInNextFileDialog;

TEST_F(ConfigFileProgramTest, ConsoleCommandsSaveAsSaveAndLoad) {
    app::Program program;
    program.CreateMainFrame();
    shell::CMainFrame* frame = program.Frame();
    shell::CConsoleDoc* doc = program.Document();
    const QString folder = GetConsoleFolder(kFolderConfigFiles);
    ASSERT_TRUE(QDir().mkpath(folder));
    g_pLoginManager = std::make_unique<UserConfigLoginManager>(m_dir.file("login.ini"));
    g_csUserName = "op";
    g_bAllowLayoutReconfig = 1;
    doc->CreateEmptyConfiguration();
    EXPECT_FALSE(frame->Commands().State(ID_CONSOLE_SAVE).enabled);
    // The status bar's message, which names the file each command wrote or read.
    QCoreApplication::sendPostedEvents();
    const auto messageLine = [frame] { return frame->StatusBar()->PaneText(shell::kStatusMessagePane); };

    // Save As writes the file, names the window and the login store remembers it.
    TypeInNextFileDialog("Shift");
    EXPECT_TRUE(frame->OnCommand(ID_CONSOLE_SAVE_AS));
    const QString shift = folder + "/shift.dmo";
    EXPECT_TRUE(QFileInfo::exists(shift));
    EXPECT_EQ(g_csConfigFileName, "shift.dmo");
    EXPECT_EQ(doc->Path(), shift);
    EXPECT_TRUE(frame->windowTitle().contains("shift.dmo"));
    QString remembered;
    EXPECT_TRUE(g_pLoginManager->GetUserConfigFile("op", remembered, true));
    EXPECT_EQ(remembered, "shift.dmo");
    EXPECT_TRUE(frame->Commands().State(ID_CONSOLE_SAVE).enabled);
    EXPECT_EQ(messageLine(), "shift.dmo - file saved");

    // Save writes the pages again and clears the modified mark.
    doc->AddPage("Second");
    doc->SetConfigModified(true);
    EXPECT_TRUE(frame->OnCommand(ID_CONSOLE_SAVE));
    EXPECT_FALSE(doc->IsConfigModified());
    EXPECT_EQ(ReadBack(shift).tabPages.size(), 2u);
    frame->SetMessageText(QStringLiteral("something else"));
    EXPECT_TRUE(frame->OnCommand(ID_CONSOLE_SAVE));
    EXPECT_EQ(messageLine(), "shift.dmo - file saved");

    // A modified configuration, Load, Yes, then Cancel in Save As: nothing is loaded.
    doc->SetConfigModified(true);
    msgbox::ResetAnswerQueue();
    msgbox::QueueAnswer(IDYES);
    bool cancelled = false;
    testsupport::WhenModal([&](QWidget* dialog) {
        cancelled = qobject_cast<shell::OpenFileDialog*>(dialog) != nullptr;
        static_cast<QDialog*>(dialog)->reject();
    });
    EXPECT_TRUE(frame->OnCommand(ID_CONSOLE_LOAD));
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(TabNames(doc).size(), 2);
    EXPECT_TRUE(doc->IsConfigModified());
    msgbox::ResetAnswerQueue();

    // The question names the file as it is: the box reads "&" as a mnemonic mark.
    const QString loadedName = g_csConfigFileName;
    g_csConfigFileName = QStringLiteral("a&b.dmo");
    doc->SetConfigModified(true);
    QStringList shown;
    testsupport::ReadNextBoxText(&shown);  // Escape is Cancel: nothing is loaded
    EXPECT_TRUE(frame->OnCommand(ID_CONSOLE_LOAD));
    EXPECT_EQ(shown, QStringList(resources::LoadString(IDS_SAVE_CHANGES_TO) + "a&b.dmo?"));
    EXPECT_EQ(TabNames(doc).size(), 2);
    g_csConfigFileName = loadedName;

    // Load of a file that is not a configuration: the pages stay, the box comes afterwards.
    doc->SetConfigModified(false);
    QFile bad(folder + "/bad.dmo");
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("\xFF\xFE[\0B\0]\0\r\0\n\0", 12);
    bad.close();
    PostedBoxes(frame);
    TypeInNextFileDialog("bad");
    EXPECT_TRUE(frame->OnCommand(ID_CONSOLE_LOAD));
    EXPECT_EQ(TabNames(doc).size(), 2);
    EXPECT_EQ(g_csConfigFileName, "shift.dmo");
    EXPECT_EQ(PostedBoxes(frame), QStringList(resources::LoadString(145) + "\n\n" + folder + "/bad.dmo\n" +
                                              resources::LoadString(9511)));
    EXPECT_EQ(messageLine(), "shift.dmo - file saved");  // still the file that is loaded

    // Load of a written file: its pages, and the login store remembers it.
    const QString three = WriteThreePages("unused.dmo");
    ASSERT_TRUE(QFile::copy(three, folder + "/Three.DMO"));
    TypeInNextFileDialog("three");
    EXPECT_TRUE(frame->OnCommand(ID_CONSOLE_LOAD));
    EXPECT_EQ(TabNames(doc), QStringList({"North", "South", "West"}));
    EXPECT_EQ(g_csConfigFileName, "Three.DMO");
    EXPECT_EQ(messageLine(), "Three.DMO - file loaded");
    EXPECT_TRUE(g_pLoginManager->GetUserConfigFile("op", remembered, true));
    EXPECT_EQ(remembered, "Three.DMO");
    // Save and Save As then name the loaded file, and the one written.
    g_bAllowLayoutReconfig = 1;
    EXPECT_TRUE(frame->OnCommand(ID_CONSOLE_SAVE));
    EXPECT_EQ(messageLine(), "Three.DMO - file saved");
    TypeInNextFileDialog("Night");
    EXPECT_TRUE(frame->OnCommand(ID_CONSOLE_SAVE_AS));
    EXPECT_EQ(messageLine(), "night.dmo - file saved");
    g_pLoginManager.reset();
}

// Opens nothing; runs onOpen as its dialog would change the pages.
class TabEditorOpener : public shell::FrameDialogOpener<shell::FrameDialog::MultipleTabEditor> {
public:
    int Open(QWidget*) override {
        if (onOpen)
            onOpen();
        return IDOK;
    }
    std::function<void()> onOpen;

private:
    tavro::ScopedLink<shell::FrameDialogOpener<shell::FrameDialog::MultipleTabEditor>> m_installed{this};
};

TEST_F(ConfigFileProgramTest, LockingTheLayoutOffersTheSaveAndTheTabEditorRepaintsThePages) {
    app::Program program;
    program.CreateMainFrame();
    shell::CMainFrame* frame = program.Frame();
    shell::CConsoleDoc* doc = program.Document();
    const QString folder = GetConsoleFolder(kFolderConfigFiles);
    ASSERT_TRUE(QDir().mkpath(folder));
    g_pLoginManager = std::make_unique<UserConfigLoginManager>(m_dir.file("login.ini"));
    g_csUserName = "op";
    g_UserLevel = 1;
    g_bAllowLayoutReconfig = 1;
    doc->CreateEmptyConfiguration();
    TabEditorOpener editor;
    // The empty configuration has no file: the tab editor waits for one.
    EXPECT_FALSE(frame->Commands().State(ID_MULTIPLE_TAB_WINDOW).enabled);

    // Locking a modified configuration, Yes, then Cancel in Save As: the mark stays.
    doc->SetConfigModified(true);
    msgbox::QueueAnswer(IDYES);
    testsupport::WhenModal([](QWidget* dialog) { static_cast<QDialog*>(dialog)->reject(); });
    EXPECT_TRUE(frame->OnCommand(ID_ALLOW_LAYOUT_RECONFIG));
    EXPECT_EQ(g_bAllowLayoutReconfig, 0);
    EXPECT_TRUE(doc->IsConfigModified());

    // Again with a name: the file is written and the mark goes.
    EXPECT_TRUE(frame->OnCommand(ID_ALLOW_LAYOUT_RECONFIG));
    msgbox::QueueAnswer(IDYES);
    TypeInNextFileDialog("Night");
    EXPECT_TRUE(frame->OnCommand(ID_ALLOW_LAYOUT_RECONFIG));
    EXPECT_TRUE(QFileInfo::exists(folder + "/night.dmo"));
    EXPECT_FALSE(doc->IsConfigModified());
    msgbox::ResetAnswerQueue();

    // With layout allowed and a file: the editor runs, then every page takes the colour.
    EXPECT_TRUE(frame->OnCommand(ID_ALLOW_LAYOUT_RECONFIG));
    editor.onOpen = [doc] {
        g_ColorSettings[MULTIPLE_TAB_WINDOW_COL] = MakeColorRef(10, 20, 30);
        doc->AddPage("Added");
    };
    EXPECT_TRUE(frame->OnCommand(ID_MULTIPLE_TAB_WINDOW));
    ASSERT_EQ(doc->PageCount(), 2);
    for (TabPage* page : doc->Pages())
        EXPECT_EQ(page->GetBackgroundColor(), QColor(10, 20, 30));
    g_pLoginManager.reset();
}

// The activity log, the page list and the speed-dial list around two loads:
// the lists are read again before the pages, the log follows the channels
// that came and went, and the speed-dial rows are refreshed at the end.
TEST_F(ConfigFileProgramTest, LoadsTellTheLogAndTheListsWhatChanged) {
    app::Program program;
    program.CreateMainFrame();
    shell::CConsoleDoc* doc = program.Document();
    g_resourceDbase.FindRecord(RT_CHANNEL, 6)->SetPresent(1);
    g_resourceDbase.FindRecord(RT_CHANNEL, 6)->SetEnabled(1);
    testsupport::RecordingWindows windows;
    tavro::ScopedLink<console::ActLogEventsLink> log(&windows);
    tavro::ScopedLink<console::SpeedDialLink> speedDial(&windows);
    testsupport::RecordingPaging paging;
    tavro::ScopedLink<console::PagingLink> pageList(&paging);

    ASSERT_TRUE(doc->LoadConfiguration(WriteThreePages("three.dmo")));
    EXPECT_EQ(windows.calls, (std::vector<std::string>{"load speed dial", "restore 5", "actlog apply 0",
                                                       "refresh entries"}));
    EXPECT_EQ(paging.pageListLoads, 1);
    EXPECT_GE(paging.revalidations, 1);

    windows.calls.clear();
    shell::ConfigPageRecorder other;
    other.tabPages.push_back({"East", 100, {{150, "6 10 20"}}});
    const QString path = m_dir.file("other.dmo");
    ASSERT_TRUE(shell::WriteConfigurationFile(path, other));
    ASSERT_TRUE(doc->LoadConfiguration(path));
    EXPECT_EQ(windows.calls, (std::vector<std::string>{"load speed dial", "remove entries 5", "restore 6",
                                                       "actlog apply 0", "refresh entries"}));
    EXPECT_EQ(paging.pageListLoads, 2);

    // A rejected file changes nothing the lists or the log hold.
    windows.calls.clear();
    QFile bad(m_dir.file("bad.dmo"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("\xFF\xFE[\0B\0]\0\r\0\n\0", 12);
    bad.close();
    EXPECT_FALSE(doc->LoadConfiguration(bad.fileName()));
    EXPECT_TRUE(windows.calls.empty());
    EXPECT_EQ(paging.pageListLoads, 2);
}

TEST_F(ConfigFileProgramTest, TheEmptyConfigurationResetsSettingsAndPlacesTheWindow) {
    app::Program program;
    program.CreateMainFrame();
    QCoreApplication::sendPostedEvents();  // the docking windows
    shell::CMainFrame* frame = program.Frame();
    QDockWidget* toolbar = frame->DockWindow(shell::kDockToolbar);
    QDockWidget* history = frame->DockWindow(shell::kDockPageHistory);
    ASSERT_NE(toolbar, nullptr);
    ASSERT_NE(history, nullptr);
    testsupport::RecordingWindows windows;
    tavro::ScopedLink<console::ActLogEventsLink> log(&windows);

    // Without a shortcut table the captions stay as they are.
    history->setWindowTitle("Page History [F9]");
    g_GridSize = 7;
    program.Document()->CreateEmptyConfiguration();
    EXPECT_EQ(history->windowTitle(), "Page History [F9]");
    EXPECT_EQ(g_GridSize, 2);  // the default settings
    EXPECT_EQ(windows.calls, std::vector<std::string>{"actlog apply 3"});
    EXPECT_TRUE(frame->windowState() & Qt::WindowMaximized);
    const QRect work = frame->screen()->availableGeometry();
    EXPECT_EQ(frame->normalGeometry(), shell::EmptyConfigurationNormalRect(work));
}

// Drops through the document: the Toolbar takes function buttons only, a
// locked layout only activates, the same place marks nothing.
TEST_F(ConfigFileProgramTest, DropRulesOfTheDocument) {
    app::Program program;
    program.CreateMainFrame();
    QCoreApplication::sendPostedEvents();
    shell::CMainFrame* frame = program.Frame();
    shell::CConsoleDoc* doc = program.Document();
    shell::ConfigPageRecorder file;
    file.tabPages.push_back({"Ops", 100, {{150, "5 10 20"}, {300, "0 40 20"}}});
    file.tabPages.push_back({"Two", 100, {}});
    const QString path = m_dir.file("drops.dmo");
    ASSERT_TRUE(shell::WriteConfigurationFile(path, file));
    ASSERT_TRUE(doc->LoadConfiguration(path));
    TabPage* ops = doc->GetFirstPage();
    TabPage* two = doc->GetNextPage();
    ASSERT_NE(two, nullptr);
    ASSERT_EQ(ops->Objects().size(), 2);
    PageObject* channel = ops->Objects()[0];
    PageObject* allMute = ops->Objects()[1];
    auto* bar = dynamic_cast<ResourcePage*>(frame->GetDockWindowPage(1));
    ASSERT_NE(bar, nullptr);

    // Locked: nothing moves and nothing is marked.
    g_bAllowLayoutReconfig = 0;
    EXPECT_EQ(doc->DropPageObjectAt(allMute, two, ops, 30, 30), nullptr);
    EXPECT_TRUE(ops->HasObject(allMute));
    EXPECT_FALSE(doc->IsConfigModified());

    g_bAllowLayoutReconfig = 1;
    EXPECT_FALSE(doc->CanDropPageObject(channel, bar, ops));
    EXPECT_EQ(doc->DropPageObjectAt(channel, bar, ops, 5, 5), nullptr);
    EXPECT_TRUE(doc->CanDropPageObject(allMute, bar, ops));
    EXPECT_EQ(doc->DropPageObjectAt(allMute, bar, ops, 5, 5), allMute);
    EXPECT_TRUE(bar->HasObject(allMute));
    EXPECT_FALSE(ops->HasObject(allMute));
    EXPECT_TRUE(doc->IsConfigModified());
    QCoreApplication::sendPostedEvents(frame);
    EXPECT_EQ(frame->StatusBar()->PaneText(shell::kStatusMessagePane),
              "The object has been moved successfully");
    // A second view of the same record is not taken.
    EXPECT_FALSE(doc->CanDropPageObject(allMute, bar, two));

    // The same place of the same page: the object stays, nothing marked.
    doc->SetConfigModified(false);
    EXPECT_EQ(doc->DropPageObjectAt(channel, ops, ops, 10, 20), channel);
    EXPECT_FALSE(doc->IsConfigModified());
    // Another page: the object moves there, at the drop position.
    EXPECT_EQ(doc->DropPageObjectAt(channel, two, ops, 30, 35), channel);
    EXPECT_TRUE(two->HasObject(channel));
    EXPECT_FALSE(ops->HasObject(channel));
    EXPECT_EQ(channel->parentWidget(), two);
    EXPECT_EQ(channel->GetLogicalPosition(), QPoint(30, 35));
    EXPECT_TRUE(doc->IsConfigModified());

    // Back from the Toolbar to a page: the bar lets it go.
    EXPECT_EQ(doc->DropPageObjectAt(allMute, ops, bar, 50, 50), allMute);
    EXPECT_TRUE(ops->HasObject(allMute));
    EXPECT_FALSE(bar->HasObject(allMute));
    g_bAllowLayoutReconfig = 0;
}

// The end of a session resets the paging dialogs, the activity log and the
// page history that exist; the stored emergencies and paging formats go only
// with a full reset.
TEST_F(ConfigFileProgramTest, SessionEndResetsTheLogsAndPagingDialogs) {
    app::Program program;
    program.CreateMainFrame();
    QCoreApplication::sendPostedEvents();
    testsupport::RecordingWindows windows;
    tavro::ScopedLink<console::ActLogEventsLink> log(&windows);
    tavro::ScopedLink<console::PageHistoryLink> history(&windows);
    tavro::ScopedLink<console::SpeedDialLink> speedDial(&windows);
    tavro::ScopedLink<console::ManualPageLink> manualPage(&windows.manualPage);
    tavro::ScopedLink<console::PageListLink> pageList(&windows.pageList);

    program.Document()->EndSession(0, 0, 0);
    EXPECT_EQ(windows.calls,
              (std::vector<std::string>{"list reset", "manual reset hide", "speed reset", "actlog clear",
                                        "actlog errors", "history clear", "history errors", "manual reset"}));
    windows.calls.clear();
    program.Document()->EndSession(0, 1, 0);
    EXPECT_EQ(windows.calls,
              (std::vector<std::string>{"list reset", "manual reset hide", "speed reset", "actlog clear",
                                        "actlog errors", "actlog emergencies", "history clear",
                                        "history errors", "manual clear formats"}));
}

}  // namespace
