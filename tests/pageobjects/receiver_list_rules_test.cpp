// The voting-receiver list's rules without a window: rows, pictures, the cell
// cursor, the buttons, the tab order, the receiver-cell message, the parts of
// the view and the placement line.

#include "pageobjects/receiver_list_rules.h"

#include "foundation/stdiofileex.h"
#include "foundation/text_lines.h"

#include <gtest/gtest.h>

#include <QtCore/QTemporaryDir>

#include <utility>

using namespace pageobjects;

namespace {

ReceiverListChannel Channel(int id, const char* name, std::vector<int> cells) {
    return {id, QString::fromLatin1(name), std::move(cells)};
}

// Row summaries: channel, first position, count.
std::vector<std::array<int, 3>> Shape(const std::vector<ReceiverListRow>& rows) {
    std::vector<std::array<int, 3>> out;
    for (const ReceiverListRow& row : rows)
        out.push_back({row.channel, row.firstPosition, row.count});
    return out;
}

TEST(ReceiverListRules, ReceiversPerRowIsOneTwoOrThreeWhateverTheSetting) {
    const std::pair<std::uint32_t, int> cases[] = {{0, 1}, {1, 1}, {2, 2},         {3, 3},
                                                   {4, 1}, {7, 1}, {0xFFFFFFFF, 1}};
    for (const auto& [setting, perRow] : cases)
        EXPECT_EQ(ReceiversPerRow(setting), perRow) << setting;
}

TEST(ReceiverListRules, AChannelTakesOneRowPerGroupOfReceivers) {
    const std::vector<ReceiverListChannel> five = {Channel(4, "Fire", {10, 11, 12, 13, 14})};
    // Settings 0 and 7 behave as one receiver per row.
    for (const std::uint32_t setting : {0u, 1u, 7u}) {
        const auto rows = BuildReceiverRows(five, ReceiversPerRow(setting));
        EXPECT_EQ(Shape(rows),
                  (std::vector<std::array<int, 3>>{{4, 0, 1}, {4, 1, 1}, {4, 2, 1}, {4, 3, 1}, {4, 4, 1}}))
            << setting;
    }
    const auto two = BuildReceiverRows(five, 2);
    ASSERT_EQ(Shape(two), (std::vector<std::array<int, 3>>{{4, 0, 2}, {4, 2, 2}, {4, 4, 1}}));
    EXPECT_EQ(two[2].cells, (std::array<int, 3>{14, -1, -1}));  // the third row's second pair is empty
    const auto three = BuildReceiverRows(five, 3);
    ASSERT_EQ(Shape(three), (std::vector<std::array<int, 3>>{{4, 0, 3}, {4, 3, 2}}));
    EXPECT_EQ(three[1].cells, (std::array<int, 3>{13, 14, -1}));
}

TEST(ReceiverListRules, RowsAreOrderedByChannelNameWithAChannelsRowsTogether) {
    const std::vector<ReceiverListChannel> channels = {
        Channel(7, "west", {1, 2, 3}), Channel(2, "East", {4}), Channel(9, "Empty", {}),
        Channel(3, "east", {5, -1}),  // same name folded: behind the first
    };
    const auto rows = BuildReceiverRows(channels, 2);
    EXPECT_EQ(Shape(rows), (std::vector<std::array<int, 3>>{{2, 0, 1}, {3, 0, 2}, {7, 0, 2}, {7, 2, 1}}));
    EXPECT_EQ(rows[1].cells, (std::array<int, 3>{5, -1, -1}));  // a gap in the list is kept
    EXPECT_EQ(ReceiverRowItemData(2, 7), (2u << 16) | 7u);
    EXPECT_EQ(ReceiverRowChannel(ReceiverRowItemData(2, 7)), 7);
    EXPECT_EQ(ReceiverRowFirstPosition(ReceiverRowItemData(2, 7)), 2);
}

TEST(ReceiverListRules, AReceiverIsFoundInTheRowThatHoldsItsPosition) {
    const std::vector<std::uintptr_t> rows = {ReceiverRowItemData(0, 2), ReceiverRowItemData(0, 5),
                                              ReceiverRowItemData(2, 5), ReceiverRowItemData(4, 5)};
    EXPECT_EQ(FindReceiverPlace(rows, 5, 3, 2), (ReceiverPlace{2, 1}));
    EXPECT_EQ(FindReceiverPlace(rows, 5, 4, 2), (ReceiverPlace{3, 0}));
    EXPECT_EQ(FindReceiverPlace(rows, 2, 0, 2), (ReceiverPlace{0, 0}));
    EXPECT_FALSE(FindReceiverPlace(rows, 2, 2, 2));
    EXPECT_FALSE(FindReceiverPlace(rows, 8, 0, 2));
}

TEST(ReceiverListRules, StatusPicturesAndTheirPlace) {
    const std::pair<int, ReceiverStatusLook> cases[] = {
        {0, {PIC_iofailed, 0}},    {1, {PIC_disabled, 0}}, {2, {PIC_failed, 0}},
        {3, {PIC_forcevoterx, 0}}, {4, {PIC_voterx, 0}},   {5, {PIC_call_ind, 5}},
        {6, {PIC_idle, 0}},        {255, {PIC_idle, 0}},   {-1, {PIC_idle, 0}},
    };
    for (const auto& [status, look] : cases)
        EXPECT_EQ(ReceiverStatusPicture(status), look) << status;
    EXPECT_EQ(ReceiverStatusFromText(QString(), 0), 6);  // the first receiver: no cell, "idle"
    EXPECT_FALSE(ReceiverStatusFromText(QString(), 1));  // the others: no picture
    EXPECT_EQ(ReceiverStatusFromText(QStringLiteral("3"), 2), 3);
    // A 50-pixel status cell: 30 wide from its left edge, call indicator 5 further left.
    EXPECT_EQ(ReceiverPictureRect({200, 20, 250, 37}, 0), (GdiRect{200, 20, 230, 37}));
    EXPECT_EQ(ReceiverPictureRect({200, 20, 250, 37}, 5), (GdiRect{195, 20, 225, 37}));
    EXPECT_EQ(ReceiverRowBackground(0), 0xD7FAFAu);
    EXPECT_EQ(ReceiverRowBackground(3), 0xFFFFFFu);
}

TEST(ReceiverListRules, ColumnWidthsFollowTheReceiversPerRow) {
    ReceiverColumnWidths widths = DefaultReceiverColumnWidths();
    ApplyReceiversPerRow(widths, 3);
    EXPECT_EQ(widths, (ReceiverColumnWidths{100, 100, 50, 100, 50, 100, 50}));
    widths[3] = 140;
    ApplyReceiversPerRow(widths, 2);
    EXPECT_EQ(widths, (ReceiverColumnWidths{100, 100, 50, 140, 50, 0, 0}));  // a stored width stays
    ApplyReceiversPerRow(widths, 1);
    EXPECT_EQ(widths, (ReceiverColumnWidths{100, 100, 50, 0, 0, 0, 0}));
    EXPECT_EQ(ReceiverColumnMinWidth(0, 1), 25);
    EXPECT_EQ(ReceiverColumnMinWidth(2, 1), 35);
    EXPECT_EQ(ReceiverColumnMinWidth(3, 1), 0);  // hidden pair
    EXPECT_EQ(ReceiverColumnMinWidth(5, 3), 25);
    EXPECT_EQ(ReceiverColumnMinWidth(6, 3), 35);
    EXPECT_FALSE(ReceiverColumnMinWidth(7, 3));  // status texts are never resized
}

// A grid of rows with the given receivers named (1 named, 0 empty), three per row.
ReceiverGrid Grid(std::vector<std::array<int, 3>> named, int perRow) {
    ReceiverGrid grid;
    grid.rows = static_cast<int>(named.size());
    grid.perRow = perRow;
    grid.hasName = [named](int row, int column) {
        return column >= 1 && column <= 5 && named[static_cast<std::size_t>(row)][(column - 1) / 2] != 0;
    };
    return grid;
}

TEST(ReceiverListRules, CursorKeys) {
    using K = ReceiverCursorKey;
    using C = ReceiverCursor;
    const ReceiverGrid three = Grid({{1, 1, 1}, {1, 1, 0}, {1, 0, 0}}, 3);
    const ReceiverGrid one = Grid({{1, 0, 0}, {1, 0, 0}}, 1);
    const struct {
        const ReceiverGrid* grid;
        C from;
        K key;
        std::optional<C> to;
    } cases[] = {
        {&one, {0, 1}, K::Left, std::nullopt},  // one receiver per row: Left and Right do nothing
        {&one, {0, 1}, K::Right, std::nullopt},
        {&one, {0, 1}, K::Down, C{1, 1}},
        {&one, {1, 1}, K::Down, std::nullopt},  // the last row stays
        {&one, {0, 1}, K::Up, std::nullopt},    // the first row stays
        {&three, {0, 1}, K::Right, C{0, 3}},
        {&three, {0, 5}, K::Right, std::nullopt},  // already the last receiver column
        {&three, {1, 3}, K::Right, std::nullopt},  // the next cell is empty
        {&three, {0, 5}, K::Left, C{0, 3}},
        {&three, {0, 1}, K::Left, std::nullopt},
        {&three, {0, 5}, K::Down, C{1, 3}},  // an empty cell below: the nearest named one to the left
        {&three, {1, 3}, K::Down, C{2, 1}},
        {&three, {2, 1}, K::Up, C{1, 1}},
    };
    for (const auto& c : cases) {
        const auto to = CursorAfterKey(c.from, c.key, *c.grid);
        EXPECT_EQ(to, c.to) << c.from.row << "," << c.from.column << " key " << static_cast<int>(c.key);
    }
    // A cursor beyond the row width (the setting went down) is brought back by Right.
    EXPECT_EQ(CursorAfterKey({0, 5}, K::Right, Grid({{1, 1, 1}}, 2)), (C{0, 3}));
}

TEST(ReceiverListRules, CursorClicksAndPlacement) {
    const ReceiverGrid grid = Grid({{1, 1, 0}, {1, 0, 0}}, 2);
    const ReceiverCursor at{0, 1};
    EXPECT_EQ(CursorAfterClick(at, 0, 3, grid), (ReceiverCursor{0, 3}));
    EXPECT_EQ(CursorAfterClick(at, 1, 1, grid), (ReceiverCursor{1, 1}));
    EXPECT_FALSE(CursorAfterClick(at, 0, 1, grid));  // the cursor's own cell
    EXPECT_FALSE(CursorAfterClick(at, 0, 2, grid));  // a status column
    EXPECT_FALSE(CursorAfterClick(at, 0, 0, grid));  // the channel column
    EXPECT_FALSE(CursorAfterClick(at, 1, 3, grid));  // an empty cell
    EXPECT_FALSE(CursorAfterClick(at, 0, 5, grid));  // beyond the shown receivers
    EXPECT_FALSE(CursorAfterClick(at, 2, 1, grid));  // no such row
    EXPECT_TRUE(CursorCanBeSet(1, 3, grid));
    EXPECT_FALSE(CursorCanBeSet(1, 0, grid));
    EXPECT_FALSE(CursorCanBeSet(1, 4, grid));
    EXPECT_FALSE(CursorCanBeSet(2, 1, grid));
}

TEST(ReceiverListRules, CursorNoticeNamesTheChannelAndPosition) {
    const std::uintptr_t row = ReceiverRowItemData(2, 9);
    EXPECT_EQ(ReceiverCursorNotice(row, 1), (2 << 16) | 9);
    EXPECT_EQ(ReceiverCursorNotice(row, 3), (3 << 16) | 9);
    EXPECT_EQ(ReceiverCursorNotice(std::nullopt, 1), 0xFFFFFF);
    EXPECT_EQ(DecodeReceiverNotice((3 << 16) | 9), (ReceiverNotice{9, 3}));
    EXPECT_EQ(DecodeReceiverNotice(0xFFFFFF), (ReceiverNotice{0xFFFF, 0xFF}));  // a channel no list holds
    EXPECT_FALSE(DecodeReceiverNotice(0x1000000));
    EXPECT_FALSE(DecodeReceiverNotice(-1));
}

TEST(ReceiverListRules, ButtonsByPermissionStatusAndPush) {
    using B = ReceiverButtonChange;
    const struct {
        bool allowed;
        int status;
        bool pushed;
        B forceVote, disable;
    } cases[] = {
        {false, 4, false, B::Disable, B::Disable},  {false, 4, true, B::Disable, B::Disable},
        {true, 0, false, B::Disable, B::Disable},   {true, 0, true, B::Keep, B::Keep},
        {true, 1, false, B::Disable, B::Enable},    {true, 2, true, B::Keep, B::Enable},
        {true, 3, false, B::Enable, B::Enable},     {true, 6, false, B::Enable, B::Enable},
        {true, 255, false, B::Disable, B::Disable},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ForceVoteButtonChange(c.allowed, c.status, c.pushed), c.forceVote)
            << c.allowed << " " << c.status << " " << c.pushed;
        EXPECT_EQ(DisableButtonChange(c.allowed, c.status, c.pushed), c.disable)
            << c.allowed << " " << c.status << " " << c.pushed;
    }
}

