#pragma once
// The simulator's window timers: ids and intervals. All run on the simulator's
// own timer table; setting a running id restarts it with the new interval.

namespace TavroDemoCOPSimulator {

enum SimulatorTimerId : unsigned {
    kSenseStateTimerId = 11,       // SenseStateTimerProc, repeating
    kAllMuteTimerId = 12,          // AllMuteTimeoutProc, one shot
    kChannelReminderTimerId = 13,  // ChannelReminderTimerProc, re-armed
    kFlashTimerId = 14,            // FlashTimeoutProc, one shot
    kManualPageTimerId = 15,       // ManualPageTimerProc, one shot
    kAlertEndTimerId = 16,         // AlertEndTimerProc, one shot
    kSafetyTimerId = 17,           // SafetyTimeoutProc, one shot
    kRepeatToneTimerId = 18,       // RepeatToneTimerProc, repeating
    // 21: DtmfTimerProc, re-armed (DtmfPlayer::kTimerId)
};

inline constexpr unsigned kSenseStateIntervalMs = 500;
inline constexpr unsigned kAllMuteTimeoutMs = 30000;
inline constexpr unsigned kChannelReminderFirstMs = 10000;
inline constexpr unsigned kChannelReminderBeepMs = 500;
inline constexpr unsigned kChannelReminderPauseMs = 9500;
inline constexpr unsigned kFlashTimeoutMs = 1000;
inline constexpr unsigned kManualPageDefaultMs = 3000;
inline constexpr unsigned kAlertEndMs = 5000;
inline constexpr unsigned kSafetyTimeoutMs = 5000;
inline constexpr unsigned kRepeatToneIntervalMs = 12000;

}  // namespace TavroDemoCOPSimulator
