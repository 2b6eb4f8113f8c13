/*
 * Checks how DtmfPlayer turns a string of codes into timed tones and replies, using a manual clock
 * so that each millisecond boundary can be tested. Start plays the first tone at once; after that,
 * advancing the clock fires the player's timer, whose callback calls DtmfTimerProc for the next
 * step. Replies pass through one deliver function that stamps them with the clock's time, while
 * the tones are read from the recorded sound buffers. Type 91 carries the digits dialled so far
 * and type 77 the final result.
 */
#include "simulator/dtmf_player.h"
#include "tests/simulator/fake_lines.h"
#include "tests/support/manual_scheduler.h"
#include "tests/support/recording_sound_output.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace TavroDemoCOPSimulator;
using simtest::Reply;

namespace {

// Codes are small numbers, not characters: 1 stands for the digit 1, while 12 is a pause. They are
// therefore stored as raw character values.
QString Codes(std::initializer_list<int> codes) {
    QString s;
    for (int c : codes)
        s.append(QChar(static_cast<char16_t>(c)));
    return s;
}

QByteArray DtmfPlayerDigits(int line, const char* text) {
    return QByteArray(1, char(line)) + text + QByteArray(1, '\0');
}

QByteArray DtmfPlayerResult(int result) {
    return QByteArray(1, '\0') + QByteArray(1, char(result));
}

struct DtmfFixture : ::testing::Test {
    DtmfFixture() {
        lines.lineInUse = 7;
        lines.states[7] = 3;
    }

    // The one sound playing now: its WAVE id, or 0 for silence.
    int Sounding() const {
        auto playing = sound.record().PlayingBuffers();
        return playing.empty() ? 0 : playing.front()->SoundId();
    }

    testsupport::ManualTimerScheduler clock;
    ScopedRecordingSound sound;
    simtest::FakeLines lines;
    std::vector<Reply> replies;
    DeliverToPcFn deliver = [this](std::uint8_t type, const QByteArray& p) {
        replies.push_back({clock.nowMs(), type, p});
    };
    // The callback uses dtmf, which is declared further down. That works because it runs when a
    // timer fires, and each test fills dtmf before calling Start.
    platform::TimerTable timers{[this](unsigned id) {
        if (id == DtmfPlayer::kTimerId)
            dtmf->DtmfTimerProc();
    }};
    // Members are built in the order they are declared, so lines and deliver have to stand above
    // digits, which takes both.
    DialledDigits digits{lines, deliver};
    std::optional<DtmfPlayer> dtmf;  // goes before the timer table it uses
};

}  // namespace

TEST_F(DtmfFixture, EachDigitSounds150msThen50msOfSilence) {
    dtmf.emplace(timers, digits, lines, deliver);
    dtmf->Start(Codes({1, 2}), 7);

    EXPECT_EQ(Sounding(), 368);
    EXPECT_TRUE(sound.record().buffers.back().looping);
    // Stopping at 149 ms and then adding 1 ms pins the end of the tone to exactly 150 ms. The gap
    // is checked the same way at 199 and 200 ms.
    clock.advance(149);
    EXPECT_EQ(Sounding(), 368);
    clock.advance(1);
    EXPECT_EQ(Sounding(), 0);  // 150 ms
    clock.advance(49);
    EXPECT_EQ(Sounding(), 0);
    clock.advance(1);
    EXPECT_EQ(Sounding(), 369);  // 200 ms
    clock.advance(150);
    EXPECT_EQ(Sounding(), 0);
    EXPECT_FALSE(dtmf->IsIdle());
    // The result arrives after the last digit's gap, at 400 ms, and not when its tone ends at 350
    // ms.
    clock.advance(50);

    const std::vector<Reply> expected{{0, 91, DtmfPlayerDigits(7, "1")},
                                      {200, 91, DtmfPlayerDigits(7, "12")},
                                      {400, 77, DtmfPlayerResult(0)}};
    EXPECT_EQ(replies, expected);
    EXPECT_TRUE(dtmf->IsIdle());
    EXPECT_EQ(dtmf->Line(), DtmfPlayer::kNoLine);
    EXPECT_FALSE(timers.IsActive(DtmfPlayer::kTimerId));
    clock.advance(5000);
    EXPECT_EQ(replies.size(), 3u);
}

