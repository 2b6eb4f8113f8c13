// The features popup's rows and geometry without a window: which rows a
// channel offers, their captions and pictures, the row metrics and layout,
// the placement on the work area, whole-row scrolling and the animation.

#include "dialogs/channel_features_rows.h"

#include "console/channel_object_dbase.h"
#include "console/resource_dbase.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace dialogs;

namespace {

// Rows are walked from 0 up, so every expected list below must be in ascending order. Comparing
// vectors rather than bitsets lets a failing check print the row numbers.
std::vector<int> List(const FeatureRowSet& set) {
    std::vector<int> out;
    for (int row = 0; row < kFeatureRowCount; ++row)
        if (set.test(static_cast<std::size_t>(row)))
            out.push_back(row);
    return out;
}

// Every feature of the interface configured with value 0, and the site selected.
void ConfigureAll(ChannelObjectDbase& c) {
    // Zero counts as configured; a case that wants a feature absent writes 0xFFFF or 0xFFFE
    // afterwards. The marker tone flag is not touched, so row 48 in the lists below comes from the
    // value a new channel starts with.
    ChannelInterfaceData& d = *c.GetCurrentInterface();
    for (int* v : {&d.m_nFrequency, &d.m_nPrivateLine, &d.m_nEncryption, &d.m_nRepeatDisable, &d.m_nTakeover,
                   &d.m_nWildcard1, &d.m_nWildcard2, &d.m_nMuteR2, &d.m_nMode, &d.m_nSelectedKey,
                   &d.m_nPhonePatchInhibit, &d.m_nScanControl, &d.m_nAutoKey, &d.m_nKeyIndex, &d.m_nCallMode,
                   &d.m_nCurrentTalkgroup, &d.m_nGroupCallArea, &d.m_nGroupCallModifier, &d.m_nTreviStatus})
        *v = 0;
    c.m_nAuxIo1State = 0;
    c.m_nAuxIo2State = 1;
    c.SetSelectedInterface(0);
}

// One channel set-up and the rows it must offer. setup runs before signalling, mobileType and mask
// are written, so a lambda cannot change those three. known is what ComputeRows must report about
// the signalling type, and is spelt out only where it is false.
struct RowSetCase {
    const char* name;
    int signalling;
    int mobileType;
    std::uint32_t mask;
    std::function<void(ChannelObjectDbase&)> setup;
    std::vector<int> expected;
    bool known = true;
};

}  // namespace

