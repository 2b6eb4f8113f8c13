/*
 * Checks the error log, which builds a record from source name, line, severity and a printf-style
 * message and sends it where the bits of SYSERRLOG say: 1 for standard output, 2 for the file, 4
 * to complement the file's bytes. The fixture gives each test its own log folder, unsets the
 * variables that could lead elsewhere and resets the counter behind the sequence number. A test
 * sets the mask, logs, and compares the captured output and the file's bytes. A changed mask takes
 * effect with the next record.
 */
#include "foundation/syserrx.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>

#include <unistd.h>
#include <optional>

using testsupport::EnvOverride;
using testsupport::TempDir;

namespace {

// A private log folder through DIR_TMP, the other folder variables unset.
class SysErrLogTest : public ::testing::Test {
protected:
    SysErrLogTest()
        : m_dirTmp("DIR_TMP", m_dir.path().toLocal8Bit()),
          m_tmpdir("TMPDIR", std::nullopt),
          m_tmp("TMP", std::nullopt),
          m_temp("TEMP", std::nullopt),
          m_mask("SYSERRLOG", std::nullopt) {
        // The counter is shared by the whole process; without the reset, the expected sequence
        // numbers would depend on which tests ran before.
        syserr::ResetRecordCount();
    }

    QString logPath() const { return m_dir.file("syserrlog.txt"); }
    QByteArray logBytes() const { return testsupport::readFile(logPath()); }
    static void setMask(const char* value) { qputenv("SYSERRLOG", value); }

    static QByteArray ids() {
        return QByteArray("PID:") + QByteArray::number(getpid()) + " TID:" + QByteArray::number(gettid());
    }

    // The expected file line with the time fields taken from the actual line.
    static QByteArray fileLine(const QByteArray& actual, unsigned sequence, const QByteArray& source,
                               unsigned line, const QByteArray& message) {
        // Split at tabs, field 0 is the sequence number, 1 the date and 2 the time. With fewer
        // than three fields both stay empty, so the comparison fails instead of reading past the
        // end of the list.
        const QList<QByteArray> fields = actual.split('\t');
        const QByteArray date = fields.size() > 2 ? fields[1] : QByteArray();
        const QByteArray time = fields.size() > 2 ? fields[2] : QByteArray();
        // The sequence number is hexadecimal and padded to eight digits, so 16 becomes 00000010,
        // while the source line stays decimal. The severity is fixed at 0x4, so this helper only
        // fits records that end up with severity 4.
        return QByteArray::number(sequence, 16).rightJustified(8, '0') + '\t' + date + '\t' + time +
               "\tPID:" + QByteArray::number(getpid()) + "\tTID:" + QByteArray::number(gettid()) + '\t' +
               QFile::encodeName(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()) + '\t' +
               source + '\t' + QByteArray::number(line) + "\t0x4\t0\t" + message + "\r\n";
    }

