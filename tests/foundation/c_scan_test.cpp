/*
 * Pins how the cscan functions read numbers and words from a QString in the manner of scanf. Each
 * call starts at the position it is given, skips white space and moves the position past what it
 * took, so calls can follow one another along a line. When nothing can be read, the result is
 * empty and the position stays.
 */
#include "foundation/c_scan.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

namespace {

TEST(CScan, IntegersAsTheCLibraryReadsThem) {
    const struct {
        const char* text;
        std::optional<int> value;
        // Where reading stops. In "09" the leading 0 means octal and 9 is no octal digit, so the
        // value is 0 and the end is 1.
        qsizetype end;
    } cases[] = {
        {"100", 100, 3},
        {"  -25x", -25, 5},
        {"+7", 7, 2},
        {"0x5DC", 1500, 5},
        {"0X1f", 31, 4},
        {"010", 8, 3},
        {"09", 0, 1},
        {"0", 0, 1},
        {"0xg", 0, 1},
        {"", std::nullopt, 0},
        {"abc", std::nullopt, 0},
        {"-", std::nullopt, 0},
        {"\t\r 42", 42, 5},
        {"99999999999", 2147483647, 11},
        {"-99999999999", -2147483647 - 1, 12},
    };
    for (const auto& c : cases) {
        qsizetype pos = 0;
        EXPECT_EQ(cscan::ScanInt(QString::fromLatin1(c.text), &pos), c.value) << c.text;
        EXPECT_EQ(pos, c.end) << c.text;
    }
}

TEST(CScan, WordsStopAtWhiteSpaceOrTheWidth) {
    qsizetype pos = 0;
    const QString line = "  ZOOM 150";
    EXPECT_EQ(cscan::ScanWord(line, &pos, 80), QString("ZOOM"));
    // Goes on at position 6, right after the word, and skips the blank itself.
    EXPECT_EQ(cscan::ScanInt(line, &pos), 150);
    pos = 0;
    EXPECT_EQ(cscan::ScanWord(QString("abcdef"), &pos, 4), QString("abcd"));
    EXPECT_EQ(pos, 4);
    pos = 0;
    EXPECT_EQ(cscan::ScanWord(QString("   "), &pos, 80), std::nullopt);
    EXPECT_EQ(pos, 0);
}

}  // namespace

namespace {

TEST(CScan, UnsignedAndHexadecimalAsTheCLibraryReadsThem) {
    const struct {
        const char* text;
        int base;
        // A minus sign wraps round, so "-1" gives 4294967295, and larger numbers stop at that same
        // maximum.
        std::optional<std::uint32_t> value;
    } cases[] = {
        {"4294967295", 10, 4294967295u},
        {" 260", 10, 260u},
        {"-1", 10, 4294967295u},
        {"99999999999", 10, 4294967295u},
        {"x1", 10, std::nullopt},
        {"1A", 16, 0x1Au},
        {"0x1f", 16, 0x1Fu},
        {"0x", 16, 0u},
        {"", 16, std::nullopt},
    };
    for (const auto& c : cases) {
        qsizetype pos = 0;
        EXPECT_EQ(cscan::ScanUnsigned(QString::fromLatin1(c.text), &pos, c.base), c.value) << c.text;
    }
}

}  // namespace
