// The caller-ID server's address against the test server of
// scripts/firebird-test-server: every form the Firebird client library takes
// in the "Quorra Server" and "DbmsTcpPort" settings, the client library's own
// configuration (firebird.conf in the folder FIREBIRD names) for an empty port
// field, the addresses of one name sharing the connect's time, and a connect
// that ends after its wait.
#include "logs/caller_id_server_db.h"
#include "logs/firebird_client.h"
#include "tests/logs/caller_id_fixture.h"
#include "tests/support/firebird_test_server.h"
#include "tests/support/test_name_lookup.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QProcess>

#include <netdb.h>

#include <chrono>
#include <set>
#include <thread>

namespace logstest {
namespace {

// The client library's folder: its plugins, character sets and messages.
QString ClientLibraryFolder() {
    const QStringList found =
        QDir(QStringLiteral("/usr/lib"))
            .entryList({QStringLiteral("*-linux-gnu")}, QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& triplet : found) {
        const QString folder = QStringLiteral("/usr/lib/%1/firebird/3.0").arg(triplet);
        if (QDir(folder + QStringLiteral("/plugins")).exists())
            return folder;
    }
    return {};
}

// A folder for the client library (the FIREBIRD variable) with the library's
// own files and a firebird.conf holding conf.
bool MakeClientFolder(const QString& path, const QByteArray& conf) {
    const QString library = ClientLibraryFolder();
    if (library.isEmpty() || !QDir().mkpath(path))
        return false;
    for (const char* item : {"plugins", "intl", "firebird.msg", "plugins.conf"}) {
        const QString from = library + u'/' + QLatin1String(item);
        if (QFileInfo::exists(from) && !QFile::link(from, path + u'/' + QLatin1String(item)))
            return false;
    }
    return testsupport::writeFile(path + QStringLiteral("/firebird.conf"), conf);
}

// A service of the system's services database whose port is free on
// 127.0.0.1, not one of avoid: its name and port (0 when none).
struct NamedPort {
    QString name;
    int port = 0;
};

NamedPort FreeNamedServicePort(const std::set<int>& avoid) {
    NamedPort found;
    setservent(1);
    while (const servent* entry = getservent()) {
        const int port = ntohs(static_cast<std::uint16_t>(entry->s_port));
        if (std::strcmp(entry->s_proto, "tcp") != 0 || port <= 1024 || avoid.count(port))
            continue;
        sockaddr_storage address;
        socklen_t length = 0;
        const int fd = testsupport::ListenOn("127.0.0.1", port, 1, &address, &length);
        if (fd < 0)
            continue;
        ::close(fd);
        found = {QString::fromLatin1(entry->s_name), port};
        break;
    }
    endservent();
    return found;
}

// What the probe printed.
struct ProbeAnswer {
    bool ran = false;
    QString service;  // what the library's configuration says
    bool connected = false;
    int rows = -1;
    QString output;
};

// Connects from settings of mode "Server" in a process whose client library
// reads the folder clientFolder.
ProbeAnswer RunProbe(const QString& clientFolder, const QString& server, const QString& port) {
    QProcess probe;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("FIREBIRD"), clientFolder);
    env.insert(QStringLiteral("FIREBIRD_LOCK"), clientFolder);
    env.insert(QStringLiteral("FIREBIRD_TMP"), clientFolder);
    probe.setProcessEnvironment(env);
    probe.start(QStringLiteral(TAVRO_ADDRESS_PROBE), {server, port, QStringLiteral("5")});
    ProbeAnswer answer;
    answer.ran =
        probe.waitForFinished(60000) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0;
    const QString out = QString::fromLocal8Bit(probe.readAllStandardOutput());
    answer.output = out + QString::fromLocal8Bit(probe.readAllStandardError());
    for (const QString& line : out.split(u'\n')) {
        if (line.startsWith(QLatin1String("service ")))
            answer.service = line.mid(8);
        else if (line == QLatin1String("connected 1"))
            answer.connected = true;
        else if (line.startsWith(QLatin1String("rows ")))
            answer.rows = line.mid(5).toInt();
    }
    return answer;
}

class CallerIdServerAddressTest : public CallerIdDbTest {
protected:
    void SetUp() override {
        CallerIdDbTest::SetUp();
        QString why;
        if (!firebird::ClientLibraryLoaded(&why))
            GTEST_SKIP() << why.toStdString();
        if (!m_server.Prepare(&why)) {
            if (testsupport::FirebirdRequired())
                FAIL() << why.toStdString();
            GTEST_SKIP() << why.toStdString();
        }
        g_consoleSettings.CallerIDDatabaseType = kCallerIdDbTypeServer;
        g_consoleSettings.Authentication = "DBMS";
    }

