#pragma once
// The private Firebird server of scripts/firebird-test-server, as the tests of
// mode "Server" reach it: its settings file is named by TAVRO_FIREBIRD_SETTINGS
// (host, port, the test user, and a second user that may empty the tables).
// A test without it skips, naming why, unless TAVRO_REQUIRE_FIREBIRD=1 makes
// that a failure (FirebirdRequired). Header only: the program using it links
// Qt SQL and the logs library.
#include "logs/caller_id_server_db.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSettings>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlQuery>

namespace testsupport {

inline bool FirebirdRequired() {
    return qEnvironmentVariable("TAVRO_REQUIRE_FIREBIRD") == QLatin1String("1");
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

    CallerIDServerAddress address;
    QString folder;  // the server's folder (scripts/firebird-test-server restart|pause|resume take it)
};

}  // namespace testsupport
