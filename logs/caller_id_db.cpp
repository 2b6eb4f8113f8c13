/*
 * Keeps caller-ID entries in a working table in memory and, by mode, in a local record-set file or
 * on a database server. Construction copies the settings; Open then loads the file or connects the
 * client, and additions, changes and deletions fail until that has succeeded. A local change edits
 * the table and saves the whole file under m_recordLock, undoing the edit when the save fails. A
 * server change goes to the client and reloads the table when the client has reconnected. Alias
 * lookups read the table in both modes.
 */
#include "logs/caller_id_db.h"

#include "console/message_box_service.h"
#include "foundation/atomic_file.h"
#include "foundation/console_folders.h"
#include "foundation/console_settings.h"
#include "foundation/filex.h"
#include "foundation/foundation_globals.h"
#include "foundation/syserrx.h"
#include "logs/caller_id_server_db.h"
#include "logs/logs_globals.h"
#include "logs/recordset_xml.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "shell/message_box_style.h"

#include <QtCore/QFile>
#include <QtCore/QLoggingCategory>

#include <algorithm>
#include <optional>

namespace {

constexpr unsigned kWarningOk = MBX_OK | MBX_ICONWARNING;
constexpr unsigned kStopOk = MBX_OK | MBX_ICONSTOP;
constexpr unsigned kQuestionYesNo = MBX_YESNO | MBX_ICONQUESTION;

// Four characters long, which the chopped(4) calls in Open depend on.
const QString kXmlEnding = QStringLiteral(".xml");

bool FileExists(const QString& path) {
    return file_wexists(path.toStdWString().c_str());
}

bool FileWritable(const QString& path) {
    return file_wexists_writable(path.toStdWString().c_str());
}

// The row's value of a field; null for a field the row cannot have.
std::optional<QString>* Value(recordset::Row& row, int field) {
    if (field < 0 || static_cast<std::size_t>(field) >= row.size())
        return nullptr;
    // The optional behind the pointer can still be empty, so a caller has to test the pointer and
    // then the value.
    return &row[static_cast<std::size_t>(field)];
}

// The type names older files hold, and the names that replace them.
const std::pair<const char*, const char*> kOldTypeNames[] = {
    {"Pavo Unit", "PAVO Unit"},
    {"Pavo Status", "PAVO Status"},
    {"Pavo Message", "PAVO Message"},
};

Q_LOGGING_CATEGORY(lcCallerId, "tavro.callerid")

}  // namespace

CallerIDDB::CallerIDDB() {
    LoadSettings();
}

CallerIDDB::~CallerIDDB() {
    // An object that is not the installed one must leave the global alone, or its end would detach
    // the database in use.
    if (g_pCallerIDDB == this)
        g_pCallerIDDB = nullptr;
}

// Takes the login out of the settings as well as reading them: the password is scrubbed there in
// every mode, so an object made later cannot count on finding it.
void CallerIDDB::LoadSettings() {
    ConsoleSettings& settings = g_consoleSettings;
    m_csMode = settings.CallerIDDatabaseType;
    m_csLocalFileName = settings.LocalFileName;
    m_csBackupFileName = settings.Backup;
    m_csDataFolder = GetConsoleFolder(kFolderCallerId) + u'/';
    m_csLocalPath = m_csDataFolder + m_csLocalFileName;
    if (settings.Authentication == QLatin1String(kCallerIdAuthDbms)) {
        m_serverSettings.windowsAuthentication = 0;
        m_serverSettings.userId = settings.UserID;
        // A copy of the characters, not of the shared text, so that the
        // settings' own buffer can be scrubbed.
        if (IsServerMode())
            m_serverSettings.password = QString(settings.Password.constData(), settings.Password.size());
    } else {
        // Any authentication text other than the DBMS one ends here, and OpenServer then declines
        // to connect.
        m_serverSettings.windowsAuthentication = 1;
    }
    // The database is the password's only user: no other copy stays for the run.
    ScrubSecret(settings.Password);
    m_serverSettings.serverName = settings.QuorraServer;
    m_serverSettings.tcpPort = settings.DbmsTcpPort;
    m_serverSettings.timeoutSeconds = static_cast<int>(settings.DbmsConnectTimeout);
    m_csProgramFolder = GetConsoleFolder(kFolderProgram);
}

