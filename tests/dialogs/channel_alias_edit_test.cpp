// The channel configuration sheet's working copy of the channel name lists and
// the Aliases page's rules without windows: the common channel list rows, the
// alias rows and their storing, the typed-name cleaning, and applying the copy.

#include "console/channel_object_dbase.h"
#include "console/resource_dbase.h"
#include "console/resource_types.h"
#include "dialogs/alias_list_rows.h"
#include "dialogs/chan_alias_edit_manager.h"
#include "dialogs/channel_list_rows.h"
#include "foundation/link.h"
#include "tests/support/console_fakes.h"
#include "tests/support/shell_fakes.h"

#include <gtest/gtest.h>

namespace {

using dialogs::AliasRow;
using testsupport::ViewUpdate;

// The recorders stand in for the views and the paging side. The scoped links are declared after
// the recorders they point to, so they are destroyed first and never refer to a recorder that is
// gone.
class ChannelAliasEditTest : public testing::Test {
protected:
    void SetUp() override {
        // The resource table is global. Clearing it before and after each test keeps channels from
        // leaking between tests, and the default resources supply the records that Channel() looks
        // up. Record pointers must not be kept beyond the test.
        ResetResourceDbaseGlobals();
        g_resourceDbase.CreateDefaultResources();
    }
    void TearDown() override { ResetResourceDbaseGlobals(); }

    // A present, enabled channel with interface 0 of the signalling type.
    static ChannelObjectDbase* Channel(int id, const char* name, int signalingType) {
        // The cast result is used without a check, so the id has to be one of the default channel
        // records.
        auto* record = dynamic_cast<ChannelObjectDbase*>(g_resourceDbase.FindRecord(RT_CHANNEL, id));
        record->SetPresent(1);
        record->SetEnabled(1);
        record->SetName(QString::fromLatin1(name));
        record->GetInterface(0)->m_nSignalingType = signalingType;
        return record;
    }
    // A tone channel with these frequency names.
    static ChannelObjectDbase* ToneChannel(int id, const QStringList& frequencies) {
        ChannelObjectDbase* record = Channel(id, "Tone", CHAN_SIG_TONE);
        // The count and the name list are set together. Applying edits later depends on the count
        // still being the one the working copy was made from.
        record->GetInterface(0)->m_nFrequencyCount = static_cast<int>(frequencies.size());
        record->GetInterface(0)->m_frequencyNames = frequencies;
        return record;
    }

    testsupport::RecordingViews views;
    testsupport::RecordingPaging paging;
    testsupport::RecordingDocument doc;
    tavro::ScopedLink<console::ViewRefreshSink> m_views{&views};
    tavro::ScopedLink<console::PagingLink> m_paging{&paging};
};

TEST_F(ChannelAliasEditTest, ChannelRowsListPresentEnabledChannelsAndTheAlternateInterfacesOfSiteMode2) {
    Channel(1, "Zulu", CHAN_SIG_TONE);
    Channel(2, "Off", CHAN_SIG_TONE)->SetEnabled(0);
    ChannelObjectDbase* multi = Channel(3, "Alpha", CHAN_SIG_CONV_PAVO);
    multi->SetSiteMode(2);
    // Site mode 2 gives a row for each interface, so this channel adds three rows. With one each
    // for channels 1 and 4, and none for the disabled channel 2, that makes five.
    multi->SetInterfaceCount(3);
    multi->GetInterface(1)->m_nSignalingType = CHAN_SIG_TREVI;
    multi->GetInterface(2)->m_nSignalingType = CHAN_SIG_MOBILE;
    ChannelObjectDbase* standby = Channel(4, "Standby", CHAN_SIG_TONE);
    standby->SetSiteMode(1);
    standby->SetInterfaceCount(2);  // not site mode 2: one row

    const std::vector<dialogs::ChannelListRow> rows = dialogs::BuildChannelListRows();
    ASSERT_EQ(rows.size(), 5u);
    // Rows follow the channel numbers and are not sorted by name: Zulu on channel 1 stands before
    // Alpha on channel 3.
    const std::vector<std::pair<QString, std::pair<int, int>>> expected = {{"Zulu", {1, 0}},
                                                                           {"Alpha", {3, 0}},
                                                                           {"Alpha (ALT   1)", {3, 1}},
                                                                           {"Alpha (ALT   2)", {3, 2}},
                                                                           {"Standby", {4, 0}}};
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].m_csName, expected[i].first);
        EXPECT_EQ(rows[i].m_nChannel, expected[i].second.first);
        EXPECT_EQ(rows[i].m_nInterface, expected[i].second.second);
        // Rows of channel 3 must show the signalling of their own interface, not that of interface
        // 0; the other channels here are all tone channels.
        EXPECT_EQ(rows[i].m_csSignaling, g_resourceDbase.FindRecord(RT_CHANNEL, rows[i].m_nChannel) == multi
                                             ? multi->GetSignalingTypeName(rows[i].m_nInterface)
                                             : QStringLiteral("Tone"));
    }
    EXPECT_NE(rows[2].m_csSignaling, rows[3].m_csSignaling);
    // The number is right-aligned to three places after a blank, so 1 gets three blanks in front
    // and 12 gets two.
    EXPECT_EQ(dialogs::AlternateInterfaceName("X", 12), QStringLiteral("X (ALT  12)"));
}

