// The caller-ID database in mode "Server" against real Firebird 3 engines:
// the embedded engine on a database file in a temporary folder (always), and
// the test server that scripts/firebird-test-server starts (its settings file
// named by TAVRO_FIREBIRD_SETTINGS). A target that is not there skips, naming
// why, unless TAVRO_REQUIRE_FIREBIRD=1 makes that a failure.
#include "logs/caller_id_server_db.h"
#include "logs/firebird_client.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "tests/logs/caller_id_fixture.h"
#include "tests/support/firebird_test_server.h"
#include "tests/support/test_name_lookup.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QSettings>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlQuery>

#include <chrono>
#include <memory>
#include <mutex>
#include <thread>

namespace logstest {
namespace {

enum class Target { Embedded, Server };

bool FirebirdRequired() {
    return qEnvironmentVariable("TAVRO_REQUIRE_FIREBIRD") == QLatin1String("1");
}

// The embedded engine's lock and temporary files go to one folder of this
// process (the engine reads the variables once).
const QString& EngineFolder() {
    static QTemporaryDir folder;
    static std::once_flag once;
    std::call_once(once, [] {
        qputenv("FIREBIRD_LOCK", folder.path().toLocal8Bit());
        qputenv("FIREBIRD_TMP", folder.path().toLocal8Bit());
    });
    static const QString path = folder.path();
    return path;
}

// Runs isql-fb (embedded) with the script given; the output on failure.
bool RunIsql(const QStringList& arguments, const QByteArray& input, QString* output) {
    const QString isql = QStandardPaths::findExecutable(QStringLiteral("isql-fb"));
    if (isql.isEmpty()) {
        *output = QStringLiteral("isql-fb is not installed");
        return false;
    }
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("FIREBIRD_LOCK"), EngineFolder());
    env.insert(QStringLiteral("FIREBIRD_TMP"), EngineFolder());
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(isql, QStringList{QStringLiteral("-q"), QStringLiteral("-bail"), QStringLiteral("-user"),
                                    QStringLiteral("SYSDBA")} +
                            arguments);
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(60000)) {
        *output = QStringLiteral("isql-fb did not finish");
        return false;
    }
    *output = QString::fromLocal8Bit(process.readAll());
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0 && output->isEmpty();
}

// A timer on this thread every 10 ms while it lives: its ticks show that the
// thread went on answering its events.
class EventCounter {
public:
    EventCounter() {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { ++ticks; });
        m_timer.start(10);
    }
    int ticks = 0;

private:
    QTimer m_timer;
};

class CallerIdFirebirdTest : public CallerIdDbTest, public ::testing::WithParamInterface<Target> {
protected:
    void SetUp() override {
        CallerIdDbTest::SetUp();
        EngineFolder();
        QString why;
        if (!(GetParam() == Target::Embedded ? PrepareEmbedded(&why) : PrepareServer(&why))) {
            if (FirebirdRequired())
                FAIL() << why.toStdString();
            GTEST_SKIP() << why.toStdString();
        }
        g_consoleSettings.CallerIDDatabaseType = kCallerIdDbTypeServer;
        g_consoleSettings.Authentication = "DBMS";
    }

    bool PrepareEmbedded(QString* why) {
        m_address.database = m_dir.file("callerid.fdb");
        m_address.user = "SYSDBA";
        QString output;
        if (!RunIsql({},
                     "CREATE DATABASE '" + m_address.database.toUtf8() + "' DEFAULT CHARACTER SET UTF8;\n",
                     &output) ||
            !RunIsql({"-i", TAVRO_CALLERID_SCHEMA, m_address.database}, {}, &output)) {
            *why = "embedded Firebird database not made: " + output;
            return false;
        }
        return true;
    }

