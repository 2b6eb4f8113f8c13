#pragma once
// The ordered channel list that the summary list and the receiver list share:
// pointers to channel records (not owned), without duplicates.

#include <QtCore/QList>

class ChannelObjectDbase;

class ChannelListDbase {
public:
    int GetChannelCount() const { return static_cast<int>(m_channels.size()); }
    bool ContainsChannel(int channelId) const;
    // byPosition: the record at position key (from 0); else the first record with id key.
    ChannelObjectDbase* FindChannel(int key, bool byPosition) const;
    // Appends the channel when the database has it present, it is enabled and not listed yet.
    bool AddChannel(int channelId);
    // Appends the record when it is not null, enabled and not listed yet.
    bool AddChannelRecord(ChannelObjectDbase* channel);
    // Removes the first entry with that id.
    bool RemoveChannel(int channelId);
    void RemoveAllChannels() { m_channels.clear(); }

private:
    QList<ChannelObjectDbase*> m_channels;
};
