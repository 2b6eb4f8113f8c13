#include "platform/registry_store.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLockFile>

#include <thread>

using platform::RegistryData;
using platform::RegistryStore;
using platform::RegStatus;
using testsupport::readFile;
using testsupport::TempDir;
using testsupport::writeFile;

namespace {
const QString kPaths = QStringLiteral("SOFTWARE\\Quenby\\TavroVeyraDemo\\Paths\\EXE");
}

TEST(RegistryStore, MissingFileHoldsNothing) {
    TempDir dir;
    const RegistryStore store(dir.file("none/registry"));
    QString text;
    quint32 number = 7;
    EXPECT_EQ(store.readString(kPaths, {}, &text), RegStatus::NotFound);
    EXPECT_EQ(store.readNumber(kPaths, "x", &number), RegStatus::NotFound);
    RegistryData all;
    EXPECT_EQ(store.readAll(&all), RegStatus::Ok);
    EXPECT_TRUE(all.keys.isEmpty());
    EXPECT_FALSE(QFile::exists(dir.file("none/registry")));
}

TEST(RegistryStore, WritesReadBackIgnoringCaseAndPinTheFile) {
    TempDir dir;
    RegistryStore store(dir.file("etc/registry"));  // the folder is created on the first write
    ASSERT_EQ(store.writeString(kPaths, {}, "/opt/tavro"), RegStatus::Ok);
    ASSERT_EQ(store.writeNumber("Software\\Quenby\\Kelcom", "SessionThreadPriority", 2), RegStatus::Ok);
    ASSERT_EQ(store.writeNumber("SOFTWARE\\QUENBY\\KELCOM", "sessionthreaditeration", 4294967295u),
              RegStatus::Ok);
    // Rewriting under another spelling keeps the first spelling of key and name.
    ASSERT_EQ(store.writeNumber("software\\quenby\\kelcom", "SESSIONTHREADPRIORITY", 0), RegStatus::Ok);

    QString text;
    quint32 number = 1;
    EXPECT_EQ(store.readString("software\\quenby\\tavroveyrademo\\paths\\exe", {}, &text), RegStatus::Ok);
    EXPECT_EQ(text, "/opt/tavro");
    EXPECT_EQ(store.readNumber("Software\\Quenby\\Kelcom", "SessionThreadPriority", &number), RegStatus::Ok);
    EXPECT_EQ(number, 0u);
    EXPECT_EQ(store.readNumber("Software\\Quenby\\Kelcom", "SessionThreadIteration", &number), RegStatus::Ok);
    EXPECT_EQ(number, 4294967295u);
    EXPECT_EQ(store.readString("Software\\Quenby\\Kelcom", "SessionThreadPriority", &text),
              RegStatus::WrongType);
    EXPECT_EQ(store.readNumber(kPaths, {}, &number), RegStatus::WrongType);
    EXPECT_EQ(store.readString("Software\\Quenby", {}, &text), RegStatus::NotFound);

    EXPECT_EQ(readFile(store.filePath()), QByteArray("TavroRegistry 1\n"
                                                     "key \"SOFTWARE\\Quenby\\TavroVeyraDemo\\Paths\\EXE\"\n"
                                                     "str \"\" \"/opt/tavro\"\n"
                                                     "key \"Software\\Quenby\\Kelcom\"\n"
                                                     "num \"SessionThreadPriority\" 0\n"
                                                     "num \"sessionthreaditeration\" 4294967295\n"
                                                     "end\n"));

    // A value may change its kind.
    ASSERT_EQ(store.writeString("Software\\Quenby\\Kelcom", "SessionThreadPriority", "high"), RegStatus::Ok);
    EXPECT_EQ(store.readString("Software\\Quenby\\Kelcom", "SessionThreadPriority", &text), RegStatus::Ok);
    EXPECT_EQ(text, "high");
}

TEST(RegistryStore, EscapesWhatCouldForgeOrSplitAnEntry) {
    TempDir dir;
    RegistryStore store(dir.file("registry"));
    const QString forged = QStringLiteral("a\"\nkey \"X\"\nstr \"\" \"evil\r\t%41 \u00e9\u20ac");
    const QString name = QStringLiteral("n\"%\n");
    ASSERT_EQ(store.writeString(kPaths, name, forged), RegStatus::Ok);
    ASSERT_EQ(store.writeString(kPaths, {}, QString()), RegStatus::Ok);

    EXPECT_EQ(readFile(store.filePath()),
              QByteArray("TavroRegistry 1\n"
                         "key \"SOFTWARE\\Quenby\\TavroVeyraDemo\\Paths\\EXE\"\n"
                         "str \"n%22%25%0A\" \"a%22%0Akey %22X%22%0Astr %22%22 %22evil%0D%0925%41 "
                         "\xc3\xa9\xe2\x82\xac\"\n"
                         "str \"\" \"\"\n"
                         "end\n")
                  .replace("%0925%41", "%09%2541"));
    QString text = "unchanged";
    EXPECT_EQ(store.readString(kPaths, name, &text), RegStatus::Ok);
    EXPECT_EQ(text, forged);
    EXPECT_EQ(store.readString(kPaths, {}, &text), RegStatus::Ok);
    EXPECT_EQ(text, QString());
    EXPECT_EQ(store.readString("X", {}, &text), RegStatus::NotFound);
}

