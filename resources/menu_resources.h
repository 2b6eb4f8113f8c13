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

// The command ids of the channel features popup's row menus (menus 130-135,
// 1451, 1452, 445 and 416). Only these menus send them, to the popup.
inline constexpr int ID_UNIT_ID_FIRST = 32800;  // + n: unit-ID queue entry n
inline constexpr int ID_UNIT_ID_LAST = 32809;
inline constexpr int ID_DISPLAY_SMALL = 32841;  // + size: small, medium, full size
inline constexpr int ID_DISPLAY_FULL = 32843;
inline constexpr int ID_CLEAR = 32844;  // + value: clear, coded
inline constexpr int ID_CODED = 32845;
inline constexpr int ID_FREQUENCY_FIRST = 32846;  // frequencies 1-16
inline constexpr int ID_FREQUENCY_LAST = 32861;
inline constexpr int ID_SITE_FIRST = 32862;  // sites 0-4
inline constexpr int ID_SITE_LAST = 32866;
inline constexpr int ID_PRIVATE_LINE_FIRST = 32867;  // private lines 1-8
inline constexpr int ID_PRIVATE_LINE_LAST = 32874;
inline constexpr int ID_CKR_FIRST = 32927;  // crypto key references 0-15
inline constexpr int ID_CKR_LAST = 32942;
inline constexpr int ID_MODE_FIRST = 32943;  // analog, clear, coded
inline constexpr int ID_MODE_LAST = 32945;
inline constexpr int ID_STATUS_FIRST = 32950;  // no status, statuses 1-10
inline constexpr int ID_STATUS_LAST = 32960;
inline constexpr int ID_CALL_MODE_FIRST = 32961;  // group call, private call, call alert
inline constexpr int ID_CALL_MODE_LAST = 32963;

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
