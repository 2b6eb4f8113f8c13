#pragma once
// A message between the console and its back-end: one type byte and a payload.
//
// Msg::Send is the single exit of every outgoing message: it hands the message
// to the installed back-end (the in-process simulator), or drops it when none is
// installed. Msg::Dispatch is the single entry of every incoming message. The
// back-end may answer inside Send, so Send and Dispatch nest.

#include <QtCore/QByteArray>

#include <cstdint>

class Msg {
public:
    Msg() = default;
    explicit Msg(std::uint8_t type, QByteArray payload = {}) : m_type(type), m_payload(std::move(payload)) {}
    virtual ~Msg() = default;

    std::uint8_t Type() const { return m_type; }
    const QByteArray& Payload() const { return m_payload; }
    QByteArray& Payload() { return m_payload; }
    int Length() const { return static_cast<int>(m_payload.size()); }

    // Sends this message (console to back-end).
    void Send() const;
    // Processes one message from the back-end.
    static void Dispatch(const Msg& message);

private:
    std::uint8_t m_type = 0;
    QByteArray m_payload;
};

// What Msg::Send hands outgoing messages to: the simulator, or a test's recording fake.
class MsgBackEnd {
public:
    virtual ~MsgBackEnd() = default;
    virtual void ReceiveFromPc(const Msg& message) = 0;
};

// Installs the back-end (nullptr: outgoing messages are dropped). Not owned.
void SetMsgBackEnd(MsgBackEnd* backEnd);
MsgBackEnd* GetMsgBackEnd();
