#pragma once
// The private Firebird server of scripts/firebird-test-server, as the tests of
// mode "Server" reach it: its settings file is named by TAVRO_FIREBIRD_SETTINGS
// (host, port, the test user, and a second user that may empty the tables).
// A test without it skips, naming why, unless TAVRO_REQUIRE_FIREBIRD=1 makes
// that a failure (FirebirdRequired). Loopback stand-ins play a server that
// lets the client down: one that accepts and never answers, one whose packets
// are lost, and one that hangs after its first answer. Header only: the
// program using it links Qt SQL and the logs library.
#include "foundation/console_settings.h"
#include "logs/caller_id_server_db.h"
#include "tests/support/test_support.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QSettings>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlQuery>

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <thread>
#include <vector>

namespace testsupport {

inline bool FirebirdRequired() {
    return qEnvironmentVariable("TAVRO_REQUIRE_FIREBIRD") == QLatin1String("1");
}

// The settings of mode "Server" on the server of address (the timeout too,
// which the settings file holds only when written there by hand).
inline void UseFirebirdServer(ConsoleSettings& settings, const CallerIDServerAddress& address) {
    settings.CallerIDDatabaseType = QStringLiteral("Server");
    settings.Authentication = QStringLiteral("DBMS");
    settings.QuorraServer = address.host;
    settings.DbmsTcpPort = QString::number(address.port);
    settings.UserID = address.user;
    settings.Password = address.password;
    settings.DbmsConnectTimeout = static_cast<std::uint32_t>(address.timeoutSeconds);
}

// Runs scripts/firebird-test-server with command (restart, pause, resume) on the
// server of folder; *why gets the script's complaint when it fails.
inline bool ControlFirebirdTestServer(const QString& folder, const char* command, QString* why = nullptr) {
    QProcess script;
    script.start(sourcePath(QStringLiteral("scripts/firebird-test-server")),
                 {QLatin1String(command), folder});
    const bool ran = script.waitForFinished(60000) && script.exitStatus() == QProcess::NormalExit &&
                     script.exitCode() == 0;
    if (!ran && why)
        *why = QString::fromLocal8Bit(script.readAllStandardError());
    return ran;
}

class FirebirdTestServer {
public:
    // Reads the settings file and empties the caller-ID tables, so that each
    // test starts from none. False, with why, when there is no server or it
    // cannot be reached.
    bool Prepare(QString* why) {
        const QString file = qEnvironmentVariable("TAVRO_FIREBIRD_SETTINGS");
        if (file.isEmpty() || !QFile::exists(file)) {
            *why = QStringLiteral(
                "no Firebird test server (scripts/firebird-test-server start sets TAVRO_FIREBIRD_SETTINGS)");
            return false;
        }
        const QSettings settings(file, QSettings::IniFormat);
        address.host = settings.value(QStringLiteral("host")).toString();
        address.port = settings.value(QStringLiteral("port")).toInt();
        address.user = settings.value(QStringLiteral("user")).toString();
        address.password = settings.value(QStringLiteral("password")).toString();
        address.database = QString::fromLatin1(kCallerIdServerDatabaseAlias);
        address.timeoutSeconds = 2;
        folder = QFileInfo(file).absolutePath();
        // The test user may only read the tables and run the procedures.
        const QString connection = QStringLiteral("firebird-test-cleaner");
        bool emptied = false;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), connection);
            db.setHostName(address.host);
            db.setPort(address.port);
            db.setDatabaseName(address.database);
            if (db.open(settings.value(QStringLiteral("cleaner_user")).toString(),
                        settings.value(QStringLiteral("cleaner_password")).toString())) {
                QSqlQuery query(db);
                emptied = query.exec(QStringLiteral("DELETE FROM CallerID")) &&
                          query.exec(QStringLiteral("DELETE FROM CallerID_LastOperation"));
                db.commit();  // false, and nothing to do, when the driver committed each statement
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(connection);
        if (!emptied)
            *why = QStringLiteral("Firebird test server not reachable at %1:%2")
                       .arg(address.host)
                       .arg(address.port);
        return emptied;
    }

    bool Control(const char* command, QString* why = nullptr) const {
        return ControlFirebirdTestServer(folder, command, why);
    }

    CallerIDServerAddress address;
    QString folder;  // the server's folder (scripts/firebird-test-server restart|pause|resume take it)
};

// Listens on a free loopback port with room for backlog connections; the
// socket (-1 when none), with *address its address.
inline int ListenOnLoopback(int backlog, sockaddr_in* address) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    *address = sockaddr_in{};
    address->sin_family = AF_INET;
    address->sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof *address;
    if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(address), sizeof *address) == 0 &&
        ::listen(fd, backlog) == 0 && ::getsockname(fd, reinterpret_cast<sockaddr*>(address), &length) == 0)
        return fd;
    if (fd >= 0)
        ::close(fd);
    return -1;
}

