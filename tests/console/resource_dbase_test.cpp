/*
 * Checks the resource database as a whole: default records, lookups, refusals of the factory,
 * present counts, line pools, page and speed dial buttons, and the alert state of a page. The
 * database is one global object, so the fixture resets it before and after each test. Expected
 * lists are built here independently and compared with a walk through GetRecordAt, and FindRecord
 * is held against such a walk after a series of changes. The test of numbered strings needs no
 * database; it compares kept texts with the string table while the language table changes.
 */
#include "console/resource_dbase.h"
#include "console/channel_object_dbase.h"
#include "console/function_button_records.h"
#include "console/line_records.h"
#include "console/summary_list_dbase.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "tests/console/resdb_fakes.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <tuple>
#include <vector>

using namespace resdbtest;

namespace {

using Entry = std::tuple<int, int, QString>;  // type, id, name

// Walks a category by index until GetRecordAt returns null at its end. Absent records are
// included, so the result shows what was created and not what is present.
std::vector<Entry> listOf(int category) {
    std::vector<Entry> out;
    for (int i = 0; PageObjectDbase* r = g_resourceDbase.GetRecordAt(category, i); ++i) {
        EXPECT_EQ(r->GetCategory(), category);
        out.emplace_back(r->GetTypeCode(), r->GetId(), r->GetName());
    }
    return out;
}

// The vectors are compared element by element, so the order here is part of the expectation. The
// number of entries is 4 + 32 + 11 + 21 + 32 + 8 + 1 + 8 + 18 = 135.
std::vector<Entry> expectedFunctionButtons() {
    std::vector<Entry> e;
    auto add = [&](int type, int id, const QString& name) { e.emplace_back(type, id, name); };
    for (int id = 0; id < 4; ++id)
        add(120, id, QString("Pub Addr %1").arg(id + 1));
    // The second argument is a minimum width filled with spaces: id 0 gives a 1 with an extra
    // space before it, id 31 gives 32 without one. The same holds for the other two-digit names.
    for (int id = 0; id < 32; ++id)
        add(157, id, QString("Alarm %1").arg(id + 1, 2));
    // Id 0 is the entry without a number. The numbered ones show their id as it is, while the
    // alarms above show id + 1.
    add(124, 0, "Patch w/o M");
    for (int id = 1; id <= 10; ++id)
        add(124, id, QString("Patch %1").arg(id, 2));
    add(160, 0, "MSEL w/o M");
    // The two types alternate id by id, so they must be added in one loop; two separate loops
    // would give the wrong order.
    for (int id = 1; id <= 10; ++id) {
        add(160, id, QString("MSEL %1").arg(id, 2));
        add(159, id, QString("APB %1").arg(id, 2));
    }
    for (int id = 0; id < 16; ++id) {
        add(171, id, QString("PpMSEL %1").arg(id + 1, 2));
        add(170, id, QString("PpAPB %1").arg(id + 1, 2));
    }
    for (int id = 0; id < 4; ++id) {
        add(173, id, QString("FA MSEL %1").arg(id + 1));
        add(174, id, QString("FA APB %1").arg(id + 1));
    }
    add(175, 0, "FA Unsel");
    for (int id = 0; id < 8; ++id)
        add(104, id, QString("Alert %1").arg(id + 1, 2));
    // Each of these exists once, with id 0. They are listed in the order of the records, which
    // does not follow the type codes.
    const std::vector<std::pair<const char*, int>> singles = {
        {"All Mute", 105},   {"Base Icom", 106},   {"Call Dir", 163},  {"Hdset Split", 169},
        {"Common Tx", 108},  {"Speed Dial", 110},  {"Flash", 152},     {"Hold", 115},
        {"Man Page", 119},   {"Monitor", 153},     {"Page List", 114}, {"Phone Ast", 161},
        {"Phone/Icom", 156}, {"Radio Ast", 162},   {"Release", 122},   {"Ring", 151},
        {"Safety", 154},     {"Supervisory", 155},
    };
    for (const auto& [name, type] : singles)
        add(type, 0, name);
    return e;
}

}  // namespace

