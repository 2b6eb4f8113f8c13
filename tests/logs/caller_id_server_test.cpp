// The caller-ID database in mode "Server" over a fake server client: the
// SELECT it builds, the branches that go to the client, the backup copy.
#include "logs/caller_id_server_db.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "tests/logs/caller_id_fixture.h"

#include <QtCore/QDir>

#include <algorithm>
#include <limits>

namespace logstest {
namespace {

// Declared ahead because Render calls it before its definition further down.
QString RenderPlain(const CallerIDServerQuery& query);

// A server held in memory; every call recorded.
class FakeServer final : public CallerIDServerClient {
public:
    bool IsConnected() const override { return connected; }
    // The call is recorded before the failure test, so a refused insert shows up in calls as well.
    // The record gets an id on success only, as the caller relies on the id to know the stored
    // row.
    bool Insert(CallerIDRecord& record) override {
        calls.push_back("insert " + record.Alias);
        if (fail)
            return false;
        record.RecordId = 100;
        return true;
    }
    bool Update(const CallerIDRecord& oldRecord, const CallerIDRecord& newRecord) override {
        calls.push_back("update " + oldRecord.Alias + " " + newRecord.Alias);
        return !fail;
    }
    bool Delete(const CallerIDRecord& record) override {
        calls.push_back("delete " + record.Alias);
        return !fail;
    }
    // Selects are kept apart from the other calls because the tests need the whole statement with
    // its parameters. On failure the result is not touched, so what happens to the caller's list
    // is up to the database.
    bool Select(const CallerIDServerQuery& query, CallerIDRecordList& result) override {
        selects.push_back(query);
        if (fail)
            return false;
        result = rows;
        return true;
    }
    bool GetChangesSince(std::int64_t lastOperationId, bool leaveOutDeletions,
                         CallerIDChangeList& result) override {
        // The flag prints as 0 or 1, so the first full read appears as "changes 0 1".
        calls.push_back(QStringLiteral("changes %1 %2").arg(lastOperationId).arg(leaveOutDeletions));
        if (fail)
            return false;
        result = changes;
        return true;
    }

    // The database compares this count with the one it saw before; a higher one tells it that the
    // client has connected again and the copy may be out of date.
    std::uint64_t ConnectionCount() const override { return connections; }

    bool connected = true;
    bool fail = false;
    std::uint64_t connections = 1;
    CallerIDRecordList rows;
    CallerIDChangeList changes;
    std::vector<QString> calls;
    std::vector<CallerIDServerQuery> selects;
};

// The statement with each value put in: texts quoted, numbers plain. A text
// pattern stands in a cast to the longest VARCHAR (a bound pattern would take
// the column's length); the rendering drops the cast around the literal.
QString Render(const CallerIDServerQuery& query) {
    // The replacement works on a copy, so a test can still look at the statement with its casts.
    CallerIDServerQuery plain = query;
    plain.text.replace(QLatin1String("CAST(? AS VARCHAR(8191))"), QLatin1String("?"));
    return RenderPlain(plain);
}

QString RenderPlain(const CallerIDServerQuery& query) {
    QString text;
    qsizetype next = 0;
    // Only the statement is scanned for question marks, not the values put in, so a question mark
    // inside an alias is not taken for a placeholder.
    for (const QChar c : query.text) {
        if (c != u'?') {
            text += c;
            continue;
        }
        // value() gives an empty QVariant past the end instead of failing, so a missing parameter
        // does not stop the rendering; the count below catches it.
        const QVariant value = query.parameters.value(next++);
        text += value.typeId() == QMetaType::QString ? u'\'' + CallerIDDB::QuoteText(value.toString()) + u'\''
                                                     : value.toString();
    }
    // Too few or too many parameters both fail here, since next has counted the placeholders.
    EXPECT_EQ(next, query.parameters.size());
    return text;
}

CallerIDChangeRecord Change(std::int64_t operation, std::int64_t id, const char* alias, const char* type,
                            const char* callerId, int channel) {
    // LastOperationType keeps its default; the tests that use this helper depend on the operation
    // number alone.
    CallerIDChangeRecord change;
    change.LastOperationId = operation;
    change.record.RecordId = id;
    change.record.Alias = alias;
    change.record.Type = type;
    change.record.ID = callerId;
    change.record.Channel = channel;
    return change;
}

class CallerIdServerTest : public CallerIdDbTest {
protected:
    void SetUp() override {
        // The base class resets the settings and chooses local mode, so it has to run before the
        // server settings are made.
        CallerIdDbTest::SetUp();
        g_consoleSettings.CallerIDDatabaseType = kCallerIdDbTypeServer;
        g_consoleSettings.Authentication = "DBMS";
        g_consoleSettings.Password = "pw-Secret-1";
    }
    // A database of the program's kind with the fake as its client, opened.
    CallerIDDB& OpenWithFake() {
        // The previous database goes first, which lets a test call this several times. References
        // and the server pointer from an earlier call are dead afterwards.
        DeleteCallerIdDatabase();
        g_pCallerIDDB = new CallerIDDB;
        auto client = std::make_unique<FakeServer>();
        // The database takes ownership of the client; this plain pointer is for the test and lasts
        // as long as that database.
        server = client.get();
        // Both values must be in the fake before Open, because opening asks whether the client is
        // connected and reads the changes for the backup.
        server->connected = connected;
        server->changes = changes;
        g_pCallerIDDB->SetServerClient(std::move(client));
        g_pCallerIDDB->Open();
        return *g_pCallerIDDB;
    }

