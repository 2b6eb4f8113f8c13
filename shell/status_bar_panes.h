#pragma once
// The status bar's layout: its 23 panes with their styles, widths and start
// texts, the CLEAR pane, the error pane and the fifteen link-sense lights with
// their colours. The window class builds itself from this table.

#include "console/console_state.h"  // ColorRef

#include <array>
#include <optional>

namespace shell {

struct StatusPaneInfo {
    bool stretch = false;  // takes the free space
    bool noBorders = false;
    int width = 0;   // pixels
    int textId = 0;  // string id of the start text; 0 when a child window fills the pane
};

inline constexpr int kStatusPaneCount = 23;
inline constexpr int kStatusMessagePane = 0;  // the framework's message text
inline constexpr int kStatusLinePane = 1;     // the console's message line
inline constexpr int kStatusCallerIdPane = 2;
inline constexpr int kStatusClearPane = 3;
inline constexpr int kStatusErrorPane = 4;
inline constexpr int kStatusFirstLightPane = 5;
inline constexpr int kStatusLightCount = 15;
inline constexpr int kStatusClockPane = 21;
inline constexpr int kStatusBarId = 59393;

inline constexpr ColorRef kClearPaneColour = 0xFFFFFF;
inline constexpr ColorRef kErrorPaneColour = 0x0000FF;

const std::array<StatusPaneInfo, kStatusPaneCount>& StatusBarPanes();

// The pane of link-sense light index (0-14); -1 outside the range.
int LinkSensePane(int light);
// The colour of a lit light: 0-8 green, 9-12 yellow, 13-14 red. An unlit light
// (and an index outside 0-14) has no colour of its own: the button face.
std::optional<ColorRef> LinkSenseColour(int light, bool on);
// Pane 4's colour for an error text: red when there is one, else the button face.
std::optional<ColorRef> ErrorPaneColour(bool hasText);

}  // namespace shell
