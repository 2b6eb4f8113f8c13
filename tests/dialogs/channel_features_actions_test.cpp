// What the features popup's rows send and how its menus, press state, volume
// slider and talkgroup list decide, without a window: every message is caught
// by a recording back-end.

#include "dialogs/channel_features_actions.h"

#include "console/channel_object_dbase.h"
#include "console/console_state.h"
#include "console/msg_types.h"
#include "dialogs/channel_features_rows.h"
#include "foundation/link.h"
#include "resources/menu_resources.h"
#include "tests/support/recording_back_end.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace dialogs;
using testsupport::RecordingBackEnd;
using testsupport::SentMsg;

namespace {

constexpr int kCh = 7;

// Each int is cut to its low byte, so the tests can write values up to 255 without casts.
QByteArray Bytes(std::initializer_list<int> bytes) {
    QByteArray out;
    for (int b : bytes)
        out.append(static_cast<char>(b));
    return out;
}
// A channel command starts with the command number, followed by the channel; what comes after
// depends on the command.
SentMsg Cmd(std::initializer_list<int> bytes) {
    return {PCCOP_CHANNEL_COMMAND, Bytes(bytes)};
}
// A channel feature message starts with 0, the kind, the channel and the interface, and then has
// the data of the kind.
SentMsg Feat(std::initializer_list<int> bytes) {
    return {PCCOP_CHANNEL_FEATURE, Bytes(bytes)};
}

// The fixture holds one usable channel and a recording back-end. The action functions change the
// record directly or send messages, and the tests compare backEnd.sent with the exact type and
// bytes expected.
class FeatureActionsTest : public testing::Test {
protected:
    void SetUp() override {
        // The setting is global, so the old value is kept and put back in TearDown. Ten lets the
        // unit ID queue fill all ten menu entries.
        m_savedPtt = g_LastPttId;
        g_LastPttId = 10;
        record.SetPresent(1);
        record.SetEnabledAtConsole(1);
        iface().m_bLinkUp = 1;
        iface().m_bReady = 1;
    }
    void TearDown() override { g_LastPttId = m_savedPtt; }

    // Asks the record again at each call instead of keeping a pointer, so it gives whichever
    // interface is current at that moment.
    ChannelInterfaceData& iface() { return *record.GetCurrentInterface(); }
    void MakeTrevi(int unitIdKind) {
        iface().m_nSignalingType = CHAN_SIG_TREVI;
        iface().m_nUnitIdFormat = unitIdKind;
    }
    static std::vector<int> Ids(const FeatureMenu& menu) {
        std::vector<int> out;
        for (const FeatureMenuItem& item : menu)
            out.push_back(item.id);
        return out;
    }
    // Builds a fresh copy of a menu from the resource table, so a test can cut and rename items
    // freely. The lookup result is used unchecked: the menu id must exist.
    static FeatureMenu Resource(int menuId) {
        FeatureMenu menu;
        for (const resources::MenuItemResource& item : *resources::FindMenuResource(menuId))
            menu.push_back({item.commandId, item.text});
        return menu;
    }
    static std::vector<int> Checked(const FeatureMenu& menu) {
        std::vector<int> out;
        for (const FeatureMenuItem& item : menu)
            if (item.checked)
                out.push_back(item.id);
        return out;
    }

    ChannelObjectDbase record{kCh, QStringLiteral("North"), 100, 0};
    RecordingBackEnd backEnd;
    // Declared after backEnd, so the link is taken down before the back-end it points to is
    // destroyed.
    tavro::ScopedLink<MsgBackEnd> link{&backEnd};

private:
    std::uint32_t m_savedPtt = 0;
};

}  // namespace

