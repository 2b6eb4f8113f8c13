#pragma once
// What the channel records and channel messages ask of the activity log and the
// caller-ID database. The logs subsystem implements the link; with none
// installed there is no activity log and no caller-ID database.

#include <QtCore/QString>

namespace console {

class ActLogLink {
public:
    virtual ~ActLogLink() = default;
    // ActLogWnd::RefreshIfChannelShown: refreshes the log's header when it shows the channel.
    virtual void RefreshIfChannelShown(int channel) { (void)channel; }
    // CallerIDDB::LookupAlias: the alias of (ID type text, ID text) for the channel;
    // false when there is none or no caller-ID database is open.
    virtual bool LookupCallerIdAlias(const QString& idType, const QString& id, int channel, QString* alias) {
        (void)idType;
        (void)id;
        (void)channel;
        (void)alias;
        return false;
    }
};

}  // namespace console