TEST(ReceiverListRules, TabOrder) {
    using S = ReceiverTabStop;
    const struct {
        S from;
        bool back, buttons, forceVote, disable;
        S to;
    } cases[] = {
        {S::List, false, true, true, true, S::ForceVote},
        {S::List, false, true, false, true, S::Disable},
        {S::List, false, true, false, false, S::View},
        {S::List, true, true, true, true, S::View},
        {S::ForceVote, false, true, true, true, S::Disable},
        {S::ForceVote, false, true, true, false, S::View},
        {S::ForceVote, true, true, true, true, S::List},
        {S::Disable, false, true, true, true, S::View},
        {S::Disable, true, true, true, true, S::ForceVote},
        {S::Disable, true, true, false, true, S::List},
        {S::View, false, true, true, true, S::List},
        {S::View, true, true, true, true, S::List},
        {S::List, false, false, true, true, S::List},
        {S::ForceVote, true, false, true, true, S::List},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NextReceiverTabStop(c.from, c.back, c.buttons, c.forceVote, c.disable), c.to)
            << static_cast<int>(c.from) << " back " << c.back;
}

TEST(ReceiverListRules, ReceiverCellMessage) {
    EXPECT_EQ(ReceiverCellPayload(9, kReceiverActionForceVote, true), QByteArray::fromHex("00090000"));
    EXPECT_EQ(ReceiverCellPayload(9, kReceiverActionForceVote, false), QByteArray::fromHex("00090001"));
    EXPECT_EQ(ReceiverCellPayload(300, kReceiverActionDisable, true), QByteArray::fromHex("012c0100"));
    EXPECT_EQ(ReceiverCellPayload(511, kReceiverActionDisable, false), QByteArray::fromHex("01ff0101"));
    EXPECT_FALSE(ReceiverCellPayload(-1, kReceiverActionDisable, true));
    EXPECT_FALSE(ReceiverCellPayload(512, kReceiverActionDisable, true));
}

