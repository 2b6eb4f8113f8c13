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
//
// In the built-in files an entry may also carry the name code uses for it:
// <id> <name><TAB><text>, e.g. "606 IDS_CLOCK_AM<TAB>AM". The build makes
// resources/string_ids.h from those names (inline constexpr int IDS_CLOCK_AM = 606),
// so an id is written once, beside its text.

#include <QtCore/QHash>
#include <QtCore/QString>

namespace resources {

// The text of id; an empty string when neither table has it.
QString LoadString(int id);
bool HasString(int id);
// The text of id with every "%d", then every "%i", replaced by the number, as
// the default names ("Frequency 3") are made. The texts of numbers below 4096
// are kept and handed out shared: the same lists of default names are made
// again at every configuration download and login.
QString LoadNumberedString(int id, int number);

// Whether entries may carry a name (the built-in files) or not (language tables).
enum class StringNames { Refused, Allowed };

// Parses a table in the format above. Returns false and sets *error (with the
// line number) on a malformed line; nothing is stored then.
bool ParseStringTable(const QByteArray& bytes, QHash<int, QString>* table, QString* error,
                      StringNames names = StringNames::Refused);

// Replaces the language override table (empty hash: built-in texts only).
void SetLanguageTable(QHash<int, QString> table);

}  // namespace resources
