/*
 * Answers questions about caller-ID types from one constant table that ties each code to its
 * stored name, display string, ID length and check. The lookups by code or name return a table row
 * or null, and the public functions turn null into an empty text, 0, false or the unlisted code.
 * Validation finds the row by name, then tests characters, length and value in that order, while
 * the Trevi types go straight to their unit-ID checks. Nothing here changes after start, so the
 * functions share no mutable state.
 */
#include "logs/caller_id_types.h"

#include "foundation/unit_id.h"
#include "resources/string_table.h"

#include <array>

namespace {

enum class ValueRule {
    None,
    ZulkUnit,   // hexadecimal 1 to 0xDEEE
    Byte,       // decimal 0 to 255 (leading zeros allowed)
    PavoUnit,   // hexadecimal at most 0x9999999
    ThreePart,  // CheckThreePartId
    Decimal,    // CheckDecimalId
    TreviByte,  // CheckByteId
};

// One row per type. storedName is the text kept in the records, so changing it would leave
// existing entries without a matching type.
struct TypeInfo {
    int code;
    const char* storedName;
    int displayStringId;
    int maxIdLength;
    const char* allowedChars;  // the Trevi types are checked by their unit-ID check instead
    ValueRule rule;
    const char* typedChars;  // what the ID editor lets through; null: allowedChars
};

constexpr char kDigits[] = "0123456789";

// In the order in which a display text is looked up.
constexpr std::array<TypeInfo, 12> kTypes = {{
    {CALLER_ID_PORTABLE, "Portable", 1217, 4, kDigits, ValueRule::None, nullptr},
    {CALLER_ID_MOBILE, "Mobile", 1218, 4, kDigits, ValueRule::None, nullptr},
    {CALLER_ID_ZULK_UNIT, "Zulk Unit", 1219, 4, "0123456789abcdeABCDE", ValueRule::ZulkUnit, nullptr},
    {CALLER_ID_MESSAGE, "Message", 1220, 3, kDigits, ValueRule::Byte, nullptr},
    {CALLER_ID_STATUS, "Status", 1221, 3, kDigits, ValueRule::Byte, nullptr},
    {CALLER_ID_DTMF, "DTMF", 1222, 8, "0123456789abcdABCD*#", ValueRule::None, nullptr},
    {CALLER_ID_PAVO_UNIT, "PAVO Unit", 1251, 8, kDigits, ValueRule::PavoUnit, nullptr},
    {CALLER_ID_PAVO_STATUS, "PAVO Status", 1252, 3, kDigits, ValueRule::Byte, nullptr},
    {CALLER_ID_PAVO_MESSAGE, "PAVO Message", 1253, 3, kDigits, ValueRule::Byte, nullptr},
    {CALLER_ID_TREVI_UFMI, "Trevi UFMI", 457, 23, "", ValueRule::ThreePart, "0123456789*"},
    {CALLER_ID_TREVI_FMID, "Trevi FMID", 458, 13, "", ValueRule::Decimal, kDigits},
    {CALLER_ID_TREVI_STATUS, "Trevi Status", 368, 3, "", ValueRule::TreviByte, kDigits},
}};

// The pointer leads into the constant table and stays valid; null means the code has no row.
const TypeInfo* ByCode(int code) {
    for (const TypeInfo& info : kTypes) {
        if (info.code == code)
            return &info;
    }
    return nullptr;
}

const TypeInfo* ByName(const QString& name) {
    for (const TypeInfo& info : kTypes) {
        if (name == QLatin1String(info.storedName))
            return &info;
    }
    return nullptr;
}

// An empty ID passes, so the caller must refuse it itself; an empty set refuses every ID that is
// not empty.
bool OnlyAllowed(const QString& id, const char* allowed) {
    const QLatin1String set(allowed);
    for (QChar c : id) {
        if (!set.contains(c))
            return false;
    }
    return true;
}

// The numeric rules count on characters and length having been checked: toUInt gives 0 for text it
// cannot read, which Byte and PavoUnit would accept.
bool ValueAllowed(ValueRule rule, const QString& id) {
    switch (rule) {
        case ValueRule::None:
            return true;
        case ValueRule::ZulkUnit: {
            const unsigned value = id.toUInt(nullptr, 16);
            // "0000" fails the lower bound, and "E000" fails the upper one although its characters
            // are allowed.
            return value >= 1 && value <= 0xDEEE;
        }
        case ValueRule::Byte:
            return id.toUInt(nullptr, 10) <= 255;
        case ValueRule::PavoUnit:
            // The decimal digits are read as hexadecimal, so the limit is seven nines. An
            // eight-digit ID passes only with a leading zero: "01234567" does, "10000000" does
            // not.
            return id.toUInt(nullptr, 16) <= 0x9999999;
        case ValueRule::ThreePart:
            return CheckThreePartId(id, false) == UNIT_ID_VALID;
        case ValueRule::Decimal:
            return CheckDecimalId(id, false) == UNIT_ID_VALID;
        case ValueRule::TreviByte:
            return CheckByteId(id, false) == UNIT_ID_VALID;
    }
    return false;
}

// These types have an empty allowedChars in the table, so the general character test must not be
// applied to them.
bool IsTreviRule(ValueRule rule) {
    return rule == ValueRule::ThreePart || rule == ValueRule::Decimal || rule == ValueRule::TreviByte;
}

}  // namespace

