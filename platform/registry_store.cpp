// The registry store file: parser, writer and the locked, atomic update.
#include "platform/registry_store.h"

#include "platform/registry_file.h"

#include <QtCore/QFileInfo>
#include <QtCore/QSet>
#include <QtCore/QStringDecoder>

#include <utility>

namespace platform {

namespace {

// A store is this line, then key lines each followed by the str and num lines of its values, then
// the end line. The parser compares the whole first line, so changing this text makes each
// existing store unreadable.
constexpr char kMagic[] = "TavroRegistry 1";
// Closes the file, so that a store cut off exactly between two lines is still noticed as
// incomplete.
constexpr char kEnd[] = "end";
constexpr char kDefaultPath[] = "/etc/tavroveyrademo/registry";
// A store is a few dozen values; anything this large is not one of ours.
constexpr qint64 kMaxFileBytes = 16 * 1024 * 1024;
// Writers read up to this much, so that a store written past the limit by an
// older writer can still be made smaller by deleting values.
constexpr qint64 kMaxRepairBytes = 4 * kMaxFileBytes;

// Names match without regard to case. The parser looks for doubles by case-folded names instead,
// so a change to either rule has to be made to both, or a store could hold two entries of which
// lookups find only the first.
bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// A field is written in double quotes. '%', '"', the control bytes and DEL are
// written as %HH, so no field can end early, split a line or start a new entry.
void appendField(QByteArray& out, const QString& text) {
    static const char hex[] = "0123456789ABCDEF";
    out += '"';
    // Escaping works on the UTF-8 bytes. Bytes from 0x80 up go out as they are, and a multi-byte
    // character has no byte below 0x80, so an escape cannot split one. The text 50%" becomes
    // "50%25%22".
    for (const char c : text.toUtf8()) {
        // Plain char may be signed: without the cast a byte such as 0xC3 would be negative, count
        // as a control byte and give a negative index into hex.
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7F || b == '%' || b == '"') {
            out += '%';
            out += hex[b >> 4];
            out += hex[b & 0x0F];
        } else {
            out += c;
        }
    }
    out += '"';
}

// Gives -1 for anything that is no hex digit. Small letters are read too, though appendField
// writes capitals only.
int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Reads lines of the form  word SP "field" [SP "field"|SP number]  strictly.
class LineReader {
public:
    explicit LineReader(const QByteArray& line) : m_line(line) {}

