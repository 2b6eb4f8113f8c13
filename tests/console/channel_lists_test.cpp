/*
 * Exercises the summary list and the receiver list against real channel records, including the
 * summary section's round trip through a UTF-16 file. Tests first make channels present and
 * enabled, because the summary list turns others away. They then change a list and check both its
 * own contents and what it wrote into the channels' interfaces. The fixture creates the default
 * records before it fetches the two lists that the tests share.
 */
#include "console/channel_object_dbase.h"
#include "console/receiver_list_dbase.h"
#include "console/resource_dbase.h"
#include "console/summary_list_dbase.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "tests/console/resdb_fakes.h"
#include "tests/console/resdb_utf16_file.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

using namespace resdbtest;

namespace {

ChannelObjectDbase* channel(int id) {
    return static_cast<ChannelObjectDbase*>(g_resourceDbase.FindRecord(RT_CHANNEL, id));
}

ChannelObjectDbase* configureChannel(int id, int interfaces = 1) {
    ChannelObjectDbase* record = channel(id);
    record->SetPresent(1);
    record->SetEnabled(1);
    if (interfaces > 1) {
        // The mode has to come before the count: in site mode 0 a channel holds its interface
        // count at 1, so the second interface would not exist.
        record->SetSiteMode(2);
        record->SetInterfaceCount(interfaces);
    }
    return record;
}

// Reads the list by position, which is what true asks of FindChannel; with false the number is a
// channel id. The result keeps list order, so adding 7 and then 5 gives {7, 5}.
std::vector<int> ids(const SummaryListObjectDbase& list) {
    std::vector<int> out;
    for (int i = 0; i < list.GetChannelCount(); ++i)
        out.push_back(list.FindChannel(i, true)->GetId());
    return out;
}

// A configuration line as the reader sees it, in a real UTF-16 file.
class LineFile {
public:
    explicit LineFile(const QString& line) : m_path(m_dir.file("section.dmo")) {
        // The writer is a temporary that is gone at the end of this statement, before a test opens
        // the path with a reader.
        Utf16Writer(m_path).WriteString(line);
    }
    QString path() const { return m_path; }

private:
    // Must stay declared before m_path, whose initializer calls m_dir.file; members are
    // initialized in declaration order.
    testsupport::TempDir m_dir;
    QString m_path;
};

}  // namespace

class ChannelListTest : public ResdbTest {
protected:
    void SetUp() override {
        ResdbTest::SetUp();
        CreateDefaults();
        // Fetched only after CreateDefaults, which makes the records. The database keeps them; the
        // fixture just borrows the pointers.
        summary = static_cast<SummaryListObjectDbase*>(g_resourceDbase.GetRecord(RT_SUMMARY_LIST, 0));
        receivers = static_cast<ReceiverListObjectDbase*>(g_resourceDbase.GetRecord(RT_RECEIVER_LIST, 0));
    }
    SummaryListObjectDbase* summary = nullptr;
    ReceiverListObjectDbase* receivers = nullptr;
};

TEST_F(ChannelListTest, ChannelListTakesPresentEnabledChannelsOnce) {
    configureChannel(5);
    configureChannel(7);
    channel(9)->SetPresent(1);
    channel(9)->SetEnabled(0);

    summary->AddChannel(7);
    summary->AddChannel(5);
    summary->AddChannel(7);
    summary->AddChannel(9);   // present, not enabled
    summary->AddChannel(11);  // not present
    summary->AddChannel(500);
    // Five of the six adds name 7, 5, a repeat, or a channel that is not usable, and 500 has no
    // channel to offer, so two entries remain in the order they were added, not sorted by id.
    EXPECT_EQ(ids(*summary), (std::vector<int>{7, 5}));
    EXPECT_TRUE(summary->ContainsChannel(5));
    EXPECT_FALSE(summary->ContainsChannel(9));
    EXPECT_EQ(summary->FindChannel(5, false), channel(5));
    // Two entries fill positions 0 and 1, so 2 is the first position past the end; it and -1 both
    // give null.
    EXPECT_EQ(summary->FindChannel(2, true), nullptr);
    EXPECT_EQ(summary->FindChannel(-1, true), nullptr);

    summary->AddChannelRecord(nullptr);
    summary->AddChannelRecord(channel(9));
    EXPECT_EQ(summary->GetChannelCount(), 2);

    // The receiver list reports whether a call changed it: 1 for the first add or remove of
    // channel 5, 0 for the repeat.
    EXPECT_EQ(receivers->AddChannel(5), 1);
    EXPECT_EQ(receivers->AddChannel(5), 0);
    EXPECT_EQ(receivers->RemoveChannel(5), 1);
    EXPECT_EQ(receivers->RemoveChannel(5), 0);

    summary->RemoveChannel(7);
    EXPECT_EQ(ids(*summary), (std::vector<int>{5}));
    summary->RemoveAllChannels();
    EXPECT_EQ(summary->GetChannelCount(), 0);
}