int CallerIDTypeFromName(const QString& name) {
    const TypeInfo* info = ByName(name);
    return info ? info->code : CALLER_ID_UNLISTED;
}

QString CallerIDTypeName(int code) {
    const TypeInfo* info = ByCode(code);
    return info ? QString::fromLatin1(info->storedName) : QString();
}

QString CallerIDTypeDisplayName(int code) {
    const TypeInfo* info = ByCode(code);
    return info ? resources::LoadString(info->displayStringId) : QString();
}

QString CallerIDTypeNameFromDisplay(const QString& text) {
    for (const TypeInfo& info : kTypes) {
        if (resources::LoadString(info.displayStringId) == text)
            return QString::fromLatin1(info.storedName);
    }
    return QString();
}

// An unknown name goes through the unlisted code, which has no row, and so ends as an empty text.
QString CallerIDTypeDisplayNameFromName(const QString& name) {
    return CallerIDTypeDisplayName(CallerIDTypeFromName(name));
}

int CallerIDMaxIdLength(int code) {
    const TypeInfo* info = ByCode(code);
    return info ? info->maxIdLength : 0;
}

int CallerIDMaxIdLengthForName(const QString& name) {
    return CallerIDMaxIdLength(CallerIDTypeFromName(name));
}

bool ValidateCallerIDRecord(const CallerIDRecord& record) {
    // Only the type name is trimmed. A blank after the ID counts as a character, so "12 " fails
    // for Portable.
    const TypeInfo* info = ByName(record.Type.trimmed());
    if (!info)
        return false;
    const QString& id = record.ID;
    if (IsTreviRule(info->rule))
        return ValueAllowed(info->rule, id);
    // The length limit also keeps the conversions in range: at most eight hexadecimal digits reach
    // toUInt, which fit in 32 bits.
    if (id.isEmpty() || !OnlyAllowed(id, info->allowedChars) || id.size() > info->maxIdLength)
        return false;
    return ValueAllowed(info->rule, id);
}

// The name must match exactly here, without the trimming that validation does. The set limits
// single characters only, so a text typed from it can still fail validation.
QString CallerIDEditAllowedChars(const QString& type) {
    const TypeInfo* info = ByName(type);
    if (!info)
        return QString();
    // The Trevi rows need typedChars, since their empty allowedChars would let nothing be typed.
    return QString::fromLatin1(info->typedChars ? info->typedChars : info->allowedChars);
}

// Turns "12EF" into "12*#". The DTMF characters in the table include * and # but neither E nor F,
// so an ID with those letters passes validation only after this step. The length stays the same,
// and a second call changes nothing.
void NormalizeDtmfId(QString& id) {
    for (QChar& c : id) {
        if (c == u'E' || c == u'e')
            c = u'*';
        else if (c == u'F' || c == u'f')
            c = u'#';
    }
}
