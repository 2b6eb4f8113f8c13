/*
 * Runs the local caller ID database against real XML files and compares four things: the rows in
 * memory, the rows on disk, the raw file bytes and the message boxes shown. A test usually
 * installs a fixture or changes the console settings, then opens the database, because the
 * settings are copied when the database is constructed. ResetLogsGlobals drops the open database,
 * so the next Open acts like a new program start. Failure tests expect a closed database or an
 * undone change, with the file on disk left byte for byte as it was.
 */
#include "tests/foundation/file_size_limit.h"
#include "tests/logs/caller_id_fixture.h"
#include "tests/shell/log_capture.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>

#include <unistd.h>

using logstest::CallerIdDbTest;
using logstest::RecordingBoxes;

namespace {

// Style expected on the boxes for a damaged, read-only or unwritable file. The question about a
// missing file uses 0x404 and the invalid-name box 0x101.
const unsigned kStop = 0x201;

}  // namespace

TEST_F(CallerIdDbTest, OpenNumbersTheRowsInFileOrderAndWritesThemBack) {
    Install("renumbered.xml");
    CallerIDDB& db = Open();
    EXPECT_TRUE(db.IsOpen());
    EXPECT_TRUE(boxes.shown.empty());
    // Plain, inserted and updated rows in file order; the deleted row is gone.
    const std::vector<std::string> loaded = {"1 Engine 42/Mobile/0042/5", "2 O'Brien & Co/Zulk Unit/DEEE/-1",
                                             "3 En route/Status/005/3"};
    EXPECT_EQ(Rows(db), loaded);
    // The disk must match too, because opening writes the renumbered rows back and does not just
    // load them.
    EXPECT_EQ(RowsOnDisk(), loaded);

    // AddEntry takes the record by reference and fills in its RecordId, here 4 after the three
    // loaded rows.
    CallerIDRecord added = Record("Ladder 9", "Portable", "0009", 7);
    ASSERT_TRUE(db.AddEntry(added));
    EXPECT_EQ(added.RecordId, 4);
    EXPECT_EQ(RowsOnDisk().back(), "4 Ladder 9/Portable/0009/7");

    // The next start numbers the rows again, in the same order.
    ResetLogsGlobals();
    EXPECT_EQ(Rows(Open()).back(), "4 Ladder 9/Portable/0009/7");
}

