// The page-history file: header and record lines byte for byte, the daily
// files, the header rule of short files, the error reports, and the writer
// thread, which writes the channel name of queuing time.
#include "paging/page_hist_file.h"

#include "console/console_state.h"
#include "console/resource_dbase.h"
#include "console/resource_types.h"
#include "foundation/link.h"
#include "tests/support/console_fakes.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>

using paging::CPageHistData;
using paging::PageHistFileWriter;

namespace {

// Each rule is 123 characters plus \r\n, 125 in all. In UTF-16 that is 250 bytes, so the four
// rules of a header alone take 1000 bytes.
const QString kStars = QString(123, u'*') + QStringLiteral("\r\n");
const QString kUnderscores = QString(123, u'_') + QStringLiteral("\r\n");
const QString kMacrons = QString(123, QChar(0x00AF)) + QStringLiteral("\r\n");

// The date comes with slashes, as in 2026/12/18, while the name of the file for that day has none.
QString Header(const char* date) {
    return kStars + QString(48, u' ') +
           QStringLiteral("Tavro Veyra\r\n\t\t\t\t\t  Page History Log File\r\n  \t\t\t\t\t") +
           QStringLiteral("Created on the ") + QLatin1String(date) + QStringLiteral("\r\n") + kStars +
           kUnderscores +
           QStringLiteral(
               "Type            \tFormat   \tCode             \tChannel          \tFrequency \tStatus "
               "\tTime Stamp\r\n") +
           kMacrons;
}

// The file's bytes: a byte-order mark, then UTF-16 little-endian text.
QByteArray Utf16(const QString& text) {
    // The mark comes with every call, so a test that looks for a piece in the middle or at the end
    // of a file drops it with mid(2).
    QByteArray bytes("\xFF\xFE", 2);
    for (QChar c : text) {
        // Low byte first: the macron 0x00AF becomes the bytes AF 00.
        bytes.append(static_cast<char>(c.unicode() & 0xFF));
        bytes.append(static_cast<char>(c.unicode() >> 8));
    }
    return bytes;
}

QByteArray Read(const QString& path) {
    QFile file(path);
    // A file that cannot be opened reads as empty, so a missing file fails the comparison in the
    // test instead of stopping it.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The format text has trailing blanks on purpose: the line must still show a column of nine
// characters, not the blanks plus more padding.
CPageHistData Record(const QDateTime& time, int status = 1) {
    CPageHistData record;
    record.typeText = QStringLiteral("Manual");
    record.formatText = QStringLiteral("DTMF    ");
    record.codeText = QStringLiteral("12");
    record.channel = 3;
    record.channelName = QStringLiteral("Fire North");
    record.frequency = 2;
    record.status = status;
    record.time = time;
    return record;
}

const QDateTime kNoon(QDate(2026, 12, 18), QTime(12, 30, 5));

class PageHistFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The error state belongs to the class, not to one writer, and the resource and console
        // globals outlive a test too. They are reset on both sides so that no test depends on the
        // one before it.
        PageHistFileWriter::ResetLogFileErrors();
        ResetResourceDbaseGlobals();
        ResetConsoleStateForTests();
    }
    void TearDown() override {
        PageHistFileWriter::ResetLogFileErrors();
        ResetResourceDbaseGlobals();
        ResetConsoleStateForTests();
    }
    QString Folder() const { return m_dir.path() + u'/'; }
    QString FileOf(const char* name) const { return m_dir.file(QLatin1String(name)); }

    // The link takes the address of m_boxes, so the boxes are declared before it and are destroyed
    // after it.
    testsupport::TempDir m_dir;
    testsupport::RecordingMessageBoxes m_boxes;
    tavro::ScopedLink<console::MessageBoxService> m_boxLink{&m_boxes};
};

TEST_F(PageHistFileTest, NewFileHoldsItsHeaderThenTheLine) {
    // No thread is started here: WritePass writes what is queued on the calling thread, so the
    // file can be read straight afterwards.
    PageHistFileWriter writer(Folder());
    writer.Queue(Record(kNoon));
    writer.WritePass();
    const QString line = QStringLiteral(
        "Manual          \tDTMF     \t12               \tFire North       \t2         "
        "\tPass   \t12:30:05\r\n");
    // Comparing the whole file also shows that the byte-order mark stands once at the start and
    // nothing follows the line.
    EXPECT_EQ(Read(FileOf("20261218.PHF")), Utf16(Header("2026/12/18") + line));
}

