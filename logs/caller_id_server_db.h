#pragma once
// CallerIDServerDB: the caller-ID database's client of a Firebird 3 server
// (through the Firebird client library, logs/firebird_client.h), over the
// schema of logs/sql/callerid.sql.
//
// Changes run the stored procedures in a read-write transaction (concurrency,
// waiting) that is committed also when a procedure answers a non-zero status
// (it changed nothing then); reads run read-only, read committed, and are
// never committed. Every value goes to the server as a bound parameter. Texts
// travel as UTF-8 (the connection's character set).
//
// The connection lives on a thread of the client's own, which runs one
// operation at a time. The caller waits a bounded time for each (the timeout
// of the address to connect, three times that for an operation, which may
// connect again), answering its events meanwhile when it is the user-interface
// thread (user input waits). The server is held to the same bounds: a connect
// ends within the timeout (firebird::Attachment::Attach), and an operation the
// caller gave up on fails and is cancelled on the server; until it has ended,
// every further operation fails at once. A connection found lost (the server
// stopped, restarted or went away) is opened again at the next operation,
// once; an operation that had not changed anything yet, and any read, then
// runs on the new connection. The client's end waits at most the timeout for
// the connection to close, then closes it on this side, and joins its thread.
// A connect that ends after the caller gave up is closed again: the caller
// took the database as closed. The waits without a bound are inside the
// client library's connect, after the server's port was reached: a server
// that stops answering right then holds the library's TCP connect for the
// system's retries, and one that stops after its first answer holds the
// library until it answers or its connection breaks; either holds the thread
// and the client's end (there is no connection to close on this side yet).
// For connecting again the client keeps the address with the password in
// memory (never on disk or in a log) and scrubs it when it is destroyed.

#include "foundation/foundation_globals.h"
#include "logs/caller_id_db.h"

#include <QtCore/QString>
#include <QtCore/QVariant>

#include <cstdint>
#include <functional>
#include <memory>
#include <thread>

// Where and as whom to connect. host takes the client library's forms (a
// name or address, optionally with "/port" or "/service";
// firebird::Attachment::Attach). An empty host opens database as a file of
// this machine through the embedded engine.
struct CallerIDServerAddress {
    QString host;
    int port = 0;  // used when host names none; 0: what the client library's configuration says
    QString database;
    QString user;
    QString password;
    // How long to wait for the server to connect; operations wait three times
    // as long. 0: kCallerIdDefaultServerTimeout.
    int timeoutSeconds = 0;
};

// The database name every server maps to its caller-ID database (the alias
// in the server's databases.conf).
inline constexpr char kCallerIdServerDatabaseAlias[] = "tavrocallerid";

class CallerIDServerDB final : public CallerIDServerClient {
public:
    CallerIDServerDB();
    ~CallerIDServerDB() override;
    CallerIDServerDB(const CallerIDServerDB&) = delete;
    CallerIDServerDB& operator=(const CallerIDServerDB&) = delete;

    // Host "Quorra Server", port "DbmsTcpPort", the fixed alias, user and password.
    static CallerIDServerAddress AddressFromSettings(const CallerIDServerSettings& settings);

    // Connects (character set UTF8), within the address's timeout. False,
    // logged without the password, when the client library is missing, or the
    // server refuses, cannot be reached or does not answer in time. The
    // password stays with the client's thread only.
    bool Connect(CallerIDServerAddress address);

    bool IsConnected() const override;
    std::uint64_t ConnectionCount() const override;
    bool Insert(CallerIDRecord& record) override;
    bool Update(const CallerIDRecord& oldRecord, const CallerIDRecord& newRecord) override;
    bool Delete(const CallerIDRecord& record) override;
    bool Select(const CallerIDServerQuery& query, CallerIDRecordList& result) override;
    bool GetChangesSince(std::int64_t lastOperationId, bool leaveOutDeletions,
                         CallerIDChangeList& result) override;

    // The change query's text.
    static QString ChangeQueryText(bool leaveOutDeletions);

    // The client's thread and what it shares with the client.
    struct Worker;

private:
    // Hands work to the client's thread and waits for it at most timeoutMs.
    // When work succeeds after the wait ended, undoLate (optional) runs on the
    // thread after it.
    bool Run(std::function<bool(Worker&)> work, int timeoutMs, std::function<void(Worker&)> undoLate = {});
    // Runs a stored procedure with values bound; true when its status is 0.
    // *secondOutput (optional) gets its second output.
    bool RunChange(const char* statement, QVariantList values, std::int64_t* secondOutput);
    int OperationTimeoutMs() const;

    std::shared_ptr<Worker> m_worker;
    std::thread m_thread;
    int m_timeoutMs = kCallerIdDefaultServerTimeout * 1000;
};

// The server's columns read into values of the program (they come from outside:
// any type, null, any length). Texts lose trailing white space; a null text is
// empty. False when a number column is null or not a number in range.
// Record columns: RecordId, Alias, Type, ID, Channel.
bool ReadServerRecordColumns(const QVariantList& columns, CallerIDRecord* record);
// Change columns: the record's five, then LastOperationId, LastOperationType.
// The texts and Channel of a deleted record are null.
bool ReadServerChangeColumns(const QVariantList& columns, CallerIDChangeRecord* change);
