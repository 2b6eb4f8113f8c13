/*
 * Tests reading from the local caller-ID table: sorted queries, searches and the database check.
 * With fills an empty database in the order its records are listed, and that stored order matters,
 * because a search follows it until a query has sorted the table. Query replaces the caller's
 * list, whereas Search appends to it. The check reports through a sink, which here records each
 * row as a line of text and counts the progress steps, so both the order and the number of calls
 * can be compared.
 */
#include "tests/logs/caller_id_fixture.h"

using logstest::CallerIdDbTest;

namespace {

// What the check lists: "note alias|type" (every note row has the problem flag),
// "row <record>", "step".
class RecordingSink final : public CallerIdCheckSink {
public:
    void AddNoteRow(const QString& alias, const QString& type, bool problem) override {
        // The flag is checked here and left out of the line, which keeps the expected lists short.
        EXPECT_TRUE(problem);
        lines.push_back(("note " + alias + u'|' + type).toStdString());
    }
    void AddRecordRow(const CallerIDRecord& record) override {
        lines.push_back(QStringLiteral("row %1/%2/%3/%4")
                            .arg(record.Alias, record.Type, record.ID)
                            .arg(record.Channel)
                            .toStdString());
    }
    void StepProgress() override { ++steps; }
    std::vector<std::string> lines;
    int steps = 0;
};

class CallerIdQueriesTest : public CallerIdDbTest {
protected:
    // AddEntry may write the new RecordId into its argument, and the elements of an initializer
    // list are constant, so a copy of each record is passed.
    CallerIDDB& With(std::initializer_list<CallerIDRecord> records) {
        CallerIDDB& db = OpenEmpty();
        for (CallerIDRecord record : records)
            EXPECT_TRUE(db.AddEntry(record));
        return db;
    }
    // "alias/channel" of each record.
    static std::vector<std::string> Aliases(const CallerIDRecordList& list) {
        std::vector<std::string> out;
        for (const CallerIDRecord& r : list)
            out.push_back(QStringLiteral("%1/%2").arg(r.Alias).arg(r.Channel).toStdString());
        return out;
    }
};

}  // namespace

