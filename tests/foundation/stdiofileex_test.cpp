/*
 * Checks a text file class that handles UTF-16 with a byte-order mark as well as 8-bit text. The
 * tests put exact bytes on disk with the two UTF-16 helpers, or let the class write them, and then
 * compare raw bytes or the lines ReadString hands out. On reading, the mark at the start of the
 * file picks the mode; on writing, a flag does. Line-end forms, positions and seeks, fixed buffers
 * and errors that show only at closing are covered as well.
 */
#include "foundation/stdiofileex.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QtCore/QStringList>

using testsupport::readFile;
using testsupport::TempDir;
using testsupport::writeFile;

namespace {

// Splits each unit by arithmetic, low byte first, so the result does not depend on the machine's
// byte order: U+20AC gives AC 20. It stops at the zero unit and adds no byte-order mark.
QByteArray StdiofileexUtf16le(const char16_t* text) {
    QByteArray out;
    for (; *text; ++text) {
        out.append(char(*text & 0xFF));
        out.append(char(*text >> 8));
    }
    return out;
}

// The same with the high byte first: U+20AC gives 20 AC.
QByteArray utf16be(const char16_t* text) {
    QByteArray out;
    for (; *text; ++text) {
        out.append(char(*text >> 8));
        out.append(char(*text & 0xFF));
    }
    return out;
}

QStringList readLines(const QString& path) {
    CStdioFileEx file;
    QStringList lines;
    // A failed open becomes a line of its own, so a comparison does not mistake it for a file
    // without lines.
    if (!file.Open(path, CStdioFileEx::modeRead | CStdioFileEx::typeText))
        return {QStringLiteral("<open failed>")};
    QString line;
    // The return value alone ends the loop. An empty line returns true with an empty string and is
    // kept in the list.
    while (file.ReadString(line))
        lines << line;
    return lines;
}

constexpr unsigned kWriteUnicode =
    CStdioFileEx::modeCreate | CStdioFileEx::modeWrite | CStdioFileEx::modeWriteUnicode;

TEST(StdioFileEx, WritesBomOnceAndEveryLineBreakAsCrLf) {
    TempDir dir;
    const QString path = dir.file("out.txt");
    {
        // The inner block destroys the file object before the bytes are read back, since written
        // text may still wait in its buffer.
        CStdioFileEx file;
        ASSERT_TRUE(file.Open(path, kWriteUnicode));
        EXPECT_TRUE(file.IsUnicodeWriting());
        EXPECT_TRUE(file.WriteString(QStringLiteral("ab")));
        EXPECT_TRUE(file.WriteString(QStringLiteral("c\nd")));
        // An empty string still writes a line end, which makes the blank line between d and e.
        EXPECT_TRUE(file.WriteString(QString()));
        // Text that already ends in CR LF gets no second line end.
        EXPECT_TRUE(file.WriteString(QStringLiteral("e\r\n")));
        // On writing, LF CR makes two breaks, so a blank line appears between g and h. On reading,
        // the same pair counts as one break, as the next test shows.
        EXPECT_TRUE(file.WriteString(QStringLiteral("f\rg\n\rh\u20ac")));
    }
    EXPECT_EQ(readFile(path), QByteArray("\xFF\xFE") +
                                  StdiofileexUtf16le(u"ab\r\nc\r\nd\r\n\r\ne\r\nf\r\ng\r\n\r\nh\u20ac\r\n"));
    EXPECT_EQ(readLines(path),
              QStringList({"ab", "c", "d", "", "e", "f", "g", "", QStringLiteral("h\u20ac")}));

    // Appending at the end adds no second byte-order mark.
    {
        CStdioFileEx file;
        // modeNoTruncate keeps the old content although modeCreate is set; the seek then puts the
        // new line behind it.
        ASSERT_TRUE(file.Open(path, kWriteUnicode | CStdioFileEx::modeNoTruncate));
        file.SeekToEnd();
        EXPECT_TRUE(file.WriteString(QStringLiteral("more")));
    }
    EXPECT_TRUE(readFile(path).endsWith(StdiofileexUtf16le(u"h\u20ac\r\nmore\r\n")));
    // None of the characters written here gives the bytes FF FE, so a count of 1 means the mark at
    // the start and no other.
    EXPECT_EQ(readFile(path).count(QByteArray("\xFF\xFE")), 1);
}

TEST(StdioFileEx, ReadsBothByteOrdersAndEveryLineEndForm) {
    TempDir dir;
    struct Case {
        const char* name;
        QByteArray bytes;
        QStringList lines;
        bool swapped;
    };
    // In "a LF CR b CR CR c" the first pair is one break and CR CR is two, which gives a, b, an
    // empty line and c. A last line without a line end still counts, while a final CR LF adds no
    // empty line. The mark alone gives one empty line. An odd last byte is taken as a unit with
    // high byte zero, so the lone 62 becomes b.
    const Case cases[] = {
        {"LF only, two in a row",
         "\xFF\xFE" + StdiofileexUtf16le(u"one\ntwo\n\nthree"),
         {"one", "two", "", "three"},
         false},
        {"LF CR is one break", "\xFF\xFE" + StdiofileexUtf16le(u"a\n\rb\r\rc"), {"a", "b", "", "c"}, false},
        {"big-endian", "\xFE\xFF" + utf16be(u"x\r\ny\u00e9\r\n"), {"x", QStringLiteral("y\u00e9")}, true},
        {"only the mark", "\xFF\xFE", {""}, false},
        {"odd last byte", QByteArray("\xFF\xFE") + StdiofileexUtf16le(u"a") + 'b', {"ab"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.file("in.txt");
        ASSERT_TRUE(writeFile(path, c.bytes));
        CStdioFileEx file;
        ASSERT_TRUE(file.Open(path, CStdioFileEx::modeRead | CStdioFileEx::typeText));
        EXPECT_TRUE(file.IsUnicodeReading());
        EXPECT_EQ(file.IsByteSwapped(), c.swapped);
        file.Close();
        EXPECT_EQ(readLines(path), c.lines);
    }
}

TEST(StdioFileEx, BufferReadSplitsALongLineAndCarriesOn) {
    TempDir dir;
    const QString path = dir.file("in.txt");
    ASSERT_TRUE(writeFile(path, "\xFF\xFE" + StdiofileexUtf16le(u"abcdef\r\nxy\r\n")));
    CStdioFileEx file;
    ASSERT_TRUE(file.Open(path, CStdioFileEx::modeRead | CStdioFileEx::typeText));
    char16_t buffer[4] = {u'!', u'!', u'!', u'!'};
    QStringList parts;
    // A size of 4 leaves room for three characters and the zero. "abcdef" comes as "abc" and
    // "def", and the CR LF after "def" is consumed without an empty part, so "xy" follows at once.
    while (file.ReadString(buffer, 4))
        parts << QString::fromUtf16(buffer);
    EXPECT_EQ(parts, QStringList({"abc", "def", "xy"}));

    char16_t tiny[1] = {u'!'};
    // The loop above has already reached the end of the file, yet a size with room for the zero
    // only returns the buffer and not null. A loop with such a size would not end.
    EXPECT_EQ(file.ReadString(tiny, 1), tiny);  // below 2: untouched
    EXPECT_EQ(tiny[0], u'!');
}

// The character read after a line end to see whether it ends the line too
// belongs to the next line: positions, seeks and writes see it unread.
TEST(StdioFileEx, PositionAfterALineIsTheNextLinesStart) {
    TempDir dir;
    const QString path = dir.file("in.txt");
    ASSERT_TRUE(writeFile(path, "\xFF\xFE" + StdiofileexUtf16le(u"ab\rcd\r\nef")));
    CStdioFileEx file;
    ASSERT_TRUE(file.Open(path, CStdioFileEx::modeRead | CStdioFileEx::typeText));
    QString line;
    ASSERT_TRUE(file.ReadString(line));
    EXPECT_EQ(line, "ab");
    EXPECT_EQ(file.GetPosition(), 8);  // mark, "ab", CR
    ASSERT_TRUE(file.ReadString(line));
    EXPECT_EQ(line, "cd");
    // From 8, four bytes of "cd" and four of CR LF give 16. Here the character looked at after CR
    // was part of the line end, so it is counted.
    EXPECT_EQ(file.GetPosition(), 16);
    // Back to the second line: read again from there, the mark not skipped twice.
    ASSERT_TRUE(file.Seek(8));
    ASSERT_TRUE(file.ReadString(line));
    EXPECT_EQ(line, "cd");
    ASSERT_TRUE(file.ReadString(line));
    EXPECT_EQ(line, "ef");
    // "ef" has no line end but was still returned as a line; the end of the file shows only in the
    // call after it.
    EXPECT_FALSE(file.ReadString(line));
    // From the top the mark is skipped again.
    ASSERT_TRUE(file.Seek(0));
    ASSERT_TRUE(file.ReadString(line));
    EXPECT_EQ(line, "ab");
}

TEST(StdioFileEx, FileWithoutMarkUsesEightBitTextMode) {
    TempDir dir;
    const QString path = dir.file("plain.txt");
    {
        CStdioFileEx file;
        ASSERT_TRUE(
            file.Open(path, CStdioFileEx::modeCreate | CStdioFileEx::modeWrite | CStdioFileEx::typeText));
        EXPECT_FALSE(file.IsUnicodeWriting());
        EXPECT_TRUE(file.WriteString(QStringLiteral("caf\u00e9\nline2\n")));
        // The refused string leaves nothing behind, as the byte comparison below shows.
        EXPECT_FALSE(file.WriteString(QStringLiteral("\u20ac")));  // no 8-bit form
    }
    // One byte E9 stands for the accented letter, and each LF has become CR LF.
    EXPECT_EQ(readFile(path), QByteArray("caf\xe9\r\nline2\r\n"));

    CStdioFileEx file;
    ASSERT_TRUE(file.Open(path, CStdioFileEx::modeRead | CStdioFileEx::typeText));
    EXPECT_FALSE(file.IsUnicodeReading());
    QString line;
    ASSERT_TRUE(file.ReadString(line));
    EXPECT_EQ(line, QStringLiteral("caf\u00e9"));
    char16_t buffer[16];
    // The QString form above dropped the line end, but in 8-bit mode the buffer form leaves it in
    // as a single LF. In Unicode mode the buffer form drops it too, so a caller that takes both
    // kinds of file must expect either.
    ASSERT_NE(file.ReadString(buffer, 16), nullptr);
    EXPECT_EQ(QString::fromUtf16(buffer), QStringLiteral("line2\n"));  // the framework keeps the line feed
    EXPECT_FALSE(file.ReadString(line));
}

TEST(StdioFileEx, CreatingInTextModeDoesNotProbeForAMark) {
    TempDir dir;
    const QString path = dir.file("old.txt");
    ASSERT_TRUE(writeFile(path, "\xFF\xFE" + StdiofileexUtf16le(u"old")));
    CStdioFileEx file;
    // The old file starts with a mark, but modeCreate without modeNoTruncate discards its content,
    // so that mark must not switch the object to Unicode reading.
    ASSERT_TRUE(file.Open(path, CStdioFileEx::modeCreate | CStdioFileEx::modeWrite | CStdioFileEx::typeText));
    EXPECT_FALSE(file.IsUnicodeReading());
    EXPECT_FALSE(file.Open(dir.file("missing/none.txt"), CStdioFileEx::modeRead));
    QString error;
    EXPECT_FALSE(file.Open(dir.file("missing/none.txt"), CStdioFileEx::modeRead, &error));
    EXPECT_FALSE(error.isEmpty());
}

}  // namespace

namespace {

// A write the buffer still holds fails only when the file is closed: the close
// reports it (a full disk), in both modes; a good close and no file are true.
TEST(StdioFileEx, CloseReportsTheBufferedWriteThatFailed) {
    for (unsigned mode : {unsigned(CStdioFileEx::modeWriteUnicode), unsigned(CStdioFileEx::typeText)}) {
        SCOPED_TRACE(mode);
        CStdioFileEx full;
        // On Linux, /dev/full opens like a file and refuses each write for lack of space. The
        // short line fits in the buffer, so WriteString succeeds and Close is the first call that
        // can report the loss.
        ASSERT_TRUE(full.Open(QStringLiteral("/dev/full"), CStdioFileEx::modeWrite | mode));
        EXPECT_TRUE(full.WriteString(QStringLiteral("a line the disk has no room for")));
        EXPECT_FALSE(full.Close());
        // Even a failed close leaves the object closed. The second Close has nothing to write and
        // returns true, so the first result is the one to keep.
        EXPECT_FALSE(full.IsOpen());
        EXPECT_TRUE(full.Close());
    }
    TempDir dir;
    CStdioFileEx file;
    ASSERT_TRUE(file.Open(dir.file("ok.txt"), CStdioFileEx::modeCreate | CStdioFileEx::modeWrite |
                                                  CStdioFileEx::modeWriteUnicode));
    EXPECT_TRUE(file.WriteString(QStringLiteral("fits")));
    EXPECT_TRUE(file.Close());
    EXPECT_EQ(readFile(dir.file("ok.txt")), "\xFF\xFE" + StdiofileexUtf16le(u"fits\r\n"));
}

}  // namespace
