#pragma once
// Radio unit IDs: checks of typed text, text <-> message bytes, normalisation.
//
// Kind 6: three decimal parts joined by '*', each 0..0xFFFFF; 12 bytes, three
// 32-bit values most significant byte first. Kind 7: one decimal number below
// 2^40; 5 bytes, most significant first. The checks run in a fixed order and
// the first failing one gives the result.

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <cstdint>

enum UnitIdKind : int {
    UNIT_ID_KIND_THREE_PART = 6,
    UNIT_ID_KIND_DECIMAL = 7,
};

enum UnitIdError : int {
    UNIT_ID_VALID = 0,
    UNIT_ID_EMPTY = 1,
    UNIT_ID_BAD_CHARACTER = 2,
    UNIT_ID_DOUBLE_STAR = 3,
    UNIT_ID_LEADING_STAR = 4,
    UNIT_ID_TRAILING_STAR = 5,
    UNIT_ID_TOO_FEW_PARTS = 6,
    UNIT_ID_TOO_MANY_PARTS = 7,
    UNIT_ID_EMPTY_PART = 8,
    UNIT_ID_OUT_OF_RANGE = 9,
    UNIT_ID_LEADING_ZERO = 10,
    UNIT_ID_BAD_KIND = 11,
};

inline constexpr int kThreePartIdBytes = 12;
inline constexpr int kDecimalIdBytes = 5;
// String id of "Bad ID".

// Operator input checks (leading zeros forbidden); other kinds give 11.
UnitIdError CheckUnitIdText(int kind, const QString& text);
// Text (already checked) to bytes: 12 bytes for kind 6, 5 for kind 7.
bool UnitIdTextToBytes(int kind, const QString& text, QByteArray* output);
// Bytes to text, then checked; on failure (or short input, or another kind)
// the text is "Bad ID" and the result false.
bool UnitIdBytesToText(int kind, QString* text, const QByteArray& bytes);

UnitIdError CheckThreePartId(const QString& text, bool leadingZerosAllowed);
UnitIdError CheckIdPart(const QString& part, bool leadingZerosAllowed);
UnitIdError CheckDecimalId(const QString& text, bool leadingZerosAllowed);
// A decimal from 1 to 255 (caller-ID code).
UnitIdError CheckByteId(const QString& text, bool leadingZerosAllowed);

bool ThreePartIdToBytes(const QString& text, QByteArray* output);
// Takes the first part of text into 4 bytes (see the source for the exact rule).
bool TakeIdPart(QString* text, unsigned char output[4]);
bool DecimalIdToBytes(const QString& text, QByteArray* output);
// bytes must hold 12 (three-part) or 5 (decimal) bytes.
void BytesToThreePartId(QString* text, const QByteArray& bytes);
void BytesToDecimalId(QString* text, const QByteArray& bytes);
void AppendIdPart(QString* text, std::int32_t value);

// Signed decimal readers of the run-time library: leading blanks and a sign,
// stop at the first non-digit, saturate at the type's range.
std::int32_t ParseDecimalId32(const QString& text);
std::int64_t ParseDecimalId64(const QString& text);

// "1"-"9" 1-9, "a"-"f" and "A"-"F" 10-15, every other character 0.
int HexDigitValue(QChar c);
// Exactly four hexadecimal digits, first most significant; any other length 0.
std::uint16_t ParseHexCode4(const QString& text);

bool StripLeadingZeros(QString* text);
void NormalizeThreePartId(QString* out, const QString& text);
void NormalizeDecimalId(QString* out, const QString& text);
void NormalizeByteId(QString* out, const QString& text);