    bool PrepareServer(QString* why) {
        const QString file = qEnvironmentVariable("TAVRO_FIREBIRD_SETTINGS");
        if (file.isEmpty() || !QFile::exists(file)) {
            *why =
                "no Firebird test server (scripts/firebird-test-server start sets TAVRO_FIREBIRD_SETTINGS)";
            return false;
        }
        const QSettings settings(file, QSettings::IniFormat);
        m_address.host = settings.value("host").toString();
        m_address.port = settings.value("port").toInt();
        m_address.user = settings.value("user").toString();
        m_address.password = settings.value("password").toString();
        m_address.database = kCallerIdServerDatabaseAlias;
        m_address.timeoutSeconds = 2;
        m_serverFolder = QFileInfo(file).absolutePath();
        // Each test starts from empty tables, emptied by a user of their own: the
        // test user may only read them and run the procedures.
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QIBASE", "cleaner");
            db.setHostName(m_address.host);
            db.setPort(m_address.port);
            db.setDatabaseName(m_address.database);
            const bool open = db.open(settings.value("cleaner_user").toString(),
                                      settings.value("cleaner_password").toString());
            QSqlQuery query(db);
            if (!open || !query.exec("DELETE FROM CallerID") ||
                !query.exec("DELETE FROM CallerID_LastOperation")) {
                *why = "Firebird test server not reachable at " + m_address.host + ":" +
                       QString::number(m_address.port);
                return false;
            }
            db.commit();
            db.close();
        }
        QSqlDatabase::removeDatabase("cleaner");
        return true;
    }

    // The program's database in mode "Server" on this target: for the server
    // through its settings, as the program connects; for the engine through a
    // client given the file.
    CallerIDDB& OpenServerDb() {
        DeleteCallerIdDatabase();
        if (GetParam() == Target::Server) {
            g_consoleSettings.QuorraServer = m_address.host;
            g_consoleSettings.DbmsTcpPort = QString::number(m_address.port);
            g_consoleSettings.UserID = m_address.user;
            g_consoleSettings.Password = m_address.password;
            g_consoleSettings.DbmsConnectTimeout = static_cast<std::uint32_t>(m_address.timeoutSeconds);
            g_pCallerIDDB = new CallerIDDB;
        } else {
            g_pCallerIDDB = new CallerIDDB;
            auto client = std::make_unique<CallerIDServerDB>();
            EXPECT_TRUE(client->Connect(m_address));
            g_pCallerIDDB->SetServerClient(std::move(client));
        }
        g_pCallerIDDB->Open();
        EXPECT_TRUE(g_pCallerIDDB->IsOpen());
        return *g_pCallerIDDB;
    }

    static std::vector<std::string> Fields(const CallerIDRecordList& records) {
        std::vector<std::string> rows;
        for (const CallerIDRecord& r : records)
            rows.push_back(
                QStringLiteral("%1/%2/%3/%4").arg(r.Alias, r.Type, r.ID).arg(r.Channel).toStdString());
        return rows;
    }

    // Runs scripts/firebird-test-server with command on the test server.
    bool ControlServer(const char* command) const {
        QString why;
        const bool ran = testsupport::ControlFirebirdTestServer(m_serverFolder, command, &why);
        EXPECT_TRUE(ran) << command << ": " << why.toStdString();
        return ran;
    }

    CallerIDServerAddress m_address;
    QString m_serverFolder;
};

