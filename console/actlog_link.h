#pragma once
// What the channel records and channel messages ask of the activity log and the
// caller-ID database. The logs subsystem implements the link; with none
// installed there is no activity log and no caller-ID database.

#include "console/actlog_event.h"

#include <QtCore/QDateTime>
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

// The Activity Log Window of the main frame (ActLogWnd), as the back-end's call,
// caller-ID and console status messages reach it. The activity log installs it
// while it exists; with none installed there is no activity log.
class ActLogEventsLink {
public:
    virtual ~ActLogEventsLink() = default;
    // Opens (event 1) or closes (event 0) the channel's call entry; answers the out
    // flag for the main frame's call display.
    virtual bool OnCallDetect(int channel, int event, const QDateTime& received) {
        (void)channel, (void)event, (void)received;
        return false;
    }
    // True when the main frame should show the event on its channel.
    virtual bool OnCallerIdDetect(const ActLogCallerIdEvent& event, const QDateTime& received) {
        (void)event, (void)received;
        return false;
    }
    virtual void ShowTimesIn12Hours() {}
    virtual void ShowTimesIn24Hours() {}
    virtual void RestoreChannelEmergencies(int channel) { (void)channel; }
    virtual void RemoveChannelEntries(int channel) { (void)channel; }
    // Rebuilds the log's tabs from its setting and re-sorts: 0 after a configuration
    // load, 3 for an empty configuration (1 and 2 for the preference page).
    virtual void ApplySettings(int sortMode) { (void)sortMode; }
    // Stores the window's current column widths into the settings (the
    // preference page takes its copy of the settings after it).
    virtual void SaveColumnWidths() {}
    // At the end of a session: every entry goes, the file-error box may show
    // again, and with a full reset the stored emergencies go too.
    virtual void ClearAll() {}
    virtual void ResetLogFileErrorShown() {}
    virtual void ClearStoredEmergencies() {}
};

}  // namespace console
