#pragma once
// One caller-ID entry and the caller-ID types: the type name stored with every
// entry, the text shown for it, the longest ID each type allows, and the check
// of an ID against its type.

#include "console/caller_id_type.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <cstdint>

// One entry of the caller-ID database. In a record used as a query or search
// criterion an empty text sets no criterion, and Channel -2 none either.
struct CallerIDRecord {
    std::int64_t RecordId = 0;  // given by the database when the entry is added
    QString Alias;              // the name shown for the caller (the store keeps 16 characters)
    QString Type;               // stored type name (CallerIDTypeName)
    QString ID;                 // the caller's ID as text (the store keeps 25 characters)
    int Channel = 0;            // console channel; -1 every channel; the store keeps 16 bits

    bool operator==(const CallerIDRecord&) const = default;
};

using CallerIDRecordList = QList<CallerIDRecord>;

// Channel values with a meaning of their own.
inline constexpr int kCallerIdEveryChannel = -1;
inline constexpr int kCallerIdNoChannelCriterion = -2;

// The code of a stored name: exact, case-sensitive, nothing trimmed; 11 when
// none matches.
int CallerIDTypeFromName(const QString& name);
// The stored name of a code; empty for 10, 11 and codes outside the table.
QString CallerIDTypeName(int code);
// The display text of a code from the string table; empty outside the table.
QString CallerIDTypeDisplayName(int code);
// The stored name of the first type whose display text equals text exactly, in
// the order Portable, Mobile, Zulk Unit, Message, Status, DTMF, PAVO Unit,
// PAVO Status, PAVO Message, Trevi UFMI, Trevi FMID, Trevi Status; empty when none does.
QString CallerIDTypeNameFromDisplay(const QString& text);
// The display text of a stored name; empty for an unknown name.
QString CallerIDTypeDisplayNameFromName(const QString& name);
// The longest ID of a code (0 outside the table). For the Trevi types it is the
// longest text their unit-ID check accepts.
int CallerIDMaxIdLength(int code);
int CallerIDMaxIdLengthForName(const QString& name);
// The characters the operator may type into the ID of a stored type name;
// empty for an unknown type (no character may be typed then).
QString CallerIDEditAllowedChars(const QString& type);
// Whether the record's ID suits its type. The Type is trimmed, the ID is not.
bool ValidateCallerIDRecord(const CallerIDRecord& record);
// "E"/"e" become "*", "F"/"f" become "#".
void NormalizeDtmfId(QString& id);
