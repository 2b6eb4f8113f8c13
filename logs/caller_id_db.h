#pragma once
// CallerIDDB: the caller-ID database, the one object through which the program
// adds, changes, deletes, lists and looks up caller-ID entries. Its mode comes
// from the settings' CallerIDDatabaseType, compared exactly:
//   "Local"  the entries live in a local record-set file (callerIdLocal.xml in
//            the Ini folder), loaded at Open and rewritten after every change;
//   "Server" the entries live on a database server, reached through a server
//            client; without one the database never opens;
//   any other text: the object exists and never opens.
// The program makes the object at start-up only when the mode is not "None"
// (g_pCallerIDDB, logs/logs_globals.h). While it is not open, changes fail,
// lookups find nothing and searches list nothing.
//
// In the working table the database keeps memory and file equal: a change
// whose save fails is taken back.

#include "console/actlog_link.h"
#include "logs/caller_id_table.h"
#include "logs/caller_id_types.h"

#include <QtCore/QString>
#include <QtCore/QVariant>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

// Where the database check lists what it finds (the caller-ID dialog's grid).
class CallerIdCheckSink {
public:
    virtual ~CallerIdCheckSink() = default;
    // A note row: texts for the Alias and Type columns, problem flag.
    virtual void AddNoteRow(const QString& alias, const QString& type, bool problem) = 0;
    // A row showing one record.
    virtual void AddRecordRow(const CallerIDRecord& record) = 0;
    // Advances the progress bar one step.
    virtual void StepProgress() = 0;
};

// One row of the server's change query: the record's last operation (0 added,
// 1 changed, 2 deleted: such a row has RecordId only) and the record.
struct CallerIDChangeRecord {
    std::int64_t LastOperationId = 0;
    int LastOperationType = 0;
    CallerIDRecord record;
};
using CallerIDChangeList = std::vector<CallerIDChangeRecord>;

// A statement for the server: the SQL text with "?" where each value goes, and
// the values in that order. No value is ever written into the text.
struct CallerIDServerQuery {
    QString text;
    QVariantList parameters;
};

// The client of the database server that mode "Server" goes through
// (CallerIDServerDB in logs/caller_id_server_db.h; tests give fakes). Every
// operation gives false when it cannot run; a list it fails to read stays as
// it was.
class CallerIDServerClient {
public:
    virtual ~CallerIDServerClient() = default;
    virtual bool IsConnected() const = 0;
    // Sets record.RecordId to the id the server gave.
    virtual bool Insert(CallerIDRecord& record) = 0;
    // Changes the record of oldRecord's RecordId while it still holds oldRecord's values.
    virtual bool Update(const CallerIDRecord& oldRecord, const CallerIDRecord& newRecord) = 0;
    // Deletes the record while it still holds these values.
    virtual bool Delete(const CallerIDRecord& record) = 0;
    // Replaces result with the rows of the query (BuildServerSelect).
    virtual bool Select(const CallerIDServerQuery& query, CallerIDRecordList& result) = 0;
    // Replaces result with the records whose last operation is after
    // lastOperationId; leaveOutDeletions drops the deleted ones.
    virtual bool GetChangesSince(std::int64_t lastOperationId, bool leaveOutDeletions,
                                 CallerIDChangeList& result) = 0;
    // How many times the client has connected; it rises when a lost connection
    // was opened again.
    virtual std::uint64_t ConnectionCount() const { return IsConnected() ? 1 : 0; }
};

struct CallerIDServerSettings {
    int windowsAuthentication = 0;
    QString userId;
    QString password;
    QString serverName;
    QString tcpPort;
    int timeoutSeconds = 0;  // "DbmsConnectTimeout"
};

class CallerIDDB {
public:
    // Copies the settings (g_consoleSettings) and the folders.
    CallerIDDB();
    // Clears g_pCallerIDDB when it points here.
    virtual ~CallerIDDB();
    CallerIDDB(const CallerIDDB&) = delete;
    CallerIDDB& operator=(const CallerIDDB&) = delete;

    // Mode "Local": loads the local file, numbers its rows 1..n, writes it back
    // and opens the database; asks before it creates a missing file. Shows its
    // own messages. Mode "Server": connects the server client (database login
    // only; the client keeps the password, the settings' copy is scrubbed) and,
    // once connected, is open and copies the server's records for lookups and
    // searches (RefreshServerBackup), again whenever the client had to connect
    // anew. Other modes: nothing.
    void Open();

    bool IsLocalMode() const;
    bool IsOpen() const { return m_bOpen != 0; }
    const QString& LocalFilePath() const { return m_csLocalPath; }

    // Local mode: record.RecordId gets the next number.
    bool AddEntry(CallerIDRecord& record);
    // The row of oldRecord's RecordId takes newRecord's Alias, Type, ID and Channel.
    bool ModifyEntry(CallerIDRecord oldRecord, CallerIDRecord newRecord);
    bool DeleteEntry(CallerIDRecord record);
    // query gives Type, ID and Channel; the first row in the order in force
    // whose Type and ID equal them (ignoring case) on that channel or on every
    // channel (-1) fills the whole query. Type, ID and Alias of the query are
    // lower-cased on the way. Not open: Alias "Unknown", false.
    bool LookupAlias(CallerIDRecord& query);

