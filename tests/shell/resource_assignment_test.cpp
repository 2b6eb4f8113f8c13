/*
 * Checks how resource records are assigned to pages, and the helpers that go with it: messages for
 * shown resources, relevant update kinds and places for new buttons. ResourceAssignment keeps a
 * record list for each page and one count of the I/O points in use over all pages. Paste and
 * Remove change both, and CanDrop tells beforehand whether a paste would add at least one record.
 */
#include "shell/resource_assignment.h"

#include "console/msg_types.h"
#include "console/page_object_dbase.h"
#include "console/resource_types.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using shell::ResourceAssignment;
using shell::ShownResourceSet;

// Records as the resource database keeps them: id, name, type code, category.
class ResourceAssignmentTest : public ::testing::Test {
protected:
    // records owns the objects through pointers, so a returned pointer stays valid when the vector
    // grows.
    PageObjectDbase* Make(int id, const char* name, int type, int category) {
        records.push_back(std::make_unique<PageObjectDbase>(id, QString::fromLatin1(name), type, category));
        return records.back().get();
    }
    // Must stand before the pointers below: members are initialised in this order, and Make
    // already appends to records.
    std::vector<std::unique_ptr<PageObjectDbase>> records;
    PageObjectDbase* channel = Make(2, "Central", RT_CHANNEL, 0);
    PageObjectDbase* point = Make(10, "Central", RT_GENERAL_IO, 1);
    PageObjectDbase* allMute = Make(0, "All Mute", RT_ALL_MUTE, 3);
    // Same category as allMute, yet the toolbar refuses it, so the category alone does not decide.
    PageObjectDbase* callDirector = Make(0, "Call Director", RT_CALL_DIRECTOR, 3);
    PageObjectDbase* pageButton = Make(1, "Page 1", RT_PAGE_BUTTON, 4);
    PageObjectDbase* speedDial = Make(1, "Speed 1", RT_SPEED_DIAL_BUTTON, 6);
};

TEST_F(ResourceAssignmentTest, PasteAddsEachRecordOnceAndCountsWhatItAdded) {
    ResourceAssignment pages;
    pages.AddPage({channel});
    // channel is there already and the second allMute repeats the first, which leaves two to add.
    EXPECT_EQ(pages.Paste(0, {channel, allMute, point, allMute}), 2);
    EXPECT_EQ(pages.Records(0), (QList<PageObjectDbase*>{channel, allMute, point}));
    EXPECT_EQ(pages.Paste(0, {channel}), 0);
    EXPECT_FALSE(pages.CanDrop(0, {channel, point}));
    EXPECT_FALSE(pages.CanDrop(0, {}));
    EXPECT_EQ(pages.Paste(3, {pageButton}), 0);
}

TEST_F(ResourceAssignmentTest, ToolbarTakesFunctionPageAndSpeedDialButtonsOnly) {
    ResourceAssignment pages;
    pages.AddPage({});
    pages.AddPage({}, true);
    EXPECT_FALSE(pages.CanDrop(1, {channel}));
    EXPECT_FALSE(pages.CanDrop(1, {callDirector, point}));
    // One acceptable record is enough for CanDrop; Paste then skips the others.
    EXPECT_TRUE(pages.CanDrop(1, {channel, allMute}));
    EXPECT_EQ(pages.Paste(1, {channel, callDirector, allMute, pageButton, speedDial, point}), 3);
    EXPECT_EQ(pages.Records(1), (QList<PageObjectDbase*>{allMute, pageButton, speedDial}));
    EXPECT_TRUE(pages.CanDrop(0, {channel}));
}

TEST_F(ResourceAssignmentTest, The513thPointIsRefusedSilentlyAndAPointInUseIsPlacedAgain) {
    ResourceAssignment pages(ResourceAssignment::kMaxGeneralIoPoints - 1);
    // Records a use of the point without raising the number in use: that stays at 511, which
    // leaves room for one new point.
    pages.SetPointUses(10, 1);  // point 10 stands on some page already
    pages.AddPage({});
    pages.AddPage({});
    PageObjectDbase* fresh = Make(20, "Door", RT_GENERAL_IO, 1);
    PageObjectDbase* another = Make(21, "Gate", RT_GENERAL_IO, 1);
    EXPECT_EQ(pages.Paste(0, {fresh, another}), 1);  // the 512th point; the 513th is not
    EXPECT_EQ(pages.PointsInUse(), ResourceAssignment::kMaxGeneralIoPoints);
    // The limit counts different points, not places: point and fresh are in use already, while
    // another would be the 513th.
    EXPECT_EQ(pages.Paste(1, {point, fresh, another}), 2);  // points in use may stand again
    EXPECT_EQ(pages.PointUses(20), 2);
    // Freeing a point's last place makes room for a new one.
    EXPECT_TRUE(pages.Remove(0, fresh));
    EXPECT_TRUE(pages.Remove(1, fresh));
    EXPECT_EQ(pages.PointUses(20), 0);
    EXPECT_EQ(pages.Paste(0, {another}), 1);
}

