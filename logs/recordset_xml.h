#pragma once
// The XML persistence format of record sets, as the caller-ID database keeps
// its local file and its server backup in it (the README describes the format).
//
// A document is the field declarations and the rows, every value as the text of
// its attribute. The reader takes the rows of rs:data (plain, in rs:insert, and
// in rs:update with the original overlaid by the changed columns) and leaves
// out those of rs:delete; field names match without regard to case. The writer
// puts every row inside rs:insert (rows added since the table was made) and
// pads fixed-length texts with blanks to their declared length.

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <optional>
#include <vector>

namespace recordset {

struct Field {
    QString name;
    QString type;          // the dt:type of the field: "i8", "int", "string", ...
    int definedSize = -1;  // dt:maxLength; -1 when not declared
    bool fixedLength = false;
};

// A row's values by field index; a missing attribute is a value that is not there.
using Row = std::vector<std::optional<QString>>;

struct Document {
    std::vector<Field> fields;
    std::vector<Row> rows;
};

// The index of the field named name (case-insensitive), or -1.
int FieldIndex(const Document& document, const QString& name);

// False with *error set on bytes that are not such a document.
bool Read(const QByteArray& bytes, Document* document, QString* error);

// Whether text can stand in an attribute of the file (XML 1.0 characters only).
bool IsStorableText(const QString& text);

// The document's bytes (UTF-8). Every value must be storable.
QByteArray Write(const Document& document);

}  // namespace recordset
