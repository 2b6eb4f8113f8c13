// The shortcut file, the names of keys and the keys the operator may not assign.
#include "shell/shortcut_table.h"
#include "shell/virtual_keys.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

using namespace shell;

namespace {

constexpr std::uint8_t kVirt = FVIRTKEY;

// A table whose file lives in a test folder.
class TestTable : public SECShortcutTableEx {
public:
    explicit TestTable(QString path) : m_path(std::move(path)) {}
    QString GetFileName(int) const override { return m_path; }

private:
    QString m_path;
};

class RecordingTarget : public AcceleratorTarget {
public:
    bool SetAccelerators(const AccelTable& table) override {
        applied.push_back(table);
        return true;
    }
    std::vector<AccelTable> applied;
};

TEST(ShortcutNames, LastRecordFirstWithModifiersInFixedOrder) {
    const AccelTable table{{kVirt | FCONTROL, 'O', 57605}, {kVirt, 113, 57605}, {kVirt, 114, 57606}};
    QString text;
    EXPECT_TRUE(AppendAccelName(text, 57605, table));
    EXPECT_EQ(text, QString("\tF2, Ctrl+O"));
    // An earlier shortcut column goes first; a command without keys only loses it.
    QString item = QStringLiteral("&Load Configuration...\tF9");
    EXPECT_TRUE(AppendAccelName(item, 57605, table));
    EXPECT_EQ(item, QString("&Load Configuration...\tF2, Ctrl+O"));
    item = QStringLiteral("Log&out...\tF2");
    EXPECT_FALSE(AppendAccelName(item, 57611, table));
    EXPECT_EQ(item, QString("Log&out..."));

    const struct {
        ACCEL accel;
        const char* name;
    } cases[] = {
        {{kVirt | FSHIFT | FCONTROL | FALT, 116, 1}, "Alt+Ctrl+Shift+F5"},
        {{kVirt | FSHIFT, 33, 1}, "Shift+Page Up"},
        {{kVirt, 101, 1}, "Num 5"},
        {{kVirt, 188, 1}, ","},
        {{FCONTROL, 'x', 1}, "Ctrl+x"},  // not a virtual key: the code as a character
        {{kVirt, 0xE5, 1}, "Key 0xe5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AccelName(c.accel), QString(c.name)) << c.name;
    EXPECT_EQ(FirstAccelName(57605, table), QString("Ctrl+O"));
    EXPECT_EQ(FirstAccelName(1, table), QString());
}

TEST(ShortcutNames, EveryVirtualKeyMapsToItsQtKeyAndBack) {
    int known = 0;
    for (int vk = 0; vk < 256; ++vk) {
        const VirtualKeyInfo* row = FindVirtualKey(static_cast<std::uint16_t>(vk));
        if (!row)
            continue;
        ++known;
        const VirtualKeyInfo* back = FindVirtualKeyForQt(row->qtKey, row->keypad);
        ASSERT_NE(back, nullptr) << vk;
        EXPECT_EQ(back->vk, vk) << row->name;
    }
    EXPECT_GT(known, 100);
    // Qt marks arrows and Enter of the keypad as keypad keys; they are the plain keys.
    EXPECT_EQ(FindVirtualKeyForQt(Qt::Key_Left, true)->vk, 37);
    EXPECT_EQ(FindVirtualKeyForQt(Qt::Key_Enter, true)->vk, 13);
    EXPECT_EQ(FindVirtualKeyForQt(Qt::Key_Shift, false), nullptr);
}

TEST(ShortcutFile, BytesArePinnedAndReadBack) {
    testsupport::TempDir dir;
    TestTable table(dir.file(kShortcutFileName));
    table.Records() = {{kVirt | FCONTROL, 'O', 57605}, {kVirt, 113, 32775}};
    ASSERT_TRUE(table.Save());
    const QByteArray expected = QByteArray("MACR\x01\x00\x02\x00", 8) +
                                QByteArray("\x09\x00\x4F\x00\x05\xE1", 6) +
                                QByteArray("\x01\x00\x71\x00\x07\x80", 6);
    EXPECT_EQ(testsupport::readFile(dir.file(kShortcutFileName)), expected);

    TestTable again(dir.file(kShortcutFileName));
    ASSERT_TRUE(again.Load());
    EXPECT_EQ(again.Records(), table.Records());

    // 0xFFFF records and more: the count goes as 0xFFFF and a 32-bit value.
    AccelTable many(0x10000, ACCEL{kVirt, 116, 1});
    const QByteArray bytes = WriteShortcutFile(many);
    EXPECT_EQ(bytes.mid(6, 6), QByteArray("\xFF\xFF\x00\x00\x01\x00", 6));
    EXPECT_EQ(bytes.size(), 12 + 6 * 0x10000);
    EXPECT_EQ(ReadShortcutFile(bytes), many);
}

TEST(ShortcutFile, DamagedFilesLoadAsAnEmptyTable) {
    const QByteArray good = WriteShortcutFile({{kVirt, 116, 1}, {kVirt, 117, 2}});
    QByteArray otherMagic = good;
    otherMagic[0] = 'N';
    QByteArray version2 = good;
    version2[4] = 2;
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"other magic", otherMagic},
        {"version 2", version2},
        {"short file", good.left(good.size() - 1)},
        {"header only", good.left(7)},
        {"huge count", QByteArray("MACR\x01\x00\xFF\xFF\xFF\xFF\xFF\xFF", 12) + good.mid(8)},
        {"cut long count", QByteArray("MACR\x01\x00\xFF\xFF\x01", 9)},
    };
    testsupport::TempDir dir;
    const QString path = dir.file(kShortcutFileName);
    for (const auto& c : cases) {
        ASSERT_TRUE(testsupport::writeFile(path, c.bytes));
        TestTable table(path);
        table.Records() = {{kVirt, 118, 3}};
        EXPECT_FALSE(table.Load()) << c.what;
        EXPECT_TRUE(table.Records().empty()) << c.what;
    }
    // Trailing bytes are not records.
    ASSERT_TRUE(testsupport::writeFile(path, good + "junk"));
    TestTable trailing(path);
    EXPECT_TRUE(trailing.Load());
    EXPECT_EQ(trailing.Records().size(), 2u);
    // A missing file leaves the table as it was.
    TestTable missing(dir.file("none.MAC"));
    missing.Records() = {{kVirt, 118, 3}};
    EXPECT_FALSE(missing.Load());
    EXPECT_EQ(missing.Records().size(), 1u);
}

TEST(ShortcutFile, SaveFailureLeavesTheOldFile) {
    testsupport::TempDir dir;
    // A folder in the file's place: the save cannot replace it.
    const QString path = dir.file("blocked.MAC");
    ASSERT_TRUE(QDir().mkpath(path));
    TestTable table(path);
    table.Records() = {{kVirt, 116, 1}};
    EXPECT_FALSE(table.Save());
    EXPECT_TRUE(QFileInfo(path).isDir());
}

TEST(ShortcutFile, EveryTableButAnEmptyOneIsApplied) {
    RecordingTarget target;
    TestTable table(QString{});
    EXPECT_FALSE(table.Apply(&target));
    EXPECT_TRUE(target.applied.empty());
    table.Records() = {{kVirt, 116, 1}};
    EXPECT_FALSE(table.Apply(nullptr));
    EXPECT_TRUE(table.Apply(&target));
    table.Records().push_back({kVirt, 117, 2});
    EXPECT_TRUE(table.Apply(&target));
    ASSERT_EQ(target.applied.size(), 2u);
    EXPECT_EQ(target.applied[0], shell::AccelTable{table.Records()[0]});
    EXPECT_EQ(target.applied[1], table.Records());
}

TEST(ShortcutKeys, ReservedKeys) {
    const struct {
        const char* what;
        std::uint8_t modifiers;
        std::uint16_t key;
        bool reserved;
    } cases[] = {
        {"F1", 0, VK_F1, true},
        {"Shift+F1", FSHIFT, VK_F1, true},
        {"F4", 0, VK_F4, false},
        {"Ctrl+F4", FCONTROL, VK_F4, true},
        {"F6", 0, VK_F6, false},
        {"Shift+F6", FSHIFT, VK_F6, true},
        {"Alt+E", FALT, 'E', true},
        {"Alt+C", FALT, 'C', true},
        {"Alt+V", FALT, 'V', true},
        {"Ctrl+Alt+E", FALT | FCONTROL, 'E', false},
        {"Alt+Shift+T", FALT | FSHIFT, 'T', false},
        {"Alt+X", FALT, 'X', false},
        {"E", 0, 'E', false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsReservedShortcut({static_cast<std::uint8_t>(c.modifiers | FVIRTKEY), c.key, 0}),
                  c.reserved)
            << c.what;
        EXPECT_EQ(IsReservedShortcut({c.modifiers, c.key, 0}), c.reserved) << c.what;
    }
}

TEST(ShortcutKeys, DockingCaptionsShowTheKey) {
    EXPECT_EQ(CaptionWithShortcut("ToolBar", "F5"), QString("ToolBar [F5]"));
    EXPECT_EQ(CaptionWithShortcut("ToolBar [F5]", "Ctrl+F7"), QString("ToolBar [Ctrl+F7]"));
    EXPECT_EQ(CaptionWithShortcut("ToolBar [F5]", QString()), QString("ToolBar"));
    EXPECT_EQ(CaptionWithShortcut("Page History", QString()), QString("Page History"));
}

}  // namespace
