#include "logs/caller_id_server_db.h"

#include "logs/caller_id_table.h"
#include "logs/firebird_read.h"

#include <QtCore/QAtomicInteger>
#include <QtCore/QLoggingCategory>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

#include <climits>
#include <exception>
#include <functional>

namespace {

Q_LOGGING_CATEGORY(lcCallerIdServer, "tavro.callerid.server")

constexpr char kDriver[] = "QIBASE";
// Lists start this large and grow by a quarter when full.
constexpr qsizetype kInitialRows = 20000;

const char kInsert[] = "EXECUTE PROCEDURE SPROC_INSERT_CALLERID(?, ?, ?, ?)";
const char kUpdate[] = "EXECUTE PROCEDURE SPROC_UPDATE_CALLERID(?, ?, ?, ?, ?, ?, ?, ?, ?)";
const char kDelete[] = "EXECUTE PROCEDURE SPROC_DELETE_CALLERID(?, ?, ?, ?, ?)";

QString NewConnectionName() {
    static QAtomicInteger<int> counter;
    return QStringLiteral("tavro-callerid-%1").arg(counter.fetchAndAddRelaxed(1));
}

// An error text of the driver for the log, with anything that looks like the
// password taken out (the driver is not known to echo it; this makes sure).
QString ErrorText(const QSqlError& error, const QString& password) {
    QString text = error.text();
    if (!password.isEmpty())
        text.replace(password, QStringLiteral("***"));
    return text;
}

template <typename List>
void GrowWhenFull(List& list) {
    if (list.size() == list.capacity())
        list.reserve(list.capacity() + list.capacity() / 4);
}

bool ReadInteger(const QVariant& value, qint64 min, qint64 max, qint64* out) {
    if (value.isNull())
        return false;
    bool ok = false;
    qint64 number = 0;
    switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::Short:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::SChar:
        case QMetaType::Char:
            number = value.toLongLong(&ok);
            break;
        case QMetaType::UInt:
        case QMetaType::UShort:
        case QMetaType::ULong:
        case QMetaType::ULongLong:
        case QMetaType::UChar: {
            const qulonglong unsignedNumber = value.toULongLong(&ok);
            ok = ok && unsignedNumber <= static_cast<qulonglong>(LLONG_MAX);
            number = static_cast<qint64>(unsignedNumber);
            break;
        }
        case QMetaType::QString:
            number = value.toString().trimmed().toLongLong(&ok);
            break;
        default:
            return false;
    }
    if (!ok || number < min || number > max)
        return false;
    *out = number;
    return true;
}

bool ReadText(const QVariant& value, QString* out) {
    if (value.isNull()) {
        out->clear();
        return true;
    }
    if (value.typeId() == QMetaType::QString)
        *out = value.toString();
    else if (value.typeId() == QMetaType::QByteArray)
        *out = QString::fromUtf8(value.toByteArray());
    else
        return false;
    TrimRight(*out);
    return true;
}

}  // namespace

bool ReadServerRecordColumns(const QVariantList& columns, CallerIDRecord* record) {
    if (columns.size() < 5)
        return false;
    qint64 recordId = 0;
    qint64 channel = 0;
    CallerIDRecord read;
    if (!ReadInteger(columns[0], LLONG_MIN, LLONG_MAX, &recordId) || !ReadText(columns[1], &read.Alias) ||
        !ReadText(columns[2], &read.Type) || !ReadText(columns[3], &read.ID) ||
        !ReadInteger(columns[4], INT_MIN, INT_MAX, &channel))
        return false;
    read.RecordId = recordId;
    read.Channel = static_cast<int>(channel);
    *record = std::move(read);
    return true;
}