TEST_P(CallerIdFirebirdTest, AddChangeAndDeleteWhileTheRecordIsAsRead) {
    CallerIDDB& db = OpenServerDb();
    CallerIDRecord first = Record("Base", "Radio Unit", "1001", 1);
    CallerIDRecord second = Record("", "Mobile", "0042", 2);
    second.Alias = QString::fromUtf8("Zoë 'q'");
    ASSERT_TRUE(db.AddEntry(first));
    ASSERT_TRUE(db.AddEntry(second));
    EXPECT_GT(second.RecordId, first.RecordId);

    // A change against values that are no longer there changes nothing.
    CallerIDRecord stale = first;
    stale.Alias = "base";  // case counts
    EXPECT_FALSE(db.ModifyEntry(stale, Record("Stale", "Radio Unit", "1001", 1)));
    EXPECT_FALSE(db.DeleteEntry(stale));
    CallerIDRecord changed = Record("Depot", "Radio Unit", "1002", 3);
    EXPECT_TRUE(db.ModifyEntry(first, changed));
    EXPECT_FALSE(db.DeleteEntry(first));  // now stale too

    CallerIDRecordList list;
    ASSERT_TRUE(db.Query(nullptr, list));
    EXPECT_EQ(Fields(list), (std::vector<std::string>{"Zoë 'q'/Mobile/0042/2", "Depot/Radio Unit/1002/3"}));
    EXPECT_EQ(list[1].RecordId, first.RecordId);
    EXPECT_TRUE(db.DeleteEntry(list[0]));
    ASSERT_TRUE(db.Query(nullptr, list));
    EXPECT_EQ(Fields(list), (std::vector<std::string>{"Depot/Radio Unit/1002/3"}));
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_P(CallerIdFirebirdTest, QueryFindsWhatTheLocalModeFinds) {
    const std::vector<CallerIDRecord> records = {
        Record("O'Brien", "Radio Unit", "100", 1),
        Record("50% off", "Mobile", "2001", 2),
        Record("a_b", "Mobile", "2002", 3),
        Record("axb", "Mobile", "2003", 4),
        Record("x/y", "DTMF", "12*#", 5),
        Record("UPPER", "Status", "7", 6),
        Record("lower", "Status", "8", -1),
        Record("%%%%____////''''", "Mobile", "1234567890123456789012345", 7),
    };
    // The same records in a local-mode database beside it.
    g_consoleSettings.CallerIDDatabaseType = kCallerIdDbTypeLocal;
    boxes.answers = {6};
    OpenCallerIdDatabase();
    std::unique_ptr<CallerIDDB> localDb(g_pCallerIDDB);
    g_pCallerIDDB = nullptr;
    ASSERT_TRUE(localDb->IsOpen());
    boxes.shown.clear();
    g_consoleSettings.CallerIDDatabaseType = kCallerIdDbTypeServer;
    CallerIDDB& server = OpenServerDb();
    for (CallerIDRecord record : records) {
        CallerIDRecord copy = record;
        ASSERT_TRUE(server.AddEntry(record));
        ASSERT_TRUE(localDb->AddEntry(copy));
    }
    const CallerIDRecord criteria[] = {
        Record("'", "", "", -2),
        Record("%", "", "", -2),
        Record("_", "", "", -2),
        Record("/", "", "", -2),
        Record("upp", "", "", -2),
        Record("LOW", "", "", -2),
        Record("a", "mob", "", -2),
        Record("", "", "*#", -2),
        Record("", "", "", -1),
        Record("", "", "", -2),
        Record("", "Status", "", 6),
        Record("none", "", "", -2),
        // Criteria as long as their fields: the escaped pattern is longer still.
        Record("%%%%____////''''", "", "", -2),
        Record("", "", "1234567890123456789012345", -2),
    };
    for (const CallerIDRecord& c : criteria) {
        SCOPED_TRACE(
            (c.Alias + u'|' + c.Type + u'|' + c.ID + u'|' + QString::number(c.Channel)).toStdString());
        CallerIDRecordList fromServer;
        CallerIDRecordList fromLocal;
        ASSERT_TRUE(server.Query(&c, fromServer));
        ASSERT_TRUE(localDb->Query(&c, fromLocal));
        EXPECT_EQ(Fields(fromServer), Fields(fromLocal));
    }
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_P(CallerIdFirebirdTest, ChangeQueryWithAndWithoutDeletions) {
    CallerIDServerDB client;
    ASSERT_TRUE(client.Connect(m_address));
    CallerIDRecord kept = Record("Kept", "Mobile", "1", 1);
    CallerIDRecord gone = Record("Gone", "Mobile", "2", 1);
    ASSERT_TRUE(client.Insert(kept));
    ASSERT_TRUE(client.Insert(gone));
    ASSERT_TRUE(client.Delete(gone));
    CallerIDChangeList all;
    ASSERT_TRUE(client.GetChangesSince(0, false, all));
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].record.Alias, "Kept");
    EXPECT_EQ(all[0].LastOperationType, 0);
    EXPECT_EQ(all[1].record.RecordId, gone.RecordId);
    EXPECT_EQ(all[1].LastOperationType, 2);
    EXPECT_TRUE(all[1].record.Alias.isEmpty());
    CallerIDChangeList existing;
    ASSERT_TRUE(client.GetChangesSince(0, true, existing));
    ASSERT_EQ(existing.size(), 1u);
    EXPECT_EQ(existing[0].record.RecordId, kept.RecordId);
    // Only what came after the number asked for.
    CallerIDChangeList later;
    ASSERT_TRUE(client.GetChangesSince(all[0].LastOperationId, false, later));
    ASSERT_EQ(later.size(), 1u);
    EXPECT_EQ(later[0].LastOperationType, 2);
    // A statement the server refuses leaves the list as it was.
    CallerIDServerQuery bad{"SELECT no_such_column FROM CallerID", {}};
    CallerIDRecordList list{Record("x", "Mobile", "1", 1)};
    EXPECT_FALSE(client.Select(bad, list));
    EXPECT_EQ(list.size(), 1);
}

