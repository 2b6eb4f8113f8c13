#pragma once
// The voting-receiver list (type 135): the channels that report voting
// receivers and up to 512 receiver cells. The record keeps each channel
// interface's receiver list in step with its cells.

#include "console/channel_list_dbase.h"
#include "console/page_object_dbase.h"

#include <array>
#include <memory>

class ReceiverListObjectDbase : public PageObjectDbase {
public:
    static constexpr int kCellCount = 512;

    class ReceiverCellData {
    public:
        virtual ~ReceiverCellData() = default;
        int m_nChannel = 0;
        int m_nInterfaceSelector = 0;  // 1 first interface, 2 second, 3 both
        int m_nPosition = 0;           // in the channel interface's receiver list, 0-63
        QString m_csName;
        int m_nStatus = 0;
        int m_bForceVoteAllowed = 0;
        int m_bDisableAllowed = 0;
    };

    ReceiverListObjectDbase(int id, const QString& name, int typeCode, int category);
    // Deletes every cell; a present channel's receiver lists are emptied first.
    ~ReceiverListObjectDbase() override;

    int GetChannelCount() const { return m_list.GetChannelCount(); }
    bool ContainsChannel(int channelId) const { return m_list.ContainsChannel(channelId); }
    ChannelObjectDbase* FindChannel(int key, bool byPosition) const {
        return m_list.FindChannel(key, byPosition);
    }
    int AddChannel(int channelId) { return m_list.AddChannel(channelId) ? 1 : 0; }
    void AddChannelRecord(ChannelObjectDbase* channel) { m_list.AddChannelRecord(channel); }
    int RemoveChannel(int channelId) { return m_list.RemoveChannel(channelId) ? 1 : 0; }
    void RemoveAllChannels() { m_list.RemoveAllChannels(); }

    bool HasCell(int index) const;
    void AddCell(int index, int channel, int selector, int position, const QString& name, int status,
                 int forceVoteAllowed, int disableAllowed);
    void UpdateCell(int index, int channel, int selector, int position, const QString& name, int status,
                    int forceVoteAllowed, int disableAllowed);
    void RemoveCell(int index);
    // 1 when the cell exists and its status changed (stored), else 0.
    int SetCellStatus(int index, int status);

    int GetCellStatus(int index) const;             // 6 without a cell
    int GetCellChannel(int index) const;            // -1 without a cell
    int GetCellPosition(int index) const;           // -1 without a cell
    int GetCellForceVoteAllowed(int index) const;   // 0 without a cell
    int GetCellDisableAllowed(int index) const;     // 0 without a cell
    QString GetCellName(int index) const;           // empty without a cell
    int GetCellInterfaceSelector(int index) const;  // 0 without a cell

private:
    const ReceiverCellData* Cell(int index) const;
    // Enters the cell into the receiver lists of the channel's interfaces named by the selector.
    static void SetChannelEntries(ChannelObjectDbase* channel, int selector, int position, int index);

    ChannelListDbase m_list;
    std::array<std::unique_ptr<ReceiverCellData>, kCellCount> m_cells;
};
