#include "logs/actlog_column_fit.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

using actlog::FitShownColumns;
using actlog::kColCallerId;
using actlog::kColTimeOn;
using actlog::ShownColumnWidths;

// The shipped file's widths (Channel, Caller ID, Type, Time On, Time Off, Qualifier)
// and the settings word's shown columns.
constexpr ShownColumnWidths kFitAsked = {96, 54, 85, 82, 82, 60};
constexpr unsigned kFitFourColumns = 0xCF;  // Channel, Caller ID, Type, Time On
constexpr unsigned kFitAllColumns = 0x3CF;
constexpr unsigned kFitNoTimeOn = 0xCE;
constexpr unsigned kFitNoCallerId = 0xCB;
// The room of the list in the shipped docking window, beside its scroll bar.
constexpr int kFitRoom = 320;

// Where Time On's right edge lies: the widths of the columns up to it.
int TimeOnEnd(const ShownColumnWidths& widths) {
    return std::accumulate(widths.begin(), widths.begin() + kColTimeOn + 1, 0);
}

TEST(ActLogColumnFit, TimeOnStaysWholeAndInTheRoomWhileTheColumnsBeforeItGrowOnlyIntoWhatIsLeft) {
    const struct {
        const char* name;
        unsigned word;
        ShownColumnWidths needs;
        int room;
        ShownColumnWidths shown;
    } cases[] = {
        {"room for every text", kFitFourColumns, {90, 50, 80, 75, 0, 0}, kFitRoom, {96, 54, 85, 82, 0, 0}},
        {"the texts a little wider, room left",
         kFitFourColumns,
         {97, 55, 85, 82, 0, 0},
         kFitRoom,
         {97, 55, 85, 82, 0, 0}},
        // "GC Emerg Continued" widens Type: 3 pixels left, the least wants first.
        {"a group call widens Type",
         kFitFourColumns,
         {97, 55, 131, 82, 0, 0},
         kFitRoom,
         {97, 55, 86, 82, 0, 0}},
        // "Trevi UFMI 1 TK", "Chief Unit" and "GC Emerg Continued" in a list without a scroll bar.
        {"the channel whole, then the caller as far as the room goes",
         kFitFourColumns,
         {103, 66, 131, 82, 0, 0},
         332,
         {103, 62, 85, 82, 0, 0}},
        {"the column that needs least first, whole",
         kFitFourColumns,
         {126, 54, 100, 82, 0, 0},
         kFitRoom + 38,
         {122, 54, 100, 82, 0, 0}},
        // A larger font: Time On grows whole, the others keep their asked widths.
        {"a larger font", kFitFourColumns, {119, 70, 104, 100, 0, 0}, kFitRoom, {96, 54, 85, 100, 0, 0}},
        {"a narrower list: the asked widths stay",
         kFitFourColumns,
         {97, 55, 131, 82, 0, 0},
         200,
         {96, 54, 85, 82, 0, 0}},
        {"the columns after Time On fit their texts",
         kFitAllColumns,
         {97, 55, 131, 82, 90, 130},
         kFitRoom,
         {97, 55, 86, 82, 90, 130}},
        {"no Time On: every column fits its texts",
         kFitNoTimeOn,
         {97, 55, 131, 82, 90, 0},
         kFitRoom,
         {97, 55, 131, 0, 0, 0}},
        {"a hidden column before Time On takes nothing",
         kFitNoCallerId,
         {97, 55, 160, 82, 0, 0},
         kFitRoom,
         {97, 0, 141, 82, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ShownColumnWidths shown = FitShownColumns(c.word, kFitAsked, c.needs, c.room);
        EXPECT_EQ(shown, c.shown);
        if (c.word & 0x01) {
            EXPECT_GE(shown[kColTimeOn], c.needs[kColTimeOn]) << "Time On whole";
            int asked =
                kFitAsked[kColTimeOn] > c.needs[kColTimeOn] ? kFitAsked[kColTimeOn] : c.needs[kColTimeOn];
            for (int col = 0; col < kColTimeOn; ++col)
                asked += (c.word & actlog::kColumnBits[col]) ? kFitAsked[static_cast<std::size_t>(col)] : 0;
            if (asked <= c.room) {
                EXPECT_LE(TimeOnEnd(shown), c.room) << "Time On in the room";
            }
        }
    }
}

TEST(ActLogColumnFit, AColumnTheOperatorDragsKeepsItsWidthAndTheOthersMakeRoom) {
    ShownColumnWidths asked = kFitAsked;
    asked[kColCallerId] = 60;
    // Caller ID dragged narrower than a text it would grow to otherwise; Type takes the room.
    EXPECT_EQ(FitShownColumns(kFitFourColumns, asked, {97, 70, 131, 82, 0, 0}, 340, kColCallerId),
              (ShownColumnWidths{97, 60, 101, 82, 0, 0}));
    // Not dragged: it shares the room as the others do.
    EXPECT_EQ(FitShownColumns(kFitFourColumns, asked, {97, 70, 131, 82, 0, 0}, 340),
              (ShownColumnWidths{97, 70, 91, 82, 0, 0}));
}

}  // namespace
