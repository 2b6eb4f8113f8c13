#pragma once
// The private Firebird server of scripts/firebird-test-server, as the tests of
// mode "Server" reach it: its settings file is named by TAVRO_FIREBIRD_SETTINGS
// (host, port, the test user, and a second user that may empty the tables).
// A test without it skips, naming why, unless TAVRO_REQUIRE_FIREBIRD=1 makes
// that a failure (FirebirdRequired). A silent listener stands in for a server
// that hangs. Header only: the program using it links Qt SQL and the logs
// library.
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
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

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

// A loopback port whose connections the kernel accepts and nobody ever answers.
class SilentListener {
public:
    SilentListener() {
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (m_fd >= 0 && ::bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            ::listen(m_fd, 16) == 0 &&
            ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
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

}  // namespace testsupport
