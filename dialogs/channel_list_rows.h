#pragma once
// The rows of the channel configuration sheet's common channel list: one per
// present, enabled channel, and for a channel in site mode 2 one more per extra
// interface, named after the channel with the " (ALT %3d)" suffix. Every channel
// page builds its list from these rows (sorted by the list itself), so that a
// row index names the same channel and interface on each of them.

#include <QtCore/QString>

#include <vector>

namespace dialogs {

struct ChannelListRow {
    QString m_csName;       // column 0
    QString m_csSignaling;  // column 1: the interface's signalling type name
    int m_nChannel = 0;
    int m_nInterface = 0;
};

// In channel id order, each channel's interfaces following it.
std::vector<ChannelListRow> BuildChannelListRows();

// The name of an alternate interface's row: the channel's name followed by string 625 with e.
QString AlternateInterfaceName(const QString& channelName, int interfaceIndex);

// The item data of an Aliases page row: interface index x 65536 + channel id.
inline unsigned AliasRowData(int channel, int interfaceIndex) {
    return static_cast<unsigned>(interfaceIndex) * 65536u + static_cast<unsigned>(channel);
}

}  // namespace dialogs