    // Stops at the space and leaves it for space() to take. An empty line, or one that begins with
    // a space, gives an empty word and so false.
    bool word(QByteArray* out) {
        const qsizetype start = m_pos;
        while (m_pos < m_line.size() && m_line[m_pos] != ' ')
            ++m_pos;
        *out = m_line.mid(start, m_pos - start);
        return !out->isEmpty();
    }
    bool space() {
        if (m_pos < m_line.size() && m_line[m_pos] == ' ') {
            ++m_pos;
            return true;
        }
        return false;
    }
    // Expects the position on the opening quote and on success leaves it just past the closing
    // one. The bytes are collected first and decoded together at the end, because one character
    // may be spread over several escapes, as in %C3%A9.
    bool field(QString* out, QString* fault) {
        if (m_pos >= m_line.size() || m_line[m_pos] != '"') {
            *fault = QStringLiteral("expected a quoted field");
            return false;
        }
        ++m_pos;
        QByteArray raw;
        while (true) {
            if (m_pos >= m_line.size()) {
                *fault = QStringLiteral("unterminated field");
                return false;
            }
            const char c = m_line[m_pos++];
            const auto b = static_cast<unsigned char>(c);
            if (c == '"')
                break;
            if (b < 0x20 || b == 0x7F) {
                *fault = QStringLiteral("control character in a field");
                return false;
            }
            if (c == '%') {
                // Each digit has its own bounds check, so a line that ends in %4 gives -1 for the
                // second digit and is refused, not read past its end.
                const int hi = m_pos < m_line.size() ? hexDigit(m_line[m_pos]) : -1;
                const int lo = m_pos + 1 < m_line.size() ? hexDigit(m_line[m_pos + 1]) : -1;
                if (hi < 0 || lo < 0) {
                    *fault = QStringLiteral("bad %-escape");
                    return false;
                }
                m_pos += 2;
                // The decoded byte goes straight into raw and is not looked at again: %22 gives 2
                // * 16 + 2 = 34, a quote that does not end the field, and %0A gives a line feed
                // that passes the control character check.
                raw += char(hi * 16 + lo);
            } else {
                raw += c;
            }
        }
        // Stateless makes a character cut off at the end of the field an error; otherwise the
        // decoder would hold its bytes back for a next call.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        *out = decoder.decode(raw);
        // Ask only after the assignment above: decode() returns a proxy, and the conversion runs
        // when that is turned into a QString.
        if (decoder.hasError()) {
            *fault = QStringLiteral("field is not valid UTF-8");
            return false;
        }
        return true;
    }
    bool number(quint32* out) {
        const qsizetype start = m_pos;
        while (m_pos < m_line.size() && m_line[m_pos] >= '0' && m_line[m_pos] <= '9')
            ++m_pos;
        const QByteArray digits = m_line.mid(start, m_pos - start);
        // Plain decimal: no sign, no leading zeros, at most 2^32 - 1.
        if (digits.isEmpty() || digits.size() > 10 || (digits.size() > 1 && digits[0] == '0'))
            return false;
        // Ten digits cannot overflow the 64-bit conversion but may still exceed 32 bits:
        // 4294967295 is taken, 4294967296 is refused by the range check below.
        bool ok = false;
        const qulonglong value = digits.toULongLong(&ok);
        if (!ok || value > 0xFFFFFFFFull)
            return false;
        *out = quint32(value);
        return true;
    }
    bool atEnd() const { return m_pos == m_line.size(); }

private:
    // A reference, not a copy: the line must outlive the reader. ParseRegistry keeps its list of
    // lines for the whole loop.
    const QByteArray& m_line;
    qsizetype m_pos = 0;
};

// Creates the key when missing and replaces a value of the same name.
RegStatus putValue(RegistryData& data, const QString& key, RegValue value);

bool fail(QString* error, int lineNo, const QString& what) {
    if (error)
        *error = QStringLiteral("line %1: %2").arg(lineNo).arg(what);
    return false;
}

}  // namespace

// Returns a pointer into the list, or null when there is no such key. Adding or removing a key may
// move the entries, so look the key up again after that.
RegKey* RegistryData::findKey(const QString& path) {
    for (RegKey& key : keys)
        if (sameName(key.path, path))
            return &key;
    return nullptr;
}

// Casting const away lets one loop serve both forms; the loop itself changes no entry.
const RegKey* RegistryData::findKey(const QString& path) const {
    return const_cast<RegistryData*>(this)->findKey(path);
}

RegValue* RegistryData::findValue(RegKey& key, const QString& name) {
    for (RegValue& value : key.values)
        if (sameName(value.name, name))
            return &value;
    return nullptr;
}

const RegValue* RegistryData::findValue(const RegKey& key, const QString& name) {
    return findValue(const_cast<RegKey&>(key), name);
}

// Refuses an empty part anywhere: A\B is valid, while \A, A\\B and a path with a backslash at its
// end are not.
bool IsValidRegKeyPath(const QString& path) {
    if (path.isEmpty())
        return false;
    const QStringList parts = path.split(QLatin1Char('\\'));
    for (const QString& part : parts)
        if (part.isEmpty())
            return false;
    return true;
}

