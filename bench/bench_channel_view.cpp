// Status messages on the console's whole road, through the main frame's view
// refresh (shell::ViewRouter) over the pages (offscreen, pages hidden, so
// nothing is painted). The argument is the number of pages; the pages grow ten
// times while the work one message owes its own views stays the same, so the
// time per message should stay the same too.
//
// BM_TransmitThroughSimulatorToViews: one transmit command: the channel
// record's command through the simulator, the simulator's status answer
// dispatched into the record, and the refresh. Every page holds six channel
// controls of other channels; the keyed channel has one control on the first
// page and a row in a summary list of every channel on the second.
//
// BM_LineStatusToTabIndicators: a telephone line's status message dispatched
// as the back-end sends it, the line ringing and idle in turn: the refresh of
// the line's control and the page tabs' alert indicators (the line's tab
// lights up and goes dark). Every page holds six channel controls and two line
// controls of other lines; the line's own control is on the second page, the
// first page is in view.

#include "console/bitset_msgs.h"
#include "console/channel_object_dbase.h"
#include "console/console_state.h"
#include "console/line_records.h"
#include "console/msg.h"
#include "console/msg_types.h"
#include "console/record_views.h"
#include "console/resource_dbase.h"
#include "console/resource_types.h"
#include "console/summary_list_dbase.h"
#include "console/view_refresh.h"
#include "foundation/link.h"
#include "pageobjects/ui/channel_object_view.h"
#include "pageobjects/ui/line_object_view.h"
#include "pageobjects/ui/summary_list_object_view.h"
#include "shell/page_coordinate_scaler.h"
#include "shell/ui/resource_page.h"
#include "shell/view_router.h"
#include "simulator/tavro_demo_cop_simulator.h"

#include <benchmark/benchmark.h>

#include <QtWidgets/QApplication>

#include <memory>
#include <vector>

namespace {

constexpr int kControlsPerPage = 6;
constexpr int kKeyedChannel = 0;
constexpr int kChannelRecords = 128;  // the default resources' channels
constexpr int kLineControlsPerPage = 2;
constexpr int kRungLine = 0;      // the first byte of the messages below
constexpr int kLineRecords = 72;  // the default resources' telephone lines

// The document's pages as the main frame's router sees them.
class BenchPages : public shell::DocumentPages {
public:
    int PageCount() const override { return static_cast<int>(pages.size()); }
    shell::PageModelPage* PageAt(int index) const override {
        return index >= 0 && index < PageCount() ? pages[static_cast<std::size_t>(index)].get() : nullptr;
    }
    int CurrentPageIndex() const override { return 0; }
    void SetTabIndicator(int tab, const shell::TabIndicator& indicator) override {
        if (tab >= 0 && tab < static_cast<int>(tabs.size()))
            tabs[static_cast<std::size_t>(tab)] = indicator;
    }

