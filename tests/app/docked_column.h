#pragma once
// The docking windows shown docked in one dock area of the main frame, in the
// order they stand across it (a side area's column from top to bottom).

#include "shell/main_frame_rules.h"
#include "shell/ui/main_frame.h"

#include <QtWidgets/QDockWidget>

#include <algorithm>
#include <utility>
#include <vector>

namespace testsupport {

inline std::vector<shell::DockWindowKind> DockedColumn(shell::CMainFrame* frame,
                                                       Qt::DockWidgetArea area = Qt::LeftDockWidgetArea) {
    std::vector<std::pair<int, shell::DockWindowKind>> docked;
    for (const shell::DockWindowInfo& row : shell::DockWindowTable()) {
        QDockWidget* dock = frame->DockWindow(row.kind);
        if (dock && !dock->isFloating() && dock->isVisible() && frame->dockWidgetArea(dock) == area)
            docked.emplace_back(
                area == Qt::LeftDockWidgetArea || area == Qt::RightDockWidgetArea ? dock->y() : dock->x(),
                row.kind);
    }
    std::sort(docked.begin(), docked.end());
    std::vector<shell::DockWindowKind> kinds;
    for (const auto& entry : docked)
        kinds.push_back(entry.second);
    return kinds;
}

}  // namespace testsupport