TEST_F(CallerIdDbTest, OldTypeNamesAndDtmfIdsAreRepairedWhereOlderVersionsWroteThem) {
    struct Case {
        const char* fixture;
        std::vector<std::string> rows;
    };
    // In the old format the DTMF ID 12EF becomes 12*#, with E read as * and F as #. The change is
    // limited to the DTMF type: the Zulk Unit ID ABCE keeps its E. Type names keep their spelling
    // in lower case, as in row 4.
    const Case cases[] = {
        {"old_format.xml",
         {"1 Unit A/PAVO Unit/1234/1", "2 Unit B/PAVO Status/7/1", "3 Unit C/PAVO Message/8/1",
          "4 Unit D/pavo unit/99/1", "5 Caller/DTMF/12*#/2", "6 Zulk/Zulk Unit/ABCE/2"}},
        // A 25-wide ID field: DTMF IDs stay; the old type names are still repaired.
        {"dtmf_wide.xml", {"1 Caller/DTMF/12EF/2", "2 Unit A/PAVO Unit/1234/1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        // Each fixture needs a new database, since an open one would still hold the rows of the
        // case before.
        ResetLogsGlobals();
        Install(c.fixture);
        CallerIDDB& db = Open();
        EXPECT_TRUE(db.IsOpen());
        EXPECT_EQ(Rows(db), c.rows);
        EXPECT_EQ(RowsOnDisk(), c.rows);
    }
    // The file written is of the current form: a 25-wide ID field.
    recordset::Document document;
    ASSERT_TRUE(recordset::Read(testsupport::readFile(Path()), &document, nullptr));
    EXPECT_EQ(document.fields[3].definedSize, 25);
}

TEST_F(CallerIdDbTest, FileWithoutItsEndingIsRenamedAndLoadedWithoutAQuestion) {
    // The second argument is the file name on disk, here without .xml, while the settings still
    // name the file with its ending.
    Install("renumbered.xml", "callerIdLocal");
    CallerIDDB& db = Open();
    EXPECT_TRUE(db.IsOpen());
    EXPECT_TRUE(boxes.shown.empty());
    // The old name must be gone: the file is moved and not copied, so no second, ageing database
    // stays behind.
    EXPECT_FALSE(QFile::exists(Path("callerIdLocal")));
    EXPECT_EQ(RowsOnDisk().size(), 3u);
}

TEST_F(CallerIdDbTest, MissingFileIsCreatedOnlyWhenTheOperatorSaysYes) {
    const QString question = QStringLiteral(
        "The local caller ID database file %1 does not exist. It must exist for the caller ID feature to "
        "work "
        "properly.\n\nWould you like to create the local caller ID database file?");
    struct Case {
        const char* name;
        // The button pressed in the box: 7 is No and 6 is Yes. The Yes case runs last because the
        // checks after the loop read the file it creates.
        int answer;
    };
    // A name without the ending is never renamed into; the question names the
    // configured file, not the path.
    for (const Case& c : {Case{"callerIdLocal.xml", 7}, Case{"site", 7}, Case{"callerIdLocal.xml", 6}}) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.answer));
        ResetLogsGlobals();
        // Removing the file makes sure each case starts with it missing, whatever an earlier case
        // left.
        QFile::remove(Path(c.name));
        g_consoleSettings.LocalFileName = c.name;
        boxes.shown.clear();
        // The answer has to be queued before Open, which shows the box and acts on the reply while
        // it runs.
        boxes.answers = {c.answer};
        CallerIDDB& db = Open();
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0], (RecordingBoxes::Box{question.arg(c.name), QString(), 0x404}));
        // After No, the database stays closed and no file appears, so the same question can come
        // up at the next start.
        EXPECT_EQ(db.IsOpen(), c.answer == 6);
        EXPECT_EQ(QFile::exists(Path(c.name)), c.answer == 6);
    }
    // Yes made a file with the five fields and no rows.
    EXPECT_TRUE(RowsOnDisk().empty());
    recordset::Document document;
    ASSERT_TRUE(recordset::Read(testsupport::readFile(Path()), &document, nullptr));
    ASSERT_EQ(document.fields.size(), 5u);
    EXPECT_EQ(document.fields[0].name, "RecordId");
    EXPECT_EQ(document.fields[4].name, "Channel");
}