    std::vector<std::unique_ptr<ResourcePage>> pages;
    std::vector<shell::TabIndicator> tabs;
};

// The main frame's part: the refresh requests go to its router.
class FrameRefresh : public console::ViewRefreshSink, public console::RecordViewHost {
public:
    explicit FrameRefresh(BenchPages* pages)
        : m_router([pages] {
              shell::PageSet set;
              set.document = pages;
              return set;
          }) {}
    void UpdateViews(int index, int typeCode, int changeCode, int extra) override {
        m_router.UpdateViews(index, typeCode, changeCode, extra);
    }
    void RefreshChannelViews(int channel) override { m_router.UpdateViews(channel, RT_CHANNEL, 1, -1); }
    void InvalidatePageObjects(int index, int typeCode) override {
        m_router.InvalidatePageObjects(index, typeCode);
    }
    void OnUpdateTabIndicators() override { m_router.OnUpdateTabIndicators(0xF0F0F0); }

private:
    shell::ViewRouter m_router;
};

// A view of record (type, id) in the page's given slot of a row at height y.
template <typename View, typename Record>
void AddControl(ResourcePage* page, int type, int id, int slot, int y) {
    auto* view = new View(page, dynamic_cast<Record*>(g_resourceDbase.FindRecord(type, id)));
    page->AddObject(view);
    view->SetLogicalPosition(QPoint(slot * 42, y));
    view->UpdateView(255);
}

void AddChannelControl(ResourcePage* page, int channel, int slot) {
    AddControl<ChannelObjectView, ChannelObjectDbase>(page, RT_CHANNEL, channel, slot, 0);
}

void BM_TransmitThroughSimulatorToViews(benchmark::State& state) {
    const int pageCount = static_cast<int>(state.range(0));
    ResetConsoleStateForTests();
    g_resourceDbase.CreateDefaultResources();
    auto simulator = std::make_unique<TavroDemoCOPSimulator::TavroDemoCOPSimulator>();
    SetDemoSimulator(simulator.get());
    PageCoordinateScaler scaler(QSize(1280, 1024), QSize(320, 256));
    g_pPageScaler = &scaler;

    auto* summary = dynamic_cast<SummaryListObjectDbase*>(g_resourceDbase.GetRecord(RT_SUMMARY_LIST, 0));
    for (int channel = 0; channel < kChannelRecords && summary; ++channel)
        summary->AddChannel(channel);

    BenchPages document;
    int filler = 0;
    for (int p = 0; p < pageCount; ++p) {
        document.pages.push_back(std::make_unique<ResourcePage>(nullptr, QStringLiteral("Page %1").arg(p)));
        ResourcePage* page = document.pages.back().get();
        for (int slot = 0; slot < kControlsPerPage; ++slot) {
            // Every channel but the keyed one, in turn.
            AddChannelControl(page, 1 + filler % (kChannelRecords - 1), slot);
            ++filler;
        }
    }
    AddChannelControl(document.pages[0].get(), kKeyedChannel, kControlsPerPage);
    if (summary && pageCount > 1) {
        ResourcePage* page = document.pages[1].get();
        page->AddObject(new SummaryListObjectView(page, summary));
    }
    FrameRefresh refresh(&document);
    tavro::InstallLink<console::ViewRefreshSink>(&refresh);
    tavro::InstallLink<console::RecordViewHost>(&refresh);
    // The channels shown here become available in the back-end.
    PcCopChannelBitsetMsg().Send();

    ChannelObjectDbase* channel =
        dynamic_cast<ChannelObjectDbase*>(g_resourceDbase.FindRecord(RT_CHANNEL, kKeyedChannel));
    int on = 1;
    for (auto _ : state) {
        channel->Transmit(on);
        on ^= 1;
    }
    state.SetItemsProcessed(state.iterations());
    channel->Transmit(1);
    if (channel->m_nTransmitState == 0)
        state.SkipWithError("the simulator did not key the channel");
    channel->Transmit(0);
    tavro::InstallLink<console::ViewRefreshSink>(nullptr);
    tavro::InstallLink<console::RecordViewHost>(nullptr);
    document.pages.clear();
    SetDemoSimulator(nullptr);
    simulator.reset();
    ResetPageScalerGlobal();
}
BENCHMARK(BM_TransmitThroughSimulatorToViews)->ArgName("pages")->Arg(20)->Arg(200);

void AddLineControl(ResourcePage* page, int line, int slot) {
    AddControl<TelephoneObjectView, TelephoneObjectDbase>(page, RT_PHONE_LINE, line, slot, 40);
}

void BM_LineStatusToTabIndicators(benchmark::State& state) {
    const int pageCount = static_cast<int>(state.range(0));
    ResetConsoleStateForTests();
    g_resourceDbase.CreateDefaultResources();
    PageCoordinateScaler scaler(QSize(1280, 1024), QSize(320, 256));
    g_pPageScaler = &scaler;
    for (int line = 0; line < kLineRecords; ++line) {
        PageObjectDbase* record = g_resourceDbase.FindRecord(RT_PHONE_LINE, line);
        record->SetPresent(1);
        record->SetEnabled(1);
    }
    for (int channel = 0; channel < kChannelRecords; ++channel) {
        PageObjectDbase* record = g_resourceDbase.FindRecord(RT_CHANNEL, channel);
        record->SetPresent(1);
        record->SetEnabled(1);
    }

    BenchPages document;
    int channelFiller = 0;
    int lineFiller = 0;
    for (int p = 0; p < pageCount; ++p) {
        document.pages.push_back(std::make_unique<ResourcePage>(nullptr, QStringLiteral("Page %1").arg(p)));
        ResourcePage* page = document.pages.back().get();
        for (int slot = 0; slot < kControlsPerPage; ++slot)
            AddChannelControl(page, channelFiller++ % kChannelRecords, slot);
        for (int slot = 0; slot < kLineControlsPerPage; ++slot) {
            // Every line but the rung one, in turn.
            AddLineControl(page, 1 + lineFiller % (kLineRecords - 1), slot);
            ++lineFiller;
        }
    }
    AddLineControl(document.pages[1].get(), kRungLine, kLineControlsPerPage);
    document.tabs.resize(document.pages.size());
    FrameRefresh refresh(&document);
    tavro::InstallLink<console::ViewRefreshSink>(&refresh);
    tavro::InstallLink<console::RecordViewHost>(&refresh);
    refresh.OnUpdateTabIndicators();

    // [line, line state, patch kind, patch, option flag]: ringing, then idle.
    const Msg ringing(COPPC_TELEPHONE_STATUS, QByteArray("\x00\x01\x00\x00\x00", 5));
    const Msg idle(COPPC_TELEPHONE_STATUS, QByteArray("\x00\x00\x00\x00\x00", 5));
    bool ring = true;
    for (auto _ : state) {
        (ring ? ringing : idle).Dispatch();
        ring = !ring;
    }
    state.SetItemsProcessed(state.iterations());
    ringing.Dispatch();
    if (document.tabs[1].alertState != 1)
        state.SkipWithError("the line's tab does not show the ringing");
    idle.Dispatch();
    if (document.tabs[1].alertState != 0)
        state.SkipWithError("the line's tab still shows the ringing");
    tavro::InstallLink<console::ViewRefreshSink>(nullptr);
    tavro::InstallLink<console::RecordViewHost>(nullptr);
    document.pages.clear();
    ResetPageScalerGlobal();
}
BENCHMARK(BM_LineStatusToTabIndicators)->ArgName("pages")->Arg(20)->Arg(200);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
