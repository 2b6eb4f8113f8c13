#pragma once
// The private Firebird server of scripts/firebird-test-server, as the tests of
// mode "Server" reach it: its settings file is named by TAVRO_FIREBIRD_SETTINGS
// (host, port, the test user, and a second user that may empty the tables).
// A test without it skips, naming why, unless TAVRO_REQUIRE_FIREBIRD=1 makes
// that a failure (FirebirdRequired). Loopback stand-ins play a server that
// lets the client down: one that accepts and never answers, one whose packets
// are lost, and one that hangs after its first answer; a relay passes the
// connections of another port or address to the test server. Header only: the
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
#include <cstdint>
#include <cstring>
#include <mutex>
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

// Listens on ip (an IPv4 or IPv6 address in numbers) and port (0: a free one)
// with room for backlog connections; the socket (-1 when none), with *address
// its address.
inline int ListenOn(const char* ip, int port, int backlog, sockaddr_storage* address, socklen_t* length) {
    *address = sockaddr_storage{};
    const bool v6 = std::strchr(ip, ':') != nullptr;
    if (v6) {
        auto* in6 = reinterpret_cast<sockaddr_in6*>(address);
        in6->sin6_family = AF_INET6;
        in6->sin6_port = htons(static_cast<std::uint16_t>(port));
        *length = sizeof *in6;
        if (::inet_pton(AF_INET6, ip, &in6->sin6_addr) != 1)
            return -1;
    } else {
        auto* in4 = reinterpret_cast<sockaddr_in*>(address);
        in4->sin_family = AF_INET;
        in4->sin_port = htons(static_cast<std::uint16_t>(port));
        *length = sizeof *in4;
        if (::inet_pton(AF_INET, ip, &in4->sin_addr) != 1)
            return -1;
    }
    const int fd = ::socket(address->ss_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(address), *length) == 0 &&
        ::listen(fd, backlog) == 0 && ::getsockname(fd, reinterpret_cast<sockaddr*>(address), length) == 0)
        return fd;
    if (fd >= 0)
        ::close(fd);
    return -1;
}

// The port of a socket address.
inline int PortOf(const sockaddr_storage& address) {
    return ntohs(address.ss_family == AF_INET6 ? reinterpret_cast<const sockaddr_in6&>(address).sin6_port
                                               : reinterpret_cast<const sockaddr_in&>(address).sin_port);
}