TEST(RegistryStore, DamagedFileIsReportedAndNeverHalfReadOrOverwritten) {
    const QByteArray head = "TavroRegistry 1\nkey \"K\"\n";
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"empty", ""},
        {"other magic", "TavroRegistry 2\nkey \"K\"\nstr \"\" \"v\"\nend\n"},
        {"cut short", head + "str \"\" \"v\"\n"},
        {"no final line end", head + "str \"\" \"v\"\nend"},
        {"value before key", "TavroRegistry 1\nstr \"\" \"v\"\nend\n"},
        {"unterminated", head + "str \"\" \"v\nend\n"},
        {"raw tab", head + "str \"\" \"a\tb\"\nend\n"},
        {"raw CR", head + "str \"\" \"v\"\r\nend\n"},
        {"bad escape", head + "str \"\" \"%4\"\nend\n"},
        {"bad hex", head + "str \"\" \"%G1\"\nend\n"},
        {"invalid UTF-8", head + "str \"\" \"\xff\"\nend\n"},
        {"escaped invalid UTF-8", head + "str \"\" \"%C3\"\nend\n"},
        {"duplicate key", head + "key \"k\"\nend\n"},
        {"duplicate value", head + "str \"A\" \"1\"\nnum \"a\" 1\nend\n"},
        {"number overflow", head + "num \"\" 4294967296\nend\n"},
        {"leading zero", head + "num \"\" 01\nend\n"},
        {"negative", head + "num \"\" -1\nend\n"},
        {"text after value", head + "str \"\" \"v\" x\nend\n"},
        {"double space", head + "str  \"\" \"v\"\nend\n"},
        {"unknown entry", head + "bin \"\" 00\nend\n"},
        {"empty key component", "TavroRegistry 1\nkey \"A\\\\B\"\nend\n"},
        {"blank line", head + "\nend\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        RegistryStore store(dir.file("registry"));
        ASSERT_TRUE(writeFile(store.filePath(), c.bytes));
        QString text = "unchanged", error;
        EXPECT_EQ(store.readString("K", {}, &text, &error), RegStatus::Damaged);
        EXPECT_EQ(text, "unchanged");
        EXPECT_TRUE(error.contains(store.filePath())) << error.toStdString();
        RegistryData all;
        EXPECT_EQ(store.readAll(&all), RegStatus::Damaged);
        EXPECT_TRUE(all.keys.isEmpty());
        EXPECT_EQ(store.writeString("K", {}, "new"), RegStatus::Damaged);
        EXPECT_EQ(readFile(store.filePath()), c.bytes);
    }
}

TEST(RegistryStore, ParserAcceptsWhatTheWriterWrites) {
    RegistryData data;
    data.keys.append(platform::RegKey{
        "A\\B",
        {{"", platform::RegValue::Kind::String, "x y", 0}, {"n", platform::RegValue::Kind::Number, {}, 17}}});
    data.keys.append(platform::RegKey{"Empty", {}});
    RegistryData back;
    QString error;
    ASSERT_TRUE(platform::ParseRegistry(platform::SerializeRegistry(data), &back, &error))
        << error.toStdString();
    ASSERT_EQ(back.keys.size(), 2);
    EXPECT_EQ(back.keys[0].values[0].text, "x y");
    EXPECT_EQ(back.keys[0].values[1].number, 17u);
    EXPECT_TRUE(back.keys[1].values.isEmpty());
}

