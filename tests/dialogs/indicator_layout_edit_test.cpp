// The Indicators page's rules without a window: what each signalling and
// mobile type offers, the slots derived from the positions, drag and drop,
// paste between rows, applying a row to its record, and the preview layout.

#include "dialogs/indicator_layout_edit.h"

#include "console/channel_object_dbase.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using namespace dialogs;

namespace {

// Builds a record with only interface 0 typed and its optional features left as constructed. The
// caller owns it and must keep it alive while an edit made from it is in use, because the edit
// holds a plain pointer to the channel.
std::unique_ptr<ChannelObjectDbase> IndicatorLayoutEditMakeChannel(int type, int mobileType = 0) {
    auto channel = std::make_unique<ChannelObjectDbase>(3, QStringLiteral("Police Main"), 100, 0);
    channel->SetInterfaceSignalingType(0, type);
    channel->SetMobileType(0, mobileType);
    return channel;
}

// Every feature of interface 0 configured, both auxiliary I/Os and the site selection.
void IndicatorLayoutEditConfigureAll(ChannelObjectDbase& c) {
    // Zero is a configured value here; a feature is absent only when it holds
    // kFeatureNotConfigured, which some tests write back afterwards to withdraw a single feature.
    ChannelInterfaceData& d = *c.GetInterface(0);
    for (int* v : {&d.m_nFrequency, &d.m_nPrivateLine, &d.m_nEncryption, &d.m_nRepeatDisable, &d.m_nTakeover,
                   &d.m_nWildcard1, &d.m_nWildcard2, &d.m_nMuteR2, &d.m_nMode, &d.m_nSelectedKey,
                   &d.m_nCrossMode, &d.m_nPhonePatchInhibit, &d.m_nScanControl, &d.m_nAutoKey, &d.m_nKeyIndex,
                   &d.m_nCallMode, &d.m_nGroupCallArea, &d.m_nGroupCallModifier})
        *v = 0;
    // The auxiliary I/Os and the site selection belong to the channel rather than to the
    // interface, so the loop above cannot reach them.
    c.m_nAuxIo1State = 0;
    c.m_nAuxIo2State = 0;
    c.SetSelectedInterface(0);
}

// Keeps the order of the list, so comparing the result checks the order of the offer as well as
// its content.
std::vector<int> Elements(const std::vector<OfferedIndicator>& list) {
    std::vector<int> out;
    for (const OfferedIndicator& i : list)
        out.push_back(i.element);
    return out;
}

// Builds each name from the kind and index it was asked for, such as "K3" for mobile key 3 and
// "S0" for index 0 of the other kind. A wrong kind or index therefore shows up directly in the
// caption.
AliasReader KeyNames() {
    return [](const ChannelObjectDbase&, int, ChanAliasKind kind, int index) {
        return QStringLiteral("%1%2")
            .arg(kind == ALIAS_MOBILE_KEY ? QStringLiteral("K") : QStringLiteral("S"))
            .arg(index);
    };
}

// A drag that starts on a position is identified by this base plus the position number, so kPos +
// 7 means position 7. A drag from the list uses kDragFromList instead.
constexpr int kPos = kFirstPositionControl;

}  // namespace

