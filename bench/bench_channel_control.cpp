// What a full refresh of one channel control computes before anything is drawn:
// the 27 layout rectangles, the button regions cut from one ellipse, the edge
// bands of a button's state faces, and the title texts.

#include "pageobjects/channel_layout.h"
#include "pageobjects/channel_title.h"
#include "pageobjects/uni_button_look.h"

#include <benchmark/benchmark.h>

namespace {

// Width of the control in pixels (40 mm at zoom 100 is about 151 pixels on a 96-dpi screen).
void BM_LayoutAndButtonRegions(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const bool fourButtons = state.range(1) != 0;
    for (auto _ : state) {
        pageobjects::ChannelLayoutRects rects =
            pageobjects::ComputeChannelLayout(QSize(width, width * 7 / 5), width * 7 / 20, 2, false);
        pageobjects::ChannelButtonRegions regions = pageobjects::CutButtonRegions(rects, fourButtons);
        benchmark::DoNotOptimize(regions);
    }
}
BENCHMARK(BM_LayoutAndButtonRegions)->ArgsProduct({{151, 453}, {0, 1}});

// The bands of the five state faces of one half-ellipse button.
void BM_EdgeBandsOfTheStateFaces(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    pageobjects::ChannelLayoutRects rects =
        pageobjects::ComputeChannelLayout(QSize(width, width * 7 / 5), width * 7 / 20, 2, false);
    const pageobjects::SpanRegion mute = pageobjects::CutButtonRegions(rects, false).mute;
    for (auto _ : state) {
        for (bool pressed : {false, true, false, false, false})
            benchmark::DoNotOptimize(
                pageobjects::EdgeBandRegions(mute, pageobjects::ChannelButtonBands(true, pressed)));
    }
}
BENCHMARK(BM_EdgeBandsOfTheStateFaces)->Arg(151)->Arg(453);

void BM_TitleTexts(benchmark::State& state) {
    pageobjects::ChannelTitleState s;
    s.operational = true;
    s.signalingType = CHAN_SIG_CONV_PAVO;
    s.indicatorLayout = true;
    s.name = "North County";
    s.displayText = "Talkgroup 12";
    s.displayLine3 = "Key 3";
    s.mode = 2;
    s.transmitKey = 3;
    s.keyMask = 0xFF;
    s.keyAliases = {"A", "B", "C", "D"};
    s.featureMenuMask = 0x2;
    s.frequency = 2;
    s.frequencyAliases = {"F1", "F2"};
    for (auto _ : state)
        benchmark::DoNotOptimize(pageobjects::PlaceTitleTexts(pageobjects::BuildChannelTitleTexts(s), s));
}
BENCHMARK(BM_TitleTexts);

}  // namespace

BENCHMARK_MAIN();
