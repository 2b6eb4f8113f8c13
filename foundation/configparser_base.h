#pragma once
// The INI model shared by ConfigParser (8-bit files, QByteArray text) and
// ConfigParserW (UTF-16 files, QString text).
//
// A parser keeps the comments and the section order of what it read: sections
// are written in file order (then in order of adding), options sorted by name,
// each comment before the item it preceded. The two twins differ only in how a
// file's bytes become lines and lines become bytes, which the Codec parameter
// supplies.

#include <QtCore/QByteArray>
#include <QtCore/QByteArrayView>
#include <QtCore/QFileDevice>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringView>

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

namespace ini {

namespace detail {
inline unsigned unitAt(const QByteArray& s, qsizetype i) {
    return static_cast<unsigned char>(s.at(i));
}
inline unsigned unitAt(const QString& s, qsizetype i) {
    return s.at(i).unicode();
}
inline unsigned unitAt(QByteArrayView s, qsizetype i) {
    return static_cast<unsigned char>(s.at(i));
}
inline unsigned unitAt(QStringView s, qsizetype i) {
    return s.at(i).unicode();
}

// The view type over a twin's text.
template <class Str>
struct TextView;
template <>
struct TextView<QByteArray> {
    using type = QByteArrayView;
};
template <>
struct TextView<QString> {
    using type = QStringView;
};
}  // namespace detail

// Plain code-unit ordering: bytes for QByteArray, UTF-16 units for QString.
template <class Str>
struct CodeUnitLess;
template <>
struct CodeUnitLess<QByteArray> {
    bool operator()(const QByteArray& a, const QByteArray& b) const {
        return std::string_view(a.constData(), static_cast<std::size_t>(a.size())) <
               std::string_view(b.constData(), static_cast<std::size_t>(b.size()));
    }
};
template <>
struct CodeUnitLess<QString> {
    bool operator()(const QString& a, const QString& b) const {
        return std::u16string_view(reinterpret_cast<const char16_t*>(a.constData()),
                                   static_cast<std::size_t>(a.size())) <
               std::u16string_view(reinterpret_cast<const char16_t*>(b.constData()),
                                   static_cast<std::size_t>(b.size()));
    }
};

template <class Str>
struct Option {
    Str value;
    QList<Str> comments;  // lines written before the option line
};

// A section's options sorted by name, in one array: a file of thousands of
// options costs no allocation per option beyond its name and value. Looks like
// the std::map it replaces (find, at, operator[], iteration in name order).
template <class Str>
class OptionTable {
public:
    using value_type = std::pair<Str, Option<Str>>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    iterator begin() { return m_items.begin(); }
    iterator end() { return m_items.end(); }
    const_iterator begin() const { return m_items.begin(); }
    const_iterator end() const { return m_items.end(); }
    std::size_t size() const { return m_items.size(); }
    bool empty() const { return m_items.empty(); }

    iterator find(const Str& name) {
        const auto it = lowerBound(name);
        return it != m_items.end() && !CodeUnitLess<Str>()(name, it->first) ? it : m_items.end();
    }
    const_iterator find(const Str& name) const { return const_cast<OptionTable*>(this)->find(name); }
    const Option<Str>& at(const Str& name) const {
        const auto it = find(name);
        if (it == m_items.end())
            throw std::out_of_range("no such option");
        return it->second;
    }
    Option<Str>& operator[](const Str& name) {
        auto it = lowerBound(name);
        if (it == m_items.end() || CodeUnitLess<Str>()(name, it->first))
            it = m_items.insert(it, value_type(name, Option<Str>()));
        return it->second;
    }

    void reserve(std::size_t count) { m_items.reserve(count); }
    // Reading a file: options are appended in file order, then put in order
    // once the section is complete.
    void append(Str name, Option<Str> option) { m_items.emplace_back(std::move(name), std::move(option)); }
    // Sorts by name keeping the first of equal names; returns how many went.
    int sortKeepingFirst() {
        const CodeUnitLess<Str> less;
        const auto notAscending = [&less](const value_type& a, const value_type& b) {
            return !less(a.first, b.first);
        };
        if (std::adjacent_find(m_items.begin(), m_items.end(), notAscending) == m_items.end())
            return 0;  // already in order, as a file this parser wrote
        std::stable_sort(m_items.begin(), m_items.end(), [&less](const value_type& a, const value_type& b) {
            return less(a.first, b.first);
        });
        const auto last =
            std::unique(m_items.begin(), m_items.end(), [&less](const value_type& a, const value_type& b) {
                return !less(a.first, b.first) && !less(b.first, a.first);
            });
        const int removed = static_cast<int>(m_items.end() - last);
        m_items.erase(last, m_items.end());
        return removed;
    }

private:
    iterator lowerBound(const Str& name) {
        return std::lower_bound(
            m_items.begin(), m_items.end(), name,
            [](const value_type& item, const Str& key) { return CodeUnitLess<Str>()(item.first, key); });
    }