bool CallerIDDB::IsLocalMode() const {
    return m_csMode == QLatin1String(kCallerIdDbTypeLocal);
}

bool CallerIDDB::IsServerMode() const {
    return m_csMode == QLatin1String(kCallerIdDbTypeServer);
}

void CallerIDDB::SetServerClient(std::unique_ptr<CallerIDServerClient> client) {
    m_pServerClient = std::move(client);
}

// Fills in the first "%s" by plain text replacement, so a "%" inside a path is shown as it is and
// not read as a format. A text without "%s" is shown unchanged and the argument is dropped. Gives
// the button pressed, which Open compares with IDYES.
int CallerIDDB::ShowMessage(int stringId, const QString& argument, unsigned style) const {
    QString text = resources::LoadString(stringId);
    const qsizetype at = text.indexOf(QLatin1String("%s"));
    if (at >= 0)
        text.replace(at, 2, argument);
    return console::ShowStyledMessageBox(text, style);
}

// Connects, or takes over the client set beforehand, and marks the database open when there is a
// connection. Each way out scrubs the password in m_serverSettings, so a new exit has to do the
// same.
void CallerIDDB::OpenServer() {
    if (m_serverSettings.windowsAuthentication) {
        // The operating system's login cannot reach the server from here.
        qCWarning(lcCallerId) << "caller-ID server: only database login (Authentication=DBMS) is supported; "
                                 "the database stays closed";
        ScrubSecret(m_serverSettings.password);
        return;
    }
    if (!m_pServerClient && m_serverSettings.serverName.trimmed().isEmpty()) {
        // Without a host the client would open a database of this machine instead.
        qCWarning(lcCallerId) << "caller-ID server: no \"Quorra Server\" set; the database stays closed";
        ScrubSecret(m_serverSettings.password);
        return;
    }
    bool connected = false;
    if (!m_pServerClient) {
        auto client = std::make_unique<CallerIDServerDB>();
        CallerIDServerAddress address = CallerIDServerDB::AddressFromSettings(m_serverSettings);
        // The client keeps the one copy it needs to connect again.
        m_serverSettings.password = QString();
        // Its answer, not a later look: a connect that ends after the wait is closed again.
        connected = client->Connect(std::move(address));
        // The client is kept even when the connect failed; a second Open then finds it and asks
        // for its state instead of connecting anew.
        m_pServerClient = std::move(client);
    } else {
        connected = m_pServerClient->IsConnected();
    }
    ScrubSecret(m_serverSettings.password);
    m_bOpen = connected ? 1 : 0;
    if (m_bOpen) {
        // Noted before the copy is read: should the client reconnect during that read, its count
        // differs from this one and the next change refreshes again.
        m_nConnectionsSeen = m_pServerClient->ConnectionCount();
        // Lookups and searches read the copy from the start.
        RefreshServerBackup();
    }
}

// Compares the client's connection count with the one last seen: with 1 seen and 2 reported the
// copy is read again, with 1 and 1 nothing happens. Must be called without m_recordLock, because
// RefreshServerBackup takes that lock and a std::mutex cannot be locked twice by one thread.
void CallerIDDB::RefreshAfterReconnect() {
    if (!m_pServerClient)
        return;
    const std::uint64_t connections = m_pServerClient->ConnectionCount();
    if (connections == m_nConnectionsSeen)
        return;
    // Changes made while the connection was lost are in the server's copy only.
    m_nConnectionsSeen = connections;
    RefreshServerBackup();
}