TEST_F(ChannelListTest, SummarySectionIsWrittenAsUtf16AndReadBack) {
    for (int id : {0, 5, 7, 127})
        configureChannel(id);
    for (int id : {0, 5, 7, 127})
        summary->AddChannel(id);

    testsupport::TempDir dir;
    const QString path = dir.file("console.dmo");
    {
        // The inner scope destroys the writer before the file is read back below.
        Utf16Writer writer(path);
        summary->WriteConfig(writer);
    }
    const QString expected = "[SUMMARY_LIST_CHANNELS_0 - 3150]\r\n0 5 7 127\r\n";
    // The length is given because these are raw bytes: the little-endian UTF-16 mark. Each
    // character then follows as its low byte and a zero, so '[' becomes 5B 00. That works only
    // because the expected text is plain ASCII.
    QByteArray bytes("\xFF\xFE", 2);
    for (QChar c : expected)
        bytes.append(static_cast<char>(c.unicode())).append('\0');
    EXPECT_EQ(testsupport::readFile(path), bytes);

    summary->RemoveAllChannels();
    channel(7)->SetEnabled(0);  // a channel no longer enabled is skipped without a message
    Utf16Reader reader(path);
    QString head;
    // The caller consumes the heading; ReadConfig starts at the line of channel ids after it, and
    // is told the section's id separately.
    ASSERT_TRUE(reader.ReadString(head));
    EXPECT_EQ(head, "[SUMMARY_LIST_CHANNELS_0 - 3150]");
    summary->ReadConfig(reader, 3150);
    EXPECT_EQ(ids(*summary), (std::vector<int>{0, 5, 127}));
    EXPECT_TRUE(boxes.posted.empty());
}

TEST_F(ChannelListTest, EmptySummaryListWritesNothing) {
    testsupport::TempDir dir;
    const QString path = dir.file("console.dmo");
    {
        Utf16Writer writer(path);
        summary->WriteConfig(writer);
    }
    EXPECT_TRUE(testsupport::readFile(path).isEmpty());
}

TEST_F(ChannelListTest, SummarySectionReadingOfOddLines) {
    for (int id : {0, 5, 12})
        configureChannel(id);
    struct Case {
        const char* line;
        std::vector<int> channels;
        bool corrupt;
    };
    // Words that are no usable channel are skipped and reading goes on, so "12 5 y 0 z" still
    // yields 12, 5 and 0. In these rows the message appears only when the last word is not a
    // number: "0 x" posts it, "x 5" does not. Repeats, extra spaces, a plus sign, a negative
    // number and one too large for 32 bits pass silently.
    const Case cases[] = {
        {"0 x", {0}, true},
        {"x 5", {5}, false},
        {"  12  5", {12, 5}, false},
        {"0 5 ", {0, 5}, false},
        {"5 5 0", {5, 0}, false},
        {"", {}, false},
        {"12 5 y 0 z", {12, 5, 0}, true},
        {"99999999999 5", {5}, false},
        {"5 -3", {5}, false},
        {"+12", {12}, false},
    };
    for (const Case& c : cases) {
        // Cleared per row, so a message from an earlier row cannot satisfy or spoil this one.
        boxes.posted.clear();
        summary->AddChannel(12);  // the list is emptied before reading
        LineFile file(c.line);
        Utf16Reader reader(file.path());
        summary->ReadConfig(reader, 3150);
        EXPECT_EQ(ids(*summary), c.channels) << c.line;
        EXPECT_EQ(boxes.posted, c.corrupt ? std::vector<int>{294} : std::vector<int>{}) << c.line;
    }
    EXPECT_EQ(resources::LoadString(IDS_CONFIG_CORRUPTED),
              "The configuration file is corrupted and some data is invalid.\nPlease contact your system "
              "administrator.");
}

TEST_F(ChannelListTest, SummarySectionOfOtherIdLeavesListAlone) {
    configureChannel(5);
    summary->AddChannel(5);
    LineFile file("0");
    Utf16Reader reader(file.path());
    // With an id other than 3150, ReadConfig neither empties the list nor consumes a line.
    summary->ReadConfig(reader, 3151);
    EXPECT_EQ(ids(*summary), std::vector<int>{5});
    QString line;
    EXPECT_TRUE(reader.ReadString(line));  // nothing was read
    EXPECT_EQ(line, "0");
}

