#pragma once
// The reply buffer every simulated object inherits: a back-end-to-PC message
// type and a payload, handed to the console's dispatcher exactly as if the
// message had arrived from the equipment.

#include <QtCore/QByteArray>

#include <cstdint>
#include <initializer_list>

namespace TavroDemoCOPSimulator {

class MessageSimulator {
public:
    MessageSimulator() = default;
    // A reply of the given type with a copy of the bytes.
    MessageSimulator(std::uint8_t type, const QByteArray& payload) : m_type(type), m_payload(payload) {}
    // A reply of the given type with length bytes (the length taken modulo 256).
    MessageSimulator(std::uint8_t type, const void* data, int length);

    // Wraps type and payload into a Msg and runs Msg::Dispatch on it, synchronously.
    void DeliverToPc() const;
    // Replaces the payload with the bytes (each taken modulo 256), then delivers.
    void Deliver(std::uint8_t type, std::initializer_list<int> bytes);

    void SetType(std::uint8_t type) { m_type = type; }
    std::uint8_t Type() const { return m_type; }
    QByteArray& Payload() { return m_payload; }
    const QByteArray& Payload() const { return m_payload; }
    void SetPayload(std::initializer_list<int> bytes);

    // Delivers one message of the given type at once.
    static void Send(std::uint8_t type, const QByteArray& payload);
    static void Send(std::uint8_t type, std::initializer_list<int> bytes);

private:
    std::uint8_t m_type = 0;
    QByteArray m_payload;
};

// A byte array from byte values, each taken modulo 256.
QByteArray MakeBytes(std::initializer_list<int> bytes);

// Display messages of COPPC_STRING_TO_DISPLAY that the simulator shows.
enum SimDisplayMessage : int {
    kDisplayPagingBusy = 8,
    kDisplayNoChannelSelected = 41,
    kDisplayCallAlertActive = 45,
    kDisplayMultiSelectFull = 46,
};

// Delivers COPPC_STRING_TO_DISPLAY [0, message, 0, 0].
void SendDisplayMessage(int message);

}  // namespace TavroDemoCOPSimulator