TEST_F(FeatureActionsTest, RowsSendTheirPressReleaseAndClickCommands) {
    MakeTrevi(7);
    // An empty optional means that the action must send nothing for that row. A row has either a
    // press and release pair or a click command, not both.
    struct Case {
        int row;
        std::optional<SentMsg> press, release, click;
    };
    // In the pairs the last byte is 1 for down and 0 for up. Key numbers do not simply follow the
    // rows: row 15 is key 0 and row 32 is key 17, but rows 33 and 34 are keys 20 and 21, and rows
    // 35 and 36 go back to 18 and 19.
    const std::vector<Case> cases = {
        {8, {}, {}, Cmd({8, kCh})},
        {9, {}, {}, Cmd({9, kCh})},
        {10, {}, {}, Cmd({10, kCh, 1})},
        {11, {}, {}, Cmd({10, kCh, 2})},
        {12, Cmd({11, kCh, 0, 1}), Cmd({11, kCh, 0, 0}), {}},
        {13, Cmd({11, kCh, 1, 1}), Cmd({11, kCh, 1, 0}), {}},
        {14, {}, {}, Cmd({13, kCh})},
        {15, Cmd({12, kCh, 0, 1}), Cmd({12, kCh, 0, 0}), {}},
        {32, Cmd({12, kCh, 17, 1}), Cmd({12, kCh, 17, 0}), {}},
        {33, Cmd({12, kCh, 20, 1}), Cmd({12, kCh, 20, 0}), {}},
        {34, Cmd({12, kCh, 21, 1}), Cmd({12, kCh, 21, 0}), {}},
        {35, Cmd({12, kCh, 18, 1}), Cmd({12, kCh, 18, 0}), {}},
        {36, Cmd({12, kCh, 19, 1}), Cmd({12, kCh, 19, 0}), {}},
        {37, {}, {}, Cmd({15, kCh})},
        {38, {}, {}, Cmd({16, kCh})},
        {39, {}, {}, Cmd({18, kCh})},
        {40, {}, {}, Cmd({19, kCh})},
        {43, {}, {}, Feat({0, 1, kCh, 0, 2, 0})},  // local area: toggled to wide
        {44, {}, {}, Feat({0, 3, kCh, 0, 1, 0})},  // normal: toggled to 1
        {47, {}, {}, Feat({0, 6, kCh, 0, 0})},
        {48, {}, {}, Cmd({21, kCh})},
    };
    // Rows 43 and 44 send the opposite of the stored value, so the start values decide their
    // bytes: area 1 sends 2, and modifier 0 sends 1.
    iface().m_nGroupCallArea = 1;
    iface().m_nGroupCallModifier = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        backEnd.sent.clear();
        // Each row gets all three actions in turn. The return values must agree with the table
        // too, since they tell the caller whether the row has such a command.
        EXPECT_EQ(SendRowPress(record, c.row), c.press.has_value());
        EXPECT_EQ(HasReleaseCommand(c.row), c.release.has_value());
        EXPECT_EQ(SendRowRelease(record, c.row), c.release.has_value());
        EXPECT_EQ(RunRowClick(record, c.row), RowClick::None);
        std::vector<SentMsg> expected;
        for (const auto& m : {c.press, c.release, c.click})
            if (m)
                expected.push_back(*m);
        EXPECT_EQ(backEnd.sent, expected);
    }
    // Menu rows show their menus; the top bar and the keypad rows ask the popup.
    backEnd.sent.clear();
    for (int row : {0, 1, 2, 3, 4, 5, 6, 7, 41, 46})
        EXPECT_EQ(RunRowClick(record, row), RowClick::Menu) << row;
    EXPECT_EQ(RunRowClick(record, 45), RowClick::PrivateIdKeypad);
    EXPECT_EQ(RunRowClick(record, 50), RowClick::Close);
    EXPECT_EQ(RunRowClick(record, 51), RowClick::DefaultPosition);
    EXPECT_EQ(RunRowClick(record, 52), RowClick::SwitchToKeypad);
    for (int row : {2, 42, 49})
        EXPECT_FALSE(SendRowPress(record, row));
    // None of these rows may send by themselves; the returned value leaves the action to the
    // popup.
    EXPECT_TRUE(backEnd.sent.empty());
}

