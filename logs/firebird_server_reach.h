#pragma once
// Reaching a Firebird server's port within a deadline, before the client
// library is handed the address (firebird_client.h).
//
// The server part of a connection string is read as the client library reads
// it: a host (a name, an IPv4 address, an IPv6 address in brackets, or bare),
// then optionally a '/' and a port number or a service name. The host's
// addresses are looked up on a thread of their own, so that a name server that
// never answers holds nobody past the deadline (the late answer is dropped).
// The addresses are tried as RFC 8305 does: the next one starts 250 ms after
// the one before it (at once when that one failed), the first that connects
// wins, all within the deadline.

#include <QtCore/QString>

#include <chrono>

struct addrinfo;

namespace firebird {

// The client library's own name for its service: the port it connects to by
// default.
inline constexpr char kFirebirdServiceName[] = "gds_db";

// The server part of a connection string, split.
struct ServerAddress {
    QString host;     // without brackets
    QString service;  // a port number or a service name; empty when none was given
};

// Splits text ("db1", "10.0.0.5/3051", "[::1]/gds_db", "fe80::1%eth0"); no host
// before the '/' is this machine's, as in the client library. False, with
// *error set, when a bracket is not closed or more than a port follows it.
bool ParseServerAddress(const QString& text, ServerAddress* address, QString* error);

// The library's text for a host and port: an IPv6 address in brackets.
QString ServerText(const QString& host, const QString& service);

// The function a host's addresses are looked up with: getaddrinfo's form, its
// results freed with freeaddrinfo. getaddrinfo unless replaced; tests put a
// resolver of their own in front of it. Returns the one it replaces.
using NameLookup = int (*)(const char* node, const char* service, const addrinfo* hints, addrinfo** result);
NameLookup SetNameLookup(NameLookup lookup);

// Finds the addresses of address.host and connects to address.service on them
// before deadline (the service "gds_db", when the system does not know it, is
// 3050, as in the client library). The address that answered as the library
// reads it, in numbers ("10.0.0.5/3051", "[::1]/3050"); empty, with *error
// set, when none answered in time. timeoutSeconds only goes into the message.
QString ReachServer(const ServerAddress& address, std::chrono::steady_clock::time_point deadline,
                    int timeoutSeconds, QString* error);

}  // namespace firebird
