#pragma once
// CallerIDServerDB: the caller-ID database's client of a Firebird 3 server
// (Qt SQL, driver QIBASE), over the schema of logs/sql/callerid.sql.
//
// Changes run the stored procedures in a read-write transaction (concurrency,
// waiting) that is committed also when a procedure answers a non-zero status
// (it changed nothing then); reads run read-only, read committed, and are
// never committed (logs/firebird_read.h). Every value goes to
// the server as a bound parameter. One lock serialises the operations.
// Texts travel as UTF-8 (the connection's character set).

#include "logs/caller_id_db.h"

#include <QtCore/QString>
#include <QtCore/QVariant>

#include <mutex>

// Where and as whom to connect. An empty host opens database as a file of
// this machine through the embedded engine.
struct CallerIDServerAddress {
    QString host;
    int port = 0;  // 0: the server's standard port
    QString database;
    QString user;
    QString password;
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

    // Connects (character set UTF8); the password is not kept. False, logged
    // without the password, when the server refuses or cannot be reached.
    bool Connect(CallerIDServerAddress address);

    bool IsConnected() const override;
    bool Insert(CallerIDRecord& record) override;
    bool Update(const CallerIDRecord& oldRecord, const CallerIDRecord& newRecord) override;
    bool Delete(const CallerIDRecord& record) override;
    bool Select(const CallerIDServerQuery& query, CallerIDRecordList& result) override;
    bool GetChangesSince(std::int64_t lastOperationId, bool leaveOutDeletions,
                         CallerIDChangeList& result) override;

    // The change query's text.
    static QString ChangeQueryText(bool leaveOutDeletions);

private:
    // Runs a procedure with values bound; *status is its first output.
    bool RunProcedure(const char* statement, const QVariantList& values, int* status,
                      std::int64_t* secondOutput);

    mutable std::mutex m_lock;
    QString m_connectionName;
    bool m_connected = false;
};

// The server's columns read into values of the program (they come from outside:
// any type, null, any length). Texts lose trailing white space; a null text is
// empty. False when a number column is null or not a number in range.
// Record columns: RecordId, Alias, Type, ID, Channel.
bool ReadServerRecordColumns(const QVariantList& columns, CallerIDRecord* record);
// Change columns: the record's five, then LastOperationId, LastOperationType.
// The texts and Channel of a deleted record are null.
bool ReadServerChangeColumns(const QVariantList& columns, CallerIDChangeRecord* change);
