#pragma once
// The base of every incoming message class.
//
// Msg::Dispatch builds one object of the class that belongs to the message's
// type, calls Process once and deletes it, so an object never outlives the
// dispatch and may point into the message it was built from. The dispatcher
// first checks the payload length against its type's rule in the message table
// (console/msg_types.h); then every class applies its guard (Accepts): the
// selector bytes against their ranges, and the lengths that depend on them. A
// message that fails either is ignored as a whole, silently.
//
// The payload is held as an implicitly shared QByteArray, so every class has its
// own unchanging copy. Byte reads go through At(), which yields 0 past the end of the payload, so no
// class can read beyond the bytes it was given even where a guard is looser than
// what the class reads.

#include "console/msg.h"

#include <QtCore/QByteArray>

#include <cstdint>

class CGMsgVirtual {
public:
    virtual ~CGMsgVirtual() = default;
    CGMsgVirtual(const CGMsgVirtual&) = delete;
    CGMsgVirtual& operator=(const CGMsgVirtual&) = delete;

    // Reads the payload and applies it; does nothing when Accepts() is false.
    virtual void Process() = 0;
    // The class's length and range guard.
    virtual bool Accepts() const = 0;

    // The message being dispatched (null for the classes built from the 28-byte copy).
    const Msg* Message() const { return m_pMsg; }

    // Reads the payload of message.
    explicit CGMsgVirtual(const Msg& message) : m_pMsg(&message), m_data(message.Payload()) {}
    // Reads the dispatcher's zero-padded 28-byte copy; the length is then 28.
    // payloadLength is how many bytes of it the message carried.
    explicit CGMsgVirtual(const std::uint8_t* buffer, int payloadLength = Msg::kCopySize)
        : m_data(QByteArray::fromRawData(reinterpret_cast<const char*>(buffer), Msg::kCopySize)),
          m_nPayloadLength(payloadLength) {}

protected:
    int Len() const { return static_cast<int>(m_data.size()); }
    // Payload byte i; 0 past the end.
    std::uint8_t At(int i) const {
        return i >= 0 && i < Len() ? static_cast<std::uint8_t>(m_data.at(i)) : std::uint8_t(0);
    }
    const QByteArray& Data() const { return m_data; }

    // The length of the payload as received (below 28 for a short message read from the copy).
    int PayloadLength() const { return m_nPayloadLength; }

    bool AtLeast(int n) const { return Len() >= n; }
    bool Exactly(int n) const { return Len() == n; }

private:
    const Msg* m_pMsg = nullptr;
    QByteArray m_data;
    int m_nPayloadLength = static_cast<int>(m_data.size());
};

// Declares an incoming class: construction from what its type's source gives,
// the guard and the processing. Its definitions live in the family's .cpp file.
#define TAVRO_INCOMING_CLASS(Name)           \
    class Name final : public CGMsgVirtual { \
    public:                                  \
        using CGMsgVirtual::CGMsgVirtual;    \
        bool Accepts() const override;       \
        void Process() override;             \
    }
