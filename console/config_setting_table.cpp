/*
 * Ties the console's global settings to the configuration file, the defaults and the resets
 * through one table, whose rows join a section id and name to a format, a reset rule and the
 * variable behind it. Single values pass through SettingValue and SetSettingValue, while the
 * activity log and dial list arrays are handled by name. Reading looks an id up in the table
 * first, then among the old section ids, and tells the windows concerned after the value is
 * stored. Nine of the settings can also be packed into a byte payload.
 */
#include "console/config_setting_table.h"

#include "console/console_state.h"
#include "console/resource_types.h"
#include "console/view_refresh.h"
#include "foundation/c_scan.h"

#include <QtCore/QStringList>

// These are zero until the initializer of g_settingsReady gives them their start values. Static
// initialization in another source file may run earlier and still see the zeros.
std::uint32_t g_ShowTooltips;
std::uint32_t g_CustomKeypadItemsSize;
std::uint32_t g_PhoneRingingOnTab;
std::uint32_t g_ChannelEmergOnTab;
std::uint32_t g_CallLedDelay;
std::uint32_t g_LastPttId;
std::uint32_t g_UniqueChanDlgLocation;
std::uint32_t g_UniquePhoneDlgLocation;
std::uint32_t g_EnlargedPhoneIndArea;
std::uint32_t g_MenuItemsSize;
std::uint32_t g_PagingToneVolume;
std::uint32_t g_OverrideToneVolume;
std::uint32_t g_EmergChanVolume;
std::uint32_t g_SelectChanVolume;
std::uint32_t g_CallDirRxVolume;
std::uint32_t g_CallDirTxVolume;
std::uint32_t g_GrantToneVolume;
std::uint32_t g_ParallelOpPagingToneFeedback;
std::uint32_t g_MicAgc;
// Single bytes, which the table reaches through byteValue; the value pointer of their rows is
// null.
std::uint8_t g_GooseneckMicSensitivity;
std::uint8_t g_DesktopMicSensitivity;
std::uint8_t g_HeadsetMicSensitivity;
std::uint8_t g_IrrPlaybackSensitivity;
std::uint32_t g_TimeFormat12Hour;
std::uint32_t g_GridSize;
std::uint32_t g_PatchZoom;
std::uint32_t g_ReceiverColumn;
// An array does not fit a row's single value. The rows of these two hold no pointer, and each
// method that sets, reads or writes them names the array itself.
std::array<std::uint16_t, console::kActivityLogValueCount> g_ActivityLogSettings;
std::array<std::uint8_t, console::kDialListColumnCount> g_DialListColumnWidths;

