/*
 * Keeps two name-sorted row lists, the enabled channels and those of them in the summary list, and
 * writes chosen members back to the record. Load fills both lists from the resource database;
 * after that the editing methods touch only these copies. Adding and pasting both go through
 * InsertMember, which holds the range and no-duplicates rules, while copying merely sets cut marks
 * on available rows for Paste to read. ApplySummaryListMembers works on the record alone and takes
 * plain ids, such as those MemberIds returns.
 */
#include "dialogs/channel_summary_list_model.h"

#include "console/actlog_link.h"
#include "console/bitset_msgs.h"
#include "console/channel_object_dbase.h"
#include "console/resource_dbase.h"
#include "console/summary_list_dbase.h"
#include "console/view_refresh.h"
#include "foundation/link.h"
#include "shell/console_doc_link.h"

#include <algorithm>
#include <memory>

namespace dialogs {

namespace {

constexpr int kSummaryListId = 0;
// The temporary copy of the record's channels made while applying.
constexpr int kTemporaryRecordId = 255;
constexpr int kTemporaryRecordCategory = 5;

SummaryListObjectDbase* summaryListRecord() {
    return static_cast<SummaryListObjectDbase*>(g_resourceDbase.GetRecord(RT_SUMMARY_LIST, kSummaryListId));
}

}  // namespace

// A binary search, so rows must already be sorted with the same case-insensitive comparison. For
// rows Alpha, fire, Police the name FIRE gives 2, because Police is the first row that sorts
// strictly after it.
int SortedInsertPosition(const std::vector<SummaryListRow>& rows, const QString& name) {
    const auto after =
        std::upper_bound(rows.begin(), rows.end(), name, [](const QString& text, const auto& row) {
            return QString::compare(text, row.name, Qt::CaseInsensitive) < 0;
        });
    return static_cast<int>(after - rows.begin());
}

void ChannelSummaryListModel::Load() {
    m_available.clear();
    m_members.clear();
    const SummaryListObjectDbase* summary = summaryListRecord();
    for (int id = 0; id <= kSummaryListMaxChannel; ++id) {
        const auto* channel =
            static_cast<const ChannelObjectDbase*>(g_resourceDbase.GetRecord(RT_CHANNEL, id));
        if (!channel || channel->IsEnabled() != 1)
            continue;
        SummaryListRow row{id, channel->GetName(), channel->GetSignalingTypeName(0)};
        m_available.insert(m_available.begin() + SortedInsertPosition(m_available, row.name), row);
        // Without a summary-list record the members stay empty. Members take name order here, not
        // the record's own, so writing MemberIds back can reorder the record even when nothing was
        // moved.
        if (summary && summary->ContainsChannel(id))
            m_members.insert(m_members.begin() + SortedInsertPosition(m_members, row.name), row);
    }
}

int ChannelSummaryListModel::FindMember(int channelId) const {
    for (std::size_t i = 0; i < m_members.size(); ++i) {
        if (m_members[i].channelId == channelId)
            return static_cast<int>(i);
    }
    return -1;
}

std::vector<int> ChannelSummaryListModel::MemberIds() const {
    std::vector<int> ids;
    for (const SummaryListRow& row : m_members)
        ids.push_back(row.channelId);
    return ids;
}

int ChannelSummaryListModel::InsertMember(const SummaryListRow& row) {
    if (row.channelId < 0 || row.channelId > kSummaryListMaxChannel || FindMember(row.channelId) >= 0)
        return -1;
    const int at = SortedInsertPosition(m_members, row.name);
    SummaryListRow member = row;
    member.cut = false;
    m_members.insert(m_members.begin() + at, member);
    return at;
}

std::vector<int> ChannelSummaryListModel::AddFromAvailable(const std::vector<int>& availableRows) {
    std::vector<int> sorted = availableRows;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> inserted;
    // Indexes out of range are skipped, and a repeated one is refused by InsertMember the second
    // time. With available A, B, C and member B, rows 2 and 0 add A at 0 and then C at 2, so the
    // result is 0, 2.
    for (int row : sorted) {
        if (row < 0 || row >= static_cast<int>(m_available.size()))
            continue;
        if (const int at = InsertMember(m_available[static_cast<std::size_t>(row)]); at >= 0)
            inserted.push_back(at);
    }
    return inserted;
}

void ChannelSummaryListModel::RemoveMembers(std::vector<int> memberRows) {
    // Rows are erased from the highest down so that the remaining indexes stay right: for 1 and 3,
    // erasing 1 first would make 3 point at the former row 4. Duplicates are dropped beforehand,
    // as a second erase at the same index would take the next member.
    std::sort(memberRows.begin(), memberRows.end());
    memberRows.erase(std::unique(memberRows.begin(), memberRows.end()), memberRows.end());
    for (auto it = memberRows.rbegin(); it != memberRows.rend(); ++it) {
        if (*it >= 0 && *it < static_cast<int>(m_members.size()))
            m_members.erase(m_members.begin() + *it);
    }
}

bool ChannelSummaryListModel::MarkAvailableSelection(const std::vector<int>& availableRows) {
    if (availableRows.empty())
        return false;
    for (SummaryListRow& row : m_available)
        row.cut = false;
    for (int row : availableRows) {
        if (row >= 0 && row < static_cast<int>(m_available.size()))
            m_available[static_cast<std::size_t>(row)].cut = true;
    }
    return true;
}

bool ChannelSummaryListModel::MarkMembersSelection(const std::vector<int>& memberRows) {
    if (memberRows.empty())
        return false;
    // Member rows carry no mark of their own, so the selection is turned into channel ids and
    // marked on the available rows, where Paste looks.
    std::vector<int> ids;
    for (int row : memberRows) {
        if (row >= 0 && row < static_cast<int>(m_members.size()))
            ids.push_back(m_members[static_cast<std::size_t>(row)].channelId);
    }
    for (SummaryListRow& row : m_available)
        row.cut = std::find(ids.begin(), ids.end(), row.channelId) != ids.end();
    return true;
}

std::vector<int> ChannelSummaryListModel::Paste() {
    std::vector<int> inserted;
    // The marks stay set after a paste, so a member removed later can be pasted again; pasting
    // twice in a row adds nothing the second time.
    for (const SummaryListRow& row : m_available) {
        if (!row.cut)
            continue;
        if (const int at = InsertMember(row); at >= 0)
            inserted.push_back(at);
    }
    return inserted;
}

SummaryListApplyResult ApplySummaryListMembers(const std::vector<int>& memberIds) {
    SummaryListApplyResult result;
    SummaryListObjectDbase* summary = summaryListRecord();
    if (!summary)
        return result;
    result.recordFound = true;

    // Only while a summary list is shown here do its channels count as shown on
    // this console; the copy tells which of them were shown before.
    std::unique_ptr<SummaryListObjectDbase> before;
    if (summary->m_nViewCount != 0) {
        before = std::make_unique<SummaryListObjectDbase>(kTemporaryRecordId, QStringLiteral("Bidon"),
                                                          RT_SUMMARY_LIST, kTemporaryRecordCategory);
        for (int i = 0; i < summary->GetChannelCount(); ++i)
            before->AddChannelRecord(summary->FindChannel(i, true));
    }

    // Must be read before RemoveAllChannels empties the record, since the test for changed members
    // needs the old order.
    std::vector<int> membersBefore;
    for (int i = 0; i < summary->GetChannelCount(); ++i)
        membersBefore.push_back(summary->FindChannel(i, true)->GetId());

    auto& actLog = tavro::Link<console::ActLogEventsLink>();
    summary->RemoveAllChannels();
    for (int id : memberIds) {
        summary->AddChannel(id);
        if (!before)
            continue;
        const PageObjectDbase* channel = g_resourceDbase.GetRecord(RT_CHANNEL, id);
        // A channel the record did not take (no longer enabled) is not shown.
        if (channel && channel->m_nViewCount == 0 && summary->ContainsChannel(id) &&
            !before->ContainsChannel(id)) {
            result.becameShown.push_back(id);
            actLog.RestoreChannelEmergencies(id);
        }
    }
    // The reverse test, for channels that left. If the record goes from 3, 5 to 5, 9 and none of
    // them has a view of its own, 9 became shown, 3 became hidden and 5 is in neither list.
    if (before) {
        for (int i = 0; i < before->GetChannelCount(); ++i) {
            const ChannelObjectDbase* channel = before->FindChannel(i, true);
            if (channel->m_nViewCount == 0 && !summary->ContainsChannel(channel->GetId())) {
                result.becameHidden.push_back(channel->GetId());
                actLog.RemoveChannelEntries(channel->GetId());
            }
        }
        before.reset();
    }

    result.shownSetChanged = !result.becameShown.empty() || !result.becameHidden.empty();
    if (result.shownSetChanged)
        PcCopChannelBitsetMsg().Send();
    // The members are kept in the configuration file: any change of them is one to save.
    std::vector<int> membersAfter;
    for (int i = 0; i < summary->GetChannelCount(); ++i)
        membersAfter.push_back(summary->FindChannel(i, true)->GetId());
    // Compares what the record took, not memberIds, so an id it refused does not count as a
    // change.
    result.membersChanged = membersAfter != membersBefore;
    if (result.membersChanged)
        tavro::Link<shell::ConsoleDocLink>().SetConfigModified(true);
    console::UpdateViews(kSummaryListId, RT_SUMMARY_LIST, console::kUpdListChannels, -1);
    return result;
}

}  // namespace dialogs
