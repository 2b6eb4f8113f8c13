#pragma once
// ConfigParser: the INI reader and writer for 8-bit files (the settings file,
// the workspace file). Text is kept as bytes; files are read and written as
// Windows text files (CR LF on disk, LF in memory).

#include "foundation/configparser_base.h"

namespace ini {
struct NarrowCodec {
    using Str = QByteArray;
    static constexpr bool kWide = false;
    static OpenResult open(const QString& path, QByteArray* bytes, QString* failure);
    static constexpr bool kCrLf = true;
    static bool decode(const QByteArray& bytes, Str* text);
    static QByteArray encode(const QList<Str>& lines);
};
extern template class BasicConfigParser<NarrowCodec>;
}  // namespace ini

class ConfigParser : public ini::BasicConfigParser<ini::NarrowCodec> {
public:
    explicit ConfigParser(bool keepTrailingBlanks = false) : BasicConfigParser(keepTrailingBlanks) {}

    // "true"/"on" (any case, as a prefix) read true, "false"/"off" false, any
    // other value true when its leading digits give a non-zero number. False
    // only when the option is missing.
    bool get_bool(const QByteArray& section, const QByteArray& option, bool* value) const;
    // Writes "True" or "False".
    bool set_bool(const QByteArray& section, const QByteArray& option, bool value, bool create = true,
                  const std::optional<QByteArray>& comment = std::nullopt);

    // Gives a section a new name in place, keeping its position, options and
    // comments. Does not make the parser dirty: the caller writes with force.
    bool rename_section(const QByteArray& oldName, const QByteArray& newName);
};