// All or nothing: entries are gathered in a local store and handed over only after the last line
// has passed. On a failure *data is left without keys, not with its former ones or with half a
// file.
bool ParseRegistry(const QByteArray& bytes, RegistryData* data, QString* error) {
    data->keys.clear();
    RegistryData parsed;
    // Also refuses a file of no bytes, so an existing empty file counts as damaged, unlike a
    // missing one. With the final line end assured, the last piece of the split below is surely
    // empty and can be dropped.
    if (!bytes.endsWith('\n'))
        return fail(error, 0, QStringLiteral("file does not end with a line end"));
    QList<QByteArray> lines = bytes.split('\n');
    lines.removeLast();  // the empty piece after the final line end
    if (lines.isEmpty() || lines.first() != kMagic)
        return fail(error, 1, QStringLiteral("not a registry store file (expected \"%1\")").arg(kMagic));
    if (lines.size() < 2 || lines.last() != kEnd)
        return fail(error, int(lines.size()), QStringLiteral("missing end line (file cut short?)"));

    // Points at the last key in parsed. Appending a key may move the list, so it is set anew after
    // each append.
    RegKey* current = nullptr;
    // Names seen so far, case-folded: a store of many keys or values is checked
    // for doubles in linear time, not by comparing each name with all before it.
    QSet<QString> keyNames;
    QSet<QString> valueNames;  // of the current key
    // The first and last lines are checked already. An end line further up fails here as well,
    // since no space follows its word.
    for (int i = 1; i < lines.size() - 1; ++i) {
        const int lineNo = i + 1;
        LineReader reader(lines[i]);
        QByteArray word;
        QString fault;
        if (!reader.word(&word) || !reader.space())
            return fail(error, lineNo, QStringLiteral("expected an entry"));
        if (word == "key") {
            QString path;
            if (!reader.field(&path, &fault))
                return fail(error, lineNo, fault);
            if (!reader.atEnd())
                return fail(error, lineNo, QStringLiteral("text after the key"));
            if (!IsValidRegKeyPath(path))
                return fail(error, lineNo, QStringLiteral("invalid key path"));
            const QString folded = path.toCaseFolded();
            if (keyNames.contains(folded))
                return fail(error, lineNo, QStringLiteral("key listed twice"));
            keyNames.insert(folded);
            // Value names need to be unique within their key only; two keys may both have a value
            // called Port.
            valueNames.clear();
            parsed.keys.append(RegKey{path, {}});
            current = &parsed.keys.last();
        } else if (word == "str" || word == "num") {
            if (!current)
                return fail(error, lineNo, QStringLiteral("value before any key"));
            RegValue value;
            if (!reader.field(&value.name, &fault))
                return fail(error, lineNo, fault);
            if (!reader.space())
                return fail(error, lineNo, QStringLiteral("expected a value"));
            if (word == "str") {
                value.kind = RegValue::Kind::String;
                if (!reader.field(&value.text, &fault))
                    return fail(error, lineNo, fault);
            } else {
                value.kind = RegValue::Kind::Number;
                if (!reader.number(&value.number))
                    return fail(error, lineNo, QStringLiteral("bad number"));
            }
            if (!reader.atEnd())
                return fail(error, lineNo, QStringLiteral("text after the value"));
            const QString folded = value.name.toCaseFolded();
            if (valueNames.contains(folded))
                return fail(error, lineNo, QStringLiteral("value listed twice"));
            valueNames.insert(folded);
            current->values.append(value);
        } else {
            return fail(error, lineNo, QStringLiteral("unknown entry"));
        }
    }
    *data = std::move(parsed);
    return true;
}

// The counterpart of ParseRegistry: keys and values go out in list order, so an update leaves
// untouched entries where they were. A key A\B with the number Port of 80 gives the lines key
// "A\B" and num "Port" 80 between the first line and the end line. Nothing is validated here, so
// callers must pass only paths and names that the parser takes back.
QByteArray SerializeRegistry(const RegistryData& data) {
    QByteArray out;
    out += kMagic;
    out += '\n';
    for (const RegKey& key : data.keys) {
        out += "key ";
        appendField(out, key.path);
        out += '\n';
        for (const RegValue& value : key.values) {
            out += value.kind == RegValue::Kind::String ? "str " : "num ";
            appendField(out, value.name);
            out += ' ';
            if (value.kind == RegValue::Kind::String)
                appendField(out, value.text);
            else
                out += QByteArray::number(value.number);
            out += '\n';
        }
    }
    out += kEnd;
    out += '\n';
    return out;
}