void CallerIDDB::Open() {
    if (IsServerMode()) {
        OpenServer();
        return;
    }
    if (!IsLocalMode())
        return;
    // ".xml" alone counts as no name too: it is an ending without a file name in front.
    if (m_csLocalFileName.isEmpty() || m_csLocalFileName == kXmlEnding) {
        ShowMessage(IDS_CALLER_ID_BAD_FILE_NAME, QString(), kWarningOk);
        return;
    }
    const QString& path = m_csLocalPath;
    // Earlier versions named the file without its ending.
    if (!FileExists(path) && path.endsWith(kXmlEnding) && FileExists(path.chopped(4)))
        QFile::rename(path.chopped(4), path);

    if (FileExists(path)) {
        std::unique_ptr<CallerIdTable> table;
        // Loads into a table of its own, so a damaged file leaves m_recordSet as it was.
        if (!LoadLocalFile(&table)) {
            ShowMessage(IDS_CALLER_ID_CORRUPTED, path, kStopOk);
            return;
        }
        m_recordSet = std::move(table);
        // From here on the rows are in memory, but m_bOpen stays 0 on a failure, so changes and
        // alias lookups are still refused.
        if (!FileWritable(path)) {
            ShowMessage(IDS_CALLER_ID_READ_ONLY, path, kStopOk);
            return;
        }
        // Writing back at once puts the new row numbers and the repaired types and IDs into the
        // file, and shows before the database opens that a save works.
        if (!SaveLocalFile()) {
            ShowMessage(IDS_CALLER_ID_CANNOT_WRITE, path, kStopOk);
            return;
        }
        m_bOpen = 1;
        return;
    }

    if (ShowMessage(IDS_CALLER_ID_CREATE_FILE, m_csLocalFileName, kQuestionYesNo) != IDYES)
        return;
    if (!CreateLocalFile(path))
        return;
    // The new file is read back the same way as an existing one, so the table comes from what is
    // really on disk.
    std::unique_ptr<CallerIdTable> table;
    if (!LoadLocalFile(&table)) {
        ShowMessage(IDS_CALLER_ID_CORRUPTED, path, kStopOk);
        return;
    }
    m_recordSet = std::move(table);
    m_bOpen = 1;
}

bool CallerIDDB::LoadLocalFile(std::unique_ptr<CallerIdTable>* table) {
    QString why;
    if (LoadRecordFile(m_csLocalPath, true, table, &why))
        return true;
    // The message the user sees says only that the file is damaged; the log says why.
    TAVRO_LOG(QStringLiteral("caller-ID file %1 not loaded: %2").arg(m_csLocalPath, why));
    return false;
}

// All or nothing: the rows gather in a local vector and *table is set at the very end, so one bad
// row refuses the whole file and leaves the caller's table untouched.
bool CallerIDDB::LoadRecordFile(const QString& path, bool numberRows, std::unique_ptr<CallerIdTable>* table,
                                QString* why) {
    // A stand-by target for callers that pass no why, so that the failure paths below can write to
    // it without a test.
    QString unused;
    if (!why)
        why = &unused;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *why = file.errorString();
        return false;
    }
    recordset::Document document;
    if (!recordset::Read(file.readAll(), &document, why))
        return false;
    const int alias = recordset::FieldIndex(document, QStringLiteral("Alias"));
    const int type = recordset::FieldIndex(document, QStringLiteral("Type"));
    const int id = recordset::FieldIndex(document, QStringLiteral("ID"));
    const int channel = recordset::FieldIndex(document, QStringLiteral("Channel"));
    // With numberRows the file's own RecordId is not read and may be missing altogether; -1 marks
    // that.
    const int recordId = numberRows ? -1 : recordset::FieldIndex(document, QStringLiteral("RecordId"));
    if ((!numberRows && recordId < 0) || alias < 0 || type < 0 || id < 0 || channel < 0) {
        *why = QStringLiteral("a field of RecordId, Alias, Type, ID and Channel is missing");
        return false;
    }
    // Older files have a 10-character ID field, whose DTMF IDs may hold E and F.
    const bool oldIdField = document.fields[static_cast<std::size_t>(id)].definedSize == 10;

    std::vector<CallerIDRecord> rows;
    rows.reserve(document.rows.size());
    for (recordset::Row& row : document.rows) {
        // Good rows are stored at the end of each pass, so the size plus one is the number of the
        // current row counted from 1: with two rows stored the text says "row 3".
        const auto badRow = [&](const char* what) {
            *why = QStringLiteral("row %1: %2").arg(rows.size() + 1).arg(QLatin1String(what));
            return false;
        };
        // The order Alias, Type, ID, Channel is what the indexes 0 to 3 below refer to.
        std::optional<QString>* values[] = {Value(row, alias), Value(row, type), Value(row, id),
                                            Value(row, channel)};
        for (const std::optional<QString>* value : values) {
            // Tests for a value that is absent, not for an empty text: an empty Alias passes here
            // and can be loaded.
            if (!value || !*value)
                return badRow("a value of Alias, Type, ID or Channel is missing");
        }
        bool ok = false;
        // Blanks around the number are accepted, so " 12 " gives 12; an empty text, letters or a
        // number too large for an int fail.
        const int channelNumber = QStringView(**values[3]).trimmed().toInt(&ok);
        if (!ok)
            return badRow("the Channel is not a number");
        CallerIDRecord record;
        if (numberRows) {
            // The counter starts at 0 and goes on after the load: a first file of three rows gets
            // 1, 2 and 3, and the next AddEntry takes 4.
            record.RecordId = NextRecordId();
        } else {
            const std::optional<QString>* idText = Value(row, recordId);
            if (!idText || !*idText)
                return badRow("the RecordId is missing");
            record.RecordId = QStringView(**idText).trimmed().toLongLong(&ok);
            if (!ok)
                return badRow("the RecordId is not a number");
        }
        // Moves the texts out of the document instead of copying them, so the values array must
        // not be read for them after this point.
        record.Alias = std::move(**values[0]);
        record.Type = std::move(**values[1]);
        record.ID = std::move(**values[2]);
        record.Channel = channelNumber;
        // A view into record.Type, without characters of its own. Assigning a new name to
        // record.Type below makes it invalid, which is why the loop breaks at once and the later
        // test looks at renamed first.
        const QStringView trimmedType = QStringView(record.Type).trimmed();
        bool renamed = false;
        for (const auto& [oldName, newName] : kOldTypeNames) {
            // Compared without surrounding blanks but with exact case: " Pavo Unit" becomes "PAVO
            // Unit", while a name already in the new form does not match and stays.
            if (trimmedType == QLatin1String(oldName)) {
                record.Type = QString::fromLatin1(newName);
                renamed = true;
                break;
            }
        }
        if (!renamed && oldIdField && trimmedType == CallerIDTypeName(CALLER_ID_DTMF))
            NormalizeDtmfId(record.ID);
        rows.push_back(std::move(record));
    }
    auto loaded = std::make_unique<CallerIdTable>();
    // The table checks the texts as a whole; one it cannot hold refuses the file.
    if (!loaded->Assign(std::move(rows))) {
        *why = QStringLiteral("a text is longer than its field or holds a character the file cannot");
        return false;
    }
    *table = std::move(loaded);
    return true;
}

