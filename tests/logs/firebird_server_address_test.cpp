// The server part of a caller-ID connection string split as the Firebird
// client library splits it.
#include "logs/firebird_server_reach.h"

#include <gtest/gtest.h>

#include <QtCore/QSysInfo>

TEST(FirebirdServerAddressTest, TheServerFieldSplitsIntoHostAndPortOrService) {
    const struct {
        const char* text;
        QString host;  // empty: refused
        const char* service;
    } cases[] = {
        {"db1.example.org", QStringLiteral("db1.example.org"), ""},
        {"10.0.0.5/3051", QStringLiteral("10.0.0.5"), "3051"},
        {"db1/gds_db", QStringLiteral("db1"), "gds_db"},
        {"[2001:db8::5]", QStringLiteral("2001:db8::5"), ""},
        {"[::1]/3050", QStringLiteral("::1"), "3050"},
        {"[fe80::1%eth0]/3051", QStringLiteral("fe80::1%eth0"), "3051"},
        {"fe80::1", QStringLiteral("fe80::1"), ""},
        // No host before the port: the client takes this machine's name.
        {"/3051", QSysInfo::machineHostName(), "3051"},
        {"[::1", QString(), ""},
        {"[::1]3050", QString(), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        firebird::ServerAddress address;
        QString error;
        const bool parsed = firebird::ParseServerAddress(QString::fromLatin1(c.text), &address, &error);
        EXPECT_EQ(parsed, !c.host.isEmpty());
        if (!parsed) {
            EXPECT_FALSE(error.isEmpty());
            continue;
        }
        EXPECT_EQ(address.host, c.host);
        EXPECT_EQ(address.service, QString::fromLatin1(c.service));
    }
}
