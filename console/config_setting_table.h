#pragma once
// The configuration settings: the layout, colour and audio preferences kept in
// a console configuration file. One table holds each setting's section id,
// section name, value format, default and reset; it drives the configuration
// writer and reader, the default settings and the console resets.
//
// A section is "[<name> - <id>]" followed by its value line.

#include "foundation/link.h"
#include "foundation/text_lines.h"

#include <QtCore/QByteArray>

#include <array>
#include <cstdint>
#include <span>

namespace console {

// How a setting's value line is written and read.
enum class SettingFormat {
    Int,             // "%i"
    Unsigned,        // "%u"
    Colour,          // "%u", a colour of g_ColorSettings
    Byte,            // written "%u", read "%hu", the low byte kept
    ActivityLog,     // seven 16-bit values, "%u" each, read "%hu"
    DialListWidths,  // five 8-bit values written "%02X", read "%x"
};

// Which console reset puts the setting back.
enum class SettingReset {
    None,       // only the default settings
    AtLogout,   // ResetConsoleStatus (and so also ResetConsoleSettings)
    FullReset,  // ResetConsoleSettings
};

struct ConfigSettingInfo {
    int id;
    const char* name;  // the section head's word
    SettingFormat format;
    std::uint32_t defaultValue;  // single values; Colour: the colour's index (defaults in SetDefaultColors)
    SettingReset reset;
    std::uint32_t resetValue;  // what the reset sets (single values)
    std::uint32_t* value;      // Int, Unsigned
    std::uint8_t* byteValue;   // Byte
};

// The settings in the order the writer puts them.
std::span<const ConfigSettingInfo> ConfigSettingTable();
// The row of a setting id; nullptr when the id is none.
const ConfigSettingInfo* FindConfigSetting(int id);

inline constexpr int kActivityLogValueCount = 7;
inline constexpr int kDialListColumnCount = 5;
inline constexpr std::array<std::uint16_t, kActivityLogValueCount> kActivityLogDefaults{207, 58, 60, 46,
                                                                                        60,  60, 60};
inline constexpr std::array<std::uint8_t, kDialListColumnCount> kDialListWidthDefaults{25, 24, 10, 30, 10};

// Setting ids that other code names.
enum ConfigSettingId {
    kMenuItemsSizeSetting = 1500,
    kGridSizeSetting = 1525,
    kPatchZoomSetting = 1575,
    kActivityLogSetting = 1751,
    kReceiverColumnSetting = 1825,
    kDialListWidthsSetting = 2702,
};

// Where settings that other windows keep are handed on, and what the settings
// need to know of those windows. With none installed nothing happens.
class ConfigSettingsLink {
public:
    virtual ~ConfigSettingsLink() = default;
    // A setting kept elsewhere got a new value (read from a file or reset):
    // the grid to the page scaler, the patch zoom to the patch windows, the
    // dial list widths to the speed-dial dialog, the menu size to the menus.
    virtual void SettingChanged(int id) { (void)id; }
    // The speed-dial dialog exists (its column widths are written and read only then).
    virtual bool SpeedDialDialogExists() { return false; }
};

// The current value of a single-value setting (0 for a multi-value one), and its setter.
std::uint32_t SettingValue(const ConfigSettingInfo& row);
void SetSettingValue(const ConfigSettingInfo& row, std::uint32_t value);

// Every setting of the table to its default, handed on where it is kept
// (CConsoleDoc::LoadDefaultSettings). Sends nothing.
void LoadDefaultSettings();
// The resets of the console: the rows of that reset to their reset values.
void ResetSettings(SettingReset reset);

// Writes every settings section in table order.
void WriteConfigSettings(TextLineWriter& file);
// When id is a settings section (current or old), reads its value lines and
// applies them; false for any other id. A value line that does not scan keeps
// the current value. Old sections set g_bConfigConverted.
bool ReadConfigSetting(TextLineReader& file, int id);

// The nine bytes of the console-settings message (type 64).
QByteArray ConsoleSettingsPayload();

}  // namespace console

// Settings kept here that no other global holds.
extern std::uint32_t g_GridSize;        // "GRID_SIZE_0", millimetres
extern std::uint32_t g_PatchZoom;       // "PATCH_ZOOM_0", percent
extern std::uint32_t g_ReceiverColumn;  // "RECEIVER_COLUMN_0"
extern std::array<std::uint16_t, console::kActivityLogValueCount>
    g_ActivityLogSettings;  // "ACTIVITY_LOG_SETTING_1"
extern std::array<std::uint8_t, console::kDialListColumnCount>
    g_DialListColumnWidths;  // "DIAL_LIST_COLUMNS_WIDTH_2"