// Writes the whole table each time; without a table it gives false and leaves the file alone. The
// changing methods call it with m_recordLock held, so the rows cannot shift while they are
// written.
bool CallerIDDB::SaveLocalFile() const {
    return m_recordSet && replaceFileAtomically(m_csLocalPath, recordset::Write(m_recordSet->ToDocument()));
}

// An empty table still yields the field definitions, which LoadRecordFile needs to find its
// columns. RefreshServerBackup uses this for a missing backup file as well.
bool CallerIDDB::CreateLocalFile(const QString& path) const {
    return replaceFileAtomically(path, recordset::Write(CallerIdTable().ToDocument()));
}

// In local mode the lock covers the table edit, the save and the undoing, so no lookup sees a row
// that may be taken back.
bool CallerIDDB::AddEntry(CallerIDRecord& record) {
    if (!m_bOpen)
        return false;
    if (IsServerMode()) {
        const bool done = m_pServerClient && m_pServerClient->Insert(record);
        RefreshAfterReconnect();
        return done;
    }
    std::lock_guard<std::mutex> lock(m_recordLock);
    // The number is used up even when the add fails: if 8 could not be saved, the next entry gets
    // 9. The caller's record keeps the number in that case too.
    record.RecordId = NextRecordId();
    if (!m_recordSet->Append(record))
        return false;
    if (SaveLocalFile())
        return true;
    // The file keeps its rows; so does the table.
    m_recordSet->Remove(m_recordSet->Count() - 1);
    return false;
}

