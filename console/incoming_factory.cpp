/*
 * Maps a message type to a new object of its incoming class through a switch generated from the
 * TAVRO_INBOUND_MSG_TYPES list, so the cases follow that list.
 */
#include "console/incoming_factory.h"

#include "console/incoming_msgs.h"

namespace {

template <class T, MsgSource source>
std::unique_ptr<CGMsgVirtual> Make(const Msg& message, const std::uint8_t* copy, bool copied) {
    // Only the chosen branch is compiled for a given T, so a class needs just the constructor that
    // its source calls for.
    if constexpr (source == MsgSource::Buffer) {
        if (!copied)
            return nullptr;
        return std::make_unique<T>(copy, message.Length());
    } else {
        return std::make_unique<T>(message);
    }
}

}  // namespace

std::unique_ptr<CGMsgVirtual> CreateIncomingMsg(const Msg& message, const std::uint8_t* copy, bool copied) {
    switch (message.Type()) {
#define TAVRO_INBOUND_FACTORY(value, name, cls, progress, source, length, bytes) \
    case value:                                                                  \
        return Make<cls, MsgSource::source>(message, copy, copied);
        TAVRO_INBOUND_MSG_TYPES(TAVRO_INBOUND_FACTORY)
#undef TAVRO_INBOUND_FACTORY
        default:
            return nullptr;
    }
}
