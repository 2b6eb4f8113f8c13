/*
 * Checks how unit identifiers are tested, converted and tidied: kind 6 is three numbers joined by
 * stars, kind 7 one decimal number, and beside them stand byte-sized IDs and four-digit hex codes.
 * A table drives the main test. Each row passes the strict and the lenient check and, where the
 * lenient one accepts it, is turned into bytes and back into text, which must equal the normalised
 * input. The other tests cover unknown kinds, bytes of wrong length or value, and the smaller
 * helpers.
 */
#include "foundation/unit_id.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

namespace {

// bytesHex is set in just those rows that are valid with leading zeros allowed, because the
// conversion accepts such zeros: "1*02*3" gives the same bytes as "1*2*3".
struct CheckCase {
    int kind;
    const char* text;
    UnitIdError forbidden;  // leading zeros forbidden (operator input)
    UnitIdError allowed;    // leading zeros allowed
    const char* bytesHex;   // UnitIdTextToBytes, empty: false
};

// The first failing check wins; every row pins the code and the bytes.
const CheckCase kCases[] = {
    {6, "1*2*3", UNIT_ID_VALID, UNIT_ID_VALID, "000000010000000200000003"},
    {6, "1048575*0*1048575", UNIT_ID_VALID, UNIT_ID_VALID, "000fffff00000000000fffff"},
    {6, "1*2", UNIT_ID_TOO_FEW_PARTS, UNIT_ID_TOO_FEW_PARTS, nullptr},
    {6, "1*2*", UNIT_ID_TOO_FEW_PARTS, UNIT_ID_TOO_FEW_PARTS, nullptr},
    {6, "1*2*3*4", UNIT_ID_TOO_MANY_PARTS, UNIT_ID_TOO_MANY_PARTS, nullptr},
    {6, "1*2*3*", UNIT_ID_TRAILING_STAR, UNIT_ID_TRAILING_STAR, nullptr},
    {6, "*1*2*3", UNIT_ID_LEADING_STAR, UNIT_ID_LEADING_STAR, nullptr},
    {6, "1**2*3", UNIT_ID_DOUBLE_STAR, UNIT_ID_DOUBLE_STAR, nullptr},
    {6, "**a", UNIT_ID_BAD_CHARACTER, UNIT_ID_BAD_CHARACTER, nullptr},
    {6, "1*02*3", UNIT_ID_LEADING_ZERO, UNIT_ID_VALID, "000000010000000200000003"},
    {6, "1048576*1*1", UNIT_ID_OUT_OF_RANGE, UNIT_ID_OUT_OF_RANGE, nullptr},
    {6, "99999999999*1*1", UNIT_ID_OUT_OF_RANGE, UNIT_ID_OUT_OF_RANGE, nullptr},
    {6, "01*2*9999999", UNIT_ID_LEADING_ZERO, UNIT_ID_OUT_OF_RANGE, nullptr},
    {6, "1*a*3", UNIT_ID_BAD_CHARACTER, UNIT_ID_BAD_CHARACTER, nullptr},
    {6, "", UNIT_ID_EMPTY, UNIT_ID_EMPTY, nullptr},
    {7, "1099511627775", UNIT_ID_VALID, UNIT_ID_VALID, "ffffffffff"},
    {7, "1099511627776", UNIT_ID_OUT_OF_RANGE, UNIT_ID_OUT_OF_RANGE, nullptr},
    {7, "99999999999999999999999", UNIT_ID_OUT_OF_RANGE, UNIT_ID_OUT_OF_RANGE, nullptr},
    {7, "4294967296", UNIT_ID_VALID, UNIT_ID_VALID, "0100000000"},
    {7, "0", UNIT_ID_VALID, UNIT_ID_VALID, "0000000000"},
    {7, "00", UNIT_ID_LEADING_ZERO, UNIT_ID_VALID, "0000000000"},
    {7, "12a", UNIT_ID_BAD_CHARACTER, UNIT_ID_BAD_CHARACTER, nullptr},
    {7, "-1", UNIT_ID_BAD_CHARACTER, UNIT_ID_BAD_CHARACTER, nullptr},
    {7, "", UNIT_ID_EMPTY, UNIT_ID_EMPTY, nullptr},
};

// Each part of kind 6 goes up to 1048575 (hex FFFFF) and fills four bytes, high byte first, twelve
// in all. Kind 7 goes up to 1099511627775, the largest value of its five bytes. The row 4294967296
// is one more than 32 bits can hold and would come back as 0 if it were cut to them.
TEST(UnitId, ChecksAndConversionsTable) {
    for (const CheckCase& c : kCases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " [" << c.text << "]");
        const QString text = QString::fromLatin1(c.text);
        const bool three = c.kind == UNIT_ID_KIND_THREE_PART;
        // The rows with two faults fix the order of the checks: "**a" reports the bad character
        // and not the star, and "01*2*9999999" reports the leading zero before the range. With
        // zeros allowed, the second one falls through to the range error.
        EXPECT_EQ(CheckUnitIdText(c.kind, text), c.forbidden);
        EXPECT_EQ(three ? CheckThreePartId(text, true) : CheckDecimalId(text, true), c.allowed);
        if (c.bytesHex) {
            QByteArray bytes;
            ASSERT_TRUE(UnitIdTextToBytes(c.kind, text, &bytes));
            EXPECT_EQ(bytes.toHex(), QByteArray(c.bytesHex));
            QString back;
            EXPECT_TRUE(UnitIdBytesToText(c.kind, &back, bytes));
            QString normal;
            three ? NormalizeThreePartId(&normal, text) : NormalizeDecimalId(&normal, text);
            // The comparison is with the normalised text and not the input, since bytes keep no
            // leading zeros: "00" comes back as "0".
            EXPECT_EQ(back, normal);
        }
    }
}

