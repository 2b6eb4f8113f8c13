// The general I/O view's rules by point kind, without a window.

#include "pageobjects/general_io_rules.h"

#include "console/io_records.h"
#include "console/resource_types.h"

#include <gtest/gtest.h>

#include <memory>

using namespace pageobjects;

namespace {

// A working point of kind with its input 1, input 2 and output states.
std::unique_ptr<GeneralIOObjectDbase> Point(int kind, int in1, int in2, int out) {
    auto made = std::make_unique<GeneralIOObjectDbase>(0, QStringLiteral("P"), RT_GENERAL_IO, 0);
    GeneralIOObjectDbase& p = *made;
    p.m_nPointKind = kind;
    for (int& flag : p.m_nElementFlags)
        flag = 0;
    p.m_nElement0State = in1;
    p.m_nElement1State = in2;
    p.m_nElement2State = out;
    return made;
}

constexpr ShownPicture kHidden = std::nullopt;

TEST(GeneralIoRules, PicturesByKindAndState) {
    const struct {
        int kind, in1, in2, out;
        ShownPicture button, first, second;
    } cases[] = {
        {0, 1, 1, 1, PIC_genouton, kHidden, kHidden},  // the button only
        {2, 0, 0, 0, PIC_genotoff, PIC_in1off, kHidden},
        {3, 0, 0, 0, PIC_genotoff, kHidden, kHidden},  // the input shows only while on
        {3, 1, 0, 0, PIC_genotoff, PIC_in1on, kHidden},
        {5, 1, 0, 1, kHidden, PIC_in1on, kHidden},
        {6, 0, 1, 1, kHidden, PIC_in1off, PIC_in2on},
        {7, 1, 0, 1, PIC_genouton, PIC_in1on, PIC_in2off},
        {8, 1, 1, 0, PIC_frcevote, PIC_rx, PIC_voted},
        {8, 0, 0, 1, PIC_frcvot_v, kHidden, kHidden},
        {9, 1, 1, 1, PIC_vote_dis, PIC_fail, kHidden},
        {9, 0, 0, 0, PIC_vote_en, kHidden, kHidden},
    };
    for (const auto& c : cases) {
        const auto owned = Point(c.kind, c.in1, c.in2, c.out);
        const GeneralIOObjectDbase& p = *owned;
        EXPECT_EQ(GeneralIoButtonPicture(p), c.button) << "kind " << c.kind;
        EXPECT_EQ(GeneralIoFirstIndicator(p), c.first) << "kind " << c.kind;
        EXPECT_EQ(GeneralIoSecondIndicator(p), c.second) << "kind " << c.kind;
    }
}

TEST(GeneralIoRules, AlternatePicturesAndFailures) {
    const auto owned = Point(8, 1, 1, 1);
    GeneralIOObjectDbase& p = *owned;
    p.m_nExtraValue = 1;
    EXPECT_EQ(GeneralIoButtonPicture(p), PIC_frcvot_v_int);
    p.m_nPointKind = 9;
    p.m_nElement2State = 0;
    EXPECT_EQ(GeneralIoButtonPicture(p), PIC_vote_en_int);
    p.m_nPointKind = 0;
    EXPECT_EQ(GeneralIoButtonPicture(p), PIC_genotoff_int);

    const auto ownedFailed = Point(7, 1, 1, 1);
    GeneralIOObjectDbase& failed = *ownedFailed;
    failed.m_nElementFlags[0] = failed.m_nElementFlags[1] = failed.m_nElementFlags[2] = 1;
    EXPECT_EQ(GeneralIoButtonPicture(failed), PIC_genIOFail);
    EXPECT_EQ(GeneralIoFirstIndicator(failed), PIC_genIOFail);
    EXPECT_EQ(GeneralIoSecondIndicator(failed), PIC_genIOFail);
    failed.m_nPointKind = 4;  // an input has no button, failed or not
    EXPECT_EQ(GeneralIoButtonPicture(failed), kHidden);
    EXPECT_EQ(GeneralIoSecondIndicator(failed), kHidden);
    failed.m_nPointKind = 1;
    EXPECT_EQ(GeneralIoFirstIndicator(failed), kHidden);
}

TEST(GeneralIoRules, SizesAndLayouts) {
    EXPECT_EQ(GeneralIoHeightMm(0), 16);
    EXPECT_EQ(GeneralIoHeightMm(2), 24);
    EXPECT_EQ(GeneralIoHeightMm(4), 16);
    EXPECT_EQ(GeneralIoHeightMm(8), 24);

    // 24 x 16 mm at 4 px/mm: 96 x 64, inner (3, 3)-(93, 61).
    const GeneralIoLayoutRects k0 = GeneralIoLayout(0, GdiRect{3, 3, 93, 61});
    EXPECT_EQ(k0[kGenIoRectLabel], (GdiRect{3, 3, 93, 61 - 43}));
    EXPECT_EQ(k0[kGenIoRectButton], (GdiRect{5, 19, 91, 59}));
    EXPECT_TRUE(k0[kGenIoRectFirstIndicator].isEmpty());
    EXPECT_TRUE(k0[kGenIoRectSecondIndicator].isEmpty());

    // 24 x 24 mm: inner (3, 3)-(93, 93); the tall label's bottom is H x 6/24 as a value.
    const GeneralIoLayoutRects k2 = GeneralIoLayout(2, GdiRect{3, 3, 93, 93});
    EXPECT_EQ(k2[kGenIoRectTitle], (GdiRect{3, 3, 93, 22}));
    EXPECT_EQ(k2[kGenIoRectButton], (GdiRect{5, 40, 91, 91}));
    EXPECT_EQ(k2[kGenIoRectFirstIndicator], (GdiRect{5, 23, 91, 39}));

    const GeneralIoLayoutRects k7 = GeneralIoLayout(7, GdiRect{3, 3, 93, 93});
    EXPECT_EQ(k7[kGenIoRectButton].top, 3 + 45);
    EXPECT_EQ(k7[kGenIoRectFirstIndicator], (GdiRect{5, 23, 46, 47}));
    EXPECT_EQ(k7[kGenIoRectSecondIndicator], (GdiRect{48, 23, 89, 47}));

    const GeneralIoLayoutRects k6 = GeneralIoLayout(6, GdiRect{3, 3, 93, 61});
    EXPECT_EQ(k6[kGenIoRectFirstIndicator], (GdiRect{5, 22, 46, 57}));
    EXPECT_EQ(k6[kGenIoRectSecondIndicator], (GdiRect{48, 22, 89, 57}));
    EXPECT_TRUE(k6[kGenIoRectButton].isEmpty());
}

TEST(GeneralIoRules, ToolTipsAndOutputCommand) {
    EXPECT_EQ(GeneralIoTools(0), (std::vector<GeneralIoTool>{{1, 397}, {0, 402}}));
    EXPECT_EQ(GeneralIoTools(4), (std::vector<GeneralIoTool>{{1, 396}, {2, 399}}));
    EXPECT_EQ(GeneralIoTools(8), (std::vector<GeneralIoTool>{{1, 403}, {2, 404}, {3, 405}, {0, 286}}));
    EXPECT_TRUE(GeneralIoTools(10).empty());

    EXPECT_EQ(GeneralIoOutputPayload(0x0123, true), QByteArray::fromHex("012300"));
    EXPECT_EQ(GeneralIoOutputPayload(0x0123, false), QByteArray::fromHex("012301"));
    EXPECT_EQ(GeneralIoOutputPayload(kNoGeneralIoPoint, true), std::nullopt);
}

}  // namespace