TEST_F(ChannelAliasEditTest, TheWorkingCopyHoldsTwoInterfacesAndTheSiteListOfTheChannel) {
    ChannelObjectDbase* record = Channel(5, "Multi", CHAN_SIG_TONE);
    record->SetSiteMode(2);
    record->SetInterfaceCount(3);
    // Comes after the interface count is set, because the list is built with one name for each of
    // the three interfaces. The name North has to be written afterwards, into the finished list.
    record->RebuildSiteNames(true);
    record->GetInterface(1)->m_nSignalingType = CHAN_SIG_MOBILE;
    record->GetInterface(1)->m_nMobileType = 2;
    record->GetInterface(2)->m_frequencyNames = QStringList{"A", "B"};
    record->SiteNames()[1] = QStringLiteral("North");
    // Built only once the record is complete, since the edit manager works on its own copy of the
    // names.
    ChanAliasEditManager aliases;
    EXPECT_EQ(aliases.GetSiteMode(5), 2);
    EXPECT_EQ(aliases.GetAliasCount(5, 0, ALIAS_SITE), 3);
    EXPECT_EQ(aliases.GetAlias(5, 1, ALIAS_SITE, 1), QStringLiteral("North"));  // the channel's list
    EXPECT_EQ(aliases.GetMobileType(5, 1), 2);
    EXPECT_EQ(aliases.GetMobileType(5, 0), 0);                   // not a mobile interface
    // Interface 2 does have the names A and B in the record, but the copy does not take them.
    EXPECT_EQ(aliases.GetAliasCount(5, 2, ALIAS_FREQUENCY), 0);  // interfaces 0 and 1 only
    // Each set has one argument out of range: channel 128, interface 2, kind 6, index -1 and index
    // 3. Reading gives an empty name and writing has no effect, so callers need no range check of
    // their own.
    for (auto [channel, iface, kind, index] :
         {std::array{128, 0, 0, 0}, std::array{5, 2, 4, 0}, std::array{5, 0, 6, 0}, std::array{5, 0, 4, -1},
          std::array{5, 0, 4, 3}}) {
        EXPECT_TRUE(aliases.GetAlias(channel, iface, kind, index).isEmpty());
        aliases.SetAlias(channel, iface, kind, index, QStringLiteral("x"));  // ignored
    }
    EXPECT_EQ(aliases.GetAliasCount(5, 0, ALIAS_SITE), 3);  // never grows
}