// The channel and the I/O point share a name; removing one keeps the other.
TEST_F(ResourceAssignmentTest, RemoveTakesTheGivenRecordNotTheFirstOfItsName) {
    // The caller supplies both the count of 1 and the use of point 10. AddPage lists the point
    // without counting it again, so one Remove brings the count to 0.
    ResourceAssignment pages(1);
    pages.SetPointUses(10, 1);
    pages.AddPage({channel, point});
    EXPECT_TRUE(pages.Remove(0, point));
    EXPECT_EQ(pages.Records(0), (QList<PageObjectDbase*>{channel}));
    EXPECT_EQ(pages.PointsInUse(), 0);
    EXPECT_FALSE(pages.Remove(0, point));
}

TEST(ShownResourceFlags, SetsAreSentOnceEachInTheFixedOrder) {
    shell::ShownResourceFlags flags;
    // Eleven marks in mixed order give eight sets: channel is marked twice but sent once, and the
    // order does not depend on the marking.
    for (int type : {RT_FIRE_AMP_MSEL, RT_PP_MSEL, RT_PHONE_LINE, RT_CHANNEL, RT_MSEL, RT_CALL_DIRECTOR,
                     RT_ALL_MUTE, RT_CHANNEL, RT_ICOM_LINE, RT_ALARM, RT_FIRE_AMP})
        flags.MarkType(type);
    const std::vector<ShownResourceSet> expected = {
        ShownResourceSet::Channel,      ShownResourceSet::Alarm,
        ShownResourceSet::CallDirector, ShownResourceSet::Phone,
        ShownResourceSet::Intercom,     ShownResourceSet::MultiSelect,
        ShownResourceSet::FireAmp,      ShownResourceSet::FireAmpMultiSelect};
    EXPECT_EQ(flags.SendOrder(), expected);
    EXPECT_TRUE(shell::ShownResourceFlags().SendOrder().empty());
}

TEST(ShownResourceFlags, FunctionsStillOnAreSwitchedOffWithTheirLastView) {
    // The second argument is the function's state; a result of 0 means there is no message to
    // send.
    EXPECT_EQ(shell::MessageWhenLastViewGone(RT_ALL_MUTE, 1), PCCOP_ALL_MUTE);
    EXPECT_EQ(shell::MessageWhenLastViewGone(RT_ALL_MUTE, 0), 0);
    EXPECT_EQ(shell::MessageWhenLastViewGone(RT_RING, 2), PCCOP_RING);
    EXPECT_EQ(shell::MessageWhenLastViewGone(RT_SUPERVISORY, 1), PCCOP_SUPERVISORY);
    EXPECT_EQ(shell::MessageWhenLastViewGone(RT_SUPERVISORY, 2), 0);
    EXPECT_EQ(shell::MessageWhenLastViewGone(RT_CHANNEL, 1), 0);
}

TEST(ShownResourceFlags, OnlySomeLiveUpdateKindsConcernTheDialog) {
    for (int kind : {3, 4, 5, 9, 10, 11, 13, 19, 26, 32})
        EXPECT_TRUE(shell::IsLiveUpdateKindRelevant(kind)) << kind;
    for (int kind : {0, 1, 2, 6, 7, 8, 12, 33})
        EXPECT_FALSE(shell::IsLiveUpdateKindRelevant(kind)) << kind;
}

TEST(PlaceDiagonally, FiveButtonsGoOneGridStepApartAndWrapAtTheEdges) {
    QPoint next(50, 40);  // the centre of a 100 x 80 mm page
    std::vector<QPoint> places;
    // Each call returns a place and moves next on by 10 mm both ways. A 20 x 10 button at (80,70)
    // just fits, as 80 + 20 = 100 and 70 + 10 = 80. At (90,80) it would stick out, so the fifth
    // goes to (0,0) and next ends at (10,10).
    for (int i = 0; i < 5; ++i)
        places.push_back(shell::PlaceDiagonally(&next, QSize(20, 10), QSize(100, 80), 10));
    const std::vector<QPoint> expected = {{50, 40}, {60, 50}, {70, 60}, {80, 70}, {0, 0}};
    EXPECT_EQ(places, expected);
    EXPECT_EQ(next, QPoint(10, 10));
}

}  // namespace
