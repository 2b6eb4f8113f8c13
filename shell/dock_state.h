#pragma once
// The saved layout of the main frame's docking windows in the workspace file:
// one "%s-Summary" section (bar count and the screen size at saving) and one
// "%s-Bar%d" section per docking window. Loading brings floating positions and
// remembered docked rectangles back into the work area of their monitor and
// warns once per load when the screen size changed and something had to move.

#include "shell/win_rect.h"

#include <QtCore/QList>
#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtCore/QSize>
#include <QtCore/QString>

#include <functional>
#include <memory>
#include <vector>

class ConfigParser;

namespace shell {

// The screens the layout is loaded onto (QScreen in the frame, fixed in tests).
class ScreenGeometry {
public:
    virtual ~ScreenGeometry() = default;
    virtual QSize VirtualScreenSize() const = 0;
    // Work areas, as rectangles with exclusive right and bottom edges.
    virtual WinRect WorkAreaNearest(const QPoint& point) const = 0;
    virtual WinRect WorkAreaNearest(const WinRect& rect) const = 0;
    virtual QSize IconSize() const = 0;
};

class SECDockStateEx;

// One docking window's saved state.
class SECControlBarInfoEx2 {
public:
    int barId = 0;
    bool visible = true;
    bool horz = true;
    bool floating = false;
    QPoint pos{-1, -1};
    int mruWidth = 32767;
    bool docking = false;
    int mruDockId = 0;
    WinRect mruDockRect;
    int mruFloatStyle = 0;
    QPoint mruFloatPos{0, 0};
    QList<int> bars;
    int style = 0;
    int exStyle = 0;
    bool prevFloating = false;
    int pctWidth = 0;  // millionths
    QSize mruFloat{0, 0};
    QSize mruHorzDock{0, 0};
    QSize mruVertDock{0, 0};
    int mruDockingState = 0;
    int dockingStyle = 0;

    // Reads "%s-Bar%d"; true when the bar has an id.
    bool LoadState(const ConfigParser& profile, const QString& profileName, int barIndex,
                   SECDockStateEx& dockState);
    void SaveState(ConfigParser& profile, const QString& profileName, int barIndex) const;
};

class SECDockStateEx {
public:
    using Warning = std::function<void(const QString& text)>;

    // Arms the once-per-load warning.
    SECDockStateEx(const ScreenGeometry& screens, Warning warning);

    // Reads the layout saved under profileName into bars.
    void LoadState(const ConfigParser& profile, const QString& profileName);
    // Writes bars and the current screen size under profileName.
    void SaveState(ConfigParser& profile, const QString& profileName) const;

    // Stores the saved size; true (the screen-changed flag) when it differs from
    // the virtual screen and is not 0 x 0.
    bool SetSavedScreenSize(const QSize& saved);
    void ClampPointToWorkArea(QPoint& point);
    void ClampRectToWorkArea(WinRect& rect);

    bool ScreenChanged() const { return m_screenChanged; }
    QSize SavedScreenSize() const { return m_savedSize; }

    std::vector<SECControlBarInfoEx2> bars;

private:
    void WarnOnce();

    const ScreenGeometry& m_screens;
    Warning m_warning;
    QSize m_deviceSize;
    QSize m_savedSize;
    bool m_screenChanged = false;
    static int s_warnOnce;
};

// The once-only warning's text (string 732).
QString ScreenChangedWarningText();

// The dock bar a saved docked bar belongs in: its remembered one, or for a file
// without it the top one for a horizontal bar and the left one for a vertical bar.
int DockBarOfSavedBar(const SECControlBarInfoEx2& bar);

// The docked (not floating) bars of one dock bar as they stood when saved, by
// their remembered docked rectangles: the lines across the dock bar (the columns
// of a left or right one, the rows of a top or bottom one) from left to right or
// top to bottom, each with its bars in order along it. Indexes into bars.
std::vector<std::vector<std::size_t>> DockedBarLines(const std::vector<SECControlBarInfoEx2>& bars,
                                                     int dockBarId);

// The lines of DockedBarLines with the floating bars of that dock bar put in
// at the place they were docked in (their remembered docked rectangles), where
// docking them again brings them back: a floating bar joins the line its
// rectangle's middle lies in across the dock bar (else it makes a line of its
// own there) and stands before the first bar that starts where it starts along
// it or after. One without a remembered rectangle goes at the end of the last line.
std::vector<std::vector<std::size_t>> BarLinesWithDockedPlaces(const std::vector<SECControlBarInfoEx2>& bars,
                                                               int dockBarId);

}  // namespace shell