    // Waits at most ms for done.
    template <typename Done>
    static bool WaitFor(Done done, int ms) {
        QElapsedTimer clock;
        clock.start();
        while (!done() && clock.elapsed() < ms)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return done();
    }

    testsupport::FirebirdTestServer m_server;
};

TEST_F(CallerIdServerAddressTest, EveryFormOfTheServerAndPortFieldsConnectsAndReads) {
    {
        CallerIDServerDB writer;
        ASSERT_TRUE(writer.Connect(m_server.address));
        CallerIDRecord record = Record("Base", "Mobile", "1", 1);
        ASSERT_TRUE(writer.Insert(record));
    }
    const int serverPort = m_server.address.port;
    const QString server = QString::number(serverPort);
    // The test server listens on 127.0.0.1 only: IPv6 and the ports of named
    // services reach it through relays.
    testsupport::TcpRelay ipv6("::1", 0, serverPort);
    ASSERT_NE(ipv6.port, 0);
    const QString ipv6Port = QString::number(ipv6.port);
    const NamedPort named = FreeNamedServicePort({serverPort, ipv6.port, 3050});
    ASSERT_NE(named.port, 0) << "no free port of a named service";
    testsupport::TcpRelay byName("127.0.0.1", named.port, serverPort);
    ASSERT_NE(byName.port, 0);
    // No port anywhere: the gds_db service (3050), when that port is free here.
    testsupport::TcpRelay standard("127.0.0.1", 3050, serverPort);

    struct Form {
        const char* what;
        QString serverField;
        QString portField;
        QByteArray conf;         // the client's firebird.conf
        QString libraryService;  // what the library's configuration says then
        const testsupport::TcpRelay* through;
    };
    const QString gds = QStringLiteral("gds_db");
    std::vector<Form> forms = {
        {"an IPv4 address and the port field", "127.0.0.1", server, "", gds, nullptr},
        {"a name and the port field", "localhost", server, "", gds, nullptr},
        {"host/port with the port field empty", "127.0.0.1/" + server, "", "", gds, nullptr},
        {"host/port beside the port field's default", "127.0.0.1/" + server, "52444", "", gds, nullptr},
        {"a name/port", "localhost/" + server, "", "", gds, nullptr},
        {"an IPv6 address in brackets and the port field", "[::1]", ipv6Port, "", gds, &ipv6},
        {"an IPv6 address in brackets with its port", "[::1]/" + ipv6Port, "", "", gds, &ipv6},
        {"a bare IPv6 address and the port field", "::1", ipv6Port, "", gds, &ipv6},
        {"host/service", "127.0.0.1/" + named.name, "", "", gds, &byName},
        {"a name/service", "localhost/" + named.name, "", "", gds, &byName},
        {"the port of the client's firebird.conf", "127.0.0.1", "",
         "RemoteServicePort = " + server.toLatin1() + "\n", server, nullptr},
        {"the service of the client's firebird.conf", "localhost", "",
         "RemoteServiceName = " + named.name.toLatin1() + "\n", named.name, &byName},
        {"its port before its service", "127.0.0.1", "",
         "RemoteServicePort = " + server.toLatin1() + "\nRemoteServiceName = no-such-service\n", server,
         nullptr},
    };
    if (standard.port != 0)
        forms.push_back({"no port anywhere: the gds_db service", "127.0.0.1", "", "", gds, &standard});
    else
        std::printf("[   NOTE   ] 127.0.0.1:3050 is taken here; the gds_db form is not tried\n");

    int index = 0;
    for (const Form& form : forms) {
        SCOPED_TRACE(form.what);
        const QString folder = m_dir.file(QStringLiteral("client%1").arg(index++));
        ASSERT_TRUE(MakeClientFolder(folder, form.conf));
        const int before = form.through ? form.through->Taken() : 0;
        const ProbeAnswer answer = RunProbe(folder, form.serverField, form.portField);
        ASSERT_TRUE(answer.ran) << answer.output.toStdString();
        EXPECT_EQ(answer.service, form.libraryService);
        EXPECT_TRUE(answer.connected) << answer.output.toStdString();
        EXPECT_EQ(answer.rows, 1) << answer.output.toStdString();
        if (form.through) {
            EXPECT_GT(form.through->Taken(), before) << "not through the address and port meant";
        }
    }

    // What the library takes nowhere fails, saying so.
    const QString folder = m_dir.file(QStringLiteral("client-bad"));
    ASSERT_TRUE(MakeClientFolder(folder, ""));
    for (const char* bad : {"[::1", "127.0.0.1/no-such-service"}) {
        SCOPED_TRACE(bad);
        const ProbeAnswer answer = RunProbe(folder, QString::fromLatin1(bad), "");
        ASSERT_TRUE(answer.ran) << answer.output.toStdString();
        EXPECT_FALSE(answer.connected);
        EXPECT_TRUE(answer.output.contains(QLatin1String("cannot connect"))) << answer.output.toStdString();
    }
}

// A name whose first address loses every packet (often its IPv6 one) leaves
// the next one time to answer: the second attempt starts a quarter of a second
// after the first, not after the whole timeout. One whose every address is
// silent fails within the timeout, and nothing of it holds the client's end.
TEST_F(CallerIdServerAddressTest, ASilentFirstAddressLeavesTheNextOneTimeToAnswer) {
    testsupport::DroppingListener silent("::1", m_server.address.port);
    ASSERT_NE(silent.port, 0);
    testsupport::TestNameLookupPlan plan;
    plan.addresses["callerid-pair.test"] = {"::1", "127.0.0.1"};
    plan.addresses["callerid-silent.test"] = {"::1"};
    const testsupport::ScopedTestNameLookup lookup(plan);

    CallerIDServerAddress address = m_server.address;
    address.host = QStringLiteral("callerid-pair.test");
    address.timeoutSeconds = 3;
    {
        CallerIDServerDB client;
        QElapsedTimer clock;
        clock.start();
        ASSERT_TRUE(client.Connect(address));
        EXPECT_LT(clock.elapsed(), 1500);
        CallerIDRecordList list;
        EXPECT_TRUE(client.Select({"SELECT RecordId, Alias, Type, ID, Channel FROM CallerID", {}}, list));
    }

    address.host = QStringLiteral("callerid-silent.test");
    address.timeoutSeconds = 1;
    auto client = std::make_unique<CallerIDServerDB>();
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(client->Connect(address));
    EXPECT_LT(clock.elapsed(), 2000);
    clock.restart();
    client.reset();
    EXPECT_LT(clock.elapsed(), 1000);
}

// A connect that the server finishes only after the caller stopped waiting (a
// server slow after its first answer) leaves no connection open behind a
// database taken as closed: the client closes it when it comes.
TEST_F(CallerIdServerAddressTest, AConnectThatEndsAfterTheWaitIsClosedAgain) {
    testsupport::TcpRelay slow("127.0.0.1", 0, m_server.address.port, 2500);
    ASSERT_NE(slow.port, 0);
    CallerIDServerAddress address = m_server.address;
    address.port = slow.port;
    address.timeoutSeconds = 1;
    CallerIDServerDB client;
    EXPECT_FALSE(client.Connect(address));
    EXPECT_TRUE(WaitFor([&] { return slow.Resumed() > 0; }, 10000)) << "the connect went on to its end";
    EXPECT_TRUE(WaitFor([&] { return slow.Open() == 0; }, 5000))
        << slow.Open() << " connection(s) still open";
    EXPECT_FALSE(client.IsConnected());

    // The program's path: the database stays closed, and so does the connection.
    testsupport::TcpRelay second("127.0.0.1", 0, m_server.address.port, 2500);
    ASSERT_NE(second.port, 0);
    g_consoleSettings.QuorraServer = QStringLiteral("127.0.0.1");
    g_consoleSettings.DbmsTcpPort = QString::number(second.port);
    g_consoleSettings.UserID = address.user;
    g_consoleSettings.Password = address.password;
    g_consoleSettings.DbmsConnectTimeout = 1;
    CallerIDDB& db = Open();
    EXPECT_FALSE(db.IsOpen());
    EXPECT_TRUE(WaitFor([&] { return second.Resumed() > 0; }, 10000)) << "the connect went on to its end";
    EXPECT_TRUE(WaitFor([&] { return second.Open() == 0; }, 5000))
        << second.Open() << " connection(s) still open";
    EXPECT_FALSE(db.IsOpen());
    CallerIDRecord record = Record("Late", "Mobile", "2", 1);
    EXPECT_FALSE(db.AddEntry(record));
}

}  // namespace
}  // namespace logstest
