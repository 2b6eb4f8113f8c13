// The editing rules of the caller-ID window: ID padding and typed characters,
// channel texts and choices, edit fonts, and what becomes of a row when it is left.
#include "logs/caller_id_editing.h"
#include "console/page_object_dbase.h"
#include "console/resource_dbase.h"
#include "console/resource_types.h"

#include <gtest/gtest.h>

namespace {

// RecordId is 7 for new and stored rows alike, so what makes a row new in these tests is the flag
// given to Begin, not the id.
CallerIDRecord Record(const char* alias, const char* type, const char* id, int channel) {
    CallerIDRecord record;
    record.RecordId = 7;
    record.Alias = QString::fromLatin1(alias);
    record.Type = QString::fromLatin1(type);
    record.ID = QString::fromLatin1(id);
    record.Channel = channel;
    return record;
}

// Padding fills on the left and changes nothing else: "a" as a Zulk Unit becomes "000a" with its
// case kept, and an empty PAVO Message becomes "000". An ID already longer than the limit is
// returned whole, so "12345" as a Portable is not cut to four. A type the table does not know
// leaves the ID alone.
TEST(CallerIdPadding, PadsWithZerosUpToTheTypesLongestIdExceptForTheUnpaddedTypes) {
    struct Case {
        const char* type;
        const char* id;
        const char* padded;
    };
    const Case cases[] = {
        {"Portable", "12", "0012"}, {"Mobile", "1234", "1234"},       {"Zulk Unit", "a", "000a"},
        {"Status", "7", "007"},     {"PAVO Unit", "42", "00000042"},  {"PAVO Message", "", "000"},
        {"DTMF", "12", "12"},       {"Trevi UFMI", "1*2*3", "1*2*3"}, {"Trevi FMID", "5", "5"},
        {"Trevi Status", "9", "9"}, {"Nonsense", "12", "12"},         {"Portable", "12345", "12345"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PadCallerID(QString::fromLatin1(c.type), QString::fromLatin1(c.id)),
                  QString::fromLatin1(c.padded))
            << c.type << " " << c.id;
    }
}

// The kept characters and the length limit come from two functions keyed by the same type name.
// The match is exact in case: "PAVO Unit" takes digits up to 8, while "Pavo Unit" takes nothing
// and has limit 0.
TEST(CallerIdIdFilter, EachTypeLetsThroughItsOwnCharactersAndAnUnknownTypeNone) {
    struct Case {
        const char* type;
        const char* typed;
        const char* kept;
        int limit;
    };
    // For a Zulk Unit "aEfG1" gives "aE1": f and G are dropped and the case of the rest stays as
    // typed. DTMF drops the E from "1aE*#d" but keeps star and hash.
    const Case cases[] = {
        {"Portable", "1a2", "12", 4},
        {"Mobile", "9-9", "99", 4},
        {"Zulk Unit", "aEfG1", "aE1", 4},
        {"Message", "1.5", "15", 3},
        {"Status", "x3", "3", 3},
        {"DTMF", "1aE*#d", "1a*#d", 8},
        {"PAVO Unit", "12F", "12", 8},
        {"PAVO Status", "1*", "1", 3},
        {"PAVO Message", "b2", "2", 3},
        {"Trevi Status", "3#", "3", 3},
        {"Trevi UFMI", "1*22*a3", "1*22*3", 23},
        {"Trevi FMID", "12*3", "123", 13},
        {"", "123", "", 0},
        {"Pavo Unit", "123", "", 0},
    };
    for (const Case& c : cases) {
        const QString type = QString::fromLatin1(c.type);
        EXPECT_EQ(FilterCallerIdText(QString::fromLatin1(c.typed), CallerIDEditAllowedChars(type)),
                  QString::fromLatin1(c.kept))
            << c.type;
        EXPECT_EQ(CallerIDMaxIdLengthForName(type), c.limit) << c.type;
    }
}

// The primary language is the low ten bits of a Windows language id, so 1025 gives 1 (Arabic) and
// 1041 gives 17 (Japanese), whatever the country in the upper bits.
TEST(CallerIdFonts, EditAndGridFontsFollowThePrimaryLanguage) {
    EXPECT_EQ(GetCallerIDEditFontName(1033), QStringLiteral("Arial"));
    EXPECT_EQ(GetCallerIDEditFontName(1025), QStringLiteral("Arabic Transparent"));  // Arabic (Saudi Arabia)
    EXPECT_EQ(GetCallerIDEditFontName(1065), QStringLiteral("Arabic Transparent"));  // Farsi
    EXPECT_EQ(GetCallerIDEditFontName(1037), QStringLiteral("Arial"));               // Hebrew
    EXPECT_EQ(GetCallerIDEditFontName(1041), QStringLiteral("MS UI Gothic"));        // Japanese
    // The grid has a font table of its own: Japanese is edited in MS UI Gothic but listed in Arial
    // Unicode MS.
    EXPECT_EQ(CallerIdGridFontFor(1041).face, QStringLiteral("Arial Unicode MS"));
    EXPECT_DOUBLE_EQ(CallerIdGridFontFor(1025).points, 9.0);
    EXPECT_DOUBLE_EQ(CallerIdGridFontFor(1036).points, 8.25);
}

class CallerIdChannelsTest : public ::testing::Test {
protected:
    // The channel table is a global, so it is reset before and after a test. Channels 3, 5 and 9
    // end up present and enabled, 11 present but disabled, and 12 is created without either flag
    // being set here.
    void SetUp() override {
        ResetResourceDbaseGlobals();
        g_resourceDbase.Clear();
        g_resourceDbase.CreateRecord(3, QStringLiteral("Fire"), RT_CHANNEL, RC_CHANNEL);
        g_resourceDbase.CreateRecord(5, QStringLiteral("Police"), RT_CHANNEL, RC_CHANNEL);
        g_resourceDbase.CreateRecord(9, QStringLiteral("Police"), RT_CHANNEL, RC_CHANNEL);
        g_resourceDbase.CreateRecord(11, QStringLiteral("Parked"), RT_CHANNEL, RC_CHANNEL);
        g_resourceDbase.CreateRecord(12, QStringLiteral("Gone"), RT_CHANNEL, RC_CHANNEL);
        for (int id : {3, 5, 9, 11}) {
            PageObjectDbase* record = g_resourceDbase.FindRecord(RT_CHANNEL, id);
            record->SetPresent(1);
            record->SetEnabled(1);
        }
        g_resourceDbase.FindRecord(RT_CHANNEL, 11)->SetEnabled(0);
    }
    void TearDown() override { ResetResourceDbaseGlobals(); }
};

TEST_F(CallerIdChannelsTest, ChannelTextNamesEnabledChannelsOnly) {
    EXPECT_EQ(CallerIdChannelText(-1), QStringLiteral("All"));
    EXPECT_EQ(CallerIdChannelText(-2), QString());
    EXPECT_EQ(CallerIdChannelText(3), QStringLiteral("Fire"));
    EXPECT_EQ(CallerIdChannelText(9), QStringLiteral("Police"));
    // These numbers fail for different reasons: 11 is disabled, 12 was not marked present and
    // enabled, and 4, 128 and -3 have no record. The caller gets the same text for all of them.
    for (int missing : {11, 12, 4, 128, -3})
        EXPECT_EQ(CallerIdChannelText(missing), QStringLiteral("Label not found")) << missing;
}

TEST_F(CallerIdChannelsTest, ChoicesAreTheEnabledChannelsInOrderAndNamesMapToTheLowestNumber) {
    const std::vector<CallerIdChannelChoice> choices = CallerIdChannelChoices();
    // The assert must stop the test on a wrong size, because the lines below index the vector.
    ASSERT_EQ(choices.size(), 3u);
    EXPECT_EQ(choices[0].channel, 3);
    EXPECT_EQ(choices[1].channel, 5);
    EXPECT_EQ(choices[2].channel, 9);
    // "All" and the empty text map back to the same -1 and -2 that CallerIdChannelText turns into
    // them.
    EXPECT_EQ(ChannelNumberFromText(QStringLiteral("All")), -1);
    EXPECT_EQ(ChannelNumberFromText(QString()), -2);
    EXPECT_EQ(ChannelNumberFromText(QStringLiteral("Fire")), 3);
    // Two channels of one name: the name alone finds the lower one.
    EXPECT_EQ(ChannelNumberFromText(QStringLiteral("Police")), 5);
    // Names are compared with their case. A name without an enabled channel gives -2, the same
    // value as no channel chosen, so a row holding it counts as incomplete.
    EXPECT_EQ(ChannelNumberFromText(QStringLiteral("fire")), -2);
    EXPECT_EQ(ChannelNumberFromText(QStringLiteral("Parked")), -2);
    EXPECT_EQ(ChannelNumberFromText(QStringLiteral("Gone")), -2);
}

using RowEnd = CallerIdRowEdit::RowEnd;

// Finish reports what should become of the row and leaves the record in Working. A new row needs
// alias, type, ID and channel before the answer changes from Discard to Add.
TEST(CallerIdRowEditTest, ANewRowIsAddedOnlyWhenCompleteAndDroppedOtherwise) {
    CallerIdRowEdit row;
    row.Begin(Record("", "", "", -2), true);
    EXPECT_EQ(row.Finish(), RowEnd::Discard);  // never touched

    row.Begin(Record("", "", "", -2), true);
    row.SetAlias(QStringLiteral("  Engine 7 "));
    row.SetType(QStringLiteral("Portable"));
    EXPECT_TRUE(row.SetId(QStringLiteral("7a")) == false);  // not a Portable ID: dropped
    // The type has to be set before the ID, since it decides both the check and the padding: "7"
    // is stored as "0007" for a Portable.
    EXPECT_TRUE(row.SetId(QStringLiteral("7")));
    EXPECT_EQ(row.Working().ID, QStringLiteral("0007"));
    EXPECT_EQ(row.Finish(), RowEnd::Discard);  // still no channel

    // Finish does not end the edit. The same row goes on from where it was, and the channel alone
    // completes it.
    row.SetChannel(5);
    EXPECT_EQ(row.Finish(), RowEnd::Add);
    EXPECT_EQ(row.Working().Alias, QStringLiteral("Engine 7"));
}

// For a stored row the outcomes are Keep when nothing changed, Modify when it is changed and
// complete, and Restore when a change left it incomplete.
TEST(CallerIdRowEditTest, AnExistingRowIsChangedWhenCompleteAndRestoredWhenNot) {
    CallerIdRowEdit row;
    row.Begin(Record("Engine", "Mobile", "0042", 3), false);
    EXPECT_EQ(row.Finish(), RowEnd::Keep);
    row.SetAlias(QStringLiteral("Engine 2"));
    EXPECT_EQ(row.Finish(), RowEnd::Modify);
    // Saved still holds the record given to Begin, so a caller has both the old and the new form
    // for the update.
    EXPECT_EQ(row.Saved().Alias, QStringLiteral("Engine"));

    row.Begin(Record("Engine", "Mobile", "0042", 3), false);
    // An alias of blanks is trimmed to nothing and counts as missing. A new row would be discarded
    // here, but a stored one goes back to its old values.
    row.SetAlias(QStringLiteral("   "));
    EXPECT_EQ(row.Finish(), RowEnd::Restore);
}

// SetType carries the ID over if the new type accepts it: "12" is padded to "0012" for Portable.
// Trevi UFMI refuses that text, so the ID is emptied and has to be typed again.
TEST(CallerIdRowEditTest, ANewTypeRepadsASuitableIdAndEmptiesAnUnsuitableOne) {
    CallerIdRowEdit row;
    row.Begin(Record("A", "Status", "12", 1), false);
    EXPECT_TRUE(row.SetType(QStringLiteral("Portable")));
    EXPECT_EQ(row.Working().ID, QStringLiteral("0012"));
    EXPECT_TRUE(row.SetType(QStringLiteral("Trevi UFMI")));  // "0012" is no UFMI
    EXPECT_EQ(row.Working().ID, QString());
    EXPECT_TRUE(row.IsModified());

    row.Begin(Record("A", "DTMF", "12ab", 1), false);
    // SetId returns whether the stored ID changed, not whether the text was valid. Begin took
    // "12ab" as it stood, so entering the same text still changes it to "12AB"; a second entry
    // changes nothing.
    EXPECT_TRUE(row.SetId(QStringLiteral("12ab")));  // upper-cased
    EXPECT_EQ(row.Working().ID, QStringLiteral("12AB"));
    EXPECT_FALSE(row.SetId(QStringLiteral("12AB")));
}

TEST(CallerIdRowEditTest, TreviIdsAreNormalisedBeforeTheyAreChecked) {
    CallerIdRowEdit row;
    row.Begin(Record("A", "Trevi UFMI", "", 1), false);
    // Leading zeros go from each part between the stars, so "001*02*3" becomes "1*2*3". Checking
    // first would judge a text that is not the one stored.
    EXPECT_TRUE(row.SetId(QStringLiteral("001*02*3")));
    EXPECT_EQ(row.Working().ID, QStringLiteral("1*2*3"));
    row.Begin(Record("A", "Trevi FMID", "", 1), false);
    EXPECT_TRUE(row.SetId(QStringLiteral("0042")));
    EXPECT_EQ(row.Working().ID, QStringLiteral("42"));
}

}  // namespace
