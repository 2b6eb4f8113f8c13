/*
 * Runs the console log against real files in a temporary folder and compares their full bytes,
 * with a clock that the tests move by hand. The expected content is put together from a header, a
 * log-in line and padded entries. Faults come from file objects that refuse an open or send
 * appends to a full device; they read their switch at every open, so a test can turn a fault on
 * and off while the log is running. Message boxes are recorded, which lets the failure tests count
 * one message per run of failures.
 */
#include "logs/console_log.h"
#include "foundation/console_folders.h"
#include "foundation/foundation_globals.h"
#include "tests/logs/logs_fakes.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>

#include <functional>

using testsupport::EnvOverride;
using testsupport::TempDir;

namespace {

const QString kRule = QString(72, u'-');

// UTF-16 little endian, as the log writes it (the byte-order mark included when asked).
QByteArray ConsoleLogUtf16(const QString& text, bool bom = false) {
    // The low byte goes first whatever the host's byte order: "M" (0x004D) becomes 4D 00. The mark
    // belongs at the start of a file, so lines appended later are built without it.
    QByteArray bytes;
    if (bom)
        bytes.append("\xFF\xFE", 2);
    for (QChar c : text) {
        bytes.append(static_cast<char>(c.unicode() & 0xFF));
        bytes.append(static_cast<char>(c.unicode() >> 8));
    }
    return bytes;
}

// A file object whose opens fail while the test says so (the tests run as root,
// where permissions alone make no open fail).
class RefusingFile final : public CStdioFileEx {
public:
    using Refuse = std::function<bool(const QString& path, unsigned flags)>;
    // Keeps a pointer, not a copy: the log takes over the file object, and the test can still
    // change the rule afterwards through its own variable.
    explicit RefusingFile(Refuse* refuse) : m_refuse(refuse) {}
    bool Open(const QString& path, unsigned flags, QString* error) override {
        // The first check is for an empty function, which would throw when called. Setting the
        // rule to nullptr therefore lets all opens through.
        if (*m_refuse && (*m_refuse)(path, flags))
            return false;
        return CStdioFileEx::Open(path, flags, error);
    }

private:
    Refuse* m_refuse;
};

// An open that keeps the content and does not ask for creation counts as an append. With
// modeCreate set it does not count, even if modeNoTruncate is set too.
bool IsAppend(unsigned flags) {
    return (flags & CStdioFileEx::modeNoTruncate) && !(flags & CStdioFileEx::modeCreate);
}

class ConsoleLogTest : public ::testing::Test {
public:
    void SetUp() override {
        // The reset comes first, because the user and configuration names set next are what the
        // log-in and log-out lines show.
        ResetFoundationGlobals();
        g_csUserName = QStringLiteral("BRISKHOLLOWS");
        g_csConfigFileName = QStringLiteral("site.dmo");
        m_log.SetClock([this] { return m_now; });
        m_log.SetFile(std::make_unique<RefusingFile>(&m_refuse));
        m_folder = GetConsoleFolder(kFolderConsoleLog);
    }
    void TearDown() override { ResetFoundationGlobals(); }

    // Days are in December 2026. File names follow from the date and a two-digit number: the 17th
    // with number 00 gives 26121700.log.
    void At(int day, int hour, int minute, int second) {
        m_now = QDateTime(QDate(2026, 12, day), QTime(hour, minute, second));
    }
    QString Path(const char* name) const { return m_folder + u'/' + QLatin1String(name); }
    QByteArray Read(const char* name) const { return testsupport::readFile(Path(name)); }
    QStringList Files() const { return QDir(m_folder).entryList(QDir::Files, QDir::Name); }

    // The header of a new file: its path, an empty line, the creation time, two
    // empty lines, the column titles and two rules.
    QByteArray Header(const char* name, const char* created) const {
        // The header holds the full path, not just the name, and is the one expected piece that
        // starts with the byte-order mark.
        return ConsoleLogUtf16(Path(name) + "\r\n\r\nFile created at: " + created +
                                   "\r\n\r\n\r\nTime\t\t\tActions      \t\t\tRessources\r\n" + kRule +
                                   "\r\n" + kRule + "\r\n",
                               true);
    }
    static QByteArray LogIn(const char* time) {
        // "site.dmo" has 8 characters and gets two blanks to reach 10. The action text has 20,
        // more than its column of 15, and gets none.
        return ConsoleLogUtf16(QString::fromLatin1(time) + "\t\tLog In: BRISKHOLLOWS\t\t\tsite.dmo  \r\n");
    }
    // A file of today with this many bytes: a byte-order mark and blanks.
    void Prepare(const char* name, int bytes) const {
        // The size includes the two bytes of the mark, so 10 means the mark and 8 blanks, and a
        // size below 2 is not allowed. A failed assertion here leaves this helper, not the calling
        // test.
        ASSERT_TRUE(
            testsupport::writeFile(Path(name), QByteArray("\xFF\xFE", 2) + QByteArray(bytes - 2, ' ')));
    }

