/*
 * Packs a type and byte values into a Msg and dispatches it at once, from an object that keeps
 * both or from a temporary one behind the static Send.
 */
#include "simulator/message_simulator.h"

#include "console/msg.h"
#include "console/msg_types.h"

namespace TavroDemoCOPSimulator {

QByteArray MakeBytes(std::initializer_list<int> bytes) {
    QByteArray out;
    out.reserve(static_cast<int>(bytes.size()));
    // Only the low eight bits survive: 300 becomes 44 and -1 becomes 255.
    for (int b : bytes)
        out.append(static_cast<char>(b & 0xFF));
    return out;
}

MessageSimulator::MessageSimulator(std::uint8_t type, const void* data, int length) : m_type(type) {
    // A length of 256 comes out as 0 and leaves the payload empty, as does a null pointer.
    const int n = length & 0xFF;
    if (data && n > 0)
        m_payload = QByteArray(static_cast<const char*>(data), n);
}

void MessageSimulator::DeliverToPc() const {
    const Msg message(m_type, m_payload);
    Msg::Dispatch(message);
}

void MessageSimulator::SetPayload(std::initializer_list<int> bytes) {
    m_payload = MakeBytes(bytes);
}

void MessageSimulator::Deliver(std::uint8_t type, std::initializer_list<int> bytes) {
    m_type = type;
    SetPayload(bytes);
    DeliverToPc();
}

void MessageSimulator::Send(std::uint8_t type, const QByteArray& payload) {
    MessageSimulator(type, payload).DeliverToPc();
}

void MessageSimulator::Send(std::uint8_t type, std::initializer_list<int> bytes) {
    Send(type, MakeBytes(bytes));
}

void SendDisplayMessage(int message) {
    MessageSimulator::Send(COPPC_STRING_TO_DISPLAY, {0, message, 0, 0});
}

}  // namespace TavroDemoCOPSimulator
