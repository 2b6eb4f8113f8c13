#include "shell/status_bar_panes.h"

#include "resources/string_ids.h"

namespace shell {

const std::array<StatusPaneInfo, kStatusPaneCount>& StatusBarPanes() {
    static const std::array<StatusPaneInfo, kStatusPaneCount> panes = [] {
        std::array<StatusPaneInfo, kStatusPaneCount> p{};
        p[0] = {true, false, 0, IDS_BLANK};
        p[1] = {false, false, 180, IDS_BLANK};
        p[2] = {false, false, 12, 0};  // caller-ID indicator
        p[3] = {false, false, 33, IDS_CLEAR};
        p[4] = {false, false, 95, IDS_BLANK};
        for (int i = kStatusFirstLightPane; i < kStatusFirstLightPane + kStatusLightCount; ++i)
            p[i] = {false, true, 3, IDS_BLANK};
        p[20] = {false, false, 60, IDS_BLANK};
        p[21] = {false, false, 62, 0};  // clock
        p[22] = {false, false, 0, IDS_BLANK};
        return p;
    }();
    return panes;
}

int LinkSensePane(int light) {
    return (light >= 0 && light < kStatusLightCount) ? kStatusFirstLightPane + light : -1;
}

std::optional<ColorRef> LinkSenseColour(int light, bool on) {
    if (!on || light < 0 || light >= kStatusLightCount)
        return std::nullopt;
    if (light <= 8)
        return ColorRef(0x00FF00);
    if (light <= 12)
        return ColorRef(0x00FFFF);
    return ColorRef(0x0000FF);
}

std::optional<ColorRef> ErrorPaneColour(bool hasText) {
    if (hasText)
        return kErrorPaneColour;
    return std::nullopt;
}

}  // namespace shell
