#pragma once
// ChanAliasEditManager: the channel configuration sheet's working copy of every
// channel's name lists (frequencies, mobile keys, soft keys, CKRs, sites,
// talkgroups), taken from the channel records when the sheet opens and copied
// back by ApplyChanges only. Entry 2c + k is interface k (0 or 1) of channel c;
// the site list lives in the channel's first entry.

#include "console/channel_codes.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <array>

class ChanAliasEditManager {
public:
    static constexpr int kChannelCount = 128;
    static constexpr int kEntryCount = 2 * kChannelCount;
    static constexpr int kKindCount = 6;

    struct ChanAliasEntry {
        int m_nSignalingType = -1;  // of the interface when the copy was made; -1 none
        int m_nMobileType = 0;
        int m_nCkrMask = 0;
        int m_nSiteMode = 0;                          // the channel's, in its first entry
        std::array<QStringList, kKindCount> m_lists;  // by ChanAliasKind
    };

    // Copies the lists of every present channel record.
    ChanAliasEditManager();
    virtual ~ChanAliasEditManager();

    // Empty when out of range (channel above 127, interface above 1, kind outside
    // 0-5, index outside the list). ALIAS_SITE is the channel's list whatever the interface.
    QString GetAlias(int channel, int interfaceIndex, int kind, int index) const;
    // Replaces an existing name; never grows a list.
    void SetAlias(int channel, int interfaceIndex, int kind, int index, const QString& name);
    // The list's length; 0 out of range.
    int GetAliasCount(int channel, int interfaceIndex, int kind) const;
    int GetSiteMode(int channel) const;
    // The copied mobile type of a mobile interface, else 0.
    int GetMobileType(int channel, int interfaceIndex) const;
    // The copied CKR mask of a conventional digital interface, else 0.
    int GetCkrMask(int channel, int interfaceIndex) const;

    // Copies back every list that differs from its record and still fits it
    // (same count, same signalling and mobile type, same CKR mask), marks the
    // configuration modified and refreshes each changed channel; refills the
    // manual paging dialog's frequencies when a frequency name changed.
    void ApplyChanges();

private:
    const ChanAliasEntry* Entry(int channel, int interfaceIndex) const;
    ChanAliasEntry* Entry(int channel, int interfaceIndex);
    // The list of kind (the site list from the channel's first entry); null out of range.
    const QStringList* List(int channel, int interfaceIndex, int kind) const;

    std::array<ChanAliasEntry, kEntryCount> m_entries;
};
