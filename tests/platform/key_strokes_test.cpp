// Which press of the keyboard is an auto-repeat and which release is real, over
// the patterns a held key arrives in: repeats marked, a release and a press at
// one time not marked, presses only with each real press reported, two taps read
// at once, and a key held from one window or program into another.
#include "platform/key_strokes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::KeyStrokes;
using Press = KeyStrokes::Press;
using Release = KeyStrokes::Release;

// One step of a script: a press or release of key `key` at keyboard time `time`
// (0: made by the program), marked or not, and the answer expected; or the held
// release let go ("go"), window `window` left ("left"), the press of `key` at
// `time` reported by the server ("reported"), or whether the held release goes
// out before the press of `key` at `time` ("first").
struct Step {
    enum Kind { kPress, kRelease, kGo, kLeft, kReported, kFirst } kind;
    quint64 key = 0;
    quint64 time = 0;
    bool marked = false;
    int answer = 0;  // a Press or Release value; for kGo whether one was held; for kFirst the answer
    KeyStrokes::Window window = 1;
};

Step P(quint64 key, quint64 time, Press answer, bool marked = false, KeyStrokes::Window window = 1) {
    return {Step::kPress, key, time, marked, static_cast<int>(answer), window};
}
Step R(quint64 key, quint64 time, Release answer, bool marked = false) {
    return {Step::kRelease, key, time, marked, static_cast<int>(answer)};
}
Step Go(bool held) {
    return {Step::kGo, 0, 0, false, held};
}
Step Left(KeyStrokes::Window window) {
    return {Step::kLeft, 0, 0, false, 0, window};
}
Step Reported(quint64 key, quint64 time) {
    return {Step::kReported, key, time};
}
Step First(quint64 key, quint64 time, bool first, bool marked = false) {
    return {Step::kFirst, key, time, marked, first};
}

constexpr quint64 kSpace = 65;
constexpr quint64 kDigit = 17;
constexpr bool kMarked = true;

struct Script {
    const char* name;
    std::vector<Step> steps;
};

void RunScript(const Script& script, KeyStrokes::Server server) {
    SCOPED_TRACE(script.name);
    KeyStrokes strokes;
    strokes.SetServer(server);
    int index = 0;
    for (const Step& step : script.steps) {
        SCOPED_TRACE("step " + std::to_string(index++));
        switch (step.kind) {
            case Step::kPress:
                EXPECT_EQ(static_cast<int>(strokes.Pressed({step.key, step.time, step.marked}, step.window)),
                          step.answer);
                break;
            case Step::kRelease: {
                const Release answer = strokes.Released({step.key, step.time, step.marked});
                EXPECT_EQ(static_cast<int>(answer), step.answer);
                EXPECT_EQ(strokes.HeldKey().has_value(), answer == Release::Hold);
                break;
            }
            case Step::kGo:
                EXPECT_EQ(strokes.ReleaseHeld(), step.answer != 0);
                break;
            case Step::kLeft:
                strokes.WindowLeft(step.window);
                break;
            case Step::kReported:
                strokes.PressReported(step.key, step.time);
                break;
            case Step::kFirst:
                EXPECT_EQ(strokes.HeldReleaseGoesFirst({step.key, step.time, step.marked}, true),
                          step.answer != 0);
                break;
        }
    }
}

