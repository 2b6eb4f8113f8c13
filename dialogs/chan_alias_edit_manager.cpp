/*
 * Copies the channels' name lists out of their records on construction, lets callers change names
 * in that copy, and writes differences back in ApplyChanges. The accessors go through Entry and
 * List, which check the ranges, so an index that does not exist reads as empty or zero and is not
 * written. The signalling type, mobile type, site mode and CKR mask are copied beside the names,
 * because ApplyChanges compares them with the live record to see whether a list still belongs
 * there.
 */
#include "dialogs/chan_alias_edit_manager.h"

#include "console/channel_object_dbase.h"
#include "console/paging_link.h"
#include "console/resource_dbase.h"
#include "console/resource_types.h"
#include "console/view_refresh.h"
#include "foundation/link.h"
#include "shell/console_doc_link.h"

#include <algorithm>
#include <utility>

namespace {

ChannelObjectDbase* PresentChannel(int channel) {
    // The cast gives null both for a missing record and for one of another class, so callers need
    // a single test.
    return dynamic_cast<ChannelObjectDbase*>(g_resourceDbase.GetRecord(RT_CHANNEL, channel));
}

}  // namespace

ChanAliasEditManager::ChanAliasEditManager() {
    for (int c = 0; c < kChannelCount; ++c) {
        const ChannelObjectDbase* record = PresentChannel(c);
        if (!record)
            continue;
        ChanAliasEntry& first = m_entries[static_cast<size_t>(2 * c)];
        // Site data is stored before the interfaces are looked at, so it is kept even when
        // interface 0 has no data.
        first.m_nSiteMode = record->GetSiteMode();
        QStringList& sites = first.m_lists[ALIAS_SITE];
        sites = record->GetSiteNames();
        // Gives each interface one name slot: 1 name with 3 interfaces becomes 3 entries, the last
        // two empty. SetAlias cannot grow a list, so the slots must exist from here on.
        sites.resize(std::max(0, record->GetInterfaceCount()));
        // Only site mode 2 fills the second entry. Otherwise that entry keeps type -1 and empty
        // lists, and its counts read 0 except for ALIAS_SITE.
        const int interfaces = record->GetSiteMode() == 2 ? 2 : 1;
        for (int k = 0; k < interfaces; ++k) {
            const ChannelInterfaceData* data = record->GetInterface(k);
            if (!data)
                continue;
            ChanAliasEntry& entry = m_entries[static_cast<size_t>(2 * c + k)];
            entry.m_nSignalingType = data->m_nSignalingType;
            entry.m_nMobileType = data->m_nMobileType;
            entry.m_nCkrMask = data->m_nCkrMask;
            entry.m_lists[ALIAS_FREQUENCY] = data->m_frequencyNames;
            entry.m_lists[ALIAS_MOBILE_KEY] = data->m_mobileKeyNames;
            entry.m_lists[ALIAS_MOBILE_SOFTKEY] = data->m_softKeyNames;
            entry.m_lists[ALIAS_CKR] = data->m_ckrNames;
            entry.m_lists[ALIAS_TALKGROUP] = data->m_talkgroupNames;
        }
    }
}

ChanAliasEditManager::~ChanAliasEditManager() = default;

const ChanAliasEditManager::ChanAliasEntry* ChanAliasEditManager::Entry(int channel,
                                                                        int interfaceIndex) const {
    if (channel < 0 || channel >= kChannelCount || interfaceIndex < 0 || interfaceIndex > 1)
        return nullptr;
    // Channel 5, interface 1 is entry 11.
    return &m_entries[static_cast<size_t>(2 * channel + interfaceIndex)];
}

ChanAliasEditManager::ChanAliasEntry* ChanAliasEditManager::Entry(int channel, int interfaceIndex) {
    // std::as_const picks the const overload; without it this method would call itself without
    // end.
    return const_cast<ChanAliasEntry*>(std::as_const(*this).Entry(channel, interfaceIndex));
}

const QStringList* ChanAliasEditManager::List(int channel, int interfaceIndex, int kind) const {
    if (kind < 0 || kind >= kKindCount)
        return nullptr;
    const ChanAliasEntry* entry = Entry(channel, interfaceIndex);
    if (!entry)
        return nullptr;
    // The interface was checked above, so interface 2 yields null for sites too. The second lookup
    // cannot fail, because the channel has already passed.
    if (kind == ALIAS_SITE)
        entry = Entry(channel, 0);
    return &entry->m_lists[static_cast<size_t>(kind)];
}

QString ChanAliasEditManager::GetAlias(int channel, int interfaceIndex, int kind, int index) const {
    const QStringList* list = List(channel, interfaceIndex, kind);
    if (!list || index < 0 || index >= list->size())
        return {};
    return list->at(index);
}

void ChanAliasEditManager::SetAlias(int channel, int interfaceIndex, int kind, int index,
                                    const QString& name) {
    // Casting const away is allowed because this method is not const, so m_entries is modifiable
    // here.
    auto* list = const_cast<QStringList*>(List(channel, interfaceIndex, kind));
    if (!list || index < 0 || index >= list->size())
        return;
    (*list)[index] = name;
}

int ChanAliasEditManager::GetAliasCount(int channel, int interfaceIndex, int kind) const {
    const QStringList* list = List(channel, interfaceIndex, kind);
    return list ? static_cast<int>(list->size()) : 0;
}

