// A page-list run end to end over the real message path: the page list core
// sends through Msg::Send to the simulator, whose answers come back through
// Msg::Dispatch and the message classes; the paging formats are those the
// manual paging dialog holds, reached through the program's paging windows.

#include "paging/page_list_core.h"
#include "paging/ui/manual_page_dlg.h"
#include "paging/ui/paging_windows.h"

#include "console/bitset_msgs.h"
#include "console/msg_types.h"
#include "console/resource_dbase.h"
#include "console/resource_types.h"
#include "foundation/console_folders.h"
#include "foundation/link.h"
#include "paging/channel_pageable.h"
#include "platform/registry_store.h"
#include "simulator/channel.h"
#include "simulator/sim_paging_link.h"
#include "tests/support/console_fakes.h"
#include "tests/support/shell_fakes.h"
#include "tests/support/sim_harness.h"
#include "tests/support/test_support.h"
#include "tests/support/window_fakes.h"

#include <gtest/gtest.h>

using namespace paging;

namespace {

constexpr int kHalv22 = 1;  // demonstration format 1: kind 1, four digits 0-9 A B
constexpr unsigned kPageMs = 3000;
constexpr unsigned kVoiceMs = 4000;

class PageListSimTest : public ::testing::Test {
protected:
    void SetUp() override {
        manual = new CManualPageDlg(nullptr);
        manual->LoadDemoPagingFormats();
        for (int channel : {2, 5}) {
            PageObjectDbase* record = g_resourceDbase.FindRecord(RT_CHANNEL, channel);
            ASSERT_NE(record, nullptr);
            record->SetPresent(1);
            record->m_nViewCount = 1;
        }
        g_resourceDbase.FindRecord(RT_SUMMARY_LIST, 0)->SetPresent(1);
        PcCopChannelBitsetMsg().Send();
        // No channel selected at the console.
        for (int channel : {2, 5}) {
            if (harness.channel(channel).IsSelected())
                harness.channel(channel).Deselect();
        }
        ASSERT_TRUE(IsChannelPageable(2));
        ASSERT_TRUE(IsChannelPageable(5));
        tab = core.List().AppendTab(QStringLiteral("Demo"), 0);
        harness.spy.clear();
    }
    void TearDown() override { delete manual; }

    CPageData* Page(int id, int channel) {
        auto entry = std::make_unique<CPageData>();
        entry->m_iPageID = id;
        entry->m_csPageName = QStringLiteral("P%1").arg(id);
        entry->m_byFormat = kHalv22;
        entry->m_csCode = QStringLiteral("12AB");
        entry->m_byChannel = static_cast<std::uint8_t>(channel);
        tab->m_Pages.push_back(std::move(entry));
        return tab->m_Pages.back().get();
    }
    void Send() {
        core.RevalidatePageList();
        for (int n = 0; n < static_cast<int>(tab->m_Pages.size()); ++n) {
            ASSERT_TRUE(tab->m_Pages[static_cast<size_t>(n)]->m_bValid) << n;
            ASSERT_TRUE(core.AppendStackLine(0, n));
        }
        core.OnSendPages();
    }
    // The page history's rows added and the statuses their answers gave them, in order.
    std::vector<std::string> History() const {
        std::vector<std::string> rows;
        for (const std::string& call : windows.calls) {
            if (call.rfind("history add ", 0) == 0 || call.rfind("history status ", 0) == 0)
                rows.push_back(call.substr(8));
        }
        return rows;
    }
    bool Keyed(int channel) { return harness.channel(channel).m_transmitState != 0; }

