/*
 * Answers questions about message types by expanding the lists of msg_types.h into switch cases,
 * so a new row there needs no edit here. A number listed twice in one direction does not compile,
 * because the case labels would clash.
 */
#include "console/msg_types.h"

bool IsInboundMsgType(std::uint8_t type) {
    switch (type) {
#define TAVRO_INBOUND_CASE(value, name, cls, progress, source, length, bytes) case value:
        TAVRO_INBOUND_MSG_TYPES(TAVRO_INBOUND_CASE)
#undef TAVRO_INBOUND_CASE
        return true;
        default:
            return false;
    }
}

MsgProgress InboundMsgProgress(std::uint8_t type) {
    switch (type) {
#define TAVRO_INBOUND_CASE(value, name, cls, progress, source, length, bytes) \
    case value:                                                               \
        return MsgProgress::progress;
        TAVRO_INBOUND_MSG_TYPES(TAVRO_INBOUND_CASE)
#undef TAVRO_INBOUND_CASE
        default:
            return MsgProgress::Never;
    }
}

bool InboundLengthFits(std::uint8_t type, int length) {
    switch (type) {
// The macro parameter is called rule, not length, because a parameter named length would also
// replace the function's argument in the comparison. Type 8 needs exactly 1 byte, so 2 fail; type
// 1 needs at least 2, so 5 pass.
#define TAVRO_INBOUND_CASE(value, name, cls, progress, source, rule, bytes) \
    case value:                                                             \
        return MsgLength::rule == MsgLength::Exactly ? length == (bytes) : length >= (bytes);
        TAVRO_INBOUND_MSG_TYPES(TAVRO_INBOUND_CASE)
#undef TAVRO_INBOUND_CASE
        default:
            return false;
    }
}

// Uses the other numbering space: 16 is valid here but not inbound, and 15 the reverse.
bool IsOutboundMsgType(std::uint8_t type) {
    switch (type) {
#define TAVRO_OUTBOUND_CASE(value, name) case value:
        TAVRO_OUTBOUND_MSG_TYPES(TAVRO_OUTBOUND_CASE)
#undef TAVRO_OUTBOUND_CASE
        return true;
        default:
            return false;
    }
}
