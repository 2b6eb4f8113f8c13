#include "resources/string_table.h"

#include <QtCore/QByteArray>
#include <QtCore/QByteArrayView>
#include <QtCore/QList>
#include <QtCore/QLocale>
#include <QtCore/QMutex>
#include <QtCore/QResource>
#include <QtCore/QStringList>

namespace resources {
namespace {

QString unescape(QStringView text) {
    // Most texts hold no escape: taken as they are.
    if (!text.contains(u'\\'))
        return text.toString();
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\\' && i + 1 < text.size()) {
            const QChar n = text[++i];
            if (n == u'n')
                out += u'\n';
            else if (n == u't')
                out += u'\t';
            else if (n == u'r')
                out += u'\r';
            else
                out += n;
        } else {
            out += c;
        }
    }
    return out;
}

// Numbered texts kept per id: numbers 0 to kKeptNumbers - 1.
constexpr int kKeptNumbers = 4096;

struct Tables {
    QMutex lock;
    // The compiled-in files' bytes, and each built-in entry's text as it stands
    // there (UTF-8, escapes not yet undone), a later entry of an id in place of
    // the earlier: the texts are made on first use, as most are never shown.
    QList<QByteArray> builtInFiles;
    QHash<int, QByteArrayView> builtInRaw;
    // The built-in texts made so far.
    QHash<int, QString> builtIn;
    QHash<int, QString> language;
    // LoadNumberedString's texts by id and number (null: not made yet).
    QHash<int, QStringList> numbered;
    bool loaded = false;
};

Tables& tables() {
    static Tables t;
    return t;
}

// Whether the name after an entry's id is a name: ASCII letters, digits and '_',
// not starting with a digit.
bool IsName(QByteArrayView name) {
    if (name.isEmpty() || (name.front() >= '0' && name.front() <= '9'))
        return false;
    for (char c : name) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!letter && !(c >= '0' && c <= '9') && c != '_')
            return false;
    }
    return true;
}

// Walks the entries of a table file's bytes, giving each id with its text as it
// stands in the file (UTF-8, escapes not yet undone); false at the first
// malformed line (with *error), the lines before it given. Line breaks, tabs
// and names are ASCII, so the bytes split as their decoded text would.
template <class Entry>
bool ForEachEntry(QByteArrayView bytes, StringNames names, QString* error, Entry entry) {
    int lineNo = 0;
    for (qsizetype start = 0; start <= bytes.size();) {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0)
            end = bytes.size();
        QByteArrayView line = bytes.sliced(start, end - start);
        start = end + 1;
        ++lineNo;
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const qsizetype tab = line.indexOf('\t');
        QByteArrayView key = tab > 0 ? line.first(tab) : QByteArrayView();
        bool ok = true;
        if (const qsizetype space = key.indexOf(' '); space >= 0) {
            ok = names == StringNames::Allowed && IsName(key.sliced(space + 1));
            key = key.first(space);
        }
        const int id = ok ? key.toInt(&ok) : 0;
        if (!ok) {
            if (error)
                *error = QString("line %1: expected <id><TAB><text>").arg(lineNo);
            return false;
        }
        entry(id, line.sliced(tab + 1));
    }
    return true;
}

// An entry's text from its bytes in the file; an empty entry is an empty text,
// never a missing one.
QString EntryText(QByteArrayView raw) {
    QString text = unescape(QString::fromUtf8(raw));
    if (text.isNull())
        text = QStringLiteral("");
    return text;
}

// Adds the entries of bytes to table, a later entry of an id in place of the
// earlier; false at the first malformed line (with *error), the lines before it added.
bool ParseEntriesInto(const QByteArray& bytes, QHash<int, QString>& table, QString* error,
                      StringNames names) {
    return ForEachEntry(bytes, names, error,
                        [&table](int id, QByteArrayView raw) { table.insert(id, EntryText(raw)); });
}

