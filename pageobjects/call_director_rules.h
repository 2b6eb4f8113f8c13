#pragma once
// Window-free rules of the call-director view: its change codes, the parts of
// the view, the button picture by transmit state and the off-hook and patch
// indicators.

#include "pageobjects/gdi_rect.h"
#include "pageobjects/line_view_rules.h"  // PictureChange

#include <array>

namespace pageobjects {

// The change codes of the call-director record (type code 163).
enum CallDirUpdateCode : int {
    CALLDIR_UPD_PATCH = 0,
    CALLDIR_UPD_OFF_HOOK = 1,
    CALLDIR_UPD_TITLE = 3,
    CALLDIR_UPD_LABEL = 5,
    CALLDIR_UPD_PICTURE = 6,
    CALLDIR_UPD_ALL = 255,
};

// The view's button caption and tool tip.
inline constexpr int kCallDirCaption = 393;  // "Call director"

// The view's size in millimetres at zoom 100.
inline constexpr int kCallDirSizeMm = 24;

// The parts of the view, in client pixels.
enum CallDirRect : int {
    kCallDirRectPatchIndicator = 0,    // lower
    kCallDirRectOffHookIndicator = 1,  // upper
    kCallDirRectInner = 2,
    kCallDirRectTitle = 3,
    kCallDirRectSecondBand = 4,
    kCallDirRectLabel = 5,
    kCallDirRectButton = 6,
    kCallDirRectCount = 7,
};
using CallDirLayoutRects = std::array<GdiRect, kCallDirRectCount>;

// The parts from the inner client rectangle: the bands at the top, the button
// at the lower right and the two indicators in a column to its left.
CallDirLayoutRects CallDirLayout(const GdiRect& inner);

// The button picture by transmit state (0 idle, 1 transmitting, 2 error); nullopt for others.
PictureChange CallDirButtonPicture(int transmitState);
// The lower indicator by patch membership (2 patch without memory, 3-12 patch
// 1 to 10); kNoPicture (hidden) for any other value.
PageObjectPictureId CallDirPatchIndicator(int membership);
// The upper indicator: "offhook" while off hook, else hidden.
PageObjectPictureId CallDirOffHookIndicator(int offHookFlag);

}  // namespace pageobjects
