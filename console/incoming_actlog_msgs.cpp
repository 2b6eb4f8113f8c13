#include "console/incoming_actlog_msgs.h"

// [line, caller-ID characters]
bool CopPcCallerId::Accepts() const {
    return true;
}
void CopPcCallerId::Process() {}

// [channel 0-127, event]
bool CopPcActLogCallDetect::Accepts() const {
    return At(0) < 128;
}
void CopPcActLogCallDetect::Process() {}

// [channel, call type (bit 7: time included), signalling, ID type and sub-kind, ...].
// Call types 4, 5 and 10-14 carry an event number and need 11 bytes.
bool CopPcActLogCallerIDDetect::Accepts() const {
    if (At(0) >= 128)
        return false;
    const int callType = At(1) & 0x7F;
    if (callType > 27 || (At(3) >> 4) > 11 || (At(3) & 0x0F) > 8)
        return false;
    const bool numbered = callType == 4 || callType == 5 || (callType >= 10 && callType <= 14);
    return !numbered || AtLeast(11);
}
void CopPcActLogCallerIDDetect::Process() {}

// [kind 0 or 1, 0, entry...], read from the 28-byte copy.
bool CopPcActivityLogMsg::Accepts() const {
    return At(0) <= 1 && At(1) == 0;
}
void CopPcActivityLogMsg::Process() {}
