#include "shell/link_indicators.h"

#include "console/console_state.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

namespace {

QByteArray Bytes(std::initializer_list<int> bytes) {
    QByteArray out;
    for (int b : bytes)
        out.append(static_cast<char>(b));
    return out;
}

TEST(LinkSenseTest, LevelFromExpressData) {
    struct Case {
        QByteArray bytes;
        int level;
    };
    for (const Case& c :
         {Case{Bytes({0x85, 0x80, 0}), 11}, Case{Bytes({0x85, 0x7F, 0}), 10}, Case{Bytes({0x80, 0x00, 0}), 0},
          Case{Bytes({0xFF, 0xFF, 0xFF}), 15}, Case{Bytes({0x07, 0xFF, 0}), -1},
          Case{Bytes({0x85, 0x80}), -1}, Case{QByteArray(), -1}, Case{Bytes({0x81, 0x80, 0, 9}), 3}}) {
        SCOPED_TRACE(c.bytes.toHex().toStdString());
        EXPECT_EQ(shell::LinkSenseLevelFromExpress(c.bytes), c.level);
    }
}

TEST(LinkSenseTest, IndicatorsUpToTheLevelAreOn) {
    for (int level : {0, 1, 11, 15}) {
        SCOPED_TRACE(level);
        const auto states = shell::LinkSenseLedStates(level);
        ASSERT_TRUE(states.has_value());
        for (int i = 0; i < shell::kLinkSenseIndicatorCount; ++i)
            EXPECT_EQ((*states)[static_cast<std::size_t>(i)], i < level) << "indicator " << i;
    }
    EXPECT_FALSE(shell::LinkSenseLedStates(16).has_value());
    EXPECT_FALSE(shell::LinkSenseLedStates(-1).has_value());
}

TEST(ErrorCountersTextTest, CountersAndTheirLabels) {
    struct Case {
        int network, interface;
        const char* text;
    };
    for (const Case& c : {Case{0, 0, ""}, Case{3, 0, "ERR. NTK: 3"}, Case{0, 5, "ERR.  IF: 5"},
                          Case{3, 5, "ERR. NTK: 3  IF: 5"}, Case{1000, 12, "ERR. NTK: 1000  IF: 12"}}) {
        EXPECT_EQ(shell::ErrorCountersText(c.network, c.interface), QString::fromUtf8(c.text));
    }
}

TEST(ErrorCountersTextTest, ReadsTheConsoleCounters) {
    ResetConsoleStateForTests();
    g_NetworkErrorCount = 2;
    g_InterfaceErrorCount = 7;
    EXPECT_EQ(shell::ErrorCountersText(), QStringLiteral("ERR. NTK: 2  IF: 7"));
    ResetConsoleStateForTests();
    EXPECT_EQ(shell::ErrorCountersText(), QString());
}

}  // namespace