    testsupport::SimulatorHarness harness;
    testsupport::RecordingMainFrame frame;
    testsupport::RecordingConsoleLog consoleLog;
    testsupport::RecordingWindows windows;
    PagingWindows pagingWindows;
    CManualPageDlg* manual = nullptr;
    PageListCore core;
    CPageTabData* tab = nullptr;

private:
    tavro::ScopedLink<console::RecordViewHost> m_host{&frame};
    tavro::ScopedLink<console::StatusBarLink> m_status{&frame};
    tavro::ScopedLink<shell::ConsoleLogLink> m_log{&consoleLog};
    tavro::ScopedLink<console::PageHistoryLink> m_history{&windows};
    tavro::ScopedLink<PagingTablesLink> m_tables{&pagingWindows};
    tavro::ScopedLink<::TavroDemoCOPSimulator::SimPagingLink> m_simPaging{&pagingWindows};
    tavro::ScopedLink<console::PageListLink> m_list{&core};
};

TEST_F(PageListSimTest, ARefusedClosingPageLeavesNoChannelKeyed) {
    // Without De-Key: the first page keeps channel 2 keyed for the next; the
    // next goes to the selected channel, and none is selected.
    Page(0, 2);
    Page(1, 255);
    Send();
    EXPECT_EQ(harness.spy.ofType(COPPC_SELECTED_CHANNEL_ANSWER),
              (std::vector<testsupport::DispatchedMsg>{
                  {COPPC_SELECTED_CHANNEL_ANSWER, testsupport::ByteList({255})}}));
    EXPECT_TRUE(Keyed(2));
    EXPECT_EQ(core.GetPagingState(), 1);

    harness.clock.advance(kPageMs);
    EXPECT_FALSE(Keyed(2)) << "the run's last page was refused: its channels are unkeyed";
    EXPECT_EQ(core.GetPagingState(), 0);
    EXPECT_FALSE(core.IsPageInFlight());
    ASSERT_EQ(core.StackCount(), 1);
    EXPECT_EQ(core.Stack()[0].m_iPageID, 1);
    EXPECT_EQ(core.Stack()[0].m_iResult, STACK_FAILED);
    EXPECT_EQ(History(), (std::vector<std::string>{"add P0/Halv 2+2/12AB/2/1/0/0", "status 1",
                                                   "add P1/Halv 2+2/12AB/255/1/0/0", "status 2"}));
    EXPECT_EQ(consoleLog.lines,
              (QStringList{"Send #12AB Halv 2+2|Manual Page", "Channel: 2|Frequency: 1",
                           "Send #12AB Halv 2+2|Manual Page", "Channel: Selected|Frequency: 1"}));
}

TEST_F(PageListSimTest, ARunClosesWithTheVoicePhaseOfItsOption) {
    // The demonstration formats carry option 5: the last page takes it (de-key 3).
    Page(0, 2);
    Page(1, 5);
    Page(2, 2);
    Send();
    EXPECT_TRUE(Keyed(2));
    harness.clock.advance(kPageMs);
    EXPECT_TRUE(Keyed(2)) << "de-key mode 2 keeps the channel for the run";
    EXPECT_TRUE(Keyed(5));
    harness.clock.advance(kPageMs);
    EXPECT_TRUE(Keyed(5)) << "the second page's channel stays keyed too";
    harness.clock.advance(kPageMs);
    EXPECT_EQ(core.GetPagingState(), 2) << "the voice phase";
    EXPECT_EQ(core.StackCount(), 0);
    harness.clock.advance(kVoiceMs);
    EXPECT_FALSE(Keyed(2));
    EXPECT_FALSE(Keyed(5));
    EXPECT_EQ(core.GetPagingState(), 0);
    EXPECT_FALSE(core.IsPageInFlight());
    EXPECT_EQ(History(),
              (std::vector<std::string>{
                  "add P0/Halv 2+2/12AB/2/1/0/0", "status 1", "add P1/Halv 2+2/12AB/5/1/0/0", "status 1",
                  "add P2/Halv 2+2/12AB/2/1/0/0", "status 1", "add Voice Ann/---/---/255/255/1/1"}));
    EXPECT_EQ(consoleLog.lines.size(), 6);
}

TEST_F(PageListSimTest, TheProgramsPagingCallsReachTheInstalledList) {
    CPageData* page = Page(0, 2);
    console::PagingLink& paging = pagingWindows;
    paging.RevalidatePageList();
    EXPECT_TRUE(page->m_bValid) << "the records' revalidation reaches the list";
    manual->ClearFormatTables();
    paging.RevalidatePageList();
    EXPECT_FALSE(page->m_bValid);
    pagingWindows.SetPageListPagingStatus(4, QStringLiteral("refused"));
    EXPECT_EQ(core.GetPagingState(), 4);
    EXPECT_EQ(pagingWindows.PageListPagingState(), 4);
    testsupport::TempDir dir;
    testsupport::EnvOverride registry("TAVRO_REGISTRY", dir.file("registry").toLocal8Bit());
    ResetConsoleFolders();
    ASSERT_EQ(platform::RegistryStore(dir.file("registry")).writeString(kDataPathKey, {}, dir.file("data")),
              platform::RegStatus::Ok);
    paging.LoadPageListFile();
    EXPECT_EQ(core.List().TabCount(), 0) << "read again from a file that is not there";
    ResetConsoleFolders();
}

}  // namespace
