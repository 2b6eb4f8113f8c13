#include "dialogs/user_pref_rules.h"

#include "resources/string_ids.h"

#include <algorithm>

namespace dialogs {

// ---- Colors page

int CompareColors(ColorRef a, ColorRef b) {
    if (a == b)
        return 0;
    const int sumA = ColorRefRed(a) + ColorRefGreen(a) + ColorRefBlue(a);
    const int sumB = ColorRefRed(b) + ColorRefGreen(b) + ColorRefBlue(b);
    if (sumA != sumB)
        return sumA < sumB ? -1 : 1;
    if (ColorRefBlue(a) != ColorRefBlue(b))
        return ColorRefBlue(a) > ColorRefBlue(b) ? -1 : 1;
    if (ColorRefGreen(a) != ColorRefGreen(b))
        return ColorRefGreen(a) > ColorRefGreen(b) ? -1 : 1;
    if (ColorRefRed(a) != ColorRefRed(b))
        return ColorRefRed(a) > ColorRefRed(b) ? -1 : 1;
    return 1;
}

std::vector<ColorRef> SixteenColorsAdded() {
    std::vector<ColorRef> out;
    for (int pass = 0; pass < 2; ++pass) {
        for (int bits = 0; bits < 8; ++bits) {
            const int full[3] = {bits & 1 ? 255 : 0, bits & 2 ? 255 : 0, bits & 4 ? 255 : 0};
            if (pass == 0) {
                out.push_back(MakeColorRef(full[0], full[1], full[2]));
            } else if (bits == 0) {
                out.push_back(MakeColorRef(192, 192, 192));  // black is there already
            } else {
                // Halved with the remainder counting as one more: 255 gives 128.
                out.push_back(MakeColorRef((full[0] + 1) / 2, (full[1] + 1) / 2, (full[2] + 1) / 2));
            }
        }
    }
    return out;
}

std::vector<ColorRef> SortedColorList(const std::vector<ColorRef>& added) {
    std::vector<ColorRef> list;
    for (ColorRef c : added) {
        // A sorted list inserts before the first item that sorts after the new one.
        auto at =
            std::find_if(list.begin(), list.end(), [c](ColorRef item) { return CompareColors(c, item) < 0; });
        list.insert(at, c);
    }
    return list;
}

int ColorEntryFor(std::vector<ColorRef>& entries, ColorRef c) {
    const auto it = std::find(entries.begin(), entries.end(), c);
    if (it != entries.end())
        return static_cast<int>(it - entries.begin());
    if (!entries.empty())
        entries[0] = c;
    return 0;
}

const std::vector<ColorObjectType>& ColorObjectTypes() {
    static const std::vector<ColorObjectType> types = [] {
        const auto three = [](ColorSetting title, ColorSetting text, ColorSetting background) {
            return std::vector<ColorItem>{
                {IDS_COLOR_TITLE_BAR, title}, {IDS_COLOR_TEXT, text}, {IDS_COLOR_BACKGROUND, background}};
        };
        return std::vector<ColorObjectType>{
            {QStringLiteral("Multiple Tab Window"),
             {{IDS_COLOR_MULT_TAB_BACKGROUND, MULTIPLE_TAB_WINDOW_COL}}},
            {QStringLiteral("Miscellaneous Window"), {{IDS_COLOR_MISC_BACKGROUND, MISC_WINDOW_COL}}},
            {QStringLiteral("Toolbar"), {{IDS_COLOR_TOOLBAR_BACKGROUND, TOOLBAR_COL}}},
            {QStringLiteral("Channels"),
             {{IDS_COLOR_TITLE_UNSELECTED, CHAN_TITLE_UNSEL_COL},
              {IDS_COLOR_TITLE_SELECTED, CHAN_TITLE_SEL_COL},
              {IDS_COLOR_TEXT_UNSELECTED, CHAN_TEXT_UNSEL_COL},
              {IDS_COLOR_TEXT_SELECTED, CHAN_TEXT_SEL_COL},
              {IDS_COLOR_ACKED_EMERGENCY, CHAN_ACKED_EMERGENCY_COL},
              {IDS_COLOR_NEW_EMERGENCY, CHAN_NEW_EMERGENCY_COL},
              {IDS_COLOR_BACKGROUND, CHAN_BACKGROUND_COL}}},
            {QStringLiteral("Lines"), three(LINE_TITLE_COL, LINE_TEXT_COL, LINE_BACKGROUND_COL)},
            {QStringLiteral("Buttons & Indicators"),
             three(BUTTON_TITLE_COL, BUTTON_TEXT_COL, BUTTON_BACKGROUND_COL)},
            {QStringLiteral("General I/O & Voters"),
             three(GENIO_TITLE_COL, GENIO_TEXT_COL, GENIO_BACKGROUND_COL)},
            {QStringLiteral("Page Buttons"),
             three(PAGE_BTN_TITLE_COL, PAGE_BTN_TEXT_COL, PAGE_BTN_BACKGROUND_COL)},
            {QStringLiteral("Speed Dial Buttons"),
             three(SPD_BTN_TITLE_COL, SPD_BTN_TEXT_COL, SPD_BTN_BACKGROUND_COL)},
            {QStringLiteral("Receiver List"),
             three(RECEIVER_LIST_TITLE_COL, RECEIVER_LIST_TEXT_COL, RECEIVER_LIST_BACKGROUND_COL)},
            {QStringLiteral("Summary List"),
             three(SUMMARY_LIST_TITLE_COL, SUMMARY_LIST_TEXT_COL, SUMMARY_LIST_BACKGROUND_COL)},
            {QStringLiteral("Fire Amplifier"),
             {{IDS_COLOR_TITLE_UNSELECTED, FIRE_AMP_TITLE_UNSEL_COL},
              {IDS_COLOR_TITLE_SELECTED, FIRE_AMP_TITLE_SEL_COL},
              {IDS_COLOR_TEXT_UNSELECTED, FIRE_AMP_TEXT_UNSEL_COL},
              {IDS_COLOR_TEXT_SELECTED, FIRE_AMP_TEXT_SEL_COL},
              {IDS_COLOR_BACKGROUND, FIRE_AMP_BACKGROUND_COL}}},
        };
    }();
    return types;
}

int OfferedColorTypeCount(bool fireAmplifiers) {
    return fireAmplifiers ? kFireAmplifierColorType + 1 : kFireAmplifierColorType;
}

bool ApplyColorArray(const ColorArray& working, const ColorArray& opening, ColorArray& settings) {
    bool changed = false;
    for (std::size_t i = 0; i < working.size(); ++i) {
        if (working[i] != opening[i] || working[i] != settings[i]) {
            settings[i] = working[i];
            changed = true;
        }
    }
    return changed;
}

// ---- Zoom page

int ClampZoom(int percent) {
    return std::clamp(percent, kMinZoom, kMaxZoom);
}

FactorInput ReadFactorText(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    FactorInput input;
    if (!ok)
        return input;
    if (value > kMaxZoom) {
        input.take = true;
        input.value = kMaxZoom;
        input.spinToMax = true;
    } else if (value >= kMinZoom) {
        input.take = true;
        input.value = value;
    }
    return input;
}

int GridSizeOfChoice(int comboIndex) {
    static constexpr int kSizes[] = {4, 2, 1};
    return comboIndex >= 0 && comboIndex < 3 ? kSizes[comboIndex] : 2;
}

int GridChoiceOfSize(int gridSize) {
    return gridSize == 1 ? 2 : gridSize == 4 ? 0 : 1;
}

int MenuSizeOfChoice(int comboIndex) {
    static constexpr int kSizes[] = {2, 1, 0};
    return comboIndex >= 0 && comboIndex < 3 ? kSizes[comboIndex] : 1;
}

int MenuChoiceOfSize(int menuSize) {
    return menuSize == 1 ? 1 : menuSize == 2 ? 0 : 2;
}

void ApplyZoomValues(const ZoomValues& working, int menuSizeAtOpening, ZoomApplyTarget& target) {
    const ZoomValues current = target.Current();
    if (working.gridSize != current.gridSize) {
        target.SetGridSize(working.gridSize);
        target.SetModified();
    }
    const std::size_t pages = std::min(working.pageZooms.size(), current.pageZooms.size());
    for (std::size_t i = 0; i < pages; ++i) {
        if (working.pageZooms[i] != current.pageZooms[i]) {
            target.SetPageZoom(static_cast<int>(i), working.pageZooms[i]);
            target.SetModified();
        }
    }
    if (working.miscZoom != current.miscZoom) {
        target.SetMiscZoom(working.miscZoom);
        target.SetModified();
    }
    if (working.toolbarZoom != current.toolbarZoom) {
        target.SetToolbarZoom(working.toolbarZoom);
        target.SetModified();
    }
    if (working.patchZoom != current.patchZoom) {
        target.SetPatchZoom(working.patchZoom);
        target.SetModified();
    }
    if (target.IsModified())
        target.UpdateAllViews();
    target.OnPageApplied();
    if (current.menuItemsSize != menuSizeAtOpening)
        target.SetModified();
    target.RefreshItemSize();
    if (working.keypadItemsSize != current.keypadItemsSize) {
        target.SetKeypadItemsSize(working.keypadItemsSize);
        target.SetModified();
    }
    target.UpdateLineViews();
    target.UpdatePreview();
}

// ---- Workspace page

int WorkspaceSpinForText(const QString& text, int minimum, int maximum, bool raiseToMinimum) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    if (!ok)
        return -1;
    if (value > maximum)
        return maximum;
    if (raiseToMinimum && value < minimum)
        return minimum;
    return -1;
}