TEST_F(ChannelListTest, ReceiverCellsKeepChannelInterfacesInStep) {
    ChannelObjectDbase* four = configureChannel(4, 2);
    // The third argument is a bit mask of interfaces, 1 for the first and 3 for both, and the
    // fourth is the position in the voting lists. Cell 1 is only on interface 0, so interface 1
    // holds -1 at position 0 to keep the positions of cells 2 and 3 aligned.
    receivers->AddCell(1, 4, 1, 0, "North", 2, 1, 0);
    receivers->AddCell(2, 4, 3, 1, "East", 2, 1, 1);
    receivers->AddCell(3, 4, 3, 2, "South", 0, 0, 1);
    EXPECT_EQ(four->GetInterface(0)->m_votingReceivers, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(four->GetInterface(1)->m_votingReceivers, (std::vector<int>{-1, 2, 3}));

    // A second add on a used slot changes nothing.
    receivers->AddCell(2, 4, 1, 5, "Other", 0, 0, 0);
    EXPECT_EQ(receivers->GetCellName(2), "East");

    receivers->RemoveCell(2);
    EXPECT_FALSE(receivers->HasCell(2));
    // Removing position 1 closes the gap: cell 3 moves from 2 to 1 while cell 1, which stood
    // before it, stays at 0. The -1 on interface 1 stays too, so both lists remain in step.
    EXPECT_EQ(receivers->GetCellPosition(3), 1);
    EXPECT_EQ(receivers->GetCellPosition(1), 0);
    EXPECT_EQ(four->GetInterface(0)->m_votingReceivers, (std::vector<int>{1, 3}));
    EXPECT_EQ(four->GetInterface(1)->m_votingReceivers, (std::vector<int>{-1, 3}));

    // Moving from both interfaces to the first leaves the second's list.
    receivers->UpdateCell(3, 4, 1, 1, "South", 4, 0, 1);
    EXPECT_EQ(four->GetInterface(0)->m_votingReceivers, (std::vector<int>{1, 3}));
    EXPECT_EQ(four->GetInterface(1)->m_votingReceivers, (std::vector<int>{-1}));
    EXPECT_EQ(receivers->GetCellStatus(3), 4);

    receivers->UpdateCell(7, 4, 1, 1, "None", 4, 0, 1);  // empty slot
    EXPECT_FALSE(receivers->HasCell(7));
}

TEST_F(ChannelListTest, ReceiverCellReadsAndStatus) {
    configureChannel(2);
    // Slot 511 is the last one; 512 and -1 fall just outside on either side and are ignored.
    receivers->AddCell(511, 2, 1, 0, "Hill", 3, 1, 1);
    receivers->AddCell(512, 2, 1, 1, "Beyond", 3, 1, 1);
    receivers->AddCell(-1, 2, 1, 1, "Before", 3, 1, 1);
    EXPECT_TRUE(receivers->HasCell(511));
    EXPECT_FALSE(receivers->HasCell(512));
    EXPECT_FALSE(receivers->HasCell(-1));
    EXPECT_EQ(channel(2)->GetReceiverCell(0), 511);
    EXPECT_EQ(channel(2)->GetReceiverCell(1), -1);

    // Returns 1 only for a real change. The cell already has status 3, and slot 10 holds no cell,
    // so both of those calls give 0.
    EXPECT_EQ(receivers->SetCellStatus(511, 3), 0);
    EXPECT_EQ(receivers->SetCellStatus(511, 1), 1);
    EXPECT_EQ(receivers->SetCellStatus(10, 1), 0);
    EXPECT_EQ(receivers->GetCellStatus(511), 1);
    EXPECT_EQ(receivers->GetCellChannel(511), 2);
    EXPECT_EQ(receivers->GetCellForceVoteAllowed(511), 1);
    EXPECT_EQ(receivers->GetCellDisableAllowed(511), 1);

    // An empty slot and an index out of range answer alike: status 6, channel and position -1,
    // flags 0 and no name.
    for (int index : {512, 10, -1}) {
        EXPECT_EQ(receivers->GetCellStatus(index), 6);
        EXPECT_EQ(receivers->GetCellChannel(index), -1);
        EXPECT_EQ(receivers->GetCellPosition(index), -1);
        EXPECT_EQ(receivers->GetCellForceVoteAllowed(index), 0);
        EXPECT_EQ(receivers->GetCellDisableAllowed(index), 0);
        EXPECT_EQ(receivers->GetCellName(index), "");
    }

    // A cell whose channel the database does not find stays.
    receivers->AddCell(20, 9, 1, 0, "Lost", 0, 0, 0);
    receivers->RemoveCell(20);
    EXPECT_TRUE(receivers->HasCell(20));
}

TEST_F(ChannelListTest, DestroyingTheReceiverListEmptiesPresentChannelsLists) {
    ChannelObjectDbase* two = configureChannel(2);
    // A list of the test's own, outside the database, so that it can be deleted here. The channel
    // outlives it and must not go on naming cell 0 of a list that is gone.
    auto* list = new ReceiverListObjectDbase(1, "Extra", RT_RECEIVER_LIST, RC_LIST);
    list->AddCell(0, 2, 1, 0, "A", 0, 0, 0);
    EXPECT_EQ(two->GetReceiverCell(0), 0);
    delete list;
    EXPECT_EQ(two->GetReceiverCell(0), -1);
}
