#include "console/channel_list_dbase.h"

#include "console/channel_object_dbase.h"
#include "console/resource_dbase.h"

bool ChannelListDbase::ContainsChannel(int channelId) const {
    return FindChannel(channelId, false) != nullptr;
}

ChannelObjectDbase* ChannelListDbase::FindChannel(int key, bool byPosition) const {
    if (byPosition)
        return key >= 0 && key < m_channels.size() ? m_channels[key] : nullptr;
    for (ChannelObjectDbase* channel : m_channels) {
        if (channel->GetId() == key)
            return channel;
    }
    return nullptr;
}

bool ChannelListDbase::AddChannel(int channelId) {
    return AddChannelRecord(
        static_cast<ChannelObjectDbase*>(g_resourceDbase.GetRecord(RT_CHANNEL, channelId)));
}

bool ChannelListDbase::AddChannelRecord(ChannelObjectDbase* channel) {
    if (!channel || !channel->IsEnabled() || m_channels.contains(channel))
        return false;
    m_channels.append(channel);
    return true;
}

bool ChannelListDbase::RemoveChannel(int channelId) {
    for (qsizetype i = 0; i < m_channels.size(); ++i) {
        if (m_channels[i]->GetId() == channelId) {
            m_channels.removeAt(i);
            return true;
        }
    }
    return false;
}
