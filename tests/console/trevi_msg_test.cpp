// The Trevi message (type 89): what each kind stores, which refreshes follow,
// the status-text table, and the messages that are ignored.

#include "console/channel_object_dbase.h"
#include "console/console_state.h"
#include "console/resource_dbase.h"
#include "resources/string_table.h"
#include "tests/console/channel_fakes.h"

#include <functional>

using resdbtest::ViewCall;

namespace {

constexpr int kTreviMsgChannel = 12;

// The fixture drives the real path: Trevi() builds a type 89 payload, Msg::Dispatch() hands it to
// the console, and the test then reads the channel object and the refresh calls recorded in views.
class TreviMsgTest : public chantest::ChannelTest {
protected:
    // An operational Trevi channel configured by a kind 8 message (two talkgroups, format 7).
    ChannelObjectDbase* TreviChannel() {
        // The order matters. Kind 8 has to come first, because other kinds are ignored while the
        // channel is not present. The enabled, link and ready flags then make the interface
        // operational, without which refreshes such as the one of kind 1 are held back.
        ChannelObjectDbase* c = Channel(kTreviMsgChannel);
        Trevi(8, 0, {1, 0x01, 2, 0});
        c->SetEnabledAtConsole(1);
        c->SetInterfaceLinkUp(0, 1);
        c->SetInterfaceReady(0, 1);
        // The setup can cause refreshes of its own. Clearing the recorders last means that a test
        // sees only what its own message caused.
        views.calls.clear();
        frame.calls.clear();
        return c;
    }
    // [0, kind, channel, interface, 0, data...]
    void Trevi(int kind, int iface, std::vector<int> data, int channel = kTreviMsgChannel, int byte4 = 0) {
        // Five header bytes come first, then the data of the kind. Trevi(1, 0, {2}) gives 0, 1,
        // 12, 0, 0, 2. The cast keeps the low eight bits of each int, so values from 128 to 255
        // may be passed as they are.
        QByteArray payload;
        for (int b : {0, kind, channel, iface, byte4})
            payload.append(static_cast<char>(b));
        for (int b : data)
            payload.append(static_cast<char>(b));
        Msg(89, payload).Dispatch();
    }
};

TEST_F(TreviMsgTest, ConfigurationMakesATreviInterface) {
    ChannelObjectDbase* c = Channel(kTreviMsgChannel);
    ASSERT_FALSE(c->IsPresent());
    // The data is the interface count, a flag byte, the talkgroup count and the format choice.
    // 0x07 has bits 0 to 2 set: channel enabled, auxiliary I/O 1 configured, and its kind 1. Bit 3
    // is clear, so auxiliary I/O 2 is not configured.
    Trevi(8, 0, {1, 0x07, 2, 0});
    EXPECT_TRUE(c->IsPresent());
    EXPECT_EQ(c->IsEnabled(), 1);
    EXPECT_EQ(c->m_nAuxIo1State, kFeatureNoValue);
    EXPECT_EQ(c->m_nAuxIo1Kind, 1);
    EXPECT_EQ(c->m_nAuxIo2State, kFeatureNotConfigured);
    const auto* d = c->GetCurrentInterface();
    EXPECT_EQ(d->m_nSignalingType, CHAN_SIG_TREVI);
    EXPECT_EQ(d->m_nUnitIdFormat, 7);
    // kFeatureNoValue means that the feature exists but no value has arrived yet, while
    // kFeatureNotConfigured means that the interface does not have it. Mixing them up would hide
    // the difference between waiting and absent.
    EXPECT_EQ(d->m_nTreviStatus, kFeatureNoValue);
    EXPECT_EQ(d->m_nCallMode, kFeatureNoValue);
    EXPECT_EQ(d->m_nActiveCallType, kFeatureNoValue);
    EXPECT_EQ(d->m_nTalkgroupCount, 2);
    EXPECT_EQ(d->m_talkgroupNames, (QStringList{"Talkgroup 1", "Talkgroup 2"}));
    EXPECT_EQ(d->m_nGroupCallArea, kFeatureNoValue);
    EXPECT_EQ(d->m_nCurrentTalkgroup, kFeatureNoValue);
    EXPECT_EQ(d->m_bMarkerToneAvailable, 1);
    EXPECT_EQ(d->m_nIndicatorLayout, 1);
    // Not operational yet (no link): only refreshes for any interface would pass.
    EXPECT_TRUE(views.calls.empty());

    // Three interfaces: multi-site mode, selection pending.
    Trevi(8, 2, {3, 0x01, 0, 1});
    EXPECT_EQ(c->GetSiteMode(), 2);
    EXPECT_EQ(c->GetInterfaceCount(), 3);
    EXPECT_EQ(c->GetSelectedInterface(), 0xFFFE);
    EXPECT_EQ(c->GetInterface(2)->m_nSignalingType, CHAN_SIG_TREVI);
    // The last data byte chooses the unit ID format: 0 gave format 7 above, 1 gives format 6 here.
    EXPECT_EQ(c->GetInterface(2)->m_nUnitIdFormat, 6);
    EXPECT_EQ(c->GetInterface(2)->m_nGroupCallArea, kFeatureNotConfigured);  // no talkgroups
    EXPECT_EQ(c->GetInterface(2)->m_bMarkerToneAvailable, 0);
    // The flag byte is now 0x01, so the auxiliary I/O that the first message configured is taken
    // away again. Each configuration replaces the channel's flags instead of adding to them.
    EXPECT_EQ(c->m_nAuxIo1State, kFeatureNotConfigured);
}

// One message and its outcome. data holds the bytes after the five header bytes, and codes lists
// the refreshes in the order they must arrive; an empty list means that the value is stored
// without any refresh, as for kind 6.
struct KindCase {
    const char* name;
    int kind;
    std::vector<int> data;
    std::function<void(const ChannelObjectDbase&)> check;
    std::vector<int> codes;
};

TEST_F(TreviMsgTest, EachKindStoresItsValueAndRefreshes) {
    using C = const ChannelObjectDbase&;
    // The check functions capture d by reference, so it must be declared before the table and
    // outlive it.
    auto d = [](C c) { return c.GetCurrentInterface(); };
    const std::vector<KindCase> cases = {
        {"talkgroup",
         0,
         {2, 1},
         [&](C c) {
             EXPECT_EQ(d(c)->m_nCurrentTalkgroup, 2);
             EXPECT_EQ(d(c)->m_nTalkgroupFlag, 1);
         },
         {60, 57}},
        {"group call area", 1, {2}, [&](C c) { EXPECT_EQ(d(c)->m_nGroupCallArea, 2); }, {50}},
        {"call mode", 2, {3}, [&](C c) { EXPECT_EQ(d(c)->m_nCallMode, 3); }, {51}},
        {"active call",
         3,
         {2},
         [&](C c) {
             EXPECT_EQ(d(c)->m_nActiveCallType, 2);
             EXPECT_EQ(c.GetDisplayText(), "Private Call");
         },
         {51, 57}},
        {"modifier", 4, {1}, [&](C c) { EXPECT_EQ(d(c)->m_nGroupCallModifier, 1); }, {52}},
        {"private id, same format",
         5,
         {0, 0, 0, 0, 0x30, 0x39},
         [&](C c) { EXPECT_EQ(d(c)->m_csPrivateId, "12345"); },
         {59, 57}},
        {"private id, new format",
         5,
         {1, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3},
         [&](C c) {
             // A leading 1 switches the interface from format 7 to 6, which is why code 58 comes
             // before the usual 59 and 57. The ID is then three four-byte numbers, high byte
             // first, joined with asterisks. In the case before, a leading 0 keeps format 7 and
             // the closing bytes 0x30, 0x39 read as 0x3039 = 12345.
             EXPECT_EQ(d(c)->m_nUnitIdFormat, 6);
             EXPECT_EQ(d(c)->m_nTreviStatus, kFeatureNotConfigured);
             EXPECT_EQ(d(c)->m_csPrivateId, "1*2*3");
         },
         {58, 59, 57}},
        {"status", 6, {4}, [&](C c) { EXPECT_EQ(d(c)->m_nTreviStatus, 4); }, {}},
        {"status text",
         7,
         {29},
         [&](C c) {
             EXPECT_EQ(c.m_csStatusText, "Radio keyed     ");
             EXPECT_EQ(c.m_bDisplayTimerRunning, 1);
         },
         {57}},
        {"ready", 9, {1}, [&](C c) { EXPECT_EQ(d(c)->m_bReady, 1); }, {62}},
        {"Trevi ready", 11, {1}, [&](C c) { EXPECT_EQ(d(c)->m_bTreviReady, 1); }, {62}},
        {"full state",
         10,
         {1, 0, 2, 1, 0, 1, 1, 0, 0, 0, 4, 0, 0, 0, 5, 0, 0, 0, 6, 3},
         [&](C c) {
             // Kind 10 packs the single values in one message: talkgroup 1 and its flag 0, area 2,
             // call mode 1, active call 0, modifier 1, format choice 1, the numbers 4, 5 and 6,
             // and last a status of 3 that format 6 drops.
             EXPECT_EQ(d(c)->m_nCurrentTalkgroup, 1);
             EXPECT_EQ(d(c)->m_nGroupCallArea, 2);
             EXPECT_EQ(d(c)->m_nCallMode, 1);
             EXPECT_EQ(d(c)->m_nActiveCallType, 0);
             EXPECT_EQ(d(c)->m_nGroupCallModifier, 1);
             EXPECT_EQ(d(c)->m_csPrivateId, "4*5*6");
             EXPECT_EQ(d(c)->m_nTreviStatus, kFeatureNotConfigured);  // format 6 has no status
         },
         {58, 59, 57, 255}},
    };
    for (const KindCase& k : cases) {
        SCOPED_TRACE(k.name);
        // All cases share one channel, so the setup is sent again for each. It puts back format 7
        // after a case that switched to 6; the status case could not store its 4 otherwise.
        ChannelObjectDbase* c = TreviChannel();
        Trevi(k.kind, 0, k.data);
        k.check(*c);
        std::vector<ViewCall> expected;
        for (int code : k.codes)
            expected.push_back({kTreviMsgChannel, RT_CHANNEL, code, -1});
        // The whole list is compared, so a missing, additional or reordered refresh fails the
        // case.
        EXPECT_EQ(views.calls, expected);
    }
}

TEST_F(TreviMsgTest, RefreshesNeedALoadedConfigurationAndTheShownOperationalInterface) {
    ChannelObjectDbase* c = TreviChannel();
    g_ConfigState = 1;
    Trevi(1, 0, {2});
    EXPECT_EQ(c->GetCurrentInterface()->m_nGroupCallArea, 2);  // stored all the same
    g_ConfigState = 3;
    c->SetInterfaceReady(0, 0);
    Trevi(1, 0, {1});
    // One check covers both messages: the first was held back by the configuration state, the
    // second by the interface no longer being ready.
    EXPECT_TRUE(views.calls.empty());
    Trevi(9, 0, {0});  // any interface: refreshed although not operational
    EXPECT_EQ(views.calls, chantest::ChannelCalls(kTreviMsgChannel, {62}));
    views.calls.clear();
    // Even a refresh meant for any interface is dropped once the channel is disabled.
    c->SetEnabled(0);
    Trevi(11, 0, {1});
    EXPECT_TRUE(views.calls.empty());
}

TEST_F(TreviMsgTest, IgnoredMessagesChangeNothing) {
    ChannelObjectDbase* c = TreviChannel();
    auto* d = c->GetCurrentInterface();
    Trevi(1, 0, {2}, kTreviMsgChannel, 1);  // byte 4 not 0
    Trevi(12, 0, {2});                      // no such kind
    Trevi(1, 1, {2});                       // no interface 1
    Trevi(7, 0, {109});                     // no such status code
    Trevi(1, 0, {2}, 13);                   // channel not present
    Trevi(8, 3, {1, 1, 2, 0});              // interface 3 of a one-interface channel
    // The ignored messages carried area 2, while the setup left no value there, so a message that
    // slipped through would show.
    EXPECT_EQ(d->m_nGroupCallArea, kFeatureNoValue);
    EXPECT_EQ(d->m_nTalkgroupCount, 2);
    EXPECT_EQ(d->m_nUnitIdFormat, 7);
    EXPECT_TRUE(c->m_csStatusText.isEmpty());
    EXPECT_FALSE(Channel(13)->IsPresent());
    EXPECT_EQ(c->GetInterfaceCount(), 1);
    EXPECT_TRUE(views.calls.empty());

    // Talkgroup without talkgroups: nothing stored, refreshes all the same.
    Trevi(8, 0, {1, 0x01, 0, 0});
    // The reconfiguration may refresh on its own account; only the calls of the talkgroup message
    // below are of interest.
    views.calls.clear();
    Trevi(0, 0, {1, 0});
    EXPECT_EQ(d->m_nCurrentTalkgroup, kFeatureNotConfigured);
    EXPECT_EQ(views.calls, chantest::ChannelCalls(kTreviMsgChannel, {60, 57}));
}

TEST_F(TreviMsgTest, StatusTextOnlyForTheShownInterface) {
    ChannelObjectDbase* c = TreviChannel();
    Trevi(8, 1, {2, 0x01, 2, 0});
    // The channel now has two interfaces. Interface 0 is selected by hand so that interface 1
    // exists but is not shown; the two status messages then differ in nothing but the interface.
    c->SetSelectedInterface(0);
    views.calls.clear();
    Trevi(7, 1, {0});
    EXPECT_TRUE(c->m_csStatusText.isEmpty());
    Trevi(7, 0, {0});
    EXPECT_EQ(c->m_csStatusText, "Alm:Max fct");
}

TEST_F(TreviMsgTest, StatusTextTable) {
    // Spot checks over every id range of the table, trailing blanks included.
    const std::vector<std::pair<int, QString>> texts = {
        {0, "Alm:Max fct"},         {4, "Alm:Radio init"},     {5, "Alm:opcod state"},
        {17, "Alm:Disptch only"},   {18, "Alm:Ur/Ar out   "},  {44, "GC:Svc active   "},
        {45, "GC:Svc active   "},   {46, "GC:Out of svc   "},  {51, "GC:Mode selected"},
        {52, "GC:Mode selected"},   {62, "PC:Access failed"},  {63, "PC:Trgt no resp "},
        {65, "PC:Invalid fleet "},  {95, "Radio link down "},  {96, "Call ongoing    "},
        {97, "GC not supported"},   {98, "Radio link down "},  {99, "Tx ongoing"},
        {101, "Invalid talk mode"}, {102, "Tk out of range"},  {103, "Tk out of range"},
        {104, "Invalid gc area"},   {105, "Invalid modifier"}, {106, "Invalid modifier"},
        {107, "Invalid svc orig"},  {108, "Internal error"},
    };
    ChannelObjectDbase* c = TreviChannel();
    for (const auto& [code, text] : texts) {
        // Neighbouring codes can share a text, as 44 and 45 do. Without the clearing, a code that
        // stored nothing would pass on the text left by the one before.
        c->m_csStatusText.clear();
        Trevi(7, 0, {code});
        EXPECT_EQ(c->m_csStatusText, text) << code;
    }
}

}  // namespace