    // The order of the members matters. The folder must exist before the overrides that take paths
    // from it, and the log comes last so that it is destroyed first, while the refusal rule and
    // the clock value it reaches through pointers still exist.
    TempDir m_dir;
    EnvOverride m_registry{"TAVRO_REGISTRY", m_dir.file("registry").toLocal8Bit()};
    EnvOverride m_xdg{"XDG_DATA_HOME", m_dir.file("data").toLocal8Bit()};
    QDateTime m_now = QDateTime(QDate(2026, 12, 17), QTime(9, 15, 2));
    RefusingFile::Refuse m_refuse;
    logstest::RecordingBoxes m_boxes;
    QString m_folder;
    CCsleLog m_log;
};

}  // namespace

TEST_F(ConsoleLogTest, NewFileHoldsHeaderLogInAndPaddedLinesNeverCut) {
    EXPECT_EQ(m_log.IsLogging(), 0);
    m_log.Open(true);
    EXPECT_EQ(m_log.IsLogging(), 1);
    At(17, 9, 15, 7);
    // "Mute" is padded from 4 to 15 characters and "Chan 1" from 6 to 10. The empty resource below
    // becomes 10 blanks, while the action of 26 characters stays whole.
    m_log.Log("Mute", "Chan 1");
    m_log.Log("Button Down", "");
    m_log.Log("Manual paging to all units", "A resource name longer than ten");

    EXPECT_EQ(Files(), QStringList{"26121700.log"});
    EXPECT_EQ(m_log.FileName(), Path("26121700.log"));
    EXPECT_EQ(Read("26121700.log"),
              Header("26121700.log", "09:15:02") + LogIn("09:15:02") +
                  ConsoleLogUtf16(
                      "09:15:07\t\tMute           \t\t\tChan 1    \r\n"
                      "09:15:07\t\tButton Down    \t\t\t          \r\n"
                      "09:15:07\t\tManual paging to all units\t\t\tA resource name longer than ten\r\n"));
    EXPECT_TRUE(m_boxes.shown.empty());
}

TEST_F(ConsoleLogTest, LogOutIsWrittenAndLaterLinesStillAre) {
    m_log.Open(true);
    At(17, 10, 0, 0);
    m_log.LogOut();
    // Cleared after the log-out line, which needs the name. The entry that follows must come out
    // without a user, since logging out does not switch logging off.
    g_csUserName.clear();
    m_log.Log("Button Up", "Hold");
    EXPECT_EQ(m_log.IsLogging(), 1);
    EXPECT_EQ(Read("26121700.log"),
              Header("26121700.log", "09:15:02") + LogIn("09:15:02") +
                  ConsoleLogUtf16("10:00:00\t\tLog Out: BRISKHOLLOWS\t\t\tsite.dmo  \r\n"
                                  "10:00:00\t\tButton Up      \t\t\tHold      \r\n"));
}

TEST_F(ConsoleLogTest, NothingIsWrittenBeforeLoggingIsSwitchedOn) {
    // The main frame opens the log only when the settings' CsleLog is on; until
    // then every line, the logout's included, is dropped.
    m_log.Log("Mute", "Chan 1");
    m_log.LogOut();
    // A new day starts a new file while logging is on; here it must not create one.
    At(18, 0, 0, 1);
    m_log.Log("Mute", "Chan 1");
    EXPECT_EQ(m_log.IsLogging(), 0);
    EXPECT_TRUE(Files().isEmpty());
    EXPECT_TRUE(m_boxes.shown.empty());
}

TEST_F(ConsoleLogTest, FirstLineAfterMidnightStartsTheNewDaysFileWithHeaderAndLogIn) {
    At(17, 23, 59, 58);
    m_log.Open(true);
    At(18, 0, 0, 3);
    // The change of day is noticed when a line is logged, not at midnight. The new header and
    // log-in thus carry 00:00:03, and the old file gets no closing line.
    m_log.Log("Mute", "Chan 1");

    EXPECT_EQ(Files(), (QStringList{"26121700.log", "26121800.log"}));
    EXPECT_EQ(Read("26121700.log"), Header("26121700.log", "23:59:58") + LogIn("23:59:58"));
    EXPECT_EQ(Read("26121800.log"), Header("26121800.log", "00:00:03") + LogIn("00:00:03") +
                                        ConsoleLogUtf16("00:00:03\t\tMute           \t\t\tChan 1    \r\n"));
}

