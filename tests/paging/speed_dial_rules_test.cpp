// The speed-dial rules without windows: the dial request's bytes, the row data,
// circuit texts and availability, the usable line, the dialog's button rules,
// the column widths and the editors' rules.
#include "paging/speed_dial_rules.h"

#include "console/line_records.h"
#include "console/resource_dbase.h"
#include "console/resource_types.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

using namespace paging;

namespace {

QByteArray SpeedDialRulesBytes(std::initializer_list<int> values) {
    QByteArray out;
    for (int v : values)
        out.append(static_cast<char>(v));
    return out;
}

TEST(SpeedDialPayload, PacksTheDigitsTwoToAByte) {
    const struct {
        int type, circuit;
        const char* number;
        QByteArray bytes;
    } cases[] = {
        {1, 4, "12#", SpeedDialRulesBytes({1, 4, 3, 0x12, 0xBF})},
        {0, 9, "5", SpeedDialRulesBytes({0, 255, 1, 0x5F})},  // the selected line always goes as 255
        {2, 15, "*#,0", SpeedDialRulesBytes({2, 15, 4, 0xAB, 0xC0})},
        {1, 71, "9876543210", SpeedDialRulesBytes({1, 71, 10, 0x98, 0x76, 0x54, 0x32, 0x10})},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SpeedDialPayload(c.type, c.circuit, QString::fromLatin1(c.number)), c.bytes) << c.number;
    // 32 digits: 3 + 16 bytes.
    EXPECT_EQ(SpeedDialPayload(1, 0, QString(32, u'1')).size(), 19);
}

TEST(SpeedDialRowData, PacksAndDecodesButtonTypeAndNumber) {
    EXPECT_EQ(PackRowData(3, 1, 4), 0x00030104u);
    EXPECT_EQ(PackRowData(-1, 0, 255), 0xFFFF00FFu);
    const struct {
        quint32 data;
        int button, type, number;
    } cases[] = {
        {0x00030104u, 3, 1, 4},   {0xFFFF00FFu, -1, 0, 255}, {0x01FF020Fu, 511, 2, 15},
        {0x02000100u, 512, 1, 0}, {0x02010100u, -1, 1, 0},   {0x00000347u, 0, 0, 0x47},  // type 3 reads as 0
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RowButton(c.data), c.button) << std::hex << c.data;
        EXPECT_EQ(RowCircuitType(c.data), c.type) << std::hex << c.data;
        EXPECT_EQ(RowCircuitNumber(c.data), c.number) << std::hex << c.data;
    }
}

class SpeedDialLinesTest : public ::testing::Test {
protected:
    void SetUp() override { ResetResourceDbaseGlobals(); }
    void TearDown() override { ResetResourceDbaseGlobals(); }
    TelephoneObjectDbase* AddLine(int id, const char* name, int views, int state) {
        g_resourceDbase.CreateRecord(id, QString::fromLatin1(name), RT_PHONE_LINE, RC_LINE);
        auto* line = dynamic_cast<TelephoneObjectDbase*>(g_resourceDbase.FindRecord(RT_PHONE_LINE, id));
        EXPECT_NE(line, nullptr);
        if (!line)
            return nullptr;
        line->SetPresent(1);
        line->m_nViewCount = static_cast<std::uint16_t>(views);
        line->m_nLineState = state;
        return line;
    }
};

TEST_F(SpeedDialLinesTest, TheUsableLineIsTheFirstShownLineConnectedHere) {
    EXPECT_EQ(FindUsableLine(), kNoLine);
    AddLine(2, "Hidden", 0, 3);   // connected, but on no page
    AddLine(5, "Ringing", 1, 1);  // shown, ringing
    TelephoneObjectDbase* later = AddLine(9, "Later", 2, 3);
    EXPECT_EQ(FindUsableLine(), 9);
    AddLine(7, "Earlier", 1, 3);
    EXPECT_EQ(FindUsableLine(), 7);
    EXPECT_TRUE(IsUsableLine(9));
    later->m_nLineState = 0;
    EXPECT_FALSE(IsUsableLine(9));
    EXPECT_FALSE(IsUsableLine(kNoLine));
}

TEST_F(SpeedDialLinesTest, CircuitTextsAndAvailability) {
    AddLine(4, "Desk", 1, 0);
    AddLine(6, "Back office", 0, 0);
    g_resourceDbase.SetLinePool(3, QStringLiteral("Outside"), 1);
    const struct {
        int type, number;
        const char* text;
        bool available;
    } cases[] = {
        {0, 255, "Selected", false},  // no line is counted as shown here yet
        {1, 4, "Desk", true},        {1, 6, "Back office", false}, {1, 5, "Not in DB", false},
        {2, 3, "Outside", true},     {2, 4, "Not in DB", false},   {2, 16, "Not in DB", false},
    };
    for (const auto& c : cases) {
        const CircuitState state = EntryCircuitState(c.type, c.number);
        EXPECT_EQ(state.text, QString::fromLatin1(c.text)) << c.type << "/" << c.number;
        EXPECT_EQ(state.available, c.available) << c.type << "/" << c.number;
    }
    g_resourceDbase.SetAssignedLineCount(RT_PHONE_LINE, 1);
    EXPECT_TRUE(EntryCircuitState(0, 255).available);
}

