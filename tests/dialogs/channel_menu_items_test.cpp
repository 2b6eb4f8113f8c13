// The Controls page's rules without a window: the commands and up/down
// functions offered per signalling and mobile type, copy and paste between
// rows, what OK writes, and the reconnect command.

#include "dialogs/channel_menu_items.h"

#include "console/channel_object_dbase.h"
#include "console/resource_types.h"
#include "foundation/link.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "tests/support/console_fakes.h"
#include "tests/support/recording_back_end.h"
#include "tests/support/shell_fakes.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using namespace dialogs;

namespace {

// Stands for a feature the interface does not have; 0 would not do, since 0 is a configured value
// in these tests.
constexpr int kNone = kFeatureNotConfigured;

// A present, enabled channel whose interface 0 has the signalling (and mobile) type.
std::unique_ptr<ChannelObjectDbase> MakeChannel(int id, int signalling, int mobileType = 0) {
    // The features a test does not set stay as a new channel has them, which the lists below show
    // to be not offered. The marker tone flag is cleared by hand for the same purpose, so that
    // "Marker Tone" appears only where a case sets the flag to 1.
    auto c = std::make_unique<ChannelObjectDbase>(id, QStringLiteral("Ch %1").arg(id), RT_CHANNEL, 0);
    c->SetPresent(1);
    c->SetEnabledAtConsole(1);
    ChannelInterfaceData& d = *c->GetInterface(0);
    d.m_nSignalingType = signalling;
    d.m_nMobileType = mobileType;
    d.m_bMarkerToneAvailable = 0;
    return c;
}

std::vector<QString> Captions(const std::vector<MenuCommand>& commands) {
    std::vector<QString> out;
    for (const MenuCommand& c : commands)
        out.push_back(c.caption);
    return out;
}

// Puts the interface and the key index into the caption, so the expected lists also check which
// numbers ListCommands passes to its callback. "K0.3" is interface 0, key 3.
QString KeyAlias(const ChannelObjectDbase&, int iface, int key) {
    return QStringLiteral("K%1.%2").arg(iface).arg(key);
}

struct OfferCase {
    const char* name;
    int signalling;
    int mobileType;
    std::function<void(ChannelObjectDbase&, ChannelInterfaceData&)> setup;
    std::vector<QString> commands;
    std::vector<int> upDown;
};

TEST(ChannelMenuItems, CommandsAndUpDownOffersBySignallingAndMobileType) {
    const QString display = resources::LoadString(IDS_CMD_DISPLAY_SIZE);
    // The lists check order as well as content, with "Display size" first in each. A field set to
    // 0 is enough to offer its command. Up/down functions follow the configured features: in the
    // digital cases a frequency brings UPDOWN_FREQUENCY, while mode and selected key bring
    // UPDOWN_MODE and UPDOWN_CKR. UPDOWN_NONE and UPDOWN_VOLUME are offered in every case, even
    // for the unknown type 7, where a configured frequency is ignored.
    const std::vector<OfferCase> cases = {
        {"mobile type 3: six keys, Exit/Escape, scroll",
         CHAN_SIG_MOBILE,
         3,
         [](ChannelObjectDbase&, ChannelInterfaceData&) {},
         {display, "K0.0", "K0.1", "K0.2", "K0.3", "K0.4", "K0.5", "Exit/Escape", "Scroll up", "Scroll down",
          "Menu/Home"},
         {UPDOWN_NONE, UPDOWN_VOLUME, UPDOWN_MOBILE_SCROLL}},
        {"mobile type 2 with site, takeover, aux I/O and marker tone",
         CHAN_SIG_MOBILE,
         2,
         [](ChannelObjectDbase& c, ChannelInterfaceData& d) {
             c.SetSelectedInterface(0);
             d.m_nTakeover = 0;
             c.m_nAuxIo1State = 0;
             d.m_bMarkerToneAvailable = 1;
         },
         {display, "Site select", "Takeover", "Auxiliary I/O 1", "K0.0", "K0.1", "K0.2", "K0.3", "K0.4",
          "K0.5", "K0.6", "K0.7", "K0.8", "Select", "Marker Tone", "Scroll up", "Scroll down", "Menu/Home"},
         {UPDOWN_NONE, UPDOWN_VOLUME, UPDOWN_MOBILE_SCROLL}},
        {"mobile type 5: no keys and no closing key",
         CHAN_SIG_MOBILE,
         5,
         [](ChannelObjectDbase&, ChannelInterfaceData&) {},
         {display, "Scroll up", "Scroll down", "Menu/Home"},
         {UPDOWN_NONE, UPDOWN_VOLUME, UPDOWN_MOBILE_SCROLL}},
        {"digital without frequency",
         CHAN_SIG_CONV_PAVO,
         0,
         [](ChannelObjectDbase&, ChannelInterfaceData& d) {
             d.m_nMode = 0;
             d.m_nSelectedKey = 0;
             d.m_nKeyIndex = 0;
             d.m_nAutoKey = 0;
         },
         {display, "Encryption mode", "Key index", "Auto key", "Key selected"},
         {UPDOWN_NONE, UPDOWN_VOLUME, UPDOWN_MODE, UPDOWN_CKR}},
        {"digital with frequency",
         CHAN_SIG_CONV_PAVO,
         0,
         [](ChannelObjectDbase&, ChannelInterfaceData& d) { d.m_nFrequency = 1; },
         {display, "Frequency"},
         {UPDOWN_NONE, UPDOWN_VOLUME, UPDOWN_FREQUENCY}},
        {"analog with frequency (unchecked) and private line",
         CHAN_SIG_TONE,
         0,
         [](ChannelObjectDbase& c, ChannelInterfaceData& d) {
             d.m_nFrequency = 0;
             d.m_nPrivateLine = 0;
             d.m_nWildcard1 = 0;
             d.m_nMuteR2 = 0;
             c.SetSelectedInterface(0);
         },
         {display, "Frequency", "Site select", "Private line", "Wildcard 1", "Mute R2"},
         {UPDOWN_NONE, UPDOWN_VOLUME, UPDOWN_FREQUENCY, UPDOWN_PRIVATE_LINE}},
        {"Trevi without talkgroups",
         CHAN_SIG_TREVI,
         0,
         [](ChannelObjectDbase&, ChannelInterfaceData& d) { d.m_nCallMode = 0; },
         {display, "Call Mode", "Private ID", "Exit Active Service"},
         {UPDOWN_NONE, UPDOWN_VOLUME}},
        {"Trevi with talkgroups",
         CHAN_SIG_TREVI,
         0,
         [](ChannelObjectDbase&, ChannelInterfaceData& d) {
             d.m_nCurrentTalkgroup = 3;
             d.m_nTalkgroupCount = 4;
         },
         {display, "Talkgroup", "Private ID", "Exit Active Service"},
         {UPDOWN_NONE, UPDOWN_VOLUME, UPDOWN_TALKGROUP}},
        {"unknown signalling type: display size only",
         7,
         0,
         [](ChannelObjectDbase&, ChannelInterfaceData& d) { d.m_nFrequency = 0; },
         {display},
         {UPDOWN_NONE, UPDOWN_VOLUME}},
    };
    for (const OfferCase& tc : cases) {
        SCOPED_TRACE(tc.name);
        auto channel = MakeChannel(3, tc.signalling, tc.mobileType);
        tc.setup(*channel, *channel->GetInterface(0));
        // Made after setup has run, so the row is built from the finished channel. UpDownOffers
        // then takes the command list as well as the row, so the commands have to be listed first.
        const MenuItemEdit row = MakeMenuItemEdit(channel.get(), 0);
        const std::vector<MenuCommand> commands = ListCommands(row, KeyAlias);
        EXPECT_EQ(Captions(commands), tc.commands);
        EXPECT_EQ(UpDownOffers(row, commands), tc.upDown);
    }
    // Without a record only "Display size".
    EXPECT_EQ(Captions(ListCommands(MenuItemEdit{})), std::vector<QString>{display});
}

TEST(ChannelMenuItems, SameBitMeansAnotherCommandPerFamily) {
    auto mobile = MakeChannel(1, CHAN_SIG_MOBILE, 3);
    auto analog = MakeChannel(2, CHAN_SIG_DC);
    mobile->SetSelectedInterface(0);
    analog->SetSelectedInterface(0);
    analog->GetInterface(0)->m_nFrequency = 0;
    // A caption that is not in the list gives 0, which no check below expects, so a missing
    // command fails the test. Both returns must have one type for the lambda to compile, so bit
    // has to be an unsigned int.
    auto bitOf = [](const std::vector<MenuCommand>& list, const QString& caption) {
        for (const MenuCommand& c : list)
            if (c.caption == caption)
                return c.bit;
        return 0u;
    };
    const auto mobileCommands = ListCommands(MakeMenuItemEdit(mobile.get(), 0));
    const auto analogCommands = ListCommands(MakeMenuItemEdit(analog.get(), 0));
    // A mask means nothing without its signalling family: 0x2 is "Site select" on a mobile channel
    // but "Frequency" on an analog one, where "Site select" is 0x10. Copying a raw mask from one
    // family to another would therefore switch on different commands, so PlanPaste has to tell
    // them apart.
    EXPECT_EQ(bitOf(mobileCommands, "Site select"), 0x2u);
    EXPECT_EQ(bitOf(analogCommands, "Site select"), 0x10u);
    EXPECT_EQ(bitOf(analogCommands, "Frequency"), 0x2u);
    EXPECT_EQ(bitOf(mobileCommands, "Exit/Escape"), 0x100000u);
    EXPECT_EQ(UpDownStringId(UPDOWN_TALKGROUP), IDS_ALIAS_TAB_TALKGROUP);
    EXPECT_EQ(UpDownStringId(2), 0);
}

// The two channels are given as functions that build them, because a unique_ptr cannot be copied
// out of the vector's initialiser list. sourceMask and sourceUpDown go into the edit, not the
// channel. lost holds the bits the destination cannot offer, and unfit tells that it lacks the
// up/down function.
struct PasteCase {
    const char* name;
    std::function<std::unique_ptr<ChannelObjectDbase>()> source;
    std::uint32_t sourceMask;
    int sourceUpDown;
    std::function<std::unique_ptr<ChannelObjectDbase>()> destination;
    PasteCheck check;
    std::uint32_t lost;
    bool unfit;
};

std::unique_ptr<ChannelObjectDbase> AnalogWithWildcards() {
    auto c = MakeChannel(10, CHAN_SIG_TONE);
    ChannelInterfaceData& d = *c->GetInterface(0);
    d.m_nFrequency = 0;
    d.m_nWildcard1 = 0;
    d.m_nWildcard2 = 0;
    return c;
}
std::unique_ptr<ChannelObjectDbase> AnalogPlain() {
    auto c = MakeChannel(11, CHAN_SIG_TONE_DC);
    c->GetInterface(0)->m_nFrequency = 0;
    return c;
}
std::unique_ptr<ChannelObjectDbase> MobileWithSite(int mobileType, int siteMode) {
    auto c = MakeChannel(12 + siteMode, CHAN_SIG_MOBILE, mobileType);
    c->SetSiteMode(siteMode);
    c->SetSelectedInterface(0);
    // Written again after the site mode and the selected interface are set, so both fields hold
    // the wanted values whatever those calls do to them.
    c->GetInterface(0)->m_nSignalingType = CHAN_SIG_MOBILE;
    c->GetInterface(0)->m_nMobileType = mobileType;
    return c;
}
std::unique_ptr<ChannelObjectDbase> Digital(bool selectedKey) {
    auto c = MakeChannel(20, CHAN_SIG_CONV_PAVO);
    c->GetInterface(0)->m_nSelectedKey = selectedKey ? 0 : kNone;
    return c;
}

TEST(ChannelMenuItems, PasteRefusesOtherFamiliesAndDropsWhatTheDestinationLacks) {
    // Incompatible is decided by family, and for mobile channels by mobile type too; two different
    // analog types still match. Partial has two separate causes. Mask 0x203 loses 0x200 because
    // the destination has no wildcard 1, while the frequency control case loses no bit and is
    // Partial only because its up/down function does not fit. In the mobile cases site mode 1 at
    // the destination costs bit 0x2, and site mode 2 keeps it.
    const std::vector<PasteCase> cases = {
        {"analog onto Trevi", AnalogWithWildcards, 0x3, 1, [] { return MakeChannel(30, CHAN_SIG_TREVI); },
         PasteCheck::Incompatible, 0, false},
        {"mobile type 1 onto mobile type 3", [] { return MakeChannel(31, CHAN_SIG_MOBILE, 1); }, 0x1, 0,
         [] { return MakeChannel(32, CHAN_SIG_MOBILE, 3); }, PasteCheck::Incompatible, 0, false},
        {"digital onto analog", [] { return Digital(true); }, 0x1, 0, AnalogPlain, PasteCheck::Incompatible,
         0, false},
        {"wildcard 1 onto analog without wildcards", AnalogWithWildcards, 0x203, UPDOWN_FREQUENCY,
         AnalogPlain, PasteCheck::Partial, 0x200, false},
        {"analog onto another analog type with everything", AnalogPlain, 0x3, UPDOWN_FREQUENCY,
         AnalogWithWildcards, PasteCheck::Complete, 0, false},
        {"frequency control onto analog without frequency", AnalogWithWildcards, 0x1, UPDOWN_FREQUENCY,
         [] { return MakeChannel(33, CHAN_SIG_TONE); }, PasteCheck::Partial, 0, true},
        {"key selected control onto digital without a selected key", [] { return Digital(true); }, 0x20001,
         UPDOWN_CKR, [] { return Digital(false); }, PasteCheck::Partial, 0x20000, true},
        {"mobile site select needs site mode 2", [] { return MobileWithSite(3, 2); }, 0x7,
         UPDOWN_MOBILE_SCROLL, [] { return MobileWithSite(3, 1); }, PasteCheck::Partial, 0x2, false},
        {"mobile site select kept in site mode 2", [] { return MobileWithSite(3, 2); }, 0x100007,
         UPDOWN_MOBILE_SCROLL, [] { return MobileWithSite(3, 2); }, PasteCheck::Complete, 0, false},
    };
    for (const PasteCase& tc : cases) {
        SCOPED_TRACE(tc.name);
        auto from = tc.source();
        auto to = tc.destination();
        MenuItemEdit source = MakeMenuItemEdit(from.get(), 0);
        source.m_nCommandMask = tc.sourceMask;
        source.m_nUpDownFunction = tc.sourceUpDown;
        const PastePlan plan = PlanPaste(source, MakeMenuItemEdit(to.get(), 0));
        EXPECT_EQ(plan.check, tc.check);
        // For a refused paste only the verdict is checked, so the other members of the plan are
        // not pinned down by this test.
        if (tc.check == PasteCheck::Incompatible)
            continue;
        EXPECT_EQ(plan.lostBits, tc.lost);
        EXPECT_EQ(plan.upDownUnfit, tc.unfit);
        EXPECT_EQ(plan.mask, tc.sourceMask & ~tc.lost);
        // The function is carried over even when it is unfit; upDownUnfit is the only sign of it.
        // The OK test below shows such a value being replaced when the edits are written.
        EXPECT_EQ(plan.upDownFunction, tc.sourceUpDown);
    }
}

TEST(ChannelMenuItems, CopyIsCancelledOnlyByAnEditOfItsSource) {
    MenuItemCopy copy;
    // Nothing has been started yet, so even row 0 must not count as the source. The pending flag
    // matters as well as the row number, which is also why the second cancel of row 2 below
    // returns false.
    EXPECT_FALSE(copy.CancelIfSource(0));
    copy.Start(2);
    EXPECT_FALSE(copy.CancelIfSource(1));
    EXPECT_TRUE(copy.pending);
    EXPECT_TRUE(copy.CancelIfSource(2));
    EXPECT_FALSE(copy.pending);
    EXPECT_FALSE(copy.CancelIfSource(2));

    MenuItemEdit row;
    // Setting and clearing act on one bit at a time: 0x200000, then 0x200001, then back to 0x1,
    // with the other bit kept.
    MarkCommand(row, 0x200000, true);
    MarkCommand(row, 0x1, true);
    MarkCommand(row, 0x200000, false);
    EXPECT_EQ(row.m_nCommandMask, 0x1u);
}

TEST(ChannelMenuItems, OkWritesOnlyChangedRowsAndValidatesTheUpDownFunction) {
    testsupport::RecordingDocument document;
    testsupport::RecordingViews views;
    // The links are declared after the objects they point to, so they are destroyed first and
    // never refer to a dead recorder.
    tavro::ScopedLink<shell::ConsoleDocLink> documentLink(&document);
    tavro::ScopedLink<console::ViewRefreshSink> viewLink(&views);

    auto unchanged = MakeChannel(4, CHAN_SIG_TONE);
    auto digital = MakeChannel(5, CHAN_SIG_CONV_PAVO);  // no frequency configured
    auto mobile = MakeChannel(6, CHAN_SIG_MOBILE, 1);
    // Gives the record a function other than UPDOWN_NONE, so that finding UPDOWN_NONE at the end
    // proves it was written. It has to be set before the edits are made from the channels.
    digital->SetUpDownFunction(0, UPDOWN_VOLUME);

    std::vector<MenuItemEdit> rows{MakeMenuItemEdit(unchanged.get(), 0), MakeMenuItemEdit(digital.get(), 0),
                                   MakeMenuItemEdit(mobile.get(), 0), MakeMenuItemEdit(mobile.get(), 1),
                                   MenuItemEdit{}};
    rows[1].m_nUpDownFunction = UPDOWN_FREQUENCY;
    rows[1].m_nCommandMask = 0x4001;
    rows[2].m_nCommandMask = 0x800001;
    rows[3].m_nCommandMask = 0x1;  // an interface the channel does not have

    // Five rows go in and two are written. Row 0 is unchanged, row 3 names an interface that does
    // not exist and row 4 has no record; these are passed over without an error. Each written row
    // marks the document once and sends one view update, in row order.
    EXPECT_EQ(ApplyMenuItemEdits(rows), 2);
    EXPECT_EQ(document.marks, 2);
    EXPECT_EQ(digital->GetFeatureMenuMask(0), 0x4001u);
    // The digital channel has no frequency, so UPDOWN_FREQUENCY is stored as UPDOWN_NONE. The mask
    // of the same row is written all the same.
    EXPECT_EQ(digital->GetUpDownFunction(0), UPDOWN_NONE);
    EXPECT_EQ(mobile->GetFeatureMenuMask(0), 0x800001u);
    EXPECT_EQ(views.calls,
              (std::vector<testsupport::ViewUpdate>{{5, RT_CHANNEL, 255, -1}, {6, RT_CHANNEL, 255, -1}}));

    // Nothing changed any more: nothing is written.
    rows[1].m_nUpDownFunction = UPDOWN_NONE;
    EXPECT_EQ(ApplyMenuItemEdits(rows), 0);
    EXPECT_EQ(document.marks, 2);
}

TEST(ChannelMenuItems, ReconnectOnlyOnAnOperationalMobileInterface) {
    testsupport::RecordingBackEnd backEnd;
    tavro::ScopedLink<MsgBackEnd> link(&backEnd);
    auto mobile = MakeChannel(9, CHAN_SIG_MOBILE, 2);
    auto analog = MakeChannel(8, CHAN_SIG_TONE);
    // Both channels get a working link, so the analog one can only be refused for its signalling
    // type.
    for (auto* c : {mobile.get(), analog.get()}) {
        c->SetInterfaceLinkUp(0, 1);
        c->SetInterfaceReady(0, 1);
    }
    EXPECT_FALSE(SendReconnect(MakeMenuItemEdit(analog.get(), 0)));
    EXPECT_FALSE(SendReconnect(MenuItemEdit{}));
    EXPECT_TRUE(SendReconnect(MakeMenuItemEdit(mobile.get(), 0)));
    // The ready flag stays 1, so this shows that the link alone is enough to block the command.
    mobile->SetInterfaceLinkUp(0, 0);
    EXPECT_FALSE(CanReconnect(MakeMenuItemEdit(mobile.get(), 0)));
    EXPECT_FALSE(SendReconnect(MakeMenuItemEdit(mobile.get(), 0)));
    // Checked last, so it also proves that the three refused calls sent nothing. The length of 3
    // is needed because the data ends in a zero byte, where QByteArray would otherwise stop
    // reading the literal.
    EXPECT_EQ(backEnd.sent, (std::vector<testsupport::SentMsg>{{42, QByteArray("\x14\x09\x00", 3)}}));
}

}  // namespace
