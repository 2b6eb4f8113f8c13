#pragma once
// The bit sets of type 41 that tell the back-end which records this console
// shows: payload byte 0 = kind, then the bits lowest byte first, bit 0 being
// the least significant bit of byte 1. A record counts as shown when the
// database finds it present and its view count is not 0.

#include <QtCore/QByteArray>

// Kind 1, 72 telephone lines; counts the lines it marks and stores the count as
// the assigned-line count when built.
class PcCopPhoneBitsetMsg {
public:
    PcCopPhoneBitsetMsg();
    virtual ~PcCopPhoneBitsetMsg() = default;
    void Send() const;
    const QByteArray& Payload() const { return m_payload; }

private:
    QByteArray m_payload;
};

// Kind 2, 36 intercom lines; bits taken when built.
class PcCopIntercomBitsetMsg {
public:
    PcCopIntercomBitsetMsg();
    virtual ~PcCopIntercomBitsetMsg() = default;
    void Send() const;
    const QByteArray& Payload() const { return m_payload; }

private:
    QByteArray m_payload;
};

// Kind 4: byte 1 is 1 when the call director (163, id 0) is shown.
class CallDirMsg {
public:
    virtual ~CallDirMsg() = default;
    void Send() const;
};

// Kind 5, 128 channels: present and shown, or held by the shown summary list; bits taken when sent.
class PcCopChannelBitsetMsg {
public:
    virtual ~PcCopChannelBitsetMsg() = default;
    void Send() const;
};

// Kind 6, 32 alarms; bits taken when sent.
class PcCopAlarmBitsetMsg {
public:
    virtual ~PcCopAlarmBitsetMsg() = default;
    void Send() const;
};

// Kind 9, 27 bits: multi-select buttons 0-10, then pre-programmed multi-select 0-15; taken when sent.
class PcCopMultiSelectBitsetMsg {
public:
    virtual ~PcCopMultiSelectBitsetMsg() = default;
    void Send() const;
};

// Kind 10, 128 fire amplifiers; bits taken when built.
class PcCopFireAmpBitSetMsg {
public:
    PcCopFireAmpBitSetMsg();
    virtual ~PcCopFireAmpBitSetMsg() = default;
    void Send() const;
    const QByteArray& Payload() const { return m_payload; }

private:
    QByteArray m_payload;
};

// Kind 11, 4 fire-amplifier multi-select buttons; bits taken when built.
class PcCopFireAmpMSELBitSetMsg {
public:
    PcCopFireAmpMSELBitSetMsg();
    virtual ~PcCopFireAmpMSELBitSetMsg() = default;
    void Send() const;
    const QByteArray& Payload() const { return m_payload; }

private:
    QByteArray m_payload;
};
