#include "logs/caller_id_server_db.h"

#include "foundation/console_settings.h"
#include "logs/caller_id_table.h"
#include "logs/firebird_client.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEventLoop>
#include <QtCore/QLoggingCategory>
#include <QtCore/QThread>

#include <atomic>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <utility>

namespace {

Q_LOGGING_CATEGORY(lcCallerIdServer, "tavro.callerid.server")

// Lists start this large and grow by a quarter when full.
constexpr qsizetype kInitialRows = 20000;
// While it waits for the server, the user-interface thread answers its events this often.
constexpr int kEventSliceMs = 20;

const char kInsert[] = "EXECUTE PROCEDURE SPROC_INSERT_CALLERID(?, ?, ?, ?)";
const char kUpdate[] = "EXECUTE PROCEDURE SPROC_UPDATE_CALLERID(?, ?, ?, ?, ?, ?, ?, ?, ?)";
const char kDelete[] = "EXECUTE PROCEDURE SPROC_DELETE_CALLERID(?, ?, ?, ?, ?)";

// An error text of the client library for the log, with anything that looks
// like the password taken out (the library is not known to echo it; this
// makes sure).
QString ErrorText(QString text, const QString& password) {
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

// The thread that talks to the server, and what it shares with its owner. The
// connection and the address with the password live here, on the thread's
// side. Every wait of the thread on the server ends: a connect within the
// timeout (the client library gives up), an operation the owner gave up on
// when the server cancels it, and anything at the end when the owner closes
// the connection on this side (Attachment::Cancel from the owner's thread).
struct CallerIDServerDB::Worker {
    ~Worker() { ScrubSecret(address.password); }

    std::mutex lock;
    std::condition_variable wake;  // the thread: a task or the end
    std::condition_variable done;  // the owner: a task ended, or the thread did
    std::function<void()> task;
    bool busy = false;              // a task was handed over and has not ended yet
    std::atomic<bool> quit{false};  // the owner is going: no new connection
    bool ended = false;
    std::atomic<bool> connected{false};
    std::atomic<std::uint64_t> connections{0};
    firebird::Attachment attachment;  // its calls on the thread, Cancel from the owner

    // Only the thread's tasks touch these.
    CallerIDServerAddress address;
    bool haveAddress = false;
};

namespace {

using Worker = CallerIDServerDB::Worker;

// How an operation ended: done, failed, or failed before it could change anything.
enum class Step { Done, Failed, NotStarted };

QString HostText(const CallerIDServerAddress& address) {
    return address.host.isEmpty() ? QStringLiteral("(local)") : address.host;
}

int TimeoutSeconds(const CallerIDServerAddress& address) {
    return address.timeoutSeconds > 0 ? address.timeoutSeconds : kCallerIdDefaultServerTimeout;
}

bool OpenConnection(Worker& w) {
    w.connected = false;
    if (w.quit)
        return false;
    QString error;
    const bool open = w.attachment.Attach(w.address.host, w.address.port, w.address.database, w.address.user,
                                          w.address.password, TimeoutSeconds(w.address), &error);
    if (!open) {
        qCWarning(lcCallerIdServer).noquote()
            << "caller-ID server: cannot connect to" << HostText(w.address) << "as" << w.address.user << ":"
            << ErrorText(error, w.address.password);
    }
    w.connected = open;
    if (open)
        ++w.connections;
    return open;
}

// Whether the server still answers on the connection.
bool ConnectionAnswers(Worker& w) {
    QString error;
    bool answered = false;
    return w.attachment.Read(
               QStringLiteral("SELECT 1 FROM RDB$DATABASE"), {},
               [&](const QVariantList&) { return answered = true; }, &error) &&
           answered;
}

void CloseConnection(Worker& w) {
    w.connected = false;
    w.attachment.Detach();
}

// One operation on the connection. A connection known to be lost is opened
// again first. When the operation fails and the server no longer answers, the
// connection is marked lost; an operation that changed nothing yet (or a read,
// safeToRepeat) then runs once more on a new connection, unless this call
// connected already. The server's own refusals are plain failures.
bool Operate(Worker& w, bool safeToRepeat, const std::function<Step(firebird::Attachment&)>& operation) {
    if (!w.haveAddress)
        return false;
    bool reconnected = false;
    if (!w.connected) {
        if (!OpenConnection(w))
            return false;
        reconnected = true;
    }
    const Step step = operation(w.attachment);
    if (step == Step::Done)
        return true;
    if (ConnectionAnswers(w))
        return false;
    qCWarning(lcCallerIdServer).noquote()
        << "caller-ID server: the connection to" << HostText(w.address) << "is lost";
    CloseConnection(w);
    if (reconnected || !(step == Step::NotStarted || safeToRepeat) || !OpenConnection(w))
        return false;
    return operation(w.attachment) == Step::Done;
}

Step RunProcedure(firebird::Attachment& attachment, const char* statement, const QVariantList& values,
                  int* status, std::int64_t* secondOutput) {
    QString error;
    const firebird::ChangeOutcome outcome = attachment.Change(
        QLatin1String(statement), values,
        [&](const QVariantList& outputs) {
            qint64 number = 0;
            if (outputs.isEmpty() || !ReadInteger(outputs[0], INT_MIN, INT_MAX, &number))
                return false;
            *status = static_cast<int>(number);
            if (*status == 0 && secondOutput) {
                if (outputs.size() < 2 || !ReadInteger(outputs[1], LLONG_MIN, LLONG_MAX, &number))
                    return false;
                *secondOutput = number;
            }
            // Whatever the procedure did stays, also when it answers a non-zero status.
            return true;
        },
        &error);
    if (outcome != firebird::ChangeOutcome::Done)
        qCWarning(lcCallerIdServer).noquote() << "caller-ID server:" << error;
    switch (outcome) {
        case firebird::ChangeOutcome::Done:
            return Step::Done;
        case firebird::ChangeOutcome::NotStarted:
            return Step::NotStarted;
        case firebird::ChangeOutcome::Failed:
            break;
    }
    return Step::Failed;
}

// Runs a read; readRow gets each row's columns. A failure is logged.
bool RunRead(firebird::Attachment& attachment, const QString& text, const QVariantList& values,
             const std::function<bool(const QVariantList&)>& readRow) {
    QString error;
    const bool ok = attachment.Read(text, values, readRow, &error);
    if (!ok)
        qCWarning(lcCallerIdServer).noquote() << "caller-ID server: read failed:" << error;
    return ok;
}

void RunWorker(const std::shared_ptr<Worker>& w) {
    std::unique_lock<std::mutex> lock(w->lock);
    while (true) {
        w->wake.wait(lock, [&] { return w->task || w->quit; });
        if (!w->task)
            break;
        const std::function<void()> task = std::exchange(w->task, nullptr);
        lock.unlock();
        task();
        lock.lock();
        w->busy = false;
        w->done.notify_all();
    }
    lock.unlock();
    CloseConnection(*w);
    ScrubSecret(w->address.password);
    lock.lock();
    w->ended = true;
    w->done.notify_all();
}

}  // namespace

CallerIDServerDB::CallerIDServerDB() : m_worker(std::make_shared<Worker>()) {
    m_thread = std::thread([worker = m_worker] { RunWorker(worker); });
}

CallerIDServerDB::~CallerIDServerDB() {
    std::unique_lock<std::mutex> lock(m_worker->lock);
    m_worker->quit = true;
    m_worker->wake.notify_all();
    // The thread closes the connection, and ends. A server that stopped
    // answering gets the timeout; then the connection is closed on this side,
    // which ends every call on it at once. A connect under way (its name
    // lookup too) ends within the same timeout, and no other starts; one that
    // succeeded meanwhile is closed the same way.
    const auto ended = [&] { return m_worker->ended; };
    if (!m_worker->done.wait_for(lock, std::chrono::milliseconds(m_timeoutMs), ended)) {
        qCWarning(lcCallerIdServer)
            << "caller-ID server: the server does not answer; the connection is closed";
        do {
            lock.unlock();
            m_worker->attachment.Cancel(firebird::CancelKind::Abort);
            lock.lock();
        } while (!m_worker->done.wait_for(lock, std::chrono::milliseconds(kEventSliceMs), ended));
    }
    lock.unlock();
    m_thread.join();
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
    address.timeoutSeconds = settings.timeoutSeconds;
    return address;
}

bool CallerIDServerDB::Run(std::function<bool(Worker&)> work, int timeoutMs,
                           std::function<void(Worker&)> undoLate) {
    struct Outcome {
        bool finished = false;
        bool ok = false;
        bool abandoned = false;  // the caller stopped waiting
    };
    auto outcome = std::make_shared<Outcome>();
    {
        std::lock_guard<std::mutex> lock(m_worker->lock);
        if (m_worker->busy) {
            qCWarning(lcCallerIdServer) << "caller-ID server: still waiting for the server; not asked again";
            return false;
        }
        m_worker->busy = true;
        Worker* worker = m_worker.get();
        m_worker->task = [worker, work = std::move(work), undoLate = std::move(undoLate), outcome] {
            bool ok = false;
            try {
                ok = work(*worker);
            } catch (const std::exception&) {
                ok = false;
            }
            bool late = false;
            {
                std::lock_guard<std::mutex> done(worker->lock);
                outcome->finished = true;
                outcome->ok = ok;
                late = outcome->abandoned;
            }
            if (ok && late && undoLate)
                undoLate(*worker);
        };
    }
    m_worker->wake.notify_all();

    // The user-interface thread goes on answering events (user input waits)
    // while the server works; any other thread just waits.
    const QCoreApplication* app = QCoreApplication::instance();
    const bool answerEvents = app && QThread::currentThread() == app->thread();
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    std::unique_lock<std::mutex> lock(m_worker->lock);
    while (!outcome->finished) {
        const Clock::time_point now = Clock::now();
        if (now >= deadline)
            break;
        Clock::duration slice = deadline - now;
        if (answerEvents)
            slice = std::min<Clock::duration>(slice, std::chrono::milliseconds(kEventSliceMs));
        if (m_worker->done.wait_for(lock, slice, [&] { return outcome->finished; }))
            break;
        if (answerEvents) {
            lock.unlock();
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            lock.lock();
        }
    }
    if (outcome->finished)
        return outcome->ok;
    // Decided under the lock: the task either finished before this, or learns
    // that its answer came too late.
    outcome->abandoned = true;
    lock.unlock();
    qCWarning(lcCallerIdServer).noquote() << "caller-ID server: no answer within" << timeoutMs / 1000.0
                                          << "s; the operation failed and is cancelled";
    // The server ends the request, and the thread is free again, as soon as
    // it reads the cancel; one that does not read it holds the thread.
    m_worker->attachment.Cancel(firebird::CancelKind::Raise);
    return false;
}

bool CallerIDServerDB::Connect(CallerIDServerAddress address) {
    QString why;
    if (!firebird::ClientLibraryLoaded(&why)) {
        qCWarning(lcCallerIdServer).noquote() << "caller-ID server:" << why;
        ScrubSecret(address.password);
        return false;
    }
    m_timeoutMs = TimeoutSeconds(address) * 1000;
    // The address goes to the thread whole; no copy of the password stays here.
    auto handed = std::make_shared<CallerIDServerAddress>(std::move(address));
    return Run(
        [handed](Worker& w) {
            ScrubSecret(w.address.password);
            w.address = std::move(*handed);
            w.haveAddress = true;
            return OpenConnection(w);
        },
        m_timeoutMs,
        // The caller has taken the database as closed: no connection stays open behind it.
        [](Worker& w) {
            qCWarning(lcCallerIdServer).noquote() << "caller-ID server: connected to" << HostText(w.address)
                                                  << "after the wait had ended; the connection is closed";
            CloseConnection(w);
        });
}

bool CallerIDServerDB::IsConnected() const {
    return m_worker->connected;
}

std::uint64_t CallerIDServerDB::ConnectionCount() const {
    return m_worker->connections;
}

int CallerIDServerDB::OperationTimeoutMs() const {
    // An operation may find the connection lost, connect again and run once more.
    return m_timeoutMs * 3;
}

bool CallerIDServerDB::RunChange(const char* statement, QVariantList values, std::int64_t* secondOutput) {
    auto id = std::make_shared<std::int64_t>(0);
    const bool ok = Run(
        [statement, values = std::move(values), id, wantId = secondOutput != nullptr](Worker& w) {
            return Operate(w, false, [&](firebird::Attachment& attachment) {
                int status = -1;
                const Step step =
                    RunProcedure(attachment, statement, values, &status, wantId ? id.get() : nullptr);
                // A procedure that answers a non-zero status refused the change.
                return step == Step::Done && status != 0 ? Step::Failed : step;
            });
        },
        OperationTimeoutMs());
    if (ok && secondOutput)
        *secondOutput = *id;
    return ok;
}

bool CallerIDServerDB::Insert(CallerIDRecord& record) {
    std::int64_t id = 0;
    if (!RunChange(kInsert, {record.Alias, record.Type, record.ID, record.Channel}, &id))
        return false;
    record.RecordId = id;
    return true;
}

bool CallerIDServerDB::Update(const CallerIDRecord& oldRecord, const CallerIDRecord& newRecord) {
    return RunChange(
        kUpdate,
        {QVariant::fromValue<qlonglong>(oldRecord.RecordId), newRecord.Alias, newRecord.Type, newRecord.ID,
         newRecord.Channel, oldRecord.Alias, oldRecord.Type, oldRecord.ID, oldRecord.Channel},
        nullptr);
}

bool CallerIDServerDB::Delete(const CallerIDRecord& record) {
    return RunChange(kDelete,
                     {QVariant::fromValue<qlonglong>(record.RecordId), record.Alias, record.Type, record.ID,
                      record.Channel},
                     nullptr);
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

bool CallerIDServerDB::Select(const CallerIDServerQuery& query, CallerIDRecordList& result) {
    auto rows = std::make_shared<CallerIDRecordList>();
    const bool ok = Run(
        [query, rows](Worker& w) {
            return Operate(w, true, [&](firebird::Attachment& attachment) {
                rows->clear();
                rows->reserve(kInitialRows);
                const bool read =
                    RunRead(attachment, query.text, query.parameters, [&](const QVariantList& columns) {
                        CallerIDRecord record;
                        if (!ReadServerRecordColumns(columns, &record))
                            return false;
                        GrowWhenFull(*rows);
                        rows->append(std::move(record));
                        return true;
                    });
                return read ? Step::Done : Step::Failed;
            });
        },
        OperationTimeoutMs());
    if (ok)
        result = std::move(*rows);
    return ok;
}

bool CallerIDServerDB::GetChangesSince(std::int64_t lastOperationId, bool leaveOutDeletions,
                                       CallerIDChangeList& result) {
    QVariantList values{QVariant::fromValue<qlonglong>(lastOperationId)};
    if (leaveOutDeletions)
        values << QVariant(2);  // deleted
    auto rows = std::make_shared<CallerIDChangeList>();
    const bool ok = Run(
        [text = ChangeQueryText(leaveOutDeletions), values, rows](Worker& w) {
            return Operate(w, true, [&](firebird::Attachment& attachment) {
                rows->clear();
                rows->reserve(kInitialRows);
                const bool read = RunRead(attachment, text, values, [&](const QVariantList& columns) {
                    CallerIDChangeRecord change;
                    if (!ReadServerChangeColumns(columns, &change))
                        return false;
                    GrowWhenFull(*rows);
                    rows->push_back(std::move(change));
                    return true;
                });
                return read ? Step::Done : Step::Failed;
            });
        },
        OperationTimeoutMs());
    if (ok)
        result = std::move(*rows);
    return ok;
}
