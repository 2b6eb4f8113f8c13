#pragma once
// A message between the console and its back-end: one type byte and a payload.
//
// Msg::Send is the single exit of every outgoing message: it hands the message
// to the installed back-end (the in-process simulator), or drops it when none is
// installed; nothing is queued. Msg::Dispatch is the single entry of every
// incoming message: it builds the message's incoming class, processes it once and
// deletes it. The back-end may answer inside Send, so Send and Dispatch nest to
// any depth; neither keeps state between calls.
//
// A frame carries the payload length in one byte, so a payload longer than 255
// bytes cannot be a message: Send and Dispatch refuse it and log the refusal.

#include "console/msg_types.h"

#include <QtCore/QByteArray>

#include <cstdint>

class Msg {
public:
    // Longest payload a message can carry.
    static constexpr int kMaxPayload = 255;
    // Size of the zero-padded copy that Dispatch makes of a payload.
    static constexpr int kCopySize = 28;

    Msg() = default;
    // Stores the type and copies the payload.
    explicit Msg(std::uint8_t type, QByteArray payload = {}) : m_type(type), m_payload(std::move(payload)) {}
    // Stores the type and copies length bytes from data (see SetPayload).
    Msg(std::uint8_t type, const void* data, int length);
    virtual ~Msg() = default;

    Msg(const Msg&) = default;
    Msg& operator=(const Msg&) = default;

    std::uint8_t Type() const { return m_type; }
    const QByteArray& Payload() const { return m_payload; }
    QByteArray& Payload() { return m_payload; }
    int Length() const { return static_cast<int>(m_payload.size()); }

    // Replaces the payload with length bytes copied from data. The payload is
    // never shortened: a length above kMaxPayload makes a message that Send and
    // Dispatch refuse. A negative length or a null pointer gives an empty payload.
    void SetPayload(const void* data, int length);

    // Copies the payload to the start of buffer (which holds kCopySize bytes) and
    // returns true; copies nothing and returns false when the payload is longer.
    bool CopyPayload(std::uint8_t* buffer) const;

    // Sends this message (console to back-end). The caller keeps the message.
    void Send() const;
    // Processes this message from the back-end. The caller keeps the message.
    void Dispatch() const;
    // Same as message.Dispatch().
    static void Dispatch(const Msg& message) { message.Dispatch(); }

private:
    std::uint8_t m_type = 0;
    QByteArray m_payload;
};

// What Msg::Send hands outgoing messages to: the simulator, or a test's
// recording fake (a link, foundation/link.h). With none installed outgoing
// messages are dropped.
class MsgBackEnd {
public:
    virtual ~MsgBackEnd() = default;
    virtual void ReceiveFromPc(const Msg& message) { (void)message; }
};

// Sees every message that Dispatch accepts, before the message is processed:
// the seam through which tests see what the back-end answered (a link).
class MsgDispatchObserver {
public:
    virtual ~MsgDispatchObserver() = default;
    virtual void OnDispatch(const Msg& message) { (void)message; }
};
