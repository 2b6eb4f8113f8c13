#include "resources/string_table.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QMutex>
#include <QtCore/QStringList>

namespace resources {
namespace {

QString unescape(QStringView text) {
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

void ensureBuiltIn(Tables& t) {
    if (t.loaded)
        return;
    t.loaded = true;
    const QDir dir(":/tavro/strings");
    for (const QString& name : dir.entryList({"*.txt"}, QDir::Files, QDir::Name)) {
        QFile f(dir.filePath(name));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        QString error;
        QHash<int, QString> part;
        if (ParseStringTable(f.readAll(), &part, &error, StringNames::Allowed)) {
            for (auto it = part.cbegin(); it != part.cend(); ++it)
                t.builtIn.insert(it.key(), it.value());
        } else {
            qFatal("built-in string table %s: %s", qPrintable(name), qPrintable(error));
        }
    }
}

bool IsName(QStringView name) {
    if (name.isEmpty() || name.front().isDigit())
        return false;
    for (QChar c : name) {
        if (!(c.isLetterOrNumber() && c.unicode() < 0x80) && c != u'_')
            return false;
    }
    return true;
}

}  // namespace

bool ParseStringTable(const QByteArray& bytes, QHash<int, QString>* table, QString* error,
                      StringNames names) {
    QHash<int, QString> parsed;
    const QString text = QString::fromUtf8(bytes);
    const auto lines = QStringView(text).split(u'\n');
    int lineNo = 0;
    for (QStringView line : lines) {
        ++lineNo;
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const qsizetype tab = line.indexOf(u'\t');
        QStringView key = tab > 0 ? line.left(tab) : QStringView();
        bool ok = true;
        if (const qsizetype space = key.indexOf(u' '); space >= 0) {
            ok = names == StringNames::Allowed && IsName(key.mid(space + 1));
            key = key.left(space);
        }
        const int id = ok ? key.toInt(&ok) : 0;
        if (!ok) {
            if (error)
                *error = QString("line %1: expected <id><TAB><text>").arg(lineNo);
            return false;
        }
        parsed.insert(id, unescape(line.mid(tab + 1)));
    }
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
    return t.builtIn.value(id);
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
    QString text = it != t.language.cend() ? *it : t.builtIn.value(id);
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
    return t.language.contains(id) || t.builtIn.contains(id);
}

void SetLanguageTable(QHash<int, QString> table) {
    Tables& t = tables();
    QMutexLocker locker(&t.lock);
    t.language = std::move(table);
    t.numbered.clear();
}

}  // namespace resources
