/*
 * Runs ConfigParserW against real files in a temporary folder and compares both the values it
 * returns and the bytes it writes. Input that starts with the little-endian mark is decoded as
 * UTF-16 and other input as one character per byte, while output is expected as UTF-16 with the
 * mark and CRLF line ends. Writes come from write() or, for a changed parser, from the destructor,
 * so a scope that closes before the file is read back can be part of the test.
 */
#include "foundation/configparserw.h"

#include "tests/foundation/file_size_limit.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

using testsupport::readFile;
using testsupport::TempDir;
using testsupport::writeFile;

namespace {

// UTF-16 little-endian bytes of text, without a byte-order mark.
QByteArray utf16le(const QString& text) {
    // Low byte first for each code unit, whatever the host's byte order: U+00EB becomes EB 00 and
    // U+65E5 becomes E5 65.
    QByteArray out;
    for (const QChar c : text) {
        out += static_cast<char>(c.unicode() & 0xFF);
        out += static_cast<char>(c.unicode() >> 8);
    }
    return out;
}

const QByteArray kBom("\xFF\xFE", 2);
const QString kWideParserSeparator =
    QStringLiteral("# -----------------------------------------------------------------------------");

}  // namespace

TEST(ConfigParserW, RoundTripOfUtf16FileWithMarkAndCrLf) {
    TempDir dir;
    const QString path = dir.file("login.ini");
    const QString input = QString::fromUtf8(
        "[FileInfo]\r\nversion=2\r\n\r\n# demo users\r\n[DemoLogins]\r\nZo\u00eb=\u65e5\u672c.dmo\r\n"
        "adam = c:\\cfg\\a.dmo   \r\n; end");
    writeFile(path, kBom + utf16le(input));
    ConfigParserW p;
    ASSERT_TRUE(p.read(path));
    QString value;
    ASSERT_TRUE(p.get(QStringLiteral("DemoLogins"), QString::fromUtf8("Zo\u00eb"), &value));
    EXPECT_EQ(value, QString::fromUtf8("\u65e5\u672c.dmo"));
    std::uint32_t version = 0;
    EXPECT_TRUE(p.get_uint(QStringLiteral("FileInfo"), QStringLiteral("version"), &version));
    EXPECT_EQ(version, 2u);

    // Nothing was changed since the read, so the second argument forces the write; the empty path
    // means the file that was read.
    ASSERT_TRUE(p.write(QString(), true));
    // "Zoë" sorts after "adam": code units, not letters.
    const QString expected =
        kWideParserSeparator + QString::fromUtf8(
                                   "\r\n[FileInfo]\r\nversion = 2\r\n# demo users\r\n[DemoLogins]\r\n"
                                   "Zo\u00eb = \u65e5\u672c.dmo\r\nadam = c:\\cfg\\a.dmo\r\n; end\r\n");
    // The rewrite normalises the text: blank lines go, "=" gets a space on both sides, blanks
    // after a.dmo are cut and the last line gains its CRLF. The key starting with Z (0x5A) comes
    // before the one starting with a (0x61). [DemoLogins] follows its own comment line, with no
    // separator between.
    EXPECT_EQ(readFile(path), kBom + utf16le(expected));
}

TEST(ConfigParserW, FileWithoutMarkIsReadAsEightBitText) {
    TempDir dir;
    const QString path = dir.file("plain.ini");
    writeFile(path, QByteArray("[S]\r\ncaf\xE9=\xFF\r\n"));
    ConfigParserW p;
    ASSERT_TRUE(p.read(path));
    QString value;
    ASSERT_TRUE(p.get(QStringLiteral("S"), QString::fromUtf8("caf\u00e9"), &value));
    EXPECT_EQ(value, QString::fromUtf8("\u00ff"));
    ASSERT_TRUE(p.write(QString(), true));
    EXPECT_EQ(readFile(path),
              kBom + utf16le(kWideParserSeparator + QString::fromUtf8("\r\n[S]\r\ncaf\u00e9 = \u00ff\r\n")));

    // A big-endian mark does not select UTF-16: its two bytes become characters.
    const QString be = dir.file("be.ini");
    // The literal is split after the mark because a hex escape takes every hex digit that follows,
    // and the a of the key is one.
    writeFile(be, QByteArray("\xFE\xFF"
                             "a=b\n[T]\nk=v\n"));
    ConfigParserW q;
    EXPECT_TRUE(q.read(be));
    // The key stands above the first section header, yet it is found through section T just like
    // T's own k.
    EXPECT_TRUE(q.has_option(QStringLiteral("T"), QString::fromUtf8("\u00fe\u00ff"
                                                                    "a")));
    EXPECT_TRUE(q.has_option(QStringLiteral("T"), QStringLiteral("k")));
}