TEST_F(ConsoleLogTest, ProbeTakesTheHighestNumberOfTodayWithoutFillingGaps) {
    struct Case {
        const char* what;
        std::vector<const char*> present;
        const char* chosen;
    };
    for (const Case& c :
         {Case{"00, 01 and 03", {"26121700.log", "26121701.log", "26121703.log"}, "26121703.log"},
          Case{"only 00", {"26121700.log"}, "26121700.log"},
          Case{"only another day's 05", {"26121605.log"}, "26121700.log"}}) {
        SCOPED_TRACE(c.what);
        // Files left from the case before would take part in the search for the highest number.
        QDir(m_folder).removeRecursively();
        QDir().mkpath(m_folder);
        for (const char* name : c.present)
            Prepare(name, 10);
        CCsleLog log;
        log.SetClock([this] { return m_now; });
        log.Open(true);
        for (const char* name : c.present) {
            // An existing file gets no second header, just the log-in line. With 00, 01 and 03
            // present that line goes to 03, and the free number 02 stays unused.
            const QByteArray before = QByteArray("\xFF\xFE", 2) + QByteArray(8, ' ');
            EXPECT_EQ(Read(name),
                      QLatin1String(name) == QLatin1String(c.chosen) ? before + LogIn("09:15:02") : before)
                << name;
        }
        EXPECT_EQ(log.FileName(), Path(c.chosen));
    }
}

TEST_F(ConsoleLogTest, FileLongerThan100000BytesRollsOverExceptNumber99) {
    struct Case {
        const char* what;
        const char* file;
        int bytes;
        const char* written;  // where the line goes
    };
    // The limit itself still fits: 100000 bytes stay in file 00, one byte more moves on to 01.
    // Number 99 is the last with two digits, so that file keeps growing.
    for (const Case& c : {Case{"exactly 100000", "26121700.log", 100000, "26121700.log"},
                          Case{"100001", "26121700.log", 100001, "26121701.log"},
                          Case{"number 99 at 100001", "26121799.log", 100001, "26121799.log"}}) {
        SCOPED_TRACE(c.what);
        QDir(m_folder).removeRecursively();
        QDir().mkpath(m_folder);
        // Small enough that Open stays with this number, so the roll-over under test happens in
        // Log and not in Open.
        Prepare(c.file, 10);
        CCsleLog log;
        log.SetClock([this] { return m_now; });
        log.Open(true);
        // Replaces the whole content, including the log-in line that Open has just added. That is
        // why the expected bytes below hold blanks alone.
        Prepare(c.file, c.bytes);  // the file grew meanwhile
        At(17, 9, 20, 0);
        log.Log("Mute", "Chan 1");
        m_now = QDateTime(QDate(2026, 12, 17), QTime(9, 15, 2));

        const QByteArray line = ConsoleLogUtf16("09:20:00\t\tMute           \t\t\tChan 1    \r\n");
        const QByteArray grown = QByteArray("\xFF\xFE", 2) + QByteArray(c.bytes - 2, ' ');
        // Wrapped so that the text is compared; two plain character pointers would compare
        // addresses.
        if (QLatin1String(c.written) == QLatin1String(c.file)) {
            EXPECT_EQ(Read(c.file), grown + line);
        } else {
            EXPECT_EQ(Read(c.file), grown);
            EXPECT_EQ(Read(c.written), Header(c.written, "09:20:00") + LogIn("09:20:00") + line);
        }
        EXPECT_EQ(log.FileName(), Path(c.written));
    }
}

TEST_F(ConsoleLogTest, OpenRollsAFullFileOverIntoTheNextNumber) {
    // One byte over the limit under the highest number, 04, so Open itself has to move on to 05
    // and write the header there.
    Prepare("26121704.log", 100001);
    m_log.Open(true);
    EXPECT_EQ(m_log.SequenceNumber(), 5);
    EXPECT_EQ(Read("26121705.log"), Header("26121705.log", "09:15:02") + LogIn("09:15:02"));
}

