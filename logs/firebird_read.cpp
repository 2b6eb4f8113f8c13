/*
 * Runs one query through the C interface of the Firebird client library, on the attachment handle
 * borrowed from an open Qt database connection. ReadCommitted fetches the function table from
 * Client, starts its own transaction, lets the library describe the statement's columns and
 * parameters into two Descriptors, binds the values, then fetches row by row. DecodeColumn turns
 * each fetched column into a QVariant before the next fetch overwrites the buffers, and the row
 * goes to the caller's callback. The statement and transaction belong to the call and end with it;
 * the attachment stays with the Qt connection. The loaded function table is the state shared
 * between calls.
 */
#include "logs/firebird_read.h"

#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlDriver>

#include <ibase.h>

#include <dlfcn.h>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace firebird {

namespace {

// The Firebird client library is loaded when a read first needs it, not at the
// program's start: only a caller-ID server database reads through it, and by
// then the database driver has loaded the library already.
#define TAVRO_FB_CLIENT_FUNCTIONS(X) \
    X(fb_interpret)                  \
    X(isc_dsql_allocate_statement)   \
    X(isc_dsql_describe)             \
    X(isc_dsql_describe_bind)        \
    X(isc_dsql_execute)              \
    X(isc_dsql_fetch)                \
    X(isc_dsql_free_statement)       \
    X(isc_dsql_prepare)              \
    X(isc_rollback_transaction)      \
    X(isc_start_transaction)

// One pointer per name in the list above, typed from the declaration in ibase.h, so adding a
// function to the list both declares and resolves it.
struct ClientLibrary {
#define TAVRO_FB_MEMBER(name) decltype(&::name) name = nullptr;
    TAVRO_FB_CLIENT_FUNCTIONS(TAVRO_FB_MEMBER)
#undef TAVRO_FB_MEMBER
};

constexpr char kClientLibraryName[] = "libfbclient.so.2";

// The client's functions, or null when the library or one of them is missing.
const ClientLibrary* Client() {
    // A function-local static is initialized once even when threads race here. A failed load is
    // remembered too: later calls get null without another try.
    static const std::unique_ptr<ClientLibrary> client = []() -> std::unique_ptr<ClientLibrary> {
        // Stays loaded for the rest of the run.
        void* library = dlopen(kClientLibraryName, RTLD_NOW | RTLD_LOCAL);
        if (!library)
            return nullptr;
        auto functions = std::make_unique<ClientLibrary>();
        // One unresolved name makes the whole table unusable, so callers test only the returned
        // pointer and never single functions.
        bool complete = true;
#define TAVRO_FB_RESOLVE(name)                                                    \
    functions->name = reinterpret_cast<decltype(&::name)>(dlsym(library, #name)); \
    complete = complete && functions->name;
        TAVRO_FB_CLIENT_FUNCTIONS(TAVRO_FB_RESOLVE)
#undef TAVRO_FB_RESOLVE
        return complete ? std::move(functions) : nullptr;
    }();
    return client.get();
}

// A descriptor area for n values, with the buffers its values point at.
class Descriptors {
public:
    explicit Descriptors(int n) { Resize(n); }
    // Sets the capacity (sqln) and zeroes the area, which discards earlier descriptions and may
    // move it. After a resize the statement must be described again and pointers from Area() taken
    // anew.
    void Resize(int n) {
        n = n < 1 ? 1 : n;
        m_storage.assign(XSQLDA_LENGTH(n), 0);
        Area()->version = SQLDA_VERSION1;
        Area()->sqln = static_cast<ISC_SHORT>(n);
    }
    XSQLDA* Area() { return reinterpret_cast<XSQLDA*>(m_storage.data()); }
    // Room for every described value and its null flag.
    void Allocate() {
        XSQLDA* area = Area();
        m_buffers.assign(static_cast<std::size_t>(area->sqld), {});
        m_nulls.assign(static_cast<std::size_t>(area->sqld), 0);
        for (int i = 0; i < area->sqld; ++i) {
            XSQLVAR& var = area->sqlvar[i];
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

// Each fb_interpret call writes one message and moves cursor on, returning 0 when none is left;
// the messages are joined with " - ".
QString StatusText(const ClientLibrary* fb, const ISC_STATUS* status) {
    QString text;
    char buffer[512];
    const ISC_STATUS* cursor = status;
    while (fb->fb_interpret(buffer, sizeof buffer, &cursor) > 0) {
        if (!text.isEmpty())
            text += QLatin1String(" - ");
        text += QString::fromLocal8Bit(buffer);
    }
    return text;
}

// A status vector reports an error when it opens with the tag 1 followed by a nonzero code; after
// success that code is 0.
bool Failed(const ISC_STATUS* status) {
    return status[0] == 1 && status[1] != 0;
}

// Copies the bytes because a number in a char buffer need not be aligned for T, as with the length
// prefix of a VARCHAR.
template <typename T>
T ReadNumber(const char* data) {
    T value;
    std::memcpy(&value, data, sizeof value);
    return value;
}

}  // namespace

QVariant DecodeColumn(int type, int scale, const char* data, int capacity, bool null) {
    capacity = capacity < 0 ? 0 : capacity;
    switch (type) {
        case SQL_VARYING: {
            if (null)
                return QVariant(QMetaType(QMetaType::QString));
            // The prefix counts bytes, not characters, and capacity leaves out the prefix itself.
            // With capacity 40 and prefix 5, the text is bytes 2 to 6; a prefix above 40 is
            // refused, as it would read past the column.
            const int length = ReadNumber<ISC_USHORT>(data);
            if (length > capacity)
                return QVariant(false);
            return QString::fromUtf8(data + 2, length);
        }
        case SQL_TEXT:
            if (null)
                return QVariant(QMetaType(QMetaType::QString));
            // A CHAR has no length prefix, so the full width is taken, including any blanks that
            // pad it.
            return QString::fromUtf8(data, capacity);
        case SQL_SHORT:
        case SQL_LONG:
        case SQL_INT64: {
            // A scaled number is stored as an integer: 12.34 with scale -2 arrives as 1234.
            // Returning that would be wrong by a factor of 100, so it counts as unreadable, even
            // when null.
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
        default:
            return QVariant(false);
    }
}

// Text already in *error is not replaced by the library's message, so pass it in empty.
bool ReadCommitted(const QSqlDatabase& db, const QString& text, const QVariantList& values,
                   const std::function<bool(const QVariantList&)>& readRow, QString* error) {
    if (!db.isOpen() || !db.driver()) {
        *error = QStringLiteral("not connected");
        return false;
    }
    const QVariant handle = db.driver()->handle();
    // The driver hands out its attachment handle by value.
    if (db.driverName() != QLatin1String("QIBASE") || !handle.isValid() ||
        handle.metaType().sizeOf() != static_cast<qsizetype>(sizeof(isc_db_handle))) {
        *error =
            QStringLiteral("the connection is not a Firebird one (%1)").arg(QLatin1String(handle.typeName()));
        return false;
    }
    const ClientLibrary* fb = Client();
    if (!fb) {
        *error = QStringLiteral("the Firebird client library %1 cannot be loaded")
                     .arg(QLatin1String(kClientLibraryName));
        return false;
    }
    // The size check above makes this cast read exactly one handle. The library gets the address
    // of this local copy, not of the driver's own.
    isc_db_handle attachment = *static_cast<const isc_db_handle*>(handle.constData());
    ISC_STATUS_ARRAY status;
    static char parameters[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed,
                                isc_tpb_no_rec_version, isc_tpb_wait};
    isc_tr_handle transaction = 0;
    if (fb->isc_start_transaction(status, &transaction, 1, &attachment, static_cast<short>(sizeof parameters),
                                  parameters)) {
        *error = StatusText(fb, status);
        return false;
    }
    isc_stmt_handle statement = 0;
    bool ok = false;
    const QByteArray sql = text.toUtf8();
    Descriptors out(8);
    Descriptors in(8);
    std::vector<QByteArray> texts;
    std::vector<std::int64_t> numbers(static_cast<std::size_t>(values.size()));
    ISC_SHORT notNull = 0;
    // Runs once; a break at any failing step leads to the shared cleanup below.
    do {
        if (fb->isc_dsql_allocate_statement(status, &attachment, &statement) ||
            fb->isc_dsql_prepare(status, &transaction, &statement, 0, sql.constData(), SQL_DIALECT_V6,
                                 out.Area()))
            break;
        // sqld is the number of columns the statement has, sqln the room given. With 12 columns
        // and room for 8, only a second describe into the larger area yields all of them.
        if (out.Area()->sqld > out.Area()->sqln) {
            out.Resize(out.Area()->sqld);
            if (fb->isc_dsql_describe(status, &statement, 1, out.Area()))
                break;
        }
        out.Allocate();
        if (fb->isc_dsql_describe_bind(status, &statement, 1, in.Area()))
            break;
        if (in.Area()->sqld > in.Area()->sqln) {
            in.Resize(in.Area()->sqld);
            if (fb->isc_dsql_describe_bind(status, &statement, 1, in.Area()))
                break;
        }
        // The binding loop indexes values by parameter number, so the counts must match. This
        // return bypasses the shared cleanup and therefore releases the statement and transaction
        // itself.
        if (in.Area()->sqld != values.size()) {
            *error = QStringLiteral("the statement takes %1 values, not %2")
                         .arg(in.Area()->sqld)
                         .arg(values.size());
            fb->isc_dsql_free_statement(status, &statement, DSQL_drop);
            fb->isc_rollback_transaction(status, &transaction);
            return false;
        }
        // The descriptors point into texts and numbers until the execute, so both get their full
        // size beforehand and no element moves.
        texts.reserve(static_cast<std::size_t>(values.size()));
        bool fits = true;
        for (int i = 0; i < in.Area()->sqld; ++i) {
            XSQLVAR& var = in.Area()->sqlvar[i];
            const QVariant& value = values[i];
            // Every parameter shares this zero indicator, so nothing is bound as SQL NULL: a null
            // string goes as empty text, a null integer as 0.
            var.sqlind = &notNull;
            if (value.typeId() == QMetaType::QString) {
                texts.push_back(value.toString().toUtf8());
                // sqllen is a signed 16-bit count of UTF-8 bytes: 20000 two-byte letters make
                // 40000 bytes and are refused before the execute.
                fits = fits && texts.back().size() <= 32767;
                // The added 1 is the flag bit that marks the value as nullable, with sqlind as its
                // indicator.
                var.sqltype = SQL_TEXT + 1;
                var.sqllen = static_cast<ISC_SHORT>(texts.back().size());
                var.sqldata = texts.back().data();
            } else {
                numbers[static_cast<std::size_t>(i)] = value.toLongLong();
                var.sqltype = SQL_INT64 + 1;
                var.sqlscale = 0;
                var.sqllen = sizeof(std::int64_t);
                var.sqldata = reinterpret_cast<char*>(&numbers[static_cast<std::size_t>(i)]);
            }
        }
        if (!fits) {
            *error = QStringLiteral("a value is too long");
            break;
        }
        if (fb->isc_dsql_execute(status, &transaction, &statement, 1, in.Area()))
            break;
        // From here only a fetch error or the callback clears ok, so a result without rows is a
        // success.
        ok = true;
        QVariantList columns;
        for (;;) {
            const ISC_STATUS fetched = fb->isc_dsql_fetch(status, &statement, 1, out.Area());
            // 100 is the library's code for the end of the rows, not an error.
            if (fetched == 100)
                break;
            if (fetched != 0) {
                ok = false;
                break;
            }
            columns.clear();
            for (int i = 0; i < out.Area()->sqld; ++i) {
                const XSQLVAR& var = out.Area()->sqlvar[i];
                // The indicator counts only when the type's low bit says the column can be null; a
                // negative one then means null.
                columns << DecodeColumn(var.sqltype & ~1, var.sqlscale, out.Buffer(i).data(), var.sqllen,
                                        (var.sqltype & 1) && *var.sqlind < 0);
            }
            if (!readRow(columns)) {
                ok = false;
                *error = QStringLiteral("a row could not be read");
                break;
            }
        }
    } while (false);
    if (!ok && error->isEmpty() && Failed(status))
        *error = StatusText(fb, status);
    // A separate status array keeps cleanup results apart from the outcome, which is already
    // settled.
    ISC_STATUS_ARRAY ignored;
    if (statement)
        fb->isc_dsql_free_statement(ignored, &statement, DSQL_drop);
    fb->isc_rollback_transaction(ignored, &transaction);
    return ok;
}

}  // namespace firebird