bool ReadServerChangeColumns(const QVariantList& columns, CallerIDChangeRecord* change) {
    if (columns.size() < 7)
        return false;
    CallerIDChangeRecord read;
    qint64 operationId = 0;
    qint64 operationType = 0;
    if (!ReadInteger(columns[5], LLONG_MIN, LLONG_MAX, &operationId) ||
        !ReadInteger(columns[6], INT_MIN, INT_MAX, &operationType))
        return false;
    read.LastOperationId = operationId;
    read.LastOperationType = static_cast<int>(operationType);
    if (columns[4].isNull()) {
        // A deleted record: only its RecordId is left.
        qint64 recordId = 0;
        if (!ReadInteger(columns[0], LLONG_MIN, LLONG_MAX, &recordId))
            return false;
        read.record.RecordId = recordId;
    } else if (!ReadServerRecordColumns(columns, &read.record)) {
        return false;
    }
    *change = std::move(read);
    return true;
}

CallerIDServerDB::CallerIDServerDB() : m_connectionName(NewConnectionName()) {}

CallerIDServerDB::~CallerIDServerDB() {
    {
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        if (db.isValid())
            db.close();
    }
    QSqlDatabase::removeDatabase(m_connectionName);
}

CallerIDServerAddress CallerIDServerDB::AddressFromSettings(const CallerIDServerSettings& settings) {
    CallerIDServerAddress address;
    address.host = settings.serverName.trimmed();
    bool ok = false;
    const int port = settings.tcpPort.trimmed().toInt(&ok);
    address.port = ok && port > 0 && port <= 65535 ? port : 0;
    address.database = QLatin1String(kCallerIdServerDatabaseAlias);
    address.user = settings.userId;
    address.password = settings.password;
    return address;
}

bool CallerIDServerDB::Connect(CallerIDServerAddress address) {
    std::lock_guard<std::mutex> lock(m_lock);
    try {
        if (!QSqlDatabase::isDriverAvailable(QLatin1String(kDriver))) {
            qCWarning(lcCallerIdServer)
                << "caller-ID server: the Qt SQL driver" << kDriver << "is not installed";
            return false;
        }
        QSqlDatabase db = QSqlDatabase::contains(m_connectionName)
                              ? QSqlDatabase::database(m_connectionName, false)
                              : QSqlDatabase::addDatabase(QLatin1String(kDriver), m_connectionName);
        db.close();
        db.setHostName(address.host);
        db.setPort(address.port > 0 ? address.port : -1);
        db.setDatabaseName(address.database);
        db.setUserName(address.user);
        db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
        m_connected = db.open(address.user, address.password);
        // The open connection needs it no more.
        db.setPassword(QString());
        if (!m_connected) {
            qCWarning(lcCallerIdServer).noquote()
                << "caller-ID server: cannot connect to"
                << (address.host.isEmpty() ? QStringLiteral("(local)") : address.host) << "as" << address.user
                << ":" << ErrorText(db.lastError(), address.password);
        }
    } catch (const std::exception&) {
        m_connected = false;
    }
    address.password.fill(u'\0');
    return m_connected;
}

bool CallerIDServerDB::IsConnected() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_connected;
}

bool CallerIDServerDB::RunProcedure(const char* statement, const QVariantList& values, int* status,
                                    std::int64_t* secondOutput) {
    std::lock_guard<std::mutex> lock(m_lock);
    if (!m_connected)
        return false;
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    if (!db.isOpen() || !db.transaction())
        return false;
    bool ran = false;
    try {
        QSqlQuery query(db);
        if (query.prepare(QLatin1String(statement))) {
            for (const QVariant& value : values)
                query.addBindValue(value);
            if (query.exec() && query.next()) {
                bool ok = false;
                *status = query.value(0).toInt(&ok);
                ran = ok;
                if (ran && *status == 0 && secondOutput) {
                    qint64 id = 0;
                    ran = ReadInteger(query.value(1), LLONG_MIN, LLONG_MAX, &id);
                    *secondOutput = id;
                }
            }
            if (!ran)
                qCWarning(lcCallerIdServer).noquote() << "caller-ID server:" << query.lastError().text();
        }
        query.finish();
    } catch (const std::exception&) {
        ran = false;
    }
    // Whatever the procedure did stays, also when it answers a non-zero status.
    if (ran)
        return db.commit();
    db.rollback();
    return false;
}

