#pragma once
// What the Aliases page of the channel configuration sheet shows and keeps,
// without its windows: the default name of each entry, the rows of one list,
// whether the list can be edited, how the edited rows go back into the working
// copy, and how a typed name is cleaned.

#include "dialogs/chan_alias_edit_manager.h"

#include <QtCore/QString>

#include <vector>

namespace dialogs {

// One row of the alias list: the name (editable) and the default name beside it.
struct AliasRow {
    QString m_csAlias;
    QString m_csDefaultName;
};

// The default name of entry index of a kind for the channel and interface of the working copy.
QString DefaultAliasName(const ChanAliasEditManager& aliases, int channel, int interfaceIndex, int kind,
                         int index);
// The rows of the list: every entry, but for ALIAS_CKR only the keys in the interface's CKR mask.
std::vector<AliasRow> BuildAliasRows(const ChanAliasEditManager& aliases, int channel, int interfaceIndex,
                                     int kind);
// A list with no entry, a one-entry list (except a talkgroup) and a CKR list
// without a CKR mask are shown but cannot be edited.
bool IsAliasListEditable(const ChanAliasEditManager& aliases, int channel, int interfaceIndex, int kind);
// Writes the rows back: row i to entry i; CKR rows to the key their default name
// names. Keys without a row (outside the CKR mask) keep their names.
void StoreAliasRows(ChanAliasEditManager& aliases, int channel, int interfaceIndex, int kind,
                    const std::vector<AliasRow>& rows);

// How many characters the in-place editor takes: 3 for soft keys, else 16.
int AliasEditLimit(int kind);
// The longest name kept.
inline constexpr int kAliasMaxLength = 16;

struct SanitizedAlias {
    QString m_csText;    // empty: the row keeps its name
    int m_nRemoved = 0;  // characters taken out (the operator is warned when above 0)
};
// Trims the typed name and removes every '&'; for soft keys also the characters
// a file name cannot hold (/\:*?"<>|), then upper case. A result longer than
// kAliasMaxLength is refused (empty text).
SanitizedAlias SanitizeAlias(const QString& typed, int kind);

}  // namespace dialogs