TEST_F(FeatureActionsTest, PressStateFollowsMouseAndSpacePresses) {
    RowPressState s;
    // A key row pressed by the mouse: press sent, state 2; the release of
    // another key row changes nothing; its own release sends and ends the press.
    s.OnPressed(&record, 15, 1100);
    // The control id is kept beside the state, which is how the release of control 1101 can be
    // told from that of 1100.
    EXPECT_EQ(s.State(), RowPressState::kMouse);
    EXPECT_EQ(s.PressedControl(), 1100);
    s.OnReleased(&record, 16, 1101);
    EXPECT_EQ(s.State(), RowPressState::kMouse);
    s.OnReleased(&record, 15, 1100);
    EXPECT_EQ(s.State(), RowPressState::kNone);
    // A matching key release clears the id as well. The click row further down differs: its id
    // stays after the release.
    EXPECT_EQ(s.PressedControl(), 0);
    EXPECT_EQ(backEnd.sent, (std::vector<SentMsg>{Cmd({12, kCh, 0, 1}), Cmd({12, kCh, 0, 0})}));

    // A Space press stays a Space press.
    backEnd.sent.clear();
    // Has to be called before OnPressed, which would otherwise record the press as a mouse press.
    s.SetSpacePress();
    s.OnPressed(&record, 12, 1200);
    EXPECT_EQ(s.State(), RowPressState::kSpace);
    s.OnReleased(&record, 12, 1200);
    EXPECT_EQ(s.State(), RowPressState::kNone);
    // Space sends the same kind of pair as the mouse, one message for the press and one for the
    // release.
    EXPECT_EQ(backEnd.sent.size(), 2u);

    // A click row: the release of any such row ends the press, the id stays.
    s.OnPressed(&record, 8, 1300);
    EXPECT_EQ(s.State(), RowPressState::kMouse);
    s.OnReleased(&record, 9, 1301);
    EXPECT_EQ(s.State(), RowPressState::kNone);
    EXPECT_EQ(s.PressedControl(), 1300);

    // The frequency row and a popup without a record only remember the id.
    backEnd.sent.clear();
    s.OnPressed(&record, kRowFrequency, 1402);
    EXPECT_EQ(s.State(), RowPressState::kNone);
    EXPECT_EQ(s.PressedControl(), 1402);
    // Without a record there is nothing to send to, so the state stays at none while the id is
    // still taken over.
    s.OnPressed(nullptr, 15, 1100);
    EXPECT_EQ(s.State(), RowPressState::kNone);
    EXPECT_EQ(s.PressedControl(), 1100);
    s.OnReleased(nullptr, 15, 1100);
    EXPECT_EQ(s.PressedControl(), 1100);
    EXPECT_TRUE(backEnd.sent.empty());
}

TEST_F(FeatureActionsTest, SetMenuItemCountKeepsTheFirstItem) {
    FeatureMenu menu = Resource(133);
    SetMenuItemCount(menu, 0, resources::ID_SITE_FIRST);
    // A count of 0 still leaves one item.
    EXPECT_EQ(Ids(menu), std::vector<int>{32862});
    SetMenuItemCount(menu, 3, resources::ID_SITE_FIRST, QStringLiteral("Site %u"));
    // The first item keeps its resource text with the ampersand; only the added ones are made from
    // the pattern, with %u replaced by 2 and 3. Ids run on from the first.
    EXPECT_EQ(menu, (FeatureMenu{{32862, QStringLiteral("Site &1")},
                                 {32863, QStringLiteral("Site 2")},
                                 {32864, QStringLiteral("Site 3")}}));
    SetMenuItemCount(menu, 4, resources::ID_SITE_FIRST);
    // Without a pattern an added item has no text, and the caller has to name it.
    EXPECT_EQ(menu.back(), (FeatureMenuItem{32865, QString()}));
}

