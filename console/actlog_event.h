#pragma once
// The caller-ID event: one unit ID or signalling event detected on a channel, as
// the activity-log and caller-ID messages build it. It goes by value to the
// activity log and to the main frame's call display. Fields a producer does not
// set stay 0.

#include <QtCore/QByteArray>

#include <array>
#include <cstdint>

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
    ACT_LOG_SELECTIVE_CALL = 26,
    ACT_LOG_EMER_CANCELLATION = 27,
    ACT_LOG_PC_CONTINUED = 32,
    ACT_LOG_CA_RECEIVED = 36,
    ACT_LOG_GC_EMERG_STOPPED = 40,
    ACT_LOG_CALLER_ID = 41,
};

// The ID types of the caller-ID database (10: a conventional digital unit,
// 11: a unit of no listed type).
enum CallerIDType : std::int32_t {
    CALLER_ID_MOBILE = 1,
    CALLER_ID_PORTABLE = 2,
    CALLER_ID_ZULK_UNIT = 3,
    CALLER_ID_STATUS = 4,
    CALLER_ID_MESSAGE = 5,
    CALLER_ID_DTMF = 6,
    CALLER_ID_PAVO_UNIT = 7,
    CALLER_ID_PAVO_STATUS = 8,
    CALLER_ID_PAVO_MESSAGE = 9,
    CALLER_ID_CONV_DIGITAL = 10,
    CALLER_ID_UNLISTED = 11,
    CALLER_ID_TREVI_UFMI = 12,
    CALLER_ID_TREVI_FMID = 13,
    CALLER_ID_TREVI_STATUS = 14,
};

struct ActLogCallerIdEvent {
    static constexpr int kUnitIdSize = 12;

    std::uint8_t m_nChannel = 0;
    // Numeric IDs: the first four bytes are the ID as one word in the machine's
    // byte order; Trevi IDs: the unit ID bytes as the back-end sent them.
    std::array<std::uint8_t, kUnitIdSize> m_unitId{};
    std::uint8_t m_nIdDetail = 0;
    std::uint8_t m_nIdSubKind = 0;
    std::uint8_t m_nCallType = 0;  // ActLogCallType
    std::int32_t m_nIdType = 0;    // CallerIDType
    std::uint8_t m_nSignalling = 0;
    std::uint16_t m_nEventNumber = 0;
    std::int32_t m_bFirstFlag = 0;  // the event time came from the payload
    std::int32_t m_bSecondFlag = 0;
    std::uint8_t m_nActLogByte = 0;
    std::uint8_t m_nCallerIdByte = 0;

    QByteArray UnitIdBytes() const {
        return QByteArray(reinterpret_cast<const char*>(m_unitId.data()), kUnitIdSize);
    }
};
