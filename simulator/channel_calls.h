#pragma once
// The call types of a simulated incoming channel call and the conversion of the
// 4-digit hexadecimal unit IDs of conventional channels.

#include <QtCore/QChar>
#include <QtCore/QString>

#include <cstdint>

namespace TavroDemoCOPSimulator {

enum ChannelCallType : int {
    kChannelCallRegular = 0,
    kChannelCallEmergency = 1,
    kChannelCallPttId = 2,
    kChannelCallAlert = 3,
    kChannelCallMessage = 4,
    kChannelCallStatus = 5,
};

}  // namespace TavroDemoCOPSimulator