TEST_F(FeatureActionsTest, MenusArePreparedByMaskTypeAndQueue) {
    // CKR: sixteen items, named, kept by the mask's bits; mask 0 empties it.
    iface().m_ckrNames = {QStringLiteral("Red"), QStringLiteral("Blue"), QStringLiteral("Green")};
    // Bits 0, 2 and 15 are set, and an item's id is 32927 plus its bit: 32927, 32929 and 32942.
    // Blue belongs to bit 1 and goes. Bit 15 has no name in the list of three, so it gets the
    // default CKR 16.
    iface().m_nCkrMask = 0b1000'0000'0000'0101;
    FeatureMenu ckr = Resource(1451);
    EXPECT_EQ(PrepareFeatureMenu(record, ckr), kNoMenuRow);
    EXPECT_EQ(ckr, (FeatureMenu{{32927, QStringLiteral("Red")},
                                {32929, QStringLiteral("Green")},
                                {32942, QStringLiteral("CKR 16")}}));
    iface().m_nCkrMask = 0;
    PrepareFeatureMenu(record, ckr);
    EXPECT_TRUE(ckr.empty());

    // Mode: three items kept by the mode mask; mask 0 empties it.
    iface().m_nDigitalModeKind = 0b101;
    FeatureMenu mode = Resource(1452);
    PrepareFeatureMenu(record, mode);
    EXPECT_EQ(Ids(mode), (std::vector<int>{32943, 32945}));
    iface().m_nDigitalModeKind = 0;
    mode = Resource(1452);
    PrepareFeatureMenu(record, mode);
    EXPECT_TRUE(mode.empty());

    // Call mode: no "Group Call" without talkgroups.
    FeatureMenu callMode = Resource(445);
    iface().m_nTalkgroupCount = 3;
    PrepareFeatureMenu(record, callMode);
    EXPECT_EQ(Ids(callMode), (std::vector<int>{32961, 32962, 32963}));
    iface().m_nTalkgroupCount = 0;
    // The menu prepared before is used again: the item must also be removed from a menu that has
    // already been through this.
    PrepareFeatureMenu(record, callMode);
    EXPECT_EQ(Ids(callMode), (std::vector<int>{32962, 32963}));

    // Frequencies: the count, the first ones named.
    iface().m_nFrequencyCount = 4;
    iface().m_frequencyNames = {QStringLiteral("Fire"), QStringLiteral("Police")};
    FeatureMenu frequency = Resource(132);
    // The returned value is the row that the menu belongs to. Menus without such a row, such as
    // the key menu above, return kNoMenuRow.
    EXPECT_EQ(PrepareFeatureMenu(record, frequency), kRowFrequency);
    EXPECT_EQ(frequency, (FeatureMenu{{32846, QStringLiteral("Fire")},
                                      {32847, QStringLiteral("Police")},
                                      {32848, QStringLiteral("Frequency &3")},
                                      {32849, QStringLiteral("Frequency &4")}}));

    // Unit IDs: ten pushed with the setting at 10 show ten; the setting lowered to 4 shows 4.
    for (int i = 1; i <= 10; ++i)
        record.AddToUnitIdQueue(QStringLiteral("Unit %1").arg(i), Bytes({i, 0, 0, 0}));
    FeatureMenu units = Resource(130);
    EXPECT_EQ(PrepareFeatureMenu(record, units), kRowUnitIdQueue);
    ASSERT_EQ(units.size(), 10u);
    EXPECT_EQ(units.front(), (FeatureMenuItem{32800, QStringLiteral("Unit 10")}));
    EXPECT_EQ(units.back(), (FeatureMenuItem{32809, QStringLiteral("Unit 1")}));
    g_LastPttId = 4;
    // Preparing the same menu again must shorten it as well: ten items become four once the
    // setting is lowered.
    PrepareFeatureMenu(record, units);
    EXPECT_EQ(Ids(units), (std::vector<int>{32800, 32801, 32802, 32803}));

    // Sites and private lines are counted; a foreign menu is left alone.
    record.SetSiteMode(1);
    record.SetInterfaceCount(2);
    FeatureMenu sites = Resource(133);
    EXPECT_EQ(PrepareFeatureMenu(record, sites), kRowSite);
    EXPECT_EQ(Ids(sites), (std::vector<int>{32862, 32863}));
    iface().m_nPrivateLineCount = 6;
    FeatureMenu lines = Resource(134);
    EXPECT_EQ(PrepareFeatureMenu(record, lines), kRowPrivateLine);
    EXPECT_EQ(lines.size(), 6u);
    FeatureMenu other{{1, QStringLiteral("x")}};
    EXPECT_EQ(PrepareFeatureMenu(record, other), kNoMenuRow);
    EXPECT_EQ(other.size(), 1u);
}

