/*
 * Checks the rules behind several dialog controls as plain functions and small classes, with no
 * window created. The ordered combo tests feed item values through an accessor and check where a
 * new value lands and how a search ends. Others cover tooltip ids for list cells, the filtering of
 * typed characters, trimming, text comparison and string array copies. The row colour tests keep
 * one set of colours per position, taken from a callback when a row is inserted or reset.
 */
#include "pageobjects/dialog_control_rules.h"
#include "pageobjects/ex_string_array.h"
#include "pageobjects/row_colours.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

using namespace pageobjects;

namespace {

// The accessor holds a reference, not a copy, so the vector must outlive it. It does no range
// check; the caller's count keeps the index valid.
ItemDataAt Over(const std::vector<quint32>& data) {
    return [&data](int i) { return data[static_cast<size_t>(i)]; };
}

// Adds value as the combo does: at the position found (-1 appends).
int Insert(std::vector<quint32>& data, quint32 value) {
    // The position is worked out against the items already present, before the new one goes in.
    int at = OrderedInsertPosition(static_cast<int>(data.size()), Over(data), value);
    if (at < 0)
        at = static_cast<int>(data.size());
    data.insert(data.begin() + at, value);
    return at;
}

}  // namespace

// The value 25 lands at 2, between 20 and 30, and 20 lands at 1, in front of the equal item. Equal
// values therefore do not all go to the same side, but the list stays sorted either way.
TEST(OrderedCombo, InsertPositionsAgainstTenTwentyThirty) {
    struct Case {
        quint32 value;
        int index;  // where the new item lands
    };
    // 10 goes in front of the existing 10, 30 behind the existing 30.
    for (const Case& c :
         {Case{25, 2}, Case{15, 1}, Case{10, 0}, Case{30, 3}, Case{5, 0}, Case{40, 3}, Case{20, 1}}) {
        // Refilled for each case, so the expected indexes always refer to the same three items.
        std::vector<quint32> data{10, 20, 30};
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Insert(data, c.value), c.index);
        EXPECT_TRUE(std::is_sorted(data.begin(), data.end()));
    }
    std::vector<quint32> empty;
    // An empty list gives position 0 and not the -1 that stands for appending.
    EXPECT_EQ(OrderedInsertPosition(0, Over(empty), 99), 0);
}

TEST(OrderedCombo, StaysSortedOverManyInsertsAndComparesUnsigned) {
    std::vector<quint32> data;
    // The input mixes duplicates, zero and values on both sides of 2^31. A signed comparison would
    // sort the large ones as negative numbers, in front of 0.
    for (quint32 v :
         {50u, 3u, 0x80000000u, 77u, 3u, 0xFFFFFFF0u, 0u, 60u, 0x7FFFFFFFu, 61u, 59u, 0x80000001u})
        Insert(data, v);
    EXPECT_TRUE(std::is_sorted(data.begin(), data.end()));
    EXPECT_EQ(data.front(), 0u);
    EXPECT_EQ(data.back(), 0xFFFFFFF0u);
    // Values of 2^31 and above go between, not in front of, the small ones.
    std::vector<quint32> high{1, 0x90000000u};
    EXPECT_EQ(Insert(high, 0x80000000u), 1);
}

// The search returns the first match, so 7 is found at 1 and not at 4. It ends at the all-ones
// item at index 2, which hides the 9 behind it and cannot itself be found.
TEST(OrderedCombo, FindItemDataStopsAtTheErrorValue) {
    const std::vector<quint32> data{4, 7, 0xFFFFFFFFu, 9, 7};
    EXPECT_EQ(FindItemDataIndex(5, Over(data), 7), 1);
    EXPECT_EQ(FindItemDataIndex(5, Over(data), 4), 0);
    EXPECT_EQ(FindItemDataIndex(5, Over(data), 9), -1);  // behind the all-ones item
    EXPECT_EQ(FindItemDataIndex(5, Over(data), 0xFFFFFFFFu), -1);
    EXPECT_EQ(FindItemDataIndex(5, Over(data), 5), -1);
    EXPECT_EQ(FindItemDataIndex(0, Over(data), 4), -1);
}

// The id is row * 1024 + column + 1, so row 3, column 2 gives 3072 + 2 + 1 = 3075. The added 1
// keeps id 0 free to mean no cell, and column 1023 is the last before the ids run into the next
// row.
TEST(ListCells, ToolIdsNameRowAndColumn) {
    EXPECT_EQ(CellToolId(0, 0), 1);
    EXPECT_EQ(CellToolId(3, 2), 3075);
    EXPECT_EQ(CellToolId(0, 1023), 1024);
    EXPECT_EQ(CellToolId(1, 0), 1025);
    // Starting at -1 makes sure that the zeros expected below were really written by the call.
    int row = -1, column = -1;
    ASSERT_TRUE(CellOfToolId(3075, &row, &column));
    EXPECT_EQ(row, 3);
    EXPECT_EQ(column, 2);
    ASSERT_TRUE(CellOfToolId(1, &row, &column));
    EXPECT_EQ(row, 0);
    EXPECT_EQ(column, 0);
    EXPECT_FALSE(CellOfToolId(0, &row, &column));  // no cell
}

