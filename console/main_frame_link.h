#pragma once
// What the channel records and channel messages ask of the main frame besides the
// view refresh: its numbered one-shot timers (base + channel), the page tabs'
// alert indicators and the channel views with the activity log. The main frame
// installs the link at start-up; tests install a recording fake.

namespace console {

class MainFrameLink {
public:
    virtual ~MainFrameLink() = default;
    // Starts (or restarts) main-window timer id; false when it cannot be started.
    virtual bool SetTimer(unsigned id, unsigned elapseMs) = 0;
    virtual void KillTimer(unsigned id) = 0;
    // Recomputes the alert indicators of the page tabs.
    virtual void OnUpdateTabIndicators() = 0;
    // Refreshes the channel's views with change code 1 and the activity log.
    virtual void RefreshChannelViews(int channel) = 0;
};

// Installs the link (nullptr: no main frame). Not owned.
void SetMainFrameLink(MainFrameLink* link);
MainFrameLink* GetMainFrameLink();

}  // namespace console
