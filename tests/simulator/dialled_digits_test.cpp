/*
 * Checks the text of dialled digits kept for each line, the reply sent when it changes, and the
 * tone of a pressed key. A fixture gives DialledDigits fake lines and a callback that collects
 * replies, while a recording output captures the sound. SetText names its line, whereas
 * AppendDigit and PlayKeyTone act on the line in use, so a test must set lineInUse first.
 */
#include "simulator/dialled_digits.h"
#include "tests/simulator/fake_lines.h"
#include "tests/support/recording_sound_output.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace TavroDemoCOPSimulator;

namespace {

struct DigitsFixture : ::testing::Test {
    ScopedRecordingSound sound;
    simtest::FakeLines lines;
    std::vector<std::pair<int, QByteArray>> replies;
    // Declared last because it is built from lines and its callback writes to replies; both must
    // outlive it.
    DialledDigits digits{lines,
                         [this](std::uint8_t type, const QByteArray& p) { replies.emplace_back(type, p); }};
};

}  // namespace

TEST_F(DigitsFixture, LongTextIsKeptAndReportedAsItsLast32Characters) {
    const QString forty = QString("0123456789").repeated(4);
    ASSERT_TRUE(digits.SetText(71, forty));
    EXPECT_EQ(digits.GetText(71), forty.right(32));
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].first, 91);
    EXPECT_EQ(replies[0].second, QByteArray(1, char(71)) + forty.right(32).toLatin1() + QByteArray(1, '\0'));

    // One byte per character: the low byte of each 16-bit unit.
    ASSERT_TRUE(digits.SetText(0, QString(QChar(0x0141)) + "9"));
    // The length is given because the data begins with a zero byte, where a plain C string would
    // end.
    EXPECT_EQ(replies[1].second, QByteArray("\x00\x41\x39\x00", 4));
}

TEST_F(DigitsFixture, LinesOutsideTheTableAreRefusedWithoutAReply) {
    for (int line : {-1, 72, 255}) {
        EXPECT_FALSE(digits.SetText(line, "12")) << line;
        EXPECT_EQ(digits.GetText(line), QString()) << line;
    }
    EXPECT_TRUE(replies.empty());
}

TEST_F(DigitsFixture, DigitsGoToTheLineInUseOnly) {
    EXPECT_FALSE(digits.AppendDigit(5));  // no line in use
    digits.PlayKeyTone(5);
    EXPECT_TRUE(replies.empty());
    EXPECT_TRUE(sound.record().buffers.empty());

    lines.lineInUse = 3;
    // With a line in use, these fail for their value alone: 0 to 9 are digits, 10 is star and 11
    // is hash.
    EXPECT_FALSE(digits.AppendDigit(12));
    EXPECT_FALSE(digits.AppendDigit(-1));
    EXPECT_TRUE(digits.AppendDigit(10));
    EXPECT_TRUE(digits.AppendDigit(11));
    EXPECT_EQ(digits.GetText(3), "*#");
    EXPECT_TRUE(replies.size() == 2u && replies[1].second == QByteArray("\x03*#\x00", 4));
}

TEST_F(DigitsFixture, KeyToneLoopsUntilTheKeyIsReleased) {
    lines.lineInUse = 3;
    digits.PlayKeyTone(5);
    // Playing the tone also appends the digit.
    EXPECT_EQ(digits.GetText(3), "5");
    auto playing = sound.record().PlayingBuffers();
    ASSERT_EQ(playing.size(), 1u);
    EXPECT_EQ(playing[0]->SoundId(), 372);
    EXPECT_TRUE(playing[0]->looping);

    digits.KeyTonePlayer().Stop();
    EXPECT_TRUE(sound.record().PlayingBuffers().empty());
}
