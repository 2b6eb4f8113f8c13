#include "shell/held_press.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using shell::HeldPress;

namespace {

// A press of button 7 held, and what ends it: the button's release, or the window
// going away. Either way the release runs once and later reports send nothing.
TEST(HeldPressTest, AHeldPressEndsOnceWhateverEndsIt) {
    struct Case {
        const char* name;
        bool byRelease;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"its release", true, {"release"}},
        {"the window going", false, {"reset", "release"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> log;
        HeldPress press;
        press.SetOnLetGo([&] { log.push_back("reset"); });
        press.Take(7, [&] { log.push_back("release"); });
        EXPECT_TRUE(press.IsHeld());
        EXPECT_EQ(press.HeldId(), 7);
        EXPECT_EQ(HeldPress::HeldCount(), 1);
        EXPECT_FALSE(press.End(8));
        EXPECT_TRUE(c.byRelease ? press.End(7) : press.LetGo());
        EXPECT_FALSE(press.End(7));
        EXPECT_FALSE(press.LetGo());
        HeldPress::LetGoOfAll();
        EXPECT_EQ(log, c.expected);
        EXPECT_FALSE(press.IsHeld());
        EXPECT_EQ(HeldPress::HeldCount(), 0);
    }
}

TEST(HeldPressTest, APressOfAnotherButtonEndsTheHeldOneFirst) {
    std::vector<std::string> log;
    HeldPress press;
    press.SetOnLetGo([&] { log.push_back("reset"); });
    press.Take(1, [&] { log.push_back("release 1"); });
    press.Take(2, [&] { log.push_back("release 2"); });
    EXPECT_EQ(HeldPress::HeldCount(), 1);
    EXPECT_FALSE(press.End(1));
    EXPECT_TRUE(press.End(2));
    EXPECT_EQ(log, (std::vector<std::string>{"release 1", "release 2"}));
    EXPECT_EQ(HeldPress::HeldCount(), 0);
}

// The session ends: every held press is let go in the order taken, also when a release
// destroys another holder (which lets go first, as its owner does), and a press a
// release takes waits for its own end.
TEST(HeldPressTest, TheSessionsEndLetsGoOfEveryPressOnce) {
    std::vector<std::string> log;
    HeldPress first;
    auto second = std::make_unique<HeldPress>();
    HeldPress third;
    HeldPress later;
    first.Take(1, [&] {
        log.push_back("release 1");
        second->LetGo();  // its owner goes
        second.reset();
        later.Take(4, [&] { log.push_back("release 4"); });
    });
    second->Take(2, [&] { log.push_back("release 2"); });
    third.Take(3, [&] { log.push_back("release 3"); });
    EXPECT_EQ(HeldPress::HeldCount(), 3);

    HeldPress::LetGoOfAll();
    EXPECT_EQ(log, (std::vector<std::string>{"release 1", "release 2", "release 3"}));
    EXPECT_TRUE(later.IsHeld());
    EXPECT_TRUE(later.End(4));
    EXPECT_EQ(log.back(), "release 4");
    EXPECT_EQ(HeldPress::HeldCount(), 0);
}

}  // namespace
