/*
 * Turns presses, clicks and menu choices on a channel's feature rows into commands on its
 * ChannelObjectDbase, and the channel's state back into check marks and menu items. A menu goes
 * through PrepareFeatureMenu first, which fills and prunes it, then through
 * UpdateFeatureMenuChecks, which relies on the pruned positions; the chosen id then goes to
 * RunFeatureMenuCommand. Key and auxiliary rows send one command when pressed and one when
 * released, paired by RowPressState, while toggle rows act in RunRowClick. The volume slider and
 * talkgroup list helpers only compute what to send or show and leave the sending to their caller.
 */
#include "dialogs/channel_features_actions.h"

#include "console/actlog_link.h"
#include "console/channel_object_dbase.h"
#include "console/resource_types.h"
#include "console/view_refresh.h"
#include "dialogs/channel_features_rows.h"
#include "foundation/link.h"
#include "foundation/unit_id.h"
#include "resources/menu_resources.h"

#include <algorithm>

namespace dialogs {

namespace {

// Agrees with the 0xFFFF cut applied to m_nCkrMask: one bit for each of the sixteen keys.
constexpr int kCkrCount = 16;
constexpr int kModeCount = 3;

// The key code of a key row (15-36), or -1.
int KeyOfRow(int row) {
    // Function keys are numbered from 0 by their distance from the first such row. The four rows
    // below have fixed codes, so moving them in the row order does not change what they send.
    if (row >= kRowFirstFunctionKey && row <= kRowLastFunctionKey)
        return row - kRowFirstFunctionKey;
    switch (row) {
        case kRowScrollUp:
            return 20;
        case kRowScrollDown:
            return 21;
        case kRowSelect:
            return 18;
        case kRowMenuHome:
            return 19;
        default:
            return -1;
    }
}

// The position of value's item in a menu that kept only the set bits of mask:
// value minus the clear bits below value's bit.
int PositionInMask(int value, unsigned mask) {
    int clear = 0;
    // With mask 0x15 (bits 0, 2 and 4) and value 4, bits 1 and 3 are clear, so the position is 4 -
    // 2 = 2, the third item kept. The value's own bit must be set for the position to be that of
    // its item.
    for (int bit = 0; bit < value && bit < 32; ++bit)
        if ((mask >> bit & 1u) == 0)
            ++clear;
    return value - clear;
}

QString Numbered(const QString& format, int n) {
    QString text = format;
    return text.replace(QLatin1String("%u"), QString::number(n));
}

}  // namespace

// ---- Press, release and click

bool SendRowPress(ChannelObjectDbase& record, int row) {
    // The distance from the first auxiliary row is the output's index, 0 or 1. The last argument
    // is 1 for a press; SendRowRelease passes 0.
    if (row == kRowAuxIo1 || row == kRowAuxIo2) {
        record.SendAuxIo(row - kRowAuxIo1, 1);
        return true;
    }
    if (const int key = KeyOfRow(row); key >= 0) {
        record.SendKey(key, 1);
        return true;
    }
    return false;
}

bool HasReleaseCommand(int row) {
    // Must accept the same rows as SendRowPress. A row missing here would send its press, but
    // RowPressState would never arm the matching release.
    return row == kRowAuxIo1 || row == kRowAuxIo2 || KeyOfRow(row) >= 0;
}

bool SendRowRelease(ChannelObjectDbase& record, int row) {
    if (row == kRowAuxIo1 || row == kRowAuxIo2) {
        record.SendAuxIo(row - kRowAuxIo1, 0);
        return true;
    }
    if (const int key = KeyOfRow(row); key >= 0) {
        record.SendKey(key, 0);
        return true;
    }
    return false;
}

RowClick RunRowClick(ChannelObjectDbase& record, int row) {
    // Tested before the switch, so a row that opens a menu sends nothing by itself, even if it
    // also had a case below.
    if (IsMenuRow(row))
        return RowClick::Menu;
    switch (row) {
        case kRowRepeatDisable:
            record.SendRepeatDisable();
            break;
        case kRowTakeover:
            record.SendTakeover();
            break;
        case kRowWildcard1:
            record.SendWildcard(1);
            break;
        case kRowWildcard2:
            record.SendWildcard(2);
            break;
        case kRowMuteR2:
            record.SendMuteR2();
            break;
        case kRowPhonePatchInhibit:
            record.SendPatchInhibit();
            break;
        case kRowScanControl:
            record.SendScanControl();
            break;
        case kRowAutoKey:
            record.SendAutoKey();
            break;
        case kRowKeyIndex:
            record.SendKeyIndex();
            break;
        case kRowGroupCallArea:
            record.ToggleTreviGroupCallArea();
            break;
        case kRowGroupCallModifier:
            record.ToggleTreviGroupCallModifier();
            break;
        case kRowPrivateId:
            // Nothing is sent for this row or the three window rows below; the result tells the
            // caller what to do instead.
            return RowClick::PrivateIdKeypad;
        case kRowExitActiveService:
            record.SendTreviExitActiveService();
            break;
        case kRowMarkerTone:
            record.SendMarkerTone();
            break;
        case kRowClose:
            return RowClick::Close;
        case kRowDefaultPosition:
            return RowClick::DefaultPosition;
        case kRowSwitchToKeypad:
            return RowClick::SwitchToKeypad;
        default:
            // Key and auxiliary rows have no case here, because their commands belong to the press
            // and the release. A click on them must not send a third one.
            break;
    }
    return RowClick::None;
}

void RowPressState::OnPressed(ChannelObjectDbase* record, int row, int controlId) {
    // Recorded before the early return, so the id always names the last control pressed, even when
    // that press sends nothing.
    m_controlId = controlId;
    // The frequency row only opens its menu.
    if (!record || row == kRowFrequency)
        return;
    SendRowPress(*record, row);
    // A kSpace state already set survives the press; the other states become kMouse.
    if (m_state != kSpace)
        m_state = kMouse;
    // The release command lives in this callback, and OnReleased merely ends the hold. The
    // callback keeps the record pointer and this, so both objects must still exist when it runs.
    // It also clears the control id and the state, which makes a second release of the same
    // control fail the comparison in OnReleased.
    if (HasReleaseCommand(row))
        m_held.Take(controlId, [this, record, row] {
            SendRowRelease(*record, row);
            m_controlId = 0;
            m_state = kNone;
        });
}

void RowPressState::OnReleased(ChannelObjectDbase* record, int row, int controlId) {
    if (!record)
        return;
    // Rows with a release command leave m_state to the callback armed in OnPressed; other rows
    // have no callback, so the state is reset at the end of this method.
    if (HasReleaseCommand(row)) {
        // Only the release of the row that was pressed counts, once.
        if (controlId == m_controlId)
            m_held.End(controlId);
        return;
    }
    m_state = kNone;
}

// ---- Row menus

void SetMenuItemCount(FeatureMenu& menu, int n, int firstId, const QString& format) {
    n = std::max(n, 0);
    // One item stays even when n is 0, because PrepareFeatureMenu recognises a menu by its first
    // item and could not refill an empty one.
    while (static_cast<int>(menu.size()) > n && menu.size() > 1)
        menu.pop_back();
    // Only added items get an id and a text here; items already present keep theirs. Growing one
    // item to three with "Site %u" adds firstId + 1 as "Site 2" and firstId + 2 as "Site 3".
    while (static_cast<int>(menu.size()) < n) {
        const int position = static_cast<int>(menu.size());
        menu.push_back({firstId + position, format.isEmpty() ? QString() : Numbered(format, position + 1)});
    }
}

namespace {

// Names the first items from names, up to the menu's length.
void TakeNames(FeatureMenu& menu, const QStringList& names, int limit) {
    // The smallest of the three lengths wins, so a short name list leaves the remaining items with
    // the text they had.
    const int n = std::min({static_cast<int>(menu.size()), static_cast<int>(names.size()), limit});
    for (int p = 0; p < n; ++p)
        menu[static_cast<std::size_t>(p)].text = names[p];
}

// Keeps only the items whose bit is set in mask, counting from the highest
// position down (the first item included).
void PruneByMask(FeatureMenu& menu, unsigned mask) {
    // Going down keeps the positions still to be tested unchanged after an erase. Bit p must stand
    // for item p, so the menu has to be complete on entry: mask 5 on three items removes just the
    // middle one.
    for (int p = static_cast<int>(menu.size()) - 1; p >= 0; --p)
        if ((mask >> p & 1u) == 0)
            menu.erase(menu.begin() + p);
}

// The item ids first..first + count - 1 with their resource texts.
FeatureMenu FixedItems(int firstId, int count) {
    FeatureMenu out;
    for (int i = 0; i < count; ++i)
        out.push_back({firstId + i, {}});
    return out;
}

}  // namespace

int PrepareFeatureMenu(const ChannelObjectDbase& record, FeatureMenu& menu) {
    const ChannelInterfaceData* iface = record.GetCurrentInterface();
    // The emptiness test must precede the use of front() below.
    if (menu.empty() || !iface)
        return kNoMenuRow;
    // The first item's id tells which menu this is. A CKR, mode or call mode menu that has lost
    // its first item is no longer recognised, so a fresh menu is needed for each preparation.
    switch (menu.front().id) {
        case resources::ID_UNIT_ID_FIRST: {
            const UnitIdQueue& queue = record.GetUnitIdQueue();
            const int n = static_cast<int>(queue.GetCount());
            SetMenuItemCount(menu, n, resources::ID_UNIT_ID_FIRST);
            // With an empty queue the one item left by SetMenuItemCount is not touched. The text
            // is the entry's label; SendQueuedUnitId uses the other half of the pair, the ID
            // itself, found by the same position.
            for (int p = 0; p < n && p < static_cast<int>(menu.size()); ++p) {
                menu[static_cast<std::size_t>(p)].id = resources::ID_UNIT_ID_FIRST + p;
                menu[static_cast<std::size_t>(p)].text = queue.GetAt(static_cast<unsigned>(p)).second;
            }
            return kRowUnitIdQueue;
        }
        case resources::ID_FREQUENCY_FIRST:
            SetMenuItemCount(menu, iface->m_nFrequencyCount, resources::ID_FREQUENCY_FIRST);
            TakeNames(menu, iface->m_frequencyNames, iface->m_nFrequencyCount);
            return kRowFrequency;
        case resources::ID_SITE_FIRST:
            SetMenuItemCount(menu, record.GetInterfaceCount(), resources::ID_SITE_FIRST,
                             QStringLiteral("Site %u"));
            return kRowSite;
        case resources::ID_PRIVATE_LINE_FIRST:
            SetMenuItemCount(menu, iface->m_nPrivateLineCount, resources::ID_PRIVATE_LINE_FIRST,
                             QStringLiteral("Private line &%u"));
            return kRowPrivateLine;
        case resources::ID_CKR_FIRST: {
            // Grown to all sixteen keys first, so that position and key number agree while names
            // and ids are given out. After pruning each item still carries its own key: mask 5
            // leaves ID_CKR_FIRST and ID_CKR_FIRST + 2. A mask without any of the low 16 bits
            // leaves the menu empty.
            SetMenuItemCount(menu, kCkrCount, resources::ID_CKR_FIRST);
            TakeNames(menu, iface->m_ckrNames, kCkrCount);
            for (int p = 0; p < kCkrCount; ++p)
                menu[static_cast<std::size_t>(p)].id = resources::ID_CKR_FIRST + p;
            PruneByMask(menu, static_cast<unsigned>(iface->m_nCkrMask) & 0xFFFFu);
            return kNoMenuRow;
        }
        case resources::ID_MODE_FIRST: {
            // Rebuilt in full rather than edited, so position p stands for bit p when the mask is
            // applied. If the menu resource is not found, the items stay without text.
            FeatureMenu modes = FixedItems(resources::ID_MODE_FIRST, kModeCount);
            const auto* texts = resources::FindMenuResource(FeatureRowAt(kRowEncryptionMode).menuId);
            for (int p = 0; texts && p < kModeCount && p < texts->size(); ++p)
                modes[static_cast<std::size_t>(p)].text = texts->at(p).text;
            menu = std::move(modes);
            PruneByMask(menu, iface->m_nDigitalModeKind);
            return kNoMenuRow;
        }
        case resources::ID_STATUS_FIRST: {
            // The statuses' names are caller-ID aliases of the channel.
            const QString type = QStringLiteral("Trevi Status");
            // Status n belongs to item ID_STATUS_FIRST + n, so the item at ID_STATUS_FIRST itself
            // is not renamed. A number without an alias keeps the item's present text.
            for (int n = 1; n <= 10; ++n) {
                QString alias;
                if (!tavro::Link<console::ActLogLink>().LookupCallerIdAlias(type, QString::number(n),
                                                                            record.GetId(), &alias))
                    continue;
                for (FeatureMenuItem& item : menu)
                    if (item.id == resources::ID_STATUS_FIRST + n)
                        item.text = alias;
            }
            return kNoMenuRow;
        }
        case resources::ID_CALL_MODE_FIRST:
            // The remaining items keep their ids, so checks and commands, which go by id here,
            // still fit after the first one is gone.
            if (iface->m_nTalkgroupCount == 0)
                menu.erase(menu.begin());
            return kNoMenuRow;
        default:
            return kNoMenuRow;
    }
}

void UpdateFeatureMenuChecks(const ChannelObjectDbase& record, FeatureMenu& menu) {
    const ChannelInterfaceData* iface = record.GetCurrentInterface();
    if (!iface)
        return;
    auto in = [](int id, int first, int last) { return id >= first && id <= last; };
    for (std::size_t p = 0; p < menu.size(); ++p) {
        FeatureMenuItem& item = menu[p];
        const int id = item.id;
        const int position = static_cast<int>(p);
        if (in(id, resources::ID_DISPLAY_SMALL, resources::ID_DISPLAY_FULL)) {
            item.checked = iface->m_nDisplaySize == id - resources::ID_DISPLAY_SMALL;
        } else if (in(id, resources::ID_FREQUENCY_FIRST, resources::ID_FREQUENCY_LAST)) {
            // The frequency counts from 1: a value of 3 ticks ID_FREQUENCY_FIRST + 2, and 0 ticks
            // nothing.
            item.checked = iface->m_nFrequency - 1 == id - resources::ID_FREQUENCY_FIRST;
        } else if (in(id, resources::ID_SITE_FIRST, resources::ID_SITE_LAST)) {
            const int index = id - resources::ID_SITE_FIRST;
            // Items past the interface count lose both check and text. For known sites the
            // channel's own name replaces the numbered text set by PrepareFeatureMenu.
            const bool known = index < record.GetInterfaceCount();
            item.checked = known && index == record.GetSelectedInterface();
            item.text =
                known && index < record.GetSiteNames().size() ? record.GetSiteNames()[index] : QString();
        } else if (in(id, resources::ID_PRIVATE_LINE_FIRST, resources::ID_PRIVATE_LINE_LAST)) {
            item.checked = iface->m_nPrivateLine - 1 == id - resources::ID_PRIVATE_LINE_FIRST;
        } else if (in(id, resources::ID_CLEAR, resources::ID_CODED)) {
            item.checked = iface->m_nEncryption == id - resources::ID_CLEAR;
        } else if (in(id, resources::ID_CKR_FIRST, resources::ID_CKR_LAST)) {
            // Compared by place in the pruned menu, not by id: with mask 5 and selected key 2, one
            // clear bit lies below it, so the second item is ticked.
            item.checked = position == PositionInMask(iface->m_nSelectedKey,
                                                      static_cast<unsigned>(iface->m_nCkrMask) & 0xFFFFu);
        } else if (in(id, resources::ID_MODE_FIRST, resources::ID_MODE_LAST)) {
            item.checked = position == PositionInMask(iface->m_nMode, iface->m_nDigitalModeKind);
        } else if (in(id, resources::ID_CALL_MODE_FIRST, resources::ID_CALL_MODE_LAST)) {
            // Call modes count from 1, so mode 1 ticks ID_CALL_MODE_FIRST. Statuses in the next
            // branch count from 0.
            item.checked = id == resources::ID_CALL_MODE_FIRST - 1 + iface->m_nCallMode;
        } else if (in(id, resources::ID_STATUS_FIRST, resources::ID_STATUS_LAST)) {
            item.checked = iface->m_nTreviStatus == id - resources::ID_STATUS_FIRST;
        }
    }
}

bool SendQueuedUnitId(ChannelObjectDbase& record, int entry) {
    const ChannelInterfaceData* iface = record.GetCurrentInterface();
    if (!iface || (iface->m_nUnitIdFormat != 6 && iface->m_nUnitIdFormat != 7))
        return false;
    // The queue may have shrunk since the menu was shown. GetAt then returns its empty entry, and
    // a negative entry number becomes a huge unsigned one with the same result.
    const QString id = record.GetUnitIdQueue().GetAt(static_cast<unsigned>(entry)).first;
    // Picking the ID that is already the private ID sends nothing.
    if (CheckUnitIdText(iface->m_nUnitIdFormat, id) != UNIT_ID_VALID || id == record.GetTreviPrivateId())
        return false;
    record.SendTreviPrivateId(id);
    return true;
}

bool RunFeatureMenuCommand(ChannelObjectDbase& record, int id) {
    ChannelInterfaceData* iface = record.GetCurrentInterface();
    if (!iface)
        return false;
    auto in = [id](int first, int last) { return id >= first && id <= last; };
    if (in(resources::ID_UNIT_ID_FIRST, resources::ID_UNIT_ID_LAST)) {
        // The result of the send is not passed on: true from this method means that the id belongs
        // to a feature menu, not that a command went out.
        SendQueuedUnitId(record, id - resources::ID_UNIT_ID_FIRST);
    } else if (in(resources::ID_DISPLAY_SMALL, resources::ID_DISPLAY_FULL)) {
        // A local choice: every view of the channel lays itself out again.
        iface->m_nDisplaySize = id - resources::ID_DISPLAY_SMALL;
        console::UpdateViews(record.GetId(), RT_CHANNEL, CHAN_UPD_ALL, -1);
    } else if (in(resources::ID_FREQUENCY_FIRST, resources::ID_FREQUENCY_LAST)) {
        // Frequencies, private lines and call modes are sent counting from 1; sites, keys, modes
        // and statuses are sent counting from 0.
        record.SendFrequency(id - resources::ID_FREQUENCY_FIRST + 1);
    } else if (in(resources::ID_SITE_FIRST, resources::ID_SITE_LAST)) {
        if (id - resources::ID_SITE_FIRST != record.GetSelectedInterface())
            record.SendSite(id - resources::ID_SITE_FIRST);
    } else if (in(resources::ID_PRIVATE_LINE_FIRST, resources::ID_PRIVATE_LINE_LAST)) {
        record.SendPrivateLine(id - resources::ID_PRIVATE_LINE_FIRST + 1);
    } else if (in(resources::ID_CLEAR, resources::ID_CODED)) {
        // SendClearCoded takes no target value, so the choice is compared with the present state
        // first, and picking the ticked item sends nothing.
        if (id - resources::ID_CLEAR != iface->m_nEncryption)
            record.SendClearCoded();
    } else if (in(resources::ID_CKR_FIRST, resources::ID_CKR_LAST)) {
        // Works from the id, which survives pruning: ID_CKR_FIRST + 2 sends key 2 even when it is
        // the second item shown.
        record.SendCkr(id - resources::ID_CKR_FIRST);
    } else if (in(resources::ID_MODE_FIRST, resources::ID_MODE_LAST)) {
        record.SendMode(id - resources::ID_MODE_FIRST);
    } else if (in(resources::ID_CALL_MODE_FIRST, resources::ID_CALL_MODE_LAST)) {
        record.SendTreviCallMode(id - resources::ID_CALL_MODE_FIRST + 1);
    } else if (in(resources::ID_STATUS_FIRST, resources::ID_STATUS_LAST)) {
        record.SendTreviStatus(id - resources::ID_STATUS_FIRST);
    } else {
        return false;
    }
    return true;
}

// ---- Volume slider

int VolumeSliderState::OnAction(SliderAction action, int position) {
    // Returns the position to send, or -1 for none, so that one gesture sends one volume. A drag
    // released at 40 returns 40 at ThumbPosition and -1 at the EndTrack after it.
    switch (action) {
        case SliderAction::ThumbPosition:
            m_bThumbReleased = true;
            return position;
        case SliderAction::ThumbTrack:
            return -1;
        case SliderAction::EndTrack:
            // A drag was sent at the thumb's release already.
            return m_bThumbReleased ? -1 : position;
        case SliderAction::Step:
            // EndTrack leaves the flag set, so it has to be cleared here; otherwise a step made
            // after a drag would end without sending its position.
            m_bThumbReleased = false;
            return -1;
    }
    return -1;
}

// ---- Talkgroup list

TalkgroupList RefillTalkgroupList(const std::vector<TalkgroupListItem>& current, const QStringList& names,
                                  int talkgroupCount, int talkgroup, const QString& placeholder) {
    TalkgroupList out;
    // A placeholder stands for a talkgroup outside the names, so a list holding one is rebuilt
    // from them to drop it. Other lists are kept as they are, and names is then not read.
    const bool rebuild = current.empty() ||
                         std::any_of(current.begin(), current.end(),
                                     [&](const TalkgroupListItem& item) { return item.text == placeholder; });
    if (rebuild) {
        out.items.reserve(static_cast<std::size_t>(std::max(talkgroupCount, 0)));
        for (int n = 0; n < names.size(); ++n)
            out.items.push_back({names[n], static_cast<unsigned>(n + 1)});
    } else {
        out.items = current;
    }
    // Matched by item data, not by place: the first name carries 1, the second 2, and so on.
    for (std::size_t i = 0; i < out.items.size(); ++i)
        if (static_cast<int>(out.items[i].data) == talkgroup) {
            out.selected = static_cast<int>(i);
            return out;
        }
    // Talkgroup 0 gets no placeholder, and selected keeps its initial value.
    if (talkgroup != 0) {
        // Kept in item-data order, as the list keeps its items.
        const TalkgroupListItem item{placeholder, static_cast<unsigned>(talkgroup)};
        const auto at = std::find_if(out.items.begin(), out.items.end(),
                                     [&](const TalkgroupListItem& i) { return i.data > item.data; });
        // Taken before the insert, which invalidates the iterator. With items 1 to 3 and talkgroup
        // 7 no data is greater, so the placeholder goes to the end and index 3 is selected.
        out.selected = static_cast<int>(at - out.items.begin());
        out.items.insert(at, item);
    }
    return out;
}

bool ShouldSendTalkgroup(unsigned chosen, int current, bool holdOff) {
    // The comparison with the current talkgroup keeps a list that merely follows the channel from
    // sending the same value back.
    return chosen >= 1 && chosen <= 255 && static_cast<int>(chosen) != current && !holdOff;
}

// ---- Following the channel

int FeatureRowCheck(const ChannelObjectDbase& record, int row) {
    const ChannelInterfaceData* iface = record.GetCurrentInterface();
    if (!iface)
        return -1;
    // The comparisons convert to 1 or 0, while -1 marks a row without a check state. Most rows are
    // checked at 1, but the group call area is checked at 2.
    switch (row) {
        case kRowRepeatDisable:
            return iface->m_nRepeatDisable == 1;
        case kRowTakeover:
            return iface->m_nTakeover == 1;
        case kRowWildcard1:
            return iface->m_nWildcard1 == 1;
        case kRowWildcard2:
            return iface->m_nWildcard2 == 1;
        case kRowMuteR2:
            return iface->m_nMuteR2 == 1;
        case kRowPhonePatchInhibit:
            return iface->m_nPhonePatchInhibit == 1;
        case kRowScanControl:
            return iface->m_nScanControl == 1;
        case kRowAutoKey:
            return iface->m_nAutoKey == 1;
        case kRowKeyIndex:
            return iface->m_nKeyIndex == 1;
        case kRowGroupCallArea:
            return iface->m_nGroupCallArea == 2;
        case kRowGroupCallModifier:
            return iface->m_nGroupCallModifier == 1;
        default:
            return -1;
    }
}

MarkerToneRowState MarkerToneRow(const ChannelObjectDbase& record) {
    // The second tone value is read in state 0 only, where 255 sets the second result. States
    // other than 0, 1 and 2 return a default row.
    switch (record.m_markerTone[0]) {
        case 0:
            return {true, record.m_markerTone[1] == 255, false};
        case 1:
            return {true, true, true};
        case 2:
            return {true, false, false};
        default:
            return {};
    }
}

}  // namespace dialogs
