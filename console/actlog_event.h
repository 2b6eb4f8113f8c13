#pragma once
// The caller-ID event: one unit ID or signalling event detected on a channel, as
// the activity-log and caller-ID messages build it. It goes by value (with its
// time beside it) to the activity log and to the main frame's call display.
// Eleven 32-bit words with a fixed layout; fields a producer does not set stay 0.

#include "console/caller_id_type.h"

#include <QtCore/QByteArray>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

// The event kinds of the activity log.
enum ActLogCallType : std::uint8_t {
    ACT_LOG_PTT_ID = 2,
    ACT_LOG_CALL_ALERT = 3,
    ACT_LOG_ACKED_EMERG = 4,
    ACT_LOG_EMERG_ALARM = 5,
    ACT_LOG_STATUS = 6,
    ACT_LOG_MESSAGE = 7,
    ACT_LOG_VEHICLE = 8,
    ACT_LOG_VOICE_ALERT = 9,
    ACT_LOG_EMERG_ALARM_2 = 10,
    ACT_LOG_ACKED_EMERG_2 = 11,
    ACT_LOG_EMERG_CALL = 12,
    ACT_LOG_EMERG_CALL_2 = 13,
    ACT_LOG_CLEAR_EMERG = 14,
    ACT_LOG_PAVO_STATUS = 15,
    ACT_LOG_PAVO_MESSAGE = 16,
    ACT_LOG_RADIO_CHECK_ACK = 17,
    ACT_LOG_REMOTE_MONITOR_ACK = 18,
    ACT_LOG_MANUAL_RAC_ACK = 19,
    ACT_LOG_REPEAT_ENABLE_ACK = 20,
    ACT_LOG_REPEAT_DISABLE_ACK = 21,
    ACT_LOG_CALL_ALERT_ACK = 22,
    ACT_LOG_RADIO_ENABLE_ACK = 23,
    ACT_LOG_RADIO_DISABLE_ACK = 24,
    ACT_LOG_SELECTIVE_CALL = 26,
    ACT_LOG_EMER_CANCELLATION = 27,
    ACT_LOG_GC_STARTED = 28,
    ACT_LOG_GC_CONTINUED = 29,
    ACT_LOG_GC_STOPPED = 30,
    ACT_LOG_PC_STARTED = 31,
    ACT_LOG_PC_CONTINUED = 32,
    ACT_LOG_PC_STOPPED = 33,
    ACT_LOG_CA_SENT = 34,
    ACT_LOG_CA_ACKED = 35,
    ACT_LOG_CA_RECEIVED = 36,
    ACT_LOG_CA_FAILED = 37,
    ACT_LOG_GC_IN_EMERGENCY = 38,
    ACT_LOG_GC_EMERG_CONTINUED = 39,
    ACT_LOG_GC_EMERG_STOPPED = 40,
    ACT_LOG_CALLER_ID = 41,
};

struct ActLogEvent {
    static constexpr int kUnitIdDataSize = 16;
    static constexpr int kUnitIdSize = 12;    // the unit ID bytes of a Trevi ID
    static constexpr int kCallerKindAt = 12;  // Trevi: 0 none, 1 radio unit, 2 intercom line

    std::uint8_t m_nChannel = 0;  // channel record id 0-127
    std::uint8_t m_reserved1[3]{};
    // Numeric IDs: the first word is the ID value in the machine's byte order.
    // Trevi IDs: bytes 0-11 the unit ID as the back-end sent it, byte 12 the caller kind.
    std::array<std::uint8_t, kUnitIdDataSize> m_unitIdData{};
    std::uint8_t m_nDigitCount = 0;  // digits of a DTMF ID
    std::uint8_t m_nKind = 0;        // ActLogCallType
    std::uint8_t m_reserved2[2]{};
    std::int32_t m_nIdType = 0;  // CallerIDType
    // Kinds 2, 12, 13: the PTT ID position (0 plain, 1 leading, 2 trailing,
    // 3 trailing equal to the leading one); kinds 6-8, 15, 16: the status, message
    // or vehicle number; kind 14: which form of clearing.
    std::uint8_t m_nDetail = 0;
    std::uint8_t m_reserved3 = 0;
    std::uint16_t m_nEventNumber = 0;     // ties acknowledgements and clears to their emergency
    std::int32_t m_bStoredEmergency = 0;  // the event's time came from the back-end
    std::int32_t m_bRestored = 0;         // a replay of an emergency already stored
    // Qualifier index (kinds 30, 33, 37, 40), talkgroup (28, 29, 38, 39, 41) or
    // Trevi status number (34-36).
    std::uint8_t m_nNumber = 0;
    std::uint8_t m_nVariant = 0;  // ID type 10: 1 Zulk unit, 2 PAVO unit
    std::uint8_t m_reserved4[2]{};

    std::uint32_t IdValue() const {
        std::uint32_t value = 0;
        std::memcpy(&value, m_unitIdData.data(), sizeof value);
        return value;
    }
    void SetIdValue(std::uint32_t value) { std::memcpy(m_unitIdData.data(), &value, sizeof value); }
    int CallerKind() const { return m_unitIdData[kCallerKindAt]; }
    // The 12 unit-ID bytes.
    QByteArray UnitIdBytes() const {
        return QByteArray(reinterpret_cast<const char*>(m_unitIdData.data()), kUnitIdSize);
    }
};

// The activity-log and caller-ID messages know the event by this name.
using ActLogCallerIdEvent = ActLogEvent;

static_assert(sizeof(ActLogEvent) == 44);
static_assert(offsetof(ActLogEvent, m_unitIdData) == 4);
static_assert(offsetof(ActLogEvent, m_nDigitCount) == 20);
static_assert(offsetof(ActLogEvent, m_nKind) == 21);
static_assert(offsetof(ActLogEvent, m_nIdType) == 24);
static_assert(offsetof(ActLogEvent, m_nDetail) == 28);
static_assert(offsetof(ActLogEvent, m_nEventNumber) == 30);
static_assert(offsetof(ActLogEvent, m_bStoredEmergency) == 32);
static_assert(offsetof(ActLogEvent, m_bRestored) == 36);
static_assert(offsetof(ActLogEvent, m_nNumber) == 40);
static_assert(offsetof(ActLogEvent, m_nVariant) == 41);