// A server that sends a held key's repeats as a release and a press at one time.
TEST(KeyStrokesTest, AHeldKeyIsOnePressItsRepeatsAndOneRealRelease) {
    const Script scripts[] = {
        {"repeats marked",
         {P(kSpace, 1000, Press::New), R(kSpace, 1660, Release::Drop, kMarked),
          P(kSpace, 1660, Press::Repeat, kMarked), R(kSpace, 1700, Release::Drop, kMarked),
          P(kSpace, 1700, Press::Repeat, kMarked), R(kSpace, 2000, Release::Hold), Go(true), Go(false)}},
        {"a release and a press at one time, not marked",
         {P(kSpace, 1000, Press::New), R(kSpace, 1660, Release::Hold), First(kSpace, 1660, false),
          P(kSpace, 1660, Press::Repeat), R(kSpace, 1700, Release::Hold), P(kSpace, 1700, Press::Repeat),
          R(kSpace, 2000, Release::Hold), Go(true)}},
        {"a press that comes after its release went out is still a repeat",
         {P(kSpace, 1000, Press::New), R(kSpace, 1660, Release::Hold), Go(true),
          P(kSpace, 1660, Press::Repeat), R(kSpace, 2000, Release::Hold), Go(true)}},
        {"two taps read at once: the second press lets the first release go, both are new",
         {P(kDigit, 1000, Press::New), R(kDigit, 1040, Release::Hold), First(kDigit, 1080, true), Go(true),
          P(kDigit, 1080, Press::New), R(kDigit, 1120, Release::Hold), Go(true)}},
        {"another key lets the held release go first",
         {P(kSpace, 1000, Press::New), R(kSpace, 1100, Release::Hold), First(kDigit, 1100, true),
          First(kSpace, 1100, false), First(kSpace, 1200, false, kMarked)}},
        {"a press of a key still down at another time is new: its release went to another program",
         {P(kSpace, 1000, Press::New), Left(1), P(kSpace, 1500, Press::New), R(kSpace, 1600, Release::Hold),
          Go(true)}},
        {"each receiver of one press gets the same answer",
         {P(kSpace, 1000, Press::New), P(kSpace, 1000, Press::New), R(kSpace, 1660, Release::Hold),
          P(kSpace, 1660, Press::Repeat), P(kSpace, 1660, Press::Repeat)}},
        {"a release, then a new press after the release went out",
         {P(kDigit, 1000, Press::New), R(kDigit, 1100, Release::Hold), Go(true), P(kDigit, 1300, Press::New),
          R(kDigit, 1400, Release::Hold), Go(true)}},
        {"keys made by the program: repeats only when marked, releases at once",
         {P(kSpace, 0, Press::New), P(kSpace, 0, Press::New), P(kSpace, 0, Press::Repeat, kMarked),
          R(kSpace, 0, Release::Deliver), R(kSpace, 0, Release::Deliver), Go(false)}},
        {"a release of a key never seen pressed, and a repeat of a key held from before",
         {R(kSpace, 1000, Release::Drop), P(kDigit, 1100, Press::Dropped, kMarked),
          R(kDigit, 1200, Release::Drop), P(kDigit, 1300, Press::New)}},
        {"a key held down from another program: its pairs are dropped",
         {R(kSpace, 1660, Release::Drop), P(kSpace, 1660, Press::Dropped), R(kSpace, 1700, Release::Drop),
          P(kSpace, 1700, Press::Dropped), R(kSpace, 2000, Release::Drop), P(kSpace, 2100, Press::New)}},
        {"a key held into another window: its repeats and release are dropped",
         {P(kSpace, 1000, Press::New, false, 1), Left(1), R(kSpace, 1660, Release::Drop, kMarked),
          P(kSpace, 1660, Press::Dropped, kMarked, 2), R(kSpace, 1700, Release::Drop),
          P(kSpace, 1700, Press::Dropped, false, 2), R(kSpace, 2000, Release::Drop),
          P(kSpace, 2100, Press::New, false, 2), R(kSpace, 2200, Release::Hold)}},
        {"the window left while its release is held: it goes nowhere",
         {P(kSpace, 1000, Press::New, false, 1), R(kSpace, 1100, Release::Hold), Left(1), Go(false),
          P(kSpace, 1100, Press::Dropped, false, 2)}},
        {"another window left: the key and its held release stay",
         {P(kSpace, 1000, Press::New, false, 1), R(kSpace, 1100, Release::Hold), Left(2), Go(true)}},
    };
    for (const Script& script : scripts)
        RunScript(script, KeyStrokes::Server::Pairs);
}