    // The folder must stay declared before the overrides: members are built in this order, and
    // m_dirTmp needs its path.
    TempDir m_dir;
    EnvOverride m_dirTmp, m_tmpdir, m_tmp, m_temp, m_mask;
};

TEST_F(SysErrLogTest, MaskThreeWritesTheStdoutLineAndTheFileLine) {
    setMask("3");
    testing::internal::CaptureStdout();
    syserr_print("foundation/sample.cpp", 42, 4, "value %d of %s", 7, "seven");
    const std::string out = testing::internal::GetCapturedStdout();
    // The standard output line carries no sequence number, time or program path, and it ends in LF
    // where the file line ends in CR LF.
    EXPECT_EQ(out, (ids() + " foundation/sample.cpp@42: value 7 of seven\n").toStdString());

    const QByteArray file = logBytes();
    EXPECT_EQ(file, fileLine(file, 0, "foundation/sample.cpp", 42, "value 7 of seven"));
    EXPECT_TRUE(QRegularExpression("^00000000\\t\\d{4}/\\d\\d/\\d\\d\\t\\d\\d:\\d\\d:\\d\\d UTC\\t")
                    .match(QString::fromLatin1(file))
                    .hasMatch())
        << file.toStdString();
}

TEST_F(SysErrLogTest, MaskSixComplementsEveryByteAndNothingGoesToStdout) {
    setMask("6");
    testing::internal::CaptureStdout();
    // 0xF5 complements to a line feed, which text mode writes as CR LF.
    syserr_print("m.cpp", 1, 4, "a\xF5z");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

    const QByteArray file = logBytes();
    QByteArray plain;
    for (qsizetype i = 0; i < file.size(); ++i) {
        // The pair has to be recognised before anything is complemented. Taken byte by byte, CR LF
        // would turn back into F2 F5, one byte more than was logged.
        if (file[i] == '\r' && i + 1 < file.size() && file[i + 1] == '\n') {
            plain.append('\xF5');  // the CR LF that stands for one complemented 0xF5
            ++i;
        } else {
            plain.append(char(~static_cast<unsigned char>(file[i])));
        }
    }
    EXPECT_TRUE(file.endsWith(char(~'\n')));
    EXPECT_TRUE(file.contains(QByteArray("\x9e\r\n\x85", 4)));  // ~'a', CR LF, ~'z'
    const QByteArray expected = fileLine(plain, 0, "m.cpp", 1, "a\xF5z");
    // The record's own line feed is complemented to F5 before it reaches the file, so text mode
    // finds no LF there and adds no CR. The expected line therefore swaps its CR LF for a bare LF.
    EXPECT_EQ(plain, expected.left(expected.size() - 2) + '\n');
}

TEST_F(SysErrLogTest, MaskValuesThatSelectNothingStillCountTheRecord) {
    // Mask 4 asks for complemented bytes but names no target, so nothing is written. The row of
    // ones exceeds the 64-bit range and selects nothing either. The cast gives the list one
    // element type, which a bare nullptr would prevent.
    for (const char* mask :
         {static_cast<const char*>(nullptr), "", "0", "4", "1111111111111111111111111111111"}) {
        SCOPED_TRACE(mask ? mask : "(unset)");
        syserr::ResetRecordCount();
        if (mask)
            setMask(mask);
        else
            qunsetenv("SYSERRLOG");
        testing::internal::CaptureStdout();
        syserr_print("m.cpp", 1, 4, "quiet");
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        EXPECT_FALSE(QFile::exists(logPath()));
        // The number is used up even when nothing is written, so a gap in the file's sequence
        // numbers means records that went elsewhere or nowhere.
        EXPECT_EQ(syserr::RecordCount(), 1u);
    }
}

TEST_F(SysErrLogTest, MinusOneSelectsAllThreeBits) {
    setMask("-1");
    testing::internal::CaptureStdout();
    syserr_print("m.cpp", 3, 4, "all");
    EXPECT_NE(testing::internal::GetCapturedStdout(), "");
    // The last byte is the complemented line feed, which shows that bit 4 is in force along with
    // the file bit.
    EXPECT_TRUE(logBytes().endsWith(char(~'\n')));
}

TEST_F(SysErrLogTest, SeventeenthRecordCarriesSequence10AndTheFileOnlyGrows) {
    testsupport::writeFile(logPath(), "earlier\r\n");
    setMask("2");
    for (int i = 0; i < 17; ++i)
        syserr_print("m.cpp", unsigned(i), 4, "record %d", i);
    const QList<QByteArray> lines = logBytes().split('\n');
    ASSERT_EQ(lines.size(), 19);  // earlier line, 17 records, empty tail
    EXPECT_EQ(lines[0], "earlier\r");
    EXPECT_TRUE(lines[1].startsWith("00000000\t"));
    EXPECT_TRUE(lines[17].startsWith("00000010\t")) << lines[17].toStdString();
    EXPECT_TRUE(lines[17].endsWith("\t16\t0x4\t0\trecord 16\r"));
}

TEST_F(SysErrLogTest, LongMessageAndSourceNameAreCut) {
    setMask("3");
    const std::string message(300, 'm');
    // 73 + 127 makes 200 characters, of which the last 127 are kept, so the end of a long path
    // survives. Any a in the output would mean that the wrong end was cut. The message keeps 255
    // of its 300 characters.
    const std::string source = std::string(73, 'a') + std::string(127, 'b');
    testing::internal::CaptureStdout();
    syserr_print(source.c_str(), 9, 4, "%s", message.c_str());
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out,
              (ids() + ' ').toStdString() + std::string(127, 'b') + "@9: " + std::string(255, 'm') + "\n");
    const QByteArray file = logBytes();
    EXPECT_EQ(file, fileLine(file, 0, QByteArray(127, 'b'), 9, QByteArray(255, 'm')));
}

