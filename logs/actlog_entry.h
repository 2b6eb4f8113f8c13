#pragma once
// One activity-log entry (ActLogCallInfo): a call heard on a channel, the caller
// ID that came with it, or both matched into one. Copied by value into the file
// queue. Numbers are kept as their decimal texts, as the list rows show them.

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <array>
#include <cstdint>
#include <cstring>

struct ActLogCallInfo {
    QString m_csChannelName;    // the channel record's name at creation
    QString m_csChannelNumber;  // channel id 0-127 in decimal
    QString m_csCallerId;       // empty until a caller ID arrives
    QString m_csType;           // empty for an entry opened by a call
    QString m_csInitialType;    // the type at creation (the file line of kinds 4, 11, 14)
    QString m_csEntryId;        // unique among the rows
    QString m_csKind;           // ActLogCallType in decimal; empty for a call
    QString m_csEventNumber;
    QString m_csQualifier;
    QDateTime m_timeOn;
    QDateTime m_timeOff;  // invalid: none
    int m_nSelected = 0;  // the row goes to the Select list, else to Unselect
    int m_bWritten = 0;   // closed: queued for the file
    std::array<std::uint8_t, 16> m_unitId{};
    int m_bLeading = 0;
    int m_bTrailing = 0;
    int m_bCallOn = 0;
    int m_bLeadingTimedOut = 0;

    bool HasTimeOff() const { return m_timeOff.isValid(); }
    // The kind, or -1 for an entry without one.
    int Kind() const {
        bool ok = false;
        const int kind = m_csKind.toInt(&ok);
        return ok ? kind : -1;
    }
    int Channel() const { return m_csChannelNumber.toInt(); }
    std::uint32_t FirstUnitIdWord() const {
        std::uint32_t word = 0;
        std::memcpy(&word, m_unitId.data(), sizeof word);
        return word;
    }
};
