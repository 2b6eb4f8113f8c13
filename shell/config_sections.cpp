/*
 * Maps section ids to their kind and head word through one constant table. FindConfigSection scans
 * it from the top, and PageObjectSectionName builds on that scan, narrowing the answer to the two
 * page-object kinds.
 */
#include "shell/config_sections.h"

namespace shell {
namespace {

using K = ConfigSectionKind;

// Ids must stay unique, since a lookup stops at the first match and would never reach a second row
// with the same id. Words may repeat: 2725 to 2730 share one, so only the id tells those versions
// apart. Page-object rows hold just the middle of the head word, because the writer adds "DB_" and
// "_0" itself; a full word here would double them.
constexpr ConfigSectionInfo kSections[] = {
    {0, K::TabPage, "BEGIN_PAGE_0"},
    {25, K::DockPage, "BEGIN_MISCELLANEOUS_WINDOW_0"},
    {50, K::DockPage, "BEGIN_TOOLBAR_0"},
    {150, K::PageObject, "CHANNEL"},
    {175, K::PageObject, "PHONE_LINE"},
    {200, K::PageObject, "ICOM_LINE"},
    {250, K::PageObject, "ALARM"},
    {275, K::PageObject, "ALERT"},
    {300, K::PageObject, "ALL_MUTE"},
    {325, K::PageObject, "BASE_ICOM"},
    {350, K::PageObject, "RING"},
    {375, K::PageObject, "COMMON_TRANSMIT"},
    {400, K::PageObject, "MONITOR"},
    {425, K::PageObject, "DIAL_LIST"},
    {475, K::PageObject, "PAGE_LIST"},
    {500, K::PageObject, "HOLD"},
    {525, K::PageObject, "FLASH"},
    {575, K::PageObject, "MANUAL_PAGE"},
    {600, K::PageObject, "SAFETY"},
    {625, K::PageObject, "SUPERVISORY"},
    {650, K::PageObject, "PHONE_ICOM"},
    {675, K::PageObject, "PUBLIC_ADRESS"},
    {700, K::PageObject, "RELEASE"},
    {725, K::PageObject, "PATCH"},
    {800, K::PageObject, "RADIO_ASSIST"},
    {825, K::PageObject, "PHONE_ASSIST"},
    {875, K::PageObject, "CALL_DIRECTOR"},
    {900, K::PageObject, "GENERAL_IO"},
    {925, K::PageObject, "SIMULSELECT"},
    {950, K::PageObject, "APB"},
    {975, K::PageObject, "PAGE_BTN"},
    {980, K::PageObject, "PPMSEL"},
    {985, K::PageObject, "PPAPB"},
    {1000, K::PageObject, "SPD_BUTTON"},
    {1025, K::PageObject, "SUMMARY_LIST"},
    {1050, K::PageObject, "RECEIVER_LIST"},
    {1075, K::FireAmpObject, "HEADSET_SPLIT"},
    {1100, K::FireAmpObject, "FIRE_AMP"},
    {1125, K::FireAmpObject, "FIRE_AMP_MSEL"},
    {1150, K::FireAmpObject, "FIRE_AMP_APB"},
    {1175, K::FireAmpObject, "FIRE_AMP_UNSEL"},
    {2725, K::ChannelRecord, "CHANNEL_DATABASE_OBJECT_5"},
    {2726, K::ChannelRecord, "CHANNEL_DATABASE_OBJECT_5"},
    {2727, K::ChannelRecord, "CHANNEL_DATABASE_OBJECT_5"},
    {2728, K::ChannelRecord, "CHANNEL_DATABASE_OBJECT_5"},
    {2729, K::ChannelRecord, "CHANNEL_DATABASE_OBJECT_5"},
    {2730, K::ChannelRecord, "CHANNEL_DATABASE_OBJECT_5"},
    {3150, K::SummaryList, "SUMMARY_LIST_CHANNELS_0"},
};

}  // namespace

// The result points into the static table, so it stays valid for the whole run and must not be
// freed.
const ConfigSectionInfo* FindConfigSection(int id) {
    for (const ConfigSectionInfo& row : kSections) {
        if (row.id == id)
            return &row;
    }
    return nullptr;
}

QString PageObjectSectionName(int id) {
    const ConfigSectionInfo* row = FindConfigSection(id);
    // Other kinds store a whole head word, which would make a wrong "DB_" head. So 1100 gives
    // "FIRE_AMP", while 25 and an unknown id both give an empty string.
    if (!row || (row->kind != K::PageObject && row->kind != K::FireAmpObject))
        return {};
    return QString::fromLatin1(row->name);
}

}  // namespace shell
