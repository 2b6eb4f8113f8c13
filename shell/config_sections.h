#pragma once
// The section ids of the configuration file, apart from the settings (the
// settings table, console/config_setting_table.h): what each id holds and the
// word of its section head.

#include <QtCore/QString>

namespace shell {

enum class ConfigSectionKind {
    TabPage,        // "[BEGIN_PAGE_0 - 0]"
    DockPage,       // the Miscellaneous Window (25) and the Toolbar (50)
    PageObject,     // a view's own section, "[DB_<name>_0 - <id>]"
    FireAmpObject,  // a view read only while fire-amplifier buttons are enabled
    ChannelRecord,  // 2725-2730, the versions of a channel record section
    SummaryList,    // the summary list record's channels
};

struct ConfigSectionInfo {
    int id;
    ConfigSectionKind kind;
    const char* name;  // page objects: the part between "DB_" and "_0"; others: the whole word
};

// The row of a section id; nullptr for settings and unknown ids.
const ConfigSectionInfo* FindConfigSection(int id);
// The head word of a page object's section ("CHANNEL" for 150); empty when none.
QString PageObjectSectionName(int id);

inline constexpr int kChannelSectionFirst = 2725;
inline constexpr int kChannelSectionCurrent = 2730;
inline constexpr int kChannelAliasEnd = 2775;
inline constexpr int kChannelAliasEndOld = 2776;
inline constexpr int kSummaryListSection = 3150;

}  // namespace shell
