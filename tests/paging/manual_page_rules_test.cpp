// The manual paging dialog's rules: enable rules, message bytes, answers accepted.
#include "paging/manual_page_rules.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

using namespace paging;

namespace {

QByteArray Bytes(std::initializer_list<int> bytes) {
    QByteArray out;
    for (int b : bytes)
        out.append(static_cast<char>(b));
    return out;
}

PagingFormatEntry Format(int kind, int subKind, int value = 0) {
    PagingFormatEntry format;
    format.configured = 1;
    format.kind = kind;
    format.subKind = subKind;
    format.value = value;
    return format;
}

TEST(ManualPageControls, BusyLocksEverythingButAbort) {
    PagingFormatTable table;
    table.SetPagingFormat(0, QStringLiteral("DTMF"), 8, 0, 0, 5);
    for (int state : {1, 2, 3, 255}) {
        const ManualPageControls c = EvaluateControls(state, table, 0, QStringLiteral("12"), false, 0);
        EXPECT_TRUE(c.abort) << state;
        EXPECT_FALSE(c.send || c.clearCode || c.back || c.clearStatus || c.tabs || c.keysKept) << state;
        EXPECT_EQ(c.keys, 0) << state;
    }
    // A failed page frees the inputs again.
    const ManualPageControls failed = EvaluateControls(4, table, 0, QStringLiteral("12"), false, 0);
    EXPECT_FALSE(failed.abort);
    EXPECT_TRUE(failed.send && failed.clearCode && failed.back && failed.clearStatus && failed.tabs);
    EXPECT_EQ(failed.keys, 0xFFFF);
}

TEST(ManualPageControls, IdleFollowsCodeStatusAndThePageList) {
    PagingFormatTable table;
    table.SetPagingFormat(0, QStringLiteral("DTMF"), 8, 0, 0, 5);
    ManualPageControls c = EvaluateControls(0, table, 0, QString(), true, 0);
    EXPECT_FALSE(c.clearCode || c.back || c.clearStatus || c.abort || c.send);
    EXPECT_TRUE(c.tabs);
    c = EvaluateControls(0, table, 0, QStringLiteral("1"), true, 0);
    EXPECT_TRUE(c.send);
    // While the page list pages, Send stays off whatever the code.
    c = EvaluateControls(0, table, 0, QStringLiteral("1"), true, 1);
    EXPECT_FALSE(c.send);
    EXPECT_TRUE(c.clearCode);
    c = EvaluateControls(0, table, kNoFormat, QStringLiteral("1"), true, 0);
    EXPECT_FALSE(c.send);
    EXPECT_TRUE(c.keysKept);
}

TEST(ManualPageMessage, PadsTheCodeAndMarksNoFormat) {
    QByteArray expected = Bytes({255, 255, 11, 2}) + QByteArray("12") + QByteArray(14, ' ') + Bytes({0});
    EXPECT_EQ(BuildManualPage(255, 255, 11, QStringLiteral("12")), expected);
    expected = Bytes({3, 2, 255, 3}) + QByteArray("007") + QByteArray(13, ' ') + Bytes({0});
    EXPECT_EQ(BuildManualPage(3, 2, kCustomCodesFormat, QStringLiteral("007")), expected);
    EXPECT_EQ(BuildManualPage(3, 2, kNoFormat, QString()).mid(2, 2), Bytes({255, 0}));
    // A code that could not be keyed leaves the code bytes at zero.
    const QByteArray tooLong = BuildManualPage(0, 1, 8, QString(17, u'1'));
    ASSERT_EQ(tooLong.size(), 21);
    EXPECT_EQ(tooLong[3], 17);
    EXPECT_EQ(tooLong.mid(4), QByteArray(17, '\0'));
}

TEST(ChannelSignaling, SequenceRunsZeroTo254AndBytesFollowTheKind) {
    EXPECT_EQ(NextSequence(kNoSequence), 0);
    EXPECT_EQ(NextSequence(0), 1);
    EXPECT_EQ(NextSequence(253), 254);
    EXPECT_EQ(NextSequence(254), 0);
    EXPECT_EQ(BuildChannelSignaling(7, Format(10, 3), 4), Bytes({7, 0, 3, 4}));
    EXPECT_EQ(BuildChannelSignaling(7, Format(11, 3), 0), Bytes({7, 1, 0, 0}));
}

TEST(UnitIdText, HexHasFourUpperDigitsAndDecimalItsRange) {
    EXPECT_EQ(FormatUnitIdHex(0xabc), QStringLiteral("0ABC"));
    EXPECT_EQ(FormatUnitIdHex(0x1FFFF), QStringLiteral("FFFF"));
    EXPECT_EQ(FormatUnitIdDecimal(1), QStringLiteral("1"));
    EXPECT_EQ(FormatUnitIdDecimal(16777215), QStringLiteral("16777215"));
    EXPECT_EQ(FormatUnitIdDecimal(16777216), QString());
    EXPECT_EQ(FormatUnitIdDecimal(0), QString());
}

// Which last-inbound-ID answers become the code.
TEST(LastInboundId, AcceptsOnlyIdentifiersTheFormatCanPage) {
    struct Case {
        PagingFormatEntry format;
        int signalling;
        unsigned id;
        const char* code;  // nullptr: ignored
    };
    PagingFormatEntry free = Format(10, 2);
    free.configured = 0;
    const Case cases[] = {
        {Format(10, 2), 0, 0xBEEF, "BEEF"},
        {Format(10, 0), 0, 57069, "DEED"},
        {Format(10, 1), 0, 57070, nullptr},
        {Format(10, 2), 0, 57070, "DEEE"},
        {Format(10, 2), 1, 0xBEEF, nullptr},
        {Format(10, 2), 0, 0, nullptr},
        {Format(11, 0), 1, 16777215, "16777215"},
        {Format(11, 0), 1, 16777216, nullptr},
        {Format(11, 1, 1), 1, 65535, "65535"},
        {Format(11, 1, 1), 1, 65536, nullptr},
        {Format(11, 0), 0, 12, nullptr},
        {Format(8, 0), 0, 12, nullptr},
        {free, 0, 12, nullptr},
    };
    for (const Case& c : cases) {
        const std::optional<QString> code = LastInboundIdCode(c.format, c.signalling, c.id);
        if (c.code)
            EXPECT_EQ(code.value_or(QStringLiteral("(none)")), QLatin1String(c.code)) << c.id;
        else
            EXPECT_FALSE(code.has_value()) << c.id;
    }
}

TEST(AliasUnitId, ReadsTheIdTextForTheFormat) {
    EXPECT_EQ(AliasUnitId(Format(10, 2), QStringLiteral("00ff")), 255u);
    EXPECT_FALSE(AliasUnitId(Format(10, 2), QStringLiteral("0000")));
    EXPECT_FALSE(AliasUnitId(Format(10, 0), QStringLiteral("DEEE")));
    EXPECT_FALSE(AliasUnitId(Format(10, 2), QStringLiteral("12345")));
    EXPECT_EQ(AliasUnitId(Format(11, 0), QStringLiteral("4711")), 4711u);
    EXPECT_FALSE(AliasUnitId(Format(11, 1, 1), QStringLiteral("70000")));
    EXPECT_FALSE(AliasUnitId(Format(11, 0), QStringLiteral("x")));
    EXPECT_EQ(CodeUnitId(Format(10, 0), QStringLiteral("0A0B")), 0x0A0Bu);
    EXPECT_FALSE(CodeUnitId(Format(10, 0), QStringLiteral("0A0")));
    EXPECT_EQ(CodeUnitId(Format(11, 0), QStringLiteral("12")), 12u);
}

TEST(ManualPageLog, TwoLinesNameCodeFormatAndSteering) {
    const ConsoleLogLine send = SendLogLine(QStringLiteral("12  "), QStringLiteral("DTMF    "));
    EXPECT_EQ(send.action, QStringLiteral("Send #12 DTMF    "));
    EXPECT_EQ(send.resource, QStringLiteral("Manual Page"));
    // The console's selected channel and its frequency are "Selected", as in the page history.
    const ConsoleLogLine steering = SteeringLogLine(255, 255);
    EXPECT_EQ(steering.action, QStringLiteral("Channel: Selected"));
    EXPECT_EQ(steering.resource, QStringLiteral("Frequency: Selected"));
    const ConsoleLogLine chosen = SteeringLogLine(0, 16);
    EXPECT_EQ(chosen.action, QStringLiteral("Channel: 0"));
    EXPECT_EQ(chosen.resource, QStringLiteral("Frequency: 16"));
}

TEST(WorkArea, WindowsMoveInsideKeepingTheirSize) {
    const QRect area(0, 0, 1000, 800);
    EXPECT_EQ(RectInWorkArea(QRect(-50, 10, 200, 100), area), QRect(0, 10, 200, 100));
    EXPECT_EQ(RectInWorkArea(QRect(900, 750, 200, 100), area), QRect(800, 700, 200, 100));
    EXPECT_EQ(RectInWorkArea(QRect(10, -5, 200, 100), area), QRect(10, 0, 200, 100));
    EXPECT_EQ(RectInWorkArea(QRect(10, 10, 200, 100), area), QRect(10, 10, 200, 100));
}

}  // namespace