TEST_F(CallerIdDbTest, BadNamesAndDamagedFilesLeaveTheDatabaseClosed) {
    struct Case {
        const char* what;
        const char* name;
        // Null when the name itself is bad, as the failure then comes before any file is read.
        const char* fixture;
        // Picks the expected box: 1234 for an invalid file name, 996 for a file that appears
        // corrupted.
        int message;
        const char* why;  // in the error log line beside message 996
    };
    for (const Case& c :
         {Case{"empty name", "", nullptr, 1234, nullptr},
          Case{"only the ending", ".xml", nullptr, 1234, nullptr},
          Case{"damaged XML", "callerIdLocal.xml", "damaged.xml", 996, "line 27"},
          Case{"no Channel field", "callerIdLocal.xml", "no_channel_field.xml", 996, "field"}}) {
        SCOPED_TRACE(c.what);
        ResetLogsGlobals();
        boxes.shown.clear();
        g_consoleSettings.LocalFileName = c.name;
        QByteArray before;
        if (c.fixture) {
            Install(c.fixture);
            // Kept to prove below that a damaged file is left alone. Writing an empty database
            // over it would destroy rows that might still be recovered by hand.
            before = testsupport::readFile(Path());
        }
        // Open runs inside the capture so that its error log lines are caught. Its return value is
        // dropped there, which is why the database is fetched from the global pointer.
        const QString log = CaptureSysErrLog([&] { Open(); });
        CallerIDDB& db = *g_pCallerIDDB;
        EXPECT_FALSE(db.IsOpen());
        ASSERT_EQ(boxes.shown.size(), 1u);
        if (c.why) {
            // The log must name both the file and the reason, because the box tells the operator
            // just that the file appears corrupted.
            EXPECT_TRUE(log.contains(Path())) << log.toStdString();
            EXPECT_TRUE(log.contains(QLatin1String(c.why))) << log.toStdString();
        }
        if (c.message == 1234) {
            EXPECT_EQ(boxes.shown[0],
                      (RecordingBoxes::Box{"The Caller ID local database file name specified is "
                                           "invalid.\nPlease contact your system administrator.",
                                           QString(), 0x101}));
        } else {
            EXPECT_EQ(
                boxes.shown[0],
                (RecordingBoxes::Box{"The caller ID database file " + Path() +
                                         " appears corrupted.\n\nPlease contact your system administrator.",
                                     QString(), kStop}));
            EXPECT_EQ(testsupport::readFile(Path()), before);
        }
        CallerIDRecord record = Record("A", "Mobile", "0001", 1);
        // A closed database still answers calls: adds are refused, and a lookup fails with the
        // alias set to Unknown. An open database that finds no match leaves the alias lower-cased
        // instead.
        EXPECT_FALSE(db.AddEntry(record));
        CallerIDRecord query = Record("", "Mobile", "0042", 5);
        EXPECT_FALSE(db.LookupAlias(query));
        EXPECT_EQ(query.Alias, "Unknown");
    }
}

// Permissions decide here, so a root run repeats this test as nobody.
TEST_F(CallerIdDbTest, ReadOnlyFileShows1228AndStaysClosed) {
    // Root can write to a file whatever its permission bits say, so the read-only case cannot
    // arise in a root run. The variable marks the child run, which must go on to the real test and
    // not start another child.
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("TAVRO_AS_NOBODY")) {
        const QString setpriv = QStandardPaths::findExecutable("setpriv");
        if (setpriv.isEmpty())
            GTEST_SKIP() << "running as root without setpriv";
        // A folder nobody can read and write, with the registry and data inside.
        const QString shared = QDir::tempPath() + "/tavro-callerid-" + QString::number(getpid());
        ASSERT_TRUE(QDir().mkpath(shared));
        // Qt's permission flags use one hex digit each for owner, user, group and others, so
        // 0x7777 gives full access to all of them. It is not an octal mode.
        QFile::setPermissions(shared, QFile::Permissions(0x7777));
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("TAVRO_AS_NOBODY", "1");
        // The child gets its own registry, data and temporary folders, because nobody may be
        // unable to write to those of the root run.
        env.insert("TAVRO_REGISTRY", shared + "/registry");
        env.insert("XDG_DATA_HOME", shared + "/data");
        env.insert("TMPDIR", shared);
        child.setProcessEnvironment(env);
        // Starts this same test program under the other user, filtered down to this one test.
        child.start(setpriv, {"--reuid=nobody", "--regid=nogroup", "--clear-groups",
                              QCoreApplication::applicationFilePath(),
                              "--gtest_filter=CallerIdDbTest.ReadOnlyFileShows1228AndStaysClosed"});
        ASSERT_TRUE(child.waitForFinished(60000));
        // Both streams are collected so that a failure in the child can be read in the parent's
        // report.
        const QByteArray output = child.readAllStandardOutput() + child.readAllStandardError();
        QDir(shared).removeRecursively();
        EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
        // The exit code is not enough: googletest also returns 0 when a test is skipped or the
        // filter matches nothing. The line proves that one test really ran and passed.
        EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
        // The child's result stands for this run, so the root process must not go on to the checks
        // below.
        return;
    }
    Install("renumbered.xml");
    const QByteArray before = testsupport::readFile(Path());
    // The permissions change after Install and the first read, as the fixture could not be written
    // to a read-only file.
    QFile::setPermissions(Path(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    CallerIDDB& db = Open();
    EXPECT_FALSE(db.IsOpen());
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0],
              (RecordingBoxes::Box{"The caller ID database file " + Path() +
                                       " is read-only. This will prevent the caller ID feature from working "
                                       "properly.\n\nPlease contact your system administrator.",
                                   QString(), kStop}));
    EXPECT_EQ(testsupport::readFile(Path()), before);
    CallerIDRecord query = Record("", "Mobile", "0042", 5);
    EXPECT_FALSE(db.LookupAlias(query));
    EXPECT_EQ(query.Alias, "Unknown");
    CallerIDRecord record = Record("A", "Mobile", "0001", 1);
    EXPECT_FALSE(db.AddEntry(record));
}

