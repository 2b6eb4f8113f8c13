#pragma once
// The main frame's per-channel call display: the call and caller texts that a
// channel control shows while a call is detected, and how long they are held.
// The activity-log messages call these; they work on the channel record
// (type 100, id = channel), refresh its views and run the hold timer 4000 +
// channel on the main frame (its expiry is MainFrameTimers::OnChannelTimer4000).
// A channel number without a record is ignored.

#include "console/actlog_event.h"

#include <QtCore/QString>

class ChannelObjectDbase;

namespace shell {

// A call started on the channel. keepHeld keeps texts that are being held.
void SetChannelCallDetect(int channel, const QString& callText, const QString& callTypeText, bool keepHeld);
// The call on the channel ended.
void ClearChannelCallDetect(int channel);
// A caller ID or signalling event that the activity log lets the channel show.
// The clear of an emergency ends the display of the unit it was shown for.
void ShowChannelCallActivity(const ActLogEvent& event);
// The end of a channel's call display, as its hold ends: the caller and call-type
// texts go (a Trevi channel shows its own display text again), except while a
// call is still detected (on a Trevi channel: a call is active). True when the
// texts went; the caller refreshes the channel's title.
bool EndCallDisplay(ChannelObjectDbase& record);

}  // namespace shell
