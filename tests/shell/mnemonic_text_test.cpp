/*
 * Checks mnemonic lookup in button text: a doubled ampersand is skipped as a literal one, the
 * first single one decides, and a null QChar means no character follows.
 */
#include "shell/mnemonic_text.h"

#include <gtest/gtest.h>

namespace {

TEST(MnemonicTextTest, MnemonicIsTheCharacterAfterTheFirstSingleAmpersand) {
    const struct {
        const char* text;
        QChar mnemonic;
    } cases[] = {
        {"&Yes", u'Y'},     {"N&o", u'o'},     {"Save && &Exit", u'E'}, {"&&Both", QChar()},
        {"Plain", QChar()}, {"End&", QChar()}, {"", QChar()},           {"&A &B", u'A'},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shell::MnemonicOf(QString::fromLatin1(c.text)), c.mnemonic) << c.text;
}

}  // namespace
