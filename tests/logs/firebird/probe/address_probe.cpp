// Connects to the caller-ID server from the settings of mode "Server" given on
// its command line, in a process of its own, so that the Firebird client
// library reads the configuration of the folder the FIREBIRD variable names
// (it reads it once per process). The test user and password come from the
// test server's settings file (TAVRO_FIREBIRD_SETTINGS).
//
//   firebird_address_probe <Quorra Server> <DbmsTcpPort> <timeout seconds>
//
// Prints "service <what the library's configuration says>", "connected 0|1" and,
// when connected, "rows <n>" (the records read); status 0 when it ran.
#include "logs/caller_id_db.h"
#include "logs/caller_id_server_db.h"
#include "logs/firebird_client.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QSettings>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: firebird_address_probe <server> <port> <timeout>\n");
        return 2;
    }
    const QSettings server(qEnvironmentVariable("TAVRO_FIREBIRD_SETTINGS"), QSettings::IniFormat);
    CallerIDServerSettings settings;
    settings.serverName = QString::fromLocal8Bit(argv[1]);
    settings.tcpPort = QString::fromLocal8Bit(argv[2]);
    settings.timeoutSeconds = QByteArray(argv[3]).toInt();
    settings.userId = server.value(QStringLiteral("user")).toString();
    settings.password = server.value(QStringLiteral("password")).toString();
    std::printf("service %s\n", firebird::DefaultServerService().toLocal8Bit().constData());
    CallerIDServerDB client;
    const bool connected = client.Connect(CallerIDServerDB::AddressFromSettings(settings));
    std::printf("connected %d\n", connected ? 1 : 0);
    CallerIDRecordList rows;
    if (connected &&
        client.Select({QStringLiteral("SELECT RecordId, Alias, Type, ID, Channel FROM CallerID"), {}}, rows))
        std::printf("rows %lld\n", static_cast<long long>(rows.size()));
    std::fflush(stdout);
    return 0;
}
