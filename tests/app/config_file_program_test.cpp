// Configuration files through the assembled program: the document reads a
// file into real pages, creating the views through the page-object factory,
// and writes them back.
#include "app/wiring.h"
#include "console/console_state.h"
#include "console/resource_dbase.h"
#include "console/resource_types.h"
#include "foundation/foundation_globals.h"
#include "pageobjects/ui/channel_object_view.h"
#include "pageobjects/ui/line_object_view.h"
#include "shell/config_page_recorder.h"
#include "shell/page_coordinate_scaler.h"
#include "console/config_setting_table.h"
#include "shell/ui/console_doc.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/resource_page.h"
#include "tests/shell/ui/shell_ui_fixture.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>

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

    TempDir m_dir;
    EnvOverride m_registry{"TAVRO_REGISTRY", m_dir.file("registry").toLocal8Bit()};
    EnvOverride m_xdg{"XDG_DATA_HOME", m_dir.file("data").toLocal8Bit()};
};

TEST_F(ConfigFileProgramTest, ChannelControlIsCreatedFromItsSectionAndWrittenBack) {
    app::Program program;
    program.CreateMainFrame();
    shell::CConsoleDoc* doc = program.Document();
    ASSERT_NE(doc, nullptr);

    g_resourceDbase.FindRecord(RT_PHONE_LINE, 1)->SetPresent(1);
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

}  // namespace