TEST_F(DtmfFixture, PauseLasts2000msAndSilentCodesLast150ms) {
    dtmf.emplace(timers, digits, lines, deliver);
    dtmf->Start(Codes({1, 12, 13, 2}), 7);
    clock.advance(200);  // digit 1 and its gap
    EXPECT_EQ(timers.Interval(DtmfPlayer::kTimerId), 2000u);
    clock.advance(2000);  // the pause
    EXPECT_EQ(Sounding(), 0);
    EXPECT_EQ(timers.Interval(DtmfPlayer::kTimerId), 150u);  // code 13: neither tone nor digit
    // Digit 1 takes 0 to 200 ms, the pause lasts until 2200 and code 13 until 2350. Digit 2 starts
    // there, and its 200 ms bring the result at 2550.
    clock.advance(150);
    EXPECT_EQ(Sounding(), 369);
    clock.advance(200);

    const std::vector<Reply> expected{{0, 91, DtmfPlayerDigits(7, "1")},
                                      {2350, 91, DtmfPlayerDigits(7, "12")},
                                      {2550, 77, DtmfPlayerResult(0)}};
    EXPECT_EQ(replies, expected);
}

TEST_F(DtmfFixture, DigitsKeepTheirPaceWithoutASoundDevice) {
    sound.record().noDevice = true;
    dtmf.emplace(timers, digits, lines, deliver);
    dtmf->Start(Codes({4, 5}), 7);
    clock.advance(1000);
    const std::vector<Reply> expected{{0, 91, DtmfPlayerDigits(7, "4")},
                                      {200, 91, DtmfPlayerDigits(7, "45")},
                                      {400, 77, DtmfPlayerResult(0)}};
    EXPECT_EQ(replies, expected);
}

TEST_F(DtmfFixture, StopWhileCodesRemainReportsOnceAndSilences) {
    dtmf.emplace(timers, digits, lines, deliver);
    dtmf->Start(Codes({1, 2, 3}), 7);
    clock.advance(100);
    // Stop reports its argument as the result, here 4, at 100 ms, in the middle of the first tone.
    dtmf->Stop(4);
    EXPECT_EQ(Sounding(), 0);
    EXPECT_TRUE(dtmf->IsIdle());
    dtmf->Stop(4);  // nothing being dialled: nothing reported
    clock.advance(5000);

    const std::vector<Reply> expected{{0, 91, DtmfPlayerDigits(7, "1")}, {100, 77, DtmfPlayerResult(4)}};
    EXPECT_EQ(replies, expected);
    // Stopping keeps the digits already dialled on the line; codes 2 and 3 never reached it.
    EXPECT_EQ(digits.GetText(7), "1");
}

TEST_F(DtmfFixture, LineNoLongerConnectedEndsTheDiallingAtTheNextStep) {
    struct Case {
        bool hidden, inPatch;
        int result;
    };
    // A hidden line gives 5 whether or not it is in a patch, so hidden is decided first. A visible
    // line gives 6 in a patch and 4 otherwise.
    for (const Case& c :
         {Case{false, false, 4}, Case{false, true, 6}, Case{true, false, 5}, Case{true, true, 5}}) {
        SCOPED_TRACE(c.result);
        replies.clear();
        lines.states[7] = 3;
        lines.hidden = c.hidden ? std::set<int>{7} : std::set<int>{};
        lines.inPatch = c.inPatch ? std::set<int>{7} : std::set<int>{};
        dtmf.emplace(timers, digits, lines, deliver);
        dtmf->Start(Codes({1, 2}), 7);
        clock.advance(100);
        lines.states[7] = 5;  // held
        clock.advance(100);
        ASSERT_EQ(replies.size(), 2u);
        // The line changes 100 ms into the tone, but the result comes at 200 ms, when the next
        // code is due, and not at the tone's end. The clock runs on through the cases, so the time
        // is taken from it.
        EXPECT_EQ(replies[1], (Reply{clock.nowMs(), 77, DtmfPlayerResult(c.result)}));
        EXPECT_EQ(Sounding(), 0);
        EXPECT_TRUE(dtmf->IsIdle());
        clock.advance(1000);
        EXPECT_EQ(replies.size(), 2u);
        dtmf.reset();
    }
}

TEST_F(DtmfFixture, DestroyedPlayerLeavesNoTimerRunning) {
    dtmf.emplace(timers, digits, lines, deliver);
    dtmf->Start(Codes({1, 2, 3}), 7);
    ASSERT_TRUE(timers.IsActive(DtmfPlayer::kTimerId));
    // A timer left running would call the callback with dtmf empty. Destruction also reports no
    // result, which is why one reply remains.
    dtmf.reset();
    EXPECT_FALSE(timers.IsActive(DtmfPlayer::kTimerId));
    clock.advance(1000);
    EXPECT_EQ(replies.size(), 1u);
}
