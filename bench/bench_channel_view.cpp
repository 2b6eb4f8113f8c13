// One transmit command on the console's whole road: the channel record's
// command through the simulator, the simulator's status answer dispatched into
// the record, and the main frame's view refresh (shell::ViewRouter) over the
// pages (offscreen, pages hidden, so nothing is painted).
//
// The argument is the number of pages. Every page holds six channel controls
// of other channels; the keyed channel has one control on the first page and a
// row in a summary list of every channel on the second. So the pages grow ten
// times while the work one message owes its own views stays the same: the time
// per message should stay the same too.

#include "console/bitset_msgs.h"
#include "console/channel_object_dbase.h"
#include "console/console_state.h"
#include "console/record_views.h"
#include "console/resource_dbase.h"
#include "console/resource_types.h"
#include "console/summary_list_dbase.h"
#include "console/view_refresh.h"
#include "foundation/link.h"
#include "pageobjects/ui/channel_object_view.h"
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

// The document's pages as the main frame's router sees them.
class BenchPages : public shell::DocumentPages {
public:
    int PageCount() const override { return static_cast<int>(pages.size()); }
    shell::PageModelPage* PageAt(int index) const override {
        return index >= 0 && index < PageCount() ? pages[static_cast<std::size_t>(index)].get() : nullptr;
    }
    int CurrentPageIndex() const override { return 0; }

    std::vector<std::unique_ptr<ResourcePage>> pages;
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

private:
    shell::ViewRouter m_router;
};

void AddChannelControl(ResourcePage* page, int channel, int slot) {
    auto* record = dynamic_cast<ChannelObjectDbase*>(g_resourceDbase.FindRecord(RT_CHANNEL, channel));
    auto* view = new ChannelObjectView(page, record);
    page->AddObject(view);
    view->SetLogicalPosition(QPoint(slot * 42, 0));
    view->UpdateView(255);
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

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