// ---- Activity Log Setting page

const std::array<ActLogSettingBox, 10>& ActLogSettingBoxes() {
    static constexpr std::array<ActLogSettingBox, 10> kBoxes{{{1300, 7, 0},
                                                              {1301, 6, 0},
                                                              {1302, 5, 0},
                                                              {1303, 4, 0},
                                                              {1319, 3, 1},
                                                              {1320, 2, 1},
                                                              {1321, 1, 1},
                                                              {1322, 0, 1},
                                                              {1323, 8, 1},
                                                              {1324, 9, 1}}};
    return kBoxes;
}

std::vector<bool> GroupGuard(const std::vector<bool>& checked) {
    const auto set = std::count(checked.begin(), checked.end(), true);
    std::vector<bool> enabled(checked.size(), true);
    if (set == 1) {
        for (std::size_t i = 0; i < checked.size(); ++i)
            enabled[i] = !checked[i];
    }
    return enabled;
}

std::uint16_t ApplyActLogBoxes(std::uint16_t word, const std::array<bool, 10>& checked) {
    const auto& boxes = ActLogSettingBoxes();
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const auto bit = static_cast<std::uint16_t>(1u << boxes[i].bit);
        word = checked[i] ? static_cast<std::uint16_t>(word | bit) : static_cast<std::uint16_t>(word & ~bit);
    }
    return word;
}

}  // namespace dialogs
