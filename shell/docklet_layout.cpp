/*
 * Answers a size request from the remembered docking sizes. The requested length is stretched
 * first; on commit it is also raised to the minimum and written into one side of the size the mode
 * selects. The answer is then read from that same size, so without commit the length does not
 * affect it.
 */
#include "shell/docklet_layout.h"

#include <algorithm>

namespace CslCmn {

DockletMinimumSizes MinimumSizesFor(DockletKind kind) {
    switch (kind) {
        case DockletKind::ActivityLogWindow:
            return {150, 175, 150, 150};
        case DockletKind::PageHistory:
            return {120, 90, 120, 90};
        case DockletKind::Toolbar:
        case DockletKind::MiscellaneousWindow:
            break;
    }
    // Empty braces take the struct's member defaults, 70 for each side.
    return {};
}

int StretchedLength(int length, unsigned mode, double stretchFactor) {
    // Length 101 at factor 1.5 gives 151.
    if (mode & LM_STRETCH)
        return static_cast<int>(length * stretchFactor);
    return length;
}

DynamicLayoutResult CalcDynamicLayout(DockletSizes& sizes, const DockletMinimumSizes& minimums, int length,
                                      unsigned mode) {
    length = StretchedLength(length, mode, sizes.stretchFactor);
    const bool lengthIsHeight = mode & LM_LENGTHY;
    DynamicLayoutResult result;
    if (mode & LM_COMMIT) {
        // Horizontal is tested before vertical, here and in the selection below, so the size
        // written is the size returned. For Page History, length 50 with LM_HORZDOCK and
        // LM_LENGTHY stores height 90 and leaves the width alone.
        if (mode & LM_HORZDOCK) {
            if (lengthIsHeight)
                sizes.horzDock.setHeight(std::max(length, minimums.dockedHeight));
            else
                sizes.horzDock.setWidth(std::max(length, minimums.dockedWidth));
        } else if (mode & LM_VERTDOCK) {
            if (lengthIsHeight)
                sizes.vertDock.setHeight(std::max(length, minimums.dockedHeight));
            else
                sizes.vertDock.setWidth(std::max(length, minimums.dockedWidth));
        } else if (lengthIsHeight) {
            sizes.floating.setHeight(std::max(length, minimums.floatingHeight));
        } else {
            sizes.floating.setWidth(std::max(length, minimums.floatingWidth));
            sizes.mruWidth = sizes.floating.width();
        }
        result.postResized = true;
    }
    if (mode & LM_HORZDOCK)
        result.size = sizes.horzDock;
    else if (mode & LM_VERTDOCK)
        result.size = sizes.vertDock;
    else
        result.size = sizes.floating;
    return result;
}

}  // namespace CslCmn
