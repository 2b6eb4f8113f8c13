// Hivepen's writes and deletes, run through the real program.
#include "foundation/console_folders.h"
#include "tests/hivepen/hivepen_fixture.h"

#include <QtCore/QFileInfo>

#include <thread>

using hivepentest::HivepenTest;
using platform::RegistryData;
using platform::RegistryStore;
using platform::RegStatus;

namespace {

const QByteArray kExeKey = "SOFTWARE\\Quenby\\TavroVeyraDemo\\Paths\\EXE";

}  // namespace

TEST_F(HivepenTest, OnlyALowerCaseWAtTheStartOfTheModeWrites) {
    const struct {
        QByteArray mode;
        bool writes;
    } cases[] = {
        {"w", true},  {"write", true},   {"wipe", true}, {"w\xc3\xa4", true}, {"W", false}, {"Write", false},
        {"d", false}, {"delete", false}, {"", false},    {" w", false},       {"x", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode.toStdString());
        QFile::remove(store());
        RegistryStore setUp(store());
        ASSERT_EQ(setUp.writeString("K", {}, "default"), RegStatus::Ok);
        ASSERT_EQ(setUp.writeString("K", "Data", "x"), RegStatus::Ok);
        ASSERT_EQ(setUp.writeString("K", "Name", "y"), RegStatus::Ok);

        // Written: value "Name" gets "Data". Deleted: value "Data" goes.
        EXPECT_EQ(hivepen({"K", c.mode, "Data", "Name"}), 0);
        EXPECT_EQ(storeBytes(), c.writes ? QByteArray("TavroRegistry 1\nkey \"K\"\nstr \"\" \"default\"\n"
                                                      "str \"Data\" \"x\"\nstr \"Name\" \"Data\"\nend\n")
                                         : QByteArray("TavroRegistry 1\nkey \"K\"\nstr \"\" \"default\"\n"
                                                      "str \"Name\" \"y\"\nend\n"));
    }
}

TEST_F(HivepenTest, DefaultValueEmptyDataAndDeletes) {
    const QByteArray head = "TavroRegistry 1\nkey \"SOFTWARE\\Quenby\\TavroVeyraDemo\\Paths\\EXE\"\n";

    // No NAME: the key's default value; the store and its folder are created.
    EXPECT_EQ(hivepen({kExeKey, "w", "/opt/tavro veyra"}), 0);
    EXPECT_EQ(storeBytes(), head + "str \"\" \"/opt/tavro veyra\"\nend\n");

    // Empty DATA writes an empty string.
    EXPECT_EQ(hivepen({kExeKey, "w", ""}), 0);
    EXPECT_EQ(storeBytes(), head + "str \"\" \"\"\nend\n");

    // Arguments after NAME are ignored, valid UTF-8 or not.
    EXPECT_EQ(hivepen({kExeKey, "write", "v2", "Named", "extra", "\xff"}), 0);
    EXPECT_EQ(storeBytes(), head + "str \"\" \"\"\nstr \"Named\" \"v2\"\nend\n");

    // Delete without NAME takes the default value; the key keeps its other values.
    EXPECT_EQ(hivepen({kExeKey.toLower(), "delete"}), 0);
    EXPECT_EQ(storeBytes(), head + "str \"Named\" \"v2\"\nend\n");
    EXPECT_EQ(hivepen({kExeKey, "d"}), 2);
    EXPECT_EQ(hivepen({kExeKey, "d", "named", "\xff"}), 0);
    EXPECT_EQ(storeBytes(), head + "end\n");

    // A missing value of a missing key: 2, and the key is there afterwards, empty.
    EXPECT_EQ(hivepen({"New\\Key", "d", "Missing"}), 2);
    EXPECT_EQ(storeBytes(), head + "key \"New\\Key\"\nend\n");
    EXPECT_EQ(hivepen({"new\\key", "W"}), 2);
    EXPECT_EQ(storeBytes(), head + "key \"New\\Key\"\nend\n");
}