TEST_F(ChannelAliasEditTest, TypedNamesAreCleaned) {
    struct Case {
        const char* typed;
        int kind;
        const char* kept;
        int removed;
    };
    // Outer blanks are trimmed without being counted, whereas removed characters are. For a soft
    // key, " a&" loses its blank, drops the ampersand (one removed) and is put in capitals: "A". A
    // slash is dropped for soft keys but kept in frequency names. Seventeen characters are one too
    // many, and the name is emptied rather than cut, with nothing counted as removed.
    for (const Case& c :
         {Case{" a&", ALIAS_MOBILE_SOFTKEY, "A", 1}, Case{"&&", ALIAS_FREQUENCY, "", 2},
          Case{"  Main  ", ALIAS_FREQUENCY, "Main", 0}, Case{"R&D", ALIAS_SITE, "RD", 1},
          Case{"a/b", ALIAS_MOBILE_SOFTKEY, "AB", 1}, Case{"a/b", ALIAS_FREQUENCY, "a/b", 0},
          Case{"<*>", ALIAS_MOBILE_SOFTKEY, "", 3}, Case{"x:\"|?\\", ALIAS_MOBILE_SOFTKEY, "X", 5},
          Case{"low", ALIAS_TALKGROUP, "low", 0}, Case{"   ", ALIAS_CKR, "", 0},
          Case{"0123456789abcdef", ALIAS_FREQUENCY, "0123456789abcdef", 0},
          Case{"0123456789abcdefg", ALIAS_FREQUENCY, "", 0}}) {
        SCOPED_TRACE(c.typed);
        const dialogs::SanitizedAlias alias = dialogs::SanitizeAlias(QString::fromLatin1(c.typed), c.kind);
        EXPECT_EQ(alias.m_csText, QString::fromLatin1(c.kept));
        EXPECT_EQ(alias.m_nRemoved, c.removed);
    }
    // Soft keys have the short limit of 3; a talkgroup name may have 16 characters.
    EXPECT_EQ(dialogs::AliasEditLimit(ALIAS_MOBILE_SOFTKEY), 3);
    EXPECT_EQ(dialogs::AliasEditLimit(ALIAS_TALKGROUP), 16);
}

TEST_F(ChannelAliasEditTest, TheCkrListShowsTheMaskedKeysAndKeysOutsideTheMaskKeepTheirNames) {
    ChannelObjectDbase* record = Channel(7, "Digital", CHAN_SIG_CONV_PAVO);
    ChannelInterfaceData* data = record->GetInterface(0);
    // 0x0005 has bits 0 and 2 set, so the list has two rows, for keys 1 and 3. The row number and
    // the key index differ from the second row on.
    data->m_nCkrMask = 0x0005;
    data->m_ckrNames.clear();
    for (int i = 0; i < 16; ++i)
        data->m_ckrNames << QStringLiteral("Key %1").arg(i + 1);
    ChanAliasEditManager aliases;
    std::vector<AliasRow> rows = dialogs::BuildAliasRows(aliases, 7, 0, ALIAS_CKR);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].m_csDefaultName, QStringLiteral("CKR 1"));
    EXPECT_EQ(rows[1].m_csDefaultName, QStringLiteral("CKR 3"));
    EXPECT_EQ(rows[1].m_csAlias, QStringLiteral("Key 3"));
    EXPECT_TRUE(dialogs::IsAliasListEditable(aliases, 7, 0, ALIAS_CKR));
    rows[0].m_csAlias = QStringLiteral("Red");
    rows[1].m_csAlias = QStringLiteral("Blue");
    // Storing has to go back through the mask: row 1 belongs to index 2. Writing by row number
    // would put Blue over the name of key 2, which the mask hides.
    dialogs::StoreAliasRows(aliases, 7, 0, ALIAS_CKR, rows);
    EXPECT_EQ(aliases.GetAlias(7, 0, ALIAS_CKR, 0), QStringLiteral("Red"));
    EXPECT_EQ(aliases.GetAlias(7, 0, ALIAS_CKR, 1), QStringLiteral("Key 2"));
    EXPECT_EQ(aliases.GetAlias(7, 0, ALIAS_CKR, 2), QStringLiteral("Blue"));
    EXPECT_EQ(aliases.GetAlias(7, 0, ALIAS_CKR, 15), QStringLiteral("Key 16"));

    aliases.ApplyChanges();
    EXPECT_EQ(data->m_ckrNames[0], QStringLiteral("Red"));
    // The full list is written back, hidden keys included, so their names survive an edit of the
    // visible ones.
    EXPECT_EQ(data->m_ckrNames[1], QStringLiteral("Key 2"));  // a key that comes back with a later mask
    EXPECT_EQ(data->m_ckrNames[2], QStringLiteral("Blue"));

    // Without a mask the list is empty and read-only, and storing it changes nothing.
    data->m_nCkrMask = 0;
    // A new working copy is needed here, as the earlier one was made while the mask was still
    // 0x0005.
    ChanAliasEditManager unmasked;
    EXPECT_TRUE(dialogs::BuildAliasRows(unmasked, 7, 0, ALIAS_CKR).empty());
    EXPECT_FALSE(dialogs::IsAliasListEditable(unmasked, 7, 0, ALIAS_CKR));
    dialogs::StoreAliasRows(unmasked, 7, 0, ALIAS_CKR, {});
    EXPECT_EQ(unmasked.GetAlias(7, 0, ALIAS_CKR, 1), QStringLiteral("Key 2"));
}