namespace {
// New keys and values go to the end of their lists. An existing value is replaced as a whole, its
// kind included, so a number may take the place of a string.
RegStatus putValue(RegistryData& data, const QString& key, RegValue value) {
    RegKey* found = data.findKey(key);
    if (!found) {
        data.keys.append(RegKey{key, {}});
        found = &data.keys.last();
    }
    if (RegValue* entry = RegistryData::findValue(*found, value.name)) {
        value.name = entry->name;  // keep the spelling first written
        *entry = std::move(value);
    } else {
        found->values.append(std::move(value));
    }
    return RegStatus::Ok;
}
}  // namespace

QString RegistryStore::DefaultFilePath() {
    // An unset variable and an empty one both lead to the built-in path.
    const QString fromEnv = qEnvironmentVariable("TAVRO_REGISTRY");
    return fromEnv.isEmpty() ? QString::fromLatin1(kDefaultPath) : fromEnv;
}

RegistryStore::RegistryStore(QString filePath) : m_filePath(std::move(filePath)) {}

namespace {

// Reads and parses the store file of at most maxBytes; *bytes gets the file as
// read (empty when there is none).
RegStatus readStore(const QString& path, qint64 maxBytes, RegistryData* data, QByteArray* bytes,
                    QString* error) {
    // Emptied first, so that a missing file leaves an empty store and not the caller's former
    // data.
    data->keys.clear();
    switch (const RegStatus status = registryfile::ReadWholeFile(path, maxBytes, bytes, error)) {
        case RegStatus::Ok:
            break;
        case RegStatus::NotFound:
            // A missing store succeeds with no bytes. As an empty file fails to parse, Ok with
            // empty bytes tells modify that there was no file.
            bytes->clear();
            return RegStatus::Ok;  // no store yet: nothing is there
        default:
            return status;
    }
    QString fault;
    if (!ParseRegistry(*bytes, data, &fault)) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(path, fault);
        return RegStatus::Damaged;
    }
    return RegStatus::Ok;
}

}  // namespace

RegStatus RegistryStore::readAll(RegistryData* data, QString* error) const {
    // No lock is taken: writers replace the file by a rename, so a reader gets the old store or
    // the new one whole. The raw bytes matter only to modify and are dropped here.
    QByteArray bytes;
    return readStore(m_filePath, kMaxFileBytes, data, &bytes, error);
}

namespace {

// Reads the store and finds one value of the given kind; on Ok *entry holds it.
RegStatus readValue(const RegistryStore& store, const QString& key, const QString& name, RegValue::Kind kind,
                    RegValue* entry, QString* error) {
    // The file is read and parsed anew for each value, so two reads in a row may see different
    // stores if a writer comes between them.
    RegistryData data;
    if (const RegStatus status = store.readAll(&data, error); status != RegStatus::Ok)
        return status;
    const RegKey* found = data.findKey(key);
    const RegValue* value = found ? RegistryData::findValue(*found, name) : nullptr;
    // A missing file, key or value all end here, and *error is not set for them.
    if (!value)
        return RegStatus::NotFound;
    // Kinds are not converted: a string "80" asked for as a number is WrongType.
    if (value->kind != kind)
        return RegStatus::WrongType;
    *entry = *value;
    return RegStatus::Ok;
}

}  // namespace

RegStatus RegistryStore::readString(const QString& key, const QString& name, QString* value,
                                    QString* error) const {
    RegValue entry;
    const RegStatus status = readValue(*this, key, name, RegValue::Kind::String, &entry, error);
    // *value is written on Ok only, so a default the caller put there survives every failure.
    if (status == RegStatus::Ok)
        *value = entry.text;
    return status;
}

RegStatus RegistryStore::readNumber(const QString& key, const QString& name, quint32* value,
                                    QString* error) const {
    RegValue entry;
    const RegStatus status = readValue(*this, key, name, RegValue::Kind::Number, &entry, error);
    if (status == RegStatus::Ok)
        *value = entry.number;
    return status;
}