// A loopback port whose connections the kernel accepts and nobody ever answers.
class SilentListener {
public:
    SilentListener() {
        sockaddr_in address;
        m_fd = ListenOnLoopback(16, &address);
        if (m_fd >= 0)
            port = ntohs(address.sin_port);
    }
    ~SilentListener() { Close(); }
    SilentListener(const SilentListener&) = delete;
    SilentListener& operator=(const SilentListener&) = delete;
    // Resets the waiting connections, which ends a client's attempt.
    void Close() {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }
    int port = 0;

private:
    int m_fd = -1;
};

// A loopback port whose connection requests are lost, as those to a server
// machine that is off or behind a firewall that drops them: its queue of
// connections is full (one that nobody accepts), so the kernel drops the
// requests and the client's system retries them for about two minutes.
class DroppingListener {
public:
    DroppingListener() {
        sockaddr_in address;
        // A backlog of 0 holds one connection.
        m_fd = ListenOnLoopback(0, &address);
        if (m_fd < 0)
            return;
        m_filler = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (m_filler < 0 || ::connect(m_filler, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
            return;
        // The port counts only when a further request goes unanswered.
        const int probe = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        const bool pending = probe >= 0 &&
                             ::connect(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 &&
                             errno == EINPROGRESS;
        pollfd answer{probe, POLLOUT, 0};
        if (pending && ::poll(&answer, 1, 200) == 0)
            port = ntohs(address.sin_port);
        if (probe >= 0)
            ::close(probe);
    }
    ~DroppingListener() { Close(); }
    DroppingListener(const DroppingListener&) = delete;
    DroppingListener& operator=(const DroppingListener&) = delete;
    void Close() {
        for (int* fd : {&m_filler, &m_fd}) {
            if (*fd >= 0)
                ::close(*fd);
            *fd = -1;
        }
    }
    int port = 0;

private:
    int m_fd = -1;
    int m_filler = -1;
};

// A server that hangs after its first answer (its engine stuck, say), in front
// of the test server: a loopback port that passes what each client sends to the
// server until the server's first answer, passes that back, and then nothing
// more until Close, which ends the connections. A client that leaves before it
// said anything (one that only tried the port) is let go.
class StallingRelay {
public:
    explicit StallingRelay(const CallerIDServerAddress& server) {
        sockaddr_in address;
        m_listener = ListenOnLoopback(4, &address);
        if (m_listener < 0)
            return;
        port = ntohs(address.sin_port);
        m_thread =
            std::thread([this, host = server.host.toUtf8(), serverPort = QByteArray::number(server.port)] {
                while (!m_stop)
                    RelayNext(host, serverPort);
            });
    }
    ~StallingRelay() { Close(); }
    StallingRelay(const StallingRelay&) = delete;
    StallingRelay& operator=(const StallingRelay&) = delete;
    void Close() {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        for (const int fd : m_held)
            ::close(fd);
        m_held.clear();
        if (m_listener >= 0)
            ::close(m_listener);
        m_listener = -1;
    }
    int port = 0;

private:
    // Takes the next client, if one comes before Close, and passes its words
    // until the server's first answer.
    void RelayNext(const QByteArray& host, const QByteArray& serverPort) {
        // Every wait in slices, so that Close ends it.
        pollfd incoming{m_listener, POLLIN, 0};
        if (::poll(&incoming, 1, 20) <= 0)
            return;
        const int client = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            return;
        int upstream = -1;
        addrinfo hints{};
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* found = nullptr;
        if (::getaddrinfo(host.constData(), serverPort.constData(), &hints, &found) == 0) {
            upstream = ::socket(found->ai_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
            if (upstream >= 0 && ::connect(upstream, found->ai_addr, found->ai_addrlen) != 0) {
                ::close(upstream);
                upstream = -1;
            }
            ::freeaddrinfo(found);
        }
        bool answered = false;
        char buffer[65536];
        while (upstream >= 0 && !m_stop && !answered) {
            pollfd ends[2] = {{client, POLLIN, 0}, {upstream, POLLIN, 0}};
            if (::poll(ends, 2, 20) <= 0)
                continue;
            const bool fromServer = ends[1].revents != 0;
            const int from = fromServer ? upstream : client;
            const ssize_t n = ::recv(from, buffer, sizeof buffer, 0);
            if (n <= 0 || ::send(fromServer ? client : upstream, buffer, static_cast<std::size_t>(n),
                                 MSG_NOSIGNAL) != n)
                break;
            answered = fromServer;
        }
        if (answered) {
            // Held, passing nothing, until Close.
            m_held.push_back(client);
            m_held.push_back(upstream);
            return;
        }
        ::close(client);
        if (upstream >= 0)
            ::close(upstream);
    }

    int m_listener = -1;
    std::vector<int> m_held;  // written by the relay's thread, closed by Close once it has ended
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

}  // namespace testsupport
