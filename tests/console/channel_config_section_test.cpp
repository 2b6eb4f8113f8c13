// The channel record's section of the configuration file: written, read back,
// the older versions, a changed signalling and damaged alias lines.

#include "console/channel_object_dbase.h"
#include "console/console_state.h"
#include "tests/console/channel_fakes.h"

namespace {

// Writes a channel's section to text, reads that or a hand-built section back, and checks the
// record, the converted flag and the message boxes. Analog() puts the channel in a known state,
// Section() builds the text for a layout version, and Read() passes it to ReadConfig the way
// ReadConfig expects it, without its first two lines. Damage shows up as the box number below in
// boxes.posted, while an older layout only sets g_bConfigConverted. Both outlive a single read, so
// loops that check them reset them for each case.
constexpr int kCorruptedText = 294;

class ChannelConfigSectionTest : public chantest::ChannelTest {
protected:
    // An analog channel with two frequencies and a laid-out interface.
    ChannelObjectDbase* Analog(int id) {
        // The order matters: the count is set and the old names are cleared before the rebuild, so
        // the channel has exactly the default names "Frequency 1" and "Frequency 2", even when a
        // loop prepares the same channel again.
        ChannelObjectDbase* channel = Operational(id, CHAN_SIG_TONE);
        ChannelInterfaceData* data = channel->GetInterface(0);
        data->m_nFrequency = 0;
        data->m_nFrequencyCount = 2;
        data->m_frequencyNames.clear();
        channel->RebuildFrequencyNames(0);
        data->ResetLayout();
        return channel;
    }
    static QString Written(const ChannelObjectDbase* channel) {
        StringLineWriter out;
        channel->WriteConfig(out);
        return out.Text();
    }
    // Reads a section's text (head and channel line included) into channel.
    static void Read(ChannelObjectDbase* channel, const QString& text) {
        QStringList lines = text.split(QLatin1Char('\n'));
        // Takes the number out of the head: "[CHANNEL_DATABASE_OBJECT_5 - 2730]" leaves "2730]"
        // after the separator, and dropping the bracket gives 2730. ReadConfig gets it as an
        // argument and starts reading at the third line, so the text must have at least the head
        // and channel lines.
        const int head = lines[0].section(QLatin1String(" - "), 1).chopped(1).toInt();
        lines.removeFirst();
        lines.removeFirst();
        StringListLineReader reader(lines);
        channel->ReadConfig(reader, head);
    }
    // A section of one interface of the given version's layout.
    static QString Section(int version, const QString& elementLines, const QString& aliases = {}) {
        // The head number carries the version: 2725 + 5 = 2730. The line "1 9" holds the number of
        // interface parts and the volume.
        QString text = QStringLiteral("[CHANNEL_DATABASE_OBJECT_5 - %1]\n4\n1 9\n").arg(2725 + version);
        if (version >= 3)
            text += QStringLiteral("[BEGIN_CHAN_ALIAS_0 - 5200]\n[END_CHAN_ALIAS_0 - 5225]\n");
        // This settings line has to fit the channel Analog() prepares; a differing one makes the
        // read reset the layout, as the changed-signalling test shows.
        return text + QStringLiteral("0 2 0 0 0 0\n") + elementLines +
               QStringLiteral("[BEGIN_CHAN_IF_ALIAS_0 - 2750]\n") + aliases +
               QStringLiteral("[END_CHAN_IF_ALIAS_0 - 2775]\n");
    }
    // Consecutive values on one line, so a value read back tells its position: with first = 100, a
    // result of 110 came from index 10.
    static QString Numbers(int count, int first) {
        QStringList values;
        for (int i = 0; i < count; ++i)
            values << QString::number(first + i);
        return values.join(QLatin1Char(' ')) + QLatin1Char('\n');
    }
};

TEST_F(ChannelConfigSectionTest, WrittenSectionReadsBackToTheSameText) {
    ChannelObjectDbase* channel = Analog(4);
    ChannelInterfaceData* data = channel->GetInterface(0);
    channel->SetVolume(11);
    channel->m_nVolume = 11;
    data->m_frequencyNames[1] = "North";
    channel->SiteNames()[0] = "Hilltop";
    data->m_nDisplaySize = 3;
    data->m_elementLayout[2] = 7;
    data->m_elementLayout[50] = 9;
    channel->NormalizeInterfaceSettings(0);
    const QString text = Written(channel);
    // An alias line holds a kind, an index from zero and the name: "6 0 Hilltop" is the first
    // site, and "3 1 North" below is the second frequency.
    EXPECT_TRUE(
        text.startsWith("[CHANNEL_DATABASE_OBJECT_5 - 2730]\n4\n1 11\n[BEGIN_CHAN_ALIAS_0 - 5200]\n"
                        "6 0 Hilltop\n[END_CHAN_ALIAS_0 - 5225]\n"))
        << text.toStdString();
    EXPECT_TRUE(text.contains("[BEGIN_CHAN_IF_ALIAS_0 - 2750]\n3 1 North\n[END_CHAN_IF_ALIAS_0 - 2775]\n"));
    EXPECT_FALSE(text.contains("Frequency 1"));  // names equal to their default are not written

    // A copy, not a reference: ResetLayout overwrites the array in place, and the check after
    // reading needs the values as written.
    const std::array<ChanElementsPosAndSizesEnum, 58> layout = data->m_elementLayout;
    data->ResetLayout();
    // Everything to be restored is first set to something else, so a read that skipped a field
    // would fail.
    data->m_frequencyNames[1] = "Frequency 2";
    channel->SiteNames()[0] = "Main Site";
    channel->m_nVolume = 3;
    g_bConfigConverted = 0;
    Read(channel, text);
    EXPECT_EQ(data->m_elementLayout, layout);
    EXPECT_EQ(data->m_frequencyNames[1], "North");
    EXPECT_EQ(channel->GetSiteNames()[0], "Hilltop");
    EXPECT_EQ(channel->GetVolume(), 11);
    EXPECT_EQ(Written(channel), text);
    EXPECT_EQ(g_bConfigConverted, 0);
    EXPECT_TRUE(boxes.posted.empty());
}

TEST_F(ChannelConfigSectionTest, OlderVersionsStore255ForWhatTheyLackAndMarkTheFile) {
    // Version 5 puts three values on lines of their own and 46 more on a fourth, here 100 to 145.
    const QString v5Elements = "50\n51\n52\n" + Numbers(46, 100);
    const struct {
        int version;
        QString elements;
        bool marks;
    } cases[] = {
        {0, Numbers(30, 100), true}, {1, Numbers(28, 100), true}, {2, Numbers(45, 100), true},
        {3, Numbers(45, 100), true}, {4, v5Elements, true},       {5, v5Elements, false},
    };
    for (const auto& c : cases) {
        ChannelObjectDbase* channel = Analog(4);
        // A value neither in the file nor equal to 255, so the check of entry 53 proves that
        // reading stored something there.
        channel->GetInterface(0)->m_elementLayout[53] = 5;
        g_bConfigConverted = 0;
        Read(channel, Section(c.version, c.elements));
        const auto& e = channel->GetInterface(0)->m_elementLayout;
        EXPECT_EQ(g_bConfigConverted, c.marks ? 1 : 0) << c.version;
        EXPECT_TRUE(boxes.posted.empty()) << c.version;
        // Entry 2 is always the first value; 0 and 1 are never read.
        EXPECT_EQ(e[0], 0);
        EXPECT_EQ(e[1], 1);
        if (c.version <= 1) {
            for (int k = 25; k <= 42; ++k)
                EXPECT_EQ(e[k], 255) << c.version << " entry " << k;
            for (int k = 50; k <= 53; ++k)
                EXPECT_EQ(e[k], 255) << c.version << " entry " << k;
        }
        // Entries 15 and 16 (always shown) sit at each version's own place on the line.
        const int at15 = c.version == 0 ? 12 : 10;
        // The values start at 100, so the expected number is 100 plus the index on the line:
        // version 0 has entry 15 at index 12 and gives 112, the others have it at index 10 and
        // give 110.
        EXPECT_EQ(e[15], 100 + at15) << c.version;
        EXPECT_EQ(e[16], 101 + at15) << c.version;
        // The marker tone (entry 53, shown) comes with versions 4 and 5; older ones store 255.
        EXPECT_EQ(e[53], c.version >= 4 ? 145 : 255) << c.version;
    }
}

TEST_F(ChannelConfigSectionTest, ChangedSignallingResetsTheLayoutAndNamesTheChannel) {
    ChannelObjectDbase* channel = Analog(4);
    const QString text = Written(channel).replace("\n0 2 0 0 0 0\n", "\n0 3 0 5 0 0\n");
    // Neither the 9 set here nor the 50 in the file may remain in entry 2, which tells a real
    // reset from a skipped or a completed read.
    channel->GetInterface(0)->m_elementLayout[2] = 9;
    Read(channel,
         Section(5, "50\n51\n52\n" + Numbers(46, 1), "3 0 Renamed\n").replace("0 2 0 0 0 0", "0 3 0 5 0 0"));
    ChannelInterfaceData* data = channel->GetInterface(0);
    EXPECT_EQ(data->m_elementLayout[2], 255);  // reset, not the value read
    // The alias "3 0 Renamed" in the same section is not applied either.
    EXPECT_EQ(data->m_frequencyNames[0], "Frequency 1");
    // The mismatch is reported as a composed text with the channel's name in it, not as the
    // numbered corruption box, so boxes.posted stays empty.
    ASSERT_EQ(boxes.postedTexts.size(), 1u);
    EXPECT_TRUE(boxes.postedTexts[0].contains("\"" + channel->GetName() + "\""));
    EXPECT_TRUE(boxes.postedTexts[0].contains("do not match"));
    EXPECT_TRUE(boxes.posted.empty());
    (void)text;
}

// Extra spaces between the fields are accepted and a name is cut to 16 characters, giving "A name
// far longe". Index 2 is just past the two frequencies and is ignored, as are an empty line and a
// line without a name. An unknown kind such as 9, or index 255, counts as damage.
TEST_F(ChannelConfigSectionTest, AliasLinesRenameWhatExistsAndDamagedOnesMarkCorruption) {
    const QString elements = "50\n51\n52\n" + Numbers(46, 1);
    const struct {
        const char* aliases;
        const char* frequency1;
        const char* frequency2;
        bool corrupted;
    } cases[] = {
        {"3 0 North\n", "North", "Frequency 2", false},
        {"3  1   A name far longer than sixteen\n", "Frequency 1", "A name far longe", false},
        {"3 2 Beyond\n", "Frequency 1", "Frequency 2", false},
        {"9 0 Nine\n", "Frequency 1", "Frequency 2", true},
        {"3 255 Big\n", "Frequency 1", "Frequency 2", true},
        {"\n3 0\n", "Frequency 1", "Frequency 2", false},
    };
    for (const auto& c : cases) {
        ChannelObjectDbase* channel = Analog(4);
        boxes.posted.clear();
        Read(channel, Section(5, elements, QString::fromLatin1(c.aliases)));
        const auto& names = channel->GetInterface(0)->m_frequencyNames;
        EXPECT_EQ(names[0], c.frequency1) << c.aliases;
        EXPECT_EQ(names[1], c.frequency2) << c.aliases;
        // The whole list is compared, so a damaged line must post the box exactly once.
        EXPECT_EQ(boxes.posted, c.corrupted ? std::vector<int>{kCorruptedText} : std::vector<int>{})
            << c.aliases;
    }
}

TEST_F(ChannelConfigSectionTest, BadHeadLinesAndShortValueLinesMarkCorruption) {
    // Three kinds of damage: a third line without numbers, a version 5 section with one of its
    // three single-value lines gone, and a version 1 line with 27 values instead of 28.
    for (const QString& text : {QString("[CHANNEL_DATABASE_OBJECT_5 - 2730]\n4\nnothing\n"),
                                Section(5, "50\n51\n" + Numbers(46, 1)), Section(1, Numbers(27, 1))}) {
        ChannelObjectDbase* channel = Analog(4);
        boxes.posted.clear();
        Read(channel, text);
        EXPECT_EQ(boxes.posted, std::vector<int>{kCorruptedText}) << text.toStdString();
    }
}

// Main/standby sites count two interfaces but hold one object: the second
// part of the file is skipped through its end head, nothing is corrupted.
TEST_F(ChannelConfigSectionTest, PartsOfInterfacesWithoutAnObjectAreSkippedCleanly) {
    ChannelObjectDbase* channel = Analog(4);
    channel->SetSiteMode(1);
    channel->SetInterfaceCount(2);
    channel->RebuildSiteNames(false);
    const QString one = Section(5, "50\n51\n52\n" + Numbers(46, 1), "3 0 First\n");
    QString text = one;
    // Announces two interface parts, so the reader goes on to the second one appended below.
    text.replace("\n1 9\n", "\n2 9\n");
    // Copies only what follows the site alias block, since that block appears once per section and
    // the interface part repeats. With the name changed to "Second", a part wrongly applied to
    // interface 0 would show in its frequency name.
    text += one.section("[END_CHAN_ALIAS_0 - 5225]\n", 1).replace("First", "Second");
    StringListLineReader reader(text.split('\n').mid(2));
    channel->ReadConfig(reader, 2730);
    EXPECT_EQ(channel->GetInterface(0)->m_frequencyNames[0], "First");
    EXPECT_TRUE(boxes.posted.empty());
    QString rest;
    // The text ends in a newline, so split leaves one empty string at the end. Reading exactly
    // that shows that no line of the second part was left over.
    ASSERT_TRUE(reader.ReadString(rest));
    EXPECT_EQ(rest, "");  // the whole section was consumed
}

// A main/standby channel counts two sites in one interface object: its written
// section counts the one part it holds, so a second section after it reads
// without a box and is left for the next reader.
TEST_F(ChannelConfigSectionTest, MainStandbyChannelWritesOnePartAndReadsBackAlone) {
    ChannelObjectDbase* channel = Analog(4);
    channel->SetSiteMode(1);
    channel->SetInterfaceCount(2);
    channel->RebuildSiteNames(false);
    // The rest depends on this: two sites are counted, but there is no second interface object to
    // write.
    ASSERT_EQ(channel->GetInterface(1), nullptr);
    channel->GetInterface(0)->m_frequencyNames[1] = "North";
    const QString text = Written(channel);
    EXPECT_TRUE(text.startsWith("[CHANNEL_DATABASE_OBJECT_5 - 2730]\n4\n1 ")) << text.toStdString();

    const QString next = QStringLiteral("[CHANNEL_DATABASE_OBJECT_5 - 2730]");
    // The head of a following section is appended as bait: a reader that expected a second part
    // would consume it, and it could not be read back below.
    StringListLineReader reader((text + next + QLatin1Char('\n')).split('\n').mid(2));
    channel->GetInterface(0)->m_frequencyNames[1] = "Frequency 2";
    channel->ReadConfig(reader, 2730);
    EXPECT_TRUE(boxes.posted.empty());
    EXPECT_EQ(channel->GetInterface(0)->m_frequencyNames[1], "North");
    QString rest;
    ASSERT_TRUE(reader.ReadString(rest));
    EXPECT_EQ(rest, next);
    // The round trip is stable: writing the channel after the read gives the same text, again with
    // one part.
    EXPECT_EQ(Written(channel), text);
}

}  // namespace
