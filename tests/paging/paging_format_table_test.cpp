// The paging formats and custom codes, and the keypad rules that follow from them.
#include "paging/paging_format_table.h"
#include "resources/string_table.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

using namespace paging;

namespace {

// The keys of a rule as a list of key indexes, for readable failures.
std::vector<int> Keys(const KeypadRule& rule) {
    // Tries each key index in rising order, so the result can be compared directly with Range. An
    // empty list means that no key is allowed.
    std::vector<int> keys;
    for (int key = 0; key < kKeyCount; ++key) {
        if (rule.Allows(key))
            keys.push_back(key);
    }
    return keys;
}

// Both ends are included: Range(0, 0) is the key 0 alone, and a highest key below the lowest gives
// an empty list.
std::vector<int> Range(int lowest, int highest) {
    std::vector<int> keys;
    for (int key = lowest; key <= highest; ++key)
        keys.push_back(key);
    return keys;
}

TEST(PagingFormatTable, SettersAcceptTheLastSlotAndIgnoreTheNext) {
    PagingFormatTable table;
    // The last argument is the option, read back below as 9. A refused setter returns false, and
    // reading the same index then gives the neutral value: 0, false or an empty string.
    EXPECT_TRUE(table.SetPagingFormat(31, QStringLiteral("F31"), 0, 0, 0, 9));
    EXPECT_FALSE(table.SetPagingFormat(32, QStringLiteral("F32"), 0, 0, 0, 9));
    EXPECT_TRUE(table.SetCustomCode(254, QStringLiteral("123"), 7));
    EXPECT_FALSE(table.SetCustomCode(255, QStringLiteral("124"), 7));
    EXPECT_TRUE(table.IsFormatConfigured(31));
    EXPECT_FALSE(table.IsFormatConfigured(32));
    EXPECT_EQ(table.GetFormatOption(31), 9);
    EXPECT_EQ(table.GetFormatOption(32), 0);
    EXPECT_TRUE(table.IsCustomCodeUsed(254));
    EXPECT_FALSE(table.IsCustomCodeUsed(255));
    EXPECT_EQ(table.GetCustomCode(254), QStringLiteral("123"));
    EXPECT_EQ(table.GetCustomCode(255), QString());
    // Slot 3 is in range but free, and reads the same as slot 255, which does not exist.
    // IsCustomCodeUsed is the call that tells whether a slot holds a code.
    EXPECT_EQ(table.GetCustomCode(3), QString());
    EXPECT_EQ(table.GetCustomCodeOption(254), 7);
    EXPECT_EQ(table.GetCustomCodeOption(255), 0);
    // The refused code for slot 255 must not have been counted.
    EXPECT_EQ(table.CustomCodeCount(), 1);
}

TEST(PagingFormatTable, CustomCodeCountFollowsUsedSlots) {
    PagingFormatTable table;
    table.SetCustomCode(4, QStringLiteral("001"), 1);
    table.SetCustomCode(4, QStringLiteral("002"), 2);  // replaced, not counted again
    EXPECT_EQ(table.CustomCodeCount(), 1);
    EXPECT_EQ(table.GetCustomCode(4), QStringLiteral("002"));
    EXPECT_EQ(table.GetCustomCodeOption(4), 2);
    table.SetCustomCode(5, QStringLiteral("003"), 1);
    EXPECT_EQ(table.CustomCodeCount(), 2);
    table.RemoveCustomCode(5);
    EXPECT_EQ(table.CustomCodeCount(), 1);
    // The count may drop only when a used slot is freed. Lowering it on each call would bring it
    // to 0 here while slot 4 still holds a code.
    table.RemoveCustomCode(5);  // already free
    table.RemoveCustomCode(255);
    EXPECT_EQ(table.CustomCodeCount(), 1);
    table.Clear();
    EXPECT_EQ(table.CustomCodeCount(), 0);
    EXPECT_FALSE(table.IsCustomCodeUsed(4));
}

TEST(PagingFormatTable, TabsListCustomFirstThenConfiguredFormatsInIndexOrder) {
    PagingFormatTable table;
    EXPECT_TRUE(table.FormatTabs().empty());
    // Set in the order 7, 2 and expected as 2, 7: the tabs follow the index, not the order of the
    // calls.
    table.SetPagingFormat(7, QStringLiteral("Seven"), 0, 0, 0, 0);
    table.SetPagingFormat(2, QStringLiteral("Two"), 0, 0, 0, 0);
    std::vector<FormatTab> tabs = table.FormatTabs();
    ASSERT_EQ(tabs.size(), 2u);
    EXPECT_EQ(tabs[0].data, 2);
    EXPECT_EQ(tabs[1].caption, QStringLiteral("Seven"));
    table.SetCustomCode(0, QStringLiteral("000"), 0);
    // The list is a value built by each call, so it has to be fetched again after a change. One
    // used custom code puts its tab in front and moves the formats back by one.
    tabs = table.FormatTabs();
    ASSERT_EQ(tabs.size(), 3u);
    EXPECT_EQ(tabs[0].caption, QStringLiteral("Custom"));
    EXPECT_EQ(tabs[0].data, kCustomCodesFormat);
    table.RemovePagingFormat(2);
    table.RemovePagingFormat(7);
    // Freeing the last custom code also has to take the custom tab away, or the list would not be
    // empty.
    table.RemoveCustomCode(0);
    EXPECT_TRUE(table.FormatTabs().empty());
    EXPECT_EQ(table.ConfiguredFormat(2), nullptr);
}

TEST(PagingFormatTable, DemonstrationSetKeepsItsBlanksAndRepeatsCode007) {
    PagingFormatTable table;
    int index = 0;
    // The position in the demonstration list becomes the format's index, so the order of that list
    // is part of what is checked.
    for (const DemoPagingFormat& format : DemoPagingFormats())
        table.SetPagingFormat(index++, resources::LoadString(format.nameId), format.kind, format.subKind,
                              format.value, kDemoOption);
    for (int n = 0; n < kDemoCustomCodeCount; ++n)
        table.SetCustomCode(n, DemoCustomCode(n), kDemoOption);
    // 32 formats fill indexes 0 to 31 exactly; one more would be refused by the table.
    ASSERT_EQ(index, 32);
    const std::vector<FormatTab> tabs = table.FormatTabs();
    // The custom tab comes first, so format n stands at tab n + 1: tabs[31] is format 30 and
    // tabs[32] is format 31.
    ASSERT_EQ(tabs.size(), 33u);
    EXPECT_EQ(tabs[0].data, kCustomCodesFormat);
    EXPECT_EQ(tabs[1].caption, QStringLiteral("Vantu II"));
    // The blanks at the end belong to the caption, and the comparison fails if they are trimmed.
    EXPECT_EQ(tabs[3].caption, QStringLiteral("GE X    "));
    EXPECT_EQ(tabs[31].caption, QStringLiteral("PVO GCAL"));
    EXPECT_EQ(tabs[32].caption, QStringLiteral("Knox"));
    EXPECT_TRUE(IsGroupCall(*table.ConfiguredFormat(30)));
    EXPECT_FALSE(IsGroupCall(*table.ConfiguredFormat(24)));
    EXPECT_EQ(table.ConfiguredFormat(22)->kind, 10);
    EXPECT_EQ(table.ConfiguredFormat(22)->subKind, 9);
    EXPECT_EQ(table.ConfiguredFormat(31)->kind, 13);
    EXPECT_EQ(table.GetFormatOption(17), 5);
    // Slots are counted, not different codes: 007 stands in slots 8 and 55 and counts twice.
    EXPECT_EQ(table.CustomCodeCount(), 64);
    const std::pair<int, const char*> codes[] = {{0, "000"},  {1, "200"},  {8, "007"},  {10, "056"},
                                                 {11, "010"}, {52, "051"}, {53, "009"}, {55, "007"},
                                                 {61, "800"}, {63, "401"}};
    for (const auto& [n, code] : codes)
        EXPECT_EQ(table.GetCustomCode(n), QLatin1String(code)) << n;
    EXPECT_EQ(table.GetCustomCodeOption(63), 5);
}

TEST(ParseUnsigned, ReadsLikeScanfPercentU) {
    // Leading white space and a plus sign are skipped, then digits are read up to the first other
    // character, so "12 34" gives 12. Text without a number gives 0, where scanf would leave its
    // variable untouched.
    const std::pair<const char*, unsigned> cases[] = {{"", 0},       {"abc", 0}, {"  42x", 42},
                                                      {"007", 7},    {"+5", 5},  {"16777215", 16777215},
                                                      {"12 34", 12}, {"\t9", 9}};
    for (const auto& [text, value] : cases)
        EXPECT_EQ(ParseUnsigned(QString::fromLatin1(text)), value) << text;
}

// Every row of the kind table: the keys a code allows and whether Send may go.
TEST(FormatKeyRule, FollowsTheKindTable) {
    // The code is what has been typed so far; keys are those allowed next, and send tells whether
    // the code may go as it stands.
    struct Case {
        int kind, subKind, value;
        const char* code;
        std::vector<int> keys;
        bool send;
    };
    const std::vector<int> none;
    // Some rules depend on what is typed already. Kind 2 refuses 9 as the first digit but takes it
    // later. Kind 10 drops key 0 after "000", since "0000" is no code, and gets it back after
    // "00F". Kind 11 takes no leading 0 and may send from one digit on. Kinds 8 and 13 may also
    // send early, but stop at 16 characters.
    const Case cases[] = {
        {0, 0, 0, "", Range(0, 9), false},
        {0, 0, 0, "12", Range(0, 9), false},
        {0, 0, 0, "123", none, true},
        {1, 0, 0, "", Range(0, 11), false},
        {1, 0, 0, "1234", none, true},
        {2, 0, 0, "", Range(0, 8), false},
        {2, 0, 0, "8", Range(0, 9), false},
        {2, 1, 0, "", Range(0, 3), false},
        {2, 3, 0, "", Range(0, 3), false},
        {2, 2, 0, "", Range(0, 0), false},
        {2, 2, 0, "099", none, true},
        {2, 4, 0, "", none, false},
        {3, 0, 0, "1234", Range(0, 9), false},
        {6, 0, 0, "12345", none, true},
        {7, 0, 0, "", Range(0, 9), false},
        {8, 0, 0, "", Range(0, 15), false},
        {8, 0, 0, "1", Range(0, 15), true},
        {13, 0, 0, "123456789012345", Range(0, 15), true},
        {13, 0, 0, "1234567890123456", none, true},
        {9, 0, 0, "1", Range(0, 13), true},
        {10, 0, 0, "", Range(0, 15), false},
        {10, 1, 0, "00", Range(0, 15), false},
        {10, 0, 0, "000", Range(1, 15), false},
        {10, 0, 0, "00F", Range(0, 15), false},
        {10, 1, 0, "ABCD", none, true},
        {10, 2, 0, "", Range(0, 13), false},
        {10, 9, 0, "1", Range(0, 14), false},
        {10, 5, 0, "000", Range(1, 14), false},
        {10, 10, 0, "", none, false},
        {11, 0, 0, "", Range(1, 9), false},
        {11, 6, 0, "1", Range(0, 9), true},
        {11, 7, 0, "", none, false},
        {12, 0, 0, "", Range(0, 15), false},
        {12, 0, 0, "FFFF", none, true},
        {14, 0, 0, "", none, false},
    };
    for (const Case& c : cases) {
        const KeypadRule rule = FormatKeyRule(c.kind, c.subKind, c.value, QLatin1String(c.code));
        EXPECT_EQ(Keys(rule), c.keys) << "kind " << c.kind << " sub " << c.subKind << " code " << c.code;
        // No allowed key has two causes, and send tells them apart: "123" in kind 0 is complete
        // and may go, while kind 14 has no rule and may not.
        EXPECT_EQ(rule.send, c.send) << "kind " << c.kind << " sub " << c.subKind << " code " << c.code;
    }
}

// The decimal unit IDs stop at 8 digits and 16777215; the group call at 5 and 65535.
TEST(FormatKeyRule, DecimalUnitIdsLimitTheLastDigit) {
    struct Case {
        int subKind, value;
        const char* code;
        std::vector<int> keys;
    };
    // A digit is allowed if the number stays within the limit once it is added. After 1677721 a 5
    // gives 16777215 and a 6 is too much; after 1677722 even a 0 gives 16777220. The group call
    // works alike: 6553 and 5 make 65535, but 6554 and 0 make 65540. The last row shows that
    // sub-kind 1 with value 0 keeps the larger limit.
    const Case cases[] = {
        {0, 0, "1677721", Range(0, 5)},
        {0, 0, "1677720", Range(0, 9)},
        {0, 0, "1677722", {}},
        {0, 0, "9999999", {}},
        {0, 0, "12345678", {}},
        {1, 1, "6553", Range(0, 5)},
        {1, 1, "6554", {}},
        {1, 1, "655", Range(0, 9)},
        {1, 1, "65535", {}},
        {1, 0, "1677721", Range(0, 5)},
    };
    for (const Case& c : cases) {
        const KeypadRule rule = FormatKeyRule(11, c.subKind, c.value, QLatin1String(c.code));
        EXPECT_EQ(Keys(rule), c.keys) << c.code;
        // Each code here is already a number within its limit, so it may go even when no further
        // digit fits.
        EXPECT_TRUE(rule.send) << c.code;
    }
}

TEST(SelectionKeyRule, CustomCodesAllowTheDigitsThatContinueAUsedCode) {
    PagingFormatTable table;
    table.SetCustomCode(0, QStringLiteral("000"), 5);
    table.SetCustomCode(1, QStringLiteral("001"), 5);
    table.SetCustomCode(2, QStringLiteral("200"), 5);
    table.SetCustomCode(3, QStringLiteral("777"), 5);
    // Only used slots may offer digits. If 777 still counted, key 7 would appear for the empty
    // code.
    table.RemoveCustomCode(3);
    // The typed text is matched as a prefix of 000, 001 and 200. Nothing typed leaves 0 and 2,
    // "00" leaves 0 and 1, and "5" begins none of them, so no key remains.
    const std::pair<const char*, std::vector<int>> cases[] = {{"", {0, 2}}, {"0", {0}}, {"00", {0, 1}},
                                                              {"2", {0}},   {"5", {}},  {"000", {}}};
    for (const auto& [code, keys] : cases) {
        const KeypadRule rule = SelectionKeyRule(table, kCustomCodesFormat, QLatin1String(code));
        EXPECT_EQ(Keys(rule), keys) << code;
        EXPECT_EQ(rule.send, QLatin1String(code).size() == 3) << code;
    }
}

TEST(SelectionKeyRule, NoSelectionKeepsTheKeysAndNeverSends) {
    PagingFormatTable table;
    // Two ways to have no format: kNoFormat itself, and index 4, which this empty table does not
    // hold. The typed 123 does not lead to sending in either case.
    for (int selection : {kNoFormat, 4}) {
        const KeypadRule rule = SelectionKeyRule(table, selection, QStringLiteral("123"));
        EXPECT_TRUE(rule.keysKept);
        EXPECT_FALSE(rule.send);
    }
}

TEST(KeypadLayout, EachKindHasItsLayoutAndCaptions) {
    PagingFormatTable table;
    const std::pair<int, KeypadLayout> kinds[] = {
        {0, KeypadLayout::Decimal},  {1, KeypadLayout::TwoTone},      {2, KeypadLayout::Decimal},
        {8, KeypadLayout::Full},     {9, KeypadLayout::Pulse},        {10, KeypadLayout::Hexadecimal},
        {11, KeypadLayout::Decimal}, {12, KeypadLayout::Hexadecimal}, {13, KeypadLayout::Full},
        {14, KeypadLayout::Blank}};
    for (const auto& [kind, layout] : kinds) {
        // Slot 0 is used again for each kind; setting it replaces the format before.
        table.SetPagingFormat(0, QStringLiteral("F"), kind, 0, 0, 0);
        EXPECT_EQ(LayoutOfSelection(table, 0), layout) << kind;
    }
    EXPECT_EQ(LayoutOfSelection(table, kNoFormat), KeypadLayout::Blank);
    table.SetCustomCode(0, QStringLiteral("000"), 0);
    // Custom codes have no kind, so their layout is checked apart from the loop.
    EXPECT_EQ(LayoutOfSelection(table, kCustomCodesFormat), KeypadLayout::Decimal);

    EXPECT_EQ(KeyCaption(KeypadLayout::Hexadecimal, 14), QStringLiteral("E"));
    EXPECT_EQ(KeyCaption(KeypadLayout::Hexadecimal, 15), QStringLiteral("F"));
    // Keys 14 and 15 mean different characters by layout: E and F in the hexadecimal one, * and #
    // in the full one. A key index can be read only together with its layout.
    EXPECT_EQ(KeyCaption(KeypadLayout::Full, 14), QStringLiteral("*"));
    EXPECT_EQ(KeyCaption(KeypadLayout::Full, 15), QStringLiteral("#"));
    EXPECT_EQ(KeyCaption(KeypadLayout::TwoTone, 11), QStringLiteral("B"));
    // Past its last key a layout gives an empty caption: two-tone ends at 11 with B, decimal at 9.
    EXPECT_EQ(KeyCaption(KeypadLayout::TwoTone, 12), QString());
    EXPECT_EQ(KeyCaption(KeypadLayout::Pulse, 13), QStringLiteral("D"));
    EXPECT_EQ(KeyCaption(KeypadLayout::Decimal, 7), QStringLiteral("7"));
    EXPECT_EQ(KeyCaption(KeypadLayout::Decimal, 10), QString());
    EXPECT_EQ(KeyCaption(KeypadLayout::Blank, 0), QString());
}

}  // namespace
