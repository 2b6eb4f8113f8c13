#pragma once
// The program's popup-menu resources: each menu id names one popup whose items
// carry a command id and a text ("&" marks the mnemonic). Buttons that open a
// menu below themselves load it by id (CButtonST::SetMenu).

#include <QtCore/QList>
#include <QtCore/QString>

namespace resources {

struct MenuItemResource {
    int commandId;
    QString text;
};

// The items of menu id; nullptr when there is no such menu.
const QList<MenuItemResource>* FindMenuResource(int id);

// The main menu (menu 128): its menus and their items, texts by string id.
// Each command is run and enabled through the frame's command table.
enum MainMenu : int {
    kConsoleMenu,
    kEditMenu,
    kViewMenu,
    kToolsMenu,
    kHelpMenu,
    kPatchWindowMenu,  // View > Patch Window
};

// A menu: on the menu bar (parent -1) or a submenu of parent.
struct MainMenuPopup {
    int menu;
    int parent;
    int stringId;
};

// One item of a menu, in menu order: a command (commandId, stringId), a
// separator (commandId 0), or the place of a submenu (submenu >= 0).
struct MainMenuItem {
    int menu;
    int commandId;
    int stringId;
    int submenu = -1;
};

// The menus in menu-bar order (submenus after the menus that hold them).
const QList<MainMenuPopup>& MainMenuPopups();
const QList<MainMenuItem>& MainMenuItems();

// Tools > Demo..., appended with a separator after the first login.
inline constexpr MainMenuItem kDemoMenuItem{kToolsMenu, 32948, 1265};

// The toolbars whose pictures the menus show beside their commands: one image
// of imageWidth x imageHeight per command, in order (0 is a separator). The
// picture of a command is the SVG ":/tavro/menuicons/<command id>.svg".
struct ToolbarResource {
    int id;
    int imageWidth;
    int imageHeight;
    QList<int> commands;
};
// Toolbars 108, 109 and 110 list the same commands at three sizes; the menu
// items size setting (0, 1, 2) picks kMenuToolbarBase + size.
inline constexpr int kMenuToolbarBase = 108;
// The toolbar id; nullptr when there is none.
const ToolbarResource* FindToolbarResource(int id);
QString MenuIconPath(int commandId);

}  // namespace resources
