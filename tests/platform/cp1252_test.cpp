#include "platform/cp1252.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(Cp1252, EveryByteDecodesAndEncodesBackToItself) {
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString text = Cp1252ToQString(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(text.at(0x80), QChar(0x20AC));
    EXPECT_EQ(text.at(0x81), QChar(0x0081));
    EXPECT_EQ(text.at(0x9F), QChar(0x0178));
    EXPECT_EQ(text.at(0xE9), QChar(0x00E9));
    bool usedDefault = true;
    EXPECT_EQ(Cp1252FromQString(text, &usedDefault), all);
    EXPECT_FALSE(usedDefault);
}

TEST(Cp1252, CharactersWithoutAByteBecomeTheDefaultCharacter) {
    struct Case {
        QString text;
        QByteArray bytes;
    };
    const Case cases[] = {
        {QString(QChar(0x0080)), "?"},  // a C1 control the code page replaced
        {QString(QChar(0x0100)), "?"},  // no best-fit 'A'
        {QStringLiteral("a\u2014b\u20ac"),
         "a\x97"
         "b\x80"},                                          // dash and euro sign have bytes
        {QString::fromUcs4(U"x\U0001F600y"), "x?y"},        // one '?' for a surrogate pair
        {QString(QChar(0xD800)) + QLatin1Char('z'), "?z"},  // unpaired surrogate
    };
    for (const Case& c : cases) {
        bool usedDefault = false;
        EXPECT_EQ(Cp1252FromQString(c.text, &usedDefault), c.bytes);
        EXPECT_EQ(usedDefault, c.bytes.contains('?'));
    }
    EXPECT_EQ(Cp1252FromUtf16(u"ab\0cd", -1), "ab");
}