TEST(ChannelFeatureRows, RowSetsBySignallingMobileTypeAndMask) {
    // Which row a mask bit offers depends on the signalling type. Under type 2, bits 5 and 13 pick
    // rows 4 and 14; on a mobile channel a key row uses bit row - 13, so 0xFC (bits 2 to 7) gives
    // rows 15 to 20. Rows 49 to 51 need no bit, and neither does row 52, which joins them for
    // types 4 and 6.
    const std::vector<RowSetCase> cases = {
        {"tone, mask 0: only the always rows", 0, 0, 0, ConfigureAll, {49, 50, 51}},
        {"tone, every feature",
         3,
         0,
         ~0u,
         ConfigureAll,
         {1, 2, 3, 4, 5, 8, 9, 10, 11, 12, 13, 14, 48, 49, 50, 51}},
        {"tone, unconfigured features and marker flags 254/255",
         0,
         0,
         ~0u,
         [](ChannelObjectDbase& c) {
             // Has to run first, as the lines after it overwrite what it sets. Compared with the
             // full tone list, this case loses rows 2, 4, 12 and 48, one for each of the four
             // fields changed here.
             ConfigureAll(c);
             c.GetCurrentInterface()->m_nFrequency = 0xFFFF;
             c.GetCurrentInterface()->m_nPrivateLine = 0xFFFE;
             c.GetCurrentInterface()->m_bMarkerToneAvailable = 254;
             c.m_nAuxIo1State = 0xFFFE;
         },
         {1, 3, 5, 8, 9, 10, 11, 13, 14, 49, 50, 51}},
        {"tone, marker flag 255",
         1,
         0,
         1u << 21,
         [](ChannelObjectDbase& c) { c.GetCurrentInterface()->m_bMarkerToneAvailable = 255; },
         {49, 50, 51}},
        {"tone, single bits pick single rows",
         2,
         0,
         (1u << 5) | (1u << 13),
         ConfigureAll,
         {4, 14, 49, 50, 51}},
        {"mobile type 4", 4, 4, ~0u, ConfigureAll, {1,  3,  9,  12, 13, 17, 18, 19, 20, 21, 22, 23,
                                                    25, 28, 30, 33, 34, 35, 36, 48, 49, 50, 51, 52}},
        {"mobile type 3, the key bits only",
         4,
         3,
         0xFCu,
         ConfigureAll,
         {15, 16, 17, 18, 19, 20, 49, 50, 51, 52}},
        {"mobile type 1, bit row - 13", 4, 1, 1u << 15, ConfigureAll, {28, 49, 50, 51, 52}},
        {"mobile type 0", 4, 0, 0xFFFFC, ConfigureAll, {15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25,
                                                        26, 27, 28, 29, 30, 31, 32, 49, 50, 51, 52}},
        {"mobile type 7: no function keys", 4, 7, 0xFFFFC, ConfigureAll, {49, 50, 51, 52}},
        {"conventional digital",
         5,
         0,
         ~0u,
         ConfigureAll,
         {1, 2, 3, 6, 7, 8, 9, 12, 13, 37, 38, 39, 40, 48, 49, 50, 51}},
        {"Trevi", 6, 0, ~0u, ConfigureAll, {1, 3, 12, 13, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52}},
        {"Trevi, mask 0", 6, 0, 0, ConfigureAll, {49, 50, 51, 52}},
        {"unknown signalling: the common rows", 9, 0, ~0u, ConfigureAll, {1, 49, 50, 51}, false},
        {"queued unit IDs offer row 0 without a bit",
         0,
         0,
         0,
         [](ChannelObjectDbase& c) { c.AddToUnitIdQueue("Unit", QByteArray(12, '\x01')); },
         {0, 49, 50, 51}},
    };
    for (const RowSetCase& k : cases) {
        SCOPED_TRACE(k.name);
        ChannelObjectDbase c(4, "Channel 5", 100, 0);
        ChannelInterfaceData& d = *c.GetCurrentInterface();
        k.setup(c);
        d.m_nSignalingType = k.signalling;
        d.m_nMobileType = k.mobileType;
        d.m_nFeatureMenuMask = k.mask;
        // Starts as the opposite of the wanted answer, so the check fails unless ComputeRows
        // writes the flag itself, for known and unknown types alike.
        bool known = !k.known;
        EXPECT_EQ(List(ComputeRows(c, &known)), k.expected);
        EXPECT_EQ(known, k.known);
    }
}