template <typename Change>
RegStatus RegistryStore::modify(const QString& key, Change change, QString* error) {
    // The parser refuses a whole store for one bad key path, so such a path must be stopped before
    // it can be written.
    if (!IsValidRegKeyPath(key))
        return RegStatus::InvalidArgument;
    // The folder comes first because the lock file is created in it. So even a change that then
    // fails, such as deleting a value from a store that does not exist, may leave a new folder
    // behind.
    if (const RegStatus status = registryfile::MakeFolder(QFileInfo(m_filePath).absolutePath(), error);
        status != RegStatus::Ok)
        return status;
    // Held from before the read until after the replacement. If the read came first, two writers
    // could start from the same store and the later one would undo the other's change.
    registryfile::WriterLock lock;
    // The lock is a file of its own because the store is replaced by a rename: a lock on the store
    // would stay with the old file while the next writer opened the new one.
    if (const RegStatus status = lock.acquire(m_filePath + QStringLiteral(".lock"), m_lockTimeoutMs, error);
        status != RegStatus::Ok)
        return status;
    RegistryData data;
    QByteArray before;
    if (const RegStatus status = readStore(m_filePath, kMaxRepairBytes, &data, &before, error);
        status != RegStatus::Ok)
        return status;  // a damaged store is left for a person to look at
    // A change that reports anything but Ok ends the update here, and the file stays as it was.
    if (const RegStatus status = change(data); status != RegStatus::Ok)
        return status;
    const QByteArray after = SerializeRegistry(data);
    // Compares bytes, so writing a value it already has leaves the file alone too. A file edited
    // by hand with %2f for %2F differs, and is rewritten in the writer's form.
    if (!before.isEmpty() && after == before)
        return RegStatus::Ok;  // nothing changed (a key that was there already)
    // Every reader must be able to read what is written; only a change that makes
    // a store beyond the limit smaller is let through, to repair it.
    if (after.size() > kMaxFileBytes && after.size() >= before.size()) {
        // With the limit at 16 MiB, a store of 20 MiB cut down to 18 is saved, though readers
        // refuse it until it fits; one that stays at 18 or grows is refused here.
        if (error)
            *error =
                QStringLiteral("%1: the store would grow beyond %2 bytes").arg(m_filePath).arg(kMaxFileBytes);
        return RegStatus::IoError;
    }
    // Machine-wide settings: a new store is readable by every user and writable
    // by its owner; an existing one keeps the permissions an administrator gave it.
    return registryfile::ReplaceFile(m_filePath, after, 0644, error);
}

RegStatus RegistryStore::writeString(const QString& key, const QString& name, const QString& value,
                                     QString* error) {
    // The captures by reference are sound because modify runs the change before it returns. A
    // missing key is created along with the value.
    return modify(
        key,
        [&](RegistryData& data) {
            return putValue(data, key, RegValue{name, RegValue::Kind::String, value, 0});
        },
        error);
}

RegStatus RegistryStore::writeNumber(const QString& key, const QString& name, quint32 value, QString* error) {
    return modify(
        key,
        [&](RegistryData& data) {
            return putValue(data, key, RegValue{name, RegValue::Kind::Number, {}, value});
        },
        error);
}

// Adds this one path without values; creating A\B adds no entry for A.
RegStatus RegistryStore::createKey(const QString& key, QString* error) {
    return modify(
        key,
        [&](RegistryData& data) {
            // The lookup ignores case, so an existing key keeps its spelling. The store then
            // serializes as before, and modify normally has nothing to write.
            if (!data.findKey(key))
                data.keys.append(RegKey{key, {}});
            return RegStatus::Ok;
        },
        error);
}

// Removes the value only: its key stays, even when no values are left in it.
RegStatus RegistryStore::deleteValue(const QString& key, const QString& name, QString* error) {
    return modify(
        key,
        [&](RegistryData& data) {
            RegKey* found = data.findKey(key);
            if (!found)
                return RegStatus::NotFound;
            for (qsizetype i = 0; i < found->values.size(); ++i) {
                if (sameName(found->values[i].name, name)) {
                    // Names are unique within a key, so one removal is enough. Return at once, as
                    // the list has shifted under the loop.
                    found->values.removeAt(i);
                    return RegStatus::Ok;
                }
            }
            // NotFound also makes modify stop before it writes.
            return RegStatus::NotFound;
        },
        error);
}

}  // namespace platform