    // Lists the records matching criteria (null: every record), sorted by
    // Channel, Type and ID; result is replaced. False when it could not run.
    bool Query(const CallerIDRecord* criteria, CallerIDRecordList& result);
    // Appends the records matching criteria in the order in force; with
    // idPrefix the ID must match from its first character. True when this call
    // appended a record.
    bool Search(CallerIDRecord criteria, CallerIDRecordList& result, bool idPrefix);
    // Lists faulty records (empty alias, unknown type, invalid ID) and groups of
    // records with the same Type and ID into sink. False when not open.
    bool CheckDatabase(CallerIdCheckSink& sink);

    // The text with every single quote doubled.
    static QString QuoteText(const QString& text);
    // For a LIKE pattern with "/" as escape character: "/" doubled, then "%" and
    // "_" preceded by "/", then single quotes doubled.
    static QString EscapeLikeText(QString text);
    // The same without doubling quotes: for a pattern passed as a bound value.
    static QString EscapeLikePattern(QString text);

    // The SELECT of Query in mode "Server" for criteria (null, or no criterion
    // set: every record): conditions on Alias, Type, ID (substrings, matched
    // literally) and Channel joined by AND, ordered by Channel, Type and ID.
    static CallerIDServerQuery& BuildServerSelect(CallerIDServerQuery& out, const CallerIDRecord* criteria);
    // Mode "Server": copies every server record into the backup file (made when
    // missing) and makes that copy the working table that Search and
    // LookupAlias read. False (table and file unchanged) when the server cannot
    // be read or the file cannot be written.
    bool RefreshServerBackup();
    QString BackupFilePath() const { return m_csDataFolder + m_csBackupFileName; }
    std::int64_t HighestChangeNumber() const { return m_nHighestChangeNumber; }
    bool HasServerCopy() const { return m_bServerCopy != 0; }

    // Mode "Server": the client (owned). Open makes a Firebird client from the
    // settings unless one was set before.
    void SetServerClient(std::unique_ptr<CallerIDServerClient> client);
    const CallerIDServerSettings& ServerSettings() const { return m_serverSettings; }
    // The working table (null before a load); for tests.
    const CallerIdTable* Table() const { return m_recordSet.get(); }

private:
    void LoadSettings();
    bool IsServerMode() const;
    std::int64_t NextRecordId() { return ++m_nRecordIdCounter; }
    // Loads the file at the local path into a new working table (numbered 1..n,
    // old type names and DTMF IDs repaired); false when it cannot be read.
    bool LoadLocalFile(std::unique_ptr<CallerIdTable>* table);
    // The same for any file; numberRows false keeps the file's RecordIds. *why
    // (optional) says what is wrong with a file that cannot be loaded.
    bool LoadRecordFile(const QString& path, bool numberRows, std::unique_ptr<CallerIdTable>* table,
                        QString* why = nullptr);
    void OpenServer();
    // Mode "Server", after an operation: refreshes the server copy when the
    // client connected again meanwhile.
    void RefreshAfterReconnect();
    bool SaveLocalFile() const;
    // Writes a file with the five fields and no rows.
    bool CreateLocalFile(const QString& path) const;
    // A box of the console's kind; text is the message with %s filled in.
    int ShowMessage(int stringId, const QString& argument, unsigned style) const;

    std::mutex m_recordLock;
    std::unique_ptr<CallerIdTable> m_recordSet;
    int m_bOpen = 0;
    int m_bServerCopy = 0;  // set by a good RefreshServerBackup
    std::int64_t m_nHighestChangeNumber = 0;
    std::int64_t m_nRecordIdCounter = 0;
    std::uint64_t m_nConnectionsSeen = 0;  // the client's ConnectionCount at the last refresh
    QString m_csProgramFolder;
    CallerIDServerSettings m_serverSettings;
    std::unique_ptr<CallerIDServerClient> m_pServerClient;
    QString m_csMode;
    QString m_csBackupFileName;
    QString m_csDataFolder;  // with a trailing "/"
    QString m_csLocalFileName;
    QString m_csLocalPath;
};

// Aliases for the activity log: the database's LookupAlias for (type, ID,
// channel); false without a database.
bool LookupCallerIdAlias(const QString& type, const QString& id, int channel, QString* alias);

// The activity-log link of the program: caller-ID aliases from the database, and
// the refresh of the activity log window's shown channel while the window exists.
class CallerIdAliasLink final : public console::ActLogLink {
public:
    void RefreshIfChannelShown(int channel) override {
        if (refresh)
            refresh(channel);
    }
    bool LookupCallerIdAlias(const QString& type, const QString& id, int channel, QString* alias) override {
        return ::LookupCallerIdAlias(type, id, channel, alias);
    }
    // Set by the program while the activity log window exists.
    std::function<void(int channel)> refresh;
};