    bool connected = true;
    // Copied into the fake at each opening. To alter what an already open database sees, a test
    // has to change server->changes instead.
    CallerIDChangeList changes;  // what the server holds when the database opens
    FakeServer* server = nullptr;
};

const char kHead[] =
    "SELECT CallerID.RecordId, CallerID.Alias, CallerID.Type, CallerID.ID, CallerID.Channel\n"
    "FROM CallerID\n";
const char kOrder[] = "ORDER BY CallerID.Channel, CallerID.Type, CallerID.ID";

TEST(CallerIdServerSelect, RendersAsTheDocumentedTextsWithEveryValueBound) {
    const QString head = kHead;
    const QString where = head + "WHERE (";
    // A statement with a WHERE clause ends in a semicolon; one without criteria stops after the
    // ORDER BY.
    const QString tail = QString(")\n") + kOrder + ";";
    struct Case {
        CallerIDRecord criteria;
        QString rendered;
        QVariantList parameters;
    };
    auto record = [](const char* alias, const char* type, const char* id, int channel) {
        CallerIDRecord r;
        r.Alias = QString::fromUtf8(alias);
        r.Type = type;
        r.ID = id;
        r.Channel = channel;
        return r;
    };
    // The parameters follow the order of the placeholders: alias, type, ID, channel. Percent,
    // underscore and the slash itself get a slash in front, so "a%b_c/d" is bound as
    // "%a/%b/_c//d%". The quote in O'Brien stays single in the parameter and is doubled only by
    // the rendering. Channels -1 and 0 are real criteria; the no-criterion constant alone leaves
    // the channel out.
    const Case cases[] = {
        {record("", "", "", kCallerIdNoChannelCriterion), head + kOrder, {}},
        {record("", "", "", 3), where + "((CallerID.Channel)=3)" + tail, {3}},
        {record("", "", "", kCallerIdEveryChannel), where + "((CallerID.Channel)=-1)" + tail, {-1}},
        {record("a%b_c/d", "", "", kCallerIdNoChannelCriterion),
         where + "((CallerID.Alias) Like '%a/%b/_c//d%' ESCAPE '/')" + tail,
         {"%a/%b/_c//d%"}},
        {record("O'Brien", "", "", kCallerIdNoChannelCriterion),
         where + "((CallerID.Alias) Like '%O''Brien%' ESCAPE '/')" + tail,
         {"%O'Brien%"}},
        {record("Al", "", "12", kCallerIdNoChannelCriterion),
         where + "((CallerID.Alias) Like '%Al%' ESCAPE '/') AND ((CallerID.ID) Like '%12%' ESCAPE '/')" +
             tail,
         {"%Al%", "%12%"}},
        {record("Zoë", "Radio Unit", "7", 0),
         where +
             QString::fromUtf8("((CallerID.Alias) Like '%Zoë%' ESCAPE '/') AND ((CallerID.Type) Like "
                               "'%Radio Unit%' ESCAPE '/') AND ((CallerID.ID) Like '%7%' ESCAPE '/') AND "
                               "((CallerID.Channel)=0)") +
             tail,
         {QString::fromUtf8("%Zoë%"), "%Radio Unit%", "%7%", 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rendered.toStdString());
        CallerIDServerQuery query;
        // The function returns the query it was given, so the call can be used directly as an
        // argument.
        EXPECT_EQ(&CallerIDDB::BuildServerSelect(query, &c.criteria), &query);
        EXPECT_EQ(Render(query), c.rendered);
        EXPECT_EQ(query.parameters, c.parameters);
        // No text of the criteria stands in the statement itself.
        EXPECT_FALSE(query.text.contains(u'%'));
    }
    // Render removes the cast, so the loop above cannot notice if it is missing; this looks at the
    // raw text of the a%b_c/d case.
    CallerIDServerQuery cast;
    CallerIDDB::BuildServerSelect(cast, &cases[3].criteria);
    EXPECT_EQ(cast.text, where + "((CallerID.Alias) Like CAST(? AS VARCHAR(8191)) ESCAPE '/')" + tail);
    CallerIDServerQuery query;
    // A parameter left from earlier use must be cleared, or it would be sent with a statement that
    // has no placeholder.
    query.parameters = {1};
    CallerIDDB::BuildServerSelect(query, nullptr);
    EXPECT_EQ(query.text, head + kOrder);
    EXPECT_TRUE(query.parameters.isEmpty());
}

TEST_F(CallerIdServerTest, OpensWithAConnectedClientAndForgetsThePassword) {
    // The settings' own buffer holds zeros afterwards, not a copy of it.
    g_consoleSettings.Password = QString::fromUtf8("pw-Secret-\u00e9");
    // A pointer is kept rather than a second QString, because a copy would share the buffer and
    // make a later write go to a new one, leaving the old characters in place.
    const QChar* buffer = g_consoleSettings.Password.constData();
    const qsizetype length = g_consoleSettings.Password.size();
    CallerIDDB& db = OpenWithFake();
    EXPECT_TRUE(db.IsOpen());
    EXPECT_TRUE(db.ServerSettings().password.isEmpty());
    EXPECT_TRUE(g_consoleSettings.Password.isEmpty());
    // This has to hold before the buffer is read: if the string had given up its memory, the
    // pointer would no longer be valid. Hence an assert, which stops the test.
    ASSERT_EQ(g_consoleSettings.Password.constData(), buffer);
    EXPECT_TRUE(std::all_of(buffer, buffer + length, [](QChar c) { return c.isNull(); }));

    // A failed connection must clear the password as well.
    connected = false;
    EXPECT_FALSE(OpenWithFake().IsOpen());
    EXPECT_TRUE(g_pCallerIDDB->ServerSettings().password.isEmpty());

    // Only a database login can reach the server.
    connected = true;
    g_consoleSettings.Authentication = "Windows";
    CallerIDDB& windows = OpenWithFake();
    EXPECT_FALSE(windows.IsOpen());
    CallerIDRecord record = Record("A", "Mobile", "0001", 1);
    // The fake is connected here, so the refusal comes from the database and not from the client.
    // It makes no call at all and shows no box.
    EXPECT_FALSE(windows.AddEntry(record));
    EXPECT_TRUE(server->calls.empty());
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(CallerIdServerTest, ChangesGoToTheClient) {
    CallerIDDB& db = OpenWithFake();
    server->calls.clear();  // the opening refresh of the server copy has its own test
    CallerIDRecord record = Record("A", "Mobile", "0001", 1);
    EXPECT_TRUE(db.AddEntry(record));
    // The id assigned by the server comes back in the caller's record, and the update and delete
    // that follow use that same record.
    EXPECT_EQ(record.RecordId, 100);
    EXPECT_TRUE(db.ModifyEntry(record, Record("B", "Mobile", "0001", 1)));
    EXPECT_TRUE(db.DeleteEntry(record));
    server->fail = true;
    CallerIDRecord other = Record("C", "Mobile", "0002", 1);
    EXPECT_FALSE(db.AddEntry(other));
    // A failed insert leaves the id at 0, so the record cannot be mistaken for a stored one.
    EXPECT_EQ(other.RecordId, 0);
    EXPECT_EQ(server->calls, (std::vector<QString>{"insert A", "update A B", "delete A", "insert C"}));
    // Nothing local is written in this mode.
    EXPECT_FALSE(QFile::exists(Path()));
}

TEST_F(CallerIdServerTest, QueryRunsTheBuiltSelectAndKeepsTheListOnFailure) {
    CallerIDDB& db = OpenWithFake();
    server->rows = {Record("A", "Mobile", "0001", 1)};
    CallerIDRecordList list;
    const CallerIDRecord none = Record("", "", "", kCallerIdNoChannelCriterion);
    EXPECT_TRUE(db.Query(&none, list));
    // The list shows id 0 because the fake hands back its rows exactly as the test filled them in.
    EXPECT_EQ(Rows(list), (std::vector<std::string>{"0 A/Mobile/0001/1"}));
    ASSERT_EQ(server->selects.size(), 1u);
    EXPECT_EQ(server->selects[0].text, QString(kHead) + kOrder);

    const CallerIDRecord channel = Record("", "", "", 4);
    EXPECT_TRUE(db.Query(&channel, list));
    EXPECT_EQ(server->selects[1].parameters, QVariantList{4});

    // On failure the list still holds the result of the last good query, and the user sees one
    // box. The successful queries before it showed none, which the count of 1 confirms.
    server->fail = true;
    EXPECT_FALSE(db.Query(nullptr, list));
    EXPECT_EQ(Rows(list), (std::vector<std::string>{"0 A/Mobile/0001/1"}));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, resources::LoadString(IDS_CALLER_ID_CANNOT_OPEN));
}

TEST_F(CallerIdServerTest, OpeningCopiesTheServerIntoAMissingBackupAndServesLookupsFromIt) {
    // The higher operation number comes first, so taking the number of the last change read would
    // give 3 instead of 7.
    changes = {Change(7, 12, "Zoë 'q'", "Mobile", "0042", 5), Change(3, 4, "Base", "Radio Unit", "77", -1)};
    ASSERT_FALSE(QFile::exists(Path("callerIdServerBackup.xml")));
    CallerIDDB& db = OpenWithFake();
    // A single read at opening: from operation 0, to get everything, and without deletions, which
    // a new copy has no use for.
    EXPECT_EQ(server->calls, (std::vector<QString>{"changes 0 1"}));
    EXPECT_TRUE(db.HasServerCopy());
    EXPECT_EQ(db.HighestChangeNumber(), 7);
    // The file keeps the server's RecordIds and the order of the changes, not a numbering of its
    // own.
    EXPECT_EQ(RowsOnDisk(QFileInfo(db.BackupFilePath()).fileName()),
              (std::vector<std::string>{"12 Zoë 'q'/Mobile/0042/5", "4 Base/Radio Unit/77/-1"}));
    // No database check was needed for the lookups and searches.
    CallerIDRecord query = Record("", "Mobile", "0042", 5);
    EXPECT_TRUE(db.LookupAlias(query));
    EXPECT_EQ(query.Alias, QString::fromUtf8("Zoë 'q'"));
    CallerIDRecordList found;
    // The search runs on the copy: as a prefix "7" finds 77 but not 0042, and the fake's failing
    // or working has no part in it.
    EXPECT_TRUE(db.Search(Record("", "", "7", kCallerIdNoChannelCriterion), found, true));
    EXPECT_EQ(Rows(found), (std::vector<std::string>{"4 Base/Radio Unit/77/-1"}));

    // A failed read changes neither the copy nor the file.
    const QByteArray file = testsupport::readFile(db.BackupFilePath());
    server->fail = true;
    EXPECT_FALSE(db.RefreshServerBackup());
    EXPECT_EQ(db.HighestChangeNumber(), 7);
    EXPECT_EQ(testsupport::readFile(db.BackupFilePath()), file);
    // The query is built anew because the earlier lookup filled in its alias. The copy still
    // answers after the failed refresh.
    query = Record("", "Mobile", "0042", 5);
    EXPECT_TRUE(db.LookupAlias(query));

    // A database that cannot connect reads nothing.
    connected = false;
    // OpenWithFake makes a new fake, so the empty call list below belongs to this database and not
    // to the one before.
    EXPECT_FALSE(OpenWithFake().HasServerCopy());
    EXPECT_TRUE(server->calls.empty());
}

TEST_F(CallerIdServerTest, AClientThatConnectedAgainRefreshesTheCopy) {
    CallerIDDB& db = OpenWithFake();
    // Placed on the fake after opening, so the copy does not contain this record until something
    // triggers a refresh.
    server->changes = {Change(9, 30, "Later", "Mobile", "0030", 1)};
    CallerIDRecord record = Record("A", "Mobile", "0001", 1);
    ASSERT_TRUE(db.AddEntry(record));
    CallerIDRecord query = Record("", "Mobile", "0030", 1);
    EXPECT_FALSE(db.LookupAlias(query)) << "the same connection: no refresh";
    server->connections = 2;
    // The same insert as before, but the count has gone from 1 to 2, so the database reads the
    // changes again and the lookup now succeeds.
    ASSERT_TRUE(db.AddEntry(record));
    query = Record("", "Mobile", "0030", 1);
    EXPECT_TRUE(db.LookupAlias(query));
    EXPECT_EQ(db.HighestChangeNumber(), 9);
}

TEST_F(CallerIdServerTest, RefreshThatCannotWriteKeepsThePreviousCopy) {
    changes = {Change(1, 1, "Old", "Mobile", "0001", 1)};
    CallerIDDB& first = OpenWithFake();
    ASSERT_TRUE(first.HasServerCopy());
    // The bytes of a good backup, kept to show at the end that a failed refresh left the file as
    // it was.
    const QByteArray file = testsupport::readFile(first.BackupFilePath());

    // A backup in a folder that does not exist cannot be made.
    g_consoleSettings.Backup = "missing/callerIdServerBackup.xml";
    changes = {Change(1, 1, "New", "Mobile", "0001", 1)};
    CallerIDDB& db = OpenWithFake();
    // Opening has already tried and failed to make the backup; an explicit refresh fails too, and
    // no half-made copy or file remains.
    EXPECT_FALSE(db.RefreshServerBackup());
    EXPECT_FALSE(db.HasServerCopy());
    EXPECT_FALSE(QFile::exists(db.BackupFilePath()));
    // A record the file cannot hold (too long) fails before the file is touched.
    g_consoleSettings.Backup = "callerIdServerBackup.xml";
    // The alias has 21 characters, more than the column takes. Because the records are checked
    // before writing, the previous file survives.
    changes = {Change(2, 1, "An alias far too long", "Mobile", "0001", 1)};
    CallerIDDB& again = OpenWithFake();
    EXPECT_FALSE(again.HasServerCopy());
    EXPECT_FALSE(again.RefreshServerBackup());
    EXPECT_EQ(testsupport::readFile(again.BackupFilePath()), file);
}

TEST_F(CallerIdServerTest, CheckRefreshesAndChecksTheBackupCopy) {
    // Notes and records go into one list, so the position of a record also shows how many notes
    // came before it.
    struct Sink final : CallerIdCheckSink {
        void AddNoteRow(const QString& alias, const QString&, bool) override { rows.push_back(alias); }
        void AddRecordRow(const CallerIDRecord& record) override {
            rows.push_back(QString::number(record.RecordId) + u' ' + record.ID);
        }
        void StepProgress() override {}
        std::vector<QString> rows;
    } sink;
    CallerIDDB& db = OpenWithFake();
    // Changed after opening, so the check can find these records only if it refreshes the copy
    // first. Record 40 has no alias and gives two notes and a row; record 41 is in order and adds
    // nothing.
    server->changes = {Change(1, 40, "", "Mobile", "0001", 1), Change(2, 41, "B", "Mobile", "0002", 1)};
    EXPECT_TRUE(db.CheckDatabase(sink));
    ASSERT_EQ(sink.rows.size(), 3u);
    EXPECT_EQ(sink.rows[2], "40 0001");  // the server's RecordId, read back from the file

    server->fail = true;
    // Without a fresh copy the check fails and tells the user, rather than checking the old one.
    EXPECT_FALSE(db.CheckDatabase(sink));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, resources::LoadString(IDS_CALLER_ID_CANNOT_OPEN));
}

TEST(CallerIdServerColumns, ReadsWhatTheServerSendsAndRefusesTheRest) {
    CallerIDRecord record;
    // Blanks and tabs at the end of a text are removed, as with "Mobile \t", and a text may arrive
    // as a string or as bytes.
    ASSERT_TRUE(
        ReadServerRecordColumns({qlonglong(5), "Zoë  ", QByteArray("Mobile \t"), "0042", 3}, &record));
    EXPECT_EQ(record.RecordId, 5);
    EXPECT_EQ(record.Alias, QString::fromUtf8("Zoë"));
    EXPECT_EQ(record.Type, "Mobile");
    EXPECT_EQ(record.ID, "0042");
    EXPECT_EQ(record.Channel, 3);
    // These are nulls that still carry a type, unlike a default QVariant, which has none.
    const QVariant nullText{QMetaType(QMetaType::QString)};
    const QVariant nullNumber{QMetaType(QMetaType::Int)};
    // Numbers must fit their field: one more than the largest int is refused for Channel, and the
    // largest unsigned 64-bit value for the signed RecordId. Nothing is rounded or converted, so
    // 1.5 is no channel and 7 is no alias.
    const QVariantList refused[] = {
        {qlonglong(5), "A", "B", "C"},              // a column short
        {nullNumber, "A", "B", "C", 3},             // no RecordId
        {qlonglong(5), "A", "B", "C", nullNumber},  // no Channel
        {qlonglong(5), "A", "B", "C", qlonglong(std::numeric_limits<int>::max()) + 1},
        {qlonglong(5), "A", "B", "C", 1.5},  // not an integer type
        {qlonglong(5), 7, "B", "C", 3},      // a number for a text
        {QVariant::fromValue(std::numeric_limits<qulonglong>::max()), "A", "B", "C", 3},
    };
    for (const QVariantList& columns : refused) {
        // A refused row must not leave the record half filled, so the alias has to survive.
        record.Alias = "kept";
        EXPECT_FALSE(ReadServerRecordColumns(columns, &record));
        EXPECT_EQ(record.Alias, "kept");
    }
    CallerIDChangeRecord change;
    // The columns are RecordId, the three texts, Channel, operation number and operation type.
    // Here null texts and a null channel are accepted, unlike in a record row, but the operation
    // number is required because the next read starts from it.
    ASSERT_TRUE(ReadServerChangeColumns(
        {qlonglong(9), nullText, nullText, nullText, nullNumber, qlonglong(30), 2}, &change));
    EXPECT_EQ(change.record.RecordId, 9);
    EXPECT_TRUE(change.record.Alias.isEmpty());
    EXPECT_EQ(change.LastOperationId, 30);
    EXPECT_EQ(change.LastOperationType, 2);
    EXPECT_FALSE(ReadServerChangeColumns({qlonglong(9), "A", "B", "C", 1, nullNumber, 2}, &change));
}

// The blank at the end of the shorter text is needed: the longer one is made by appending "AND
// ..." straight to it. The caller must bind one value for the first and two for the second.
TEST(CallerIdServerColumns, ChangeQueryTakesOneOrTwoValues) {
    const QString all = CallerIDServerDB::ChangeQueryText(false);
    EXPECT_TRUE(all.endsWith("CallerID_LastOperation.LastOperationId > ? "));
    EXPECT_EQ(all.count(u'?'), 1);
    const QString existing = CallerIDServerDB::ChangeQueryText(true);
    EXPECT_EQ(existing, all + "AND CallerID_LastOperation.LastOperationType <> ?");
}

TEST_F(CallerIdServerTest, NoServerNameMakesNoClient) {
    // A server name of blanks counts as none. No client is made, but the password is cleared all
    // the same and a query fails instead of reaching for a missing client.
    g_consoleSettings.QuorraServer = "  ";
    OpenCallerIdDatabase();
    EXPECT_FALSE(g_pCallerIDDB->IsOpen());
    EXPECT_TRUE(g_pCallerIDDB->ServerSettings().password.isEmpty());
    CallerIDRecordList list;
    EXPECT_FALSE(g_pCallerIDDB->Query(nullptr, list));
}

}  // namespace
}  // namespace logstest