TEST_F(CallerIdDbTest, FailedWriteBackAtOpenShows59144) {
    Install("renumbered.xml");
    const QByteArray before = testsupport::readFile(Path());
    {
        // Caps file writes at 100 bytes so that the write-back during Open fails partway. The
        // inner scope lifts the cap before the checks.
        testsupport::FileSizeLimit limit(100);
        Open();
    }
    EXPECT_FALSE(g_pCallerIDDB->IsOpen());
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].style, kStop);
    EXPECT_TRUE(
        boxes.shown[0].text.startsWith("Cannot write to the caller ID database file: " + Path() + "\n"));
    // A failed write must not leave a shortened file: the old content is still there in full.
    EXPECT_EQ(testsupport::readFile(Path()), before);
}

TEST_F(CallerIdDbTest, FailedSaveTakesTheChangeBackSoMemoryEqualsTheFile) {
    Install("renumbered.xml");
    CallerIDDB& db = Open();
    // Rows and bytes are noted before the failures, to compare with memory and disk afterwards.
    const std::vector<std::string> rows = Rows(db);
    const QByteArray file = testsupport::readFile(Path());
    {
        testsupport::FileSizeLimit limit(100);
        CallerIDRecord added = Record("Ladder 9", "Portable", "0009", 7);
        EXPECT_FALSE(db.AddEntry(added));
        // The lookup shows that the refused row is gone from memory as well. Otherwise an alias
        // would be found until the next start and then vanish.
        CallerIDRecord query = Record("", "Portable", "0009", 7);
        EXPECT_FALSE(db.LookupAlias(query));

        // Taken from the table so that it carries a real RecordId. The change then fails in the
        // save and not in finding the row.
        CallerIDRecord old = db.Table()->Rows()[0];
        EXPECT_FALSE(db.ModifyEntry(old, Record("Renamed", "Mobile", "0042", 5)));
        EXPECT_FALSE(db.DeleteEntry(db.Table()->Rows()[1]));
    }
    EXPECT_EQ(Rows(db), rows);
    EXPECT_EQ(testsupport::readFile(Path()), file);

    // The next good save writes only what it was asked to.
    CallerIDRecord added = Record("Ladder 10", "Portable", "0010", 7);
    // Had a failed change stayed in memory, this save would write it along with the new row. The
    // disk must show the old rows plus Ladder 10.
    ASSERT_TRUE(db.AddEntry(added));
    EXPECT_EQ(added.RecordId, 5);  // 4 went to the add that failed
    std::vector<std::string> expected = rows;
    expected.push_back("5 Ladder 10/Portable/0010/7");
    EXPECT_EQ(RowsOnDisk(), expected);
}

