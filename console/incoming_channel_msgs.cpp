#include "console/incoming_channel_msgs.h"

// [sub-code, channel, data]; from sub-code 29 on the channel is byte 2 and the
// data starts at byte 3. The sub-code handlers check their own data lengths.
bool CopPcChannelMessage::Accepts() const {
    if (!AtLeast(2))
        return false;
    return At(0) < 29 || AtLeast(3);
}
void CopPcChannelMessage::Process() {}

// [(not read), kind 0-11, channel, interface, 0, kind data], from the 28-byte copy.
bool CopPcTreviMsg::Accepts() const {
    return At(1) <= 11 && At(4) == 0;
}
void CopPcTreviMsg::Process() {}

// [kind, index, sub-code]. Only the kinds with a handler are taken; each handler
// needs 3 bytes unless it says otherwise.
bool CopPcLiveUpdateMessage::Accepts() const {
    if (!AtLeast(1))
        return false;
    switch (At(0)) {
        case 3:
        case 4:
        case 5:
        case 9:
        case 10:
        case 11:
        case 13:
        case 17:
        case 18:
        case 19:
        case 22:
        case 23:
        case 28:
        case 29:
        case 32:
            return true;
        default:
            return false;
    }
}
void CopPcLiveUpdateMessage::Process() {}
