#pragma once
// Channel volume request (type 42, sub-code 3) and patch commands (type 54).

#include <QtCore/QByteArray>

#include <cstdint>

// Asks the back-end for channel volumes: pairs (channel id, volume) of every
// channel the database has present, as many per message as the link allows.
class PcCopChannelVolumeRequestMsg {
public:
    static constexpr int kDefaultMaxMessageLength = 48;
    // Bounds of a maximum message length reported by the back-end.
    static constexpr int kMinMaxMessageLength = 7;
    static constexpr int kMaxMaxMessageLength = 191;

    // requestKind 1 covers 128 channels from firstChannelId, any other kind that
    // channel alone. The buffer is the smaller of the CAB and COP maximum message
    // lengths (each clamped to 7..191) minus 2 bytes.
    PcCopChannelVolumeRequestMsg(int requestKind, int firstChannelId,
                                 int cabMaxMessageLength = kDefaultMaxMessageLength,
                                 int copMaxMessageLength = kDefaultMaxMessageLength);
    virtual ~PcCopChannelVolumeRequestMsg() = default;

    // Sends one message per full buffer and one for the rest; nothing without any channel.
    void Send() const;
    int BufferLength() const { return m_nBufferLength; }

private:
    int m_nRequestKind;
    int m_nFirstChannel;
    int m_nChannelCount;
    int m_nBufferLength;
};

// Patch commands: transmit, activation, membership.
class PcCopPatchMsg {
public:
    // Member kinds: 0 channel, 1 telephone line, 2 call director.
    PcCopPatchMsg(int patch, int memberKind, int memberIndex, int transmit);
    virtual ~PcCopPatchMsg() = default;

    void SendTransmit() const;      // [0, patch, transmit]
    void SendActivate() const;      // [1, patch]
    void SendAddMember() const;     // [2, patch, 1, kind, index]
    void SendRemoveMember() const;  // [2, patch, 0, kind, index]

private:
    std::uint8_t m_nPatch;
    std::uint8_t m_nMemberKind;
    std::uint8_t m_nMemberIndex;
    std::uint8_t m_nTransmit;
};
