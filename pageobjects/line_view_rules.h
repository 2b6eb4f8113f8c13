#pragma once
// Window-free rules of the telephone and intercom line views: the change codes
// of a line record, the pictures of the button and of the two indicators by line
// state, the button's tool-tip text and the layout of the view's parts.

#include "pageobjects/gdi_rect.h"
#include "pageobjects/page_object_pictures.h"

#include <array>
#include <optional>

namespace pageobjects {

// The change codes of the line records (type codes 102 and 103).
enum LineUpdateCode : int {
    LINE_UPD_PATCH = 0,
    LINE_UPD_STATUS = 1,
    LINE_UPD_TITLE = 3,
    LINE_UPD_LABEL = 4,
    LINE_UPD_INFO_TEXT = 5,
    LINE_UPD_PICTURE = 6,
    LINE_UPD_KEYPAD_KEYS = 7,
    LINE_UPD_KEYPAD_NUMBER = 8,
    LINE_UPD_ALL = 255,
};

// The line views' string ids.
inline constexpr int kLineCaption = 164;        // "Line"
inline constexpr int kTelephoneToolTip = 394;   // "Telephone line"
inline constexpr int kIntercomToolTip = 395;    // "Intercom"
inline constexpr int kOpenKeypadToolTip = 276;  // "Click to open keypad (Shift+F10)"

// Line states with a meaning of their own.
inline constexpr int kLineIdle = 0;
inline constexpr int kLineCallUp = 3;

// A picture decision: nullopt leaves the picture as it is; kNoPicture (from the
// channel rules) hides an indicator.
using PictureChange = std::optional<PageObjectPictureId>;

// The button picture of an intercom line in state.
PictureChange IntercomButtonPicture(int state);
// The button picture of a telephone line: "genIOFail" while it is not present
// or has failed, else by state.
PictureChange TelephoneButtonPicture(bool present, bool failed, int state);
// The second (status) indicator of an intercom line in state.
PictureChange IntercomStatusIndicator(int state);
// The second indicator of a telephone line: by state and the held / active at
// another console flags.
PictureChange TelephoneStatusIndicator(int state, bool heldElsewhere, bool activeElsewhere);
// The first indicator of a telephone line by patch membership (0 none, 1 busy,
// 2 in a patch without memory, 3-12 in patch 1 to 10); hidden for any other value.
PageObjectPictureId PatchIndicator(int membership);
// The string id of the telephone button's tool tip in state.
int TelephoneButtonToolTip(int state);

// The parts of a line view, in client pixels.
enum LineRect : int {
    kLineRectFirstIndicator = 0,
    kLineRectSecondIndicator = 1,
    kLineRectInner = 2,
    kLineRectTitle = 3,
    kLineRectLabel = 4,
    kLineRectInfo = 5,
    kLineRectButton = 6,
    kLineRectSpare = 7,
    kLineRectCount = 8,
};
using LineLayoutRects = std::array<GdiRect, kLineRectCount>;

// The view's width in millimetres before zoom (the height is always 24).
int LineViewWidthMm(bool telephone, bool enlargedIndicatorArea);
// The parts from the inner client rectangle; wide: the telephone with the
// enlarged indicator area.
LineLayoutRects LineLayout(const GdiRect& inner, bool wide);

}  // namespace pageobjects
