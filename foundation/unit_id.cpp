/*
 * Checks typed unit IDs, converts them to and from big-endian message bytes, and brings them to a
 * normal form. The entry points that take a kind pass the work to the three-part or the decimal
 * functions, and decimal text is read by the saturating parseSigned. The converters do not report
 * stray characters, so text has to pass its check first. The two-way Normalize functions chain
 * check, text to bytes and bytes to text, and hand back the input unchanged when a step refuses
 * it.
 */
#include "foundation/unit_id.h"

#include "resources/string_ids.h"
#include "resources/string_table.h"

#include <limits>

namespace {

constexpr std::uint32_t kMaxPart = 0xFFFFF;
// Exclusive limit: the largest accepted number, 1099511627775, just fills five bytes.
constexpr std::int64_t kDecimalLimit = std::int64_t(1) << 40;

bool allDigits(const QString& text) {
    // Empty text passes as all digits, so callers test for it beforehand.
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

bool hasLeadingZero(const QString& text) {
    // A single "0" is a plain zero, while "00" and "07" count as having a leading zero.
    return text.size() > 1 && text.at(0) == QLatin1Char('0');
}

template <typename Int>
Int parseSigned(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && (text.at(i) == QLatin1Char(' ') || text.at(i) == QLatin1Char('\t')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-')))
        negative = text.at(i++) == QLatin1Char('-');
    // Accumulate as a negative number so that the minimum fits, then saturate.
    constexpr Int kMin = std::numeric_limits<Int>::min();
    constexpr Int kMax = std::numeric_limits<Int>::max();
    Int value = 0;
    bool overflow = false;
    for (; i < text.size() && text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9'); ++i) {
        const Int digit = Int(text.at(i).unicode() - u'0');
        // Tests whether value * 10 - digit would fall below kMin. For 32 bits and value
        // -214748364, digit 8 gives the bound -214748364 and is accepted, reaching kMin exactly;
        // digit 9 gives -214748363 and overflows.
        if (value < (kMin + digit) / 10) {
            overflow = true;
            break;
        }
        value = value * 10 - digit;
    }
    if (overflow)
        return negative ? kMin : kMax;
    if (negative)
        return value;
    // "2147483648" arrives here as kMin, whose negation does not fit the type, so it saturates to
    // kMax.
    return value == kMin ? kMax : Int(-value);
}

void putBigEndian32(unsigned char* out, std::uint32_t value) {
    out[0] = static_cast<unsigned char>(value >> 24);
    out[1] = static_cast<unsigned char>(value >> 16);
    out[2] = static_cast<unsigned char>(value >> 8);
    out[3] = static_cast<unsigned char>(value);
}

std::uint32_t getBigEndian32(const QByteArray& bytes, int at) {
    // The cast through unsigned char keeps 0xFF at 255; sign extension would set the higher bits
    // of the combined value.
    const auto b = [&](int i) { return std::uint32_t(static_cast<unsigned char>(bytes.at(at + i))); };
    return (b(0) << 24) | (b(1) << 16) | (b(2) << 8) | b(3);
}

}  // namespace

std::int32_t ParseDecimalId32(const QString& text) {
    return parseSigned<std::int32_t>(text);
}
std::int64_t ParseDecimalId64(const QString& text) {
    return parseSigned<std::int64_t>(text);
}

UnitIdError CheckIdPart(const QString& part, bool leadingZerosAllowed) {
    if (part.isEmpty())
        return UNIT_ID_EMPTY_PART;
    // The unsigned cast turns a negative number into a huge one, so one comparison covers both
    // ends. Numbers too long for 32 bits saturate and are still above the limit.
    if (std::uint32_t(ParseDecimalId32(part)) > kMaxPart)
        return UNIT_ID_OUT_OF_RANGE;
    if (!leadingZerosAllowed && hasLeadingZero(part))
        return UNIT_ID_LEADING_ZERO;
    return UNIT_ID_VALID;
}

UnitIdError CheckThreePartId(const QString& text, bool leadingZerosAllowed) {
    if (text.isEmpty())
        return UNIT_ID_EMPTY;
    for (QChar c : text) {
        if (c != QLatin1Char('*') && (c < QLatin1Char('0') || c > QLatin1Char('9')))
            return UNIT_ID_BAD_CHARACTER;
    }
    // Tested ahead of the split, where "1**2" would otherwise be reported as an empty part.
    if (text.contains(QStringLiteral("**")))
        return UNIT_ID_DOUBLE_STAR;
    if (text.at(0) == QLatin1Char('*'))
        return UNIT_ID_LEADING_STAR;
    // Parts between the separators, in order; a final '*' leaves no part behind it.
    int parts = 0;
    qsizetype start = 0;
    // For "12*34*56" the parts start at 0, 3 and 6; start then becomes 9, past the size of 8, and
    // the loop ends with three parts.
    while (start < text.size()) {
        // Something follows the third separator, as in "1*2*3*4"; the fourth part is not examined.
        if (parts == 3)
            return UNIT_ID_TOO_MANY_PARTS;
        qsizetype end = text.indexOf(QLatin1Char('*'), start);
        if (end < 0)
            end = text.size();
        const UnitIdError partResult = CheckIdPart(text.mid(start, end - start), leadingZerosAllowed);
        if (partResult != UNIT_ID_VALID)
            return partResult;
        ++parts;
        start = end + 1;
    }
    // "1*2*3*" leaves the loop with three parts, since nothing follows the last star. "1*2*" has
    // only two and is reported as too few.
    if (parts == 3 && text.endsWith(QLatin1Char('*')))
        return UNIT_ID_TRAILING_STAR;
    if (parts < 3)
        return UNIT_ID_TOO_FEW_PARTS;
    return UNIT_ID_VALID;
}

UnitIdError CheckDecimalId(const QString& text, bool leadingZerosAllowed) {
    if (text.isEmpty())
        return UNIT_ID_EMPTY;
    if (!allDigits(text))
        return UNIT_ID_BAD_CHARACTER;
    // Longer numbers saturate at the 64-bit maximum, so they fail here as well.
    if (ParseDecimalId64(text) >= kDecimalLimit)
        return UNIT_ID_OUT_OF_RANGE;
    if (!leadingZerosAllowed && hasLeadingZero(text))
        return UNIT_ID_LEADING_ZERO;
    return UNIT_ID_VALID;
}

UnitIdError CheckByteId(const QString& text, bool leadingZerosAllowed) {
    if (text.isEmpty())
        return UNIT_ID_EMPTY;
    if (!allDigits(text))
        return UNIT_ID_BAD_CHARACTER;
    const std::int64_t value = ParseDecimalId64(text);
    // Range comes before the zero rule: "0" and "000" are out of range, "007" goes on to the
    // leading zero test.
    if (value < 1 || value > 255)
        return UNIT_ID_OUT_OF_RANGE;
    if (!leadingZerosAllowed && hasLeadingZero(text))
        return UNIT_ID_LEADING_ZERO;
    return UNIT_ID_VALID;
}

UnitIdError CheckUnitIdText(int kind, const QString& text) {
    switch (kind) {
        case UNIT_ID_KIND_THREE_PART:
            return CheckThreePartId(text, false);
        case UNIT_ID_KIND_DECIMAL:
            return CheckDecimalId(text, false);
        default:
            return UNIT_ID_BAD_KIND;
    }
}

bool TakeIdPart(QString* text, unsigned char output[4]) {
    QString part;
    // A '*' behind the first character splits off the part before the first '*'.
    if (text->indexOf(QLatin1Char('*'), 1) >= 0) {
        // This search starts at 0, unlike the test above. "*5*6" therefore yields an empty part,
        // which reads as 0, and leaves "5*6".
        const qsizetype star = text->indexOf(QLatin1Char('*'));
        part = text->left(star);
        *text = text->mid(star + 1);
    } else {
        // Without a separator the text is not consumed, so the last part still gives true below.
        part = *text;
    }
    const std::int32_t value = ParseDecimalId32(part);
    if (std::uint32_t(value) > kMaxPart)
        return false;
    putBigEndian32(output, std::uint32_t(value));
    // The bytes are already written at this point. False means nothing is left behind the star:
    // "5*" stores 5 and returns false.
    return !text->isEmpty();
}

bool ThreePartIdToBytes(const QString& text, QByteArray* output) {
    if (!output)
        return false;
    // TakeIdPart shortens its argument, so it works on a copy. The text must have three parts: a
    // lone "5" is never consumed and would fill all three fields.
    QString work = text;
    unsigned char bytes[kThreePartIdBytes] = {};
    bool ok = true;
    for (int i = 0; i < 3 && ok; ++i)
        ok = TakeIdPart(&work, bytes + 4 * i);
    *output = QByteArray(reinterpret_cast<const char*>(bytes), kThreePartIdBytes);
    return ok;
}

bool DecimalIdToBytes(const QString& text, QByteArray* output) {
    if (!output)
        return false;
    const std::int64_t value = ParseDecimalId64(text);
    // The bits above the low 32 must fit one byte, which is the same limit of 2^40 that
    // CheckDecimalId applies.
    if (value < 0 || (std::uint64_t(value) >> 32) > 255)
        return false;
    unsigned char bytes[kDecimalIdBytes];
    // 4294967298, which is 2^32 + 2, becomes the bytes 01 00 00 00 02.
    bytes[0] = static_cast<unsigned char>(std::uint64_t(value) >> 32);
    putBigEndian32(bytes + 1, std::uint32_t(value));
    *output = QByteArray(reinterpret_cast<const char*>(bytes), kDecimalIdBytes);
    return true;
}

bool UnitIdTextToBytes(int kind, const QString& text, QByteArray* output) {
    switch (kind) {
        case UNIT_ID_KIND_THREE_PART:
            return ThreePartIdToBytes(text, output);
        case UNIT_ID_KIND_DECIMAL:
            return DecimalIdToBytes(text, output);
        default:
            return false;
    }
}

void AppendIdPart(QString* text, std::int32_t value) {
    text->append(QString::number(value));
}

void BytesToThreePartId(QString* text, const QByteArray& bytes) {
    text->clear();
    if (bytes.size() < kThreePartIdBytes)
        return;
    for (int i = 0; i < 3; ++i) {
        if (i > 0)
            text->append(QLatin1Char('*'));
        // Read as signed: a field with its top bit set gives a minus sign, which CheckThreePartId
        // then refuses as a bad character.
        AppendIdPart(text, std::int32_t(getBigEndian32(bytes, 4 * i)));
    }
}

void BytesToDecimalId(QString* text, const QByteArray& bytes) {
    text->clear();
    if (bytes.size() < kDecimalIdBytes)
        return;
    // Widened to 64 bits before the shift, because shifting a 32-bit value by 32 is undefined.
    const std::uint64_t value =
        (std::uint64_t(static_cast<unsigned char>(bytes.at(0))) << 32) | getBigEndian32(bytes, 1);
    *text = QString::number(value);
}

bool UnitIdBytesToText(int kind, QString* text, const QByteArray& bytes) {
    if (!text)
        return false;
    bool ok = false;
    if (kind == UNIT_ID_KIND_THREE_PART && bytes.size() >= kThreePartIdBytes) {
        BytesToThreePartId(text, bytes);
        // The conversion does not check ranges, so the text is checked afterwards. A field 00 10
        // 00 00 reads as 1048576, one above the limit, and the ID is refused.
        ok = CheckThreePartId(*text, false) == UNIT_ID_VALID;
    } else if (kind == UNIT_ID_KIND_DECIMAL && bytes.size() >= kDecimalIdBytes) {
        BytesToDecimalId(text, bytes);
        ok = CheckDecimalId(*text, false) == UNIT_ID_VALID;
    }
    if (!ok)
        *text = resources::LoadString(IDS_BAD_UNIT_ID);
    return ok;
}

bool StripLeadingZeros(QString* text) {
    qsizetype zeros = 0;
    while (zeros < text->size() && text->at(zeros) == QLatin1Char('0'))
        ++zeros;
    if (zeros == 0)
        return false;
    QString stripped = text->mid(zeros);
    // Text made only of zeros keeps one: "000" becomes "0".
    if (stripped.isEmpty())
        stripped = QStringLiteral("0");
    // A lone "0" is stripped and restored, so it counts as unchanged.
    const bool changed = stripped != *text;
    *text = stripped;
    return changed;
}

void NormalizeThreePartId(QString* out, const QString& text) {
    QByteArray bytes;
    // Leading zeros are allowed here because the trip through bytes removes them: "007*1*2" comes
    // out as "7*1*2".
    if (CheckThreePartId(text, true) == UNIT_ID_VALID && ThreePartIdToBytes(text, &bytes))
        BytesToThreePartId(out, bytes);
    else
        *out = text;
}

void NormalizeDecimalId(QString* out, const QString& text) {
    QByteArray bytes;
    if (CheckDecimalId(text, true) == UNIT_ID_VALID && DecimalIdToBytes(text, &bytes))
        BytesToDecimalId(out, bytes);
    else
        *out = text;
}

void NormalizeByteId(QString* out, const QString& text) {
    if (CheckByteId(text, true) == UNIT_ID_VALID)
        *out = QString::number(ParseDecimalId64(text));
    else
        *out = text;
}

int HexDigitValue(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'1' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    // The digit 0 ends here too, so the result cannot tell it from a character that is no
    // hexadecimal digit.
    return 0;
}

std::uint16_t ParseHexCode4(const QString& text) {
    if (text.size() != 4)
        return 0;
    int value = 0;
    // Each character shifts the earlier ones up four bits: "1A2F" goes through 0x1, 0x1A and 0x1A2
    // to 0x1A2F. An invalid character counts as 0, so "1G2F" gives 0x102F.
    for (QChar c : text)
        value = value << 4 | HexDigitValue(c);
    return static_cast<std::uint16_t>(value);
}