// The table is indexed by mobile type, then by row - 15. Key names go to the non-blank cells in
// order, so a blank shifts the keys after it: for type 1, rows 15 and 16 are blank, row 17 is K0
// and row 25, after one more blank, is K7. S0 to S5 cover six neighbouring rows, starting at 15
// for type 0 and at 18 for types 1, 2 and 4.
TEST(ChannelFeatureRows, FunctionKeyCaptionsPerMobileType) {
    const QStringList keys = {"K0", "K1",  "K2",  "K3",  "K4",  "K5",  "K6",  "K7",  "K8",
                              "K9", "K10", "K11", "K12", "K13", "K14", "K15", "K16", "K17"};
    const QStringList soft = {"S0", "S1", "S2", "S3", "S4", "S5"};
    // Rows 15-32; "" is a blank cell.
    const std::vector<std::vector<QString>> expected = {
        {"[S0] K0", "[S1] K1", "[S2] K2", "[S3] K3", "[S4] K4", "[S5] K5", "K6", "K7", "K8", "K9", "K10",
         "K11", "K12", "K13", "K14", "K15", "K16", "K17"},
        {"", "", "K0", "[S0] K1", "[S1] K2", "[S2] K3", "[S3] K4", "[S4] K5", "[S5] K6", "", "K7", "K8", "K9",
         "K10", "", "", "", ""},
        {"K0", "K1", "K2", "[S0] K3", "[S1] K4", "[S2] K5", "[S3] K6", "[S4] K7", "[S5] K8", "", "", "", "",
         "", "", "", "", ""},
        {"K0", "K1", "K2", "K3", "K4", "K5", "", "", "", "", "", "", "", "", "", "", "", ""},
        {"", "", "K0", "[S0] K1", "[S1] K2", "[S2] K3", "[S3] K4", "[S4] K5", "[S5] K6", "", "K7", "", "",
         "K8", "", "K9", "", ""},
    };
    for (int type = 0; type <= 4; ++type) {
        for (int row = 15; row <= 32; ++row) {
            SCOPED_TRACE(testing::Message() << "type " << type << " row " << row);
            const QString want = expected[static_cast<std::size_t>(type)][static_cast<std::size_t>(row - 15)];
            EXPECT_EQ(FunctionKeyCaption(type, row, keys, soft), want);
            // A blank cell is never offered, and only bracketed cells show a lamp.
            EXPECT_EQ(IsFunctionKeyOffered(type, row), !want.isEmpty());
            EXPECT_EQ(IsSoftKeyRow(type, row), want.startsWith('['));
        }
    }
    EXPECT_EQ(FunctionKeyCaption(5, 20, keys, soft), QString());
    EXPECT_EQ(FunctionKeyCaption(0, 33, keys, soft), QString());
    // Names missing from short lists read as empty instead of faulting.
    EXPECT_EQ(FunctionKeyCaption(0, 20, {"A"}, {}), QStringLiteral("[] "));
}

TEST(ChannelFeatureRows, MarkerTonePatchStateAndTreviCaptions) {
    // The caption finds the linked resource's name in this global database, so the record must
    // exist before the loop. Links 255 and 9 have no record, which is why states 0 and 2 add no
    // suffix there.
    g_resourceDbase.CreateRecord(5, "Dispatch 6", 100, 0);
    ChannelObjectDbase c(4, "Channel 5", 100, 0);
    struct Case {
        int state, linked;
        const char* caption;
    };
    for (const Case& k :
         {Case{2, 5, "Marker Tone (busy on Dispatch 6)"}, Case{0, 5, "Marker Tone (fail on Dispatch 6)"},
          Case{1, 5, "Marker Tone"}, Case{0, 255, "Marker Tone"}, Case{2, 9, "Marker Tone"}}) {
        c.m_markerTone = {static_cast<std::uint8_t>(k.state), static_cast<std::uint8_t>(k.linked)};
        EXPECT_EQ(FeatureRowCaption(c, kRowMarkerTone), QString::fromUtf8(k.caption))
            << k.state << " " << k.linked;
    }
    // The database outlives this test, so the record is removed before another test in the same
    // process can find it. A failed EXPECT does not leave the function, so this line still runs.
    g_resourceDbase.Clear();

    // A numbered patch is state - 2: state 3 is patch 1 and state 12 is patch 10. The values 13, 0
    // and -1 lie outside the named states and share one caption.
    const std::vector<std::pair<int, const char*>> patch = {
        {1, "Patch busy"},   {2, "In patch w/o mem"}, {3, "In patch 1"},  {12, "In patch 10"},
        {13, "Not patched"}, {0, "Not patched"},      {-1, "Not patched"}};
    for (const auto& [state, caption] : patch)
        EXPECT_EQ(PatchStateCaption(state), QString::fromUtf8(caption)) << state;

    ChannelInterfaceData& d = *c.GetCurrentInterface();
    d.m_nSignalingType = 6;
    d.m_nGroupCallArea = 2;
    d.m_nGroupCallModifier = 1;
    EXPECT_EQ(FeatureRowCaption(c, kRowGroupCallArea), QStringLiteral("Group Call Area: Wide"));
    EXPECT_EQ(FeatureRowCaption(c, kRowGroupCallModifier), QStringLiteral("Group Call Modifier: Emergency"));
    d.m_nGroupCallArea = 1;
    d.m_nGroupCallModifier = 0;
    EXPECT_EQ(FeatureRowCaption(c, kRowGroupCallArea), QStringLiteral("Group Call Area: Local"));
    EXPECT_EQ(FeatureRowCaption(c, kRowGroupCallModifier), QStringLiteral("Group Call Modifier: Normal"));
    EXPECT_TRUE(FeatureRowCaption(c, kRowPrivateId).startsWith(QStringLiteral("Private ID: ")));
    EXPECT_EQ(FeatureRowCaption(c, kRowSelect), QStringLiteral("Select"));
    // The signalling type is still 6 from above, so the new caption comes from the mobile type
    // alone.
    d.m_nMobileType = 3;
    EXPECT_EQ(FeatureRowCaption(c, kRowSelect), QStringLiteral("Exit/Escape"));
}

