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

// The command's item as its menu shows it: the menus that hold it are asked for
// their items' states first, as they are when they open.
inline QAction* ShownMenuItem(QMainWindow* window, int commandId) {
    QAction* item = FindMenuCommand(window, commandId);
    for (QMenu* menu : window->menuBar()->findChildren<QMenu*>()) {
        if (item && menu->actions().contains(item))
            emit menu->aboutToShow();
    }
    return item;
}

}  // namespace testsupport
