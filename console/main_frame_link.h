#pragma once
// What the channel records and the back-end messages ask of the main frame
// besides the view refresh (view_refresh.h) and its page objects
// (record_views.h), one link per role. The main frame implements them and the
// program installs them (foundation/link.h); with none installed nothing happens.

#include "console/actlog_event.h"

#include <QtCore/QString>

namespace console {

// The main window's numbered timers: one-shot timers base + channel
// (console/frame_timer_ids.h) and the link-start timer. The frame calls
// OnLinkStartTimer (console/link_state.h) for the link-start timer.
class FrameTimerLink {
public:
    virtual ~FrameTimerLink() = default;
    // Starts (or restarts) timer id; false when it cannot be started (no frame).
    virtual bool SetTimer(unsigned id, unsigned elapseMs) {
        (void)id;
        (void)elapseMs;
        return false;
    }
    virtual void KillTimer(unsigned id) { (void)id; }
};

// The forced logout of a lost link or of a back-end that disables this console.
class ForcedLogoutLink {
public:
    virtual ~ForcedLogoutLink() = default;
    // Closes any open menu (before a forced logout).
    virtual void CloseOpenMenus() {}
    // Posts WM_FORCELOGOUT to the frame: offer the logout dialog, full reset (0/1 each).
    virtual void PostForceLogout(int offerLogoutDialog, int fullReset) {
        (void)offerLogoutDialog;
        (void)fullReset;
    }
};

// The status bar's error pane.
class ErrorPaneLink {
public:
    virtual ~ErrorPaneLink() = default;
    // The pane shows the network and interface error counters again.
    virtual void UpdateErrorCountersText() {}
};

// The status bar's message pane.
class StatusBarLink {
public:
    virtual ~StatusBarLink() = default;
    // CMainFrame::SetStatusText: shows the text, beeping when asked.
    virtual void SetStatusText(const QString& text, bool beep) { (void)text, (void)beep; }
    // WM_SETMESSAGESTRING sent to the frame: an empty text clears the pane.
    virtual void SetMessageString(const QString& text) { (void)text; }
};

// A channel's call display: a call detected or ended, a caller-ID event.
class CallDisplayLink {
public:
    virtual ~CallDisplayLink() = default;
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

}  // namespace console