TEST_F(SysErrLogTest, SeverityIsMaskedWithSeven) {
    setMask("2");
    // 12 is binary 1100; masked with 7 it leaves 0100, logged as 0x4.
    syserr_print("m.cpp", 1, 12, "x");
    EXPECT_TRUE(logBytes().endsWith("\t1\t0x4\t0\tx\r\n"));
}

TEST_F(SysErrLogTest, WideLineWithCharacterAbove255GoesToStdoutOnly) {
    setMask("3");
    testing::internal::CaptureStdout();
    syserr_wprint(L"w.cpp", 5, 4, L"caf\u00e9 %ls", L"\u20ac");
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              (ids() + " w.cpp@5: caf\xc3\xa9 \xe2\x82\xac\n").toStdString());
    // The euro sign has no single-byte form, so the file gets no part of the record, while
    // standard output shows it as UTF-8.
    EXPECT_FALSE(QFile::exists(logPath()));

    // Characters up to 255 are written as their byte.
    setMask("2");
    syserr_wprint(L"w.cpp", 6, 4, L"caf\u00e9");
    const QByteArray file = logBytes();
    // The sequence number is 1 although this is the first line in the file: the record that could
    // not be written there took 0.
    EXPECT_EQ(file, fileLine(file, 1, "w.cpp", 6, "caf\xe9"));
}

TEST_F(SysErrLogTest, VerifyLogsTheExpressionLiterallyAndYieldsItsValue) {
    setMask("2");
    int percent = 5;
    // The percent sign matters: if the expression text were used as the format string, "% 2" would
    // be read as a conversion and the message would come out wrong.
    const bool ok = TAVRO_VERIFY(percent % 2 == 0);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(TAVRO_VERIFY(percent == 5));
    // The 3 is the distance from this line up to the failing TAVRO_VERIFY. Lines added or removed
    // between them must change it.
    const int line = __LINE__ - 3;
    const QByteArray file = logBytes();
    EXPECT_EQ(file, fileLine(file, 0, "tests/foundation/syserrx_test.cpp", unsigned(line),
                             "Assertion failure: percent % 2 == 0"));
    // Only the false expression was logged; the true one above added no record.
    EXPECT_EQ(syserr::RecordCount(), 1u);
}

TEST_F(SysErrLogTest, TemporaryFolderComesFromTheFirstVariableSet) {
    TempDir second;
    setMask("2");
    {
        // Both variables are set in this block, and DIR_TMP must win.
        EnvOverride temp("TEMP", second.path().toLocal8Bit());
        syserr_print("m.cpp", 1, 4, "to DIR_TMP");
    }
    EXPECT_TRUE(logBytes().contains("to DIR_TMP"));
    EXPECT_FALSE(QFile::exists(second.file("syserrlog.txt")));

    EnvOverride noDirTmp("DIR_TMP", std::nullopt);
    for (const char* name : {"TMPDIR", "TMP", "TEMP"}) {
        SCOPED_TRACE(name);
        TempDir folder;
        EnvOverride var(name, folder.path().toLocal8Bit());
        // While TMPDIR and TMP are tried, TEMP names the other folder, so they must win over it.
        // In the TEMP round it has to name the same folder, or this override would displace the
        // one under test.
        EnvOverride later(
            "TEMP", qstrcmp(name, "TEMP") == 0 ? folder.path().toLocal8Bit() : second.path().toLocal8Bit());
        syserr_print("m.cpp", 1, 4, "%s", name);
        EXPECT_TRUE(testsupport::readFile(folder.file("syserrlog.txt")).contains(name));
    }
}

TEST_F(SysErrLogTest, NeverWritesThroughASymbolicLink) {
    setMask("2");
    const QString target = m_dir.file("target.txt");
    testsupport::writeFile(target, "untouched");
    ASSERT_TRUE(QFile::link(target, logPath()));
    syserr_print("m.cpp", 1, 4, "through the link");
    EXPECT_EQ(testsupport::readFile(target), "untouched");
    // The record counts although the link kept it out of the file.
    EXPECT_EQ(syserr::RecordCount(), 1u);
}

}  // namespace