TEST(ReceiverListRules, PartsOfTheViewAndAfterAResize) {
    // 300 x 210 inner area from (3, 3).
    const ReceiverListRects r = ReceiverListLayout({3, 3, 303, 213});
    EXPECT_EQ(r[kRecvRectLabel], (GdiRect{3, 3, 303, 24}));
    EXPECT_EQ(r[kRecvRectTitle], r[kRecvRectLabel]);
    EXPECT_EQ(r[kRecvRectForceVote], (GdiRect{13, 161, 65, 203}));  // g = 42, 52 wide
    EXPECT_EQ(r[kRecvRectDisable], (GdiRect{75, 161, 127, 203}));
    EXPECT_EQ(r[kRecvRectList], (GdiRect{13, 34, 293, 151}));
    const ReceiverListRects s = ReceiverListResized(r, {3, 3, 403, 313});
    EXPECT_EQ(s[kRecvRectTitle], (GdiRect{3, 3, 403, 24}));  // the band keeps its height
    EXPECT_EQ(s[kRecvRectForceVote], (GdiRect{13, 261, 65, 303}));
    EXPECT_EQ(s[kRecvRectDisable], (GdiRect{75, 261, 127, 303}));
    EXPECT_EQ(s[kRecvRectList], (GdiRect{13, 34, 393, 251}));
    // The wider of the two buttons with their gap and the channel column with its margins.
    EXPECT_EQ(ReceiverListMinimumSize({6, 6}, 52, 42, 100, 20, 21), QSize(6 + 120, 60 + 21 + 42 + 6 + 30));
    EXPECT_EQ(ReceiverListMinimumSize({6, 6}, 60, 42, 100, 20, 21).width(), 6 + 130);
}