TEST(ChannelFeatureRows, PicturesFollowSizeAndState) {
    ChannelObjectDbase c(4, "Channel 5", 100, 0);
    ChannelInterfaceData& d = *c.GetCurrentInterface();
    EXPECT_EQ(FeatureRowPictures(c, kRowRepeatDisable, 0), (RowPictureIds{243, 234}));
    EXPECT_EQ(FeatureRowPictures(c, kRowRepeatDisable, 2), (RowPictureIds{283, 274}));
    EXPECT_EQ(FeatureRowPictures(c, kRowKeepVisible, 1), (RowPictureIds{142, 141}));
    // Row 45 has a large picture of its own (not another command's id).
    EXPECT_EQ(FeatureRowPictures(c, kRowPrivateId, 2), (RowPictureIds{443, 0}));

    // Rows 12 and 13 show "on" while the point's indication byte is set, whatever its value.
    c.m_nAuxIo1State = 0;
    // The two fields are set against each other: state 0 with second 1 gives 352, state 1 with
    // second 0 gives 267. A lookup that read m_nAuxIo1State instead would fail both checks.
    c.m_nAuxIo1Second = 1;
    EXPECT_EQ(FeatureRowPictures(c, kRowAuxIo1, 1).in, 352u);
    c.m_nAuxIo1State = 1;
    c.m_nAuxIo1Second = 0;
    EXPECT_EQ(FeatureRowPictures(c, kRowAuxIo1, 1).in, 267u);
    c.m_nAuxIo2Second = 1;
    EXPECT_EQ(FeatureRowPictures(c, kRowAuxIo2, 0).in, 351u);
    c.m_nAuxIo2Second = 0;
    EXPECT_EQ(FeatureRowPictures(c, kRowAuxIo2, 0).in, 248u);
    c.m_markerTone = {2, 255};
    EXPECT_EQ(FeatureRowPictures(c, kRowMarkerTone, 0), (RowPictureIds{451, 0}));
    c.m_nPatchState = 1;
    EXPECT_EQ(FeatureRowPictures(c, kRowPatchState, 2).in, 995u);
    d.m_nSignalingType = 6;
    d.m_nCallMode = 2;
    EXPECT_EQ(FeatureRowPictures(c, kRowCallMode, 0).in, 427u);
    d.m_nCallMode = 4;
    EXPECT_EQ(FeatureRowPictures(c, kRowCallMode, 0).in, 0u);

    d.m_nSignalingType = 4;
    d.m_nMobileType = 3;
    EXPECT_EQ(FeatureRowPictures(c, kRowSelect, 1).in, 413u);
    EXPECT_EQ(FeatureRowPictures(c, 15, 0).in, 306u);  // type 3 has no soft keys
    d.m_nMobileType = 2;
    EXPECT_EQ(FeatureRowPictures(c, 18, 0).in, 303u);  // a soft-key lamp, off
    // Row 24 is a blank cell for type 2, but the lookup does not depend on the row being offered
    // and still gives the plain key's 306. Mobile type 9, below, gives 0.
    EXPECT_EQ(FeatureRowPictures(c, 24, 0).in, 306u);
    d.m_nMobileType = 9;
    EXPECT_EQ(FeatureRowPictures(c, 18, 0).in, 0u);
}

