#include "resources/string_table.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QMutex>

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

struct Tables {
    QMutex lock;
    QHash<int, QString> builtIn;
    QHash<int, QString> language;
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
}

}  // namespace resources
