#include "console/login_request.h"

#include "tests/support/test_support.h"

#include <gtest/gtest.h>

namespace {

QByteArray digest() {
    QByteArray d;
    for (int i = 0; i < 32; ++i)
        d.append(char(0xA0 + i));
    return d;
}

TEST(LoginRequest, NameIsBlankPaddedToTwelveBytes) {
    const QByteArray r = console::BuildLoginRequest("ann", digest());
    ASSERT_EQ(r.size(), 45);
    EXPECT_EQ(r.left(12), QByteArray("ann         "));
    EXPECT_EQ(r.mid(12, 32), digest());
    EXPECT_EQ(r.at(44), 0);
}

TEST(LoginRequest, LongNamesAreCutAndWideCharactersGiveTheirLowByte) {
    EXPECT_EQ(console::BuildLoginRequest("ABCDEFGHIJKL", digest()).left(12), QByteArray("ABCDEFGHIJKL"));
    EXPECT_EQ(console::BuildLoginRequest("ABCDEFGHIJKLMN", digest()).left(12), QByteArray("ABCDEFGHIJKL"));
    // U+0141 -> 0x41, U+00E9 stays 0xE9.
    const QByteArray r = console::BuildLoginRequest(QString::fromUtf16(u"\u0141\u00e9"), digest());
    EXPECT_EQ(r.left(2), QByteArray("\x41\xE9"));
    EXPECT_EQ(r.mid(2, 10), QByteArray(10, ' '));
}

TEST(LoginRequest, KindByteIsLast) {
    EXPECT_EQ(console::BuildLoginRequest("x", digest(), console::kLoginKindPasswordCheck).at(44), 1);
}

}  // namespace
