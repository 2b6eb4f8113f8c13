#pragma once
// The working copy of the channel sheet's Summary List page, without a window:
// every configured channel on one side, the summary list's members on the
// other, both sorted by name, and the rules of moving, copying and pasting
// between them. The page's two list controls replay what this model does; OK
// writes the members into the summary-list record (ApplySummaryListMembers).

#include <QtCore/QString>

#include <vector>

namespace dialogs {

// The highest channel id a summary list can hold.
inline constexpr int kSummaryListMaxChannel = 127;

struct SummaryListRow {
    int channelId = -1;
    QString name;
    QString signaling;
    // Marked for pasting into the members (available rows only).
    bool cut = false;
};

// Where a row with this text goes in rows sorted ascending by text, case
// folded: after the rows of equal text.
int SortedInsertPosition(const std::vector<SummaryListRow>& rows, const QString& name);

class ChannelSummaryListModel {
public:
    // Available: each present, enabled channel 0-127 with the signalling type of
    // its interface 0; members: those the summary-list record holds.
    void Load();

    const std::vector<SummaryListRow>& Available() const { return m_available; }
    const std::vector<SummaryListRow>& Members() const { return m_members; }
    // The member row of the channel, -1 when it is not a member.
    int FindMember(int channelId) const;
    std::vector<int> MemberIds() const;

    // "->": the channels of these available rows, in list order, that may be
    // members and are not yet; the member row index of each insertion at the
    // moment it was made (replaying them in order rebuilds the list).
    std::vector<int> AddFromAvailable(const std::vector<int>& availableRows);
    // "<-" and Delete: removes these member rows.
    void RemoveMembers(std::vector<int> memberRows);

    // Ctrl+C in the available list: the cut mark follows the selection
    // exactly. False, and nothing changed, without a selection.
    bool MarkAvailableSelection(const std::vector<int>& availableRows);
    // Ctrl+C in the members list: only the selected members' channels are
    // marked. False, and nothing changed, without a selection.
    bool MarkMembersSelection(const std::vector<int>& memberRows);
    // Ctrl+V in the members list: every marked channel that may be a member
    // and is not yet one is added, in available-list order; as AddFromAvailable.
    std::vector<int> Paste();

private:
    // Inserts the available row's channel when allowed; its member index or -1.
    int InsertMember(const SummaryListRow& row);

    std::vector<SummaryListRow> m_available;
    std::vector<SummaryListRow> m_members;
};

// What applying the members did, for the caller and its tests.
struct SummaryListApplyResult {
    bool recordFound = false;
    // The set of channels shown on this console changed: bitset sent.
    bool shownSetChanged = false;
    // The record holds other channels, or in another order: configuration modified.
    bool membersChanged = false;
    std::vector<int> becameShown;
    std::vector<int> becameHidden;
};

// Rewrites the summary-list record (type 134, id 0) with these channels in
// this order (only present, enabled ones are taken). While a summary list is
// shown on this console, channels shown nowhere else that join get their
// emergencies back in the activity log and those that leave lose their
// entries, and the channel bitset goes to the back-end. Any change of the
// members marks the configuration modified (they are saved in the file).
// Every summary list view rebuilds its rows.
SummaryListApplyResult ApplySummaryListMembers(const std::vector<int>& memberIds);

}  // namespace dialogs