TEST(ChannelFeatureRows, RowMetricsBySize) {
    struct Case {
        int size, height, pictureWidth;
    };
    // The width is the picture, the second and third arguments and a fixed 30: 17 + 11 + 80 + 30 =
    // 138 for size 0. The last argument is a lower limit, and 400 wins because even size 2 needs
    // only 157.
    for (const Case& k : {Case{0, 27, 17}, Case{1, 32, 26}, Case{2, 40, 36}}) {
        SCOPED_TRACE(k.size);
        EXPECT_EQ(FeatureRowHeight(k.size), k.height);
        EXPECT_EQ(RowPictureSize(k.size).width(), k.pictureWidth);
        EXPECT_EQ(FeatureRowWidth(k.size, 11, 80, 0), k.pictureWidth + 11 + 80 + 30);
        EXPECT_EQ(FeatureRowWidth(k.size, 0, 80, 0), k.pictureWidth + 80 + 30);
        EXPECT_EQ(FeatureRowWidth(k.size, 11, 80, 400), 400);  // the title with the top bar is wider
    }
    EXPECT_EQ(FeatureRowHeight(3), 27);  // an unknown size reads as small
}

TEST(ChannelFeatureRows, LayoutGapsSeparatorsAndOverflow) {
    FeatureLayoutInput in;
    in.rowHeight = 27;
    in.rowWidth = 100;
    in.sliderBottom = 60;
    in.workAreaHeight = 1000;
    in.scrollBarWidth = 16;
    // These rows bring out every gap. A gap is 6 high, with its separator 2 below the row above:
    // row 0 ends at 93, the separator is at 95 and row 1 starts at 99. The slider's bottom at 60
    // is treated alike, giving 62 and 66.
    for (int row : {0, 1, 2, 49})
        in.rows.set(static_cast<std::size_t>(row));
    in.ordinaryRow = true;
    FeatureLayout out = LayOutFeatureRows(in);
    EXPECT_EQ(out.rows[0], (WinRect{3, 66, 103, 93}));
    EXPECT_EQ(out.rows[1], (WinRect{3, 99, 103, 126}));
    EXPECT_EQ(out.rows[2], (WinRect{3, 132, 103, 159}));
    EXPECT_EQ(out.rows[49], (WinRect{3, 165, 103, 192}));
    EXPECT_EQ(out.separators, (std::vector<Separator>{{62, false}, {95, true}, {128, true}, {161, true}}));
    EXPECT_EQ(out.rowArea, (WinRect{3, 66, 103, 192}));
    EXPECT_EQ(out.window, QSize(106, 195));
    EXPECT_FALSE(out.scrolling);

    // No ordinary row: no gap before row 49.
    in.rows.reset();
    in.rows.set(49);
    // This flag is an input of its own, so whoever fills the structure has to keep it in step with
    // rows.
    in.ordinaryRow = false;
    out = LayOutFeatureRows(in);
    EXPECT_EQ(out.rows[49], (WinRect{3, 66, 103, 93}));
    EXPECT_EQ(out.separators.size(), 1u);

    // 40 rows on a work area of 600: capped at 400, ending at a whole row.
    in.rows.reset();
    // Rows 2 to 41 leave out the ones that bring gaps, so the full height is exactly 40 * 27 =
    // 1080.
    for (int row = 2; row < 42; ++row)
        in.rows.set(static_cast<std::size_t>(row));
    in.ordinaryRow = true;
    in.workAreaHeight = 600;
    out = LayOutFeatureRows(in);
    EXPECT_TRUE(out.scrolling);
    EXPECT_LE(out.window.height(), 400);
    EXPECT_EQ(out.window.width(), 106 + 16 + 2);
    EXPECT_EQ(out.fullHeight, 40 * 27);
    EXPECT_EQ((out.rowArea.bottom - out.rowArea.top) % 27, 0);
    EXPECT_EQ(out.visibleHeight, out.rowArea.height());
    EXPECT_EQ(out.window.height(), out.rowArea.bottom + 3);
    // With the limit of 400 above, this pins the row count. If the row area starts at 66, twelve
    // rows end at 390 and make a window of 393; eleven would give 366 and thirteen 420.
    EXPECT_GT(out.window.height(), 400 - 27);
}