TEST(ReceiverListRules, PlacementLineScansWhatItHolds) {
    const ScannedReceiverPlacement full =
        ScanReceiverListPlacement(QStringLiteral("0 120 46 422 257 90 110 40 0 0 0 0\r\n"));
    EXPECT_EQ(full.numbersRead, 12);
    EXPECT_EQ(full.placement.positionMm, QPoint(120, 46));
    EXPECT_EQ(full.WindowSize(), QSize(302, 211));
    EXPECT_EQ(full.Widths(), (ReceiverColumnWidths{90, 110, 40, 0, 0, 0, 0}));
    // Three numbers place the view and keep its size and widths.
    const ScannedReceiverPlacement short3 = ScanReceiverListPlacement(QStringLiteral("0 5 6"));
    EXPECT_TRUE(short3.HasPosition());
    EXPECT_FALSE(short3.WindowSize());
    EXPECT_FALSE(short3.Widths());
    EXPECT_FALSE(ScanReceiverListPlacement(QStringLiteral("0 5")).HasPosition());
    EXPECT_EQ(ScanReceiverListPlacement(QStringLiteral("x")).numbersRead, 0);
    // A size that is not positive is not taken; widths are cut to a sane range.
    EXPECT_FALSE(ScanReceiverListPlacement(QStringLiteral("0 120 46 100 257 1 1 1 1 1 1 1")).WindowSize());
    EXPECT_EQ(ScanReceiverListPlacement(QStringLiteral("0 1 1 9 9 -5 99999 40 0 0 0 0")).Widths(),
              (ReceiverColumnWidths{0, 4096, 40, 0, 0, 0, 0}));
}

