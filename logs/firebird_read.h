#pragma once
// Reads on an open QIBASE connection in the transaction a read needs, which Qt
// SQL cannot ask for: read-only, read committed without record versions (a row
// being changed is waited for), waiting on lock conflicts. The statement runs
// through the Firebird client library on the connection's own attachment; the
// transaction is rolled back afterwards (a read commits nothing).

#include <QtCore/QString>
#include <QtCore/QVariant>

#include <functional>

class QSqlDatabase;

namespace firebird {

// Runs text with values bound ("?" in order; texts, integers) and hands each
// row's columns to readRow, which stops the read by returning false. False
// with *error set when the read could not run to its end.
bool ReadCommitted(const QSqlDatabase& db, const QString& text, const QVariantList& values,
                   const std::function<bool(const QVariantList&)>& readRow, QString* error);

// One column as the server sent it: type (its SQL type code, the null flag bit
// cleared), scale, and its bytes (for a VARCHAR the 2-byte length first, then
// room for capacity bytes). Texts are UTF-8; a null value is a null variant of
// the column's kind; a type this client does not read is a bool variant.
QVariant DecodeColumn(int type, int scale, const char* data, int capacity, bool null);

}  // namespace firebird