TEST_F(FeatureActionsTest, CheckMarksFollowTheInterface) {
    iface().m_nFrequencyCount = 6;
    // Frequencies count from 1, so number 5 is the fifth item: 32846 + 4 = 32850.
    iface().m_nFrequency = 5;
    FeatureMenu frequency = Resource(132);
    PrepareFeatureMenu(record, frequency);
    UpdateFeatureMenuChecks(record, frequency);
    EXPECT_EQ(Checked(frequency), std::vector<int>{32850});

    // CKR 2 with the bit of CKR 1 clear stands at position 1: the second item kept.
    iface().m_nCkrMask = 0b1110;
    iface().m_nSelectedKey = 2;
    FeatureMenu ckr = Resource(1451);
    PrepareFeatureMenu(record, ckr);
    UpdateFeatureMenuChecks(record, ckr);
    EXPECT_EQ(Checked(ckr), std::vector<int>{32929});

    iface().m_nDisplaySize = 1;
    iface().m_nEncryption = 1;
    iface().m_nCallMode = 2;
    iface().m_nTreviStatus = 0;
    // The checked ids follow from the values just set: call mode 2 gives 32960 + 2 = 32962, and
    // status 0 gives the first status item, 32950.
    for (auto [menuId, checked] :
         std::vector<std::pair<int, int>>{{131, 32842}, {135, 32845}, {445, 32962}, {416, 32950}}) {
        FeatureMenu menu = Resource(menuId);
        UpdateFeatureMenuChecks(record, menu);
        EXPECT_EQ(Checked(menu), std::vector<int>{checked}) << menuId;
    }

    // Sites take their names while counted, else no text.
    record.SetSiteMode(1);
    record.SetInterfaceCount(2);
    record.SiteNames() = {QStringLiteral("Hill"), QStringLiteral("Harbour")};
    record.SetSelectedInterface(1);
    // The menu goes in unprepared with all five items, to show what happens to those beyond the
    // two interfaces.
    FeatureMenu sites = Resource(133);
    UpdateFeatureMenuChecks(record, sites);
    EXPECT_EQ(sites, (FeatureMenu{{32862, QStringLiteral("Hill"), false},
                                  {32863, QStringLiteral("Harbour"), true},
                                  {32864, QString(), false},
                                  {32865, QString(), false},
                                  {32866, QString(), false}}));
}