TEST_P(CallerIdFirebirdTest, RefreshWritesABackupTheLocalReaderLoads) {
    CallerIDDB& db = OpenServerDb();
    CallerIDRecord record = Record("", "Mobile", "0042", 5);
    record.Alias = QString::fromUtf8("Zoë 'q'");
    ASSERT_TRUE(db.AddEntry(record));
    CallerIDRecord deleted = Record("Gone", "Mobile", "0043", 5);
    ASSERT_TRUE(db.AddEntry(deleted));
    ASSERT_TRUE(db.DeleteEntry(deleted));
    // Opening made the backup (of an empty server); a missing one is made anew.
    ASSERT_TRUE(QFile::remove(db.BackupFilePath()));
    ASSERT_TRUE(db.RefreshServerBackup());
    // The highest change among the records there are: the first insert.
    CallerIDServerDB client;
    ASSERT_TRUE(client.Connect(m_address));
    CallerIDChangeList changes;
    ASSERT_TRUE(client.GetChangesSince(0, false, changes));
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(db.HighestChangeNumber(), changes[0].LastOperationId);
    const QString name = QFileInfo(db.BackupFilePath()).fileName();
    EXPECT_EQ(RowsOnDisk(name), (std::vector<std::string>{QString::number(record.RecordId).toStdString() +
                                                          " Zoë 'q'/Mobile/0042/5"}));

    // The local mode reads the backup as its own file.
    DeleteCallerIdDatabase();
    ASSERT_TRUE(QFile::copy(Path(name), Path()));
    g_consoleSettings.CallerIDDatabaseType = kCallerIdDbTypeLocal;
    CallerIDDB& local = Open();
    ASSERT_TRUE(local.IsOpen());
    CallerIDRecord query = Record("", "Mobile", "0042", 5);
    EXPECT_TRUE(local.LookupAlias(query));
    EXPECT_EQ(query.Alias, QString::fromUtf8("Zoë 'q'"));
}