    std::vector<value_type> m_items;
};

template <class Str>
struct Section {
    OptionTable<Str> options;
    QList<Str> comments;  // lines written before the section header
};

// How a twin opens a file for reading.
enum class OpenResult { Missing, CannotOpen, Opened };

// Codec: a type with
//   using Str = QByteArray or QString;
//   static constexpr bool kWide;   // wide twin: logs exceptions, names itself ConfigParserW
//   static OpenResult open(const QString& path, QByteArray* bytes, QString* failure);
//                                  // failure: why an existing file was not read whole
//   static constexpr bool kCrLf;   // a CR just before an LF is part of the line end
//   static bool decode(const QByteArray& bytes, Str* text);  // the whole file's text
//   static QByteArray encode(const QList<Str>& lines);
template <class Codec>
class BasicConfigParser {
public:
    using Str = typename Codec::Str;
    using SectionMap = std::map<Str, Section<Str>, CodeUnitLess<Str>>;

    explicit BasicConfigParser(bool keepTrailingBlanks = false);
    ~BasicConfigParser();
    BasicConfigParser(const BasicConfigParser&) = delete;
    BasicConfigParser& operator=(const BasicConfigParser&) = delete;

    // Parses the file at path into the parser, adding to what it holds.
    // False when the file cannot be opened, or holds a duplicate section or
    // option (the first occurrence is kept, the rest of the file too).
    bool read(const QString& path);
    // Why the last read() could not read the whole of a file that is there (it
    // could not be opened, or reading it stopped early), in the system's words;
    // empty when it read the file or there was none. A caller that writes the
    // file back asks it: what it did not read would be lost.
    const QString& read_failure() const { return m_readFailure; }

    // Writes the whole parser to path, or to the parser's file name when path
    // is empty. Nothing is written unless the parser is dirty or force is set.
    // The file is replaced atomically: on failure the old file stays whole, the
    // result is false and the parser stays dirty.
    bool write(const QString& path = QString(), bool force = false);
    // The bytes write() puts in the file: the sections in file order, each
    // option in name order, then the trailing comments.
    QByteArray file_bytes() const;
    // For a caller that writes file_bytes() itself: the parser is no longer
    // dirty, so its destructor writes nothing.
    void mark_written() { m_dirty = false; }

    bool has_section(const Str& section) const;
    bool has_option(const Str& section, const Str& option) const;

    // The option's value; false (and *value unchanged) when it is missing.
    bool get(const Str& section, const Str& option, Str* value) const;
    // Reads an unsigned 32-bit decimal number like stream extraction does;
    // true whenever the option exists, *value unchanged when no number fits.
    bool get_uint(const Str& section, const Str& option, std::uint32_t* value) const;

    // Adds a section; false when it exists. A comment becomes its one comment line.
    bool add_section(const Str& section, const std::optional<Str>& comment = std::nullopt);
    // Sets (or inserts) an option. A missing section is created only with
    // create set. The option's comments become the given one, or none.
    bool set_option(const Str& section, const Str& option, const Str& value, bool create = true,
                    const std::optional<Str>& comment = std::nullopt);
    bool set_uint(const Str& section, const Str& option, std::uint32_t value, bool create = true,
                  const std::optional<Str>& comment = std::nullopt);
    bool set_int(const Str& section, const Str& option, std::int64_t value, bool create = true,
                 const std::optional<Str>& comment = std::nullopt);

    // Every later write gives the file exactly these permissions (for files
    // holding secrets); by default a rewritten file keeps its permissions.
    void set_file_permissions(QFileDevice::Permissions permissions) { m_filePermissions = permissions; }

    // Removes a section; does not make the parser dirty.
    bool delete_section(const Str& section);

    const QList<Str>& section_names() const { return m_section_names; }
    // Option names, values and comments read from a file are slices of the
    // parser's copy of its text: a caller that keeps one beyond the parser copies
    // it (get() does).
    const SectionMap& sections() const { return m_sections; }
    const QList<Str>& trailing_comments() const { return m_trailingComments; }
    const QString& file_name() const { return m_fileName; }
    bool is_dirty() const { return m_dirty; }
    const Str& last_error() const { return m_lastError; }
    bool error_flag() const { return m_error; }

protected:
    using View = typename detail::TextView<Str>::type;
    // Parses a file's text, line by line at LF; returns the number of duplicates met.
    int parseText(const Str& text);
    void storeSection(Str* name, Section<Str>* current, int* errors);
    static Str prepareComment(const Str& comment);
    void setError(const char* text);
    // Logs an exception caught in operation op (the wide twin only).
    static void logUnknownException(const char* op);

    // The texts of the files read; option names and values refer into them.
    // Declared first, so they go last.
    QList<Str> m_texts;
    SectionMap m_sections;
    QList<Str> m_section_names;
    QList<Str> m_trailingComments;
    QString m_fileName;
    bool m_dirty = false;
    bool m_keepTrailingBlanks = false;
    std::optional<QFileDevice::Permissions> m_filePermissions;
    Str m_lastError;
    bool m_error = false;
    QString m_readFailure;
};

}  // namespace ini
