// Reads arbitrary bytes as the column values of rows from the caller-ID server:
// each value is null, a number of some width, a text (UTF-8 or raw bytes) or a
// column's bytes as the Firebird client hands them over (decoded as the client
// does), and the row goes through the record and change readers.

#include "logs/caller_id_server_db.h"
#include "logs/firebird_client.h"

#include <ibase.h>

#include <QtCore/QByteArray>
#include <QtCore/QVariant>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// Takes n bytes from the input; fewer when it runs out.
QByteArray Take(const std::uint8_t*& data, std::size_t& size, std::size_t n) {
    n = n < size ? n : size;
    QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(n));
    data += n;
    size -= n;
    return bytes;
}

template <typename T>
T Number(const std::uint8_t*& data, std::size_t& size) {
    T value{};
    const QByteArray bytes = Take(data, size, sizeof(T));
    std::memcpy(&value, bytes.constData(), static_cast<std::size_t>(bytes.size()));
    return value;
}

QVariant NextValue(const std::uint8_t*& data, std::size_t& size) {
    const std::uint8_t kind = Number<std::uint8_t>(data, size);
    switch (kind % 10) {
        case 9: {
            // A column buffer exactly as large as the client makes it.
            static const int kTypes[] = {SQL_VARYING, SQL_TEXT, SQL_SHORT, SQL_LONG, SQL_INT64, SQL_DOUBLE};
            const int type = kTypes[Number<std::uint8_t>(data, size) % 6];
            const int scale = Number<std::int8_t>(data, size) % 2;
            const int capacity = Number<std::uint8_t>(data, size);
            const bool null = Number<std::uint8_t>(data, size) & 1;
            const std::size_t length = static_cast<std::size_t>(capacity) + (type == SQL_VARYING ? 2 : 0);
            const QByteArray bytes = Take(data, size, length);
            std::vector<char> buffer(length > 0 ? length : 1, 0);
            std::memcpy(buffer.data(), bytes.constData(), static_cast<std::size_t>(bytes.size()));
            return firebird::DecodeColumn(type, scale, buffer.data(), capacity, null);
        }
        case 0:
            return QVariant(QMetaType(QMetaType::QString));
        case 1:
            return QVariant(QMetaType(QMetaType::LongLong));
        case 2:
            return QVariant(Number<int>(data, size));
        case 3:
            return QVariant::fromValue(Number<qlonglong>(data, size));
        case 4:
            return QVariant::fromValue(Number<qulonglong>(data, size));
        case 5:
            return QVariant(Number<double>(data, size));
        case 6:
            return QVariant(QString::fromUtf8(Take(data, size, Number<std::uint8_t>(data, size))));
        case 7:
            return QVariant(Take(data, size, Number<std::uint8_t>(data, size)));
        default:
            return QVariant::fromValue(static_cast<short>(Number<std::int16_t>(data, size)));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::size_t count = Number<std::uint8_t>(data, size) % 9;
    QVariantList columns;
    for (std::size_t i = 0; i < count; ++i)
        columns << NextValue(data, size);
    CallerIDRecord record;
    ReadServerRecordColumns(columns, &record);
    CallerIDChangeRecord change;
    ReadServerChangeColumns(columns, &change);
    return 0;
}