// In local mode the row is found by RecordId alone and oldRecord's other values are not compared;
// the server client gets both records.
bool CallerIDDB::ModifyEntry(CallerIDRecord oldRecord, CallerIDRecord newRecord) {
    if (!m_bOpen)
        return false;
    if (IsServerMode()) {
        const bool done = m_pServerClient && m_pServerClient->Update(oldRecord, newRecord);
        RefreshAfterReconnect();
        return done;
    }
    std::lock_guard<std::mutex> lock(m_recordLock);
    const int row = m_recordSet->FindById(oldRecord.RecordId);
    if (row < 0)
        return false;
    // A copy, not a reference: Replace overwrites the row, and this is what puts it back when the
    // save fails.
    const CallerIDRecord before = m_recordSet->Rows()[static_cast<std::size_t>(row)];
    CallerIDRecord after = newRecord;
    // The row keeps its own number whatever newRecord carries, so later calls still find it.
    after.RecordId = before.RecordId;
    if (!m_recordSet->Replace(row, after))
        return false;
    if (SaveLocalFile())
        return true;
    m_recordSet->Replace(row, before);
    return false;
}

bool CallerIDDB::DeleteEntry(CallerIDRecord record) {
    if (!m_bOpen)
        return false;
    if (IsServerMode()) {
        const bool done = m_pServerClient && m_pServerClient->Delete(record);
        RefreshAfterReconnect();
        return done;
    }
    std::lock_guard<std::mutex> lock(m_recordLock);
    const int row = m_recordSet->FindById(record.RecordId);
    if (row < 0)
        return false;
    // Copied before Remove, since the row is gone afterwards and the undoing needs it.
    const CallerIDRecord before = m_recordSet->Rows()[static_cast<std::size_t>(row)];
    m_recordSet->Remove(row);
    if (SaveLocalFile())
        return true;
    // Goes back to its old index, so the rows behind it return to their places as well.
    m_recordSet->Insert(row, before);
    return false;
}

bool CallerIDDB::LookupAlias(CallerIDRecord& query) {
    // A server copy is enough for lookups, since they read the table and not the connection.
    if (!m_bOpen && !m_bServerCopy) {
        query.Alias = QStringLiteral("Unknown");
        return false;
    }
    // An incomplete query leaves before anything in it is changed.
    if (query.Type.isEmpty() || query.ID.isEmpty() || query.Channel == kCallerIdNoChannelCriterion)
        return false;
    std::lock_guard<std::mutex> lock(m_recordLock);
    // The rows whose ID equals the query's as given (A-Z in either case) ...
    const QString criterion = FoldAsciiCase(query.ID);
    query.Alias = query.Alias.toLower();
    query.Type = query.Type.toLower();
    query.ID = query.ID.toLower();
    if (!m_recordSet)
        return false;
    const std::vector<CallerIDRecord>& rows = m_recordSet->Rows();
    const std::vector<QString>& foldedIds = m_recordSet->FoldedIds();
    for (int index : m_recordSet->Order()) {
        const std::size_t i = static_cast<std::size_t>(index);
        // The folded IDs are ready-made, so most rows drop out here without the cost of
        // lower-casing their texts.
        if (foldedIds[i] != criterion)
            continue;
        // ... whose Type and ID in lower case equal the query's, on its channel or on every channel.
        const CallerIDRecord& row = rows[i];
        if (row.Type.toLower() == query.Type && row.ID.toLower() == query.ID &&
            (row.Channel == query.Channel || row.Channel == kCallerIdEveryChannel)) {
            // Copies the whole row, which brings back the stored upper and lower case and also
            // sets Channel: a query for channel 5 answered by a row for every channel comes back
            // with kCallerIdEveryChannel.
            query = row;
            return true;
        }
    }
    return false;
}

QString CallerIDDB::QuoteText(const QString& text) {
    QString quoted = text;
    return quoted.replace(u'\'', QLatin1String("''"));
}

// "/" has to be doubled first; done later, it would also double the escapes just placed before "%"
// and "_". "50%/a_b" becomes "50%//a_b", then "50/%//a_b", then "50/%//a/_b".
QString CallerIDDB::EscapeLikePattern(QString text) {
    text.replace(u'/', QLatin1String("//"));
    text.replace(u'%', QLatin1String("/%"));
    text.replace(u'_', QLatin1String("/_"));
    return text;
}

QString CallerIDDB::EscapeLikeText(QString text) {
    return QuoteText(EscapeLikePattern(std::move(text)));
}