TEST(ListCells, TipTextIsCutTo79Characters) {
    // Two different letters show which end is cut: all 60 of the first remain and 19 of the
    // second.
    const QString hundred = QString(60, u'a') + QString(40, u'b');
    EXPECT_EQ(CellTipText(hundred), QString(60, u'a') + QString(19, u'b'));
    EXPECT_EQ(CellTipText(QString(79, u'x')).size(), 79);
    EXPECT_EQ(CellTipText(QStringLiteral("short")), QStringLiteral("short"));
}

// Once an allowed set exists, characters outside it are refused, including the control codes of
// the clipboard shortcuts. Backspace gets through although it is not in the set.
TEST(EditFilter, AllowedAndForbiddenSets) {
    EditCharFilter digits;
    digits.SetAllowedRange(u'0', u'9');
    struct Case {
        char16_t k;
        bool accepted;
    };
    for (const Case& c :
         {Case{u'a', false}, Case{kBackspace, true}, Case{u'5', true}, Case{u'0', true}, Case{u'9', true},
          Case{3, false} /* Ctrl+C */, Case{22, false} /* Ctrl+V */, Case{24, false} /* Ctrl+X */,
          Case{u' ', false}, Case{0xB5, false} /* 128 and up */}) {
        SCOPED_TRACE(int(c.k));
        EXPECT_EQ(digits.Accepts(c.k), c.accepted);
    }
    // A forbidden character is refused even when it is also allowed. The -1 ends the list of
    // further codes, so only the 5 is added.
    digits.SetForbiddenChars(u'5', {-1});
    EXPECT_FALSE(digits.Accepts(u'5'));
    EXPECT_TRUE(digits.Accepts(u'6'));

    EditCharFilter open;  // no allowed set: everything, Ctrl+C included
    for (char16_t k : {u'a', u'"', char16_t(3), char16_t(0xE9)})
        EXPECT_TRUE(open.Accepts(k));
    open.SetForbiddenChars(u'a', {-1});
    EXPECT_FALSE(open.Accepts(u'a'));
    open.SetForbiddenChars(kBackspace, {-1});  // the forbidden set may refuse backspace too
    EXPECT_FALSE(open.Accepts(kBackspace));
}

// Entries of a set are reduced to seven bits: 0xC1 becomes 0x41, which is 'A', and 0xA2 becomes
// 0x22, the double quote. The typed character 0xC1 is still refused.
TEST(EditFilter, CharactersCompareByTheirLowSevenBits) {
    EditCharFilter filter;
    filter.SetAllowedChars(QString(QChar(0xC1)));  // 0xC1 & 0x7F is 'A'
    EXPECT_TRUE(filter.Accepts(u'A'));
    EXPECT_FALSE(filter.Accepts(0xC1));
    EditCharFilter forbidding;
    forbidding.SetForbiddenChars(0xA2, {-1});  // low bits: '"'
    EXPECT_FALSE(forbidding.Accepts(u'"'));
}

TEST(EditFilter, ForbiddenListEndsAtTheFirstOutOfRangeCode) {
    EditCharFilter filter;
    // The codes 34 and 38 are taken, 300 is out of range and ends the list, so 60, the '<', is
    // never reached.
    filter.SetForbiddenChars(34, {38, 300, 60, -1});
    EXPECT_EQ(filter.ForbiddenChars(), QStringLiteral("\"&"));
    EXPECT_FALSE(filter.Accepts(u'"'));
    EXPECT_FALSE(filter.Accepts(u'&'));
    EXPECT_TRUE(filter.Accepts(u'<'));
    filter.SetForbiddenChars(u'x', {});  // replaces the set
    EXPECT_EQ(filter.ForbiddenChars(), QStringLiteral("x"));
    // 255 is the highest code accepted; 256 ends the list, and the 1 after it is ignored.
    filter.SetForbiddenChars(u'x', {255, 256, 1});
    EXPECT_EQ(filter.ForbiddenChars(), QStringLiteral("x") + QChar(255));
}

