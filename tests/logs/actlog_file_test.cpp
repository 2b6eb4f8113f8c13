#include "logs/actlog_file.h"

#include "console/console_state.h"
#include "logs/daily_file_writer.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <mutex>
#include <vector>

namespace {

const QDate kDay(2026, 3, 7);

QString Blanks(int n) {
    return QString(n, u' ');
}

// The header as the file must hold it, without the byte-order mark.
QString ExpectedHeader(const QString& date) {
    return QString(115, u'*') + "\r\n" + Blanks(25) + "Tavro Veyra\r\n" + Blanks(25) +
           "Activity Log File for " + date + "\r\n" + QString(115, u'*') + "\r\n" + QString(115, u'_') +
           "\r\n" +
           "Channel          \tCaller ID          \tType of Call      \tTime On       \tTime Off  "
           "\tQualifier\r\n" +
           QString(115, QChar(0x00AF)) + "\r\n";
}

QByteArray Utf16(const QString& text) {
    QByteArray bytes;
    for (QChar c : text) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

QByteArray Bom() {
    return QByteArray("\xFF\xFE", 2);
}

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

ActLogCallInfo Entry(const QString& name, const QDateTime& on, const QDateTime& off = {}) {
    ActLogCallInfo entry;
    entry.m_csChannelName = name;
    entry.m_csCallerId = "M: 0042";
    entry.m_csType = "PTT ID";
    entry.m_csQualifier = "Q";
    entry.m_timeOn = on;
    entry.m_timeOff = off;
    return entry;
}

class ActLogFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        m_oldTimeFormat = g_TimeFormat12Hour;
        g_TimeFormat12Hour = 0;
        options = ActLogFileWriterOptions();
        options.folder = [this] { return folder.path(); };
        options.mayReport = [this] { return mayReport; };
        options.report = [this](int id) {
            std::lock_guard<std::mutex> lock(m_reportsLock);
            reports.push_back(id);
        };
    }
    void TearDown() override { g_TimeFormat12Hour = m_oldTimeFormat; }

    QString PathOf(const QDate& date) const { return folder.filePath(date.toString("yyyyMMdd") + ".ALG"); }
    static void Queue(DailyFileWriter& writer, const ActLogCallInfo& entry) {
        writer.Queue({entry.m_timeOn.date(), FormatAlgLine(entry)});
    }
    std::vector<int> Reports() {
        std::lock_guard<std::mutex> lock(m_reportsLock);
        return reports;
    }

    QTemporaryDir folder;
    DailyFileWriter::Options options;
    bool mayReport = true;
    std::vector<int> reports;

private:
    std::mutex m_reportsLock;
    std::uint32_t m_oldTimeFormat = 0;
};

}  // namespace

