#pragma once
// Window-free rules of the fire-amplifier view: its change codes, the parts of
// the view, the three indicator pictures by the amplifier's status, the red
// cross of an amplifier that is not available and the select / unselect
// message that Enter sends.

#include "pageobjects/gdi_rect.h"
#include "pageobjects/line_view_rules.h"  // PictureChange

#include <QtCore/QByteArray>
#include <QtCore/QPoint>

#include <array>
#include <optional>

class FireAmpObjectDbase;

namespace pageobjects {

// The change codes of a fire-amplifier record (type code 172).
enum FireAmpUpdateCode : int {
    FIREAMP_UPD_FIRST_INDICATOR = 0,
    FIREAMP_UPD_SECOND_INDICATOR = 1,
    FIREAMP_UPD_THIRD_INDICATOR = 2,
    FIREAMP_UPD_TITLE = 3,
    FIREAMP_UPD_ALL = 255,
};

// The view's fixed size in millimetres at zoom 100.
inline constexpr int kFireAmpWidthMm = 40;
inline constexpr int kFireAmpHeightMm = 20;

// The parts of the view, in client pixels.
enum FireAmpRect : int {
    kFireAmpRectFirstIndicator = 0,
    kFireAmpRectSecondIndicator = 1,
    kFireAmpRectThirdIndicator = 2,
    kFireAmpRectTitle = 3,
    kFireAmpRectInner = 4,
    kFireAmpRectCount = 5,
};
using FireAmpLayoutRects = std::array<GdiRect, kFireAmpRectCount>;

// The parts from the inner client rectangle: the title band over the upper
// half, the three indicators side by side in the lower half.
FireAmpLayoutRects FireAmpLayout(const GdiRect& inner);

// Available: the available flag is 1. Selected: available and the selected flag is 1.
bool FireAmpAvailable(const FireAmpObjectDbase& amp);
bool FireAmpSelected(const FireAmpObjectDbase& amp);

// Indicator n (0 call state, 1 second state, 2 transmit state): a picture,
// kNoPicture (hidden; always so while not available) or nullopt (unchanged).
PictureChange FireAmpIndicator(const FireAmpObjectDbase& amp, int n);

// The cross of an amplifier that is not available: two 8-pixel diagonals of
// the inner area in silver, shifted by (2, 2), under the same two in red.
struct FireAmpCrossLine {
    QPoint from;
    QPoint to;
};
struct FireAmpCross {
    std::array<FireAmpCrossLine, 2> shadow;  // silver
    std::array<FireAmpCrossLine, 2> cross;   // red
};
inline constexpr int kFireAmpCrossPenWidth = 8;
FireAmpCross FireAmpCrossLines(const GdiRect& inner);

// The payload of the select request (type 73) for Enter on the view:
// [0, id, 1 to select an unselected amplifier, else 0]; nothing while not available.
std::optional<QByteArray> FireAmpSelectPayload(const FireAmpObjectDbase& amp);

}  // namespace pageobjects