// A file that cannot be opened: without a guard, the failed "Log In: " line of
// Open would run Open again, without end.
TEST_F(ConsoleLogTest, FileThatCannotBeWrittenShowsOneMessagePerRunOfFailures) {
    struct Case {
        const char* what;
        std::function<void(ConsoleLogTest&)> prepare;
        RefusingFile::Refuse refuse;
        QByteArray (*after)(ConsoleLogTest&);  // the files once the fault is gone and one line is logged
    };
    const Case cases[] = {
        {"opens to create, not to append", [](ConsoleLogTest&) {},
         [](const QString&, unsigned flags) { return IsAppend(flags); },
         [](ConsoleLogTest& t) {
             // Creating worked at 09:15:02, so the header has that time. The log-in line was an
             // append and got lost; it is not made up for later, as the file already exists.
             return t.Header("26121700.log", "09:15:02") +
                    ConsoleLogUtf16("09:30:00\t\tBack           \t\t\tChan 1    \r\n");
         }},
        {"roll-over target does not open", [](ConsoleLogTest& t) { t.Prepare("26121700.log", 100001); },
         [](const QString& path, unsigned) { return path.endsWith("26121701.log"); },
         [](ConsoleLogTest& t) {
             // The target could not be created before 09:30:00, so header and log-in both carry
             // that time and the two "Mute" lines are gone.
             return t.Header("26121701.log", "09:30:00") + LogIn("09:30:00") +
                    ConsoleLogUtf16("09:30:00\t\tBack           \t\t\tChan 1    \r\n");
         }},
        {"nothing opens", [](ConsoleLogTest&) {}, [](const QString&, unsigned) { return true; },
         [](ConsoleLogTest& t) {
             return t.Header("26121700.log", "09:30:00") + LogIn("09:30:00") +
                    ConsoleLogUtf16("09:30:00\t\tBack           \t\t\tChan 1    \r\n");
         }},
    };
    const logstest::RecordingBoxes::Box message{
        "Console logging was stopped because of an access problem to the console log file.", {}, 0x101};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(m_folder).removeRecursively();
        QDir().mkpath(m_folder);
        // The recorder belongs to the fixture and is shared by the cases, so old messages would
        // spoil the count.
        m_boxes.shown.clear();
        At(17, 9, 15, 2);
        c.prepare(*this);
        m_refuse = c.refuse;
        CCsleLog log;
        log.SetClock([this] { return m_now; });
        log.SetFile(std::make_unique<RefusingFile>(&m_refuse));

        log.Open(true);
        At(17, 9, 20, 0);
        log.Log("Mute", "Chan 1");
        log.Log("Mute", "Chan 2");
        // Three writes have failed by now, the log-in line from Open and two entries, yet one
        // message is expected.
        EXPECT_EQ(m_boxes.shown, std::vector<logstest::RecordingBoxes::Box>{message});

        m_refuse = nullptr;
        At(17, 9, 30, 0);
        log.Log("Back", "Chan 1");
        // Read through the log's own name, because the roll-over case ends in 26121701.log and the
        // others in 26121700.log.
        EXPECT_EQ(testsupport::readFile(log.FileName()), c.after(*this));

        // A new run of failures shows the message again.
        m_refuse = c.refuse;
        // The line written in between ended the first run, so this failure counts as a new one and
        // brings the total to 2.
        log.Log("Mute", "Chan 3");
        EXPECT_EQ(m_boxes.shown.size(), 2u);
    }
}

namespace {

// A file object whose appends land on /dev/full while the test says so: the
// open succeeds and the line is lost when the buffer is written out.
class FullDiskFile final : public CStdioFileEx {
public:
    explicit FullDiskFile(const bool* full) : m_full(full) {}
    bool Open(const QString& path, unsigned flags, QString* error) override {
        // Creating still goes to the real path, so a header can be written. On Linux /dev/full
        // opens normally and reports a lack of space on writing, so the fault shows up after the
        // open has succeeded.
        return CStdioFileEx::Open(*m_full && IsAppend(flags) ? QStringLiteral("/dev/full") : path, flags,
                                  error);
    }

private:
    const bool* m_full;
};

}  // namespace

TEST_F(ConsoleLogTest, LinesLostToAFullDiskShowTheMessageOncePerRun) {
    bool full = false;
    // Takes the place of the file object from SetUp and has to be set before Open, which already
    // writes through it.
    m_log.SetFile(std::make_unique<FullDiskFile>(&full));
    m_log.Open(true);
    const QByteArray written = Read("26121700.log");
    // Stops the test if the start is wrong, since the later comparisons build on these bytes.
    ASSERT_EQ(written, Header("26121700.log", "09:15:02") + LogIn("09:15:02"));

    full = true;
    m_log.Log("Mute", "Chan 1");
    m_log.Log("Mute", "Chan 2");
    const logstest::RecordingBoxes::Box message{
        "Console logging was stopped because of an access problem to the console log file.", {}, 0x101};
    EXPECT_EQ(m_boxes.shown, std::vector<logstest::RecordingBoxes::Box>{message});
    // The lost lines leave no trace, not even part of a line.
    EXPECT_EQ(Read("26121700.log"), written);

    // Room again: the line is written, and a new run of failures says so again.
    full = false;
    At(17, 9, 30, 0);
    m_log.Log("Back", "Chan 1");
    // The entry follows the old content directly: no second header or log-in, and the two lost
    // lines are not written again.
    EXPECT_EQ(Read("26121700.log"),
              written + ConsoleLogUtf16("09:30:00\t\tBack           \t\t\tChan 1    \r\n"));
    full = true;
    m_log.Log("Mute", "Chan 3");
    EXPECT_EQ(m_boxes.shown.size(), 2u);
}