TEST_F(SpeedDialLinesTest, TheEditorOffersTypesAndSelectionsOfThisConsole) {
    auto types = [] {
        QList<int> out;
        for (const ComboItem& item : CircuitTypeItems())
            out << item.data;
        return out;
    };
    g_resourceDbase.SetLinePool(2, QStringLiteral("Pool two"), 1);
    EXPECT_EQ(types(), (QList<int>{0}));  // no line shown: "Selected" only, even with a pool
    AddLine(1, "Shown", 1, 0);
    AddLine(3, "Not shown", 0, 0);
    g_resourceDbase.SetAssignedLineCount(RT_PHONE_LINE, 1);
    EXPECT_EQ(types(), (QList<int>{0, 1, 2}));
    ASSERT_EQ(CircuitSelectionItems(1).size(), 1u);
    EXPECT_EQ(CircuitSelectionItems(1)[0].text, QStringLiteral("Shown"));
    ASSERT_EQ(CircuitSelectionItems(2).size(), 1u);
    EXPECT_EQ(CircuitSelectionItems(2)[0].data, 2);
    EXPECT_TRUE(CircuitSelectionItems(0).empty());
    ResetResourceDbaseGlobals();
    AddLine(1, "Shown", 1, 0);
    g_resourceDbase.SetAssignedLineCount(RT_PHONE_LINE, 1);
    EXPECT_EQ(types(), (QList<int>{0, 1}));  // no pool defined
}

TEST(SpeedDialButtons, EachControlFollowsItsRule) {
    SpdDialButtonInput all;
    all.tabCurrent = true;
    all.rowsInTab = 3;
    all.rowSelected = true;
    all.rowAvailable = true;
    all.tabCount = 2;
    all.totalEntries = 3;
    all.layoutAllowed = true;
    all.usableLine = true;
    SpdDialButtonStates s = SpdDialButtons(all);
    EXPECT_TRUE(s.tabEdit && s.tabInsert && s.entryDelete && s.entryEdit && s.dial && s.entryInsert &&
                s.save && s.keypad);
    EXPECT_FALSE(s.tabDelete);  // a tab with rows

    // Without layout reconfiguration only Dial and Keypad (with Clear and Close) can be used.
    SpdDialButtonInput locked = all;
    locked.layoutAllowed = false;
    EXPECT_EQ(SpdDialButtons(locked),
              (SpdDialButtonStates{false, false, false, false, false, true, false, false, true}));

    auto with = [&](auto change) {
        SpdDialButtonInput in = all;
        change(in);
        return SpdDialButtons(in);
    };
    EXPECT_TRUE(with([](auto& in) { in.rowsInTab = 0, in.rowSelected = false; }).tabDelete);
    EXPECT_FALSE(with([](auto& in) { in.dialling = true; }).dial);
    EXPECT_FALSE(with([](auto& in) { in.rowAvailable = false; }).dial);
    EXPECT_FALSE(with([](auto& in) { in.tabCount = 100; }).tabInsert);
    EXPECT_TRUE(with([](auto& in) { in.tabCount = 99; }).tabInsert);
    EXPECT_FALSE(with([](auto& in) { in.rowsInTab = 5000; }).entryInsert);
    EXPECT_FALSE(with([](auto& in) { in.totalEntries = 10000; }).entryInsert);
    EXPECT_TRUE(with([](auto& in) { in.totalEntries = 9999; }).entryInsert);
    EXPECT_FALSE(with([](auto& in) { in.usableLine = false; }).keypad);
    const SpdDialButtonStates noTab = with([](auto& in) { in.tabCurrent = false; });
    EXPECT_FALSE(noTab.tabEdit || noTab.tabDelete || noTab.entryEdit || noTab.dial || noTab.entryInsert);
    EXPECT_TRUE(noTab.tabInsert);
}

TEST(SpeedDialColumns, WidthsInPercentOfTheList) {
    EXPECT_EQ(ColumnPercent(100, 400), 25);
    EXPECT_EQ(ColumnPercent(399, 400), 100);
    // A width shown from its percent reads back as the same percent: switching tabs keeps them.
    for (int listWidth : {300, 431, 777}) {
        for (std::uint8_t percent : kSpdDefaultColumnWidths)
            EXPECT_EQ(ColumnPercent(ColumnPixels(percent, listWidth), listWidth), percent) << listWidth;
    }
    EXPECT_EQ(ColumnPercent(2000, 400), 255);  // capped
    EXPECT_EQ(ColumnPercent(10, 0), 0);
    EXPECT_EQ(ColumnPixels(25, 400), 100);
    EXPECT_EQ(ColumnPixels(255, 400), 1020);
    int sum = 0;
    for (std::uint8_t percent : kSpdDefaultColumnWidths)
        sum += percent;
    EXPECT_EQ(sum, 99);
}

TEST(SpeedDialEditors, OkAliasAndTabNameRules) {
    EXPECT_TRUE(EntryOkEnabled("a", "1", false, ""));
    EXPECT_FALSE(EntryOkEnabled("", "1", false, ""));
    EXPECT_FALSE(EntryOkEnabled("a", "", false, ""));
    EXPECT_FALSE(EntryOkEnabled("a", "1", true, ""));
    EXPECT_TRUE(EntryOkEnabled("a", "1", true, "x"));
    EXPECT_EQ(ProposedAlias(QStringLiteral("Fire Hall North Gate")), QStringLiteral("Fire Hall No"));
    EXPECT_EQ(ProposedAlias(QStringLiteral("Fire Hall   North")), QStringLiteral("Fire Hall"));
    EXPECT_EQ(ProposedAlias(QStringLiteral("Short")), QStringLiteral("Short"));
    EXPECT_EQ(TabNameFromEdit(QStringLiteral("  Police  ")), QStringLiteral("Police"));
    EXPECT_TRUE(TabNameFromEdit(QStringLiteral("    ")).isEmpty());
}

}  // namespace