TEST(IndicatorLayoutEdit, OfferListsBySignallingAndMobileType) {
    struct Case {
        const char* name;
        int type;
        int mobileType;
        bool configured;
        std::vector<int> expected;
    };
    // The mobile rows share their first ten elements and differ only after element 17, according
    // to the mobile type. The last row shows that an unknown signalling type gets just the common
    // elements, even with everything configured.
    const std::vector<Case> cases = {
        {"analog, nothing configured", CHAN_SIG_TONE, 0, false, {1, 0, 15, 16, 53}},
        {"analog, everything",
         CHAN_SIG_DC,
         0,
         true,
         {1, 0, 5, 15, 16, 2, 6, 7, 8, 9, 10, 11, 12, 13, 14, 53}},
        {"digital",
         CHAN_SIG_CONV_PAVO,
         0,
         true,
         {1, 0, 5, 15, 16, 2, 8, 12, 13, 43, 44, 45, 46, 47, 48, 49, 9, 53}},
        {"trevi", CHAN_SIG_TREVI, 0, true, {1, 0, 5, 15, 16, 12, 13, 50, 52, 51, 53}},
        {"mobile 0", CHAN_SIG_MOBILE, 0, true, {1, 0, 5, 15, 16, 9, 53, 12, 13, 17, 25, 26, 27, 28, 29, 30}},
        {"mobile 1", CHAN_SIG_MOBILE, 1, true, {1, 0, 5, 15, 16, 9, 53, 12, 13, 17, 28, 29, 30, 31, 32, 33}},
        {"mobile 2",
         CHAN_SIG_MOBILE,
         2,
         true,
         {1, 0, 5, 15, 16, 9, 53, 12, 13, 17, 18, 19, 20, 28, 29, 30, 31, 32, 33}},
        {"mobile 3", CHAN_SIG_MOBILE, 3, true, {1, 0, 5, 15, 16, 9, 53, 12, 13, 17, 18, 20, 22, 23, 24}},
        {"mobile 4",
         CHAN_SIG_MOBILE,
         4,
         true,
         {1, 0, 5, 15, 16, 9, 53, 12, 13, 17, 20, 28, 29, 30, 31, 32, 33}},
        {"unknown type", 9, 0, true, {1, 0, 5, 15, 16}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new channel for each case, so features configured for one row cannot leak into the
        // next.
        auto channel = IndicatorLayoutEditMakeChannel(c.type, c.mobileType);
        if (c.configured)
            IndicatorLayoutEditConfigureAll(*channel);
        const IndicatorLayoutEdit edit = IndicatorLayoutEdit::FromRecord(channel.get(), 0);
        EXPECT_EQ(Elements(OfferedIndicators(edit, KeyNames())), c.expected);
    }
}

TEST(IndicatorLayoutEdit, CaptionsComeFromTheStringsAndTheMobileKeyNames) {
    auto mobile = IndicatorLayoutEditMakeChannel(CHAN_SIG_MOBILE, 2);
    mobile->RebuildMobileKeyNames(0);
    const IndicatorLayoutEdit edit = IndicatorLayoutEdit::FromRecord(mobile.get(), 0);
    const std::vector<OfferedIndicator> offered = OfferedIndicators(edit, KeyNames());
    // Nothing was configured on this channel, so the list is four shorter than the nineteen
    // elements of the "mobile 2" row above. The check also guards the indexing up to 14 below.
    ASSERT_EQ(offered.size(), 15u);
    EXPECT_EQ(offered[0].caption, QString());  // transmit
    EXPECT_EQ(offered[2].caption, QStringLiteral("Patch"));
    EXPECT_EQ(offered[3].caption, QStringLiteral("Volume level"));
    EXPECT_EQ(offered[4].caption, QStringLiteral("Marker Tone"));
    // Type 2: elements 28-33 are captioned by key names 3-8.
    EXPECT_EQ(offered[9].element, 28);
    EXPECT_EQ(offered[9].caption, QStringLiteral("K3"));
    // The last of the six key captions: element 33 is five after 28, and key 8 is five after key
    // 3.
    EXPECT_EQ(offered[14].caption, QStringLiteral("K8"));
    // The picture text of a text indicator is the soft-key name of its key.
    EXPECT_EQ(TextIndicatorName(edit, 28, KeyNames()), QStringLiteral("S0"));
    // An analog channel has no soft keys, so the same element yields an empty text.
    auto analog = IndicatorLayoutEditMakeChannel(CHAN_SIG_TONE);
    EXPECT_EQ(TextIndicatorName(IndicatorLayoutEdit::FromRecord(analog.get(), 0), 28, KeyNames()), QString());
}

TEST(IndicatorLayoutEdit, ANewRecordShowsOnlyTheFixedIndicatorsAndSlotsFollowPositions) {
    auto channel = IndicatorLayoutEditMakeChannel(CHAN_SIG_TONE);
    IndicatorLayoutEditConfigureAll(*channel);
    IndicatorLayoutEdit edit = IndicatorLayoutEdit::FromRecord(channel.get(), 0);
    // RefreshSlots does two things: it rebuilds the slots inside the edit and returns the offered
    // indicators that hold no slot.
    std::vector<OfferedIndicator> available = RefreshSlots(edit, OfferedIndicators(edit, KeyNames()));
    EXPECT_EQ(edit.m_slots[0], CHAN_IND_CALL);
    EXPECT_EQ(edit.m_slots[1], CHAN_IND_TX);
    for (int k = 2; k < 13; ++k)
        EXPECT_EQ(edit.m_slots[k], IndicatorLayoutEdit::kEmpty) << k;
    // The sixteen elements of a fully configured analog channel, less the two fixed ones that
    // already sit in slots 0 and 1.
    EXPECT_EQ(Elements(available), (std::vector<int>{5, 15, 16, 2, 6, 7, 8, 9, 10, 11, 12, 13, 14, 53}));

    // Placed indicators leave the list; slot k holds e exactly when position[e] = k.
    edit.m_positions[CHAN_IND_FREQUENCY] = 5;
    // Position 12 is the last of the thirteen slots, so this covers the upper edge.
    edit.m_positions[CHAN_IND_VOLUME] = 12;
    // Writing a position does not move anything by itself; the slots follow only when they are
    // rebuilt.
    available = RefreshSlots(edit, OfferedIndicators(edit, KeyNames()));
    for (int k = 0; k < 13; ++k) {
        const int e = edit.m_slots[k];
        if (e != IndicatorLayoutEdit::kEmpty) {
            EXPECT_EQ(edit.m_positions[e], k);
        }
    }
    EXPECT_EQ(edit.m_slots[5], CHAN_IND_FREQUENCY);
    EXPECT_EQ(edit.m_slots[12], CHAN_IND_VOLUME);
    // Fourteen were listed before, and the two just placed have left.
    EXPECT_EQ(available.size(), 12u);
}

TEST(IndicatorLayoutEdit, APlacedElementNoLongerOfferedKeepsItsPositionButItsSlotAcceptsDrops) {
    auto channel = IndicatorLayoutEditMakeChannel(CHAN_SIG_TONE);
    IndicatorLayoutEditConfigureAll(*channel);
    // Withdrawn before the edit is taken, so the wildcard is not offered although the edit gives
    // it a position.
    channel->GetInterface(0)->m_nWildcard1 = kFeatureNotConfigured;
    IndicatorLayoutEdit edit = IndicatorLayoutEdit::FromRecord(channel.get(), 0);
    edit.m_positions[CHAN_IND_WILDCARD_1] = 4;
    // Called for its effect on the slots; the returned list does not matter here.
    RefreshSlots(edit, OfferedIndicators(edit, KeyNames()));
    EXPECT_EQ(edit.m_slots[4], IndicatorLayoutEdit::kEmpty);
    // The position survives the refresh, so an indicator that is merely hidden does not lose its
    // place until something else is dropped there.
    EXPECT_EQ(edit.m_positions[CHAN_IND_WILDCARD_1], 4);
    EXPECT_EQ(IndicatorPictureId(edit.m_slots[4]), PIC_idle);
    ASSERT_TRUE(CanDropOn(edit, kDragFromList, {false, 4}));
    // The dropped indicator takes the place; the hidden one is no longer placed.
    EXPECT_TRUE(DropIndicator(edit, kDragFromList, {false, 4}, CHAN_IND_TAKEOVER));
    EXPECT_EQ(edit.m_positions[CHAN_IND_TAKEOVER], 4);
    // Without this release two elements would claim position 4, and the wildcard would compete for
    // the slot once it was configured again.
    EXPECT_EQ(edit.m_positions[CHAN_IND_WILDCARD_1], CHAN_POS_NONE);
}

TEST(IndicatorLayoutEdit, APositionPastTheSlotsIsListedAndNothingIsWrittenOutsideThem) {
    auto channel = IndicatorLayoutEditMakeChannel(CHAN_SIG_TONE);
    IndicatorLayoutEditConfigureAll(*channel);
    ChannelInterfaceData& data = *channel->GetInterface(0);
    // Valid positions run from 0 to 12. FromRecord takes 20 over as it is, so RefreshSlots has to
    // check the range before it uses a position as a slot index.
    data.m_elementLayout[CHAN_IND_FREQUENCY] = 20;
    data.m_elementLayout[CHAN_IND_TAKEOVER] = 254;
    data.m_elementLayout[CHAN_IND_PRIVATE_LINE] = 3;
    // A second element in an occupied position is listed as well.
    data.m_elementLayout[CHAN_IND_REPEAT_DISABLE] = 3;
    IndicatorLayoutEdit edit = IndicatorLayoutEdit::FromRecord(channel.get(), 0);
    const std::vector<OfferedIndicator> available = RefreshSlots(edit, OfferedIndicators(edit, KeyNames()));
    const std::vector<int> listed = Elements(available);
    // An indicator without a usable slot has to appear in the list, otherwise the user could
    // neither see it nor drag it to a proper place.
    EXPECT_NE(std::find(listed.begin(), listed.end(), CHAN_IND_FREQUENCY), listed.end());
    EXPECT_NE(std::find(listed.begin(), listed.end(), CHAN_IND_TAKEOVER), listed.end());
    EXPECT_NE(std::find(listed.begin(), listed.end(), CHAN_IND_REPEAT_DISABLE), listed.end());
    EXPECT_EQ(edit.m_slots[0], CHAN_IND_CALL);
    EXPECT_EQ(edit.m_slots[1], CHAN_IND_TX);
    // Of the two elements that claim position 3 this one gets the slot, and the other was found in
    // the list above.
    EXPECT_EQ(edit.m_slots[3], CHAN_IND_PRIVATE_LINE);
    EXPECT_EQ(edit.m_positions[CHAN_IND_FREQUENCY], 20);
    // Placing it gives it a real position.
    EXPECT_TRUE(DropIndicator(edit, kDragFromList, {false, 6}, CHAN_IND_FREQUENCY));
    EXPECT_EQ(edit.m_positions[CHAN_IND_FREQUENCY], 6);
}

TEST(IndicatorLayoutEdit, DropRulesOverEverySourceAndTarget) {
    auto channel = IndicatorLayoutEditMakeChannel(CHAN_SIG_TONE);
    IndicatorLayoutEditConfigureAll(*channel);
    IndicatorLayoutEdit edit = IndicatorLayoutEdit::FromRecord(channel.get(), 0);
    edit.m_positions[CHAN_IND_VOLUME] = 7;
    // Rebuilds the slots from the positions. The test runs it after every successful drop, before
    // it reads the slots or tries the next drag.
    const auto refresh = [&] { RefreshSlots(edit, OfferedIndicators(edit, KeyNames())); };
    refresh();

    // Sources: positions 2-12 holding an indicator; never 0 and 1.
    EXPECT_FALSE(CanStartDragFromPosition(edit, 0));
    EXPECT_FALSE(CanStartDragFromPosition(edit, 1));
    // Position 2 is within the range but still empty, so there is nothing to drag.
    EXPECT_FALSE(CanStartDragFromPosition(edit, 2));
    EXPECT_TRUE(CanStartDragFromPosition(edit, 7));
    // Targets: free positions 2-12; the page only for a drag from a position.
    EXPECT_FALSE(CanDropOn(edit, kDragFromList, {false, 0}));
    EXPECT_FALSE(CanDropOn(edit, kPos + 7, {false, 1}));
    // Position 7 holds the volume indicator, and a drop does not replace an indicator that is
    // visible.
    EXPECT_FALSE(CanDropOn(edit, kDragFromList, {false, 7}));
    EXPECT_TRUE(CanDropOn(edit, kDragFromList, {false, 2}));
    // What comes from the list is not placed yet, so dropping it on the page would change nothing.
    EXPECT_FALSE(CanDropOn(edit, kDragFromList, {true, -1}));
    EXPECT_TRUE(CanDropOn(edit, kPos + 7, {true, -1}));

    // List to a free position.
    EXPECT_TRUE(DropIndicator(edit, kDragFromList, {false, 2}, CHAN_IND_FREQUENCY));
    refresh();
    EXPECT_EQ(edit.m_slots[2], CHAN_IND_FREQUENCY);
    // Position to position: the old one becomes free.
    EXPECT_TRUE(DropIndicator(edit, kPos + 7, {false, 9}, -1));
    // The drop passed -1 as its element, so the indicator was taken from the source position, not
    // from the argument.
    refresh();
    EXPECT_EQ(edit.m_slots[9], CHAN_IND_VOLUME);
    EXPECT_EQ(edit.m_slots[7], IndicatorLayoutEdit::kEmpty);
    // Position to the page: back to the list.
    EXPECT_TRUE(DropIndicator(edit, kPos + 2, {true, -1}, -1));
    refresh();
    // Dropping on the page only clears the position; the next refresh then lists the indicator
    // again.
    EXPECT_EQ(edit.m_positions[CHAN_IND_FREQUENCY], CHAN_POS_NONE);
    EXPECT_EQ(edit.m_slots[2], IndicatorLayoutEdit::kEmpty);
    // A list drag with no entry selected places nothing.
    EXPECT_FALSE(DropIndicator(edit, kDragFromList, {false, 3}, -1));
    // The two fixed indicators are still in place after all the drops, accepted and refused.
    EXPECT_EQ(edit.m_slots[0], CHAN_IND_CALL);
    EXPECT_EQ(edit.m_slots[1], CHAN_IND_TX);
}

TEST(IndicatorLayoutEdit, PasteByFamily) {
    auto analogA = IndicatorLayoutEditMakeChannel(CHAN_SIG_TONE);
    IndicatorLayoutEditConfigureAll(*analogA);
    // A different signalling type from analogA but the same analog family, which is enough for a
    // complete paste.
    auto analogB = IndicatorLayoutEditMakeChannel(CHAN_SIG_DC);
    IndicatorLayoutEditConfigureAll(*analogB);
    auto noWildcards = IndicatorLayoutEditMakeChannel(CHAN_SIG_TONE_DC);
    IndicatorLayoutEditConfigureAll(*noWildcards);
    // The one feature this destination lacks; it turns an otherwise complete paste into a partial
    // one.
    noWildcards->GetInterface(0)->m_nWildcard1 = kFeatureNotConfigured;
    auto digital = IndicatorLayoutEditMakeChannel(CHAN_SIG_CONV_PAVO);
    auto mobile2 = IndicatorLayoutEditMakeChannel(CHAN_SIG_MOBILE, 2);
    auto mobile2b = IndicatorLayoutEditMakeChannel(CHAN_SIG_MOBILE, 2);
    auto mobile4 = IndicatorLayoutEditMakeChannel(CHAN_SIG_MOBILE, 4);
    auto trevi = IndicatorLayoutEditMakeChannel(CHAN_SIG_TREVI);

    IndicatorLayoutEdit source = IndicatorLayoutEdit::FromRecord(analogA.get(), 0);
    // Only the working copy is changed, so the test also shows that a paste takes unsaved edits
    // rather than the source's record.
    source.m_positions[CHAN_IND_WILDCARD_1] = 4;
    source.m_positions[CHAN_IND_FREQUENCY] = 2;
    source.m_nDisplaySize = 1;
    // Captures the source by reference, so assigning a new source below changes what the next call
    // pastes. The destination is read from its record again on every call.
    const auto plan = [&](ChannelObjectDbase& destination) {
        return PlanPaste(source, IndicatorLayoutEdit::FromRecord(&destination, 0));
    };
    EXPECT_EQ(plan(*digital).check, PasteCheck::Incompatible);
    EXPECT_EQ(plan(*trevi).check, PasteCheck::Incompatible);
    const IndicatorPastePlan full = plan(*analogB);
    EXPECT_EQ(full.check, PasteCheck::Complete);
    // The result keeps the destination's channel and takes the display size and the positions from
    // the source, so applying it writes to the right record.
    EXPECT_EQ(full.result.m_pChannel, analogB.get());
    EXPECT_EQ(full.result.m_nDisplaySize, 1);
    EXPECT_EQ(full.result.m_positions[CHAN_IND_WILDCARD_1], 4);
    const IndicatorPastePlan partial = plan(*noWildcards);
    EXPECT_EQ(partial.check, PasteCheck::Partial);
    // Only the indicator that the destination cannot offer loses its position; the frequency keeps
    // position 2.
    EXPECT_EQ(partial.result.m_positions[CHAN_IND_WILDCARD_1], CHAN_POS_NONE);
    EXPECT_EQ(partial.result.m_positions[CHAN_IND_FREQUENCY], 2);

    source = IndicatorLayoutEdit::FromRecord(mobile2.get(), 0);
    // Mobile channels must also agree in their mobile type: 2 to 4 is refused, while 2 to 2 is
    // accepted below.
    EXPECT_EQ(plan(*mobile4).check, PasteCheck::Incompatible);
    EXPECT_EQ(plan(*analogB).check, PasteCheck::Incompatible);
    EXPECT_EQ(plan(*mobile2b).check, PasteCheck::Complete);
    // A mobile destination drops the site selection unless it is in site mode 2.
    mobile2->SetSelectedInterface(0);
    mobile2b->SetSelectedInterface(0);
    source = IndicatorLayoutEdit::FromRecord(mobile2.get(), 0);
    source.m_positions[CHAN_IND_SITE_SELECT] = 3;
    // The same two records gave a complete paste before. Only the placed site selection is new,
    // and although the destination has an interface selected too, it does not take that indicator
    // over.
    EXPECT_EQ(plan(*mobile2b).check, PasteCheck::Partial);
}

TEST(IndicatorLayoutEdit, ApplyWritesTheRecordAndForcesTheFlagByType) {
    auto trevi = IndicatorLayoutEditMakeChannel(CHAN_SIG_TREVI);
    auto analog = IndicatorLayoutEditMakeChannel(CHAN_SIG_TONE);
    auto digital = IndicatorLayoutEditMakeChannel(CHAN_SIG_CONV_PAVO);
    // Each flag starts at the opposite of what its type demands, so the rule has something to
    // correct: trevi goes from 0 to 1 and analog from 1 to 0.
    trevi->SetIndicatorLayout(0, 0);
    analog->SetIndicatorLayout(0, 1);
    // Nothing edited: the flag rule alone changes the record.
    EXPECT_TRUE(ApplyIndicatorLayout(IndicatorLayoutEdit::FromRecord(trevi.get(), 0)));
    EXPECT_EQ(trevi->GetIndicatorLayout(0), 1);
    EXPECT_TRUE(ApplyIndicatorLayout(IndicatorLayoutEdit::FromRecord(analog.get(), 0)));
    EXPECT_EQ(analog->GetIndicatorLayout(0), 0);
    // The return value tells whether the record changed. The flag is already right by now, so a
    // second apply reports false.
    EXPECT_FALSE(ApplyIndicatorLayout(IndicatorLayoutEdit::FromRecord(analog.get(), 0)));

    IndicatorLayoutEdit edit = IndicatorLayoutEdit::FromRecord(digital.get(), 0);
    edit.m_nDisplaySize = 0;
    // For the digital channel the edited flag is written as it stands, along with the size and the
    // position.
    edit.m_nIndicatorLayout = 1;
    edit.m_positions[CHAN_IND_FREQUENCY] = 2;
    EXPECT_TRUE(ApplyIndicatorLayout(edit));
    EXPECT_EQ(digital->GetDisplaySize(0), 0);
    EXPECT_EQ(digital->GetIndicatorLayout(0), 1);
    EXPECT_EQ(digital->GetInterface(0)->m_elementLayout[CHAN_IND_FREQUENCY], 2);
}

TEST(IndicatorLayoutEdit, ARowWhoseInterfaceDisappearedIsSkipped) {
    auto channel = IndicatorLayoutEditMakeChannel(CHAN_SIG_TONE);
    channel->SetSiteMode(2);
    channel->SetInterfaceCount(3);
    // Taken while interface 2 still exists. Lowering the count to 2 afterwards leaves only
    // interfaces 0 and 1, so this edit points past the end.
    IndicatorLayoutEdit edit = IndicatorLayoutEdit::FromRecord(channel.get(), 2);
    edit.m_nDisplaySize = 0;
    channel->SetInterfaceCount(2);
    EXPECT_FALSE(ApplyIndicatorLayout(edit));
    // The size 0 from the stale edit must not end up on one of the remaining interfaces, so both
    // keep size 2.
    EXPECT_EQ(channel->GetDisplaySize(0), 2);
    EXPECT_EQ(channel->GetDisplaySize(1), 2);
}

TEST(IndicatorLayoutEdit, PreviewLayoutBySizeAndFlag) {
    IndicatorPreviewGeometry base;
    // Three rows of indicators: positions 0-2 at y 100, 3-7 at y 120 and 8-12 at y 140.
    for (int k = 0; k < 13; ++k)
        base.positions[k] = QRect(10 + 20 * (k % 5), k < 3 ? 100 : (k < 8 ? 120 : 140), 20, 20);
    base.frame = QRect(0, 50, 150, 200);
    base.title = QRect(5, 55, 140, 40);
    base.buttons = QRect(5, 170, 140, 50);
    // The two heights differ on purpose of the sums: 41 means both lower rows were taken out, 21
    // only the third.
    base.row2Height = 20;
    base.row3Height = 21;

    const IndicatorPreviewLayout full = LayOutPreview(base, 2, false);
    EXPECT_EQ(full.rects.frame, base.frame);
    EXPECT_TRUE(full.shown[12]);
    const IndicatorPreviewLayout small = LayOutPreview(base, 0, false);
    // The smallest size keeps just the first row, positions 0 to 2.
    for (int k = 0; k < 13; ++k)
        EXPECT_EQ(small.shown[k], k < 3) << k;
    // Both hidden rows are cut from the frame, whose bottom goes from 249 to 208, and the buttons
    // move up with it from 170 to 129.
    EXPECT_EQ(small.rects.frame.bottom(), base.frame.bottom() - 41);
    EXPECT_EQ(small.rects.buttons.top(), base.buttons.top() - 41);
    const IndicatorPreviewLayout medium = LayOutPreview(base, 1, true);
    EXPECT_TRUE(medium.shown[7]);
    EXPECT_FALSE(medium.shown[8]);
    // With the flag set the title grows by 21, from 40 to 61, and pushes the indicators down by as
    // much.
    EXPECT_EQ(medium.rects.title.height(), base.title.height() + 21);
    EXPECT_EQ(medium.rects.positions[0].top(), base.positions[0].top() + 21);
    // Hiding the third row takes 21 away and the taller title adds 21, so the buttons stay at 170
    // and the frame keeps its bottom edge.
    EXPECT_EQ(medium.rects.buttons.top(), base.buttons.top() - 21 + 21);
    EXPECT_EQ(medium.rects.frame.bottom(), base.frame.bottom());
}