TEST(ChannelFeatureRows, FitToWorkAreaAtEveryEdge) {
    const WinRect work{0, 30, 1000, 700};  // a panel above
    const WinRect popup{0, 0, 200, 300};
    struct Case {
        const char* name;
        QPoint anchor;
        bool first;
        int ownerLeft;
        QPoint expected;
        bool firstAfter;
    };
    // The popup is 200 x 300, so the largest left and top that fit are 800 and 400. A first
    // placement that overruns the right edge goes to the owner's left instead: 850 - 200 = 650,
    // and the flag is cleared. An owner at 1010 is past the area's edge, so the popup is held at
    // 800 and the flag stays set.
    const Case cases[] = {
        {"inside", {100, 100}, true, 0, {100, 100}, true},
        {"right edge, first placement: left of the owner", {950, 100}, true, 850, {650, 100}, false},
        {"right edge, later placement", {950, 100}, false, 850, {800, 100}, false},
        {"right edge, owner off the work area", {1100, 100}, true, 1010, {800, 100}, true},
        {"left edge", {-50, 100}, false, 0, {0, 100}, false},
        {"bottom edge", {100, 600}, false, 0, {100, 400}, false},
        {"top edge", {100, 0}, false, 0, {100, 30}, false},
        {"corner", {990, 690}, false, 0, {800, 400}, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        bool first = k.first;
        const WinRect r = FitToWorkArea(popup, k.anchor, work, QPoint(k.ownerLeft, 100), &first);
        EXPECT_EQ(QPoint(r.left, r.top), k.expected);
        EXPECT_EQ(r.width(), 200);
        EXPECT_EQ(r.height(), 300);
        EXPECT_EQ(first, k.firstAfter);
    }
}

TEST(ChannelFeatureRows, ReferenceRowsAndLineDeltas) {
    std::vector<WinRect> rows;
    for (int i = 0; i < 8; ++i)
        rows.push_back({3, i * 10, 100, i * 10 + 10});
    // Scrolled by three rows: rows 3-5 visible.
    WinRect area{3, 30, 100, 60};
    ReferenceRows refs = FindReferenceRows(rows, area);
    EXPECT_EQ(refs.above, rows[2]);
    EXPECT_EQ(refs.first, rows[3]);
    EXPECT_EQ(refs.second, rows[4]);
    EXPECT_EQ(refs.last, rows[5]);
    EXPECT_EQ(refs.below, rows[6]);
    // The delta is how far the rows move, so a step towards the end (true) is negative. With no
    // row beyond the area on that side, the step is 0.
    EXPECT_EQ(LineScrollDelta(refs, area, true), -10);
    EXPECT_EQ(LineScrollDelta(refs, area, false), 10);

    // At the top nothing is above; at the bottom nothing below.
    area = {3, 0, 100, 30};
    refs = FindReferenceRows(rows, area);
    EXPECT_TRUE(refs.above.isEmpty());
    EXPECT_EQ(LineScrollDelta(refs, area, false), 0);
    EXPECT_EQ(LineScrollDelta(refs, area, true), -10);
    area = {3, 50, 100, 80};
    refs = FindReferenceRows(rows, area);
    EXPECT_TRUE(refs.below.isEmpty());
    EXPECT_EQ(refs.last, rows[7]);
    EXPECT_EQ(LineScrollDelta(refs, area, true), 0);

    // Rows of unequal gaps: a step moves the next row to the area's top.
    rows = {{3, 0, 100, 27}, {3, 33, 100, 60}, {3, 66, 100, 93}, {3, 93, 100, 120}};
    // The area shows rows 0 and 1 whole and ends before row 2 at 66. The step is the distance
    // between tops, 0 - 33 = -33; the row height of 27 alone would leave row 1 six pixels too low.
    area = {3, 0, 100, 62};
    refs = FindReferenceRows(rows, area);
    EXPECT_EQ(refs.last, rows[1]);  // two fully visible rows: the second is also the last
    EXPECT_EQ(LineScrollDelta(refs, area, true), -33);

    // The scroll bar: a step of d pixels is d x L / (H - V) units.
    const RowScrollBar bar{300, 200};
    EXPECT_EQ(bar.Page(), 133);
    EXPECT_EQ(bar.Largest(), 168);
    // -10 x 168 / (300 - 200) is -16.8, cut towards zero. In the next check H - V is 0, and the
    // result must be 0 rather than a division by zero.
    EXPECT_EQ(bar.UnitsOf(-10), -16);
    EXPECT_EQ((RowScrollBar{300, 300}).UnitsOf(10), 0);
}

TEST(ChannelFeatureRows, AnimationGrowsToTheFinalSize) {
    const QSize final(200, 300);
    QSize s(5, 5);
    std::vector<QSize> steps;
    // The limit of 50 ends the loop if the steps never reach the final size. The start differs
    // from it, so at least one step is stored and front() and back() are valid.
    while (s != final && steps.size() < 50) {
        s = AnimationStep(s, final);
        steps.push_back(s);
    }
    EXPECT_EQ(steps.front(), QSize(5 + 26, 5 + 38));
    EXPECT_EQ(steps.back(), final);
    // At 26 x 38 a step, seven steps reach 187 x 271; the eighth would overshoot both ways and is
    // cut to the final size.
    EXPECT_EQ(steps.size(), 8u);
}

TEST(ChannelFeatureRows, RowColoursSaturatePerComponent) {
    // Each component is limited alone: 0xF5 + 0x0F would be 0x104 and stops at 0xFF, while 0x0A -
    // 0x0F stops at 0.
    EXPECT_EQ(OffsetColour(0xF0F0F0, 0x0F), 0xFFFFFFu);
    EXPECT_EQ(OffsetColour(0xF0F5FA, 0x0F), 0xFFFFFFu);  // no carry into the next component
    EXPECT_EQ(OffsetColour(0x0A0F05, -0x0F), 0x000000u);
    EXPECT_EQ(OffsetColour(0x808080, -0x0F), 0x717171u);
}

TEST(ChannelFeatureRows, MenuRowsBySignallingTypeAndQueue) {
    ChannelObjectDbase c(4, "Channel 5", 100, 0);
    ChannelInterfaceData& d = *c.GetCurrentInterface();
    struct Case {
        int signalling;
        std::uint32_t mask;
        bool menus;
    };
    // The same bit can count for one type and not for another: bit 1 gives menu rows under type 4
    // but not under type 6. Type 9 has none even with a full mask.
    for (const Case& k :
         {Case{0, 1u << 6, true}, Case{3, 1u << 7, false}, Case{4, 1u << 1, true}, Case{4, 1u << 4, false},
          Case{5, 1u << 17, true}, Case{6, 1u << 18, true}, Case{6, 1u << 1, false}, Case{9, ~0u, false}}) {
        d.m_nSignalingType = k.signalling;
        d.m_nFeatureMenuMask = k.mask;
        EXPECT_EQ(HasMenuRows(c), k.menus) << k.signalling << " " << k.mask;
    }
    // The loop ends on type 9 with a full mask, which has just given false, so the queued unit ID
    // alone turns the answer to true.
    c.AddToUnitIdQueue("Unit", QByteArray(12, '\x01'));
    EXPECT_TRUE(HasMenuRows(c));
}
