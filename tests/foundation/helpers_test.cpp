// String, environment, file and conversion helpers of the error log.

#include "foundation/char2wchar.h"
#include "foundation/environ.h"
#include "foundation/filex.h"
#include "foundation/strx.h"
#include "foundation/syserrx.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>

#include <unistd.h>
#include <cstring>
#include <string>

using testsupport::EnvOverride;
using testsupport::TempDir;

namespace {

// Records of the helpers go to a private log file.
class LoggedHelpers : public ::testing::Test {
protected:
    LoggedHelpers() : m_dirTmp("DIR_TMP", m_dir.path().toLocal8Bit()), m_mask("SYSERRLOG", QByteArray("2")) {}
    QByteArray log() const { return testsupport::readFile(m_dir.file("syserrlog.txt")); }
    TempDir m_dir;
    EnvOverride m_dirTmp, m_mask;
};

TEST(Strx, StrlcpyBoundsAndTails) {
    char buffer[8];
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(strx::strlcpy(buffer, "abcdef", 1), 6u);
    EXPECT_EQ(buffer[0], '\0');
    EXPECT_EQ(buffer[1], 'x');
    EXPECT_EQ(strx::strlcpy(buffer, "abcdefghij", sizeof buffer), 10u);
    EXPECT_STREQ(buffer, "abcdefg");
    buffer[0] = 'q';
    EXPECT_EQ(strx::strlcpy(buffer, "abc", 0), 3u);
    EXPECT_EQ(buffer[0], 'q');

    EXPECT_STREQ(strx::text_tail("abc", 5), "abc");
    EXPECT_STREQ(strx::text_tail("abcdef", 2), "ef");
    EXPECT_STREQ(strx::text_tail(L"abcdef", 2), L"ef");
}

TEST(Strx, DecimalPrefixAndCaseInsensitiveCompare) {
    EXPECT_EQ(strx::parse_decimal("123abc"), 123u);
    EXPECT_EQ(strx::parse_decimal("abc"), 0u);
    EXPECT_EQ(strx::parse_decimal(" 5"), 0u);
    EXPECT_EQ(strx::prefix_icompare("Section", "SECTION", 7), 0);
    EXPECT_EQ(strx::prefix_icompare("abcX", "ABCy", 3), 0);
    EXPECT_EQ(strx::prefix_icompare("abc", "abd", 3), 'C' - 'D');
    EXPECT_EQ(strx::prefix_icompare("ab", "abc", 5), -'C');
    EXPECT_EQ(strx::prefix_icompare(L"Key", L"kEY", 3), 0);
}

TEST(Environ, IntegerValues) {
    struct Case {
        const char* value;
        int expected;
    };
    const Case cases[] = {{"3", 3},
                          {"  -1", -1},
                          {"+6x", 6},
                          {"abc", 0},
                          {"", 0},
                          {"2147483648", 2147483647},
                          {"111111111111111111111111111111", 2147483647}};
    for (const Case& c : cases) {
        EnvOverride var("TAVRO_TEST_INT", QByteArray(c.value));
        int value = -99;
        EXPECT_TRUE(env_var_get_int("TAVRO_TEST_INT", &value)) << c.value;
        EXPECT_EQ(value, c.expected) << c.value;
    }
    EnvOverride tooLong("TAVRO_TEST_INT", QByteArray(31, '1'));
    int value = -99;
    EXPECT_TRUE(env_var_get_int("TAVRO_TEST_INT", &value));
    EXPECT_EQ(value, 0);
    EnvOverride unset("TAVRO_TEST_INT", std::nullopt);
    EXPECT_FALSE(env_var_get_int("TAVRO_TEST_INT", &value));
}

TEST(Environ, ExistenceWideReadAndTemporaryFolderOrder) {
    {
        EnvOverride empty("TAVRO_TEST_VAR", QByteArray(""));
        EXPECT_TRUE(env_var_exists("TAVRO_TEST_VAR"));
    }
    EXPECT_FALSE(env_var_exists("TAVRO_TEST_VAR"));

    EnvOverride wide("TAVRO_TEST_VAR", QByteArray("value"));
    wchar_t buffer[6];
    EXPECT_TRUE(env_var_wget(L"TAVRO_TEST_VAR", buffer, 6));
    EXPECT_STREQ(buffer, L"value");
    EXPECT_FALSE(env_var_wget(L"TAVRO_TEST_VAR", buffer, 5));

    EnvOverride a("DIR_TMP", std::nullopt), b("TMPDIR", std::nullopt), c("TMP", QByteArray("/tmp-c")),
        d("TEMP", QByteArray("/tmp-d"));
    char folder[128];
    EXPECT_TRUE(env_get_temp_dir(folder, sizeof folder));
    EXPECT_STREQ(folder, "/tmp-c");
    {
        EnvOverride first("DIR_TMP", QByteArray("/tmp-a"));
        EXPECT_TRUE(env_get_temp_dir(folder, sizeof folder));
        EXPECT_STREQ(folder, "/tmp-a");
    }
    {
        // A value that does not fit is no folder; the lookup does not go on.
        EnvOverride first("DIR_TMP", QByteArray(128, 'x'));
        EXPECT_FALSE(env_get_temp_dir(folder, sizeof folder));
    }
    EnvOverride c2("TMP", std::nullopt), d2("TEMP", std::nullopt);
    EXPECT_FALSE(env_get_temp_dir(folder, sizeof folder));
}

TEST_F(LoggedHelpers, NullArgumentsAreReportedWithTheModuleName) {
    EXPECT_FALSE(file_exists(nullptr));
    EXPECT_FALSE(env_var_exists(nullptr));
    EXPECT_FALSE(env_get_temp_dir(nullptr, 10));
    const QByteArray text = log();
    EXPECT_TRUE(text.contains("\tfilex\t")) << text.toStdString();
    EXPECT_TRUE(text.contains("\t0x4\t0\tsys_verify_return(file_pathname) failure\r\n"));
    EXPECT_TRUE(text.contains("\tenviron\t"));
    EXPECT_TRUE(text.contains("\tsys_verify_return(envvar) failure\r\n"));
    EXPECT_TRUE(text.contains("\tsys_verify_return(dirname_buffer) failure\r\n"));
}

TEST(Filex, ExistenceAndWritability) {
    TempDir dir;
    const QString path = dir.file("f.txt");
    const std::wstring wide = path.toStdWString();
    EXPECT_FALSE(file_exists(QFile::encodeName(path).constData()));
    EXPECT_FALSE(file_wexists(wide.c_str()));
    testsupport::writeFile(path, "x");
    EXPECT_TRUE(file_exists(QFile::encodeName(path).constData()));
    EXPECT_TRUE(file_wexists(wide.c_str()));
    EXPECT_TRUE(file_wexists_writable(wide.c_str()));
    QFile::setPermissions(path, QFile::ReadOwner);
    if (::geteuid() != 0) {  // root may write anyway
        EXPECT_FALSE(file_wexists_writable(wide.c_str()));
    }
}

TEST_F(LoggedHelpers, WcharToMbcharBufCopiesWholeOrEmpties) {
    std::string out;
    EXPECT_TRUE(wchar_to_mbchar(L"caf\u00e9", &out));
    EXPECT_EQ(out, "caf\xe9");
    out = "kept";
    EXPECT_FALSE(wchar_to_mbchar(L"\u0100", &out));
    EXPECT_EQ(out, "kept");

    char buffer[128];
    const std::wstring fits(127, L'a');
    EXPECT_TRUE(wchar_to_mbchar_buf(fits.c_str(), buffer, sizeof buffer));
    EXPECT_EQ(std::string(buffer), std::string(127, 'a'));
    EXPECT_EQ(log(), QByteArray());

    const std::wstring tooLong(128, L'b');
    EXPECT_FALSE(wchar_to_mbchar_buf(tooLong.c_str(), buffer, sizeof buffer));
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(log().split('\t').value(6), "char2wchar");
    EXPECT_TRUE(log().endsWith("\t0x4\t0\tFailed to copy string\r\n"));

    std::strcpy(buffer, "unchanged");
    EXPECT_FALSE(wchar_to_mbchar_buf(L"\u20ac", buffer, sizeof buffer));
    EXPECT_STREQ(buffer, "unchanged");
}

TEST(Char2Wchar, WideToNarrowUsesTheAnsiCodePageWithinBounds) {
    char out[16];
    EXPECT_TRUE(wide_to_narrow(out, sizeof out, QStringLiteral("\u20acuro \u0100")));
    EXPECT_STREQ(out, "\x80uro ?");
    EXPECT_TRUE(wide_to_narrow(out, sizeof out, u"abcdef", 3));
    EXPECT_STREQ(out, "abc");
    // Too long for the destination, or for the 1024-byte work buffer.
    EXPECT_FALSE(wide_to_narrow(out, sizeof out, QString(16, QLatin1Char('x'))));
    EXPECT_STREQ(out, "");
    std::string big(2048, '\0');
    EXPECT_TRUE(wide_to_narrow(big.data(), big.size(), QString(1023, QLatin1Char('y'))));
    EXPECT_FALSE(wide_to_narrow(big.data(), big.size(), QString(1024, QLatin1Char('y'))));
}

}  // namespace