// Listens on a free loopback port with room for backlog connections; the
// socket (-1 when none), with *address its address.
inline int ListenOnLoopback(int backlog, sockaddr_in* address) {
    sockaddr_storage bound;
    socklen_t length = 0;
    const int fd = ListenOn("127.0.0.1", 0, backlog, &bound, &length);
    std::memcpy(address, &bound, sizeof *address);
    return fd;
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
    // On ip and port (0: a free one) of this machine.
    explicit DroppingListener(const char* ip = "127.0.0.1", int wanted = 0) {
        sockaddr_storage address;
        socklen_t length = 0;
        // A backlog of 0 holds one connection.
        m_fd = ListenOn(ip, wanted, 0, &address, &length);
        if (m_fd < 0)
            return;
        const sockaddr* target = reinterpret_cast<const sockaddr*>(&address);
        m_filler = ::socket(address.ss_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (m_filler < 0 || ::connect(m_filler, target, length) != 0)
            return;
        // The port counts only when a further request goes unanswered.
        const int probe = ::socket(address.ss_family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        const bool pending = probe >= 0 && ::connect(probe, target, length) != 0 && errno == EINPROGRESS;
        pollfd answer{probe, POLLOUT, 0};
        if (pending && ::poll(&answer, 1, 200) == 0)
            port = PortOf(address);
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

// A port of this machine in front of the test server: every connection to ip
// and port (0: a free one) is passed to the server at 127.0.0.1:serverPort
// and back. With a hold, nothing passes for holdMs after the server's first
// answer to a connection (a server slow to finish a connect), then everything
// does again.
class TcpRelay {
public:
    TcpRelay(const char* ip, int wanted, int serverPort, int holdMs = 0) : m_holdMs(holdMs) {
        sockaddr_storage address;
        socklen_t length = 0;
        m_listener = ListenOn(ip, wanted, 8, &address, &length);
        if (m_listener < 0)
            return;
        port = PortOf(address);
        m_thread = std::thread([this, serverPort] { Run(serverPort); });
    }
    ~TcpRelay() { Close(); }
    TcpRelay(const TcpRelay&) = delete;
    TcpRelay& operator=(const TcpRelay&) = delete;
    // Ends the relay and its connections.
    void Close() {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        if (m_listener >= 0)
            ::close(m_listener);
        m_listener = -1;
    }
    // Connections taken so far.
    int Taken() const { return m_taken; }
    // Connections the client has not closed yet.
    int Open() const { return m_open; }
    // Connections that passed something after their hold.
    int Resumed() const { return m_resumed; }
    int port = 0;

private:
    struct Pair {
        int client;
        int server;
        bool answered = false;
        bool resumed = false;
        std::chrono::steady_clock::time_point holdUntil{};
    };

    void Run(int serverPort) {
        std::vector<Pair> pairs;
        char buffer[65536];
        while (!m_stop) {
            const auto now = std::chrono::steady_clock::now();
            std::vector<pollfd> polled{{m_listener, POLLIN, 0}};
            std::vector<std::size_t> owners{0};
            for (std::size_t i = 0; i < pairs.size(); ++i) {
                if (pairs[i].answered && now < pairs[i].holdUntil)
                    continue;
                polled.push_back({pairs[i].client, POLLIN, 0});
                polled.push_back({pairs[i].server, POLLIN, 0});
                owners.push_back(i);
                owners.push_back(i);
            }
            if (::poll(polled.data(), polled.size(), 20) <= 0)
                continue;
            std::vector<bool> ended(pairs.size(), false);
            for (std::size_t k = 1; k < polled.size(); ++k) {
                Pair& pair = pairs[owners[k]];
                if (polled[k].revents == 0 || ended[owners[k]])
                    continue;
                const bool fromServer = polled[k].fd == pair.server;
                const ssize_t n = ::recv(polled[k].fd, buffer, sizeof buffer, 0);
                if (n <= 0 || ::send(fromServer ? pair.client : pair.server, buffer,
                                     static_cast<std::size_t>(n), MSG_NOSIGNAL) != n) {
                    ended[owners[k]] = true;
                    continue;
                }
                if (pair.answered && !pair.resumed && m_holdMs > 0) {
                    pair.resumed = true;
                    ++m_resumed;
                }
                if (fromServer && !pair.answered) {
                    pair.answered = true;
                    pair.holdUntil = std::chrono::steady_clock::now() + std::chrono::milliseconds(m_holdMs);
                }
            }
            for (std::size_t i = pairs.size(); i-- > 0;) {
                if (!ended[i])
                    continue;
                ::close(pairs[i].client);
                ::close(pairs[i].server);
                pairs.erase(pairs.begin() + static_cast<std::ptrdiff_t>(i));
                --m_open;
            }
            if (polled[0].revents == 0)
                continue;
            const int client = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0)
                continue;
            ++m_taken;
            const int server = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_in to{};
            to.sin_family = AF_INET;
            to.sin_port = htons(static_cast<std::uint16_t>(serverPort));
            to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            if (server < 0 || ::connect(server, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
                ::close(client);
                if (server >= 0)
                    ::close(server);
                continue;
            }
            pairs.push_back({client, server});
            ++m_open;
        }
        for (const Pair& pair : pairs) {
            ::close(pair.client);
            ::close(pair.server);
        }
        m_open = 0;
    }

    const int m_holdMs;
    int m_listener = -1;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_taken{0};
    std::atomic<int> m_open{0};
    std::atomic<int> m_resumed{0};
    std::thread m_thread;
};

}  // namespace testsupport
