/*
 * Keeps receiver cells in fixed slots and mirrors each one into the receiver lists of the channel
 * it names. AddCell fills an empty slot, UpdateCell overwrites a filled one, and RemoveCell
 * empties one while its channel is present. All three reach the channel record through
 * g_resourceDbase and enter or withdraw the slot index there, so slot and channel list must change
 * together. The getters read only the slot and give a fixed fallback for an empty slot or an index
 * out of range.
 */
#include "console/receiver_list_dbase.h"

#include "console/channel_object_dbase.h"
#include "console/resource_dbase.h"

namespace {

// Null when the channel is unknown or not present, so callers test the result. The cast holds
// because the database finds only ChannelObjectDbase records under RT_CHANNEL.
ChannelObjectDbase* findChannel(int channel) {
    return static_cast<ChannelObjectDbase*>(g_resourceDbase.GetRecord(RT_CHANNEL, channel));
}

bool validIndex(int index) {
    return index >= 0 && index < ReceiverListObjectDbase::kCellCount;
}

}  // namespace

ReceiverListObjectDbase::ReceiverListObjectDbase(int id, const QString& name, int typeCode, int category)
    : PageObjectDbase(id, name, typeCode, category) {}

ReceiverListObjectDbase::~ReceiverListObjectDbase() {
    for (auto& cell : m_cells) {
        if (!cell)
            continue;
        // ResourceDbase::Clear deletes the channels before the lists, so in that case no channel
        // is found here and only the cells are freed.
        if (ChannelObjectDbase* channel = findChannel(cell->m_nChannel))
            channel->ClearReceiverCells();
        cell.reset();
    }
}

const ReceiverListObjectDbase::ReceiverCellData* ReceiverListObjectDbase::Cell(int index) const {
    return validIndex(index) ? m_cells[index].get() : nullptr;
}

bool ReceiverListObjectDbase::HasCell(int index) const {
    return Cell(index) != nullptr;
}

// The selector counts interfaces from 1 while the channel counts them from 0, and 3 passes both
// tests. With selector 3, position 5 and index 40, slot 40 is entered at position 5 of interfaces
// 0 and 1; selector 0 enters nothing.
void ReceiverListObjectDbase::SetChannelEntries(ChannelObjectDbase* channel, int selector, int position,
                                                int index) {
    if (selector == 1 || selector == 3)
        channel->SetReceiverCell(0, position, index);
    if (selector == 2 || selector == 3)
        channel->SetReceiverCell(1, position, index);
}

void ReceiverListObjectDbase::AddCell(int index, int channel, int selector, int position, const QString& name,
                                      int status, int forceVoteAllowed, int disableAllowed) {
    // A filled slot is left as it is; changing it is the job of UpdateCell, which in turn ignores
    // empty slots.
    if (!validIndex(index) || m_cells[index])
        return;
    auto cell = std::make_unique<ReceiverCellData>();
    cell->m_nChannel = channel;
    cell->m_nInterfaceSelector = selector;
    cell->m_nPosition = position;
    cell->m_csName = name;
    cell->m_nStatus = status;
    cell->m_bForceVoteAllowed = forceVoteAllowed;
    cell->m_bDisableAllowed = disableAllowed;
    m_cells[index] = std::move(cell);
    // The cell is already stored, so it exists even when the channel is not present and nothing
    // can be entered there.
    if (ChannelObjectDbase* record = findChannel(channel))
        SetChannelEntries(record, selector, position, index);
}

void ReceiverListObjectDbase::UpdateCell(int index, int channel, int selector, int position,
                                         const QString& name, int status, int forceVoteAllowed,
                                         int disableAllowed) {
    if (!validIndex(index) || !m_cells[index])
        return;
    ReceiverCellData& cell = *m_cells[index];
    // Read before the overwrite, since a change from 3 to 1 can be recognised only by the old
    // selector.
    const int oldSelector = cell.m_nInterfaceSelector;
    cell.m_nChannel = channel;
    cell.m_nInterfaceSelector = selector;
    cell.m_nPosition = position;
    cell.m_csName = name;
    cell.m_nStatus = status;
    cell.m_bForceVoteAllowed = forceVoteAllowed;
    cell.m_bDisableAllowed = disableAllowed;
    ChannelObjectDbase* record = findChannel(channel);
    if (!record)
        return;
    // A cell that moves from both interfaces to the first leaves the second's list.
    if (selector == 1 && oldSelector == 3)
        record->RemoveReceiverCell(1, position);
    SetChannelEntries(record, selector, position, index);
}

void ReceiverListObjectDbase::RemoveCell(int index) {
    if (!validIndex(index) || !m_cells[index])
        return;
    // Copied out because the cell no longer exists when the channel's lists are updated at the
    // end.
    const int channel = m_cells[index]->m_nChannel;
    const int selector = m_cells[index]->m_nInterfaceSelector;
    const int position = m_cells[index]->m_nPosition;
    ChannelObjectDbase* record = findChannel(channel);
    if (!record)
        return;
    for (int i = 0; i < kCellCount; ++i) {
        ReceiverCellData* other = m_cells[i].get();
        if (i == index || !other || other->m_nChannel != channel)
            continue;
        // Closes the gap in the stored positions: removing position 3 turns 4 into 3 and 5 into 4,
        // while 2 stays.
        if (other->m_nInterfaceSelector != 0 && other->m_nPosition > position)
            --other->m_nPosition;
    }
    m_cells[index].reset();
    if (selector == 1 || selector == 3)
        record->RemoveReceiverCell(0, position);
    if (selector == 2 || selector == 3)
        record->RemoveReceiverCell(1, position);
}

int ReceiverListObjectDbase::SetCellStatus(int index, int status) {
    // Setting the status a cell already has returns 0, so a caller can react to real changes
    // alone.
    if (!validIndex(index) || !m_cells[index] || m_cells[index]->m_nStatus == status)
        return 0;
    m_cells[index]->m_nStatus = status;
    return 1;
}

int ReceiverListObjectDbase::GetCellStatus(int index) const {
    const ReceiverCellData* cell = Cell(index);
    return cell ? cell->m_nStatus : 6;
}

int ReceiverListObjectDbase::GetCellChannel(int index) const {
    const ReceiverCellData* cell = Cell(index);
    return cell ? cell->m_nChannel : -1;
}

int ReceiverListObjectDbase::GetCellPosition(int index) const {
    const ReceiverCellData* cell = Cell(index);
    return cell ? cell->m_nPosition : -1;
}

int ReceiverListObjectDbase::GetCellForceVoteAllowed(int index) const {
    const ReceiverCellData* cell = Cell(index);
    return cell ? cell->m_bForceVoteAllowed : 0;
}

int ReceiverListObjectDbase::GetCellDisableAllowed(int index) const {
    const ReceiverCellData* cell = Cell(index);
    return cell ? cell->m_bDisableAllowed : 0;
}

QString ReceiverListObjectDbase::GetCellName(int index) const {
    const ReceiverCellData* cell = Cell(index);
    return cell ? cell->m_csName : QString();
}

int ReceiverListObjectDbase::GetCellInterfaceSelector(int index) const {
    const ReceiverCellData* cell = Cell(index);
    return cell ? cell->m_nInterfaceSelector : 0;
}