TEST_F(ActLogFileTest, LinesPadTheirColumnsAndNeverCutAField) {
    struct Row {
        const char* what;
        ActLogCallInfo entry;
        QString line;
    };
    const QDateTime on(kDay, QTime(10, 0, 0)), off(kDay, QTime(10, 0, 5));
    const Row rows[] = {
        {"closed entry", Entry("Fire Main", on, off),
         "Fire Main" + Blanks(8) + "\tM: 0042" + Blanks(11) + "\tPTT ID" + Blanks(13) + "\t10:00:00" +
             Blanks(5) + "\t10:00:05" + Blanks(5) + "\tQ"},
        {"open entry: no Time Off, the qualifier still after column 84", Entry("Fire Main", on),
         "Fire Main" + Blanks(8) + "\tM: 0042" + Blanks(11) + "\tPTT ID" + Blanks(13) + "\t10:00:00" +
             Blanks(5) + "\t" + Blanks(13) + "\tQ"},
        {"a 20-character name pushes the caller ID; the next columns realign",
         Entry("ABCDEFGHIJKLMNOPQRST", on, off),
         "ABCDEFGHIJKLMNOPQRST\tM: 0042" + Blanks(8) + "\tPTT ID" + Blanks(13) + "\t10:00:00" + Blanks(5) +
             "\t10:00:05" + Blanks(5) + "\tQ"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(FormatAlgLine(row.entry), row.line) << row.what;

    g_TimeFormat12Hour = 1;
    const QString twelve = FormatAlgLine(Entry("Fire Main", QDateTime(kDay, QTime(13, 5, 9)), on));
    EXPECT_EQ(twelve.mid(57), "01:05:09 PM  \t10:00:00 AM  \tQ");
}

TEST_F(ActLogFileTest, ANewFileGetsTheHeaderAndTheLinesExactly) {
    const ActLogCallInfo first =
        Entry("Fire Main", QDateTime(kDay, QTime(10, 0, 0)), QDateTime(kDay, QTime(10, 0, 5)));
    const ActLogCallInfo second = Entry("Police", QDateTime(kDay, QTime(11, 0, 0)));
    {
        DailyFileWriter writer(options);
        writer.Start();
        Queue(writer, first);
        Queue(writer, second);
        // Stopping writes everything queued before the stop.
    }
    EXPECT_EQ(ReadAll(PathOf(kDay)), Bom() + Utf16(ExpectedHeader("2026/03/07") + FormatAlgLine(first) +
                                                   "\r\n" + FormatAlgLine(second) + "\r\n"));
}

TEST_F(ActLogFileTest, AroundMidnightEachDayHasItsFileAndHeader) {
    const QDate next = kDay.addDays(1);
    DailyFileWriter writer(options);
    Queue(writer, Entry("Fire Main", QDateTime(kDay, QTime(23, 59, 59))));
    Queue(writer, Entry("Fire Main", QDateTime(next, QTime(0, 0, 1))));
    writer.WriteNow();
    EXPECT_TRUE(ReadAll(PathOf(kDay)).startsWith(Bom() + Utf16(ExpectedHeader("2026/03/07"))));
    EXPECT_TRUE(ReadAll(PathOf(next)).startsWith(Bom() + Utf16(ExpectedHeader("2026/03/08"))));
    EXPECT_TRUE(
        ReadAll(PathOf(next)).endsWith(Utf16("00:00:01" + Blanks(5) + "\t" + Blanks(13) + "\tQ\r\n")));
}

TEST_F(ActLogFileTest, AnExistingFileIsAppendedAndAnEmptyOneGetsTheHeader) {
    const QByteArray old = Bom() + Utf16("earlier line\r\n") + QByteArray("\x41", 1);  // odd length
    {
        QFile file(PathOf(kDay));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(old);
    }
    QFile(PathOf(kDay.addDays(1))).open(QIODevice::WriteOnly);  // empty
    DailyFileWriter writer(options);
    const ActLogCallInfo entry = Entry("Fire Main", QDateTime(kDay, QTime(9, 0, 0)));
    Queue(writer, entry);
    Queue(writer, Entry("Fire Main", QDateTime(kDay.addDays(1), QTime(9, 0, 0))));
    writer.WriteNow();
    EXPECT_EQ(ReadAll(PathOf(kDay)), old + Utf16(FormatAlgLine(entry) + "\r\n"));
    EXPECT_TRUE(ReadAll(PathOf(kDay.addDays(1))).startsWith(Bom() + Utf16(ExpectedHeader("2026/03/08"))));
}

TEST_F(ActLogFileTest, AFileThatCannotBeOpenedIsReportedOnceAndItsLinesWaitInOrder) {
    ASSERT_TRUE(QDir(folder.path()).mkdir(kDay.toString("yyyyMMdd") + ".ALG"));
    DailyFileWriter writer(options);
    writer.Start();
    const ActLogCallInfo a = Entry("A", QDateTime(kDay, QTime(9, 0, 0)));
    const ActLogCallInfo b = Entry("B", QDateTime(kDay, QTime(9, 0, 1)));
    const ActLogCallInfo c = Entry("C", QDateTime(kDay, QTime(9, 0, 2)));
    Queue(writer, a);
    Queue(writer, b);
    writer.WriteNow();
    Queue(writer, c);
    writer.WriteNow();
    EXPECT_EQ(Reports(), std::vector<int>{497});
    EXPECT_TRUE(writer.ErrorShown());

    ASSERT_TRUE(QDir(folder.path()).rmdir(kDay.toString("yyyyMMdd") + ".ALG"));
    writer.WriteNow();
    EXPECT_EQ(Reports(), (std::vector<int>{497, 498}));
    EXPECT_EQ(ReadAll(PathOf(kDay)), Bom() + Utf16(ExpectedHeader("2026/03/07") + FormatAlgLine(a) + "\r\n" +
                                                   FormatAlgLine(b) + "\r\n" + FormatAlgLine(c) + "\r\n"));
    writer.Stop();
    EXPECT_EQ(Reports().size(), 2u);
}

TEST_F(ActLogFileTest, WithoutALoadedConfigurationTheFailureIsNotReported) {
    mayReport = false;
    ASSERT_TRUE(QDir(folder.path()).mkdir(kDay.toString("yyyyMMdd") + ".ALG"));
    DailyFileWriter writer(options);
    Queue(writer, Entry("A", QDateTime(kDay, QTime(9, 0, 0))));
    writer.WriteNow();
    EXPECT_TRUE(Reports().empty());
    mayReport = true;
    writer.WriteNow();
    EXPECT_EQ(Reports(), std::vector<int>{497});
    writer.ResetErrorShown();
    writer.WriteNow();
    EXPECT_EQ(Reports(), (std::vector<int>{497, 497}));
}