bool CallerIDServerDB::Insert(CallerIDRecord& record) {
    int status = -1;
    std::int64_t id = 0;
    if (!RunProcedure(kInsert, {record.Alias, record.Type, record.ID, record.Channel}, &status, &id) ||
        status != 0)
        return false;
    record.RecordId = id;
    return true;
}

bool CallerIDServerDB::Update(const CallerIDRecord& oldRecord, const CallerIDRecord& newRecord) {
    int status = -1;
    return RunProcedure(kUpdate,
                        {QVariant::fromValue<qlonglong>(oldRecord.RecordId), newRecord.Alias, newRecord.Type,
                         newRecord.ID, newRecord.Channel, oldRecord.Alias, oldRecord.Type, oldRecord.ID,
                         oldRecord.Channel},
                        &status, nullptr) &&
           status == 0;
}

bool CallerIDServerDB::Delete(const CallerIDRecord& record) {
    int status = -1;
    return RunProcedure(kDelete,
                        {QVariant::fromValue<qlonglong>(record.RecordId), record.Alias, record.Type,
                         record.ID, record.Channel},
                        &status, nullptr) &&
           status == 0;
}

QString CallerIDServerDB::ChangeQueryText(bool leaveOutDeletions) {
    QString text = QStringLiteral(
        "SELECT CallerID_LastOperation.RecordId,CallerID.Alias,CallerID.Type,CallerID.ID,CallerID.Channel,"
        "CallerID_LastOperation.LastOperationId,CallerID_LastOperation.LastOperationType FROM CallerID RIGHT "
        "JOIN CallerID_LastOperation ON CallerID.RecordId = CallerID_LastOperation.RecordId WHERE "
        "CallerID_LastOperation.LastOperationId > ? ");
    if (leaveOutDeletions)
        text += QLatin1String("AND CallerID_LastOperation.LastOperationType <> ?");
    return text;
}

namespace {

// Runs a read in the transaction a read needs (firebird::ReadCommitted);
// readRow gets each row's columns. A failure is logged.
bool RunRead(const QString& connectionName, const QString& text, const QVariantList& values,
             const std::function<bool(const QVariantList&)>& readRow) {
    QString error;
    bool ok = false;
    try {
        ok = firebird::ReadCommitted(QSqlDatabase::database(connectionName, false), text, values, readRow,
                                     &error);
    } catch (const std::exception&) {
        ok = false;
    }
    if (!ok)
        qCWarning(lcCallerIdServer).noquote() << "caller-ID server: read failed:" << error;
    return ok;
}

}  // namespace

bool CallerIDServerDB::Select(const CallerIDServerQuery& query, CallerIDRecordList& result) {
    std::lock_guard<std::mutex> lock(m_lock);
    if (!m_connected)
        return false;
    CallerIDRecordList rows;
    rows.reserve(kInitialRows);
    const bool ok = RunRead(m_connectionName, query.text, query.parameters, [&](const QVariantList& columns) {
        CallerIDRecord record;
        if (!ReadServerRecordColumns(columns, &record))
            return false;
        GrowWhenFull(rows);
        rows.append(std::move(record));
        return true;
    });
    if (ok)
        result = std::move(rows);
    return ok;
}

bool CallerIDServerDB::GetChangesSince(std::int64_t lastOperationId, bool leaveOutDeletions,
                                       CallerIDChangeList& result) {
    std::lock_guard<std::mutex> lock(m_lock);
    if (!m_connected)
        return false;
    QVariantList values{QVariant::fromValue<qlonglong>(lastOperationId)};
    if (leaveOutDeletions)
        values << QVariant(2);  // deleted
    CallerIDChangeList rows;
    rows.reserve(kInitialRows);
    const bool ok = RunRead(m_connectionName, ChangeQueryText(leaveOutDeletions), values,
                            [&](const QVariantList& columns) {
                                CallerIDChangeRecord change;
                                if (!ReadServerChangeColumns(columns, &change))
                                    return false;
                                GrowWhenFull(rows);
                                rows.push_back(std::move(change));
                                return true;
                            });
    if (ok)
        result = std::move(rows);
    return ok;
}
