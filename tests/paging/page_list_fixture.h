#pragma once
// A page list without its window: clean records, a paging format table the
// list reads through its link, channels made pageable on demand, and recording
// fakes for everything the list and its run reach (back-end, page history,
// console log, status bar, message boxes, view refresh).

#include "console/channel_object_dbase.h"
#include "console/resource_dbase.h"
#include "console/resource_types.h"
#include "console/summary_list_dbase.h"
#include "foundation/link.h"
#include "paging/page_list.h"
#include "paging/paging_format_table.h"
#include "paging/paging_tables_link.h"
#include "tests/support/console_fakes.h"
#include "tests/support/recording_back_end.h"
#include "tests/support/shell_fakes.h"
#include "tests/support/window_fakes.h"

#include <gtest/gtest.h>

namespace pagelisttest {

// The manual paging dialog's tables, as the list sees them.
struct FakeTables : paging::PagingTablesLink {
    const paging::PagingFormatTable* Formats() const override { return present ? &table : nullptr; }
    paging::PagingFormatTable table;
    bool present = true;
};

class PageListFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ResetResourceDbaseGlobals();
        g_resourceDbase.CreateDefaultResources();
        auto* summary = g_resourceDbase.FindRecord(RT_SUMMARY_LIST, 0);
        summary->SetPresent(1);
        views.calls.clear();
    }
    void TearDown() override { ResetResourceDbaseGlobals(); }

    // The channel present, shown, operational and pageable, with frequencies
    // 1..frequencyCount and the current one given.
    static ChannelObjectDbase* MakePageable(int channel, int frequencyCount = 4, int frequency = 1) {
        auto* record = dynamic_cast<ChannelObjectDbase*>(g_resourceDbase.FindRecord(RT_CHANNEL, channel));
        EXPECT_NE(record, nullptr);
        record->SetPresent(1);
        record->SetEnabled(1);
        record->SetEnabledAtConsole(1);
        record->m_nViewCount = 1;
        auto* data = record->GetCurrentInterface();
        EXPECT_NE(data, nullptr);
        data->m_bLinkUp = 1;
        data->m_bReady = 1;
        data->m_nSignalingType = CHAN_SIG_TONE;
        data->m_nFrequencyCount = frequencyCount;
        data->m_nFrequency = frequency;
        return record;
    }

    // An individual entry appended to the tab.
    static paging::CPageData* AddEntry(paging::CPageTabData* tab, int id, const QString& name, int format,
                                       const QString& code, int channel = 255, int frequency = 255) {
        auto entry = std::make_unique<paging::CPageData>();
        entry->m_iPageID = id;
        entry->m_csPageName = name;
        entry->m_byFormat = static_cast<std::uint8_t>(format);
        entry->m_csCode = code;
        entry->m_byChannel = static_cast<std::uint8_t>(channel);
        entry->m_byFrequency = static_cast<std::uint8_t>(frequency);
        tab->m_Pages.push_back(std::move(entry));
        return tab->m_Pages.back().get();
    }
    // A group entry of members (tab id, entry id) appended to the tab.
    static paging::CPageData* AddGroup(paging::CPageTabData* tab, int id, const QString& name,
                                       std::initializer_list<std::pair<int, int>> members) {
        auto group = std::make_unique<paging::CPageData>();
        group->m_iPageID = id;
        group->m_bIndividual = false;
        group->m_csPageName = name;
        for (const auto& [tabId, pageId] : members)
            group->m_GroupMembers.push_back({pageId, tabId});
        tab->m_Pages.push_back(std::move(group));
        return tab->m_Pages.back().get();
    }

    FakeTables tables;
    testsupport::RecordingBackEnd backEnd;
    testsupport::RecordingViews views;
    testsupport::RecordingMainFrame frame;
    testsupport::RecordingMessageBoxes boxes;
    testsupport::RecordingConsoleLog consoleLog;
    testsupport::RecordingWindows windows;

private:
    tavro::ScopedLink<paging::PagingTablesLink> m_tablesLink{&tables};
    tavro::ScopedLink<MsgBackEnd> m_backEndLink{&backEnd};
    tavro::ScopedLink<console::ViewRefreshSink> m_viewsLink{&views};
    tavro::ScopedLink<console::RecordViewHost> m_hostLink{&frame};
    tavro::ScopedLink<console::StatusBarLink> m_statusLink{&frame};
    tavro::ScopedLink<console::MessageBoxService> m_boxesLink{&boxes};
    tavro::ScopedLink<shell::ConsoleLogLink> m_logLink{&consoleLog};
    tavro::ScopedLink<console::PageHistoryLink> m_historyLink{&windows};
    tavro::ScopedLink<console::ManualPageLink> m_manualLink{&windows.manualPage};
};

}  // namespace pagelisttest
