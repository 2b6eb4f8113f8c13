#include "pageobjects/focus_frame.h"

namespace pageobjects {

QRect InnerClientRect(QSize client) {
    int l = 0, t = 0, r = client.width(), b = client.height();
    if (r - l > 6) {
        l += 3;
        r -= 3;
    }
    if (b - t > 6) {
        t += 3;
        b -= 3;
    }
    return QRect(l, t, r - l, b - t);
}

std::vector<FrameSegment> FocusFrameSegments(QSize client, bool focused) {
    const int w = client.width(), h = client.height();
    if (w < 7 || h < 7)
        return {};
    using C = FrameColour;
    const C innerTopLeft = focused ? C::DarkShadow : C::Highlight;
    const C outerTopLeft = focused ? C::DarkShadow : C::Light;
    const C innerBottomRight = focused ? C::DarkShadow : C::Shadow;
    // Each line is drawn from its first point up to, not including, its last.
    return {
        // inner top-left edge: (1, h-2) up to (1, 1), on to (w-2, 1)
        {innerTopLeft, {1, h - 2}, {1, 2}},
        {innerTopLeft, {1, 1}, {w - 3, 1}},
        // outer top-left edge: (0, h-1) up to (0, 0), on to (w-1, 0)
        {outerTopLeft, {0, h - 1}, {0, 1}},
        {outerTopLeft, {0, 0}, {w - 2, 0}},
        // the third ring: the rectangle with corner pixels (2, 2) and (w-3, h-3), outline only
        {outerTopLeft, {2, 2}, {w - 3, 2}},
        {outerTopLeft, {w - 3, 2}, {w - 3, h - 3}},
        {outerTopLeft, {w - 3, h - 3}, {2, h - 3}},
        {outerTopLeft, {2, h - 3}, {2, 2}},
        // outer bottom-right edge: (w-1, 0) down to (w-1, h-1), on to (0, h-1)
        {C::DarkShadow, {w - 1, 0}, {w - 1, h - 2}},
        {C::DarkShadow, {w - 1, h - 1}, {1, h - 1}},
        // inner bottom-right edge: (w-2, 1) down to (w-2, h-2), on to (1, h-2)
        {innerBottomRight, {w - 2, 1}, {w - 2, h - 3}},
        {innerBottomRight, {w - 2, h - 2}, {2, h - 2}},
    };
}

}  // namespace pageobjects