TEST_F(CallerIdDbTest, ChangesAreWrittenAtOnceAndFindTheirRowById) {
    CallerIDDB& db = OpenEmpty();
    CallerIDRecord a = Record("Alpha", "Mobile", "0001", 1);
    CallerIDRecord b = Record("Bravo", "Zulk Unit", "BEEF", 70000);  // kept as 16 bits: 4464
    ASSERT_TRUE(db.AddEntry(a));
    ASSERT_TRUE(db.AddEntry(b));
    EXPECT_EQ(RowsOnDisk(),
              (std::vector<std::string>{"1 Alpha/Mobile/0001/1", "2 Bravo/Zulk Unit/BEEF/4464"}));

    // The row is found by the old record's RecordId; its RecordId stays.
    CallerIDRecord changed = Record("Bravo 2", "Zulk Unit", "BEEF", -1);
    // A RecordId in the new values must be ignored: the row keeps number 2 and not 99.
    changed.RecordId = 99;
    ASSERT_TRUE(db.ModifyEntry(b, changed));
    EXPECT_EQ(RowsOnDisk(),
              (std::vector<std::string>{"1 Alpha/Mobile/0001/1", "2 Bravo 2/Zulk Unit/BEEF/-1"}));

    // Unknown ids change nothing and write nothing.
    const QByteArray file = testsupport::readFile(Path());
    // Copied from a stored row with just the RecordId changed, so the refusal shows that matching
    // text does not stand in for the right ID.
    CallerIDRecord unknown = a;
    unknown.RecordId = 7;
    EXPECT_FALSE(db.ModifyEntry(unknown, changed));
    EXPECT_FALSE(db.DeleteEntry(unknown));
    EXPECT_EQ(testsupport::readFile(Path()), file);

    // Texts longer than their fields, or that the file cannot hold, are refused.
    CallerIDRecord tooLong = Record("An alias too long", "Mobile", "0002", 1);
    EXPECT_FALSE(db.AddEntry(tooLong));
    // XML 1.0 has no way to hold the control character 7, so writing it would make a file that
    // cannot be read back.
    CallerIDRecord control = Record("Bell\x07", "Mobile", "0002", 1);
    EXPECT_FALSE(db.AddEntry(control));
    // The ID has 26 characters, one more than its 25-wide field holds. ModifyEntry applies the
    // same checks as AddEntry.
    EXPECT_FALSE(db.ModifyEntry(a, Record("A", "Mobile", "01234567890123456789012345", 1)));
    EXPECT_EQ(testsupport::readFile(Path()), file);

    // Bravo keeps number 2 after row 1 is gone. Rows are not renumbered while the database is
    // open, so records held by callers still find their rows.
    ASSERT_TRUE(db.DeleteEntry(a));
    EXPECT_EQ(RowsOnDisk(), (std::vector<std::string>{"2 Bravo 2/Zulk Unit/BEEF/-1"}));
}