int ChanAliasEditManager::GetSiteMode(int channel) const {
    const ChanAliasEntry* entry = Entry(channel, 0);
    return entry ? entry->m_nSiteMode : 0;
}

int ChanAliasEditManager::GetMobileType(int channel, int interfaceIndex) const {
    const ChanAliasEntry* entry = Entry(channel, interfaceIndex);
    return entry && entry->m_nSignalingType == CHAN_SIG_MOBILE ? entry->m_nMobileType : 0;
}

int ChanAliasEditManager::GetCkrMask(int channel, int interfaceIndex) const {
    const ChanAliasEntry* entry = Entry(channel, interfaceIndex);
    // The 0 for other signalling types makes BuildAliasRows return no CKR rows and
    // IsAliasListEditable refuse the list.
    return entry && entry->m_nSignalingType == CHAN_SIG_CONV_PAVO ? entry->m_nCkrMask : 0;
}

void ChanAliasEditManager::ApplyChanges() {
    bool frequencyChanged = false;
    for (int c = 0; c < kChannelCount; ++c) {
        ChannelObjectDbase* record = PresentChannel(c);
        if (!record)
            continue;
        bool changed = false;
        bool softKeysChanged = false;
        const ChanAliasEntry& first = m_entries[static_cast<size_t>(2 * c)];
        const QStringList& sites = first.m_lists[ALIAS_SITE];
        // Slots added by the constructor count as a difference, so a record with fewer names than
        // interfaces receives the padded list even if no name was typed.
        if (record->GetSiteMode() != 0 && sites != record->GetSiteNames() &&
            first.m_nSiteMode == record->GetSiteMode() && sites.size() == record->GetInterfaceCount()) {
            record->SiteNames() = sites;
            changed = true;
        }
        // The live mode decides how many interfaces are visited. If it became 2 after the copy was
        // made, the second entry is still blank, and the type, count and mask tests below keep its
        // empty lists out of the record.
        const int interfaces = record->GetSiteMode() == 2 ? 2 : 1;
        for (int k = 0; k < interfaces; ++k) {
            ChannelInterfaceData* data = record->GetInterface(k);
            if (!data)
                continue;
            const ChanAliasEntry& entry = m_entries[static_cast<size_t>(2 * c + k)];
            const auto& lists = entry.m_lists;
            const int type = data->m_nSignalingType;
            if (type == CHAN_SIG_MOBILE) {
                // Mobile key names depend on the mobile type, so names copied for another type are
                // dropped. Only this interface is skipped; a change already noted for the channel
                // still counts.
                if (entry.m_nSignalingType != CHAN_SIG_MOBILE || entry.m_nMobileType != data->m_nMobileType)
                    continue;
                if (lists[ALIAS_MOBILE_KEY] != data->m_mobileKeyNames) {
                    data->m_mobileKeyNames = lists[ALIAS_MOBILE_KEY];
                    changed = true;
                }
                if (lists[ALIAS_MOBILE_SOFTKEY] != data->m_softKeyNames) {
                    data->m_softKeyNames = lists[ALIAS_MOBILE_SOFTKEY];
                    changed = true;
                    softKeysChanged = true;
                }
            } else if (type == CHAN_SIG_TREVI) {
                const QStringList& talkgroups = lists[ALIAS_TALKGROUP];
                if (data->m_nTalkgroupCount != 0 && talkgroups != data->m_talkgroupNames &&
                    talkgroups.size() == data->m_nTalkgroupCount) {
                    record->SetTalkgroupNames(k, talkgroups);
                    changed = true;
                }
            } else {
                const QStringList& frequencies = lists[ALIAS_FREQUENCY];
                // A single frequency is not written back, in line with IsAliasListEditable, which
                // refuses a one-entry list of this kind.
                if (data->m_nFrequencyCount > 1 && frequencies != data->m_frequencyNames &&
                    frequencies.size() == data->m_nFrequencyCount) {
                    data->m_frequencyNames = frequencies;
                    changed = true;
                    frequencyChanged = true;
                }
                // Tested apart from the frequencies, since a conventional digital interface has
                // both lists and either may have changed alone.
                if (type == CHAN_SIG_CONV_PAVO && data->m_nCkrMask != 0 &&
                    lists[ALIAS_CKR] != data->m_ckrNames && entry.m_nCkrMask == data->m_nCkrMask) {
                    data->m_ckrNames = lists[ALIAS_CKR];
                    changed = true;
                }
            }
        }
        // Runs after both interfaces, so several changed lists cause one refresh. The names are
        // already in the record when its display text is rebuilt, and the views are told last.
        // Changed soft keys ask for CHAN_UPD_ALL, other names for CHAN_UPD_TITLE.
        if (changed) {
            tavro::Link<shell::ConsoleDocLink>().SetConfigModified(true);
            record->UpdateDisplayText(false);
            console::UpdateViews(c, RT_CHANNEL, softKeysChanged ? CHAN_UPD_ALL : CHAN_UPD_TITLE);
        }
    }
    // Waits until the loop ends, so the combo is refilled once, after the last channel has its new
    // names.
    if (frequencyChanged)
        tavro::Link<console::PagingLink>().FillFrequencyCombo();
}
