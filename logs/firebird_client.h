#pragma once
// One connection to a Firebird 3 database through the Firebird client library
// (libfbclient.so.2, loaded when a connection is first made), as the caller-ID
// server client needs it:
//
// - a connect ends within its timeout: the host's addresses are looked up and
//   the server's port is reached here first (the library's own lookup waits as
//   long as the system's resolver, and its TCP connect as long as the system
//   retries, about two minutes when the packets are lost), and the attachment
//   carries what is left of the timeout, so that the library itself gives up
//   on a server that accepts and never answers (it has no limit for what
//   follows the server's first answer);
// - reads run read-only, read committed without record versions (a row being
//   changed is waited for), waiting on lock conflicts, and are rolled back (a
//   read commits nothing);
// - changes run in a read-write transaction (concurrency, waiting on lock
//   conflicts) that is committed when the statement ran;
// - another thread may cancel what runs: the server ends the request, or the
//   connection is closed on this side at once.
//
// Values go to the server as bound parameters ("?" in order; texts as UTF-8,
// integers), and texts come back as UTF-8 (the connection's character set).

#include <QtCore/QString>
#include <QtCore/QVariant>

#include <functional>
#include <mutex>

namespace firebird {

// Whether the client library and every function used here could be loaded;
// *why says what is missing when not.
bool ClientLibraryLoaded(QString* why);

// The port number or service name the client library connects to when an
// address names no port, as its configuration (firebird.conf) says:
// RemoteServicePort when set, else RemoteServiceName ("gds_db" unless set).
// Empty when the library cannot be loaded.
QString DefaultServerService();

enum class CancelKind {
    Raise,  // the server ends the running request, which then fails
    Abort,  // the connection is closed on this side; every call on it fails at once
};

// How a change ended: done (committed), failed (the server may have run it,
// so it must not run again), or failed before anything reached the server.
enum class ChangeOutcome { Done, Failed, NotStarted };

class Attachment {
public:
    Attachment() = default;
    ~Attachment();
    Attachment(const Attachment&) = delete;
    Attachment& operator=(const Attachment&) = delete;

    // Attaches to database on host as user with password (either may be
    // empty), character set UTF8. host is the server as the library takes it:
    // a name, an IPv4 address, an IPv6 address (in brackets or bare), each
    // optionally followed by "/port" or "/service". A port there is the one
    // used; else port, and when that is 0 what the library's configuration
    // says (DefaultServerService). An empty host opens database as a file of
    // this machine through the embedded engine. With a timeout, the host's
    // addresses are looked up and tried within connectTimeoutSeconds
    // (firebird_server_reach.h), the library is given the address that
    // answered, and it gives up when the server has not answered within the
    // rest of that time (whole seconds, at least one). False with *error set
    // (without the password) when not attached.
    bool Attach(const QString& host, int port, const QString& database, const QString& user,
                const QString& password, int connectTimeoutSeconds, QString* error);
    bool IsAttached() const;
    // Ends the attachment, if there is one; the server rolls back what is open.
    void Detach();

    // Runs text with values bound and hands each row's columns to readRow,
    // which stops the read by returning false. False with *error set when the
    // read could not run to its end.
    bool Read(const QString& text, const QVariantList& values,
              const std::function<bool(const QVariantList&)>& readRow, QString* error);
    // Runs text (a statement with at most one row of output, as EXECUTE
    // PROCEDURE) with values bound and hands its output columns to
    // readOutput; commits when that answers true, else rolls back (Failed).
    ChangeOutcome Change(const QString& text, const QVariantList& values,
                         const std::function<bool(const QVariantList&)>& readOutput, QString* error);

    // From any thread: cancels what runs on the attachment now (nothing when
    // nothing runs or there is no attachment).
    void Cancel(CancelKind kind);

    // The library's handle (isc_db_handle).
    using Handle = unsigned int;

private:
    mutable std::mutex m_handleLock;  // the handle against Cancel from another thread
    Handle m_handle = 0;
};

// One column as the server sent it: type (its SQL type code, the null flag bit
// cleared), scale, and its bytes (for a VARCHAR the 2-byte length first, then
// room for capacity bytes). Texts are UTF-8; a null value is a null variant of
// the column's kind; a type this client does not read is a bool variant.
QVariant DecodeColumn(int type, int scale, const char* data, int capacity, bool null);

}  // namespace firebird
