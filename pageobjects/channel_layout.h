#pragma once
// The geometry of the channel control, without the window: its size in page
// millimetres, the 27 layout rectangles (indicator cells, title rows, content
// and button areas), the regions of its two or four buttons cut from one
// ellipse, which indicator positions get a picture static, and the tool-tip
// texts of its areas and buttons.

#include "console/channel_codes.h"
#include "pageobjects/gdi_rect.h"
#include "pageobjects/span_region.h"

#include <QtCore/QSize>

#include <array>
#include <bitset>
#include <optional>

namespace pageobjects {

// The layout rectangles, in client pixels.
enum ChannelLayoutRect : int {
    // 0-12: the indicator positions (ChanElementPosition).
    kRectButtons = 13,       // the button area; after the regions are cut, its left half
    kRectButtonsRight = 14,  // the right half of the button area
    kRectTitle = 15,
    kRectContent = 16,
    kRectTitleRow1 = 17,  // then its upper half (18) and its lower half (19)
    kRectTitleRow2 = 20,  // 21, 22
    kRectTitleRow3 = 23,  // 24, 25; only with the indicator layout flag
    kRectInner = 26,      // inside the focus frame
    kChannelLayoutRectCount = 27,
};
using ChannelLayoutRects = std::array<GdiRect, kChannelLayoutRectCount>;

// The upper and lower halves of a title row (they overlap by two pixels).
inline constexpr int UpperHalf(int row) {
    return row + 1;
}
inline constexpr int LowerHalf(int row) {
    return row + 2;
}

// A display size outside 0-2 is taken as the nearest one.
int ClampDisplaySize(int displaySize);
// The control's size: 40 mm wide, 40, 48 or 56 mm high by display size 0, 1, 2,
// 4 mm more with the indicator layout flag.
QSize ChannelControlSizeMm(int displaySize, bool indicatorLayout);
// The title area's height: 14 mm, 20 mm with the flag (three text rows).
int ChannelTitleHeightMm(bool indicatorLayout);

// The 27 rectangles of a control whose client area is client and whose title is
// titleHeight pixels high. Positions past the display size and title row 3
// without the flag stay empty. Rectangle 13 is the whole button area here.
ChannelLayoutRects ComputeChannelLayout(QSize client, int titleHeight, int displaySize, bool indicatorLayout);

// The button regions, in client pixels; up and down stay empty with two buttons.
struct ChannelButtonRegions {
    SpanRegion mute;
    SpanRegion transmit;
    SpanRegion up;
    SpanRegion down;
};
// Cuts the ellipse inscribed in the button area into the button regions, and
// splits rectangle 13 into its left half (13) and right half (14).
ChannelButtonRegions CutButtonRegions(ChannelLayoutRects& rects, bool fourButtons);

// Whether indicator position p exists at a display size (3, 8 or 13 positions).
bool IsPositionShown(int position, int displaySize);
// The positions that get a picture static: every position of the element
// layout that is placed and shown at the display size (once however many
// indicators share it).
std::bitset<CHAN_POS_COUNT> IndicatorStaticPositions(
    const std::array<ChanElementsPosAndSizesEnum, 58>& elementLayout, int displaySize);

// The tool-tip texts of the up and down buttons for an up/down function; none
// for a function without buttons or pictures.
struct UpDownToolTipIds {
    int up;
    int down;
    friend bool operator==(const UpDownToolTipIds&, const UpDownToolTipIds&) = default;
};
std::optional<UpDownToolTipIds> UpDownToolTips(int upDownFunction);

}  // namespace pageobjects
