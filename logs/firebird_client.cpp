/*
 * Connects to a Firebird database through the client library's C functions, looked up at run time,
 * and runs single statements on it. Attach works out the address and stores the handle; Read and
 * Change then each open a transaction of their own, run one PreparedStatement in it and pass its
 * columns, decoded by DecodeColumn, to a callback. Attach, Detach, Read and Change belong on one
 * thread, since the last two read m_handle without its lock; the lock is there for Cancel and
 * IsAttached, which may come from another. Failures return as text in *error.
 */
#include "logs/firebird_client.h"

#include "logs/firebird_server_reach.h"

#include <firebird/Interface.h>
#include <ibase.h>

#include <dlfcn.h>
#include <string.h>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace firebird {

static_assert(std::is_same_v<Attachment::Handle, isc_db_handle>, "the library's handles are unsigned ints");

namespace {

// The Firebird client library is loaded when a connection is first made, not
// at the program's start: only a caller-ID server database uses it.
#define TAVRO_FB_CLIENT_FUNCTIONS(X) \
    X(fb_cancel_operation)           \
    X(fb_interpret)                  \
    X(isc_attach_database)           \
    X(isc_commit_transaction)        \
    X(isc_detach_database)           \
    X(isc_dsql_allocate_statement)   \
    X(isc_dsql_describe)             \
    X(isc_dsql_describe_bind)        \
    X(isc_dsql_execute)              \
    X(isc_dsql_execute2)             \
    X(isc_dsql_fetch)                \
    X(isc_dsql_free_statement)       \
    X(isc_dsql_prepare)              \
    X(isc_rollback_transaction)      \
    X(isc_start_transaction)

// One pointer for each name in the list, typed from its declaration in ibase.h. decltype does not
// evaluate its operand, so this creates no link-time reference to the functions.
struct ClientLibrary {
#define TAVRO_FB_MEMBER(name) decltype(&::name) name = nullptr;
    TAVRO_FB_CLIENT_FUNCTIONS(TAVRO_FB_MEMBER)
#undef TAVRO_FB_MEMBER
    // The library's object interface (its configuration); null in a library without it.
    decltype(&Firebird::fb_get_master_interface) fb_get_master_interface = nullptr;
};

constexpr char kClientLibraryName[] = "libfbclient.so.2";

// The client's functions, or null when the library or one of them is missing.
const ClientLibrary* Client() {
    // The initialiser of a local static runs once, even with several threads calling. Its result
    // stays for the run, so a failed load is not tried again.
    static const std::unique_ptr<ClientLibrary> client = []() -> std::unique_ptr<ClientLibrary> {
        // Stays loaded for the rest of the run.
        void* library = dlopen(kClientLibraryName, RTLD_NOW | RTLD_LOCAL);
        if (!library)
            return nullptr;
        auto functions = std::make_unique<ClientLibrary>();
        bool complete = true;
#define TAVRO_FB_RESOLVE(name)                                                    \
    functions->name = reinterpret_cast<decltype(&::name)>(dlsym(library, #name)); \
    complete = complete && functions->name;
        TAVRO_FB_CLIENT_FUNCTIONS(TAVRO_FB_RESOLVE)
#undef TAVRO_FB_RESOLVE
        functions->fb_get_master_interface = reinterpret_cast<decltype(&Firebird::fb_get_master_interface)>(
            dlsym(library, "fb_get_master_interface"));
        // fb_get_master_interface may be null here; it does not count towards complete, and
        // ConfiguredServerService tests it.
        return complete ? std::move(functions) : nullptr;
    }();
    return client.get();
}

// A descriptor area for n values, with the buffers its values point at.
class Descriptors {
public:
    explicit Descriptors(int n) { Resize(n); }
    void Resize(int n) {
        n = n < 1 ? 1 : n;
        // This clears an earlier description and can move the area, so callers describe again and
        // fetch Area() anew.
        m_storage.assign(XSQLDA_LENGTH(n), 0);
        Area()->version = SQLDA_VERSION1;
        Area()->sqln = static_cast<ISC_SHORT>(n);
    }
    XSQLDA* Area() { return reinterpret_cast<XSQLDA*>(m_storage.data()); }
    // Room for every described value and its null flag.
    void Allocate() {
        XSQLDA* area = Area();
        // Both lists get their final size before the loop stores addresses into them. Allocate has
        // to follow the last describe, which sets sqld and the lengths.
        m_buffers.assign(static_cast<std::size_t>(area->sqld), {});
        m_nulls.assign(static_cast<std::size_t>(area->sqld), 0);
        for (int i = 0; i < area->sqld; ++i) {
            XSQLVAR& var = area->sqlvar[i];
            // The low bit of sqltype only marks a nullable value. A varying text has a 2-byte
            // length in front that sqllen leaves out: for sqllen 80 the buffer gets 80 + 2 + 8 =
            // 90 bytes.
            const std::size_t size = static_cast<std::size_t>(var.sqllen < 0 ? 0 : var.sqllen) +
                                     ((var.sqltype & ~1) == SQL_VARYING ? 2 : 0);
            m_buffers[static_cast<std::size_t>(i)].assign(size + 8, 0);
            var.sqldata = m_buffers[static_cast<std::size_t>(i)].data();
            var.sqlind = &m_nulls[static_cast<std::size_t>(i)];
        }
    }
    std::vector<char>& Buffer(int i) { return m_buffers[static_cast<std::size_t>(i)]; }

private:
    std::vector<char> m_storage;
    std::vector<std::vector<char>> m_buffers;
    std::vector<ISC_SHORT> m_nulls;
};

QString StatusText(const ClientLibrary* fb, const ISC_STATUS* status) {
    QString text;
    char buffer[512];
    const ISC_STATUS* cursor = status;
    // fb_interpret moves the cursor to the next message and returns 0 after the last. Two messages
    // come out as "first - second".
    while (fb->fb_interpret(buffer, sizeof buffer, &cursor) > 0) {
        if (!text.isEmpty())
            text += QLatin1String(" - ");
        text += QString::fromLocal8Bit(buffer);
    }
    return text;
}

template <typename T>
T ReadNumber(const char* data) {
    T value;
    std::memcpy(&value, data, sizeof value);
    return value;
}

// The attachment's parameters: one clumplet after another, a tag, a length
// byte and the value (numbers in the library's little-endian order).
class ParameterBuffer {
public:
    ParameterBuffer() { m_bytes.push_back(static_cast<char>(isc_dpb_version1)); }
    // The bytes can include the password. explicit_bzero is used because a plain memset just
    // before the release may be optimised away.
    ~ParameterBuffer() { explicit_bzero(m_bytes.data(), m_bytes.size()); }
    ParameterBuffer(const ParameterBuffer&) = delete;
    ParameterBuffer& operator=(const ParameterBuffer&) = delete;
    // False when text is longer than a clumplet holds.
    bool AddText(char tag, const QByteArray& text) {
        // The length has one byte: 300 would be stored as 44 and the rest be taken for further
        // clumplets. The limit counts UTF-8 bytes, not characters.
        if (text.size() > 255)
            return false;
        m_bytes.push_back(tag);
        m_bytes.push_back(static_cast<char>(text.size()));
        m_bytes.append(text.constData(), static_cast<std::size_t>(text.size()));
        return true;
    }
    void AddNumber(char tag, std::uint32_t value) {
        m_bytes.push_back(tag);
        m_bytes.push_back(4);
        for (int i = 0; i < 4; ++i)
            m_bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
    const char* data() const { return m_bytes.data(); }
    // Attach adds at most two texts of 255 bytes, "UTF8" and one number: 1 + 2 * 257 + 6 + 6 = 527
    // bytes, well within a short.
    short size() const { return static_cast<short>(m_bytes.size()); }

private:
    std::string m_bytes;
};

// A statement of a transaction, prepared with its values bound; dropped when
// it goes.
class PreparedStatement {
public:
    PreparedStatement(const ClientLibrary* fb, isc_db_handle attachment, isc_tr_handle* transaction)
        : m_fb(fb), m_attachment(attachment), m_transaction(transaction) {}
    ~PreparedStatement() {
        if (m_statement) {
            ISC_STATUS_ARRAY ignored;
            m_fb->isc_dsql_free_statement(ignored, &m_statement, DSQL_drop);
        }
    }
    PreparedStatement(const PreparedStatement&) = delete;
    PreparedStatement& operator=(const PreparedStatement&) = delete;

    // False with *error set when the server refused the text or it takes
    // other values.
    bool Prepare(const QString& text, const QVariantList& values, QString* error) {
        const QByteArray sql = text.toUtf8();
        // These calls return nonzero on failure, so the || chain stops at the first one that
        // fails, with its reason in m_status. The length 0 says that the text ends at its null
        // byte.
        if (m_fb->isc_dsql_allocate_statement(m_status, &m_attachment, &m_statement) ||
            m_fb->isc_dsql_prepare(m_status, m_transaction, &m_statement, 0, sql.constData(), SQL_DIALECT_V6,
                                   m_out.Area()))
            return Fail(error);
        // The area starts with room for 8 columns. For 12 the library sets sqld to 12 with sqln
        // still 8, so the area is enlarged and described again.
        if (m_out.Area()->sqld > m_out.Area()->sqln) {
            m_out.Resize(m_out.Area()->sqld);
            if (m_fb->isc_dsql_describe(m_status, &m_statement, 1, m_out.Area()))
                return Fail(error);
        }
        m_out.Allocate();
        if (m_fb->isc_dsql_describe_bind(m_status, &m_statement, 1, m_in.Area()))
            return Fail(error);
        if (m_in.Area()->sqld > m_in.Area()->sqln) {
            m_in.Resize(m_in.Area()->sqld);
            if (m_fb->isc_dsql_describe_bind(m_status, &m_statement, 1, m_in.Area()))
                return Fail(error);
        }
        if (m_in.Area()->sqld != values.size()) {
            *error = QStringLiteral("the statement takes %1 values, not %2")
                         .arg(m_in.Area()->sqld)
                         .arg(values.size());
            return false;
        }
        m_texts.reserve(static_cast<std::size_t>(values.size()));
        // Sized in full here because the loop stores addresses of its elements. Like m_texts it is
        // a member, so the data is still there when the statement is executed.
        m_numbers.assign(static_cast<std::size_t>(values.size()), 0);
        for (int i = 0; i < m_in.Area()->sqld; ++i) {
            XSQLVAR& var = m_in.Area()->sqlvar[i];
            const QVariant& value = values[i];
            // One shared indicator of 0 marks all parameters as not null: a null string goes out
            // as empty text, another null value as 0.
            var.sqlind = &m_notNull;
            if (value.typeId() == QMetaType::QString) {
                m_texts.push_back(value.toString().toUtf8());
                if (m_texts.back().size() > 32767) {
                    *error = QStringLiteral("a value is too long");
                    return false;
                }
                // Replaces the described type, so the server converts the text to what the
                // parameter needs. The added 1 says that sqlind is present.
                var.sqltype = SQL_TEXT + 1;
                var.sqllen = static_cast<ISC_SHORT>(m_texts.back().size());
                var.sqldata = m_texts.back().data();
            } else {
                // All other types go as 64-bit integers: true as 1, a value that does not convert
                // as 0.
                m_numbers[static_cast<std::size_t>(i)] = value.toLongLong();
                var.sqltype = SQL_INT64 + 1;
                // The describe can leave a scale here. With -2, as for NUMERIC(9,2), a 5 would
                // arrive as 0.05.
                var.sqlscale = 0;
                var.sqllen = sizeof(std::int64_t);
                var.sqldata = reinterpret_cast<char*>(&m_numbers[static_cast<std::size_t>(i)]);
            }
        }
        return true;
    }
    // Opens a cursor over the rows.
    bool Execute(QString* error) {
        return !m_fb->isc_dsql_execute(m_status, m_transaction, &m_statement, 1, m_in.Area()) || Fail(error);
    }
    // Runs the statement and takes its one row of output, if it has one.
    bool ExecuteForOutput(QString* error) {
        // A statement without output columns gets no area, and Columns then returns an empty list.
        XSQLDA* out = m_out.Area()->sqld > 0 ? m_out.Area() : nullptr;
        return !m_fb->isc_dsql_execute2(m_status, m_transaction, &m_statement, 1, m_in.Area(), out) ||
               Fail(error);
    }
    // The next row: 1, none left: 0, a failure: -1 with *error set.
    int Fetch(QString* error) {
        const ISC_STATUS fetched = m_fb->isc_dsql_fetch(m_status, &m_statement, 1, m_out.Area());
        if (fetched == 100)
            return 0;
        return fetched == 0 ? 1 : (Fail(error), -1);
    }
    // The columns of the row taken last.
    QVariantList Columns() {
        // Fetch reuses the same buffers, so the values are copied out here. A negative indicator
        // means NULL, but it counts only when the type's low bit is set.
        QVariantList columns;
        for (int i = 0; i < m_out.Area()->sqld; ++i) {
            const XSQLVAR& var = m_out.Area()->sqlvar[i];
            columns << DecodeColumn(var.sqltype & ~1, var.sqlscale, m_out.Buffer(i).data(), var.sqllen,
                                    (var.sqltype & 1) && *var.sqlind < 0);
        }
        return columns;
    }

private:
    // Has to run right after the failed call, because the next one overwrites m_status.
    bool Fail(QString* error) {
        *error = StatusText(m_fb, m_status);
        return false;
    }

    const ClientLibrary* m_fb;
    isc_db_handle m_attachment;
    isc_tr_handle* m_transaction;
    isc_stmt_handle m_statement = 0;
    ISC_STATUS_ARRAY m_status{};
    Descriptors m_out{8};
    Descriptors m_in{8};
    std::vector<QByteArray> m_texts;
    std::vector<std::int64_t> m_numbers;
    ISC_SHORT m_notNull = 0;
};

// Starts a transaction on attachment with the parameters given.
bool StartTransaction(const ClientLibrary* fb, isc_db_handle attachment, const char* parameters, short size,
                      isc_tr_handle* transaction, QString* error) {
    ISC_STATUS_ARRAY status;
    if (!fb->isc_start_transaction(status, transaction, 1, &attachment, size, parameters))
        return true;
    *error = StatusText(fb, status);
    return false;
}

void RollBack(const ClientLibrary* fb, isc_tr_handle* transaction) {
    ISC_STATUS_ARRAY ignored;
    // The library sets the handle to 0 when a transaction ends, so one already ended is skipped.
    if (*transaction)
        fb->isc_rollback_transaction(ignored, transaction);
}

// What the library's configuration (its firebird.conf) says to connect to when
// an address names no port: RemoteServicePort when set, else RemoteServiceName.
// The library's defaults when it cannot be asked.
QString ConfiguredServerService(const ClientLibrary* fb) {
    QString service = QLatin1String(kFirebirdServiceName);
    Firebird::IMaster* master = fb->fb_get_master_interface ? fb->fb_get_master_interface() : nullptr;
    Firebird::IConfigManager* configs = master ? master->getConfigManager() : nullptr;
    Firebird::IFirebirdConf* conf = configs ? configs->getFirebirdConf() : nullptr;
    if (!conf)
        return service;
    const unsigned portKey = conf->getKey("RemoteServicePort");
    const unsigned nameKey = conf->getKey("RemoteServiceName");
    const ISC_INT64 port = portKey != ~0u ? conf->asInteger(portKey) : 0;
    const char* name = nameKey != ~0u ? conf->asString(nameKey) : nullptr;
    // Port 3051 gives "3051"; 0 or 70000 falls through to the service name, and an empty name
    // leaves the default.
    if (port > 0 && port <= 65535)
        service = QString::number(port);
    else if (name && *name)
        service = QString::fromLocal8Bit(name);
    // Released only after the name was copied, since its characters belong to conf.
    conf->release();
    return service;
}

}  // namespace

QString DefaultServerService() {
    const ClientLibrary* fb = Client();
    return fb ? ConfiguredServerService(fb) : QString();
}

bool ClientLibraryLoaded(QString* why) {
    if (Client())
        return true;
    *why = QStringLiteral("the Firebird client library %1 (or one of its functions) cannot be loaded")
               .arg(QLatin1String(kClientLibraryName));
    return false;
}

Attachment::~Attachment() {
    Detach();
}

bool Attachment::Attach(const QString& host, int port, const QString& database, const QString& user,
                        const QString& password, int connectTimeoutSeconds, QString* error) {
    // The old connection goes first, so it is gone even when the new attach fails.
    Detach();
    const ClientLibrary* fb = Client();
    if (!fb)
        return ClientLibraryLoaded(error);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(connectTimeoutSeconds);
    QString name = database;
    if (!host.isEmpty()) {
        ServerAddress server;
        if (!ParseServerAddress(host, &server, error))
            return false;
        // A port in the host's text is the one meant; else the port given, else
        // what the library's configuration says.
        if (server.service.isEmpty())
            server.service = port > 0 ? QString::number(port) : ConfiguredServerService(fb);
        QString reached = ServerText(server.host, server.service);
        if (connectTimeoutSeconds > 0) {
            reached = ReachServer(server, deadline, connectTimeoutSeconds, error);
            if (reached.isEmpty())
                return false;
            // The library gets what is left of the time, in whole seconds.
            connectTimeoutSeconds = static_cast<int>(std::max<long long>(
                1, std::chrono::ceil<std::chrono::seconds>(deadline - std::chrono::steady_clock::now())
                       .count()));
        }
        name = reached + u':' + database;
    }
    ParameterBuffer parameters;
    QByteArray secret = password.toUtf8();
    const bool fits = (user.isEmpty() || parameters.AddText(isc_dpb_user_name, user.toUtf8())) &&
                      (secret.isEmpty() || parameters.AddText(isc_dpb_password, secret));
    // Wiped before the test so that both ways out are covered; the copy in parameters is cleared
    // by its destructor.
    explicit_bzero(secret.data(), static_cast<std::size_t>(secret.size()));
    if (!fits) {
        *error = QStringLiteral("the user name or the password is longer than 255 bytes");
        return false;
    }
    // Prepare sends UTF-8 and DecodeColumn reads it, so the connection's character set has to
    // match.
    parameters.AddText(isc_dpb_lc_ctype, QByteArrayLiteral("UTF8"));
    if (connectTimeoutSeconds > 0)
        parameters.AddNumber(isc_dpb_connect_timeout, static_cast<std::uint32_t>(connectTimeoutSeconds));
    const QByteArray path = name.toUtf8();
    ISC_STATUS_ARRAY status;
    isc_db_handle handle = 0;
    if (fb->isc_attach_database(status, 0, path.constData(), &handle, parameters.size(), parameters.data())) {
        *error = StatusText(fb, status);
        return false;
    }
    // The lock is taken only now, so IsAttached and Cancel do not wait for a slow attach; until
    // then they see no connection.
    const std::lock_guard<std::mutex> lock(m_handleLock);
    m_handle = handle;
    return true;
}

bool Attachment::IsAttached() const {
    const std::lock_guard<std::mutex> lock(m_handleLock);
    return m_handle != 0;
}

void Attachment::Detach() {
    isc_db_handle handle = 0;
    {
        const std::lock_guard<std::mutex> lock(m_handleLock);
        handle = m_handle;
    }
    if (!handle)
        return;
    // Kept for Cancel while the server is asked: a server that stopped
    // answering holds the detach until the connection is aborted.
    ISC_STATUS_ARRAY ignored;
    // Works on a copy and without the lock, which Cancel needs to get through. A nonzero handle
    // came from Attach, so Client() is not null.
    Client()->isc_detach_database(ignored, &handle);
    const std::lock_guard<std::mutex> lock(m_handleLock);
    m_handle = 0;
}

void Attachment::Cancel(CancelKind kind) {
    // Held during the cancel call, so Detach cannot clear m_handle and return in the middle of it.
    const std::lock_guard<std::mutex> lock(m_handleLock);
    if (!m_handle)
        return;
    isc_db_handle handle = m_handle;
    ISC_STATUS_ARRAY ignored;  // nothing to cancel is no failure
    Client()->fb_cancel_operation(ignored, &handle,
                                  kind == CancelKind::Raise ? fb_cancel_raise : fb_cancel_abort);
}

bool Attachment::Read(const QString& text, const QVariantList& values,
                      const std::function<bool(const QVariantList&)>& readRow, QString* error) {
    const isc_db_handle attachment = m_handle;  // changed only by the thread that reads
    const ClientLibrary* fb = Client();
    if (!attachment || !fb) {
        *error = QStringLiteral("not connected");
        return false;
    }
    // A read-only transaction that sees committed data; with no_rec_version and wait, it waits for
    // another transaction's pending change to a row rather than reading the older version.
    static const char parameters[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed,
                                      isc_tpb_no_rec_version, isc_tpb_wait};
    isc_tr_handle transaction = 0;
    if (!StartTransaction(fb, attachment, parameters, sizeof parameters, &transaction, error))
        return false;
    bool ok = false;
    {
        // The inner block drops the statement before the transaction is ended below.
        PreparedStatement statement(fb, attachment, &transaction);
        ok = statement.Prepare(text, values, error) && statement.Execute(error);
        while (ok) {
            const int fetched = statement.Fetch(error);
            // Only 0, the end of the rows, counts as success. Rows already given to readRow stay
            // with the caller when a later one fails.
            if (fetched <= 0) {
                ok = fetched == 0;
                break;
            }
            if (!readRow(statement.Columns())) {
                *error = QStringLiteral("a row could not be read");
                ok = false;
            }
        }
    }
    // Nothing was changed, so a rollback ends the transaction after success too.
    RollBack(fb, &transaction);
    return ok;
}

ChangeOutcome Attachment::Change(const QString& text, const QVariantList& values,
                                 const std::function<bool(const QVariantList&)>& readOutput, QString* error) {
    const isc_db_handle attachment = m_handle;  // changed only by the thread that changes
    const ClientLibrary* fb = Client();
    if (!attachment || !fb) {
        *error = QStringLiteral("not connected");
        return ChangeOutcome::NotStarted;
    }
    static const char parameters[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_concurrency, isc_tpb_wait};
    isc_tr_handle transaction = 0;
    if (!StartTransaction(fb, attachment, parameters, sizeof parameters, &transaction, error))
        return ChangeOutcome::NotStarted;
    // Failed stands for trouble from the execute on; NotStarted means that the statement was not
    // run.
    ChangeOutcome outcome = ChangeOutcome::Failed;
    {
        PreparedStatement statement(fb, attachment, &transaction);
        if (!statement.Prepare(text, values, error)) {
            outcome = ChangeOutcome::NotStarted;
        } else if (statement.ExecuteForOutput(error)) {
            // Read before the commit: when readOutput returns false, the change is rolled back.
            if (!readOutput(statement.Columns()))
                *error = QStringLiteral("the output could not be read");
            else
                outcome = ChangeOutcome::Done;
        }
    }
    if (outcome == ChangeOutcome::Done) {
        ISC_STATUS_ARRAY status;
        // A successful commit ends the transaction; after a failed one the RollBack below still
        // has a handle to end.
        if (!fb->isc_commit_transaction(status, &transaction))
            return ChangeOutcome::Done;
        *error = StatusText(fb, status);
        outcome = ChangeOutcome::Failed;
    }
    RollBack(fb, &transaction);
    return outcome;
}

// Three kinds of result: the value, a null QVariant of the matching type for NULL, and a bool
// false for a column that cannot be read. No column decodes to a bool, so callers can tell the
// last by its type.
QVariant DecodeColumn(int type, int scale, const char* data, int capacity, bool null) {
    capacity = capacity < 0 ? 0 : capacity;
    switch (type) {
        case SQL_VARYING: {
            if (null)
                return QVariant(QMetaType(QMetaType::QString));
            const int length = ReadNumber<ISC_USHORT>(data);
            if (length > capacity)
                return QVariant(false);
            return QString::fromUtf8(data + 2, length);
        }
        case SQL_TEXT:
            if (null)
                return QVariant(QMetaType(QMetaType::QString));
            // A CHAR value fills its whole width, so trailing blanks stay in the string.
            return QString::fromUtf8(data, capacity);
        case SQL_SHORT:
        case SQL_LONG:
        case SQL_INT64: {
            // NUMERIC(9,2) holds 12.34 as 1234 with scale -2; refusing it avoids handing out 1234.
            // The test precedes the null test, so a NULL in such a column is false too.
            if (scale != 0)
                return QVariant(false);
            if (null)
                return QVariant(QMetaType(QMetaType::LongLong));
            const int size = type == SQL_SHORT ? 2 : type == SQL_LONG ? 4 : 8;
            if (capacity < size)
                return QVariant(false);
            const qlonglong value = type == SQL_SHORT  ? ReadNumber<std::int16_t>(data)
                                    : type == SQL_LONG ? ReadNumber<std::int32_t>(data)
                                                       : ReadNumber<std::int64_t>(data);
            return QVariant(value);
        }
        // Types such as dates, blobs and floating-point numbers end here, NULL or not.
        default:
            return QVariant(false);
    }
}

}  // namespace firebird
