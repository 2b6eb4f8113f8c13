// The frame's dock areas under its own row arithmetic: after every change of
// the frame's size each docked area is capped to what the frame offers it, so
// the page view keeps at least 50 pixels, and the page backgrounds of the
// Toolbar and the Miscellaneous Window follow their colour settings.

#include "shell/ui/main_frame.h"

#include "shell/ui/color_ref.h"
#include "shell/ui/console_status_bar.h"
#include "shell/ui/dock_page.h"
#include "shell/ui/resource_page.h"
#include "shell/window_message.h"

#include <QtWidgets/QDockWidget>

#include <algorithm>
#include <climits>
#include <map>

namespace shell {
namespace {

struct AreaSide {
    Qt::DockWidgetArea area;
    DockSide side;
};

// The order in which the dock bars lay out: each takes its part of what is left.
constexpr AreaSide kLayoutOrder[] = {
    {Qt::TopDockWidgetArea, DockSide::Top},
    {Qt::BottomDockWidgetArea, DockSide::Bottom},
    {Qt::LeftDockWidgetArea, DockSide::Left},
    {Qt::RightDockWidgetArea, DockSide::Right},
};

bool Horizontal(DockSide side) {
    return side == DockSide::Top || side == DockSide::Bottom;
}

// The docked, visible bars of one area, grouped in rows by where they start
// across the area, outermost row first.
struct AreaRows {
    std::vector<std::vector<QDockWidget*>> docks;
    std::vector<DockRow> rows;
    std::vector<int> thickness;
    int natural = 0;  // the area's thickness as laid out now
};

AreaRows RowsOf(const QMainWindow& frame, const std::array<QDockWidget*, kDockWindowCount>& all,
                AreaSide areaSide) {
    const bool horizontal = Horizontal(areaSide.side);
    std::map<int, std::size_t> rowByStart;
    std::vector<QDockWidget*> docks;
    for (QDockWidget* dock : all) {
        if (dock && !dock->isFloating() && !dock->isHidden() && frame.dockWidgetArea(dock) == areaSide.area)
            docks.push_back(dock);
    }
    AreaRows rows;
    if (docks.empty())
        return rows;
    int low = INT_MAX;
    int high = INT_MIN;
    for (QDockWidget* dock : docks) {
        const QRect g = dock->geometry();
        const int start = horizontal ? g.top() : g.left();
        low = std::min(low, start);
        high = std::max(high, horizontal ? g.bottom() + 1 : g.right() + 1);
        rowByStart.emplace(start, 0);
    }
    // The outermost row lies at the frame's edge: for the bottom and right areas that is the far end.
    std::vector<int> starts;
    for (const auto& entry : rowByStart)
        starts.push_back(entry.first);
    if (areaSide.side == DockSide::Bottom || areaSide.side == DockSide::Right)
        std::reverse(starts.begin(), starts.end());
    for (std::size_t i = 0; i < starts.size(); ++i)
        rowByStart[starts[i]] = i;
    rows.docks.resize(starts.size());
    rows.rows.resize(starts.size());
    rows.thickness.assign(starts.size(), 0);
    for (QDockWidget* dock : docks) {
        const QRect g = dock->geometry();
        const std::size_t row = rowByStart[horizontal ? g.top() : g.left()];
        const QSize minimum = dock->minimumSize().expandedTo(dock->minimumSizeHint());
        DockRowBar bar;
        bar.minThickness = horizontal ? minimum.height() : minimum.width();
        bar.windowThickness = horizontal ? g.height() : g.width();
        bar.minExtent = horizontal ? minimum.width() : minimum.height();
        rows.docks[row].push_back(dock);
        rows.rows[row].push_back(bar);
        rows.thickness[row] = std::max(rows.thickness[row], bar.windowThickness);
    }
    rows.natural = high - low;
    return rows;
}

}  // namespace

void CMainFrame::ApplyDockBarLimits() {
    if (!DockingBarsCreated())
        return;
    // The layout rectangle the frame offers its dock bars: between the menu and the status bar.
    QRect layout = rect();
    if (QWidget* menu = menuWidget(); menu && menu->isVisible())
        layout.setTop(menu->geometry().bottom() + 1);
    if (m_statusBar && m_statusBar->isVisible())
        layout.setBottom(m_statusBar->geometry().top() - 1);

    std::array<AreaRows, 4> areas;
    for (std::size_t i = 0; i < 4; ++i)
        areas[i] = RowsOf(*this, m_docks, kLayoutOrder[i]);

    for (std::size_t i = 0; i < 4; ++i) {
        const AreaSide& areaSide = kLayoutOrder[i];
        AreaRows& area = areas[i];
        if (area.docks.empty())
            continue;
        const bool horizontal = Horizontal(areaSide.side);
        const int offered = horizontal ? layout.height() : layout.width();
        int opposite = 0;
        if (areaSide.side == DockSide::Top)
            opposite = areas[1].natural;
        else if (areaSide.side == DockSide::Left)
            opposite = areas[3].natural;
        const DockBarSizing sizing =
            CustomDockBar::OnSizeParent(areaSide.side, area.natural, offered, opposite,
                                        CustomDockBar::MinimumTotal(area.rows), m_dockRepositionPending[i]);
        m_dockRepositionPending[i] = sizing.repositionPending;
        if (sizing.postReposition)
            PostWindowMessage(this, WM_REPOSITIONBARS);
        if (sizing.rowDelta != 0) {
            std::vector<int> minimum;
            for (const DockRow& row : area.rows)
                minimum.push_back(CustomDockBar::GetRowMinimum(row));
            const std::vector<int> sizes =
                CustomDockBar::DistributeRowDelta(area.thickness, minimum, sizing.rowDelta);
            QList<QDockWidget*> docks;
            QList<int> thickness;
            for (std::size_t row = 0; row < area.docks.size(); ++row) {
                for (QDockWidget* dock : area.docks[row]) {
                    docks.append(dock);
                    thickness.append(sizes[row]);
                }
            }
            resizeDocks(docks, thickness, horizontal ? Qt::Vertical : Qt::Horizontal);
        }
        // What is left goes to the bars after this one.
        switch (areaSide.side) {
            case DockSide::Top:
                layout.setTop(layout.top() + sizing.thickness);
                break;
            case DockSide::Bottom:
                layout.setBottom(layout.bottom() - sizing.thickness);
                break;
            case DockSide::Left:
                layout.setLeft(layout.left() + sizing.thickness);
                break;
            case DockSide::Right:
                layout.setRight(layout.right() - sizing.thickness);
                break;
        }
    }
}

void CMainFrame::ApplyDockPageColours() {
    if (auto* page = dynamic_cast<ResourcePage*>(m_dockPages[kDockToolbar]))
        page->SetBackgroundColor(ToQColor(g_ColorSettings[TOOLBAR_COL]));
    if (auto* page = dynamic_cast<ResourcePage*>(m_dockPages[kDockMiscWindow]))
        page->SetBackgroundColor(ToQColor(g_ColorSettings[MISC_WINDOW_COL]));
}

}  // namespace shell
