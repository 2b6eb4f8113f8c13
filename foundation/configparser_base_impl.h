#pragma once
// Member definitions of ini::BasicConfigParser. Included only by the two twins'
// .cpp files, which instantiate the template for their codec.

#include "foundation/configparser_base.h"
#include "foundation/syserrx.h"

#include "foundation/atomic_file.h"

#include <algorithm>
#include <string>

namespace ini {

namespace detail {

template <class Str>
Str ascii(const char* text);
template <>
inline QByteArray ascii<QByteArray>(const char* text) {
    return QByteArray(text);
}
template <>
inline QString ascii<QString>(const char* text) {
    return QString::fromLatin1(text);
}

// Blanks of the INI grammar: space, tab, CR and LF.
inline bool isBlank(unsigned c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

template <class Str>
Str trimLeft(const Str& s) {
    qsizetype i = 0;
    while (i < s.size() && isBlank(unitAt(s, i)))
        ++i;
    return s.mid(i);
}

template <class Str>
Str trimRight(const Str& s) {
    qsizetype n = s.size();
    while (n > 0 && isBlank(unitAt(s, n - 1)))
        --n;
    return s.left(n);
}

template <class Str>
Str trimBoth(const Str& s) {
    return trimRight(trimLeft(s));
}

// The same trims on views: no copies.
template <class View>
View viewTrimLeft(View s) {
    qsizetype i = 0;
    while (i < s.size() && isBlank(unitAt(s, i)))
        ++i;
    return s.sliced(i);
}

template <class View>
View viewTrimRight(View s) {
    qsizetype n = s.size();
    while (n > 0 && isBlank(unitAt(s, n - 1)))
        --n;
    return s.first(n);
}

inline qsizetype find(QByteArrayView s, char c, qsizetype from = 0) {
    return s.indexOf(c, from);
}
inline qsizetype find(QStringView s, char c, qsizetype from = 0) {
    return s.indexOf(QChar(char16_t(c)), from);
}

inline QByteArray toStr(QByteArrayView v) {
    return v.toByteArray();
}
inline QString toStr(QStringView v) {
    return v.toString();
}

// A string that refers to the view's characters without copying them (none
// for an empty view): the text must outlive it and never change.
inline QByteArray slice(QByteArrayView v) {
    return v.isEmpty() ? QByteArray() : QByteArray::fromRawData(v.data(), v.size());
}
inline QString slice(QStringView v) {
    return v.isEmpty() ? QString() : QString::fromRawData(v.data(), v.size());
}

// A string that owns its characters: a slice is copied, anything else shared.
template <class Str>
Str owned(const Str& s) {
    // data_ptr() only reads here (Qt 6.4 has no const overload for QByteArray).
    return s.isEmpty() || const_cast<Str&>(s).data_ptr().isMutable() ? s : Str(s.constData(), s.size());
}

template <class Str>
bool startsWithComment(const Str& s) {
    return !s.isEmpty() && (unitAt(s, 0) == '#' || unitAt(s, 0) == ';');
}

}  // namespace detail

template <class Codec>
BasicConfigParser<Codec>::BasicConfigParser(bool keepTrailingBlanks)
    : m_keepTrailingBlanks(keepTrailingBlanks) {}

template <class Codec>
BasicConfigParser<Codec>::~BasicConfigParser() {
    try {
        if (m_dirty)
            write(m_fileName, true);
    } catch (...) {
        if constexpr (Codec::kWide)
            syserr_print(__FILE__, __LINE__, kSysErrSeverity, "Unknown exception ConfigParserW destructor");
    }
}

template <class Codec>
void BasicConfigParser<Codec>::logUnknownException(const char* op) {
    if constexpr (Codec::kWide)
        syserr_print(__FILE__, __LINE__, kSysErrSeverity, "Unknown exception ConfigParserW::%s()", op);
}

template <class Codec>
void BasicConfigParser<Codec>::setError(const char* text) {
    m_lastError = detail::ascii<Str>(text);
    m_error = true;
}

template <class Codec>
bool BasicConfigParser<Codec>::read(const QString& path) {
    try {
        QByteArray bytes;
        m_readFailure.clear();
        const OpenResult opened = Codec::open(path, &bytes, &m_readFailure);
        if (opened == OpenResult::Missing)
            return false;
        // The narrow twin takes the name of an existing file even when it then
        // fails to open; the wide twin only once the file is open.
        if (m_fileName.isEmpty() && (opened == OpenResult::Opened || !Codec::kWide))
            m_fileName = path;
        if (opened != OpenResult::Opened)
            return false;
        Str text;
        if (!Codec::decode(bytes, &text))
            return false;
        bytes = QByteArray();  // the text may hold a second copy of the file
        return parseText(text) == 0;
    } catch (...) {
        if (m_readFailure.isEmpty())
            m_readFailure = QStringLiteral("it could not be read into memory");
        syserr_print(__FILE__, __LINE__, kSysErrSeverity, "exception detected when reading ini file [%s]",
                     path.toLocal8Bit().constData());
        return false;
    }
}

template <class Codec>
void BasicConfigParser<Codec>::storeSection(Str* name, Section<Str>* current, int* errors) {
    // Options standing before the first header stay in the table and so join
    // the first section of the file.
    if (name->isEmpty())
        return;
    *errors += current->options.sortKeepingFirst();  // duplicate options: the first one wins
    if (m_sections.find(*name) != m_sections.end()) {
        ++*errors;  // duplicate section: the first one wins
    } else {
        m_sections.emplace(*name, std::move(*current));
        m_section_names.append(*name);
    }
    *current = Section<Str>();
}

template <class Codec>
int BasicConfigParser<Codec>::parseText(const Str& text) {
    // Lines are views into the text, which the parser keeps: option names,
    // values and comments are slices of it; section names become strings of their own.
    m_texts.append(text);
    const View all(m_texts.constLast());
    Str currentName;
    Section<Str> current;
    QList<Str> pending;
    int errors = 0;
    qsizetype start = 0;
    while (start < all.size()) {
        qsizetype lf = detail::find(all, '\n', start);
        if (lf < 0)
            lf = all.size();
        qsizetype end = lf;
        if (Codec::kCrLf && lf < all.size() && end > start && detail::unitAt(all, end - 1) == '\r')
            --end;  // text mode: CR LF arrives as LF
        View line = detail::viewTrimLeft(all.sliced(start, end - start));
        start = lf + 1;
        if (!m_keepTrailingBlanks)
            line = detail::viewTrimRight(line);
        if (line.isEmpty())
            continue;  // pending comments stay pending
        const unsigned first = detail::unitAt(line, 0);
        if (first == '#' || first == ';') {
            pending.append(detail::slice(line));
            continue;
        }
        if (first == '[') {
            const qsizetype close = detail::find(line, ']');
            if (close < 0)
                continue;  // not a header: the comments before it stay pending
            const std::size_t lastSize = current.options.size();
            storeSection(&currentName, &current, &errors);
            // Sections of a file tend to be alike: room for as many options as the last one.
            current.options.reserve(lastSize);
            currentName =
                detail::toStr(detail::viewTrimRight(detail::viewTrimLeft(line.sliced(1, close - 1))));
            current.comments = std::move(pending);
            pending.clear();
            continue;
        }
        // The separator is the first '=' or ':'.
        qsizetype sep = 0;
        while (sep < line.size() && detail::unitAt(line, sep) != '=' && detail::unitAt(line, sep) != ':')
            ++sep;
        if (sep == line.size())
            sep = -1;
        if (sep >= 0) {
            Str name = detail::slice(detail::viewTrimRight(detail::viewTrimLeft(line.first(sep))));
            View value = detail::viewTrimLeft(line.sliced(sep + 1));
            if (!m_keepTrailingBlanks)
                value = detail::viewTrimRight(value);
            current.options.append(std::move(name), Option<Str>{detail::slice(value), pending});
        }
        pending.clear();
    }
    storeSection(&currentName, &current, &errors);
    m_trailingComments = pending;
    return errors;
}

template <class Codec>
QByteArray BasicConfigParser<Codec>::file_bytes() const {
    QList<Str> lines;
    const Str separator =
        detail::ascii<Str>("# -----------------------------------------------------------------------------");
    for (const Str& name : m_section_names) {
        const auto it = m_sections.find(name);
        if (it == m_sections.end())
            continue;
        const Section<Str>& section = it->second;
        if (section.comments.isEmpty())
            lines.append(separator);
        else
            lines.append(section.comments);
        lines.append(detail::ascii<Str>("[") + name + detail::ascii<Str>("]"));
        for (const auto& [option, entry] : section.options) {
            lines.append(entry.comments);
            lines.append(option + detail::ascii<Str>(" = ") + entry.value);
        }
    }
    lines.append(m_trailingComments);
    return Codec::encode(lines);
}

template <class Codec>
bool BasicConfigParser<Codec>::write(const QString& path, bool force) {
    if (!m_dirty && !force)
        return false;
    const QString target = path.isEmpty() ? m_fileName : path;
    if (target.isEmpty())
        return false;
    try {
        // Written beside the target and renamed over it, so a failure never
        // leaves a half-written file behind.
        if (!replaceFileAtomically(target, file_bytes(), m_filePermissions))
            return false;
        m_dirty = false;
        return true;
    } catch (...) {
        if constexpr (Codec::kWide)
            syserr_print(__FILE__, __LINE__, kSysErrSeverity, "Unknown exception in write(%s)",
                         target.toLocal8Bit().constData());
        return false;
    }
}

template <class Codec>
bool BasicConfigParser<Codec>::has_section(const Str& section) const {
    try {
        return m_sections.find(section) != m_sections.end();
    } catch (...) {
        logUnknownException("has_section");
        return false;
    }
}

template <class Codec>
bool BasicConfigParser<Codec>::has_option(const Str& section, const Str& option) const {
    try {
        const auto it = m_sections.find(section);
        return it != m_sections.end() && it->second.options.find(option) != it->second.options.end();
    } catch (...) {
        logUnknownException("has_option");
        return false;
    }
}

template <class Codec>
bool BasicConfigParser<Codec>::get(const Str& section, const Str& option, Str* value) const {
    try {
        const auto it = m_sections.find(section);
        if (it == m_sections.end())
            return false;
        const auto opt = it->second.options.find(option);
        if (opt == it->second.options.end())
            return false;
        *value = detail::owned(opt->second.value);
        return true;
    } catch (...) {
        logUnknownException("get");
        return false;
    }
}

template <class Codec>
bool BasicConfigParser<Codec>::get_uint(const Str& section, const Str& option, std::uint32_t* value) const {
    Str text;
    if (!get(section, option, &text))
        return false;
    // Stream extraction: leading white space, an optional sign, decimal digits
    // up to the first other character; a minus gives the two's complement.
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto isSpace = [](unsigned c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (i < n && isSpace(detail::unitAt(text, i)))
        ++i;
    bool negative = false;
    if (i < n && (detail::unitAt(text, i) == '+' || detail::unitAt(text, i) == '-')) {
        negative = detail::unitAt(text, i) == '-';
        ++i;
    }
    std::uint64_t magnitude = 0;
    bool digits = false;
    for (; i < n; ++i) {
        const unsigned c = detail::unitAt(text, i);
        if (c < '0' || c > '9')
            break;
        digits = true;
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > 0xFFFFFFFFull)
            return true;  // does not fit: the output keeps its value
    }
    if (digits)
        *value = negative ? static_cast<std::uint32_t>(0u - static_cast<std::uint32_t>(magnitude))
                          : static_cast<std::uint32_t>(magnitude);
    return true;
}

// A comment that is empty after trimming adds no line: the file never gets blank lines.
template <class Codec>
typename BasicConfigParser<Codec>::Str BasicConfigParser<Codec>::prepareComment(const Str& comment) {
    Str line = detail::trimBoth(comment);
    if (!line.isEmpty() && !detail::startsWithComment(line))
        line = detail::ascii<Str>("# ") + line;
    return line;
}

template <class Codec>
bool BasicConfigParser<Codec>::add_section(const Str& section, const std::optional<Str>& comment) {
    try {
        if (m_sections.find(section) != m_sections.end())
            return false;
        Section<Str> entry;
        if (comment && !prepareComment(*comment).isEmpty())
            entry.comments.append(prepareComment(*comment));
        m_sections.emplace(section, std::move(entry));
        m_section_names.append(section);
        m_dirty = true;
        return true;
    } catch (...) {
        logUnknownException("add_section");
        return false;
    }
}

template <class Codec>
bool BasicConfigParser<Codec>::set_option(const Str& section, const Str& option, const Str& value,
                                          bool create, const std::optional<Str>& comment) {
    try {
        auto it = m_sections.find(section);
        if (it == m_sections.end()) {
            if (!create)
                return false;
            if (!add_section(section)) {
                if constexpr (Codec::kWide)
                    syserr_print(__FILE__, __LINE__, kSysErrSeverity, "ConfigParserW::add_section() failed");
                return false;
            }
            it = m_sections.find(section);
        }
        Option<Str> entry{value, {}};
        if (comment && !prepareComment(*comment).isEmpty())
            entry.comments.append(prepareComment(*comment));
        it->second.options[option] = std::move(entry);
        m_dirty = true;
        return true;
    } catch (...) {
        logUnknownException("set_option");
        return false;
    }
}

template <class Codec>
bool BasicConfigParser<Codec>::set_uint(const Str& section, const Str& option, std::uint32_t value,
                                        bool create, const std::optional<Str>& comment) {
    return set_option(section, option, detail::ascii<Str>(std::to_string(value).c_str()), create, comment);
}

template <class Codec>
bool BasicConfigParser<Codec>::set_int(const Str& section, const Str& option, std::int64_t value, bool create,
                                       const std::optional<Str>& comment) {
    return set_option(section, option, detail::ascii<Str>(std::to_string(value).c_str()), create, comment);
}

template <class Codec>
bool BasicConfigParser<Codec>::delete_section(const Str& section) {
    const auto it = m_sections.find(section);
    if (it == m_sections.end()) {
        setError("Attempting to delete un-existing section name");
        return false;
    }
    m_sections.erase(it);
    m_section_names.removeAll(section);
    m_error = false;
    return true;
}

}  // namespace ini