TEST_F(HivepenTest, AnyTextRoundTripsAndChangesOnlyItsOwnValue) {
    RegistryStore setUp(store());
    ASSERT_EQ(setUp.writeString("First", {}, "one"), RegStatus::Ok);
    ASSERT_EQ(setUp.writeNumber("First", "Count", 7), RegStatus::Ok);
    ASSERT_EQ(setUp.writeString("Target", {}, "keep"), RegStatus::Ok);
    ASSERT_EQ(setUp.writeString("Last", "x", "two"), RegStatus::Ok);
    const QByteArray before = storeBytes();

    const QByteArray name = "N\xc3\xa4me \"q\" %20\t\r\n";
    const QByteArray data =
        "say \"hi\" 100% \t|\r\nkey \"Forged\"\nstr \"\" \"x\" \xc3\xbcn\xc3\xaf \xe2\x82\xac "
        "\xf0\x9f\x98\x80";
    EXPECT_EQ(hivepen({"Target", "w", data, name}), 0);
    const QByteArray line =
        "str \"N\xc3\xa4me %22q%22 %2520%09%0D%0A\" \"say %22hi%22 100%25 %09|%0D%0Akey %22Forged%22%0Astr "
        "%22%22 %22x%22 \xc3\xbcn\xc3\xaf \xe2\x82\xac \xf0\x9f\x98\x80\"\n";
    QByteArray expected = before;
    expected.insert(expected.indexOf("key \"Last\""), line);
    EXPECT_EQ(storeBytes(), expected);

    QString text;
    EXPECT_EQ(setUp.readString("Target", QString::fromUtf8(name), &text), RegStatus::Ok);
    EXPECT_EQ(text, QString::fromUtf8(data));
    EXPECT_EQ(setUp.readString("Forged", {}, &text), RegStatus::NotFound);

    EXPECT_EQ(hivepen({"Target", "delete", name}), 0);
    EXPECT_EQ(storeBytes(), before);
}

TEST_F(HivepenTest, TwoWritersAtOnceLoseNoValue) {
    constexpr int kValues = 200;
    auto writer = [this](char prefix, QList<int>* codes) {
        for (int i = 0; i < kValues; ++i) {
            const QByteArray name = prefix + QByteArray::number(i);
            codes->append(
                hivepentest::runHivepen({"Shared\\Key", "w", "data " + name, name}, store()).exitCode);
        }
    };
    QList<int> codesA, codesB;
    std::thread a(writer, 'a', &codesA);
    std::thread b(writer, 'b', &codesB);
    a.join();
    b.join();
    EXPECT_EQ(codesA, QList<int>(kValues, 0));
    EXPECT_EQ(codesB, QList<int>(kValues, 0));

    RegistryData all;
    ASSERT_EQ(RegistryStore(store()).readAll(&all), RegStatus::Ok);
    ASSERT_EQ(all.keys.size(), 1);
    EXPECT_EQ(all.keys[0].values.size(), 2 * kValues);
    for (const char prefix : {'a', 'b'}) {
        for (int i = 0; i < kValues; ++i) {
            const QString name = QLatin1Char(prefix) + QString::number(i);
            const platform::RegValue* value = RegistryData::findValue(all.keys[0], name);
            ASSERT_TRUE(value) << name.toStdString();
            EXPECT_EQ(value->text, "data " + name);
        }
    }
    EXPECT_EQ(listing(m_dir.file("etc")), QStringList{"registry"});
}

TEST_F(HivepenTest, TheConsoleFindsTheFoldersHivepenWrites) {
    const QString program = m_dir.file("Program Files/T\u00e4vro Veyra \u20ac");
    const QString data = m_dir.file("Data Root/D\u00e4t\u00e4 \u00df");
    EXPECT_EQ(hivepen({kExeKey, "w", program.toUtf8()}), 0);
    EXPECT_EQ(hivepen({"SOFTWARE\\Quenby\\TavroVeyraDemo\\Paths\\DATA", "w", data.toUtf8()}), 0);

    testsupport::EnvOverride registry("TAVRO_REGISTRY", store().toUtf8());
    testsupport::EnvOverride xdg("XDG_DATA_HOME", m_dir.file("xdg").toUtf8());
    ResetConsoleFolders();
    EXPECT_EQ(GetConsoleFolder(kFolderProgram), program);
    EXPECT_EQ(GetConsoleFolder(kFolderPictures), program + "/EMF");
    const QString ini = data + "/Halvane/Tavro Veyra Demo/Ini";
    EXPECT_EQ(GetConsoleFolder(kFolderIniFiles), ini);
    EXPECT_TRUE(QFileInfo(ini).isDir());
    ResetConsoleFolders();
}