TEST(ReceiverListRules, PlacementLineRoundTripsThroughAConfigurationFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("receivers.cfg"));
    const ReceiverListPlacement written{
        0, QPoint(120, 46), QPoint(542, 257), {90, 110, 40, 100, 50, 120, 45}};
    {
        CStdioFileEx file;
        ASSERT_TRUE(file.Open(
            path, CStdioFileEx::modeCreate | CStdioFileEx::modeWrite | CStdioFileEx::modeWriteUnicode));
        StdioFileLineWriter writer(file);
        writer.WriteString(FormatReceiverListPlacement(written));
        ASSERT_FALSE(writer.Failed());
        ASSERT_TRUE(file.Close());
    }
    CStdioFileEx file;
    ASSERT_TRUE(file.Open(path, CStdioFileEx::modeRead));
    StdioFileLineReader reader(file);
    QString line;
    ASSERT_TRUE(reader.ReadString(line));
    const ScannedReceiverPlacement read = ScanReceiverListPlacement(line);
    EXPECT_EQ(read.numbersRead, 12);
    EXPECT_EQ(read.placement, written);
    EXPECT_EQ(FormatReceiverListPlacement(written),
              QStringLiteral("0 120 46 542 257 90 110 40 100 50 120 45\n"));
}

}  // namespace
