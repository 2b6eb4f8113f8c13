#include "console/incoming_channel_msgs.h"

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