TEST(UnitId, OtherKindsAndBadBytes) {
    EXPECT_EQ(CheckUnitIdText(5, QStringLiteral("1")), UNIT_ID_BAD_KIND);
    QByteArray bytes;
    EXPECT_FALSE(UnitIdTextToBytes(5, QStringLiteral("1"), &bytes));
    QString text;
    // Twelve zero bytes have the right length for kind 6, so it is the kind alone that is refused.
    // A failed conversion still fills the text, so callers must go by the return value.
    EXPECT_FALSE(UnitIdBytesToText(5, &text, QByteArray(12, '\0')));
    EXPECT_EQ(text, QStringLiteral("Bad ID"));

    // Cleared so that the next comparison cannot pass on the text left by the call before.
    text.clear();
    // The middle part is hex 100000, or 1048576, one above the limit.
    EXPECT_FALSE(UnitIdBytesToText(6, &text, QByteArray::fromHex("000000010010000000000003")));
    EXPECT_EQ(text, QStringLiteral("Bad ID"));
    // Read as a signed number, the first part would pass a test against the upper limit alone.
    EXPECT_FALSE(UnitIdBytesToText(6, &text, QByteArray::fromHex("ffffffff0000000000000003")));  // -1
    EXPECT_FALSE(UnitIdBytesToText(7, &text, QByteArray::fromHex("ffffff")));                    // too short
    EXPECT_EQ(text, QStringLiteral("Bad ID"));
    // The last two bytes are 01 02, so the value is 1 * 256 + 2 = 258.
    EXPECT_TRUE(UnitIdBytesToText(7, &text, QByteArray::fromHex("0000000102")));
    EXPECT_EQ(text, QStringLiteral("258"));
}

TEST(UnitId, NormalisationAndByteIds) {
    QString out;
    NormalizeThreePartId(&out, QStringLiteral("007*08*9"));
    EXPECT_EQ(out, QStringLiteral("7*8*9"));
    // Text that fails the check is passed through unchanged, so normalising is no proof that an ID
    // is valid. The same holds for "x1" and "256" below.
    NormalizeThreePartId(&out, QStringLiteral("1*2"));
    EXPECT_EQ(out, QStringLiteral("1*2"));
    NormalizeDecimalId(&out, QStringLiteral("000"));
    EXPECT_EQ(out, QStringLiteral("0"));
    NormalizeDecimalId(&out, QStringLiteral("x1"));
    EXPECT_EQ(out, QStringLiteral("x1"));
    NormalizeByteId(&out, QStringLiteral("012"));
    EXPECT_EQ(out, QStringLiteral("12"));
    NormalizeByteId(&out, QStringLiteral("256"));
    EXPECT_EQ(out, QStringLiteral("256"));

    // Byte IDs run from 1 to 255. Zero is out of range here, while both kinds above accept it.
    struct ByteCase {
        const char* text;
        UnitIdError code;
    };
    for (const ByteCase& c :
         {ByteCase{"0", UNIT_ID_OUT_OF_RANGE}, ByteCase{"256", UNIT_ID_OUT_OF_RANGE},
          ByteCase{"255", UNIT_ID_VALID}, ByteCase{"1", UNIT_ID_VALID}, ByteCase{"012", UNIT_ID_LEADING_ZERO},
          ByteCase{"", UNIT_ID_EMPTY}, ByteCase{"1x", UNIT_ID_BAD_CHARACTER}})
        EXPECT_EQ(CheckByteId(QString::fromLatin1(c.text), false), c.code) << c.text;
    EXPECT_EQ(CheckByteId(QStringLiteral("012"), true), UNIT_ID_VALID);

    QString text = QStringLiteral("0007");
    EXPECT_TRUE(StripLeadingZeros(&text));
    EXPECT_EQ(text, QStringLiteral("7"));
    text = QStringLiteral("000");
    EXPECT_TRUE(StripLeadingZeros(&text));
    EXPECT_EQ(text, QStringLiteral("0"));
    // True means that the text was changed. A single zero is kept as the number itself, so there
    // is nothing left to strip.
    EXPECT_FALSE(StripLeadingZeros(&text));
}

TEST(HexCode, ParsesExactlyFourDigits) {
    struct Case {
        const char* text;
        int value;
    };
    // A wrong length gives 0, so a result of 0 does not by itself prove a code of zero. A
    // character that is no hex digit counts as 0 in its place: "1g2z" is read as 1, 0, 2, 0.
    const Case cases[] = {{"0001", 1},  {"abCD", 0xABCD}, {"FFFF", 0xFFFF}, {"123", 0},
                          {"12345", 0}, {"", 0},          {"1g2z", 0x1020}};
    for (const Case& c : cases)
        EXPECT_EQ(ParseHexCode4(QString::fromLatin1(c.text)), c.value) << c.text;
}

}  // namespace
