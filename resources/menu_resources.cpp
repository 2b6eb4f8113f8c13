/*
 * Holds the popup menus, toolbar command lists and main menu layout as tables built in code. The
 * functions that return a pointer or reference keep their table in a local static, filled on the
 * first call and unchanged afterwards, so callers may hold on to the result without owning it.
 * Popup items carry their texts directly, while main menu entries carry string ids. Within a popup
 * the command ids are consecutive, so an id's distance from the first one identifies the chosen
 * item.
 */
#include "resources/menu_resources.h"

#include <QtCore/QHash>

namespace resources {
namespace {

// count items "<prefix>1" ... "<prefix><count>" with consecutive command ids.
QList<MenuItemResource> Numbered(const QString& prefix, int count, int firstId) {
    // The text number runs one ahead of the id offset: with prefix "Unit ID ", count 10 and
    // firstId 32800, "Unit ID 1" gets 32800 and "Unit ID 10" gets 32809.
    QList<MenuItemResource> items;
    for (int i = 1; i <= count; ++i)
        items.append({firstId + i - 1, prefix + QString::number(i)});
    return items;
}

// Keys are menu ids. The item counts here must agree with the FIRST and LAST constants in the
// header, or commands fall outside their range.
QHash<int, QList<MenuItemResource>> BuildMenus() {
    QHash<int, QList<MenuItemResource>> menus;
    // The channel features popup's row menus.
    menus.insert(130, Numbered(QStringLiteral("Unit ID "), 10, ID_UNIT_ID_FIRST));
    menus.insert(131, {{ID_DISPLAY_SMALL, QStringLiteral("&Small")},
                       {ID_DISPLAY_SMALL + 1, QStringLiteral("&Medium")},
                       {ID_DISPLAY_FULL, QStringLiteral("&Full size")}});
    // Sixteen items need sixteen different mnemonics, so Numbered does not fit: the first nine use
    // their digit, the tenth uses 0, and 11 to 16 use the letters F, r, e, q, u and n.
    QList<MenuItemResource> frequencies;
    for (int i = 1; i <= 9; ++i)
        frequencies.append({ID_FREQUENCY_FIRST - 1 + i, QStringLiteral("Frequency &%1").arg(i)});
    // The list size before each append is the item's offset: the tenth item sees 9 and gets 32855,
    // the sixteenth sees 15 and gets 32861, which is ID_FREQUENCY_LAST.
    for (const char* text : {"Frequency 1&0", "&Frequency 11", "F&requency 12", "Fr&equency 13",
                             "Fre&quency 14", "Freq&uency 15", "Freque&ncy 16"})
        frequencies.append(
            {ID_FREQUENCY_FIRST + static_cast<int>(frequencies.size()), QString::fromLatin1(text)});
    menus.insert(132, frequencies);
    // The prefix ends in "&", so the number's digit becomes the mnemonic; this works only for
    // one-digit counts. "Site 1" carries ID_SITE_FIRST, which stands for site 0.
    menus.insert(133, Numbered(QStringLiteral("Site &"), 5, ID_SITE_FIRST));
    menus.insert(134, Numbered(QStringLiteral("Private line &"), 8, ID_PRIVATE_LINE_FIRST));
    menus.insert(135, {{ID_CLEAR, QStringLiteral("&Clear")}, {ID_CODED, QStringLiteral("Co&ded")}});
    menus.insert(1452, {{ID_MODE_FIRST, QStringLiteral("&Analog")},
                        {ID_MODE_FIRST + 1, QStringLiteral("&Clear")},
                        {ID_MODE_LAST, QStringLiteral("C&oded")}});
    // The texts count from 1 but the references from 0: "CKR 1" sends 32927 for reference 0, and
    // "CKR 16" sends 32942 for reference 15.
    menus.insert(1451, Numbered(QStringLiteral("CKR "), 16, ID_CKR_FIRST));
    menus.insert(445, {{ID_CALL_MODE_FIRST, QStringLiteral("Group Call")},
                       {ID_CALL_MODE_FIRST + 1, QStringLiteral("Private Call")},
                       {ID_CALL_MODE_LAST, QStringLiteral("Call Alert")}});
    // "No Status" takes offset 0, so here the offset equals the number shown: "Status 1" is 32951
    // and "Status 10" is 32960.
    QList<MenuItemResource> status{{ID_STATUS_FIRST, QStringLiteral("No Status")}};
    status.append(Numbered(QStringLiteral("Status "), 10, ID_STATUS_FIRST + 1));
    menus.insert(416, status);
    return menus;
}

}  // namespace

const QList<MenuItemResource>* FindMenuResource(int id) {
    static const QHash<int, QList<MenuItemResource>> menus = BuildMenus();
    const auto it = menus.constFind(id);
    return it == menus.constEnd() ? nullptr : &it.value();
}

// The three toolbars differ only in id and image size. For example, size setting 1 asks for id 109
// and gets 26 x 24 images.
const ToolbarResource* FindToolbarResource(int id) {
    // Save, Load | Multiple Tab Window, Resources, User Preferences | 32777, 32778 |
    // Speed Dial, 32782, Page List, Manual Page | About.
    static const QList<int> commands{57606, 57605, 0,     32771, 32772, 32773, 0, 32777,
                                     32778, 0,     32946, 32782, 32780, 32779, 0, 57664};
    static const QList<ToolbarResource> toolbars{
        {kMenuToolbarBase, 16, 15, commands},
        {kMenuToolbarBase + 1, 26, 24, commands},
        {kMenuToolbarBase + 2, 36, 34, commands},
    };
    // Iterates by reference because the address of the element is returned; the address of a copy
    // would dangle.
    for (const ToolbarResource& toolbar : toolbars) {
        if (toolbar.id == id)
            return &toolbar;
    }
    return nullptr;
}

// Only builds the path, without checking that a picture exists there: 57605 gives
// ":/tavro/menuicons/57605.svg".
QString MenuIconPath(int commandId) {
    return QStringLiteral(":/tavro/menuicons/%1.svg").arg(commandId);
}

// The submenu row follows its parent kViewMenu, so one pass over the list meets each parent before
// its child.
const QList<MainMenuPopup>& MainMenuPopups() {
    static const QList<MainMenuPopup> popups{
        {kConsoleMenu, -1, 40000}, {kEditMenu, -1, 40001}, {kViewMenu, -1, 40002},
        {kToolsMenu, -1, 40003},   {kHelpMenu, -1, 40004}, {kPatchWindowMenu, kViewMenu, 40005},
    };
    return popups;
}

// The order of rows within one menu is the order shown. A row without a fourth value has submenu
// -1. The Patch Window row has commandId 0 just like a separator, so submenu must be tested first
// to tell them apart; that submenu's own items are the rows under kPatchWindowMenu.
const QList<MainMenuItem>& MainMenuItems() {
    static const QList<MainMenuItem> items{
        {kConsoleMenu, 57605, 40010},
        {kConsoleMenu, 57606, 40011},
        {kConsoleMenu, 57607, 40012},
        {kConsoleMenu, 0, 0},
        {kConsoleMenu, 57611, 40013},
        {kEditMenu, 32964, 40014},
        {kEditMenu, 0, 0},
        {kEditMenu, 32771, 40015},
        {kEditMenu, 32772, 40016},
        {kEditMenu, 32773, 40017},
        {kEditMenu, 32887, 40018},
        {kEditMenu, 32788, 40019},
        {kEditMenu, 32894, 40020},
        {kViewMenu, 0, 0, kPatchWindowMenu},
        {kViewMenu, 0, 0},
        {kViewMenu, 32775, 40021},
        {kViewMenu, 32776, 40022},
        {kViewMenu, 32920, 40023},
        {kViewMenu, 32922, 40024},
        {kViewMenu, 0, 0},
        {kViewMenu, 32884, 40025},
        {kViewMenu, 0, 0},
        {kViewMenu, 32774, 40026},
        {kViewMenu, 32889, 40027},
        {kViewMenu, 32890, 40028},
        {kViewMenu, 32921, 40029},
        {kViewMenu, 32923, 40030},
        {kPatchWindowMenu, 32789, 40031},
        {kPatchWindowMenu, 32790, 40032},
        {kPatchWindowMenu, 32791, 40033},
        {kPatchWindowMenu, 32792, 40034},
        {kPatchWindowMenu, 32793, 40035},
        {kPatchWindowMenu, 32794, 40036},
        {kPatchWindowMenu, 32795, 40037},
        {kPatchWindowMenu, 32796, 40038},
        {kPatchWindowMenu, 32797, 40039},
        {kPatchWindowMenu, 32798, 40040},
        {kPatchWindowMenu, 32799, 40041},
        {kToolsMenu, 32779, 40042},
        {kToolsMenu, 32780, 40043},
        {kToolsMenu, 32915, 40044},
        {kToolsMenu, 32888, 40045},
        {kToolsMenu, 32892, 40046},
        {kToolsMenu, 32946, 40047},
        {kHelpMenu, 32787, 40048},
        {kHelpMenu, 57669, 40049},
        {kHelpMenu, 0, 0},
        {kHelpMenu, 57664, 40050},
    };
    return items;
}
}  // namespace resources