TEST_F(ChannelAliasEditTest, RowsCarryTheDefaultNamesAndTheEnableRule) {
    ChannelObjectDbase* single = ToneChannel(1, {"Only"});
    ToneChannel(2, {"F1", "F2"});
    ChannelObjectDbase* trevi = Channel(3, "Trevi", CHAN_SIG_TREVI);
    trevi->GetInterface(0)->m_talkgroupNames = QStringList{"Fire"};
    single->SetSiteMode(3);
    single->SetInterfaceCount(3);
    single->RebuildSiteNames(true);
    ChanAliasEditManager aliases;
    const std::vector<AliasRow> frequencies = dialogs::BuildAliasRows(aliases, 1, 0, ALIAS_FREQUENCY);
    ASSERT_EQ(frequencies.size(), 1u);
    EXPECT_EQ(frequencies[0].m_csDefaultName, QStringLiteral("Frequency 1"));
    // With one frequency the row is still listed but cannot be edited; two make the list editable.
    // Talkgroups follow another rule, where a single one is enough.
    EXPECT_FALSE(dialogs::IsAliasListEditable(aliases, 1, 0, ALIAS_FREQUENCY));  // one frequency
    EXPECT_TRUE(dialogs::IsAliasListEditable(aliases, 2, 0, ALIAS_FREQUENCY));
    EXPECT_TRUE(dialogs::IsAliasListEditable(aliases, 3, 0, ALIAS_TALKGROUP));  // a single talkgroup
    EXPECT_EQ(dialogs::BuildAliasRows(aliases, 3, 0, ALIAS_TALKGROUP)[0].m_csDefaultName,
              QStringLiteral("Talkgroup 1"));
    const std::vector<AliasRow> sites = dialogs::BuildAliasRows(aliases, 1, 0, ALIAS_SITE);
    ASSERT_EQ(sites.size(), 3u);
    EXPECT_EQ(sites[0].m_csDefaultName, QStringLiteral("Main Site"));
    // Row 0 is the main site, so the standby numbers match the row index: row 2 is Standby 2, not
    // Standby 3.
    EXPECT_EQ(sites[2].m_csDefaultName, QStringLiteral("Standby 2"));
}