TEST(ConfigParserW, FilesTooShortOrMissingFail) {
    TempDir dir;
    // Zero bytes and one byte both fail, whereas the two bytes of a mark alone pass below.
    for (const QByteArray& bytes : {QByteArray(), QByteArray("[")}) {
        const QString path = dir.file("short.ini");
        writeFile(path, bytes);
        ConfigParserW p;
        EXPECT_FALSE(p.read(path)) << bytes.size();
        EXPECT_EQ(p.file_name(), path);  // the file was opened
    }
    ConfigParserW p;
    EXPECT_FALSE(p.read(dir.file("missing.ini")));
    // The name is set once a file opens, so it tells a missing file from one that opened but was
    // too short.
    EXPECT_TRUE(p.file_name().isEmpty());
    // Only a byte-order mark: an empty, readable file.
    writeFile(dir.file("bom.ini"), kBom);
    EXPECT_TRUE(p.read(dir.file("bom.ini")));
}

TEST(ConfigParserW, DestructorWritesDirtyParserToItsFile) {
    TempDir dir;
    const QString path = dir.file("d.ini");
    writeFile(path, kBom + utf16le(QStringLiteral("[FileInfo]\r\nversion=1\r\n")));
    {
        ConfigParserW p;
        ASSERT_TRUE(p.read(path));
        EXPECT_TRUE(p.set_uint(QStringLiteral("FileInfo"), QStringLiteral("version"), 2));
        // The file has no such section; setting the option creates it, and the written file shows
        // it last, under a separator of its own.
        EXPECT_TRUE(p.set_option(QStringLiteral("DemoLogins"), QStringLiteral("u"), QStringLiteral("a.dmo")));
    }
    // No write() was called: the bytes come from the destructor at the end of the inner scope.
    EXPECT_EQ(readFile(path), kBom + utf16le(kWideParserSeparator + "\r\n[FileInfo]\r\nversion = 2\r\n" +
                                             kWideParserSeparator + "\r\n[DemoLogins]\r\nu = a.dmo\r\n"));
}

TEST(ConfigParserW, FailedWriteKeepsOldFileWhole) {
    TempDir dir;
    const QString path = dir.file("keep.ini");
    const QByteArray original = kBom + utf16le(QStringLiteral("[S]\r\nk=v\r\n"));
    writeFile(path, original);
    ConfigParserW p;
    ASSERT_TRUE(p.read(path));
    // 2048 characters take 4096 bytes in UTF-16, well over the 1024 allowed below.
    p.set_option(QStringLiteral("S"), QStringLiteral("big"), QString(2048, QLatin1Char('x')));
    {
        // The limit lives only in this scope, so the later write runs without it.
        testsupport::FileSizeLimit limit(1024);
        EXPECT_FALSE(p.write());
    }
    EXPECT_EQ(readFile(path), original);
    // A failed write must leave the parser dirty, or the change would count as saved.
    EXPECT_TRUE(p.is_dirty());
    p.delete_section(QStringLiteral("S"));
    EXPECT_TRUE(p.write());
}

namespace {

TEST(ConfigParserW, ValuesFromGetOutliveTheParser) {
    testsupport::TempDir dir;
    const QString path = dir.file("w.ini");
    testsupport::writeFile(path, kBom + utf16le(QStringLiteral("[S]\r\nname = wide value\r\n")));
    // Declared outside the parser's scope: a string that only pointed into the parser's memory
    // would dangle by the time it is compared.
    QString kept;
    {
        ConfigParserW parser;
        ASSERT_TRUE(parser.read(path));
        ASSERT_TRUE(parser.get(QStringLiteral("S"), QStringLiteral("name"), &kept));
    }
    EXPECT_EQ(kept, QStringLiteral("wide value"));
    EXPECT_EQ(kept.utf16()[kept.size()], 0);  // a string of its own, terminated
}

}  // namespace