// SetAllowedRange replaces the set, while AddAllowedRange appends to it in the order of the calls.
TEST(EditFilter, AllowedRanges) {
    EditCharFilter filter;
    filter.SetAllowedRange(u'a', u'c');
    filter.AddAllowedRange(u'0', u'1');
    filter.AddAllowedRange(u'9', u'5');  // last below first: nothing
    EXPECT_EQ(filter.AllowedChars(), QStringLiteral("abc01"));
    filter.SetAllowedRange(u'x', u'x');
    EXPECT_EQ(filter.AllowedChars(), QStringLiteral("x"));
}

// Trimming also removes the ideographic space U+3000 and the no-break space U+00A0, and leaves
// inner spaces alone. The first argument of EditHoldsValue says whether a value is required;
// without it, blank text passes.
TEST(EditText, TrimAndValidity) {
    EXPECT_EQ(TrimWhiteSpace(QStringLiteral("  ")), QString());
    EXPECT_EQ(TrimWhiteSpace(QStringLiteral("\t a b \n")), QStringLiteral("a b"));
    EXPECT_EQ(TrimWhiteSpace(QStringLiteral("\u3000x\u00A0")), QStringLiteral("x"));
    EXPECT_FALSE(EditHoldsValue(true, QStringLiteral("  ")));
    EXPECT_FALSE(EditHoldsValue(true, QString()));
    EXPECT_TRUE(EditHoldsValue(false, QStringLiteral("  ")));
    EXPECT_TRUE(EditHoldsValue(true, QStringLiteral(" 7 ")));
}

TEST(TextSorting, CaseFoldedComparisonAndDirection) {
    EXPECT_LT(CompareTextNoCase(QStringLiteral("alpha"), QStringLiteral("Beta")), 0);
    EXPECT_EQ(CompareTextNoCase(QStringLiteral("Alpha"), QStringLiteral("aLPHA")), 0);
    // The third argument turns the order round. Case folding matters too: by raw codes 'B' comes
    // before 'a', so "alpha" would sort after "Beta".
    EXPECT_GT(CompareTextNoCase(QStringLiteral("alpha"), QStringLiteral("Beta"), false), 0);
    EXPECT_GT(CompareTextNoCase(QStringLiteral("gamma"), QStringLiteral("Beta")), 0);
}

TEST(RowColourArray, ColoursBelongToPositions) {
    int generation = 0;
    // The callback runs once for each inserted or reset row, so the background value 100 +
    // generation tells which call filled a row.
    RowColours colours([&generation] {
        ++generation;
        return RowColourSet{1, ColorRef(100 + generation), 3, 4, 5, 6};
    });
    colours.Insert(0);  // background 101
    colours.Insert(1);  // 102
    colours.Insert(0);  // 103, in front: the others move down
    ASSERT_EQ(colours.Count(), 3);
    EXPECT_EQ(colours.Get(0)->background, 103u);
    EXPECT_EQ(colours.Get(1)->background, 101u);
    EXPECT_EQ(colours.Get(2)->background, 102u);

    EXPECT_TRUE(colours.SetBackground(2, 0xABCDEF));
    EXPECT_FALSE(colours.SetBackground(3, 0xABCDEF));  // the row count itself is outside
    EXPECT_FALSE(colours.SetText(-1, 1));
    EXPECT_FALSE(colours.Get(3).has_value());

    // Removing row 0 drops 103 and moves the others up, so the changed colour goes from row 2 to
    // row 1.
    colours.Remove(0);
    colours.Remove(7);  // outside: ignored
    ASSERT_EQ(colours.Count(), 2);
    EXPECT_EQ(colours.Get(1)->background, 0xABCDEFu);
    EXPECT_TRUE(colours.SetDefaults(1));
    EXPECT_EQ(colours.Get(1)->background, 104u);  // the system colours of this moment
    colours.Clear();
    EXPECT_EQ(colours.Count(), 0);
    EXPECT_FALSE(colours.SetDefaults(0));
}

TEST(StringArray, CopyAndAssignmentCopyEveryElement) {
    const ExCStringArray three{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    // The target starts with one element more than the source, so the assignment also has to drop
    // the surplus.
    ExCStringArray target{QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z"), QStringLiteral("w")};
    target = three;
    EXPECT_EQ(target, three);
    EXPECT_EQ(target.GetSize(), 3);
    ExCStringArray copy(three);
    EXPECT_EQ(copy.GetAt(2), QStringLiteral("c"));
    copy.Add(QStringLiteral("d"));
    EXPECT_EQ(three.GetSize(), 3);  // copies share nothing
    // Assigning through a reference to the same object shows that self-assignment keeps the three
    // elements.
    const ExCStringArray& itself = target;
    target = itself;
    EXPECT_EQ(target.GetSize(), 3);
    std::map<int, ExCStringArray> byKey;
    byKey[1] = three;
    EXPECT_EQ(byKey[1].GetAt(0), QStringLiteral("a"));
}