TEST_F(FeatureActionsTest, EveryMenuCommandSendsItsBytes) {
    MakeTrevi(7);
    iface().m_nEncryption = 0;
    record.SetSiteMode(0);
    record.SetSelectedInterface(0);
    // Walks through the whole id range, gaps included, so an id without a command is shown to send
    // nothing and to be reported as unknown.
    for (int id = 32800; id <= 32963; ++id) {
        SCOPED_TRACE(id);
        backEnd.sent.clear();
        const bool known = RunFeatureMenuCommand(record, id);
        std::vector<SentMsg> expected;
        // Offsets differ by group. Frequencies, private lines and call modes count from 1, so
        // 32850 sends frequency 5; keys, digital modes and status values count from 0, so 32929
        // sends key 2.
        if (id >= 32846 && id <= 32861)
            expected = {Cmd({4, kCh, 2, id - 32845})};
        else if (id == 32863 || id == 32864 || id == 32865 || id == 32866)
            expected = {Cmd({5, kCh, id - 32862})};
        else if (id >= 32867 && id <= 32874)
            expected = {Cmd({6, kCh, id - 32866})};
        else if (id == 32845)
            expected = {Cmd({7, kCh})};
        else if (id >= 32927 && id <= 32942)
            expected = {Cmd({17, kCh, id - 32927})};
        else if (id >= 32943 && id <= 32945)
            expected = {Cmd({14, kCh, id - 32943})};
        else if (id >= 32950 && id <= 32960)
            expected = {Feat({0, 5, kCh, 0, id - 32950, 0})};
        else if (id >= 32961)
            expected = {Feat({0, 2, kCh, 0, id - 32960, 0})};
        EXPECT_EQ(backEnd.sent, expected);
        // Known does not mean sent. The ids up to 32809 are commands too, but the unit ID queue is
        // empty here and nothing goes out.
        const bool isCommand =
            (id <= 32809) || (id >= 32841 && id <= 32874) || (id >= 32927 && id <= 32945) || id >= 32950;
        EXPECT_EQ(known, isCommand);
    }
    // Site 0 is the selected one and Clear the current value: nothing went out for
    // them (above); the display sizes are local: the views redo themselves.
    RunFeatureMenuCommand(record, 32841);
    EXPECT_EQ(iface().m_nDisplaySize, 0);

    // The call mode carries the selected site in site mode.
    record.SetSiteMode(1);
    record.SetInterfaceCount(3);
    record.SetSelectedInterface(2);
    backEnd.sent.clear();
    RunFeatureMenuCommand(record, 32962);
    // The fourth byte is the interface, now 2 where the loop above expected 0; the fifth is the
    // mode, 32962 - 32960 = 2.
    EXPECT_EQ(backEnd.sent, std::vector<SentMsg>{Feat({0, 2, kCh, 2, 2, 0})});
}

TEST_F(FeatureActionsTest, UnitIdMenuSendsOnlyValidNewIdsOfTheTreviKinds) {
    for (int i : {1234, 77})  // newest first: 77, 1234
        record.AddToUnitIdQueue(QStringLiteral("label"), Bytes({i & 0xFF, i >> 8, 0, 0}));
    MakeTrevi(7);
    iface().m_csPrivateId = QStringLiteral("1234");
    EXPECT_TRUE(SendQueuedUnitId(record, 0));   // "77"
    EXPECT_FALSE(SendQueuedUnitId(record, 1));  // the current private ID
    EXPECT_FALSE(SendQueuedUnitId(record, 5));  // no such entry: an empty ID fails the check
    ASSERT_EQ(backEnd.sent.size(), 1u);
    EXPECT_EQ(backEnd.sent[0].type, PCCOP_CHANNEL_FEATURE);
    // Only the header is compared here: kind 4, channel 7 and interface 0.
    EXPECT_TRUE(backEnd.sent[0].payload.startsWith(Bytes({0, 4, kCh, 0})));
    backEnd.sent.clear();
    // Format 3 is not one of the Trevi kinds, so the same first entry that was sent above is now
    // held back.
    iface().m_nUnitIdFormat = 3;
    RunFeatureMenuCommand(record, 32800);
    EXPECT_TRUE(backEnd.sent.empty());
}

TEST_F(FeatureActionsTest, VolumeSliderSendsOncePerAction) {
    // A result of -1 means that nothing is to be sent. The state remembers whether a step is
    // waiting for its end, which is why EndTrack gives a value after a step but not after a thumb
    // release that has already sent.
    VolumeSliderState s;
    // A drag: only the thumb's release sends.
    EXPECT_EQ(s.OnAction(SliderAction::ThumbTrack, 3), -1);
    EXPECT_EQ(s.OnAction(SliderAction::ThumbTrack, 5), -1);
    EXPECT_EQ(s.OnAction(SliderAction::ThumbPosition, 6), 6);
    EXPECT_EQ(s.OnAction(SliderAction::EndTrack, 6), -1);
    // Arrow-key or page steps: one value at the end of each action.
    EXPECT_EQ(s.OnAction(SliderAction::Step, 7), -1);
    EXPECT_EQ(s.OnAction(SliderAction::EndTrack, 7), 7);
    EXPECT_EQ(s.OnAction(SliderAction::Step, 8), -1);
    EXPECT_EQ(s.OnAction(SliderAction::EndTrack, 8), 8);
}

