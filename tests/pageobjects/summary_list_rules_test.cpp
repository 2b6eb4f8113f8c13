// The summary list's window-free rules: a channel's row cells, colours and
// status pictures, the emergency search with wrap, the channel change table,
// the column areas and stored widths, and the placement line through a file.

#include "pageobjects/summary_list_rules.h"

#include "console/channel_codes.h"
#include "console/channel_object_dbase.h"
#include "console/resource_types.h"
#include "foundation/stdiofileex.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

using namespace pageobjects;

namespace {

class SummaryRow : public ::testing::Test {
protected:
    void SetUp() override {
        ch.ResetToDefaults();
        ch.SetPresent(1);
        ch.SetEnabledAtConsole(1);
        ChannelInterfaceData& d = *ch.GetCurrentInterface();
        d.m_nSignalingType = CHAN_SIG_TONE;
        d.m_bLinkUp = 1;
        ASSERT_TRUE(ch.IsOperational());
        ch.m_csCallText = "Unit 42";
    }
    ChannelObjectDbase ch{5, "Harbour", RT_CHANNEL, 0};
};

SummaryRowState SummaryListRulesOperational(int rx, int tx, int patch) {
    SummaryRowState s;
    s.receive = rx;
    s.transmit = tx;
    s.patch = patch;
    return s;
}

}  // namespace

TEST_F(SummaryRow, CellsFollowTheChannelRecord) {
    ch.m_nActivityState = 3;
    ch.m_nTransmitState = 2;
    ch.m_nPatchState = 4;
    ch.m_nEmergencyState = 2;
    ch.m_nSelected = 1;
    SummaryRowCells c = SummaryRowCellsOf(ch);
    EXPECT_EQ(c.name, "Harbour");
    EXPECT_EQ(c.caller, "Unit 42");
    EXPECT_EQ(c.receive, 3);
    EXPECT_EQ(c.transmit, 2);
    EXPECT_EQ(c.patch, 4);
    EXPECT_EQ(c.availability, kSummaryOperational);
    EXPECT_EQ(c.emergency, 2);
    EXPECT_EQ(c.selected, 1);

    // A time-out flag turns an idle (0) or ended (3) transmission into -1.
    for (int state : {0, 3}) {
        ch.m_nTransmitState = state;
        ch.m_nTxTimeout = 1;
        EXPECT_EQ(SummaryRowCellsOf(ch).transmit, -1) << state;
        ch.m_nTxTimeout = 0;
        ch.m_nTxTimeoutWarning = 1;
        EXPECT_EQ(SummaryRowCellsOf(ch).transmit, -1) << state;
        ch.m_nTxTimeoutWarning = 0;
        EXPECT_EQ(SummaryRowCellsOf(ch).transmit, state);
    }
    ch.m_nTransmitState = 1;
    ch.m_nTxTimeout = 1;
    EXPECT_EQ(SummaryRowCellsOf(ch).transmit, 1);

    // Down but enabled here: 2 and no caller text; not enabled here: 1.
    ch.GetCurrentInterface()->m_bLinkUp = 0;
    c = SummaryRowCellsOf(ch);
    EXPECT_EQ(c.availability, kSummaryDown);
    EXPECT_TRUE(c.caller.isEmpty());
    ch.SetEnabledAtConsole(0);
    EXPECT_EQ(SummaryRowCellsOf(ch).availability, kSummaryDisabledHere);
}