// A server that sends a held key's repeats as presses alone and reports every
// press of a key on the keyboard: a release goes out at once, and a press is
// new exactly when the server reported it, whatever the platform marked.
TEST(KeyStrokesTest, WithThePressesReportedEveryReleaseIsRealAndOnlyAReportedPressIsNew) {
    const Script scripts[] = {
        {"a held key: its presses unreported, however late, are repeats",
         {Reported(kDigit, 1000), P(kDigit, 1000, Press::New), P(kDigit, 1660, Press::Repeat),
          P(kDigit, 1700, Press::Repeat), P(kDigit, 4700, Press::Repeat), R(kDigit, 5000, Release::Deliver),
          Go(false)}},
        {"two taps read at once are two",
         {Reported(kDigit, 1000), Reported(kDigit, 1080), P(kDigit, 1000, Press::New),
          R(kDigit, 1040, Release::Deliver), First(kDigit, 1080, false), P(kDigit, 1080, Press::New),
          R(kDigit, 1120, Release::Deliver)}},
        {"each receiver of one press gets the same answer",
         {Reported(kSpace, 1000), P(kSpace, 1000, Press::New), P(kSpace, 1000, Press::New),
          P(kSpace, 1660, Press::Repeat), P(kSpace, 1660, Press::Repeat)}},
        {"a key whose release went to another program is taken at its next press",
         {Reported(kSpace, 1000), P(kSpace, 1000, Press::New, false, 1), Left(1), Reported(kSpace, 1200),
          P(kSpace, 1200, Press::New, false, 1), P(kSpace, 1860, Press::Repeat, false, 1),
          R(kSpace, 2000, Release::Deliver)}},
        {"a key held into another window: its repeats and release are dropped",
         {Reported(kSpace, 1000), P(kSpace, 1000, Press::New, false, 1), Left(1),
          P(kSpace, 1660, Press::Dropped, false, 2), P(kSpace, 1700, Press::Dropped, false, 2),
          R(kSpace, 2000, Release::Drop), Reported(kSpace, 2100), P(kSpace, 2100, Press::New, false, 2),
          R(kSpace, 2200, Release::Deliver)}},
        {"a key held down from another program: its repeats and release are dropped",
         {P(kSpace, 1660, Press::Dropped), P(kSpace, 1700, Press::Dropped), R(kSpace, 2000, Release::Drop),
          Reported(kSpace, 2100), P(kSpace, 2100, Press::New), R(kSpace, 2200, Release::Deliver)}},
        {"the platform's marks count for nothing",
         {Reported(kSpace, 1000), P(kSpace, 1000, Press::New), R(kSpace, 1100, Release::Deliver, kMarked),
          Reported(kSpace, 1100), P(kSpace, 1100, Press::New, kMarked), P(kSpace, 1140, Press::Repeat),
          R(kSpace, 1300, Release::Deliver)}},
        {"keys made by the program: repeats only when marked, releases at once",
         {P(kSpace, 0, Press::New), P(kSpace, 0, Press::Repeat, kMarked), R(kSpace, 0, Release::Deliver)}},
    };
    for (const Script& script : scripts)
        RunScript(script, KeyStrokes::Server::PressesReported);
}

// A reported press waits for its event however many presses the program has
// still to read, for a minute of the keyboard's clock: the server reports the
// presses of keys typed into other programs too, which it then forgets.
TEST(KeyStrokesTest, AReportedPressWaitsForItsEventAMinute) {
    KeyStrokes strokes;
    strokes.SetServer(KeyStrokes::Server::PressesReported);
    strokes.PressReported(kSpace, 1000);
    for (quint64 i = 1; i <= 1000; ++i)
        strokes.PressReported(kDigit, 1000 + i);  // typed fast, not yet read
    EXPECT_EQ(strokes.Pressed({kSpace, 1000, false}, 1), Press::New);
    const quint64 later = 2000 + KeyStrokes::kReportKeptMs + 1;
    strokes.PressReported(kDigit, later);
    EXPECT_EQ(strokes.Pressed({kDigit, 1500, false}, 1), Press::Dropped) << "a report older than a minute";
    EXPECT_EQ(strokes.Pressed({kDigit, later, false}, 1), Press::New);
}

// Another key's event while a release is held is for the caller to order: the
// held key is named until its release is let go or taken back by its press.
TEST(KeyStrokesTest, TheHeldReleaseIsNamedUntilLetGoOrTakenBack) {
    KeyStrokes strokes;
    EXPECT_EQ(strokes.Pressed({kSpace, 1000, false}, 1), Press::New);
    EXPECT_EQ(strokes.Released({kSpace, 1660, false}), Release::Hold);
    EXPECT_EQ(strokes.HeldKey(), kSpace);
    EXPECT_EQ(strokes.Released({kSpace, 1660, false}), Release::Drop);  // a second one adds nothing
    EXPECT_EQ(strokes.Pressed({kSpace, 1660, false}, 1), Press::Repeat);
    EXPECT_FALSE(strokes.HeldKey());
    EXPECT_EQ(strokes.Released({kSpace, 2000, false}), Release::Hold);
    EXPECT_TRUE(strokes.ReleaseHeld());
    EXPECT_FALSE(strokes.HeldKey());
    EXPECT_EQ(strokes.Pressed({kDigit, 2100, false}, 1), Press::New);
}

}  // namespace