TEST(RegistryStore, DeleteRemovesOneValueAndKeepsTheKey) {
    TempDir dir;
    RegistryStore store(dir.file("registry"));
    EXPECT_EQ(store.deleteValue(kPaths, {}), RegStatus::NotFound);
    ASSERT_EQ(store.writeString(kPaths, {}, "/a"), RegStatus::Ok);
    ASSERT_EQ(store.writeString(kPaths, "Other", "/b"), RegStatus::Ok);
    EXPECT_EQ(store.deleteValue(kPaths.toLower(), {}), RegStatus::Ok);
    EXPECT_EQ(store.deleteValue(kPaths, {}), RegStatus::NotFound);
    QString text;
    EXPECT_EQ(store.readString(kPaths, {}, &text), RegStatus::NotFound);
    EXPECT_EQ(store.readString(kPaths, "other", &text), RegStatus::Ok);
    EXPECT_EQ(text, "/b");

    // The registry tool creates the key before it deletes; the key then stays empty.
    EXPECT_EQ(store.createKey("New\\Key"), RegStatus::Ok);
    EXPECT_EQ(store.createKey("new\\key"), RegStatus::Ok);
    EXPECT_EQ(store.deleteValue("New\\Key", {}), RegStatus::NotFound);
    RegistryData all;
    ASSERT_EQ(store.readAll(&all), RegStatus::Ok);
    ASSERT_EQ(all.keys.size(), 2);
    EXPECT_EQ(all.keys[1].path, "New\\Key");
    EXPECT_TRUE(all.keys[1].values.isEmpty());
}

TEST(RegistryStore, RejectsUnusableKeyPaths) {
    TempDir dir;
    RegistryStore store(dir.file("registry"));
    for (const char* key : {"", "\\A", "A\\", "A\\\\B"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(store.writeString(key, {}, "v"), RegStatus::InvalidArgument);
    }
    EXPECT_FALSE(QFile::exists(store.filePath()));
}

TEST(RegistryStore, NewFileIsWorldReadableAndExistingPermissionsStay) {
    TempDir dir;
    RegistryStore store(dir.file("registry"));
    ASSERT_EQ(store.writeString("K", {}, "v"), RegStatus::Ok);
    const auto kWorldReadable = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
    const auto kUserMask = QFile::ReadUser | QFile::WriteUser | QFile::ExeUser;
    EXPECT_EQ(QFile::permissions(store.filePath()) & ~kUserMask, kWorldReadable);

    ASSERT_TRUE(QFile::setPermissions(store.filePath(), QFile::ReadOwner | QFile::WriteOwner));
    ASSERT_EQ(store.writeString("K", {}, "w"), RegStatus::Ok);
    EXPECT_EQ(QFile::permissions(store.filePath()) & ~kUserMask, QFile::ReadOwner | QFile::WriteOwner);
}

TEST(RegistryStore, WriterWaitsForTheLockAndGivesUpWhenItStaysHeld) {
    TempDir dir;
    RegistryStore store(dir.file("registry"));
    ASSERT_EQ(store.writeString("K", {}, "before"), RegStatus::Ok);
    QLockFile other(store.filePath() + ".lock");
    ASSERT_TRUE(other.tryLock(0));
    store.setLockTimeoutMs(0);
    EXPECT_EQ(store.writeString("K", {}, "after"), RegStatus::Busy);
    QString text;
    EXPECT_EQ(store.readString("K", {}, &text), RegStatus::Ok);  // readers need no lock
    EXPECT_EQ(text, "before");
    other.unlock();
    EXPECT_EQ(store.writeString("K", {}, "after"), RegStatus::Ok);
}

TEST(RegistryStore, LockFileOfAWriterThatDiedBlocksNoOne) {
    TempDir dir;
    RegistryStore store(dir.file("registry"));
    ASSERT_TRUE(writeFile(store.filePath() + ".lock", "4242\n"));
    store.setLockTimeoutMs(0);
    EXPECT_EQ(store.writeString("K", {}, "v"), RegStatus::Ok);
    EXPECT_FALSE(QFile::exists(store.filePath() + ".lock"));
}

TEST(RegistryStore, WriteFailuresSayWhyAndChangeNothing) {
    TempDir dir;
    // A folder where the store file should be.
    ASSERT_TRUE(QDir().mkpath(dir.file("folder/registry")));
    RegistryStore folderInPlace(dir.file("folder/registry"));
    QString text, error;
    EXPECT_EQ(folderInPlace.readString("K", {}, &text, &error), RegStatus::IoError);
    EXPECT_TRUE(error.contains(folderInPlace.filePath())) << error.toStdString();
    EXPECT_EQ(folderInPlace.writeString("K", {}, "v"), RegStatus::IoError);
    EXPECT_TRUE(QFileInfo(folderInPlace.filePath()).isDir());

    // A file where its folder should be.
    ASSERT_TRUE(writeFile(dir.file("file"), "x"));
    RegistryStore fileInPlace(dir.file("file/registry"));
    EXPECT_EQ(fileInPlace.writeString("K", {}, "v", &error), RegStatus::IoError);
    EXPECT_TRUE(error.contains(dir.file("file"))) << error.toStdString();
    EXPECT_EQ(readFile(dir.file("file")), "x");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"file"});
}