TEST(SummaryRules, StatusPictures) {
    struct Case {
        SummaryRowState state;
        std::array<PageObjectPictureId, 4> pictures;
    };
    SummaryRowState disabled = SummaryListRulesOperational(1, 1, 2);
    disabled.availability = kSummaryDisabledHere;
    SummaryRowState down = SummaryListRulesOperational(2, -1, 1);
    down.availability = kSummaryDown;
    const Case cases[] = {
        {SummaryListRulesOperational(0, 0, 0), {PIC_idle, PIC_idle, PIC_idle, PIC_idle}},
        {SummaryListRulesOperational(1, 1, 1), {PIC_call_ind, PIC_tx, PIC_patchbsy, PIC_idle}},
        {SummaryListRulesOperational(9, 11, 12), {PIC_call_ind, PIC_tx, PIC_patch, PIC_idle}},
        {SummaryListRulesOperational(2, 2, 2), {PIC_callbusy, PIC_tx_busy, PIC_patch, PIC_idle}},
        {SummaryListRulesOperational(10, 5, 13), {PIC_callbusy, PIC_tx_busy, PIC_idle, PIC_idle}},
        {SummaryListRulesOperational(11, -1, 0), {PIC_idle, PIC_txerr, PIC_idle, PIC_idle}},
        {SummaryListRulesOperational(-1, 3, -1), {PIC_idle, PIC_idle, PIC_idle, PIC_idle}},
        {SummaryListRulesOperational(0, 12, 0), {PIC_idle, PIC_idle, PIC_idle, PIC_idle}},
        {SummaryListRulesOperational(0, -2, 0), {PIC_idle, PIC_idle, PIC_idle, PIC_idle}},
        {SummaryListRulesOperational(0, 6, 0), {PIC_idle, PIC_tx, PIC_idle, PIC_idle}},
        {SummaryListRulesOperational(0, 4, 0), {PIC_idle, PIC_tx_busy, PIC_idle, PIC_idle}},
        // Disabled or down: only the fourth picture tells.
        {disabled, {PIC_idle, PIC_idle, PIC_idle, PIC_disabled}},
        {down, {PIC_idle, PIC_idle, PIC_idle, PIC_failed}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SummaryStatusPictures(c.state), c.pictures)
            << c.state.receive << " " << c.state.transmit << " " << c.state.patch << " "
            << c.state.availability;
}

TEST(SummaryRules, CellColours) {
    g_ColorSettings[CHAN_TITLE_SEL_COL] = 0x00AA00;
    g_ColorSettings[CHAN_TEXT_SEL_COL] = 0x0000AA;
    const ColorRef grey = 0x808080;
    auto state = [](int availability, int emergency, int selected, int popup = 0) {
        SummaryRowState s;
        s.availability = availability;
        s.emergency = emergency;
        s.selected = selected;
        s.popupOpen = popup;
        return s;
    };
    struct Case {
        int row, column;
        SummaryRowState s;
        SummaryCellColours expected;
    };
    const Case cases[] = {
        // Row stripes and the open-popup row, for every column.
        {0, 1, state(0, 0, 0), {0x000000, 0xD7FAFA}},
        {1, 1, state(0, 0, 0), {0x000000, 0xFFFFFF}},
        {1, 2, state(0, 2, 1, 1), {0x000000, 0xC8E1E1}},
        {0, 0, state(0, 0, 0), {0x000000, 0xD7FAFA}},
        // The name cell.
        {0, 0, state(1, 2, 1), {grey, 0xD7FAFA}},      // disabled here: grey, whatever else
        {1, 0, state(2, 0, 0, 1), {grey, 0xC8E1E1}},   // down
        {0, 0, state(0, 1, 0), {0x0000FF, 0xFFFFFF}},  // acknowledged: red on white
        {0, 0, state(0, 1, 1), {0x0000FF, 0xFF8000}},  // ... selected: red on azure
        {0, 0, state(0, 2, 0), {0x000000, 0x0000FF}},  // new: black on red
        {0, 0, state(0, 2, 1), {0xFF8000, 0x0000FF}},  // ... selected: azure on red
        {1, 0, state(0, 0, 1), {0x0000AA, 0x00AA00}},  // selected: the channel title colours
        {1, 1, state(0, 2, 1), {0x000000, 0xFFFFFF}},  // other columns keep the stripes
    };
    for (const Case& c : cases)
        EXPECT_EQ(SummaryCellColoursOf(c.row, c.column, c.s, grey), c.expected)
            << c.row << "/" << c.column << " avail " << c.s.availability << " emerg " << c.s.emergency
            << " sel " << c.s.selected;
}

// A name's text runs 4 pixels in from its cell's left to 2 before its right;
// the caller's stops as far before the Status pictures, which begin 10 pixels
// before the Status cell: in a caller cell of 80, 64 pixels of text.
TEST(SummaryRules, TextSpansEndBeforeTheStatusPictures) {
    EXPECT_EQ(SummaryCellTextSpan(kSummaryColName, 0, 100), (SummaryTextSpan{4, 94}));
    EXPECT_EQ(SummaryCellTextSpan(kSummaryColCaller, 100, 80), (SummaryTextSpan{104, 64}));
    EXPECT_EQ(SummaryCellTextSpan(kSummaryColCaller, 100, 80).left + 64 + 2, 100 + 80 - kSummaryPictureShift);
    // A cell narrower than its margins and the pictures has no room.
    EXPECT_EQ(SummaryCellTextSpan(kSummaryColCaller, 0, 12).width, 0);
}

TEST(SummaryRules, EmergencySearchWrapsAndStopsBeforeTheCursor) {
    const std::vector<int> states = {0, 2, 0, 1, 0, 3};
    struct Case {
        int cursor;
        bool forward;
        int expected;
    };
    const Case cases[] = {
        {0, true, 1},  {1, true, 3},   {3, true, 1},                  // wraps past the end
        {4, true, 1},  {0, false, 3},  {3, false, 1}, {1, false, 3},  // wraps past the top
        {-1, true, 1}, {-1, false, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindEmergencyRow(states, c.cursor, c.forward), c.expected) << c.cursor << " " << c.forward;
    // The cursor's own row is never found again; no rows, or none in emergency: -1.
    const std::vector<int> one = {0, 0, 2, 0};
    EXPECT_EQ(FindEmergencyRow(one, 2, true), -1);
    EXPECT_EQ(FindEmergencyRow(one, 2, false), -1);
    EXPECT_EQ(FindEmergencyRow({}, 0, true), -1);
    EXPECT_EQ(FindEmergencyRow(std::vector<int>{0, 3, 0}, 0, false), -1);
}

TEST(SummaryRules, ChannelChangeTable) {
    using A = SummaryChannelAction;
    const std::pair<int, A> table[] = {
        {0, {A::kState, -1}},
        {1, {A::kState, -1}},
        {2, {A::kFeatureRow, 2}},
        {3, {}},
        {4, {}},
        {5, {A::kFeatureRow, 3}},
        {6, {A::kFeatureRow, 4}},
        {7, {}},
        {8, {A::kFeatureRow, 8}},
        {9, {A::kFeatureRow, 9}},
        {10, {A::kFeatureRow, 10}},
        {11, {A::kFeatureRow, 11}},
        {12, {}},
        {13, {}},
        {14, {A::kFeatureRow, 14}},
        {15, {A::kStateAndRow, 49}},
        {16, {A::kVolume, -1}},
        {17, {}},
        {24, {}},
        {25, {A::kFeatureRow, 15}},
        {29, {A::kFeatureRow, 19}},
        {33, {A::kFeatureRow, 23}},
        {34, {}},
        {44, {}},
        {45, {A::kFeatureRow, 37}},
        {46, {A::kFeatureRow, 38}},
        {47, {}},
        {48, {A::kFeatureRow, 39}},
        {49, {A::kFeatureRow, 40}},
        {50, {A::kFeatureRow, 43}},
        {51, {A::kFeatureRow, 41}},
        {52, {A::kFeatureRow, 44}},
        {53, {A::kFeatureRow, 48}},
        {54, {}},
        {56, {}},
        {57, {A::kRow, -1}},
        {58, {A::kClosePopups, -1}},
        {59, {A::kFeatureRow, 45}},
        {60, {A::kFeatureRow, 42}},
        {61, {A::kFeatureRow, 0}},
        {62, {A::kCloseAndRefresh, -1}},
        {63, {}},
        {254, {}},
        {255, {A::kRowAndState, -1}},
        {-1, {}},
    };
    for (const auto& [code, action] : table)
        EXPECT_EQ(SummaryChannelChange(code), action) << code;
}

TEST(SummaryRules, ColumnAreasAndStoredWidths) {
    std::array<int, 3> stored = {100, 70, 120};
    // Fewer than two rows: side by side with the stored widths; nothing to store.
    SummaryColumnAreas areas = SummaryAreasOf(0, std::nullopt, stored);
    EXPECT_EQ(areas.left, (std::array<int, 3>{0, 100, 170}));
    EXPECT_EQ(areas.width, stored);
    EXPECT_EQ(StoreSummaryWidths(areas, stored), 0);
    // From the second row's cells: the name area runs to the caller cell.
    areas = SummaryAreasOf(0, std::array<int, 4>{130, 200, 200, 330}, stored);
    EXPECT_EQ(areas.left, (std::array<int, 3>{0, 130, 200}));
    EXPECT_EQ(areas.width, (std::array<int, 3>{130, 70, 130}));
    EXPECT_EQ(StoreSummaryWidths(areas, stored), 2);
    EXPECT_EQ(stored, (std::array<int, 3>{130, 70, 130}));

    EXPECT_EQ(SummaryColumnMinimumWidth(0), 25);
    EXPECT_EQ(SummaryColumnMinimumWidth(1), 25);
    EXPECT_EQ(SummaryColumnMinimumWidth(2), 120);
    EXPECT_EQ(SummaryColumnMinimumWidth(3), 0);
}

TEST(SummaryRules, PlacementLineRoundTripsThroughAConfigurationFile) {
    testsupport::TempDir dir;
    const QString path = dir.file("console.cfg");
    const SummaryListPlacement a{0, 120, 46, 420, 257, {130, 70, 150}};
    const SummaryListPlacement b{3, -5, 0, 300, 200, {25, 25, 120}};
    {
        CStdioFileEx file;
        ASSERT_TRUE(file.Open(
            path, CStdioFileEx::modeCreate | CStdioFileEx::modeWrite | CStdioFileEx::modeWriteUnicode));
        StdioFileLineWriter writer(file);
        writer.WriteString(FormatSummaryListPlacement(a));
        writer.WriteString(FormatSummaryListPlacement(b));
        EXPECT_FALSE(writer.Failed());
    }
    EXPECT_EQ(FormatSummaryListPlacement(a), "0 120 46 420 257 130 70 150\n");
    CStdioFileEx file;
    ASSERT_TRUE(file.Open(path, CStdioFileEx::modeRead | CStdioFileEx::typeText));
    StdioFileLineReader reader(file);
    QString line;
    ASSERT_TRUE(reader.ReadString(line));
    EXPECT_EQ(ParseSummaryListPlacement(line), a);
    ASSERT_TRUE(reader.ReadString(line));
    EXPECT_EQ(ParseSummaryListPlacement(line), b);

    // Seven numbers, or a word among them, are no placement; "%i" reads hex and octal.
    EXPECT_FALSE(ParseSummaryListPlacement("0 1 2 3 4 5 6"));
    EXPECT_FALSE(ParseSummaryListPlacement("0 1 2 x 4 5 6 7"));
    EXPECT_EQ(ParseSummaryListPlacement("0x10 010 2 3 4 5 6 7 99"),
              (SummaryListPlacement{16, 8, 2, 3, 4, {5, 6, 7}}));
}
