// The page list without its window: ids, lookups, the validity rules, the page
// classes and the page-button slots with their records.

#include "tests/paging/page_list_fixture.h"

#include "console/function_button_records.h"
#include "console/view_refresh.h"

using namespace paging;
using pagelisttest::PageListFixture;

namespace {

// Formats by index for the rule table: {index, kind, sub-kind, value}.
struct FormatRow {
    int index, kind, subKind, value;
};
// Index 15 is left out on purpose and no row goes past 17, so the tests also have indexes without
// a format. The rows differ in kind, sub-kind and value because these choose the rule: rows 11 and
// 12 are both kind 11, yet sub-kind 1 with value 1 lowers the largest number from 16777215 to
// 65535. Rows 5 and 16 carry sub-kinds that have no rule and so refuse codes that would pass
// elsewhere.
constexpr FormatRow kFormats[] = {
    {0, 0, 0, 0},   {1, 1, 0, 0},   {2, 2, 0, 0},    {3, 2, 1, 0},   {4, 2, 2, 0},   {5, 2, 7, 0},
    {6, 3, 0, 0},   {7, 8, 0, 0},   {8, 9, 0, 0},    {9, 10, 0, 0},  {10, 10, 2, 0}, {11, 11, 0, 0},
    {12, 11, 1, 1}, {13, 12, 0, 0}, {14, 10, 12, 0}, {16, 11, 9, 0}, {17, 7, 0, 0},
};
// Must stay absent from kFormats. It stands for an index inside the table with nothing configured,
// where 40 in the cases below lies past the table's end.
constexpr int kUnconfigured = 15;

class PageListTest : public PageListFixture {
protected:
    // The format's index is also put into its name, F0 to F17, and the option is 0 in each row.
    // Custom code slot 3 holds AB1, which the cases for format 254 are compared with.
    void SetUp() override {
        PageListFixture::SetUp();
        for (const FormatRow& f : kFormats)
            tables.table.SetPagingFormat(f.index, QStringLiteral("F%1").arg(f.index), f.kind, f.subKind,
                                         f.value, 0);
        tables.table.SetCustomCode(3, QStringLiteral("AB1"), 4);
    }
    // An entry alone in its own list, validated.
    bool Valid(int format, const QString& code, QString* stored = nullptr, int channel = 255,
               int frequency = 255, int site = 255, const QString& name = QStringLiteral("Page")) {
        // The entry is in no tab, so the outcome rests on its own fields and the shared tables.
        // With the defaults of 255 it names no channel, frequency or site, and a test of codes or
        // names is not disturbed by steering.
        CPageData entry;
        entry.m_csPageName = name;
        // These fields are single bytes, so arguments have to lie in 0 to 255; 256 would wrap to 0
        // and test another format.
        entry.m_byFormat = static_cast<std::uint8_t>(format);
        entry.m_csCode = code;
        entry.m_byChannel = static_cast<std::uint8_t>(channel);
        entry.m_byFrequency = static_cast<std::uint8_t>(frequency);
        entry.m_bySite = static_cast<std::uint8_t>(site);
        list.ValidatePage(&entry);
        // Read after validation because ValidatePage rewrites the code in upper case, and does so
        // for refused codes too: "12a" in format 0 comes back as "12A" with false.
        if (stored)
            *stored = entry.m_csCode;
        return entry.m_bValid;
    }
    // Asks the global resource database slot by slot instead of the list, so a record left behind
    // by a freed slot is still counted. Each comparison adds 0 or 1.
    int RecordCount() const {
        int count = 0;
        for (int n = 0; n < kPageButtonSlotCount; ++n)
            count += g_resourceDbase.GetRecord(RT_PAGE_BUTTON, n) != nullptr;
        return count;
    }
    PageList list;
};

TEST_F(PageListTest, IdsCountUpFromTheHighestAndReuseGapsOnlyPastTheLimit) {
    EXPECT_EQ(list.NextTabID(), 0);
    EXPECT_EQ(PageList::NextPageID(nullptr), 0);
    // One tab with id 7 is enough to show that the highest id decides: 7 + 1 = 8.
    CPageTabData* tab = list.AppendTab(QStringLiteral("A"), 7);
    EXPECT_EQ(list.NextTabID(), 8) << "ids 0-6 are free, yet the count goes on";
    EXPECT_EQ(PageList::NextPageID(tab), 0);
    AddEntry(tab, 4, QStringLiteral("x"), 0, QStringLiteral("123"));
    // The lower id is added last, so the expected 5 comes from the highest id, 4, and not from the
    // latest entry.
    AddEntry(tab, 1, QStringLiteral("y"), 0, QStringLiteral("123"));
    EXPECT_EQ(PageList::NextPageID(tab), 5);

    list.AppendTab(QStringLiteral("B"), 0);
    // The tab ids are now 7, 0 and 2000000000. Counting on would pass the limit, so the gaps are
    // searched from 0: 0 is taken and 1 is free. Once D holds 1, the answer is 2.
    list.AppendTab(QStringLiteral("C"), 2000000000);
    EXPECT_EQ(list.NextTabID(), 1) << "past 1999999999: the smallest unused id";
    list.AppendTab(QStringLiteral("D"), 1);
    EXPECT_EQ(list.NextTabID(), 2);
    // The limit itself still counts as below it: entry ids 2 and 3 are free, yet 1999999999 leads
    // to 2000000000.
    AddEntry(tab, 1999999999, QStringLiteral("z"), 0, QStringLiteral("123"));
    EXPECT_EQ(PageList::NextPageID(tab), 2000000000) << "up to the limit ids still count up";
}

TEST_F(PageListTest, FindEntrySearchesOnlyTheLastTabOfAnId) {
    // Two tabs share id 3, and each holds an entry id that the other lacks. A search through both
    // tabs would find entry 1, so the null result shows that the earlier tab is not tried.
    CPageTabData* first = list.AppendTab(QStringLiteral("A"), 3);
    CPageTabData* second = list.AppendTab(QStringLiteral("B"), 3);
    CPageData* onlyFirst = AddEntry(first, 1, QStringLiteral("x"), 0, QStringLiteral("123"));
    CPageData* inSecond = AddEntry(second, 2, QStringLiteral("y"), 0, QStringLiteral("123"));
    // Same tab and same entry id as the one before, so only the pointer tells which of the two was
    // found.
    CPageData* twice = AddEntry(second, 2, QStringLiteral("z"), 0, QStringLiteral("123"));
    EXPECT_EQ(list.FindEntry(3, 1), nullptr) << onlyFirst->m_csPageName.toStdString();
    EXPECT_EQ(list.FindEntry(3, 2), twice)
        << "entries from the last: " << inSecond->m_csPageName.toStdString();
    EXPECT_EQ(list.FindEntry(4, 2), nullptr);
    // The tab index lookup goes the other way from FindEntry: of two tabs with id 3 it reports the
    // first, index 0.
    EXPECT_EQ(list.FindTabIndex(3), 0);
    EXPECT_EQ(list.FindTabIndex(9), -1);
}

struct CodeCase {
    int format;
    const char* code;
    bool valid;
    const char* stored;  // the code after validation
};

TEST_F(PageListTest, CodeRulesByFormatKind) {
    // The first column is an index into kFormats, not a kind; 254 selects the custom codes and 255
    // no format. Length and number are separate limits: in format 12, "65536" has an allowed
    // length but is too large, while "012345" is only 12345 but has six digits. In format 9 four
    // hexadecimal digits are needed and "0000" is refused. The refused rows also state the stored
    // code, since upper-casing does not depend on the outcome.
    const CodeCase cases[] = {
        {255, "123", false, "123"},
        {40, "123", false, "123"},
        {kUnconfigured, "123", false, "123"},
        {254, "AB1", true, "AB1"},
        {254, "ab1", false, "ab1"},  // custom codes compare exactly
        {254, "AB2", false, "AB2"},
        {254, "AB", false, "AB"},
        {0, "123", true, "123"},
        {0, "12", false, "12"},
        {0, "12a", false, "12A"},
        {17, "007", true, "007"},
        {1, "09ab", true, "09AB"},
        {1, "09ac", false, "09AC"},
        {2, "912", false, "912"},
        {2, "812", true, "812"},
        {3, "312", true, "312"},
        {3, "412", false, "412"},
        {4, "012", true, "012"},
        {4, "112", false, "112"},
        {5, "012", false, "012"},  // sub-kind without a rule
        {6, "12345", true, "12345"},
        {6, "1234", false, "1234"},
        {7, "12*#abcd", true, "12*#ABCD"},
        {7, "", false, ""},
        {7, "12345678901234567", false, "12345678901234567"},
        {8, "12ab", true, "12AB"},
        {8, "12*", false, "12*"},
        {9, "000f", true, "000F"},
        {9, "0000", false, "0000"},
        {9, "12G4", false, "12G4"},
        {10, "E123", false, "E123"},
        {10, "12F4", false, "12F4"},
        {10, "1E23", true, "1E23"},
        {14, "1234", false, "1234"},
        {11, "16777215", true, "16777215"},
        {11, "123456789", false, "123456789"},
        {11, "0", false, "0"},
        {11, "16777216", false, "16777216"},
        {12, "65535", true, "65535"},
        {12, "65536", false, "65536"},
        {12, "012345", false, "012345"},
        {16, "12", false, "12"},
        {13, "abcd", true, "ABCD"},
    };
    // A character whose full upper case is two letters keeps its length.
    QString ligature = QStringLiteral("12") + QChar(0xFB00) + u'3';
    // The same string is input and output, which works because the entry takes its code before the
    // result is written back. Full upper-casing would turn the one character into "FF" and the
    // four-character code into five, so the size check below catches a change of length.
    EXPECT_FALSE(Valid(9, ligature, &ligature));
    EXPECT_EQ(ligature.size(), 4);
    for (const CodeCase& c : cases) {
        QString stored;
        // This call fills stored, so it has to come before the comparison of the text.
        EXPECT_EQ(Valid(c.format, QString::fromLatin1(c.code), &stored), c.valid)
            << "format " << c.format << " code " << c.code;
        EXPECT_EQ(stored, QString::fromLatin1(c.stored)) << "format " << c.format << " code " << c.code;
    }
}

TEST_F(PageListTest, NameAndManualPagingDialogRules) {
    // Code 123 is valid in format 0, which leaves the name as the only reason to refuse. Names of
    // 1 to 16 characters pass; the empty one and the one of 17 do not.
    EXPECT_FALSE(Valid(0, QStringLiteral("123"), nullptr, 255, 255, 255, QString()));
    EXPECT_TRUE(Valid(0, QStringLiteral("123"), nullptr, 255, 255, 255, QString(16, u'N')));
    EXPECT_FALSE(Valid(0, QStringLiteral("123"), nullptr, 255, 255, 255, QString(17, u'N')));
    // Cleared last, because the checks above need the dialog. The page tested next passes as long
    // as the dialog is present.
    tables.present = false;
    EXPECT_FALSE(Valid(0, QStringLiteral("123"))) << "no manual paging dialog, no valid page";
}

TEST_F(PageListTest, SteeringRules) {
    // On this channel the cases accept frequency 4 and refuse 0 and 5. Frequency 255 is accepted
    // too, as it names none.
    MakePageable(5, 4, 2);
    ChannelObjectDbase* decimal = MakePageable(6);
    // With this unit-ID format the channel takes kind 11 but refuses kind 10, as the two rows for
    // channel 6 show.
    decimal->GetCurrentInterface()->m_nUnitIdFormat = 4;
    ChannelObjectDbase* pavo = MakePageable(7);
    pavo->GetCurrentInterface()->m_nSignalingType = CHAN_SIG_CONV_PAVO;
    pavo->GetCurrentInterface()->m_nUnitIdFormat = 5;
    // Bit 1 is set and bit 0 is clear. Format 11 therefore passes on this channel, while format 0
    // and the custom code fail although their codes are valid.
    pavo->GetCurrentInterface()->m_nPagingOptions = 0x02;

    struct Case {
        int format;
        const char* code;
        int channel, frequency, site;
        bool valid;
    };
    // Without a channel, a frequency or a site alone makes the page invalid, as there is nothing
    // it could belong to. Each code here is valid by itself, so a false result comes from the
    // steering.
    const Case cases[] = {
        {0, "123", 255, 255, 255, true},  {0, "123", 255, 3, 255, false},
        {0, "123", 255, 255, 1, false},   {0, "123", 5, 255, 255, true},
        {0, "123", 5, 4, 255, true},      {0, "123", 5, 5, 255, false},
        {0, "123", 5, 0, 255, false},     // frequency 0 would go out as byte 0
        {0, "123", 5, 255, 3, true},      // the site is not checked with a channel
        {0, "123", 9, 255, 255, false},   // not pageable
        {9, "1234", 5, 255, 255, false},  // unit-ID kind 0
        {9, "1234", 6, 255, 255, false},  {11, "1234", 6, 255, 255, true},
        {11, "1234", 7, 255, 255, true},  // Pavo: bit 1 for kind 11
        {0, "123", 7, 255, 255, false},   // Pavo: bit 0 for the others
        {254, "AB1", 7, 255, 255, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Valid(c.format, QString::fromLatin1(c.code), nullptr, c.channel, c.frequency, c.site),
                  c.valid)
            << "format " << c.format << " channel " << c.channel << " frequency " << c.frequency << " site "
            << c.site;
}

TEST_F(PageListTest, GroupsNeedValidIndividualMembersOfOneClass) {
    CPageTabData* tab = list.AppendTab(QStringLiteral("A"), 1);
    CPageTabData* other = list.AppendTab(QStringLiteral("B"), 2);
    AddEntry(tab, 0, QStringLiteral("dec"), 0, QStringLiteral("123"));
    AddEntry(tab, 1, QStringLiteral("pavo"), 11, QStringLiteral("77"));
    AddEntry(other, 0, QStringLiteral("dtmf"), 7, QStringLiteral("1#"));
    // Format 0 needs three digits, so this entry is invalid and serves as the bad member of group
    // 14.
    AddEntry(tab, 2, QStringLiteral("bad"), 0, QStringLiteral("12"));
    // Members are pairs of tab id and entry id. This group joins formats 0 and 7 from two tabs:
    // different kinds, but neither is Pavo, so they are of one class. It also shows that members
    // may come from another tab than the group's own.
    CPageData* fine = AddGroup(tab, 10, QStringLiteral("fine"), {{1, 0}, {2, 0}});
    CPageData* empty = AddGroup(tab, 11, QStringLiteral("empty"), {});
    CPageData* mixed = AddGroup(tab, 12, QStringLiteral("mixed"), {{1, 1}, {1, 0}});
    CPageData* missing = AddGroup(tab, 13, QStringLiteral("missing"), {{1, 0}, {1, 99}});
    CPageData* invalid = AddGroup(tab, 14, QStringLiteral("invalid"), {{1, 2}});
    // Its second member is group 10, which is valid itself. The refusal therefore comes from the
    // member being a group and not from a bad member.
    CPageData* ofGroup = AddGroup(tab, 15, QStringLiteral("of group"), {{1, 0}, {1, 10}});
    // Group 10 stands in the first tab and names a page of the second, so the result must not
    // depend on the order of the tabs.
    list.RevalidatePageList();
    EXPECT_TRUE(fine->m_bValid);
    EXPECT_FALSE(empty->m_bValid);
    EXPECT_FALSE(mixed->m_bValid);
    EXPECT_FALSE(missing->m_bValid);
    EXPECT_FALSE(invalid->m_bValid);
    EXPECT_FALSE(ofGroup->m_bValid) << "a member naming a valid group would go out without a format";
}

TEST_F(PageListTest, PageClasses) {
    // Format 11 is kind 11 (Pavo), format 0 is not; 254 and 255 are never Pavo.
    struct Case {
        int format, before, after;
    };
    // The value before is what earlier members gave and the value after adds this format to it,
    // bit by bit: 1 for Pavo and 2 for anything else. Pavo after 2 gives 3, the mark of a mixed
    // group, and once both bits are set no later member changes them. Other bits survive, so 7
    // stays 7.
    const Case cases[] = {
        {11, 0, 1}, {0, 0, 2}, {254, 0, 2}, {255, 0, 2}, {11, 1, 1}, {0, 1, 3},
        {11, 2, 3}, {0, 2, 2}, {11, 3, 3},  {0, 3, 3},   {0, 7, 7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PageList::ClassifyPageFormat(static_cast<std::uint8_t>(c.format), c.before), c.after)
            << c.format << " after " << c.before;
    // Format 11 is still in the table with its kind, so the changed class is due to the dialog
    // alone.
    tables.present = false;
    EXPECT_EQ(PageList::ClassifyPageFormat(11, 0), PAGE_CLASS_OTHER) << "without the dialog nothing is Pavo";
}

TEST_F(PageListTest, EditorsTakeTheFirstFreeSlotOrTheirOwn) {
    CPageTabData* tab = list.AppendTab(QStringLiteral("A"), 4);
    CPageData* a = AddEntry(tab, 0, QStringLiteral("Alpha"), 0, QStringLiteral("123"));
    CPageData* b = AddEntry(tab, 1, QStringLiteral("Bravo"), 0, QStringLiteral("123"));
    // The first argument asks for a button with 1 or gives it up with 0, and the second is the
    // safety flag. No slot is named, so the lowest free one is taken: 0 for Alpha, then 1 for
    // Bravo.
    ASSERT_TRUE(list.SetPageButtonData(1, 1, *a, 4));
    ASSERT_TRUE(list.SetPageButtonData(1, 7, *b, 4));  // safety 7 counts as 0
    EXPECT_EQ(a->m_wPageButton, 0);
    EXPECT_TRUE(a->m_bSafetyButton);
    EXPECT_EQ(b->m_wPageButton, 1);
    EXPECT_FALSE(b->m_bSafetyButton);
    const auto* record = dynamic_cast<PageButtonDbase*>(g_resourceDbase.GetRecord(RT_PAGE_BUTTON, 0));
    // The cast gives null for a missing record and for one of another type. The test has to stop
    // here, since the next lines use the pointer.
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->GetName(), QStringLiteral("Alpha"));
    EXPECT_EQ(record->GetPageAssigned(), 1);
    EXPECT_EQ(list.Slot(1).m_csName, QStringLiteral("Bravo"));
    EXPECT_EQ(list.Slot(1).m_iTabID, 4);

    a->m_csPageName = QStringLiteral("Renamed");
    // Slot 0 is its own and slot 2 would be the next free one, so staying at 0 shows that no new
    // slot is looked for. The call also has to carry the new name into the record.
    ASSERT_TRUE(list.SetPageButtonData(1, 0, *a, 4));
    EXPECT_EQ(a->m_wPageButton, 0) << "keeps its own slot";
    EXPECT_EQ(g_resourceDbase.GetRecord(RT_PAGE_BUTTON, 0)->GetName(), QStringLiteral("Renamed"));

    // Giving up the button clears both sides, the entry's slot number and flag as well as the
    // list's slot and its record. The safety argument of 1 has no effect here, and slot 0 is the
    // first free one again.
    ASSERT_TRUE(list.SetPageButtonData(0, 1, *a, 4));
    EXPECT_EQ(a->m_wPageButton, kNoPageButtonSlot);
    EXPECT_FALSE(a->m_bSafetyButton);
    EXPECT_FALSE(list.Slot(0).m_bUsed);
    EXPECT_EQ(g_resourceDbase.GetRecord(RT_PAGE_BUTTON, 0), nullptr);
    EXPECT_EQ(list.FindFreePageButton(), 0);

    // Fills every slot but 1, which Bravo still owns. Ids from 100 on keep clear of Alpha's 0 and
    // Bravo's 1.
    for (int n = 0; n < kPageButtonSlotCount; ++n) {
        if (n != 1)
            list.AssignPageButton(*AddEntry(tab, 100 + n, QStringLiteral("n"), 0, QStringLiteral("123")), 4,
                                  static_cast<unsigned>(n), 0);
    }
    EXPECT_EQ(list.FindFreePageButton(), kNoPageButtonSlot);
    // Alpha has no slot of its own to fall back on and none is free, so the call fails and the
    // entry stays without a button.
    EXPECT_FALSE(list.SetPageButtonData(1, 0, *a, 4)) << "no free slot";
    EXPECT_EQ(a->m_wPageButton, kNoPageButtonSlot);
    list.FreeAllPageButtons();
    EXPECT_EQ(RecordCount(), 0);
}

TEST_F(PageListTest, AReadSlotMovesItsEntryAndTheLastClaimWins) {
    CPageTabData* tab = list.AppendTab(QStringLiteral("A"), 4);
    CPageData* a = AddEntry(tab, 0, QStringLiteral("Alpha"), 0, QStringLiteral("123"));
    CPageData* b = AddEntry(tab, 1, QStringLiteral("Bravo"), 0, QStringLiteral("123"));
    list.AssignPageButton(*a, 4, 9, 1);
    // This call names its slot, unlike SetPageButtonData. An entry has one slot at most, so moving
    // from 9 to 5 has to free 9, or a button without an owner would remain.
    list.AssignPageButton(*a, 4, 5, 1);
    EXPECT_EQ(g_resourceDbase.GetRecord(RT_PAGE_BUTTON, 9), nullptr) << "slot 9 freed first";
    EXPECT_FALSE(list.Slot(9).m_bUsed);
    EXPECT_EQ(a->m_wPageButton, 5);

    // The slot is taken from its owner. The old owner must lose its slot number and safety flag,
    // or two entries would point to slot 5.
    list.AssignPageButton(*b, 4, 5, 0);
    EXPECT_EQ(b->m_wPageButton, 5);
    EXPECT_EQ(a->m_wPageButton, kNoPageButtonSlot) << "one owner per slot";
    EXPECT_FALSE(a->m_bSafetyButton);
    EXPECT_EQ(list.Slot(5).m_iPageID, 1);
    // The record of slot 5 was replaced, so the count does not grow.
    EXPECT_EQ(RecordCount(), 1);
    // Alpha no longer owns slot 5. Giving up its button again must not free the slot by an old
    // number, because the slot now belongs to Bravo.
    ASSERT_TRUE(list.SetPageButtonData(0, 0, *a, 4));
    EXPECT_NE(g_resourceDbase.GetRecord(RT_PAGE_BUTTON, 5), nullptr)
        << "freeing the old owner keeps B's button";

    // 600 is no slot, and Bravo does not keep the old one instead: slot 5 and its record go, and
    // the safety flag asked for is not set.
    list.AssignPageButton(*b, 4, 600, 1);
    EXPECT_EQ(b->m_wPageButton, kNoPageButtonSlot);
    EXPECT_FALSE(b->m_bSafetyButton);
    EXPECT_EQ(RecordCount(), 0);
}

TEST_F(PageListTest, PageButtonValidityAndRefreshFollowTheEntry) {
    CPageTabData* tab = list.AppendTab(QStringLiteral("A"), 4);
    CPageData* a = AddEntry(tab, 0, QStringLiteral("Alpha"), 0, QStringLiteral("123"));
    list.AssignPageButton(*a, 4, 3, 0);
    // Drops the updates caused by assigning the button, so that the comparison below sees those of
    // the revalidation alone.
    views.calls.clear();
    list.RevalidatePageList();
    EXPECT_TRUE(list.IsPageButtonValid(3));
    // 3 + 0x10000 is 65539, whose low 16 bits are 3 again. By the same rule -1 becomes 65535,
    // which is past the last slot.
    EXPECT_TRUE(list.IsPageButtonValid(3 + 0x10000)) << "taken as 16 bits";
    EXPECT_FALSE(list.IsPageButtonValid(-1));
    EXPECT_FALSE(list.IsPageButtonValid(512));
    // Slot 4 exists but has no owner, which also counts as invalid.
    EXPECT_FALSE(list.IsPageButtonValid(4));
    EXPECT_EQ(views.calls,
              (std::vector<testsupport::ViewUpdate>{{3, RT_PAGE_BUTTON, console::kUpdPicture, -1}}));
    // Changing the code alone tells the list nothing. The next revalidation finds two digits where
    // format 0 needs three, and the button turns invalid with its entry.
    a->m_csCode = QStringLiteral("12");
    list.RevalidatePageList();
    EXPECT_FALSE(list.IsPageButtonValid(3));
}

}  // namespace