class ResourceDbaseTest : public ResdbTest {};

TEST_F(ResourceDbaseTest, DefaultResourcesAreExactPerCategory) {
    CreateDefaults();

    const auto channels = listOf(RC_CHANNEL);
    ASSERT_EQ(channels.size(), 128u);
    EXPECT_EQ(channels.front(), Entry(100, 0, "Channel     1"));
    EXPECT_EQ(channels.back(), Entry(100, 127, "Channel   128"));

    const auto io = listOf(RC_GENERAL_IO);
    ASSERT_EQ(io.size(), 2048u);
    EXPECT_EQ(io.front(), Entry(158, 0, "Gen IO   1"));
    EXPECT_EQ(io.back(), Entry(158, 2047, "Gen IO 2048"));

    const auto lines = listOf(RC_LINE);
    // Lines and intercoms share this category, lines first, so intercom 0 sits at index 72 and
    // intercom 35 at 72 + 35 = 107.
    ASSERT_EQ(lines.size(), 72u + 36u);
    EXPECT_EQ(lines[0], Entry(102, 0, "Line   1"));
    EXPECT_EQ(lines[71], Entry(102, 71, "Line  72"));
    EXPECT_EQ(lines[72], Entry(103, 0, "Intercom   1"));
    EXPECT_EQ(lines[107], Entry(103, 35, "Intercom  36"));

    const auto buttons = listOf(RC_FUNCTION_BUTTON);
    EXPECT_EQ(buttons.size(), 135u);
    EXPECT_EQ(buttons, expectedFunctionButtons());

    EXPECT_TRUE(listOf(RC_PAGE_BUTTON).empty());
    EXPECT_TRUE(listOf(RC_SPEED_DIAL).empty());
    EXPECT_EQ(listOf(RC_LIST), (std::vector<Entry>{{135, 0, "Receiver List"}, {134, 0, "Summary List"}}));

    const auto amps = listOf(RC_FIRE_AMP);
    ASSERT_EQ(amps.size(), 128u);
    EXPECT_EQ(amps.front(), Entry(172, 0, "Fire Amplifier   1"));
    EXPECT_EQ(amps.back(), Entry(172, 127, "Fire Amplifier 128"));

    // Records of the back-end's configuration start not present; the others present.
    EXPECT_EQ(g_resourceDbase.GetPresentCount(100), 0);
    EXPECT_EQ(g_resourceDbase.GetPresentCount(102), 0);
    EXPECT_EQ(g_resourceDbase.GetPresentCount(103), 0);
    EXPECT_EQ(g_resourceDbase.GetPresentCount(120), 0);
    EXPECT_EQ(g_resourceDbase.GetPresentCount(158), 0);
    // GetRecord answers only for present records, so these two checks also prove that the last
    // alarm and the last fire amplifier start present.
    EXPECT_NE(g_resourceDbase.GetRecord(157, 31), nullptr);
    EXPECT_NE(g_resourceDbase.GetRecord(172, 127), nullptr);
    // The factory reports a refusal in a message box, so an empty list means that each default
    // record was accepted.
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(ResourceDbaseTest, LookupsFindPresentOrAnyRecord) {
    CreateDefaults();
    // The line exists but starts absent, which hides it from GetRecord and not from FindRecord.
    EXPECT_EQ(g_resourceDbase.GetRecord(102, 5), nullptr);
    PageObjectDbase* line = g_resourceDbase.FindRecord(102, 5);
    ASSERT_NE(line, nullptr);
    line->SetPresent(1);
    EXPECT_EQ(g_resourceDbase.GetRecord(102, 5), line);

    // Codes in gaps between the used ones, such as 101 and 107, must give null just like those
    // beyond both ends, 99 and 176.
    for (int type : {101, 107, 121, 136, 164, 200, 99, 176, -1})
        EXPECT_EQ(g_resourceDbase.FindRecord(type, 0), nullptr) << type;
    // There are 32 alarms with ids 0 to 31, so this is the first id past the end.
    EXPECT_EQ(g_resourceDbase.FindRecord(157, 32), nullptr);

    EXPECT_NE(g_resourceDbase.GetRecordAt(3, 0), nullptr);
    EXPECT_EQ(g_resourceDbase.GetRecordAt(3, 0)->GetName(), "Pub Addr 1");
    EXPECT_EQ(g_resourceDbase.GetRecordAt(5, 0)->GetTypeCode(), 135);
    EXPECT_EQ(g_resourceDbase.GetRecordAt(5, 2), nullptr);
    // Categories run from 0 to 7. A category or index outside its range gives null, which is also
    // what ends the walks in this test code.
    EXPECT_EQ(g_resourceDbase.GetRecordAt(8, 0), nullptr);
    EXPECT_EQ(g_resourceDbase.GetRecordAt(-1, 0), nullptr);
    EXPECT_EQ(g_resourceDbase.GetRecordAt(0, -1), nullptr);
}

TEST_F(ResourceDbaseTest, CategoryNames) {
    // The ampersand is doubled in the returned text itself, so callers that compare or print the
    // name get both characters.
    const char* names[] = {"Channel", "I/O && Voter", "Line",       "Function",
                           "Paging",  "List",         "Speed Dial", "Fire Amplifier"};
    for (int c = 0; c < 8; ++c)
        EXPECT_EQ(ResourceDbase::GetCategoryName(c), names[c]);
    EXPECT_EQ(ResourceDbase::GetCategoryName(8), "");
    EXPECT_EQ(ResourceDbase::GetCategoryName(-1), "");
}

TEST_F(ResourceDbaseTest, FactoryRefusalsShowTheirTextCaptionedWithTheName) {
    struct Case {
        int type, category;
        const char* text;
    };
    // Types 167 and 168 are refused even with their own categories 4 and 6, since those records
    // are made through SetPageButton and SetSpeedDialButton. Elsewhere the type has to fit the
    // category: 158 is a valid type but not a function button.
    const Case cases[] = {
        {167, 4, "Invalid category of ressource."},
        {168, 6, "Invalid category of ressource."},
        {100, 8, "Invalid category of ressource."},
        {100, -1, "Invalid category of ressource."},
        {104, 2, "Invalid type of ressource for a line."},
        {107, 3, "Invalid type of ressource for a function button."},
        {158, 3, "Invalid type of ressource for a function button."},
        {136, 5, "Invalid list ressource type."},
    };
    for (const Case& c : cases) {
        // Without this the boxes of earlier rows would add up and the check for exactly one would
        // fail.
        boxes.shown.clear();
        g_resourceDbase.CreateRecord(3, "Bad One", c.type, c.category);
        ASSERT_EQ(boxes.shown.size(), 1u) << c.type << "/" << c.category;
        EXPECT_EQ(boxes.shown[0].text, c.text);
        EXPECT_EQ(boxes.shown[0].caption, "Bad One");
    }
    // A refused record must leave nothing behind in a list.
    for (int category = 0; category < 8; ++category)
        EXPECT_EQ(g_resourceDbase.GetRecordCount(category), 0);
}

TEST_F(ResourceDbaseTest, FactoryClassesAndDuplicates) {
    g_resourceDbase.CreateRecord(0, "Common", 108, 3);
    g_resourceDbase.CreateRecord(0, "Pages", 114, 3);
    g_resourceDbase.CreateRecord(0, "Manual", 119, 3);
    // A reference is taken because typeid gives the real class only for a dereferenced polymorphic
    // object. Type 108 has no class of its own, while 114 and 119 share one.
    const PageObjectDbase& manual = *g_resourceDbase.GetRecord(108, 0);
    EXPECT_EQ(typeid(manual), typeid(PageObjectDbase));
    EXPECT_NE(dynamic_cast<FBPagingDbase*>(g_resourceDbase.GetRecord(114, 0)), nullptr);
    EXPECT_NE(dynamic_cast<FBPagingDbase*>(g_resourceDbase.GetRecord(119, 0)), nullptr);

    // A present record with that type and id blocks a second one; an absent one does not.
    g_resourceDbase.CreateRecord(0, "Again", 108, 3);
    EXPECT_EQ(g_resourceDbase.GetRecordCount(3), 3);
    g_resourceDbase.CreateRecord(4, "Line", 102, 2);
    // Lines are created absent, so the first does not block the second and both end up in the
    // list. FindRecord then returns the earlier one.
    g_resourceDbase.CreateRecord(4, "Line again", 102, 2);
    EXPECT_EQ(g_resourceDbase.GetRecordCount(2), 2);
    EXPECT_EQ(g_resourceDbase.FindRecord(102, 4)->GetName(), "Line");
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(ResourceDbaseTest, PresentCountsFollowEveryChange) {
    CreateDefaults();
    PageObjectDbase* channel = g_resourceDbase.FindRecord(100, 3);
    channel->SetPresent(1);
    g_resourceDbase.FindRecord(100, 4)->SetPresent(1);
    g_resourceDbase.FindRecord(158, 2047)->SetPresent(1);
    EXPECT_EQ(g_resourceDbase.GetPresentCount(100), 2);
    EXPECT_EQ(g_resourceDbase.GetPresentCount(158), 1);
    channel->SetPresent(0);
    EXPECT_EQ(g_resourceDbase.GetPresentCount(100), 1);
    // A reset to defaults that passes through "present" leaves the count right.
    g_resourceDbase.FindRecord(100, 4)->ResetToDefaults();
    EXPECT_EQ(g_resourceDbase.GetPresentCount(100), 0);
    g_resourceDbase.FindRecord(120, 0)->SetPresent(1);
    EXPECT_EQ(g_resourceDbase.GetPresentCount(120), 1);
    // Alarms start present, yet their count reads 0: presence is not counted for this type, so
    // GetPresentCount cannot be used to tell whether alarms exist.
    EXPECT_EQ(g_resourceDbase.GetPresentCount(157), 0);

    g_resourceDbase.SetAssignedLineCount(102, 7);
    g_resourceDbase.SetAssignedLineCount(103, 9);
    EXPECT_EQ(g_resourceDbase.GetAssignedLineCount(102), 7);
    // An assigned count is kept for lines but not for intercoms. The 9 set above is dropped, and
    // -1 tells this apart from a real count of 0.
    EXPECT_EQ(g_resourceDbase.GetAssignedLineCount(103), -1);

    g_resourceDbase.Clear();
    EXPECT_EQ(g_resourceDbase.GetPresentCount(120), 0);
    EXPECT_EQ(g_resourceDbase.GetAssignedLineCount(102), 0);
    for (int category = 0; category < 8; ++category)
        EXPECT_EQ(g_resourceDbase.GetRecordCount(category), 0);
}

TEST_F(ResourceDbaseTest, LinePools) {
    g_resourceDbase.Clear();
    // Pool indexes start at 0 and the default names at 1, so index 15 is the last pool, number 16.
    EXPECT_EQ(g_resourceDbase.GetLinePoolName(0), "Line Pool 1");
    EXPECT_EQ(g_resourceDbase.GetLinePoolName(15), "Line Pool 16");
    EXPECT_FALSE(g_resourceDbase.HasDefinedLinePool());
    // Index 16 is one past the last pool. Setting it is ignored, and reading it gives an empty
    // name and 0.
    g_resourceDbase.SetLinePool(16, "Too far", 1);
    EXPECT_FALSE(g_resourceDbase.HasDefinedLinePool());
    EXPECT_EQ(g_resourceDbase.GetLinePoolName(16), "");
    EXPECT_EQ(g_resourceDbase.IsLinePoolDefined(16), 0);

    g_resourceDbase.SetLinePool(15, "Dispatch", 1);
    EXPECT_TRUE(g_resourceDbase.HasDefinedLinePool());
    EXPECT_EQ(g_resourceDbase.IsLinePoolDefined(15), 1);
    EXPECT_EQ(g_resourceDbase.GetLinePoolName(15), "Dispatch");

    // Pool definitions count as run-time state: the reset removes them and the default name
    // returns.
    g_resourceDbase.ResetAllRunTimeState();
    EXPECT_FALSE(g_resourceDbase.HasDefinedLinePool());
    EXPECT_EQ(g_resourceDbase.GetLinePoolName(15), "Line Pool 16");
}

TEST_F(ResourceDbaseTest, ResetAllRunTimeStateKeepsRecordsAndForgetsState) {
    CreateDefaults();
    auto* line = static_cast<TelephoneObjectDbase*>(g_resourceDbase.FindRecord(102, 0));
    line->SetPresent(1);
    line->m_nLineState = 1;
    line->m_csCallerId = "555";
    auto* patch = static_cast<FBPatchDbase*>(g_resourceDbase.GetRecord(124, 3));
    patch->m_nState = 2;
    auto* alarm = static_cast<FBAlarmDbase*>(g_resourceDbase.GetRecord(157, 0));
    alarm->m_nState = 5;

    g_resourceDbase.ResetAllRunTimeState();
    // Getting the same pointer from GetRecord shows that the record was neither rebuilt nor made
    // absent; only the fields inside it were reset.
    EXPECT_EQ(g_resourceDbase.GetRecord(102, 0), line);
    EXPECT_EQ(line->m_nLineState, 0);
    EXPECT_EQ(line->m_csCallerId, "");
    EXPECT_EQ(patch->m_nState, 0);
    EXPECT_EQ(alarm->m_nState, 5);  // alarms keep their state
    EXPECT_EQ(g_resourceDbase.GetRecordCount(RC_GENERAL_IO), 2048);
}

TEST_F(ResourceDbaseTest, PageAndSpeedDialButtonsComeAndGo) {
    g_resourceDbase.SetPageButton(4, "Fire crew", 1);
    auto* button = static_cast<PageButtonDbase*>(g_resourceDbase.GetRecord(167, 4));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetCategory(), 4);
    EXPECT_EQ(button->GetState(), 1);
    // Creating a button informs neither the views nor the main window; changing an existing one,
    // as below, does.
    EXPECT_TRUE(views.calls.empty());
    EXPECT_TRUE(frame.objectCalls.empty());

    // The present button 4 is changed in place, so the count stays 1 and the pointer taken above
    // remains usable. Losing its page also moves the state from 1 to 0.
    g_resourceDbase.SetPageButton(4, "Rescue", 0);
    EXPECT_EQ(g_resourceDbase.GetRecordCount(RC_PAGE_BUTTON), 1);
    EXPECT_EQ(button->GetName(), "Rescue");
    EXPECT_EQ(button->GetPageAssigned(), 0);
    EXPECT_EQ(button->GetState(), 0);
    EXPECT_EQ(frame.objectCalls, (std::vector<HostCall>{{'I', 4, 167}}));
    EXPECT_EQ(views.calls, (std::vector<ViewCall>{{4, 167, 255, -1}}));

    g_resourceDbase.SetSpeedDialButton(2, "Chief");
    g_resourceDbase.SetSpeedDialButton(9, "Medic");
    // Id 2 exists already, so this renames it: three calls leave two records.
    g_resourceDbase.SetSpeedDialButton(2, "Deputy");
    EXPECT_EQ(g_resourceDbase.GetRecordCount(RC_SPEED_DIAL), 2);
    EXPECT_EQ(g_resourceDbase.GetRecord(168, 2)->GetName(), "Deputy");
    EXPECT_EQ(views.calls.back(), (ViewCall{2, 168, 255, -1}));

    frame.objectCalls.clear();
    g_resourceDbase.RemovePageButton(5);  // none: nothing happens
    EXPECT_TRUE(frame.objectCalls.empty());
    // The pointer taken at the start is not used from here on, because its record leaves the list.
    g_resourceDbase.RemovePageButton(4);
    EXPECT_EQ(frame.objectCalls, (std::vector<HostCall>{{'R', 4, 167}}));
    EXPECT_EQ(g_resourceDbase.GetRecordCount(RC_PAGE_BUTTON), 0);

    g_resourceDbase.RemoveSpeedDialButton(9);
    EXPECT_EQ(g_resourceDbase.GetRecordCount(RC_SPEED_DIAL), 1);
    g_resourceDbase.SetSpeedDialButton(5, "Five");
    frame.objectCalls.clear();
    g_resourceDbase.RemoveAllSpeedDialButtons();
    // The main window gets one call for each remaining record, in list order; 9 was removed before
    // and does not appear.
    EXPECT_EQ(frame.objectCalls, (std::vector<HostCall>{{'R', 2, 168}, {'R', 5, 168}}));
    EXPECT_EQ(g_resourceDbase.GetRecordCount(RC_SPEED_DIAL), 0);
}

namespace {

// FindRecord by a plain walk of the lists: the first record of the type and
// id in the list of the type's category.
PageObjectDbase* searchLists(int typeCode, int id) {
    const int category = CategoryOfType(typeCode);
    // With duplicates the earliest record wins, present or not, and this is the rule FindRecord
    // has to follow.
    for (int i = 0; PageObjectDbase* r = g_resourceDbase.GetRecordAt(category, i); ++i) {
        if (r->GetTypeCode() == typeCode && r->GetId() == id)
            return r;
    }
    return nullptr;
}

// Every type code with a list, and a few that have none.
const std::vector<int> kIndexTypes = {0,   99,  100, 102, 103, 104, 105, 106, 108, 110, 114, 115, 119, 120,
                                      122, 124, 134, 135, 151, 152, 153, 154, 155, 156, 157, 158, 159, 160,
                                      161, 162, 163, 167, 168, 169, 170, 171, 172, 173, 174, 175, 176, -1};

}  // namespace

TEST_F(ResourceDbaseTest, FindRecordAgreesWithAPlainSearchAfterEveryChange) {
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    // The result of FindRecord is used unchecked, so the record has to exist before this is
    // called.
    auto absent = [](int type, int id) { g_resourceDbase.FindRecord(type, id)->SetPresent(0); };
    const std::vector<Step> steps = {
        {"defaults", [&] { CreateDefaults(); }},
        {"second line 4 behind an absent first",
         [&] {
             // The factory refuses a duplicate only while a present record has the same type and
             // id, so the first must be absent for the second to be made.
             absent(102, 4);
             g_resourceDbase.CreateRecord(4, "Line again", 102, 2);
         }},
        {"a channel in the I/O list is not found as a channel",
         [&] { g_resourceDbase.CreateRecord(200, "Stray", 100, 1); }},
        {"ids are 16 bits: 65541 is made as 5, behind line 5",
         [&] { g_resourceDbase.CreateRecord(65541, "Wide", 102, 2); }},
        {"page buttons: a second 4 behind an absent first",
         [&] {
             g_resourceDbase.SetPageButton(4, "First", 1);
             g_resourceDbase.SetPageButton(7, "Seven", 1);
             // Without this, setting button 4 again would change the first record and no duplicate
             // would arise.
             absent(167, 4);
             g_resourceDbase.SetPageButton(4, "Second", 0);
         }},
        {"removing the first page button 4 finds the second", [&] { g_resourceDbase.RemovePageButton(4); }},
        {"removing the last page button 4", [&] { g_resourceDbase.RemovePageButton(4); }},
        {"speed dials, one removed",
         [&] {
             // The ids are out of order and one is larger than 255. Number 5 then gets a
             // duplicate, and 9 is taken from between other entries, so the records behind it move
             // up.
             for (int id : {2, 9, 5, 300})
                 g_resourceDbase.SetSpeedDialButton(id, "Dial");
             absent(168, 5);
             g_resourceDbase.SetSpeedDialButton(5, "Dial again");
             g_resourceDbase.RemoveSpeedDialButton(9);
         }},
        {"all speed dials removed", [&] { g_resourceDbase.RemoveAllSpeedDialButtons(); }},
        {"cleared", [&] { g_resourceDbase.Clear(); }},
        {"made again after the clear",
         [&] {
             // Reuses type and id from before the clear. A lookup that remembered old entries
             // would return a record that is no longer listed.
             g_resourceDbase.CreateRecord(4, "Line", 102, 2);
             g_resourceDbase.SetPageButton(4, "Page", 1);
         }},
        {"defaults over a filled database",
         [&] {
             g_resourceDbase.SetSpeedDialButton(3, "Dial");
             CreateDefaults();
         }},
    };
    // The steps build on one another, so a later one sees the records and duplicates that earlier
    // ones left. The full comparison runs after each.
    for (const Step& step : steps) {
        step.change();
        // Every record's own type and id, and ids around and beyond them.
        std::vector<int> ids = {-1, 0, 1, 4, 5, 7, 127, 128, 200, 2047, 2048, 65535, 65536, 65541};
        for (int category = 0; category < kResourceCategoryCount; ++category) {
            // Adds the ids of the records that exist after this step, which the fixed numbers
            // above may not cover. The ids are then tried with each type, so many pairs have no
            // record and must give null on both sides.
            for (int i = 0; PageObjectDbase* r = g_resourceDbase.GetRecordAt(category, i); ++i)
                ids.push_back(r->GetId());
        }
        for (int type : kIndexTypes) {
            for (int id : ids) {
                // Pointers are compared, not names, so taking the wrong one of two duplicates is
                // noticed. The wide line was stored as 65541 - 65536 = 5; a lookup of 65541 must
                // therefore find nothing instead of being cut down to 5.
                ASSERT_EQ(g_resourceDbase.FindRecord(type, id), searchLists(type, id))
                    << step.what << ": " << type << "/" << id;
            }
        }
    }
    // The cases above did reach the duplicates.
    g_resourceDbase.Clear();
    g_resourceDbase.CreateRecord(4, "First", 102, 2);
    absent(102, 4);
    g_resourceDbase.CreateRecord(4, "Second", 102, 2);
    EXPECT_EQ(g_resourceDbase.FindRecord(102, 4)->GetName(), "First");
    EXPECT_EQ(g_resourceDbase.GetRecordCount(RC_LINE), 2);
}

TEST(NumberedStrings, AreTheTableTextWithTheNumberAndFollowTheLanguage) {
    // Builds the expected text the slow way, from the plain table text on each call. Both
    // placeholders are replaced wherever they occur, and a doubled percent sign has no special
    // meaning.
    auto made = [](int id, int number) {
        return resources::LoadString(id)
            .replace(QLatin1String("%d"), QString::number(number))
            .replace(QLatin1String("%i"), QString::number(number));
    };
    auto expectAllMade = [&](const char* what) {
        // The negative id belongs to the comparison as well: whatever LoadString gives for it, the
        // numbered text must agree.
        for (int id : {IDS_FREQUENCY_N, IDS_TALKGROUP_N, IDS_RECEIVER_CELL_N, IDS_LINE_POOL_N, -5}) {
            for (int number : {-3, 0, 1, 9, 10, 4095, 4096, 70000}) {
                // The second look-up is answered from the kept texts.
                for (int again = 0; again < 2; ++again)
                    EXPECT_EQ(resources::LoadNumberedString(id, number), made(id, number))
                        << what << ": " << id << "/" << number;
            }
        }
    };
    expectAllMade("built-in");
    EXPECT_EQ(resources::LoadNumberedString(IDS_FREQUENCY_N, 3), "Frequency 3");

    resources::SetLanguageTable({{IDS_FREQUENCY_N, "Freq %i, %d%%d"}, {IDS_TALKGROUP_N, "no number"}});
    // In the text "Freq %i, %d%%d" the number 3 replaces %i and both %d. The percent sign before
    // the last one stays, which gives "3%3".
    EXPECT_EQ(resources::LoadNumberedString(IDS_FREQUENCY_N, 3), "Freq 3, 3%3");
    expectAllMade("language");
    resources::SetLanguageTable({});
    // Removing the language table must bring the built-in text back; a text kept from the time of
    // the table would show the wrong one here.
    EXPECT_EQ(resources::LoadNumberedString(IDS_FREQUENCY_N, 3), "Frequency 3");
}

TEST_F(ResourceDbaseTest, PageAlertState) {
    CreateDefaults();
    auto* channel = static_cast<ChannelObjectDbase*>(g_resourceDbase.FindRecord(100, 2));
    channel->SetPresent(1);
    channel->SetEnabled(1);
    // The emergency shows only if the channel is also enabled at this console, a separate flag
    // from SetEnabled; the test turns it off further down to prove it.
    channel->SetEnabledAtConsole(1);
    channel->m_nEmergencyState = 1;
    auto* line = static_cast<TelephoneObjectDbase*>(g_resourceDbase.FindRecord(102, 6));
    line->SetPresent(1);
    line->m_nLineState = 1;

    const TabAlertSettings both;
    // The first switch is for emergencies and the second for ringing; a default-made object has
    // both on.
    const TabAlertSettings noRinging{true, false};
    const TabAlertSettings noEmergency{false, true};
    const QList<PageObjectRef> page = {{157, 0}, {100, 2}, {102, 6}};
    EXPECT_EQ(g_resourceDbase.GetPageAlertState(&page, {}, {}, {}, both), 3);
    EXPECT_EQ(g_resourceDbase.GetPageAlertState(&page, {}, {}, {}, noRinging), 2);
    EXPECT_EQ(g_resourceDbase.GetPageAlertState(&page, {}, {}, {}, noEmergency), 1);
    EXPECT_EQ(g_resourceDbase.GetPageAlertState(&page, Bytes({2}), Bytes({6}), {}, both), 0);
    // A null page is allowed and counts as a page without objects.
    EXPECT_EQ(g_resourceDbase.GetPageAlertState(nullptr, {}, {}, {}, both), 0);
    const QList<PageObjectRef> empty;
    EXPECT_EQ(g_resourceDbase.GetPageAlertState(&empty, {}, {}, {}, both), 0);

    // A channel not enabled at this console shows no emergency.
    channel->SetEnabledAtConsole(0);
    // Only the emergency part goes; the ringing line still gives 1.
    EXPECT_EQ(g_resourceDbase.GetPageAlertState(&page, {}, {}, {}, both), 1);
    channel->SetEnabledAtConsole(1);

    // Through the summary list: only while it is not skipped.
    auto* summary = static_cast<SummaryListObjectDbase*>(g_resourceDbase.GetRecord(134, 0));
    // The list refers to the channel by id, so the emergency set on channel 2 above is what the
    // page holding only the list reports as 2.
    summary->AddChannel(2);
    ASSERT_EQ(summary->GetChannelCount(), 1);
    const QList<PageObjectRef> listPage = {{134, 0}};
    EXPECT_EQ(g_resourceDbase.GetPageAlertState(&listPage, {}, {}, {}, both), 2);
    // The last byte list holds summary list ids. Id 0 skips this list together with the channels
    // it would report.
    EXPECT_EQ(g_resourceDbase.GetPageAlertState(&listPage, {}, {}, Bytes({0}), both), 0);
    EXPECT_EQ(g_resourceDbase.GetPageAlertState(&listPage, {}, {}, {}, noEmergency), 0);
}
