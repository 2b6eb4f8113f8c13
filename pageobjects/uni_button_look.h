#pragma once
// The look of the shaped push buttons (CUniButton and the channel control's
// buttons), without the window: the five state colours, which state picture a
// drawing shows, the 3-D edge bands that follow the outline of any shape, and
// where the channel control's buttons play their pictures.

#include "console/console_state.h"    // ColorRef
#include "pageobjects/focus_frame.h"  // FrameColour
#include "pageobjects/gdi_rect.h"
#include "pageobjects/span_region.h"

#include <QtCore/QPoint>

#include <array>
#include <vector>

namespace pageobjects {

// Adds amount to each of the red, green and blue components of colour, each
// kept within 0-255: a component never carries into its neighbour.
ColorRef AddToEachComponent(ColorRef colour, int amount);

// How much lighter a hovered face is, and how much darker a focused one.
inline constexpr int kHoverLighter = 0x0F;
inline constexpr int kFocusDarker = 0x0F;

// The state pictures, in the order they are rendered.
enum class UniButtonState { Normal, Pressed, Hover, Disabled, Focus };
inline constexpr int kUniButtonStateCount = 5;

struct UniButtonColours {
    ColorRef normal = 0;
    ColorRef pressed = 0;
    ColorRef hover = 0;
    ColorRef disabled = 0;
    ColorRef focus = 0;  // always the normal colour, darker
    ColorRef Of(UniButtonState state) const;
    friend bool operator==(const UniButtonColours&, const UniButtonColours&) = default;
};

// The colours as set: focus is the normal colour darker by kFocusDarker.
UniButtonColours MakeUniButtonColours(ColorRef normal, ColorRef pressed, ColorRef hover, ColorRef disabled);

// The state picture a drawing shows: disabled before pressed before hovered
// before focused; otherwise normal.
UniButtonState ChooseUniButtonState(bool disabled, bool pressed, bool hover, bool focus);

// How a state picture is rendered: enabled (caption in text colour) and pressed (sunken edge).
struct UniButtonRendering {
    bool enabled;
    bool pressed;
};
UniButtonRendering RenderingOf(UniButtonState state);

// One edge band: the shape minus the shape moved by offset, in colour. Positive
// offsets leave the top and left border, negative ones the bottom and right
// border; later bands paint over earlier ones.
struct EdgeBand {
    QPoint offset;
    FrameColour colour;
    friend bool operator==(const EdgeBand&, const EdgeBand&) = default;
};

// The bands of a shaped button with an edge of edgeWidth (2: two pixels, any
// other width one), raised or pressed.
std::vector<EdgeBand> UniButtonBands(int edgeWidth, bool pressed);
// The bands of the channel control's buttons: a two-button control (each
// button half an ellipse) or a four-button one.
std::vector<EdgeBand> ChannelButtonBands(bool twoButtons, bool pressed);

// The pixels of each band of shape.
struct BandRegion {
    SpanRegion region;
    FrameColour colour;
};
std::vector<BandRegion> EdgeBandRegions(const SpanRegion& shape, const std::vector<EdgeBand>& bands);

// The control ids of the channel control's buttons.
enum ChannelButtonId : int {
    kChannelTransmitButton = 1,
    kChannelMuteButton = 2,
    kChannelUpButton = 3,
    kChannelDownButton = 4,
};

// Where a channel control button plays its picture inside its rectangle r:
// by control id and by the number of buttons of the control. Other ids keep r.
GdiRect ChannelButtonContentRect(int controlId, bool twoButtons, const GdiRect& r);

// A pressed face plays its picture moved by this much.
inline constexpr QPoint kPressedContentShift{2, 2};

}  // namespace pageobjects