// Each column form of a line.
TEST_F(PageHistFileTest, LinesShowEveryColumnForm) {
    struct Case {
        const char* what;
        CPageHistData record;
        const char* line;
    };
    CPageHistData voice = Record(kNoon, 2);
    // The flag alone turns the channel and frequency columns into dashes: the record still holds
    // channel 3 and frequency 2.
    voice.voiceAnnotation = 1;
    voice.typeText = QStringLiteral("Voice Ann");
    voice.formatText = voice.codeText = QStringLiteral("---");
    // Channel and frequency 255 show as "Selected", although the record still has the name "Fire
    // North". Status 0 gives "Fail" like status 2, and 13:04:05 becomes 01:04:05 PM.
    CPageHistData selected = Record(QDateTime(QDate(2026, 1, 2), QTime(13, 4, 5)), 0);
    selected.channel = selected.frequency = 255;
    selected.twelveHour = true;
    // Four minutes past midnight must show as 12:04:05 AM, not 00:04:05. The 20-digit code keeps
    // 16 digits and the blank that closes its column of 17, and the empty channel name leaves its
    // column blank.
    CPageHistData cut = Record(QDateTime(QDate(2026, 1, 2), QTime(0, 4, 5)), 3);
    cut.typeText = QStringLiteral("ABCDEFGHIJKLMNO");
    cut.codeText = QStringLiteral("12345678901234567890   ");
    cut.channelName.clear();
    cut.twelveHour = true;
    const Case cases[] = {
        {"voice", voice,
         "Voice Ann       \t---      \t---              \t---              \t---       \tFail   "
         "\t12:30:05\n"},
        {"selected, 12-hour, standing by", selected,
         "Manual          \tDTMF     \t12               \tSelected         \tSelected \tFail   \t01:04:05 "
         "PM\n"},
        {"cut, no channel record, timed out", cut,
         "ABCDEFGHIJKLMNO \tDTMF     \t1234567890123456 \t                 \t2         \tTmOut  \t12:04:05 "
         "AM\n"},
    };
    // PageHistLine ends a line with \n alone; the \r is added on the way to the file.
    for (const Case& c : cases)
        EXPECT_EQ(paging::PageHistLine(c.record), QLatin1String(c.line)) << c.what;
}

TEST_F(PageHistFileTest, MidnightStartsTheNextDaysFileWithItsOwnHeader) {
    PageHistFileWriter writer(Folder());
    // The two records are one second apart and go out in one pass, so the file must be chosen by
    // each record's own time and not once per pass or by the clock.
    writer.Queue(Record(QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59))));
    writer.Queue(Record(QDateTime(QDate(2027, 1, 1), QTime(0, 0, 0))));
    writer.WritePass();
    EXPECT_TRUE(Read(FileOf("20261231.PHF")).startsWith(Utf16(Header("2026/12/31"))));
    const QByteArray second = Read(FileOf("20270101.PHF"));
    EXPECT_TRUE(second.startsWith(Utf16(Header("2027/01/01"))));
    EXPECT_TRUE(second.endsWith(Utf16(QStringLiteral("\t00:00:00\r\n")).mid(2)));
}

TEST_F(PageHistFileTest, ShortFilesGetAFreshHeaderLongOnesOnlyTheLine) {
    // Shorter than 517 bytes: rewritten with the header before the line.
    QFile shortFile(FileOf("20261218.PHF"));
    ASSERT_TRUE(shortFile.open(QIODevice::WriteOnly));
    // The mark and eleven characters make 24 bytes, well under the limit.
    shortFile.write(Utf16(QStringLiteral("left over\r\n")));
    shortFile.close();
    PageHistFileWriter writer(Folder());
    writer.Queue(Record(kNoon));
    writer.WritePass();
    const QByteArray rewritten = Read(FileOf("20261218.PHF"));
    EXPECT_TRUE(rewritten.startsWith(Utf16(Header("2026/12/18"))));
    // The old text must be gone, not pushed behind the new header.
    EXPECT_FALSE(rewritten.contains(Utf16(QStringLiteral("left")).mid(2)));

    // A second pass finds it long enough and appends.
    writer.Queue(Record(kNoon.addSecs(1)));
    // The header's rules alone put the file past 517 bytes, so this pass must leave the earlier
    // bytes as they are.
    writer.WritePass();
    const QByteArray appended = Read(FileOf("20261218.PHF"));
    EXPECT_TRUE(appended.startsWith(rewritten));
    EXPECT_EQ(appended.count(Utf16(QStringLiteral("Page History Log File")).mid(2)), 1);
    EXPECT_TRUE(appended.endsWith(Utf16(QStringLiteral("\t12:30:06\r\n")).mid(2)));

    QFile longFile(FileOf("20261219.PHF"));
    ASSERT_TRUE(longFile.open(QIODevice::WriteOnly));
    // 300 characters and the mark make 602 bytes. The content is no header, which shows that only
    // the length decides.
    const QByteArray old = Utf16(QString(300, u'x'));
    longFile.write(old);
    longFile.close();
    writer.Queue(Record(kNoon.addDays(1)));
    writer.WritePass();
    const QByteArray kept = Read(FileOf("20261219.PHF"));
    EXPECT_TRUE(kept.startsWith(old));
    // Two bytes for each character of the line, and two more for the \r that the file adds before
    // \n. The record one day later gives a line of the same length.
    EXPECT_EQ(kept.size(), old.size() + paging::PageHistLine(Record(kNoon)).size() * 2 + 2);
}

