#pragma once
// ConfigParserW: the INI reader and writer for UTF-16 files (the login store).
// Files are written UTF-16 little-endian with a byte-order mark and CR LF line
// ends; a file without the mark is read as 8-bit text, one character a byte.

#include "foundation/configparser_base.h"

namespace ini {
struct WideCodec {
    using Str = QString;
    static constexpr bool kWide = true;
    static OpenResult open(const QString& path, QByteArray* bytes, QString* failure);
    static constexpr bool kCrLf = false;
    static bool decode(const QByteArray& bytes, Str* text);
    static QByteArray encode(const QList<Str>& lines);
};
extern template class BasicConfigParser<WideCodec>;
}  // namespace ini

class ConfigParserW : public ini::BasicConfigParser<ini::WideCodec> {
public:
    explicit ConfigParserW(bool keepTrailingBlanks = false) : BasicConfigParser(keepTrailingBlanks) {}
};
