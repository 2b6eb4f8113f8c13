#include "pageobjects/uni_button_look.h"

#include <algorithm>

namespace pageobjects {

ColorRef AddToEachComponent(ColorRef colour, int amount) {
    auto clamp = [amount](int component) { return std::clamp(component + amount, 0, 255); };
    return MakeColorRef(clamp(ColorRefRed(colour)), clamp(ColorRefGreen(colour)),
                        clamp(ColorRefBlue(colour)));
}

ColorRef UniButtonColours::Of(UniButtonState state) const {
    switch (state) {
        case UniButtonState::Pressed:
            return pressed;
        case UniButtonState::Hover:
            return hover;
        case UniButtonState::Disabled:
            return disabled;
        case UniButtonState::Focus:
            return focus;
        case UniButtonState::Normal:
            break;
    }
    return normal;
}

UniButtonColours MakeUniButtonColours(ColorRef normal, ColorRef pressed, ColorRef hover, ColorRef disabled) {
    return {normal, pressed, hover, disabled, AddToEachComponent(normal, -kFocusDarker)};
}

UniButtonState ChooseUniButtonState(bool disabled, bool pressed, bool hover, bool focus) {
    if (disabled)
        return UniButtonState::Disabled;
    if (pressed)
        return UniButtonState::Pressed;
    if (hover)
        return UniButtonState::Hover;
    if (focus)
        return UniButtonState::Focus;
    return UniButtonState::Normal;
}

UniButtonRendering RenderingOf(UniButtonState state) {
    return {state != UniButtonState::Disabled, state == UniButtonState::Pressed};
}

namespace {

// The four band colours: c1 and c3 on the top and left border, c2 and c4 on
// the bottom and right; a pressed button swaps light and dark.
struct BandColours {
    FrameColour c1, c2, c3, c4;
};

BandColours ColoursOf(bool pressed) {
    using C = FrameColour;
    if (pressed)
        return {C::DarkShadow, C::Light, C::Shadow, C::Highlight};
    return {C::Highlight, C::Shadow, C::Light, C::DarkShadow};
}

}  // namespace

std::vector<EdgeBand> UniButtonBands(int edgeWidth, bool pressed) {
    const BandColours c = ColoursOf(pressed);
    if (edgeWidth == 2)
        return {{{2, 2}, c.c1}, {{-2, -2}, c.c2}, {{1, 1}, c.c3}, {{-1, -1}, c.c4}};
    return {{{1, 1}, c.c1}, {{-1, -1}, c.c4}};
}

std::vector<EdgeBand> ChannelButtonBands(bool twoButtons, bool pressed) {
    const BandColours c = ColoursOf(pressed);
    if (twoButtons)
        return {{{2, 2}, c.c1}, {{-2, -2}, c.c2}, {{1, 1}, c.c3}, {{0, -1}, c.c4}, {{-1, -1}, c.c4}};
    return {{{1, 2}, c.c1}, {{-1, -2}, c.c2}, {{1, 1}, c.c3}, {{0, -1}, c.c4}};
}

std::vector<BandRegion> EdgeBandRegions(const SpanRegion& shape, const std::vector<EdgeBand>& bands) {
    std::vector<BandRegion> out;
    out.reserve(bands.size());
    for (const EdgeBand& band : bands)
        out.push_back({shape.Subtracted(shape.Translated(band.offset.x(), band.offset.y())), band.colour});
    return out;
}

GdiRect ChannelButtonContentRect(int controlId, bool twoButtons, const GdiRect& r) {
    const int w = r.width(), h = r.height();
    GdiRect out = r;
    switch (controlId) {
        case kChannelTransmitButton:
            if (twoButtons)
                out = {r.left + w / 10, r.top + h / 5, r.right - w / 6, r.bottom - h / 3};
            else
                out = {r.left + w / 5, r.top + h / 3, r.right - w / 5, r.bottom - h / 4};
            break;
        case kChannelMuteButton:
            if (twoButtons)
                out = {r.left + w / 8, r.top + h / 7, r.right, r.bottom - h / 7};
            else
                out = {r.left, r.top + h / 6, r.right - w / 4, r.bottom - h / 6};
            break;
        case kChannelUpButton:
            out = {r.left + w / 3, r.top, r.right - w / 3 - 3, r.bottom - h / 4};
            break;
        case kChannelDownButton:
            out = {r.left + w / 3, r.top + h / 4, r.right - w / 3 - 3, r.bottom};
            break;
        default:
            break;
    }
    return out;
}

}  // namespace pageobjects