TEST_P(CallerIdFirebirdTest, ThePasswordIsInNoLogLine) {
    static std::vector<QString>* lines = nullptr;
    std::vector<QString> captured;
    lines = &captured;
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& message) { lines->push_back(message); });
    const QString secret = QStringLiteral("Wrong-Secret-7c1e");
    {
        CallerIDServerAddress wrong = m_address;
        wrong.password = secret;
        if (GetParam() == Target::Embedded)
            wrong.database = m_dir.file("missing.fdb");  // the engine asks for no password
        CallerIDServerDB client;
        EXPECT_FALSE(client.Connect(wrong));
        EXPECT_FALSE(client.IsConnected());
        CallerIDRecord record = Record("A", "Mobile", "1", 1);
        EXPECT_FALSE(client.Insert(record));
    }
    // Through the settings too, and with the right password.
    g_consoleSettings.QuorraServer = m_address.host.isEmpty() ? QStringLiteral("127.0.0.1") : m_address.host;
    g_consoleSettings.DbmsTcpPort = QStringLiteral("1");  // nothing listens there
    g_consoleSettings.UserID = m_address.user;
    g_consoleSettings.Password = secret;
    CallerIDDB& refused = Open();
    EXPECT_FALSE(refused.IsOpen());
    EXPECT_TRUE(refused.ServerSettings().password.isEmpty());
    {
        CallerIDServerDB client;
        ASSERT_TRUE(client.Connect(m_address));
        CallerIDServerQuery bad{"SELECT nothing FROM nowhere", {}};
        CallerIDRecordList list;
        EXPECT_FALSE(client.Select(bad, list));
    }
    qInstallMessageHandler(previous);
    lines = nullptr;
    EXPECT_FALSE(captured.empty());
    for (const QString& line : captured) {
        EXPECT_FALSE(line.contains(secret)) << line.toStdString();
        if (!m_address.password.isEmpty()) {
            EXPECT_FALSE(line.contains(m_address.password)) << line.toStdString();
        }
    }
}

TEST_P(CallerIdFirebirdTest, OpeningCopiesTheServerForLookups) {
    {
        CallerIDServerDB other;
        ASSERT_TRUE(other.Connect(m_address));
        CallerIDRecord record = Record("Engine 7", "Mobile", "0007", 2);
        ASSERT_TRUE(other.Insert(record));
    }
    CallerIDDB& db = OpenServerDb();
    EXPECT_TRUE(db.HasServerCopy());
    CallerIDRecord query = Record("", "Mobile", "0007", 2);
    EXPECT_TRUE(db.LookupAlias(query));
    EXPECT_EQ(query.Alias, "Engine 7");
}

// What only the test server can do: restart, stop and continue.
class CallerIdTestServer : public CallerIdFirebirdTest {};

