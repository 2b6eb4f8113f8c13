#include "foundation/configparser.h"

#include "foundation/configparser_base_impl.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

namespace ini {

OpenResult NarrowCodec::open(const QString& path, QByteArray* bytes, QString* failure) {
    if (path.isEmpty() || !QFileInfo::exists(path))
        return OpenResult::Missing;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *failure = file.errorString();
        return OpenResult::CannotOpen;
    }
    *bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        *failure = file.errorString();  // what was read is still parsed
    return OpenResult::Opened;
}

bool NarrowCodec::decode(const QByteArray& bytes, QByteArray* text) {
    *text = bytes;  // shared, not copied; CR LF is taken as LF line by line
    return true;
}

QByteArray NarrowCodec::encode(const QList<QByteArray>& lines) {
    qsizetype size = 0;
    for (const QByteArray& line : lines)
        size += line.size() + 2;
    QByteArray out;
    out.reserve(size);
    for (const QByteArray& line : lines) {
        // Text mode: every LF goes to the file as CR LF, those inside a value too.
        if (line.contains('\n'))
            out += QByteArray(line).replace("\n", "\r\n");
        else
            out += line;
        out += "\r\n";
    }
    return out;
}

template class BasicConfigParser<NarrowCodec>;

}  // namespace ini

bool ConfigParser::get_bool(const QByteArray& section, const QByteArray& option, bool* value) const {
    QByteArray text;
    if (!get(section, option, &text))
        return false;
    const QByteArray head = text.left(5).toLower();
    if (head.startsWith("true") || head.startsWith("on")) {
        *value = true;
    } else if (head.startsWith("false") || head.startsWith("off")) {
        *value = false;
    } else {
        // The value of the leading decimal digits: non-zero reads true.
        bool nonZero = false;
        for (qsizetype i = 0; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
            nonZero = nonZero || text[i] != '0';
        *value = nonZero;
    }
    return true;
}

bool ConfigParser::set_bool(const QByteArray& section, const QByteArray& option, bool value, bool create,
                            const std::optional<QByteArray>& comment) {
    return set_option(section, option, value ? QByteArray("True") : QByteArray("False"), create, comment);
}

bool ConfigParser::rename_section(const QByteArray& oldName, const QByteArray& newName) {
    const auto it = m_sections.find(oldName);
    if (it == m_sections.end()) {
        setError("Attempting to rename un-existing section name");
        return false;
    }
    if (m_sections.find(newName) != m_sections.end()) {
        setError("Attempting to rename section to already existing name");
        return false;
    }
    try {
        const qsizetype index = m_section_names.indexOf(oldName);
        if (index < 0) {
            setError("Could not find section name while attempting to rename section in m_section_names");
            return false;
        }
        m_section_names[index] = newName;
    } catch (...) {
        setError("Exception caught while attempting to rename section in m_section_names");
        return false;
    }
    ini::Section<QByteArray> moved = std::move(it->second);
    m_sections.erase(it);
    m_sections.emplace(newName, std::move(moved));
    m_error = false;
    return true;
}
