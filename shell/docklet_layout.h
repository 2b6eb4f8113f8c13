#pragma once
// Size negotiation of the docking windows (docklets), without the window.
//
// A docklet remembers three sizes: docked on a top or bottom edge, docked on
// a left or right edge, and floating (whose width is also the most recently
// used width). The framework asks for a size with a requested length and a
// set of mode flags; with the commit flag the answer is also stored and the
// main window is told (WM_DOCKLETRESIZED).

#include <QtCore/QSize>

namespace CslCmn {

// Mode flags of the dynamic layout request.
enum DynamicLayoutMode : unsigned {
    LM_STRETCH = 1,
    LM_HORZDOCK = 8,
    LM_VERTDOCK = 16,
    LM_LENGTHY = 32,
    LM_COMMIT = 64,
};

struct DockletMinimumSizes {
    int dockedWidth = 70;
    int dockedHeight = 70;
    int floatingWidth = 70;
    int floatingHeight = 70;
    friend bool operator==(const DockletMinimumSizes&, const DockletMinimumSizes&) = default;
};

// The docking windows whose minimum sizes differ.
enum class DockletKind { Toolbar, MiscellaneousWindow, ActivityLogWindow, PageHistory };

// Toolbar and Miscellaneous Window: 70, 70, 70, 70; Activity Log Window:
// 150, 175, 150, 150; Page History: 120, 90, 120, 90.
DockletMinimumSizes MinimumSizesFor(DockletKind kind);

// The sizes the docking bar remembers.
struct DockletSizes {
    QSize horzDock;
    QSize vertDock;
    QSize floating;
    int mruWidth = 0;  // most recently used (floating) width
    double stretchFactor = 1.0;
};

struct DynamicLayoutResult {
    QSize size;
    // The request was committed: post WM_DOCKLETRESIZED (0, 0) to the main window.
    bool postResized = false;
};

// The length after the stretch flag: multiplied by the stretch factor and truncated.
int StretchedLength(int length, unsigned mode, double stretchFactor);

// The docklet's size negotiation. With the commit flag the requested length,
// raised to the minimum, is stored as the height or width (LM_LENGTHY) of
// the mode's size (horizontal dock, vertical dock, else floating; the
// floating width also as most recently used width). The result is the
// mode's size, with or without commit.
DynamicLayoutResult CalcDynamicLayout(DockletSizes& sizes, const DockletMinimumSizes& minimums, int length,
                                      unsigned mode);

}  // namespace CslCmn