// Indexes the entries of a built-in file (names allowed) without making their
// texts; false at the first malformed line (with *error), the lines before it indexed.
bool IndexBuiltInEntries(QByteArrayView bytes, QHash<int, QByteArrayView>& index, QString* error) {
    return ForEachEntry(bytes, StringNames::Allowed, error,
                        [&index](int id, QByteArrayView raw) { index.insert(id, raw); });
}

// The compiled-in folder of the tables, read through the resource system
// itself: a folder listing and a file for each table cost more than the parse.
class BuiltInFolder : public QResource {
public:
    // The tables hold no texts of their own per locale.
    explicit BuiltInFolder(const QString& path = QStringLiteral(":/tavro/strings"))
        : QResource(path, QLocale::c()) {}
    // The names of its tables ("*.txt"), in name order.
    QStringList Tables() const {
        QStringList names;
        if (!isValid() || !isDir())
            return names;
        for (const QString& name : children()) {
            if (name.endsWith(QLatin1String(".txt")) && BuiltInFolder(fileName() + u'/' + name).isFile())
                names.append(name);
        }
        names.sort();
        return names;
    }
};

void ensureBuiltIn(Tables& t) {
    if (t.loaded)
        return;
    t.loaded = true;
    const BuiltInFolder folder;
    const QStringList names = folder.Tables();
    qsizetype lines = 0;
    for (const QString& name : names) {
        t.builtInFiles.append(QResource(folder.fileName() + u'/' + name, QLocale::c()).uncompressedData());
        lines += t.builtInFiles.back().count('\n') + 1;
    }
    // Room for an entry per line: the index is not rebuilt on the way.
    t.builtInRaw.reserve(lines);
    for (qsizetype i = 0; i < names.size(); ++i) {
        QString error;
        if (!IndexBuiltInEntries(t.builtInFiles.at(i), t.builtInRaw, &error))
            qFatal("built-in string table %s: %s", qPrintable(names.at(i)), qPrintable(error));
    }
}

// The built-in text of id, made on its first use; null when there is none.
QString BuiltInText(Tables& t, int id) {
    if (const auto made = t.builtIn.constFind(id); made != t.builtIn.cend())
        return *made;
    const auto raw = t.builtInRaw.constFind(id);
    if (raw == t.builtInRaw.cend())
        return QString();
    const QString text = EntryText(*raw);
    t.builtIn.insert(id, text);
    return text;
}

}  // namespace

bool ParseStringTable(const QByteArray& bytes, QHash<int, QString>* table, QString* error,
                      StringNames names) {
    QHash<int, QString> parsed;
    if (!ParseEntriesInto(bytes, parsed, error, names))
        return false;
    *table = std::move(parsed);
    return true;
}

QString LoadString(int id) {
    Tables& t = tables();
    QMutexLocker locker(&t.lock);
    ensureBuiltIn(t);
    auto it = t.language.constFind(id);
    if (it != t.language.cend())
        return *it;
    return BuiltInText(t, id);
}

QString LoadNumberedString(int id, int number) {
    Tables& t = tables();
    QMutexLocker locker(&t.lock);
    ensureBuiltIn(t);
    const bool kept = number >= 0 && number < kKeptNumbers;
    if (kept) {
        const auto found = t.numbered.constFind(id);
        if (found != t.numbered.cend() && number < found->size() && !found->at(number).isNull())
            return found->at(number);
    }
    const auto it = t.language.constFind(id);
    QString text = it != t.language.cend() ? *it : BuiltInText(t, id);
    text.replace(QLatin1String("%d"), QString::number(number))
        .replace(QLatin1String("%i"), QString::number(number));
    if (kept) {
        QStringList& list = t.numbered[id];
        if (list.size() <= number)
            list.resize(number + 1);
        list[number] = text;
    }
    return text;
}

bool HasString(int id) {
    Tables& t = tables();
    QMutexLocker locker(&t.lock);
    ensureBuiltIn(t);
    return t.language.contains(id) || t.builtInRaw.contains(id);
}

void SetLanguageTable(QHash<int, QString> table) {
    Tables& t = tables();
    QMutexLocker locker(&t.lock);
    t.language = std::move(table);
    t.numbered.clear();
}

}  // namespace resources