TEST_F(CallerIdQueriesTest, QueryListsMatchingRecordsByChannelTypeAndId) {
    // The records contain a quote, a star and a percent sign, characters with a meaning in filter
    // or SQL texts, along with types and aliases that differ in case.
    CallerIDDB& db = With({
        Record("O'Brien", "Mobile", "0100", 5),
        Record("obrien", "Mobile", "0101", 5),
        Record("Star*One", "DTMF", "12*3", 2),
        Record("Fifty%", "Portable", "0050", -1),
        Record("Zulu", "zulk unit", "00a1", 2),
        Record("Alpha", "Zulk Unit", "00A0", 2),
        Record("Every", "Mobile", "0100", -1),
    });
    struct Row {
        const char* what;
        // An empty optional becomes a null pointer in the call. That is a different path from a
        // record with empty fields and channel -2, yet both must list everything.
        std::optional<CallerIDRecord> criteria;
        std::vector<std::string> aliases;
    };
    // Ties on the channel go to the type and then to the ID. At channel 2, DTMF comes before both
    // spellings of Zulk Unit, and those two are ordered by ID, 00A0 before 00a1.
    const Row rows[] = {
        {"every record, channel first (-1 before 0), then type and ID with A-Z folded",
         std::nullopt,
         {"Every/-1", "Fifty%/-1", "Star*One/2", "Alpha/2", "Zulu/2", "O'Brien/5", "obrien/5"}},
        {"no criterion at all lists everything",
         Record("", "", "", -2),
         {"Every/-1", "Fifty%/-1", "Star*One/2", "Alpha/2", "Zulu/2", "O'Brien/5", "obrien/5"}},
        {"a quote is literal, case ignored", Record("o'b", "", "", -2), {"O'Brien/5"}},
        {"star is literal", Record("", "", "2*", -2), {"Star*One/2"}},
        {"star matches no other character", Record("", "", "1*", -2), {}},
        {"percent is literal", Record("%", "", "", -2), {"Fifty%/-1"}},
        {"channel -1 only -1 rows", Record("", "", "", -1), {"Every/-1", "Fifty%/-1"}},
        {"alias and ID together", Record("BRIEN", "", "01", -2), {"O'Brien/5", "obrien/5"}},
        {"alias and ID must both hold", Record("BRIEN", "", "0100", -2), {"O'Brien/5"}},
        {"type contained", Record("", "ZULK", "", 2), {"Alpha/2", "Zulu/2"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // The list starts with a stale record so that the comparison fails if Query appends
        // instead of replacing.
        CallerIDRecordList list = {Record("stale", "", "", 0)};
        ASSERT_TRUE(db.Query(row.criteria ? &*row.criteria : nullptr, list));
        EXPECT_EQ(Aliases(list), row.aliases);
    }
}

TEST_F(CallerIdQueriesTest, QueryOnAnEmptyTableAndWithoutOne) {
    CallerIDRecordList list;
    // Finding nothing is still a success for Query; false is kept for a table that was not loaded,
    // as further down.
    EXPECT_TRUE(OpenEmpty().Query(nullptr, list));
    EXPECT_TRUE(list.isEmpty());
    ResetLogsGlobals();
    g_consoleSettings.LocalFileName = "";
    EXPECT_FALSE(Open().Query(nullptr, list));  // never loaded
}

TEST_F(CallerIdQueriesTest, SearchAppendsInTheOrderInForce) {
    // The stored order here differs from the sorted one: Every, on channel -1, is third. That lets
    // the tests tell which order a search follows.
    CallerIDDB& db = With({
        Record("A123", "Trevi FMID", "123", 5),
        Record("A312", "Trevi FMID", "312", 5),
        Record("Every", "Trevi FMID", "1299", -1),
        Record("A12*3", "Trevi UFMI", "12*3", 5),
        Record("B12", "Trevi FMID", "12", 6),
    });
    struct Row {
        const char* what;
        CallerIDRecord criteria;
        bool prefix;
        std::vector<std::string> aliases;
    };
    // With the prefix flag "12" finds 123, 1299, 12*3 and 12; without it 312 matches too. A search
    // on channel 5 leaves out the record for every channel, although that record applies to
    // channel 5 as well.
    const Row rows[] = {
        {"ID prefix 12", Record("", "", "12", -2), true, {"A123/5", "Every/-1", "A12*3/5", "B12/6"}},
        {"ID 12 anywhere",
         Record("", "", "12", -2),
         false,
         {"A123/5", "A312/5", "Every/-1", "A12*3/5", "B12/6"}},
        {"ID prefix on channel 5", Record("", "", "12", 5), true, {"A123/5", "A12*3/5"}},
        {"alias and type", Record("a", "ufmi", "", -2), false, {"A12*3/5"}},
        {"star is literal", Record("", "", "2*", -2), false, {"A12*3/5"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        CallerIDRecordList list;
        // Unlike Query, Search returns whether it added a record.
        EXPECT_EQ(db.Search(row.criteria, list, row.prefix), !row.aliases.empty());
        EXPECT_EQ(Aliases(list), row.aliases);
    }

    // Channel 5, then every channel, on one list.
    CallerIDRecordList list = {Record("kept", "", "", 0)};
    // Channel -1 is a criterion of its own and matches just the -1 record. The first search adds
    // three records, the second adds Every, and B12 on channel 6 is in neither.
    EXPECT_TRUE(db.Search(Record("", "Trevi", "", 5), list, false));
    EXPECT_TRUE(db.Search(Record("", "Trevi", "", -1), list, false));
    EXPECT_EQ(Aliases(list), (std::vector<std::string>{"kept/0", "A123/5", "A312/5", "A12*3/5", "Every/-1"}));

    // No criterion: false, the list untouched; nothing found: false.
    EXPECT_FALSE(db.Search(Record("", "", "", -2), list, false));
    EXPECT_FALSE(db.Search(Record("", "", "77", -2), list, false));
    // One kept record and four found ones: neither failed search added or removed anything.
    EXPECT_EQ(list.size(), 5);

    // After a query the search follows its sort.
    CallerIDRecordList all;
    // The query sorts the table by channel, type and ID and the order stays in force. Every moves
    // to the front, and A123 precedes A12*3 because Trevi FMID sorts before Trevi UFMI.
    ASSERT_TRUE(db.Query(nullptr, all));
    list.clear();
    EXPECT_TRUE(db.Search(Record("", "", "12", -2), list, true));
    EXPECT_EQ(Aliases(list), (std::vector<std::string>{"Every/-1", "A123/5", "A12*3/5", "B12/6"}));
}

TEST_F(CallerIdQueriesTest, CheckListsFaultyRecordsThenDuplicatesThenChannelConflicts) {
    // Other shares type and ID with Dup A and Dup B but is on channel 7, so it is neither a
    // duplicate nor a conflict. Conflict arises between a record on channel -1 and one on a single
    // channel.
    CallerIDDB& db = With({
        Record("   ", "Mobile", "0001", 1),
        Record("Bad type", "Pavo Unit", "1", 1),
        Record("Bad ID", "Zulk Unit", "DEEF", 1),
        Record("Dup A", "Mobile", "0042", 5),
        Record("Other", "Mobile", "0042", 7),
        Record("Dup B", "Mobile", "0042", 5),
        Record("Conflict all", "Portable", "0009", -1),
        Record("Conflict 5", "Portable", "0009", 5),
        Record("Single", "Status", "005", 3),
        Record("Dup C", "DTMF", "12", 2),
        Record("Dup D", "DTMF", "12", 2),
    });
    RecordingSink sink;
    ASSERT_TRUE(db.CheckDatabase(sink));
    // "Pavo Unit" is not a known type, so no ID can be valid for it and the record is listed under
    // both Type and ID. DEEF fails for its F. Duplicate groups come out sorted, DTMF before Mobile
    // despite being added later, with an empty note between groups but not before the first.
    const std::vector<std::string> expected = {
        "note The following records have errors|",
        "note in the Alias field|",
        "row /Mobile/0001/1",
        "note The following records have errors|",
        "note in the Type field|",
        "row Bad type/Pavo Unit/1/1",
        "note The following records have errors|",
        "note in the ID field|",
        "row Bad type/Pavo Unit/1/1",
        "row Bad ID/Zulk Unit/DEEF/1",
        "note The following records have the same|",
        "note Type, ID and Channel|",
        "row Dup C/DTMF/12/2",
        "row Dup D/DTMF/12/2",
        "note |",
        "row Dup A/Mobile/0042/5",
        "row Dup B/Mobile/0042/5",
        "note The following records have errors|",
        "note in the Channel field|",
        "row Conflict all/Portable/0009/-1",
        "row Conflict 5/Portable/0009/5",
    };
    EXPECT_EQ(sink.lines, expected);
    // 11 records: N = 0, so every row of the four passes steps the bar.
    EXPECT_EQ(sink.steps, 44);
    // The check changes nothing.
    EXPECT_EQ(db.Table()->Count(), 11);
}

TEST_F(CallerIdQueriesTest, CheckFindsExactDuplicatesWithCaseVariantsBetweenThem) {
    // Stored order puts a case variant between two exact duplicates (and between
    // a record for every channel and one of its channels).
    CallerIDDB& db = With({
        Record("Dup 1", "Zulk Unit", "a1", 1),
        Record("Variant", "Zulk Unit", "A1", 1),
        Record("Dup 2", "Zulk Unit", "a1", 1),
        Record("All", "Zulk Unit", "b2", -1),
        Record("Variant 2", "Zulk Unit", "B2", 2),
        Record("On 2", "Zulk Unit", "b2", 2),
    });
    RecordingSink sink;
    ASSERT_TRUE(db.CheckDatabase(sink));
    const std::vector<std::string> expected = {
        "note The following records have the same|",
        "note Type, ID and Channel|",
        "row Dup 1/Zulk Unit/a1/1",
        "row Dup 2/Zulk Unit/a1/1",
        "note The following records have errors|",
        "note in the Channel field|",
        "row All/Zulk Unit/b2/-1",
        "row On 2/Zulk Unit/b2/2",
    };
    EXPECT_EQ(sink.lines, expected);
}

TEST_F(CallerIdQueriesTest, CheckStepsTheProgressOncePerThreePercent) {
    CallerIDDB& db = OpenEmpty();
    for (int i = 0; i < 100; ++i) {
        // The IDs run from 1000 to 1099, four digits long and all different, so no record is
        // faulty or a duplicate and the sink stays empty.
        CallerIDRecord record = Record("Unit", "Mobile", qPrintable(QString::number(1000 + i)), 1);
        ASSERT_TRUE(db.AddEntry(record));
    }
    RecordingSink sink;
    ASSERT_TRUE(db.CheckDatabase(sink));
    EXPECT_TRUE(sink.lines.empty());
    // N = 3: one step for every third of the 400 rows passed.
    EXPECT_EQ(sink.steps, 133);
}

TEST_F(CallerIdQueriesTest, CheckNeedsAnOpenDatabase) {
    // With this answer to the creation question no file is made and the database stays closed. The
    // check must then fail before it sends anything to the sink.
    boxes.answers = {7};
    CallerIDDB& db = Open();
    RecordingSink sink;
    EXPECT_FALSE(db.CheckDatabase(sink));
    EXPECT_TRUE(sink.lines.empty());
    CallerIDRecordList list;
    EXPECT_FALSE(db.Search(Record("", "", "1", -2), list, false));
}