namespace {

// The channel's own part of an interface configuration (enabled flag, auxiliary
// I/O) is taken even for an interface the channel does not have; the
// interfaces it has stay as they were and nothing is refreshed.
TEST_F(TreviMsgTest, ConfigurationOfAMissingInterfaceStillSetsTheChannelFlags) {
    ChannelObjectDbase* c = TreviChannel();
    const auto* d = c->GetCurrentInterface();
    // 0x1A is binary 11010: bit 0 clear disables the channel, bits 1 and 3 configure both
    // auxiliary I/Os, bit 2 clear gives the first kind 0 and bit 4 set gives the second kind 1.
    // Five talkgroups and format choice 1 differ from the setup's values, so a leak into interface
    // 0 would be noticed.
    Trevi(8, 3, {1, 0x1A, 5, 1});  // disabled; auxiliary I/O 1 of kind 0, 2 of kind 1
    EXPECT_EQ(c->IsEnabled(), 0);
    EXPECT_EQ(c->m_nAuxIo1State, kFeatureNoValue);
    EXPECT_EQ(c->m_nAuxIo1Kind, 0);
    EXPECT_EQ(c->m_nAuxIo2State, kFeatureNoValue);
    EXPECT_EQ(c->m_nAuxIo2Kind, 1);
    EXPECT_EQ(c->GetInterfaceCount(), 1);
    EXPECT_EQ(d->m_nTalkgroupCount, 2);
    EXPECT_EQ(d->m_nUnitIdFormat, 7);
    EXPECT_TRUE(views.calls.empty());
}

}  // namespace