TEST(RegistryStore, WritesGoThroughASymbolicLinkAndKeepIt) {
    TempDir dir;
    ASSERT_TRUE(QDir().mkpath(dir.file("real")));
    ASSERT_TRUE(QFile::link(dir.file("real/store"), dir.file("registry")));
    RegistryStore store(dir.file("registry"));
    ASSERT_EQ(store.writeString("K", {}, "v"), RegStatus::Ok);
    EXPECT_TRUE(QFileInfo(store.filePath()).isSymLink());
    EXPECT_EQ(readFile(dir.file("real/store")), "TavroRegistry 1\nkey \"K\"\nstr \"\" \"v\"\nend\n");
}

TEST(RegistryStore, ConcurrentWritersLoseNoValue) {
    TempDir dir;
    const QString path = dir.file("registry");
    constexpr int kWrites = 10;
    auto writer = [&](const QString& name) {
        RegistryStore store(path);
        store.setLockTimeoutMs(60000);
        for (int i = 0; i < kWrites; ++i)
            EXPECT_EQ(store.writeNumber("K", QStringLiteral("%1%2").arg(name).arg(i), quint32(i)),
                      RegStatus::Ok);
    };
    std::thread a(writer, QStringLiteral("a"));
    std::thread b(writer, QStringLiteral("b"));
    a.join();
    b.join();
    RegistryData all;
    ASSERT_EQ(RegistryStore(path).readAll(&all), RegStatus::Ok);
    ASSERT_EQ(all.keys.size(), 1);
    EXPECT_EQ(all.keys[0].values.size(), 2 * kWrites);
}

TEST(RegistryStore, FilePathComesFromTheEnvironment) {
    {
        testsupport::EnvOverride env("TAVRO_REGISTRY", QByteArray("/tmp/elsewhere/reg"));
        EXPECT_EQ(RegistryStore::DefaultFilePath(), "/tmp/elsewhere/reg");
        EXPECT_EQ(RegistryStore().filePath(), "/tmp/elsewhere/reg");
    }
    for (const auto& value : {std::optional<QByteArray>(), std::optional<QByteArray>(QByteArray())}) {
        testsupport::EnvOverride env("TAVRO_REGISTRY", value);
        EXPECT_EQ(RegistryStore::DefaultFilePath(), "/etc/tavroveyrademo/registry");
    }
}

// The console reads the store at every start and Hivepen at every write: a store
// of many values (up to the readers' 16 MiB) must be read in about the time it
// takes to read the file, not in time that grows with the square of its size.
TEST(RegistryStore, LargeStoreIsReadAndWrittenQuickly) {
    constexpr int kValues = 200000;
    constexpr int kKeys = 100000;
    QByteArray bytes = "TavroRegistry 1\nkey \"Many\\Values\"\n";
    for (int i = 0; i < kValues; ++i)
        bytes += "str \"v" + QByteArray::number(i) + "\" \"\"\n";
    for (int i = 0; i < kKeys; ++i)
        bytes += "key \"K" + QByteArray::number(i) + "\"\n";
    bytes += "end\n";
    ASSERT_LT(bytes.size(), 16 * 1024 * 1024);

    TempDir dir;
    RegistryStore store(dir.file("registry"));
    ASSERT_TRUE(writeFile(store.filePath(), bytes));
    QElapsedTimer timer;
    timer.start();
    QString text;
    EXPECT_EQ(store.readString("many\\values", "V199999", &text), RegStatus::Ok);
    EXPECT_EQ(store.writeString("k99999", "new", "x"), RegStatus::Ok);
    EXPECT_EQ(store.readString("K99999", "NEW", &text), RegStatus::Ok);
    EXPECT_EQ(text, "x");
    // A few hundred milliseconds here (seconds under the sanitizers); comparing
    // every name with all before it took minutes.
    EXPECT_LT(timer.elapsed(), 20000);

    // Doubles are still found, in another case too, however far apart.
    ASSERT_TRUE(
        writeFile(store.filePath(), QByteArray(bytes).replace("end\n", "key \"many\\VALUES\"\nend\n")));
    EXPECT_EQ(store.readString("K1", {}, &text), RegStatus::Damaged);
    QByteArray twice = bytes;
    twice.insert(twice.indexOf("key \"K0\""), "str \"V0\" \"\"\n");
    ASSERT_TRUE(writeFile(store.filePath(), twice));
    EXPECT_EQ(store.readString("K1", {}, &text), RegStatus::Damaged);
    // A value name is checked within its own key only.
    QByteArray sameNameElsewhere = bytes;
    sameNameElsewhere.insert(sameNameElsewhere.indexOf("key \"K1\""), "str \"v0\" \"\"\n");
    ASSERT_TRUE(writeFile(store.filePath(), sameNameElsewhere));
    EXPECT_EQ(store.readString("K0", "v0", &text), RegStatus::Ok);
}
