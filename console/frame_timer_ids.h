#pragma once
// The main frame's window timers, one table for every user: the fixed timers and
// the one-shot families whose id is a base plus a channel (or patch) number
// 0-127. The frame runs them (shell/main_frame_timers.h); records and messages
// start and stop them through FrameTimerLink (console/main_frame_link.h).

namespace console {

// Fixed timers.
inline constexpr unsigned kClockTimer = 1;  // status-bar clock
inline constexpr unsigned kKeepAliveTimer = 3;
inline constexpr unsigned kFocusRepeatTimer = 4;
inline constexpr unsigned kLowResourcesTimer = 10;  // asks again whether to exit
inline constexpr unsigned kLinkStartTimer = 21;     // capability request retry

inline constexpr unsigned kClockPeriodMs = 200;
inline constexpr unsigned kLowResourcesPeriodMs = 300000;
inline constexpr unsigned kLinkStartPeriodMs = 5000;

// One-shot families: id = base + channel (patch number for the patch messages).
inline constexpr unsigned kTrailingIdTimerBase = 1000;      // trailing caller ID awaited
inline constexpr unsigned kActivityTimerBase = 2000;        // call indicator held
inline constexpr unsigned kCallHoldTimerBase = 4000;        // call display held
inline constexpr unsigned kTxTimeoutTimerBase = 5000;       // transmit time-out shown
inline constexpr unsigned kPatchMessageTimerBase = 6000;    // patch window message shown
inline constexpr unsigned kLeadingIdTimerBase = 7000;       // leading caller ID awaited
inline constexpr unsigned kRadioDisplayTimerBase = 8000;    // radio display lines shown
inline constexpr unsigned kDisplayTextTimerBase = 8500;     // display text shown
inline constexpr unsigned kDisplayTimeoutTimerBase = 9000;  // status texts shown

inline constexpr unsigned kChannelTimerCount = 128;  // numbers 0-127 of each family

}  // namespace console
