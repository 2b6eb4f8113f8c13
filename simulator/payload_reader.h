#pragma once
// Bounds-checked reading of a PC-to-back-end payload. A byte past the end stops
// the handler with InvalidArgument, which the receive entry catches, so that a
// short message changes nothing.

#include <QtCore/QByteArray>

#include <cstdint>
#include <stdexcept>

namespace TavroDemoCOPSimulator {

class InvalidArgument : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

class PayloadReader {
public:
    explicit PayloadReader(const QByteArray& payload) : m_payload(payload) {}

    // Byte i as 0-255; throws InvalidArgument when the payload is shorter.
    std::uint8_t At(int i) const {
        if (i < 0 || i >= m_payload.size())
            throw InvalidArgument("payload too short");
        return static_cast<std::uint8_t>(m_payload.at(i));
    }
    // Throws unless the payload holds at least n bytes.
    void Require(int n) const {
        if (m_payload.size() < n)
            throw InvalidArgument("payload too short");
    }
    // Bit i of a bit set whose bits start at byte 1, least significant first.
    bool BitOf(int i) const { return (At(1 + i / 8) >> (i % 8)) & 1; }
    int Size() const { return static_cast<int>(m_payload.size()); }
    const QByteArray& Bytes() const { return m_payload; }

private:
    const QByteArray& m_payload;
};

}  // namespace TavroDemoCOPSimulator