TEST_P(CallerIdTestServer, AfterAServerRestartTheNextOperationsConnectAgain) {
    CallerIDDB& db = OpenServerDb();
    CallerIDRecord before = Record("Before", "Mobile", "1", 1);
    ASSERT_TRUE(db.AddEntry(before));
    {
        // Another console adds a record this one's copy does not hold yet.
        CallerIDServerDB other;
        ASSERT_TRUE(other.Connect(m_address));
        CallerIDRecord record = Record("Other", "Mobile", "2", 1);
        ASSERT_TRUE(other.Insert(record));
    }
    CallerIDRecord query = Record("", "Mobile", "2", 1);
    EXPECT_FALSE(db.LookupAlias(query));

    ASSERT_TRUE(ControlServer("restart"));
    CallerIDRecord after = Record("After", "Mobile", "3", 1);
    EXPECT_TRUE(db.AddEntry(after));
    CallerIDRecordList list;
    EXPECT_TRUE(db.Query(nullptr, list));
    EXPECT_EQ(Fields(list),
              (std::vector<std::string>{"Before/Mobile/1/1", "Other/Mobile/2/1", "After/Mobile/3/1"}));
    EXPECT_TRUE(db.IsOpen());
    // The copy was taken again on the new connection.
    query = Record("", "Mobile", "2", 1);
    EXPECT_TRUE(db.LookupAlias(query));
    EXPECT_EQ(query.Alias, "Other");

    // A read as the first operation after a restart.
    ASSERT_TRUE(ControlServer("restart"));
    list.clear();
    EXPECT_TRUE(db.Query(nullptr, list));
    EXPECT_EQ(list.size(), 3);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_P(CallerIdTestServer, AStoppedServerFailsEachOperationInTimeWhileTheWindowAnswers) {
    CallerIDDB& db = OpenServerDb();
    ASSERT_TRUE(ControlServer("pause"));
    // The server goes on whatever this test finds.
    const std::shared_ptr<void> resume(nullptr, [this](void*) { ControlServer("resume"); });

    EventCounter events;
    QElapsedTimer clock;
    clock.start();
    CallerIDRecord record = Record("Late", "Mobile", "9", 1);
    EXPECT_FALSE(db.AddEntry(record));
    const qint64 waited = clock.elapsed();
    EXPECT_LT(waited, 3 * m_address.timeoutSeconds * 1000 + 3000);
    EXPECT_GT(events.ticks, waited / 100) << "the thread answered its events while it waited";

    // While that operation is held up, the next one fails at once, with its message.
    clock.restart();
    CallerIDRecordList list;
    EXPECT_FALSE(db.Query(nullptr, list));
    EXPECT_LT(clock.elapsed(), 1000);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, resources::LoadString(IDS_CALLER_ID_CANNOT_OPEN));

    // Going on, the server answers the operation held up, then the next ones.
    ASSERT_TRUE(ControlServer("resume"));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    bool listed = false;
    while (!listed && std::chrono::steady_clock::now() < deadline) {
        listed = db.Query(nullptr, list);
        if (!listed)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_TRUE(listed);
}

TEST_P(CallerIdTestServer, AnOperationHeldOnTheServerPastItsTimeIsCancelledThere) {
    CallerIDServerDB client;
    ASSERT_TRUE(client.Connect(m_address));
    CallerIDRecord record = Record("Held", "Mobile", "5", 1);
    ASSERT_TRUE(client.Insert(record));
    // Another connection deletes the record and keeps its transaction open, so
    // the server holds a change of the record until that transaction ends.
    const QSettings settings(qEnvironmentVariable("TAVRO_FIREBIRD_SETTINGS"), QSettings::IniFormat);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QIBASE", "holder");
        db.setHostName(m_address.host);
        db.setPort(m_address.port);
        db.setDatabaseName(m_address.database);
        ASSERT_TRUE(db.open(settings.value("cleaner_user").toString(),
                            settings.value("cleaner_password").toString()));
        ASSERT_TRUE(db.transaction());
        QSqlQuery hold(db);
        ASSERT_TRUE(hold.exec("DELETE FROM CallerID WHERE RecordId = " + QString::number(record.RecordId)));

        QElapsedTimer clock;
        clock.start();
        EXPECT_FALSE(client.Update(record, Record("Changed", "Mobile", "5", 1)));
        EXPECT_LT(clock.elapsed(), 3 * m_address.timeoutSeconds * 1000 + 2000);
        // The server ended the change at once: the next operation runs (one that
        // does not touch the record the other transaction holds). Uncancelled, the
        // change would hold the client until that transaction ends, which is never
        // while this waits; the limit only stops a failing run.
        CallerIDRecord other = Record("Other", "Mobile", "6", 1);
        bool added = false;
        clock.restart();
        while (!added && clock.elapsed() < 30000) {
            added = client.Insert(other);
            if (!added)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        EXPECT_TRUE(added) << "still held after " << clock.elapsed() << " ms";
        db.rollback();
        db.close();
    }
    QSqlDatabase::removeDatabase("holder");
    // Nothing of the cancelled change stayed.
    CallerIDRecordList list;
    ASSERT_TRUE(client.Select({"SELECT RecordId, Alias, Type, ID, Channel FROM CallerID", {}}, list));
    EXPECT_EQ(Fields(list), (std::vector<std::string>{"Held/Mobile/5/1", "Other/Mobile/6/1"}));
}

// How a stand-in server (tests/support/firebird_test_server.h) lets a connect down.
enum class Letdown {
    AcceptsAndNeverAnswers,
    LosesEveryPacket,
    HangsAfterItsFirstAnswer,  // in front of the test server
    NameServerNeverAnswers,    // the server given by a name nobody answers for
};

// The name the client is given when the name server never answers.
constexpr char kUnansweredServerName[] = "callerid-server.test";

// A stand-in of the kind given, on a loopback port.
class LetdownServer {
public:
    LetdownServer(Letdown letdown, const CallerIDServerAddress& testServer) {
        switch (letdown) {
            case Letdown::AcceptsAndNeverAnswers:
                m_silent = std::make_unique<testsupport::SilentListener>();
                port = m_silent->port;
                break;
            case Letdown::LosesEveryPacket:
                m_dropping = std::make_unique<testsupport::DroppingListener>();
                port = m_dropping->port;
                break;
            case Letdown::HangsAfterItsFirstAnswer:
                m_relay = std::make_unique<testsupport::StallingRelay>(testServer);
                port = m_relay->port;
                break;
            case Letdown::NameServerNeverAnswers: {
                m_nameServer = std::make_unique<testsupport::SilentNameServer>();
                testsupport::TestNameLookupPlan plan;
                plan.useNameServer = true;
                plan.nameServer = m_nameServer->address;
                m_lookup = std::make_unique<testsupport::ScopedTestNameLookup>(plan);
                // Nothing listens there; the lookup never gets so far.
                port = m_nameServer->ready ? 3050 : 0;
                host = kUnansweredServerName;
                break;
            }
        }
    }
    // The queries the name server took.
    int NameQueries() const { return m_nameServer ? m_nameServer->queries.load() : 0; }
    // Ends the stand-in and the connections it holds.
    void Close() {
        if (m_silent)
            m_silent->Close();
        if (m_dropping)
            m_dropping->Close();
        if (m_relay)
            m_relay->Close();
    }
    int port = 0;
    QString host = QStringLiteral("127.0.0.1");

private:
    std::unique_ptr<testsupport::SilentListener> m_silent;
    std::unique_ptr<testsupport::DroppingListener> m_dropping;
    std::unique_ptr<testsupport::StallingRelay> m_relay;
    std::unique_ptr<testsupport::SilentNameServer> m_nameServer;
    std::unique_ptr<testsupport::ScopedTestNameLookup> m_lookup;
};

class CallerIdServerTimeout : public CallerIdDbTest, public ::testing::WithParamInterface<Letdown> {
protected:
    void SetUp() override {
        CallerIdDbTest::SetUp();
        QString why;
        if (!firebird::ClientLibraryLoaded(&why))
            GTEST_SKIP() << why.toStdString();
        if (GetParam() == Letdown::HangsAfterItsFirstAnswer && !m_testServer.Prepare(&why)) {
            if (FirebirdRequired())
                FAIL() << why.toStdString();
            GTEST_SKIP() << why.toStdString();
        }
        g_consoleSettings.CallerIDDatabaseType = kCallerIdDbTypeServer;
        g_consoleSettings.Authentication = "DBMS";
    }

    // The stand-in's address with a timeout of a second, as the test server's
    // user when there is one (the server answers the first step of a connect
    // only for a user it knows).
    CallerIDServerAddress Address(const LetdownServer& server) const {
        CallerIDServerAddress address;
        address.host = server.host;
        address.port = server.port;
        address.database = kCallerIdServerDatabaseAlias;
        address.user =
            m_testServer.address.user.isEmpty() ? QStringLiteral("TAVROTEST") : m_testServer.address.user;
        address.password = m_testServer.address.password.isEmpty() ? QStringLiteral("unused")
                                                                   : m_testServer.address.password;
        address.timeoutSeconds = 1;
        return address;
    }

    testsupport::FirebirdTestServer m_testServer;
};

// A connect the server lets down fails in its time while the window answers,
// and so does the console's start. A server that accepts and never answers,
// one whose packets are lost, or a name server that never answers for its
// name, ends the attempt within the same time as the wait, so nothing of it
// holds the client's end. One that hangs after its first answer
// holds the client library past the wait (it has no timeout for what follows
// the first answer): the next operations fail at once, and the client ends as
// soon as that connection does.
TEST_P(CallerIdServerTimeout, AConnectTheServerLetsDownFailsInTimeWhileTheWindowAnswers) {
    const bool heldPastTheWait = GetParam() == Letdown::HangsAfterItsFirstAnswer;
    LetdownServer server(GetParam(), m_testServer.address);
    ASSERT_NE(server.port, 0);
    EventCounter events;
    QElapsedTimer clock;
    auto client = std::make_unique<CallerIDServerDB>();
    clock.start();
    EXPECT_FALSE(client->Connect(Address(server)));
    qint64 waited = clock.elapsed();
    EXPECT_LT(waited, 4000);
    EXPECT_GT(events.ticks, waited / 100);
    if (GetParam() == Letdown::NameServerNeverAnswers) {
        EXPECT_GT(server.NameQueries(), 0) << "the lookup asked the name server";
    }
    if (heldPastTheWait) {
        // Still held up by the connect: the next operation fails at once.
        clock.restart();
        CallerIDRecord record = Record("A", "Mobile", "1", 1);
        EXPECT_FALSE(client->Insert(record));
        EXPECT_LT(clock.elapsed(), 500);
        server.Close();
    }
    // The client's end waits at most the timeout.
    clock.restart();
    client.reset();
    EXPECT_LT(clock.elapsed(), 1000);

    // The program's path: the settings name the server, the console starts and ends.
    LetdownServer second(GetParam(), m_testServer.address);
    ASSERT_NE(second.port, 0);
    const CallerIDServerAddress address = Address(second);
    g_consoleSettings.QuorraServer = address.host;
    g_consoleSettings.DbmsTcpPort = QString::number(address.port);
    g_consoleSettings.UserID = address.user;
    g_consoleSettings.Password = address.password;
    g_consoleSettings.DbmsConnectTimeout = 1;
    const int ticksBefore = events.ticks;
    clock.restart();
    CallerIDDB& db = Open();
    waited = clock.elapsed();
    EXPECT_FALSE(db.IsOpen());
    EXPECT_LT(waited, 4000);
    EXPECT_GT(events.ticks - ticksBefore, waited / 100);
    if (heldPastTheWait) {
        CallerIDRecordList list;
        clock.restart();
        EXPECT_FALSE(db.Query(nullptr, list));
        EXPECT_LT(clock.elapsed(), 500);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text, resources::LoadString(IDS_CALLER_ID_CANNOT_OPEN));
        second.Close();
    }
    clock.restart();
    DeleteCallerIdDatabase();
    EXPECT_LT(clock.elapsed(), 1000);
}