// A folder in the file's place: 213 once while the session runs, then 212 once when the file opens.
TEST_F(PageHistFileTest, OpenErrorIsReportedOnceAndItsRecoveryOnce) {
    // A folder with the file's name makes every attempt to open the file fail.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("20261218.PHF")));
    PageHistFileWriter writer(Folder());
    CPageHistData beforeSession = Record(kNoon);
    // This record does not ask for reports, so its failure stays silent. It must not use up the
    // single report either, as 213 is still expected below.
    writer.Queue(beforeSession);
    writer.WritePass();
    EXPECT_TRUE(m_boxes.posted.empty());
    CPageHistData record = Record(kNoon);
    record.reportErrors = true;
    // Three failures over two passes, two of them in the same pass, must give a single 213.
    writer.Queue(record);
    writer.Queue(record);
    writer.WritePass();
    writer.Queue(record);
    writer.WritePass();
    EXPECT_EQ(m_boxes.posted, std::vector<int>{213});

    ASSERT_TRUE(QDir(m_dir.path()).rmdir(QStringLiteral("20261218.PHF")));
    // The first successful open after the failure reports 212; the second one has nothing left to
    // report.
    writer.Queue(record);
    writer.WritePass();
    writer.Queue(record);
    writer.WritePass();
    EXPECT_EQ(m_boxes.posted, (std::vector<int>{213, 212}));
    // The lost records are not written; the later ones are.
    EXPECT_EQ(Read(FileOf("20261218.PHF")).count(Utf16(QStringLiteral("Fire North")).mid(2)), 2);

    // Reset: reported again.
    PageHistFileWriter::ResetLogFileErrors();
    // The file has to go first, because the folder needs its name.
    QFile::remove(FileOf("20261218.PHF"));
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("20261218.PHF")));
    writer.Queue(record);
    writer.WritePass();
    EXPECT_EQ(m_boxes.posted, (std::vector<int>{213, 212, 213}));
}

// The copy queued takes the channel's name then; renaming or deleting the
// record while the copy waits changes nothing in the file.
TEST_F(PageHistFileTest, QueuedCopyKeepsTheChannelNameOfQueuingTime) {
    // Clear() removes the record, so the loop below needs a way to set up the same channel again
    // and again.
    auto makeChannel = [] {
        g_resourceDbase.CreateRecord(3, QStringLiteral("Fire North"), RT_CHANNEL, 0);
        g_resourceDbase.FindRecord(RT_CHANNEL, 3)->SetPresent(1);
    };
    makeChannel();
    g_ConfigState = 3;
    g_TimeFormat12Hour = 1;
    console::PageHistRecord record;
    record.typeText = QStringLiteral("Manual");
    record.channel = 3;
    record.frequency = 1;
    record.status = 1;
    record.time = kNoon;
    // The copy gathers what the writer would otherwise have to look up in the globals: the
    // channel's name, the time format and whether errors are reported.
    const CPageHistData copy = paging::PageHistCopyForFile(record);
    EXPECT_EQ(copy.channelName, QStringLiteral("Fire North"));
    EXPECT_TRUE(copy.twelveHour);
    EXPECT_TRUE(copy.reportErrors);

    PageHistFileWriter writer(Folder());
    writer.Start();
    // The writer thread runs during the loop. Each round renames the channel and then deletes it
    // right after queuing, so a writer that looked up the name itself would meet "Renamed 0" to
    // "Renamed 199" or no record at all.
    for (int n = 0; n < 200; ++n) {
        writer.Queue(paging::PageHistCopyForFile(record));
        g_resourceDbase.FindRecord(RT_CHANNEL, 3)->SetName(QStringLiteral("Renamed %1").arg(n));
        g_resourceDbase.Clear();
        makeChannel();
    }
    // Whatever still waits is now written with no channel record left.
    g_resourceDbase.Clear();
    writer.Stop();
    const QByteArray file = Read(FileOf("20261218.PHF"));
    EXPECT_EQ(file.count(Utf16(QStringLiteral("Fire North")).mid(2)), 200);
    EXPECT_FALSE(file.contains(Utf16(QStringLiteral("Renamed")).mid(2)));
    // Stop() returns only after the queue is written out, which the count of 200 above relies on
    // as well.
    EXPECT_EQ(writer.QueuedCount(), 0);
}

TEST_F(PageHistFileTest, StoppingFlushesTheQueue) {
    {
        // The inner scope destroys the writer before the file is read. There is no call to Stop(),
        // so the destructor has to write the waiting record.
        PageHistFileWriter writer(Folder());
        writer.Start();
        writer.Queue(Record(kNoon));
    }
    EXPECT_TRUE(Read(FileOf("20261218.PHF")).endsWith(Utf16(QStringLiteral("\t12:30:05\r\n")).mid(2)));
}

}  // namespace
