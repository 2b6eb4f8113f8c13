#pragma once
// The summary list (type 134): the operator's chosen set of channels, kept in
// the configuration file in its own section.

#include "console/channel_list_dbase.h"
#include "console/page_object_dbase.h"

class ConfigTextReader;
class ConfigTextWriter;

inline constexpr int kSummaryListSectionId = 3150;

class SummaryListObjectDbase : public PageObjectDbase {
public:
    SummaryListObjectDbase(int id, const QString& name, int typeCode, int category);

    int GetChannelCount() const { return m_list.GetChannelCount(); }
    bool ContainsChannel(int channelId) const { return m_list.ContainsChannel(channelId); }
    ChannelObjectDbase* FindChannel(int key, bool byPosition) const {
        return m_list.FindChannel(key, byPosition);
    }
    void AddChannel(int channelId) { m_list.AddChannel(channelId); }
    void AddChannelRecord(ChannelObjectDbase* channel) { m_list.AddChannelRecord(channel); }
    void RemoveChannel(int channelId) { m_list.RemoveChannel(channelId); }
    void RemoveAllChannels() { m_list.RemoveAllChannels(); }

    // Writes "[SUMMARY_LIST_CHANNELS_0 - 3150]" and the channel ids; nothing for an empty list.
    void WriteConfig(ConfigTextWriter& file) const;
    // Reads the section's line when sectionId is 3150; a value that does not parse
    // at the end of the line posts the corrupted-configuration message (string 294).
    void ReadConfig(ConfigTextReader& file, int sectionId);

private:
    ChannelListDbase m_list;
};
