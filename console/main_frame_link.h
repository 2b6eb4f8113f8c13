#pragma once
// What the channel records and the back-end messages ask of the main frame
// besides the view refresh: its numbered window timers (one-shot timers base +
// channel, and the link-start timer), the page tabs' alert indicators, the
// channel views with the activity log, and the forced logout. The main frame
// installs the link at start-up; tests install a recording fake. The document
// lives as long as the frame, so an installed link also means a document exists.

#include "console/actlog_event.h"

#include <QtCore/QString>

namespace console {

class MainFrameLink {
public:
    virtual ~MainFrameLink() = default;
    // Starts (or restarts) main-window timer id; false when it cannot be started.
    // The frame calls OnLinkStartTimer (console/link_state.h) for timer 21.
    virtual bool SetTimer(unsigned id, unsigned elapseMs) = 0;
    virtual void KillTimer(unsigned id) = 0;
    // Recomputes the alert indicators of the page tabs.
    virtual void OnUpdateTabIndicators() = 0;
    // Refreshes the channel's views with change code 1 and the activity log.
    virtual void RefreshChannelViews(int channel) = 0;
    // Repaints the current page (CMainFrame::InvalidateCurrentPage).
    virtual void InvalidateCurrentPage() = 0;
    // Closes any open menu (before a forced logout).
    virtual void CloseOpenMenus() = 0;
    // Posts WM_FORCELOGOUT to the frame: offer the logout dialog, full reset (0/1 each).
    virtual void PostForceLogout(int offerLogoutDialog, int fullReset) = 0;
    // The error pane shows the network and interface error counters again.
    virtual void UpdateErrorCountersText() {}
    // The channel's call display: a call detected or ended, a caller-ID event.
    virtual void SetChannelCallDetect(int channel, const QString& callText, const QString& callTypeText,
                                      bool keepHeld) {
        (void)channel;
        (void)callText;
        (void)callTypeText;
        (void)keepHeld;
    }
    virtual void ClearChannelCallDetect(int channel) { (void)channel; }
    virtual void ShowChannelCallActivity(const ActLogEvent& event) { (void)event; }
};

// Installs the link (nullptr: no main frame). Not owned.
void SetMainFrameLink(MainFrameLink* link);
MainFrameLink* GetMainFrameLink();

}  // namespace console
