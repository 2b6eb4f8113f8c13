#pragma once
// The machine-wide registry store: our stand-in for HKEY_LOCAL_MACHINE.
//
// One text file holds keys (paths like "SOFTWARE\Quenby\TavroVeyraDemo\Paths\EXE")
// and, under each key, named string and number values; the empty name is the
// key's default value. Key paths and value names are compared without regard to
// case and keep the spelling they were first written with.
//
// Reads of a missing file find nothing. A damaged file is reported as a whole
// and nothing of it is used. Writes read the file, change one value and replace
// the file atomically, under a lock file beside it, so concurrent writers never
// lose each other's changes and readers always see a whole file. A failed write
// leaves the file as it was.
//
// This library links Qt Core only: the console reads the store and the
// registry tool writes it. The file format is described in README.md.

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QtGlobal>

namespace platform {

enum class RegStatus {
    Ok,
    NotFound,         // no such key or value (or no file at all)
    WrongType,        // the value exists with the other kind
    Damaged,          // the file does not follow the format; nothing of it was used
    AccessDenied,     // no permission for the file or its folder, or a read-only file system
    DiskFull,         // no space (or no quota) left for the file
    IoError,          // any other failure to read or write the file
    Busy,             // another writer held the lock for the whole lock timeout
    InvalidArgument,  // empty key path or an empty component in it
};

// One value of a key.
struct RegValue {
    enum class Kind { String, Number };
    QString name;  // empty: the key's default value
    Kind kind = Kind::String;
    QString text;        // Kind::String
    quint32 number = 0;  // Kind::Number
};

struct RegKey {
    QString path;
    QList<RegValue> values;
};

// The whole content of a store file, keys in file order.
struct RegistryData {
    QList<RegKey> keys;

    RegKey* findKey(const QString& path);
    const RegKey* findKey(const QString& path) const;
    static RegValue* findValue(RegKey& key, const QString& name);
    static const RegValue* findValue(const RegKey& key, const QString& name);
};

// Parses a store file. On any deviation from the format returns false, leaves
// *data empty and describes the first fault (with its line number) in *error.
bool ParseRegistry(const QByteArray& bytes, RegistryData* data, QString* error);
// The file text of data, in the format ParseRegistry reads.
QByteArray SerializeRegistry(const RegistryData& data);

// True for a usable key path: not empty, no empty component between "\".
bool IsValidRegKeyPath(const QString& path);

class RegistryStore {
public:
    // The store file: the environment variable TAVRO_REGISTRY when set and not
    // empty, otherwise "/etc/tavroveyrademo/registry". Read at each call.
    static QString DefaultFilePath();

    explicit RegistryStore(QString filePath = DefaultFilePath());

    const QString& filePath() const { return m_filePath; }
    // How long a writer waits for another writer's lock (default 5000 ms).
    void setLockTimeoutMs(int ms) { m_lockTimeoutMs = ms; }

    // Reads. *error (optional) receives a description for Damaged, AccessDenied
    // and IoError.
    RegStatus readString(const QString& key, const QString& name, QString* value,
                         QString* error = nullptr) const;
    RegStatus readNumber(const QString& key, const QString& name, quint32* value,
                         QString* error = nullptr) const;
    // The whole store (empty when the file is missing).
    RegStatus readAll(RegistryData* data, QString* error = nullptr) const;

    // Writes create the key, the file and its folder as needed, replacing a
    // value of the same name whatever its kind. A damaged file is not touched,
    // nor is a file its writer has no permission to write (AccessDenied; a file
    // without its owner's write permission also for root). A change that would
    // make the file larger than the readers take (16 MiB) is refused with
    // IoError; on a file already beyond it, only changes that shrink it (deletes)
    // are made. A change that changes nothing leaves the file as it is.
    RegStatus writeString(const QString& key, const QString& name, const QString& value,
                          QString* error = nullptr);
    RegStatus writeNumber(const QString& key, const QString& name, quint32 value, QString* error = nullptr);
    // Creates the key with no values when it is missing (Ok either way).
    RegStatus createKey(const QString& key, QString* error = nullptr);
    // Removes one value; NotFound when it is not there. The key stays.
    RegStatus deleteValue(const QString& key, const QString& name, QString* error = nullptr);

private:
    template <typename Change>
    RegStatus modify(const QString& key, Change change, QString* error);

    QString m_filePath;
    int m_lockTimeoutMs = 5000;
};

}  // namespace platform
