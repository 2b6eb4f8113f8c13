#pragma once
// The rules of the user preference pages without their windows: the colour
// list's order and its custom slot, the object types of the Colors page and
// the colour settings they edit, the apply pass over the colours, the zoom
// factor's limits and the Zoom page's apply order, the Workspace page's number
// fields, and the Activity Log Setting page's bits and group guard.

#include "console/console_state.h"

#include <QtCore/QString>

#include <array>
#include <cstdint>
#include <vector>

namespace dialogs {

// ---- Colors page

// The colour combo's order: -1 when a comes first, 0 equal, 1 b first. The
// smaller sum of red, green and blue first; equal sums: the larger blue, then
// green, then red first.
int CompareColors(ColorRef a, ColorRef b);

// The sixteen colours in the order they are added: the eight colours whose
// components are each 0 or 255, then the same halved (0 or 128) with silver in
// place of black.
std::vector<ColorRef> SixteenColorsAdded();
// The colours as a sorted list holds them after inserting each of added in turn.
std::vector<ColorRef> SortedColorList(const std::vector<ColorRef>& added);

// The entry that shows colour c: the first entry holding it; when none does,
// entry 0 takes c (the slot of a colour outside the list) and 0 is answered.
int ColorEntryFor(std::vector<ColorRef>& entries, ColorRef c);

struct ColorItem {
    int stringId;          // the item's text
    ColorSetting setting;  // the colour it edits
};
struct ColorObjectType {
    QString text;  // the object type combo's text
    std::vector<ColorItem> items;
};
// The object types 0-11 in combo order; type 11 ("Fire Amplifier") is offered
// only when the back end reported fire amplifiers.
const std::vector<ColorObjectType>& ColorObjectTypes();
inline constexpr int kFireAmplifierColorType = 11;
// The number of types offered.
int OfferedColorTypeCount(bool fireAmplifiers);

using ColorArray = std::array<ColorRef, kColorSettingCount>;
// Every colour of working that differs from its value at opening or from the
// setting goes into settings; true when any did (the configuration is then
// modified).
bool ApplyColorArray(const ColorArray& working, const ColorArray& opening, ColorArray& settings);

// ---- Zoom page

inline constexpr int kMinZoom = 30;
inline constexpr int kMaxZoom = 300;
int ClampZoom(int percent);

// What typing into the factor edit does: the value taken (when any) and
// whether the spin moves to 300.
struct FactorInput {
    bool take = false;
    int value = 0;
    bool spinToMax = false;
};
FactorInput ReadFactorText(const QString& text);

// Zoom targets of the "Zoom for" combo (item data).
inline constexpr int kZoomTargetMisc = 0;
inline constexpr int kZoomTargetToolbar = 1;
inline constexpr int kZoomTargetPatch = 2;
inline constexpr int kZoomTargetFirstPage = 100;

// The grid combo: "Coarse" 4, "Medium" 2, "Fine" 1 mm.
int GridSizeOfChoice(int comboIndex);
int GridChoiceOfSize(int gridSize);
// The items-size combo: "Large" 2, "Medium" 1, "Small" 0.
int MenuSizeOfChoice(int comboIndex);
int MenuChoiceOfSize(int menuSize);

// The values the Zoom page edits.
struct ZoomValues {
    int gridSize = 2;
    std::vector<int> pageZooms;  // one per tab page, in document order
    int miscZoom = 100;
    int toolbarZoom = 100;
    int patchZoom = 100;
    int menuItemsSize = 1;
    int keypadItemsSize = 1;
};

// What applying the Zoom page changes, in the order it runs.
class ZoomApplyTarget {
public:
    virtual ~ZoomApplyTarget() = default;
    virtual ZoomValues Current() const = 0;
    virtual void SetGridSize(int mm) = 0;
    virtual void SetPageZoom(int page, int percent) = 0;  // and the page's objects laid out again
    virtual void SetMiscZoom(int percent) = 0;            // laid out again and repainted
    virtual void SetToolbarZoom(int percent) = 0;         // laid out again and its bar resized
    virtual void SetPatchZoom(int percent) = 0;           // the patch windows resized
    virtual bool IsModified() const = 0;
    virtual void SetModified() = 0;
    virtual void UpdateAllViews() = 0;
    virtual void OnPageApplied() = 0;
    virtual void RefreshItemSize() = 0;  // menus, patch icons, tab indicators
    virtual void SetKeypadItemsSize(int size) = 0;
    virtual void UpdateLineViews() = 0;
    virtual void UpdatePreview() = 0;
};
// Applies working (menuSizeAtOpening: MENU_ITEMS_SIZE when the sheet opened):
// grid, pages, Miscellaneous Window, Toolbar, patch windows, the views when
// modified, the sheet's count, the item size, the keypad size, the line views,
// the preview.
void ApplyZoomValues(const ZoomValues& working, int menuSizeAtOpening, ZoomApplyTarget& target);

// ---- Workspace page

// The number fields: the value the spin takes for a typed text, or -1 when the
// spin stays (the text is within the range or not a number).
int WorkspaceSpinForText(const QString& text, int minimum, int maximum, bool raiseToMinimum);

// ---- Activity Log Setting page

struct ActLogSettingBox {
    int controlId;
    int bit;
    int group;  // 0 the lists, 1 the columns
};
// The ten boxes in dialog order.
const std::array<ActLogSettingBox, 10>& ActLogSettingBoxes();
// Which boxes of one group are enabled: all, except the only one set.
std::vector<bool> GroupGuard(const std::vector<bool>& checked);
// The settings word with each box's bit set or cleared by checked (dialog order).
std::uint16_t ApplyActLogBoxes(std::uint16_t word, const std::array<bool, 10>& checked);

}  // namespace dialogs
