#pragma once
// What the channel records and channel messages ask of the activity log and the
// caller-ID database. The logs subsystem installs the link; tests install a fake.

#include <QtCore/QString>

namespace console {

class ActLogLink {
public:
    virtual ~ActLogLink() = default;
    // ActLogWnd::RefreshIfChannelShown: refreshes the log's header when it shows the channel.
    virtual void RefreshIfChannelShown(int channel) = 0;
    // CallerIDDB::LookupAlias: the alias of (ID type text, ID text) for the channel;
    // false when there is none or no caller-ID database is open.
    virtual bool LookupCallerIdAlias(const QString& idType, const QString& id, int channel,
                                     QString* alias) = 0;
};

// Installs the link (nullptr: no activity log, no caller-ID database). Not owned.
void SetActLogLink(ActLogLink* link);
ActLogLink* GetActLogLink();

}  // namespace console