namespace console {
namespace {

using F = SettingFormat;
using R = SettingReset;

// {id, name, format, default, reset, reset value, value, byte value}
constexpr ConfigSettingInfo U32(int id, const char* name, F format, std::uint32_t def, R reset,
                                std::uint32_t* value) {
    // The default doubles as the reset value. A row where the two differ, like the time format,
    // has to be spelled out in full.
    return {id, name, format, def, reset, def, value, nullptr};
}
constexpr ConfigSettingInfo Colour(int id, const char* name, int colour) {
    // The default field holds an index into g_ColorSettings here, not a colour. Loops that store
    // defaults or reset values have to leave colour rows out, or the index or the 0 would be saved
    // as the colour. The default colours come from SetDefaultColors.
    return {id, name, F::Colour, static_cast<std::uint32_t>(colour), R::AtLogout, 0, nullptr, nullptr};
}
constexpr ConfigSettingInfo Byte(int id, const char* name, std::uint8_t* value) {
    // The byte settings share 4 as default and reset value.
    return {id, name, F::Byte, 4, R::FullReset, 4, nullptr, value};
}

// The row order is the order in which WriteConfigSettings writes the sections; reading goes by id
// and does not depend on it. Ids have to be unique, because FindConfigSetting stops at the first
// match.
constexpr ConfigSettingInfo kSettings[] = {
    U32(1500, "MENU_ITEMS_SIZE_0", F::Int, 2, R::AtLogout, &g_MenuItemsSize),
    U32(1525, "GRID_SIZE_0", F::Int, 2, R::None, &g_GridSize),
    U32(1850, "CUSTOM_KEYPAD_ITEMS_SIZE_0", F::Int, 1, R::AtLogout, &g_CustomKeypadItemsSize),
    U32(1575, "PATCH_ZOOM_0", F::Int, 100, R::None, &g_PatchZoom),
    U32(1600, "SHOW_TOOLTIPS_0", F::Int, 1, R::AtLogout, &g_ShowTooltips),
    U32(1625, "CALL_LED_DELAY_0", F::Int, 0, R::AtLogout, &g_CallLedDelay),
    U32(1650, "LAST_PTT_ID_0", F::Unsigned, 4, R::AtLogout, &g_LastPttId),
    U32(1775, "UNIQUE_CHAN_DLG_LOCATION_0", F::Int, 0, R::AtLogout, &g_UniqueChanDlgLocation),
    U32(1875, "UNIQUE_PHONE_DLG_LOCATION_0", F::Int, 0, R::AtLogout, &g_UniquePhoneDlgLocation),
    U32(1900, "ENLARGED_PHONE_IND_AREA_0", F::Int, 0, R::AtLogout, &g_EnlargedPhoneIndArea),
    U32(1825, "RECEIVER_COLUMN_0", F::Int, 1, R::None, &g_ReceiverColumn),
    U32(1675, "PHONE_RINGING_ON_TAB_0", F::Int, 1, R::AtLogout, &g_PhoneRingingOnTab),
    U32(1700, "CHANNEL_EMERG_ON_TAB_0", F::Int, 1, R::AtLogout, &g_ChannelEmergOnTab),
    {1751, "ACTIVITY_LOG_SETTING_1", F::ActivityLog, 0, R::None, 0, nullptr, nullptr},
    Colour(2000, "MULTIPLE_TAB_WINDOW_COL_0", MULTIPLE_TAB_WINDOW_COL),
    Colour(2025, "MISC_WINDOW_COL_0", MISC_WINDOW_COL),
    Colour(2050, "TOOLBAR_COL_0", TOOLBAR_COL),
    Colour(2075, "CHAN_TITLE_UNSEL_COL_0", CHAN_TITLE_UNSEL_COL),
    Colour(2100, "CHAN_TITLE_SEL_COL_0", CHAN_TITLE_SEL_COL),
    Colour(2125, "CHAN_TEXT_UNSEL_COL_0", CHAN_TEXT_UNSEL_COL),
    Colour(2150, "CHAN_TEXT_SEL_COL_0", CHAN_TEXT_SEL_COL),
    Colour(2175, "CHAN_ACKED_EMERGENCY_COL_0", CHAN_ACKED_EMERGENCY_COL),
    Colour(2200, "CHAN_NEW_EMERGENCY_COL_0", CHAN_NEW_EMERGENCY_COL),
    Colour(2225, "CHAN_BACKGROUND_COL_0", CHAN_BACKGROUND_COL),
    Colour(2250, "LINE_TITLE_COL_0", LINE_TITLE_COL),
    Colour(2275, "LINE_TEXT_COL_0", LINE_TEXT_COL),
    Colour(2300, "LINE_BACKGROUND_COL_0", LINE_BACKGROUND_COL),
    Colour(2325, "BUTTON_TITLE_COL_0", BUTTON_TITLE_COL),
    Colour(2350, "BUTTON_TEXT_COL_0", BUTTON_TEXT_COL),
    Colour(2375, "BUTTON_BACKGROUND_COL_0", BUTTON_BACKGROUND_COL),
    Colour(2400, "GENIO_TITLE_COL_0", GENIO_TITLE_COL),
    Colour(2425, "GENIO_TEXT_COL_0", GENIO_TEXT_COL),
    Colour(2450, "GENIO_BACKGROUND_COL_0", GENIO_BACKGROUND_COL),
    Colour(2475, "PAGE_BTN_TITLE_COL_0", PAGE_BTN_TITLE_COL),
    Colour(2500, "PAGE_BTN_TEXT_COL_0", PAGE_BTN_TEXT_COL),
    Colour(2525, "PAGE_BTN_BACKGROUND_COL_0", PAGE_BTN_BACKGROUND_COL),
    Colour(2550, "SPD_BTN_TITLE_COL_0", SPD_BTN_TITLE_COL),
    Colour(2575, "SPD_BTN_TEXT_COL_0", SPD_BTN_TEXT_COL),
    Colour(2600, "SPD_BTN_BACKGROUND_COL_0", SPD_BTN_BACKGROUND_COL),
    Colour(2625, "SUMMARY_LIST_TITLE_COL_0", SUMMARY_LIST_TITLE_COL),
    Colour(2650, "SUMMARY_LIST_TEXT_COL_0", SUMMARY_LIST_TEXT_COL),
    Colour(2675, "SUMMARY_LIST_BACKGROUND_COL_0", SUMMARY_LIST_BACKGROUND_COL),
    Colour(5000, "RECEIVER_LIST_TITLE_COL_0", RECEIVER_LIST_TITLE_COL),
    Colour(5025, "RECEIVER_LIST_TEXT_COL_0", RECEIVER_LIST_TEXT_COL),
    Colour(5050, "RECEIVER_LIST_BACKGROUND_COL_0", RECEIVER_LIST_BACKGROUND_COL),
    Colour(5075, "FIRE_AMP_TITLE_UNSEL_COL_0", FIRE_AMP_TITLE_UNSEL_COL),
    Colour(5100, "FIRE_AMP_TITLE_SEL_COL_0", FIRE_AMP_TITLE_SEL_COL),
    Colour(5125, "FIRE_AMP_TEXT_UNSEL_COL_0", FIRE_AMP_TEXT_UNSEL_COL),
    Colour(5150, "FIRE_AMP_TEXT_SEL_COL_0", FIRE_AMP_TEXT_SEL_COL),
    Colour(5175, "FIRE_AMP_BACKGROUND_COL_0", FIRE_AMP_BACKGROUND_COL),
    {2702, "DIAL_LIST_COLUMNS_WIDTH_2", F::DialListWidths, 0, R::None, 0, nullptr, nullptr},
    // The console resets set the time format to 0 (24-hour), the default settings to 1.
    {2850, "TIME_FORMAT_SETTING_0", F::Unsigned, 1, R::FullReset, 0, &g_TimeFormat12Hour, nullptr},
    U32(2875, "CALL_DIR_RX_VOLUME_SETTING_0", F::Unsigned, 2, R::FullReset, &g_CallDirRxVolume),
    U32(2900, "CALL_DIR_TX_VOLUME_SETTING_0", F::Unsigned, 5, R::FullReset, &g_CallDirTxVolume),
    U32(2926, "GRANT_TONE_VOLUME_SETTING_1", F::Unsigned, 0, R::FullReset, &g_GrantToneVolume),
    U32(3175, "OVERRIDE_TONE_VOLUME_SETTING_0", F::Unsigned, 1, R::FullReset, &g_OverrideToneVolume),
    U32(2950, "PAGING_TONE_VOLUME_SETTING_0", F::Unsigned, 1, R::FullReset, &g_PagingToneVolume),
    U32(3200, "PARALLEL_OP_PAGING_TONE_FB_SETTING_0", F::Unsigned, 0, R::FullReset,
        &g_ParallelOpPagingToneFeedback),
    U32(2975, "EMERG_CHAN_VOLUME_SETTING_0", F::Unsigned, 15, R::FullReset, &g_EmergChanVolume),
    U32(3000, "MIC_AGC_SETTING_0", F::Unsigned, 0, R::FullReset, &g_MicAgc),
    Byte(3025, "GOOSENECK_MIC_SENSITIVITY_0", &g_GooseneckMicSensitivity),
    Byte(3050, "DESKTOP_MIC_SENSITIVITY_0", &g_DesktopMicSensitivity),
    Byte(3075, "HEADSET_MIC_SENSITIVITY_0", &g_HeadsetMicSensitivity),
    Byte(3100, "IRR_PLAYBACK_SENSITIVITY_0", &g_IrrPlaybackSensitivity),
    U32(3125, "SELECT_CHAN_VOLUME_SETTING_0", F::Unsigned, 15, R::FullReset, &g_SelectChanVolume),
};
static_assert(std::size(kSettings) == 65);

// Old sections still understood; each marks the file as old format.
enum OldSection {
    kOldUnused550 = 550,
    kOldUnused1550 = 1550,
    kOldUnused1725 = 1725,
    // Some old ids sit just below a current one: 1750 beside 1751, 2701 beside 2702, 2925 beside
    // 2926. An old id must not be given to a row of the table, because the table is searched first
    // and ReadOldSetting would no longer be reached for it.
    kOldActivityLog = 1750,
    kOldUnused2700 = 2700,
    kOldDialListWidths = 2701,
    kOldGrantTone = 2925,
};

// The settings start with the value their reset gives them; the others with their default.
void SetStartValues() {
    for (const ConfigSettingInfo& row : kSettings) {
        // The time format therefore starts at its reset value 0, while the grid size, which has no
        // reset, starts at its default 2.
        if (row.format != F::Colour)
            SetSettingValue(row, row.reset == R::None ? row.defaultValue : row.resetValue);
    }
    g_ActivityLogSettings = kActivityLogDefaults;
    g_DialListColumnWidths = kDialListWidthDefaults;
}
// The initializer is there for its side effect: the comma expression runs SetStartValues during
// static initialization. The table is constexpr and therefore complete by then.
const bool g_settingsReady = (SetStartValues(), true);

// A setting kept elsewhere or shown by other windows hears of its new value.
void Changed(int id) {
    // The receiver column refreshes its views directly and the four others go over the link. Any
    // other id passes without effect, so callers need not test it first.
    if (id == kReceiverColumnSetting)
        UpdateViews(0, RT_RECEIVER_LIST, 3);
    else if (id == kMenuItemsSizeSetting || id == kGridSizeSetting || id == kPatchZoomSetting ||
             id == kDialListWidthsSetting)
        tavro::Link<ConfigSettingsLink>().SettingChanged(id);
}

std::optional<std::uint32_t> ScanValue(const QString& line, F format) {
    qsizetype pos = 0;
    // A negative number is kept as its 32-bit pattern: "-1" becomes 4294967295, and
    // WriteConfigSettings casts it back to write "-1".
    if (format == F::Int) {
        const std::optional<int> v = cscan::ScanInt(line, &pos);
        return v ? std::optional<std::uint32_t>(static_cast<std::uint32_t>(*v)) : std::nullopt;
    }
    return cscan::ScanUnsigned(line, &pos, 10);
}

// Scans count values of base from line; fewer than count: nothing.
template <std::size_t N>
bool ScanValues(const QString& line, int base, std::array<std::uint32_t, N>& out) {
    qsizetype pos = 0;
    // On failure out may already be partly overwritten. Callers pass a local array and copy it
    // only on success, so a short line leaves the settings as they were.
    for (std::uint32_t& v : out) {
        const std::optional<std::uint32_t> scanned = cscan::ScanUnsigned(line, &pos, base);
        if (!scanned)
            return false;
        v = *scanned;
    }
    return true;
}

// Keeps the low byte of each value and sends the notice once, after the last column is set.
void ApplyDialListWidths(const std::array<std::uint32_t, kDialListColumnCount>& values) {
    for (int i = 0; i < kDialListColumnCount; ++i)
        g_DialListColumnWidths[static_cast<std::size_t>(i)] =
            static_cast<std::uint8_t>(values[static_cast<std::size_t>(i)]);
    Changed(kDialListWidthsSetting);
}

// Reached only for ids that the table lacks. False means the id is unknown here too, and no line
// has been taken from the file. A known id sets g_bConfigConverted even when its value could not
// be used.
bool ReadOldSetting(TextLineReader& file, int id) {
    switch (id) {
        case kOldUnused550:
        case kOldUnused1550:
        case kOldUnused1725:
        case kOldUnused2700: {
            // The value is not kept, but its line has to be taken so that the next reading starts
            // at the following section head.
            QString line;
            file.ReadString(line);
            break;
        }
        case kOldActivityLog: {
            QString line;
            // This form has six decimal values, which fill the first six places of the array; any
            // places after them keep what they had.
            std::array<std::uint32_t, 6> values{};
            if (file.ReadString(line) && ScanValues(line, 10, values)) {
                for (std::size_t i = 0; i < values.size(); ++i)
                    g_ActivityLogSettings[i] = static_cast<std::uint16_t>(values[i]);
            }
            break;
        }
        case kOldDialListWidths: {
            if (!tavro::Link<ConfigSettingsLink>().SpeedDialDialogExists())
                break;
            QString line;
            // This form has no separators, just two hexadecimal digits per column, so the length
            // has to match exactly.
            if (!file.ReadString(line) || line.size() != 2 * kDialListColumnCount)
                break;
            std::array<std::uint32_t, kDialListColumnCount> values{};
            bool ok = true;
            // A line that starts with "0A" gives the first column 10. A pair that is not
            // hexadecimal clears ok, which ends the loop and leaves all widths unchanged.
            for (int i = 0; i < kDialListColumnCount && ok; ++i)
                values[static_cast<std::size_t>(i)] = line.mid(2 * i, 2).toUInt(&ok, 16);
            if (ok)
                ApplyDialListWidths(values);
            break;
        }
        case kOldGrantTone: {
            QString line;
            qsizetype pos = 0;
            if (!file.ReadString(line))
                break;
            // The old scale runs the other way: 0 becomes 2, 2 becomes 0 and any other number
            // becomes 1. The current section 2926 is stored as it is read, without this exchange.
            if (const std::optional<std::uint32_t> v = cscan::ScanUnsigned(line, &pos, 10))
                g_GrantToneVolume = *v == 0 ? 2 : *v == 2 ? 0 : 1;
            break;
        }
        default:
            return false;
    }
    g_bConfigConverted = 1;
    return true;
}

}  // namespace

std::span<const ConfigSettingInfo> ConfigSettingTable() {
    return kSettings;
}

const ConfigSettingInfo* FindConfigSetting(int id) {
    // The result points into the static table, so it stays valid and is not to be deleted. It is
    // null for an id without a row.
    for (const ConfigSettingInfo& row : kSettings) {
        if (row.id == id)
            return &row;
    }
    return nullptr;
}

// The format decides which pointer may be followed, since the other one is null. For the two array
// settings the result is 0 and says nothing about their contents.
std::uint32_t SettingValue(const ConfigSettingInfo& row) {
    switch (row.format) {
        case F::Int:
        case F::Unsigned:
            return *row.value;
        case F::Byte:
            return *row.byteValue;
        case F::Colour:
            return g_ColorSettings[row.defaultValue];
        case F::ActivityLog:
        case F::DialListWidths:
            break;
    }
    return 0;
}

// Stores the value and tells nobody; notices are up to the caller, as in ReadConfigSetting. A byte
// setting keeps the low eight bits, so 260 is stored as 4, and a row of an array setting is left
// alone.
void SetSettingValue(const ConfigSettingInfo& row, std::uint32_t value) {
    switch (row.format) {
        case F::Int:
        case F::Unsigned:
            *row.value = value;
            break;
        case F::Byte:
            *row.byteValue = static_cast<std::uint8_t>(value);
            break;
        case F::Colour:
            g_ColorSettings[row.defaultValue] = value;
            break;
        case F::ActivityLog:
        case F::DialListWidths:
            break;
    }
}

// Takes the default of each row whatever its reset rule, so the time format becomes 1 here
// although a reset gives 0.
void LoadDefaultSettings() {
    SetDefaultColors();
    for (const ConfigSettingInfo& row : kSettings) {
        if (row.format != F::Colour)
            SetSettingValue(row, row.defaultValue);
    }
    g_ActivityLogSettings = kActivityLogDefaults;
    g_DialListColumnWidths = kDialListWidthDefaults;
    // The stores above send no notices, so these three are announced here, once all values are in
    // place.
    for (int id : {kGridSizeSetting, kPatchZoomSetting, kDialListWidthsSetting})
        tavro::Link<ConfigSettingsLink>().SettingChanged(id);
}

// The match is exact: FullReset leaves the AtLogout rows and the colours alone, so resetting both
// groups takes two calls. Grid size, patch zoom, receiver column and the two arrays belong to
// neither group.
void ResetSettings(SettingReset reset) {
    if (reset == R::AtLogout)
        SetDefaultColors();
    for (const ConfigSettingInfo& row : kSettings) {
        // Colour rows carry AtLogout as well, but their reset value of 0 would wipe out the
        // colours that SetDefaultColors has just set.
        if (row.reset == reset && row.format != F::Colour)
            SetSettingValue(row, row.resetValue);
    }
}

void WriteConfigSettings(TextLineWriter& file) {
    // Each section is a head line and one value line, such as "[GRID_SIZE_0 - 1525]" followed by
    // "2".
    for (const ConfigSettingInfo& row : kSettings) {
        const QString head = QStringLiteral("[%1 - %2]\n").arg(QLatin1String(row.name)).arg(row.id);
        QString value;
        switch (row.format) {
            case F::Int:
                value = QString::number(static_cast<std::int32_t>(SettingValue(row)));
                break;
            case F::Unsigned:
            case F::Colour:
            case F::Byte:
                value = QString::number(SettingValue(row));
                break;
            case F::ActivityLog: {
                QStringList parts;
                for (std::uint16_t v : g_ActivityLogSettings)
                    parts << QString::number(v);
                value = parts.join(QLatin1Char(' '));
                break;
            }
            case F::DialListWidths: {
                // This continue ends the turn of the outer loop, not just the switch, so the head
                // is left out together with the value.
                if (!tavro::Link<ConfigSettingsLink>().SpeedDialDialogExists())
                    continue;
                QStringList parts;
                // Widths of 10 and 43 come out as "0A 2B". The reader has to scan them with base
                // 16.
                for (std::uint8_t v : g_DialListColumnWidths)
                    parts << QStringLiteral("%1").arg(v, 2, 16, QLatin1Char('0')).toUpper();
                value = parts.join(QLatin1Char(' '));
                break;
            }
        }
        file.WriteString(head + value + QLatin1Char('\n'));
    }
}

// True means that the id is known, even when the value line is missing or cannot be scanned; the
// setting then keeps its value. False comes only from ReadOldSetting, for an id that is in neither
// set.
bool ReadConfigSetting(TextLineReader& file, int id) {
    const ConfigSettingInfo* row = FindConfigSetting(id);
    if (!row)
        return ReadOldSetting(file, id);
    QString line;
    if (!file.ReadString(line))
        return true;
    switch (row->format) {
        case F::Int:
        case F::Unsigned:
        case F::Colour:
            if (const std::optional<std::uint32_t> v = ScanValue(line, row->format))
                SetSettingValue(*row, *v);
            break;
        case F::Byte:
            // Scanned as a 16-bit number; the low byte is kept.
            if (const std::optional<std::uint32_t> v = ScanValue(line, row->format))
                SetSettingValue(*row, static_cast<std::uint16_t>(*v) & 0xFFu);
            break;
        case F::ActivityLog: {
            // One value too few and none is taken over.
            std::array<std::uint32_t, kActivityLogValueCount> values{};
            if (ScanValues(line, 10, values)) {
                for (std::size_t i = 0; i < values.size(); ++i)
                    g_ActivityLogSettings[i] = static_cast<std::uint16_t>(values[i]);
            }
            break;
        }
        case F::DialListWidths: {
            std::array<std::uint32_t, kDialListColumnCount> values{};
            if (ScanValues(line, 16, values))
                ApplyDialListWidths(values);
            break;
        }
    }
    // The notice follows the store, so a window that reads the setting in response gets the new
    // value.
    Changed(id);
    return true;
}

QByteArray ConsoleSettingsPayload() {
    // The bytes carry no ids, so a setting is known by its place alone: the time format is first
    // and the parallel paging tone feedback ninth. Reordering the list changes the meaning of the
    // payload. Only the low byte is sent, so 258 would go out as 2.
    const std::uint32_t values[] = {g_TimeFormat12Hour, g_GrantToneVolume,    g_PagingToneVolume,
                                    g_EmergChanVolume,  g_SelectChanVolume,   g_CallDirRxVolume,
                                    g_CallDirTxVolume,  g_OverrideToneVolume, g_ParallelOpPagingToneFeedback};
    QByteArray payload;
    for (std::uint32_t v : values)
        payload.append(static_cast<char>(v & 0xFFu));
    return payload;
}

}  // namespace console
