#pragma once
// Finds a command's item in a main window's menus, as the operator would click it.

#include <QtGui/QAction>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>

namespace testsupport {

// The item of commandId in any menu of window's menu bar; nullptr when none.
inline QAction* FindMenuCommand(QMainWindow* window, int commandId) {
    for (QMenu* menu : window->menuBar()->findChildren<QMenu*>()) {
        for (QAction* action : menu->actions()) {
            if (!action->isSeparator() && !action->menu() && action->data().toInt() == commandId)
                return action;
        }
    }
    return nullptr;
}

}  // namespace testsupport