TEST_F(ChannelAliasEditTest, ApplyingCopiesChangedListsAndRefreshesByWhatChanged) {
    ChannelObjectDbase* tone = ToneChannel(1, {"F1", "F2", "F3"});
    ChannelObjectDbase* mobile = Channel(2, "Mobile", CHAN_SIG_MOBILE);
    ChannelInterfaceData* radio = mobile->GetInterface(0);
    radio->m_nMobileType = 1;
    radio->m_softKeyNames = QStringList{"A", "B"};
    radio->m_mobileKeyNames = QStringList{"K1"};
    {
        // Nothing changed: nothing is applied.
        ChanAliasEditManager aliases;
        // Applying compares with the records first. An untouched copy must neither mark the
        // document as changed nor refresh a view.
        aliases.ApplyChanges();
        EXPECT_EQ(doc.marks, 0);
        EXPECT_TRUE(views.calls.empty());
    }
    ChanAliasEditManager aliases;
    aliases.SetAlias(1, 0, ALIAS_FREQUENCY, 1, QStringLiteral("North"));
    aliases.SetAlias(2, 0, ALIAS_MOBILE_SOFTKEY, 0, QStringLiteral("XY"));
    aliases.ApplyChanges();
    EXPECT_EQ(tone->GetInterface(0)->m_frequencyNames, (QStringList{"F1", "North", "F3"}));
    EXPECT_EQ(radio->m_softKeyNames, (QStringList{"XY", "B"}));
    // Two channels have one changed list each, which gives two marks.
    EXPECT_EQ(doc.marks, 2);
    // The refresh depends on the kind of list: a frequency name needs only the title redone, while
    // a soft key name redoes the whole channel.
    EXPECT_EQ(views.calls, (std::vector<ViewUpdate>{{1, RT_CHANNEL, CHAN_UPD_TITLE, -1},
                                                    {2, RT_CHANNEL, CHAN_UPD_ALL, -1}}));
    EXPECT_EQ(paging.frequencyRefills, 1);

    // A key name alone refreshes the title and leaves the paging frequencies alone.
    views.calls.clear();
    // A fresh copy starts from the names just applied, so the key name is the only difference it
    // finds.
    ChanAliasEditManager keys;
    keys.SetAlias(2, 0, ALIAS_MOBILE_KEY, 0, QStringLiteral("Call"));
    keys.ApplyChanges();
    EXPECT_EQ(radio->m_mobileKeyNames, QStringList{"Call"});
    EXPECT_EQ(views.calls, (std::vector<ViewUpdate>{{2, RT_CHANNEL, CHAN_UPD_TITLE, -1}}));
    // The recorder's count is cumulative: the 1 is left from the frequency edit above, and the key
    // name added nothing.
    EXPECT_EQ(paging.frequencyRefills, 1);
}

// Each edited list has a value that must be unchanged since the copy was made: the frequency
// count, the mobile type or the key mask. If it differs, the whole list is skipped, because its
// positions may no longer mean the same names.
TEST_F(ChannelAliasEditTest, ListsThatNoLongerFitTheRecordAreNotApplied) {
    ChannelObjectDbase* tone = ToneChannel(1, {"F1", "F2", "F3"});
    ChannelObjectDbase* mobile = Channel(2, "Mobile", CHAN_SIG_MOBILE);
    mobile->GetInterface(0)->m_nMobileType = 1;
    mobile->GetInterface(0)->m_softKeyNames = QStringList{"A"};
    ChannelObjectDbase* digital = Channel(3, "Digital", CHAN_SIG_CONV_PAVO);
    digital->GetInterface(0)->m_nCkrMask = 1;
    digital->GetInterface(0)->m_ckrNames = QStringList{"C1"};
    ChanAliasEditManager aliases;
    aliases.SetAlias(1, 0, ALIAS_FREQUENCY, 0, QStringLiteral("New"));
    aliases.SetAlias(2, 0, ALIAS_MOBILE_SOFTKEY, 0, QStringLiteral("Z"));
    aliases.SetAlias(3, 0, ALIAS_CKR, 0, QStringLiteral("Crypto"));
    // The back-end reconfigures the channels while the sheet is open.
    tone->GetInterface(0)->m_nFrequencyCount = 4;
    tone->GetInterface(0)->m_frequencyNames << QStringLiteral("F4");
    mobile->GetInterface(0)->m_nMobileType = 2;
    digital->GetInterface(0)->m_nCkrMask = 3;
    aliases.ApplyChanges();
    EXPECT_EQ(tone->GetInterface(0)->m_frequencyNames[0], QStringLiteral("F1"));
    EXPECT_EQ(mobile->GetInterface(0)->m_softKeyNames, QStringList{"A"});
    EXPECT_EQ(digital->GetInterface(0)->m_ckrNames, QStringList{"C1"});
    // A skipped list leaves no trace: no mark, no refresh and no refill of the paging frequencies.
    EXPECT_EQ(doc.marks, 0);
    EXPECT_TRUE(views.calls.empty());
    EXPECT_EQ(paging.frequencyRefills, 0);
}

}  // namespace
