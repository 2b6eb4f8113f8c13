// One transmit command on the console's whole road: the channel record's
// command through the simulator, the simulator's status answer dispatched into
// the record, and the view refresh over 128 channel controls on 20 pages
// (offscreen, pages hidden, so nothing is painted).

#include "console/bitset_msgs.h"
#include "console/channel_object_dbase.h"
#include "console/console_state.h"
#include "console/record_views.h"
#include "console/resource_dbase.h"
#include "console/resource_types.h"
#include "console/view_refresh.h"
#include "foundation/link.h"
#include "pageobjects/ui/channel_object_view.h"
#include "shell/page_coordinate_scaler.h"
#include "shell/ui/resource_page.h"
#include "shell/view_router.h"
#include "simulator/tavro_demo_cop_simulator.h"

#include <benchmark/benchmark.h>

#include <QtWidgets/QApplication>

#include <memory>
#include <vector>

namespace {

constexpr int kPageCount = 20;
constexpr int kControlCount = 128;

// The main frame's view refresh over the pages.
class PagesRefresh : public console::ViewRefreshSink, public console::RecordViewHost {
public:
    explicit PagesRefresh(const std::vector<std::unique_ptr<ResourcePage>>& pages) : m_pages(pages) {}
    void UpdateViews(int index, int typeCode, int changeCode, int extra) override {
        for (const auto& page : m_pages)
            shell::ViewRouter::UpdatePageViews(page.get(), index, typeCode, changeCode, extra);
    }
    void RefreshChannelViews(int channel) override { UpdateViews(channel, RT_CHANNEL, 1, -1); }

private:
    const std::vector<std::unique_ptr<ResourcePage>>& m_pages;
};

void BM_TransmitThroughSimulatorToViews(benchmark::State& state) {
    ResetConsoleStateForTests();
    g_resourceDbase.CreateDefaultResources();
    auto simulator = std::make_unique<TavroDemoCOPSimulator::TavroDemoCOPSimulator>();
    SetDemoSimulator(simulator.get());
    PageCoordinateScaler scaler(QSize(1280, 1024), QSize(320, 256));
    g_pPageScaler = &scaler;

    std::vector<std::unique_ptr<ResourcePage>> pages;
    for (int p = 0; p < kPageCount; ++p)
        pages.push_back(std::make_unique<ResourcePage>(nullptr, QStringLiteral("Page %1").arg(p)));
    for (int i = 0; i < kControlCount; ++i) {
        auto* record = dynamic_cast<ChannelObjectDbase*>(g_resourceDbase.FindRecord(RT_CHANNEL, i));
        ResourcePage* page = pages[static_cast<std::size_t>(i % kPageCount)].get();
        auto* view = new ChannelObjectView(page, record);
        page->AddObject(view);
        view->SetLogicalPosition(QPoint((i / kPageCount) * 42, 0));
        view->UpdateView(255);
    }
    PagesRefresh refresh(pages);
    tavro::InstallLink<console::ViewRefreshSink>(&refresh);
    tavro::InstallLink<console::RecordViewHost>(&refresh);
    // The channels shown here become available in the back-end.
    PcCopChannelBitsetMsg().Send();

    ChannelObjectDbase* channel =
        dynamic_cast<ChannelObjectDbase*>(g_resourceDbase.FindRecord(RT_CHANNEL, 0));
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
    pages.clear();
    SetDemoSimulator(nullptr);
    simulator.reset();
    ResetPageScalerGlobal();
}
BENCHMARK(BM_TransmitThroughSimulatorToViews);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
