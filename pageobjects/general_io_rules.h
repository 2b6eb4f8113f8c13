#pragma once
// Window-free rules of the general I/O view: what each point kind shows, its
// size and layout, its pictures by the point's states, its tool tips, the
// output command, and the count of general I/O points shown on the console.

#include "pageobjects/gdi_rect.h"
#include "pageobjects/page_object_pictures.h"

#include <QtCore/QByteArray>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

class GeneralIOObjectDbase;

namespace pageobjects {

// The change codes of a general I/O record (type code 158).
enum GeneralIoUpdateCode : int {
    GENIO_UPD_FIRST_INDICATOR = 0,
    GENIO_UPD_SECOND_INDICATOR = 1,
    GENIO_UPD_TITLE = 3,
    GENIO_UPD_LABEL = 4,
    GENIO_UPD_BUTTON = 5,
    GENIO_UPD_KIND = 6,
    GENIO_UPD_ALL = 255,
};

inline constexpr int kGeneralIoCaption = 655;  // "General I/O"
inline constexpr int kMaxPointKind = 9;
// The most general I/O records the console shows at once.
inline constexpr int kMaxShownGeneralIo = 512;

// The parts of the view, in client pixels.
enum GeneralIoRect : int {
    kGenIoRectFirstIndicator = 0,
    kGenIoRectSecondIndicator = 1,
    kGenIoRectInner = 2,
    kGenIoRectTitle = 3,
    kGenIoRectLabel = 4,
    kGenIoRectButton = 5,
    kGenIoRectSpare = 6,
    kGenIoRectCount = 7,
};
using GeneralIoLayoutRects = std::array<GdiRect, kGenIoRectCount>;

// The view's height in millimetres before zoom (16 or 24; the width is 24).
int GeneralIoHeightMm(int kind);
// The parts from the inner client rectangle for a point kind 0-9.
GeneralIoLayoutRects GeneralIoLayout(int kind, const GdiRect& inner);

// What the button or an indicator shows: a picture, or nothing (hidden).
using ShownPicture = std::optional<PageObjectPictureId>;
ShownPicture GeneralIoButtonPicture(const GeneralIOObjectDbase& point);
ShownPicture GeneralIoFirstIndicator(const GeneralIOObjectDbase& point);
ShownPicture GeneralIoSecondIndicator(const GeneralIOObjectDbase& point);

// One tool tip of a point kind: tool 0 is the button, 1 the title band,
// 2 and 3 the first and second indicators.
struct GeneralIoTool {
    int toolId;
    int stringId;
    bool operator==(const GeneralIoTool&) const = default;
};
std::vector<GeneralIoTool> GeneralIoTools(int kind);

// The output command's payload for a point: [point high, point low, 0 pressed
// / 1 released]; nothing for a point without a back-end number.
std::optional<QByteArray> GeneralIoOutputPayload(std::uint16_t point, bool pressed);

}  // namespace pageobjects

// The number of general I/O records with at least one view on the console.
extern int g_shownGeneralIoCount;