// Overwrites out and returns it. For ID "12" and Channel 3 with the other texts empty, the text
// holds the ID condition AND the Channel condition, and the parameters are "%12%" and 3.
CallerIDServerQuery& CallerIDDB::BuildServerSelect(CallerIDServerQuery& out, const CallerIDRecord* criteria) {
    out.text = QStringLiteral(
        "SELECT CallerID.RecordId, CallerID.Alias, CallerID.Type, CallerID.ID, CallerID.Channel\n"
        "FROM CallerID\n");
    out.parameters.clear();
    QStringList conditions;
    if (criteria) {
        // Texts are matched literally as substrings: the pattern is a bound value.
        // It is cast to the longest UTF-8 VARCHAR because a bound value would
        // otherwise take the column's length, which the "%" and the escapes
        // around a text as long as the field exceed.
        const std::pair<const char*, const QString*> texts[] = {
            {"((CallerID.Alias) Like CAST(? AS VARCHAR(8191)) ESCAPE '/')", &criteria->Alias},
            {"((CallerID.Type) Like CAST(? AS VARCHAR(8191)) ESCAPE '/')", &criteria->Type},
            {"((CallerID.ID) Like CAST(? AS VARCHAR(8191)) ESCAPE '/')", &criteria->ID},
        };
        // Condition and value are added in the same pass, which keeps each "?" in step with its
        // parameter. An empty text is no criterion and adds neither.
        for (const auto& [condition, value] : texts) {
            if (value->isEmpty())
                continue;
            conditions << QLatin1String(condition);
            out.parameters << QVariant(u'%' + EscapeLikePattern(*value) + u'%');
        }
        if (criteria->Channel != kCallerIdNoChannelCriterion) {
            conditions << QStringLiteral("((CallerID.Channel)=?)");
            out.parameters << QVariant(criteria->Channel);
        }
    }
    if (conditions.isEmpty()) {
        out.text += QLatin1String("ORDER BY CallerID.Channel, CallerID.Type, CallerID.ID");
    } else {
        out.text += QLatin1String("WHERE (") + conditions.join(QLatin1String(" AND ")) +
                    QLatin1String(")\nORDER BY CallerID.Channel, CallerID.Type, CallerID.ID;");
    }
    return out;
}

// Builds the new table completely and writes the file before it touches the working table, so that
// after a failure lookups go on with the earlier copy.
bool CallerIDDB::RefreshServerBackup() {
    const QString path = BackupFilePath();
    // Read the server before taking the record lock: the two locks are never held together.
    CallerIDChangeList changes;
    // From operation 0 and without deletions means every record that still exists, not just the
    // latest changes.
    if (!m_pServerClient || !m_pServerClient->GetChangesSince(0, true, changes))
        return false;
    std::lock_guard<std::mutex> lock(m_recordLock);
    std::vector<CallerIDRecord> rows;
    rows.reserve(changes.size());
    std::int64_t highest = 0;
    for (CallerIDChangeRecord& change : changes) {
        // The rows need not come in the order of their operations: 4, 9 and 7 give 9. Without rows
        // it stays 0.
        highest = std::max(highest, change.LastOperationId);
        rows.push_back(std::move(change.record));
    }
    auto table = std::make_unique<CallerIdTable>();
    // Stops before the file is touched when the table cannot hold one of the server's texts.
    if (!table->Assign(std::move(rows)))
        return false;
    // A fresh installation has no backup yet: it is made as the local file is.
    if (!FileExists(path) && !CreateLocalFile(path))
        return false;
    if (!FileWritable(path))
        return false;
    if (!replaceFileAtomically(path, recordset::Write(table->ToDocument())))
        return false;
    // Table, change number and flag change together under the lock, after the last step that can
    // fail.
    m_recordSet = std::move(table);
    m_nHighestChangeNumber = highest;
    m_bServerCopy = 1;
    return true;
}

// Searches with a query of its own, since LookupAlias lower-cases what it is given. *alias is
// written on a match alone, so the "Unknown" of a closed database does not reach the caller.
bool LookupCallerIdAlias(const QString& type, const QString& id, int channel, QString* alias) {
    if (!g_pCallerIDDB)
        return false;
    CallerIDRecord query;
    query.Type = type;
    query.ID = id;
    query.Channel = channel;
    if (!g_pCallerIDDB->LookupAlias(query))
        return false;
    *alias = query.Alias;
    return true;
}