TEST_F(CallerIdDbTest, WrittenFileReadsBackAndItsBytesArePinned) {
    CallerIDDB& db = OpenEmpty();
    // The loop takes each record by value because AddEntry writes the RecordId into it, and the
    // elements of an initializer list are const.
    for (CallerIDRecord record :
         {Record("Engine 42", "Mobile", "0042", 5), Record("O'Brien & <Co>", "DTMF", "12*#", -1),
          Record("Ünïcödé \"q\"", "Trevi UFMI", "1*2*3", 127)})
        ASSERT_TRUE(db.AddEntry(record));
    // The whole file is compared, so any change in escaping, encoding, field order or layout fails
    // here even if the rows would still load. The records contain a quote, an ampersand, angle
    // brackets and non-ASCII letters for that reason.
    EXPECT_EQ(testsupport::readFile(Path()), Fixture("golden_written.xml"));
    // Copied out before the reset, as the db reference is not to be used after it.
    const std::vector<std::string> rows = Rows(db);
    ResetLogsGlobals();
    EXPECT_EQ(Rows(Open()), rows);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(CallerIdDbTest, LookupAliasFindsTheFirstRowForTheChannelOrEveryChannel) {
    CallerIDDB& db = OpenEmpty();
    // The order of the adds decides the first two results. A query for channel 5 passes the
    // channel 6 row, matches the every-channel row and does not get to "Channel five". A query for
    // channel 6 stops at the first row.
    for (CallerIDRecord record :
         {Record("Channel six", "Mobile", "0042", 6), Record("Every channel", "Mobile", "0042", -1),
          Record("Channel five", "Mobile", "0042", 5), Record("Zulk", "Zulk Unit", "DEEE", 5),
          Record("Quoted", "DTMF", "1'2", 5), Record("Accent", "Mobile", "\u00c9", 5)})
        ASSERT_TRUE(db.AddEntry(record));
    struct Row {
        const char* what;
        CallerIDRecord query;
        bool found;
        const char* after;  // the query afterwards, "alias/type/id/channel"
    };
    // A match fills the query with the stored row, including its channel, so a query for channel 5
    // can come back with -1. A search without a match leaves the query's texts in lower case. A
    // query refused at once, for channel -2 or an empty type or ID, comes back unchanged.
    const Row rows[] = {
        {"every-channel row comes first", Record("", "Mobile", "0042", 5), true,
         "Every channel/Mobile/0042/-1"},
        {"channel 6 row for channel 6", Record("", "Mobile", "0042", 6), true, "Channel six/Mobile/0042/6"},
        {"type and ID in any case", Record("", "zulk unit", "deee", 5), true, "Zulk/Zulk Unit/DEEE/5"},
        {"the quote is part of the ID", Record("", "DTMF", "1'2", 5), true, "Quoted/DTMF/1'2/5"},
        {"a quote cannot widen the match", Record("", "DTMF", "1' OR ''='", 5), false, "/dtmf/1' or ''='/5"},
        {"not found lower-cases the query", Record("Old", "Zulk Unit", "BEEF", 5), false,
         "old/zulk unit/beef/5"},
        {"channel 7 is no channel 5", Record("", "Zulk Unit", "DEEE", 7), false, "/zulk unit/deee/7"},
        {"A-Z only fold in the ID", Record("", "Mobile", "\u00e9", 5), false, "/mobile/\u00e9/5"},
        {"channel -2 at once", Record("X", "Mobile", "0042", -2), false, "X/Mobile/0042/-2"},
        {"empty type at once", Record("X", "", "0042", 5), false, "X//0042/5"},
        {"empty ID at once", Record("X", "Mobile", "", 5), false, "X/Mobile//5"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // The lookup changes its argument, so it works on a copy of the const table row.
        CallerIDRecord query = row.query;
        EXPECT_EQ(db.LookupAlias(query), row.found);
        EXPECT_EQ(QStringLiteral("%1/%2/%3/%4").arg(query.Alias, query.Type, query.ID).arg(query.Channel),
                  QString::fromUtf8(row.after));
    }
    // The program's activity log asks through the same lookup.
    QString alias;
    EXPECT_TRUE(LookupCallerIdAlias("Zulk Unit", "DEEE", 5, &alias));
    EXPECT_EQ(alias, "Zulk");
    // Without an open database the same question gets a plain false, so the activity log can ask
    // at any time.
    ResetLogsGlobals();
    EXPECT_FALSE(LookupCallerIdAlias("Zulk Unit", "DEEE", 5, &alias));
}

TEST_F(CallerIdDbTest, OtherModesNeverOpen) {
    Install("renumbered.xml");
    const QByteArray file = testsupport::readFile(Path());
    // The mode is compared with case: "local" in lower case is not the local mode and does not
    // open the file.
    for (const char* mode : {"Server", "local", "Anything"}) {
        SCOPED_TRACE(mode);
        ResetLogsGlobals();
        boxes.shown.clear();
        g_consoleSettings.CallerIDDatabaseType = mode;
        // Without a usable login the server mode makes no client.
        g_consoleSettings.Authentication = "Windows";
        CallerIDDB& db = Open();
        EXPECT_FALSE(db.IsOpen());
        EXPECT_FALSE(db.IsLocalMode());
        CallerIDRecord record = Record("A", "Mobile", "0001", 1);
        EXPECT_FALSE(db.AddEntry(record));
        EXPECT_FALSE(db.ModifyEntry(record, record));
        EXPECT_FALSE(db.DeleteEntry(record));
        CallerIDRecord query = Record("", "Mobile", "0042", 5);
        EXPECT_FALSE(db.LookupAlias(query));
        EXPECT_EQ(query.Alias, "Unknown");
        CallerIDRecordList list;
        EXPECT_FALSE(db.Search(Record("", "", "0", -2), list, false));
        // Only the Server mode fails Query and shows a box. The two unknown modes return true with
        // an empty list and stay silent.
        const bool server = QLatin1String(mode) == QLatin1String("Server");
        // The server's list needs its client: message 1237.
        EXPECT_EQ(db.Query(nullptr, list), !server);
        EXPECT_TRUE(list.isEmpty());
        EXPECT_EQ(boxes.shown.size(), server ? 1u : 0u);
        // A usable local file is in place during each mode, and it must be neither opened for
        // writing nor renumbered.
        EXPECT_EQ(testsupport::readFile(Path()), file);
    }
}

TEST_F(CallerIdDbTest, SettingsAreCopiedAtConstruction) {
    g_consoleSettings.CallerIDDatabaseType = kCallerIdDbTypeServer;
    g_consoleSettings.Authentication = "DBMS";
    g_consoleSettings.UserID = "dispatch";
    g_consoleSettings.Password = "secret";
    g_consoleSettings.QuorraServer = "db1";
    // Constructed directly and not opened, as the constructor alone copies the settings.
    CallerIDDB dbms;
    EXPECT_EQ(dbms.ServerSettings().windowsAuthentication, 0);
    EXPECT_EQ(dbms.ServerSettings().userId, "dispatch");
    EXPECT_EQ(dbms.ServerSettings().password, "secret");
    EXPECT_EQ(dbms.ServerSettings().serverName, "db1");
    // The test sets neither the port nor the timeout, so these two are the values in force without
    // any setting.
    EXPECT_EQ(dbms.ServerSettings().tcpPort, "52444");
    EXPECT_EQ(dbms.ServerSettings().timeoutSeconds, 5);
    // The database holds the password's only copy; a local one holds none.
    EXPECT_TRUE(g_consoleSettings.Password.isEmpty());
    g_consoleSettings.CallerIDDatabaseType = kCallerIdDbTypeLocal;
    // Set again because the construction above emptied it. Without this, the next check would pass
    // even if a local database did copy the password.
    g_consoleSettings.Password = "secret";
    EXPECT_TRUE(CallerIDDB().ServerSettings().password.isEmpty());
    g_consoleSettings.Authentication = "Windows";
    CallerIDDB windows;
    EXPECT_EQ(windows.ServerSettings().windowsAuthentication, 1);
    // The user ID is still in the console settings from above, so the empty copy shows that
    // Windows authentication leaves it out.
    EXPECT_TRUE(windows.ServerSettings().userId.isEmpty());
    EXPECT_TRUE(windows.ServerSettings().password.isEmpty());
    EXPECT_EQ(windows.LocalFilePath(), Path());
}

TEST(CallerIdDbText, QuoteAndLikeEscapes) {
    EXPECT_EQ(CallerIDDB::QuoteText("O'Brien's"), "O''Brien''s");
    EXPECT_EQ(CallerIDDB::QuoteText("plain"), "plain");
    // The slash is the escape character, so it is doubled itself, while % and _ get one in front.
    // The quote is doubled as in QuoteText.
    EXPECT_EQ(CallerIDDB::EscapeLikeText("a/b%c_d'e"), "a//b/%c/_d''e");
    // The two slashes become four, then each % gains one, which makes five slashes before the
    // first %. Slashes added for the % signs must not be doubled again.
    EXPECT_EQ(CallerIDDB::EscapeLikeText("//%%"), "/////%/%");
}