TEST_F(FeatureActionsTest, TalkgroupListRefillAndHoldOff) {
    const QString tk = QStringLiteral("Tk not in config");
    const QStringList names{QStringLiteral("Alpha"), QStringLiteral("Bravo"), QStringLiteral("Charlie")};
    // The item data is the talkgroup number from 1, while selected is the index from 0: talkgroup
    // 2 is at index 1.
    TalkgroupList list = RefillTalkgroupList({}, names, 3, 2, tk);
    EXPECT_EQ(list.items, (std::vector<TalkgroupListItem>{{names[0], 1}, {names[1], 2}, {names[2], 3}}));
    EXPECT_EQ(list.selected, 1);
    // A talkgroup missing from the list shows the placeholder, in item-data order.
    list = RefillTalkgroupList(list.items, names, 3, 9, tk);
    EXPECT_EQ(list.items.size(), 4u);
    EXPECT_EQ(list.items[3], (TalkgroupListItem{tk, 9}));
    EXPECT_EQ(list.selected, 3);
    // The next refill rebuilds the list; talkgroup 0 selects nothing.
    list = RefillTalkgroupList(list.items, names, 3, 0, tk);
    EXPECT_EQ(list.items.size(), 3u);
    EXPECT_EQ(list.selected, -1);
    // Items stay as they are when there is no placeholder.
    const std::vector<TalkgroupListItem> kept{{QStringLiteral("Old"), 1}};
    // The old item stays although the names differ. New names are taken over only when the list
    // passed in is empty or contains the placeholder.
    EXPECT_EQ(RefillTalkgroupList(kept, names, 3, 1, tk).items, kept);

    // A talkgroup is sent only if it differs from the current one and the hold-off flag is not
    // set; 0 and 256 are refused as out of range.
    EXPECT_TRUE(ShouldSendTalkgroup(3, 2, false));
    EXPECT_FALSE(ShouldSendTalkgroup(3, 2, true));
    EXPECT_FALSE(ShouldSendTalkgroup(2, 2, false));
    EXPECT_FALSE(ShouldSendTalkgroup(0, 2, false));
    EXPECT_FALSE(ShouldSendTalkgroup(256, 2, false));
}

TEST_F(FeatureActionsTest, RowsTakeTheirChecksAndMarkerToneState) {
    iface().m_nRepeatDisable = 1;
    iface().m_nTakeover = 0;
    iface().m_nGroupCallArea = 2;
    iface().m_nGroupCallModifier = 1;
    EXPECT_EQ(FeatureRowCheck(record, kRowRepeatDisable), 1);
    EXPECT_EQ(FeatureRowCheck(record, kRowTakeover), 0);
    // Area 2, the wide one, counts as checked. The check is not the raw value, which would be 2
    // here.
    EXPECT_EQ(FeatureRowCheck(record, kRowGroupCallArea), 1);
    EXPECT_EQ(FeatureRowCheck(record, kRowGroupCallModifier), 1);
    // -1 tells the caller that the row has no check state at all, as opposed to 0 for unchecked.
    EXPECT_EQ(FeatureRowCheck(record, kRowFrequency), -1);

    // With a first value of 0 the second decides: 255 leaves the row enabled, 3 disables it. A
    // first value of 1 checks the row, 2 disables it, and 7 is no known state, so the result
    // reports that nothing changes.
    record.m_markerTone = {0, 255};
    EXPECT_EQ(MarkerToneRow(record).enabled, true);
    record.m_markerTone = {0, 3};
    EXPECT_EQ(MarkerToneRow(record).enabled, false);
    record.m_markerTone = {1, 3};
    EXPECT_TRUE(MarkerToneRow(record).checked);
    record.m_markerTone = {2, 3};
    EXPECT_FALSE(MarkerToneRow(record).enabled);
    record.m_markerTone = {7, 3};
    EXPECT_FALSE(MarkerToneRow(record).changes);
}
