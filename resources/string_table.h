#pragma once
// The console's string table: user-facing texts looked up by numeric id.
//
// The built-in table is compiled in from resources/strings/*.txt. A language
// table loaded at start-up (see LoadLanguageTable) overrides single entries;
// ids it lacks fall back to the built-in text.
//
// File format, UTF-8, one entry per line:  <id><TAB><text>
// In the text, "\n", "\t" and "\\" stand for a line feed, a tab and a backslash.
// Empty lines and lines starting with '#' are ignored.

#include <QtCore/QHash>
#include <QtCore/QString>

namespace resources {

// The text of id; an empty string when neither table has it.
QString LoadString(int id);
bool HasString(int id);

// Parses a table in the format above. Returns false and sets *error (with the
// line number) on a malformed line; nothing is stored then.
bool ParseStringTable(const QByteArray& bytes, QHash<int, QString>* table, QString* error);

// Replaces the language override table (empty hash: built-in texts only).
void SetLanguageTable(QHash<int, QString> table);

}  // namespace resources