INSTANTIATE_TEST_SUITE_P(Letdowns, CallerIdServerTimeout,
                         ::testing::Values(Letdown::AcceptsAndNeverAnswers, Letdown::LosesEveryPacket,
                                           Letdown::HangsAfterItsFirstAnswer,
                                           Letdown::NameServerNeverAnswers),
                         [](const ::testing::TestParamInfo<Letdown>& paramInfo) {
                             switch (paramInfo.param) {
                                 case Letdown::AcceptsAndNeverAnswers:
                                     return "AcceptsAndNeverAnswers";
                                 case Letdown::LosesEveryPacket:
                                     return "LosesEveryPacket";
                                 case Letdown::HangsAfterItsFirstAnswer:
                                     return "HangsAfterItsFirstAnswer";
                                 case Letdown::NameServerNeverAnswers:
                                     break;
                             }
                             return "NameServerNeverAnswers";
                         });

INSTANTIATE_TEST_SUITE_P(Engines, CallerIdTestServer, ::testing::Values(Target::Server),
                         [](const ::testing::TestParamInfo<Target>&) { return "Server"; });

INSTANTIATE_TEST_SUITE_P(Engines, CallerIdFirebirdTest, ::testing::Values(Target::Embedded, Target::Server),
                         [](const ::testing::TestParamInfo<Target>& paramInfo) {
                             return paramInfo.param == Target::Embedded ? "Embedded" : "Server";
                         });

}  // namespace
}  // namespace logstest
