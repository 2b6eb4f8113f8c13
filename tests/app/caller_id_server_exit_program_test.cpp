// The program's end with a caller-ID server that does not answer, on the real
// program (TavroVeyraDemo) in a process of its own: in mode "Server" against a
// port that accepts and never answers, one whose packets are lost (the client
// library's own connect would wait for the system's retries, about two
// minutes), and against the test server paused
// (SIGSTOP) after the console connected, idle or in the middle of a list, the
// operator logs in, works, logs out and presses Exit. The program must end
// within the configured timeout (plus a margin for the logout), with status 0.
// The program is worked through the driver of tests/app/program_driver, a Qt
// plugin it loads, that clicks and types in its windows as an operator does.
#include "foundation/configparser.h"
#include "foundation/console_settings.h"
#include "foundation/foundation_globals.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "simulator/demo_accounts.h"
#include "tests/support/firebird_test_server.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>

#include <chrono>
#include <memory>
#include <ostream>
#include <string>

namespace {

constexpr char kExitUser[] = "QUARTZFENWAY";
constexpr char kExitPassword[] = "quartz-demo";
// The caller-ID timeout (DbmsConnectTimeout) of these tests, in seconds.
constexpr int kExitTimeoutSeconds = 2;
// What the end may take beyond the timeout: the logout and the program's own shutdown.
constexpr int kExitMarginMs = 3000;
// A command of the driver that takes longer has failed.
constexpr int kStepLimitMs = 60000;

// How the server lets the console down.
enum class Failure {
    SilentFromTheStart,  // a port that accepts and never answers
    LostFromTheStart,    // a port whose packets are lost
    PausedWhileIdle,     // the test server, paused after the console connected
    PausedDuringAList,   // the same, and the operator then lists every entry
};

struct ExitCase {
    const char* name;
    Failure failure;
};

void PrintTo(const ExitCase& exitCase, std::ostream* os) {
    *os << exitCase.name;
}

// The real program, run offscreen in a process of its own with the private
// folders of the test's environment, worked by the driver plugin through its
// standard input.
class DrivenProgram {
public:
    explicit DrivenProgram(const QString& home) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("QT_PLUGIN_PATH"),
                   QFileInfo(QStringLiteral(TAVRO_PROGRAM_DRIVER)).absolutePath() + QStringLiteral("/.."));
        env.insert(QStringLiteral("QT_QPA_GENERIC_PLUGINS"), QStringLiteral("tavroprogramdriver"));
        env.insert(QStringLiteral("HOME"), home);
        m_process.setProcessEnvironment(env);
        // Its pictures and language libraries are beside it.
        m_process.setWorkingDirectory(QFileInfo(QStringLiteral(TAVRO_PROGRAM)).absolutePath());
        m_process.setProgram(QStringLiteral(TAVRO_PROGRAM));
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
    }
    ~DrivenProgram() {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    bool Start() {
        m_process.start();
        return m_process.waitForStarted(10000);
    }
    // Sends command and waits for the driver's report that starts with reply
    // (the rest of it in *rest); a failure report ends the wait at once.
    bool Do(const QString& command, const QString& reply, QString* rest = nullptr) {
        m_process.write(command.toUtf8() + '\n');
        return WaitFor(reply, rest);
    }
    bool WaitFor(const QString& reply, QString* rest = nullptr) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStepLimitMs);
        while (std::chrono::steady_clock::now() < deadline) {
            while (m_process.canReadLine()) {
                const QString line = QString::fromUtf8(m_process.readLine()).trimmed();
                if (!line.startsWith(QLatin1String("driver|")))
                    continue;
                const QString report = line.mid(7);
                reports << report;
                if (report.startsWith(QLatin1String("failed|")))
                    return false;
                if (report.startsWith(reply)) {
                    if (rest)
                        *rest = report.mid(reply.size());
                    return true;
                }
            }
            if (m_process.state() == QProcess::NotRunning)
                return false;
            m_process.waitForReadyRead(100);
        }
        return false;
    }
    // Waits at most ms for the program to end.
    bool WaitForEnd(int ms) { return m_process.waitForFinished(ms); }
    QProcess& process() { return m_process; }

    QStringList reports;

private:
    QProcess m_process;
};

class CallerIdServerExitTest : public ::testing::TestWithParam<ExitCase> {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(m_dir.file("runtime")));
        QFile(m_dir.file("runtime"))
            .setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        CallerIDServerAddress address;
        if (GetParam().failure == Failure::SilentFromTheStart ||
            GetParam().failure == Failure::LostFromTheStart) {
            if (GetParam().failure == Failure::LostFromTheStart)
                m_dropping = std::make_unique<testsupport::DroppingListener>();
            const int port = m_dropping ? m_dropping->port : m_listener.port;
            ASSERT_NE(port, 0);
            address.host = QStringLiteral("127.0.0.1");
            address.port = port;
            address.user = QStringLiteral("TAVROTEST");
            address.password = QStringLiteral("unused");
        } else {
            QString why;
            if (!m_server.Prepare(&why)) {
                if (testsupport::FirebirdRequired())
                    FAIL() << why.toStdString();
                GTEST_SKIP() << why.toStdString();
            }
            address = m_server.address;
        }
        ResetFoundationGlobals();
        ConsoleSettings settings;
        settings.Reset();
        address.timeoutSeconds = kExitTimeoutSeconds;
        testsupport::UseFirebirdServer(settings, address);
        ASSERT_TRUE(ConsoleSettingsParser(ConsoleSettingsFilePath()).Save(settings));
        // The timeout is an optional key, which the settings record does not write.
        ConfigParser file(true);
        ASSERT_TRUE(file.read(ConsoleSettingsFilePath()));
        ASSERT_TRUE(file.set_uint(kSettingsSectionCallerId, "DbmsConnectTimeout", kExitTimeoutSeconds));
        ASSERT_TRUE(file.write(ConsoleSettingsFilePath(), true));
        ResetFoundationGlobals();
        ASSERT_TRUE(::TavroDemoCOPSimulator::SaveDemoAccounts(
            m_dir.file("accounts.ini"),
            {{kExitUser, ::TavroDemoCOPSimulator::DemoPasswordDigest(QString::fromLatin1(kExitPassword)),
              true}}));
    }
    void TearDown() override {
        // The server goes on whatever the test found.
        if (m_paused)
            m_server.Control("resume");
        ResetFoundationGlobals();
    }

    void Pause() {
        QString why;
        m_paused = m_server.Control("pause", &why);
        ASSERT_TRUE(m_paused) << why.toStdString();
    }

    testsupport::TempDir m_dir;
    testsupport::EnvOverride m_registry{"TAVRO_REGISTRY", m_dir.file("registry").toLocal8Bit()};
    testsupport::EnvOverride m_data{"XDG_DATA_HOME", m_dir.file("data").toLocal8Bit()};
    testsupport::EnvOverride m_config{"XDG_CONFIG_HOME", m_dir.file("config").toLocal8Bit()};
    testsupport::EnvOverride m_runtime{"XDG_RUNTIME_DIR", m_dir.file("runtime").toLocal8Bit()};
    testsupport::EnvOverride m_accounts{"TAVRO_DEMO_ACCOUNTS", m_dir.file("accounts.ini").toLocal8Bit()};
    testsupport::SilentListener m_listener;
    std::unique_ptr<testsupport::DroppingListener> m_dropping;
    testsupport::FirebirdTestServer m_server;
    bool m_paused = false;
};

TEST_P(CallerIdServerExitTest, TheProgramEndsInTimeAndCleanly) {
    DrivenProgram program(m_dir.path());
    ASSERT_TRUE(program.Start()) << program.process().errorString().toStdString();
    ASSERT_TRUE(
        program.Do(QStringLiteral("login|%1|%2").arg(kExitUser, kExitPassword), QStringLiteral("logged-in")))
        << program.reports.join(u'\n').toStdString();

    if (GetParam().failure == Failure::PausedWhileIdle || GetParam().failure == Failure::PausedDuringAList)
        Pause();
    if (GetParam().failure == Failure::PausedDuringAList) {
        ASSERT_TRUE(program.Do(QStringLiteral("menu|Tools|Caller ID..."), QStringLiteral("done")))
            << program.reports.join(u'\n').toStdString();
        // The list fails in its time (three timeouts), with its message, while the
        // server still holds it.
        QElapsedTimer listing;
        listing.start();
        ASSERT_TRUE(program.Do(QStringLiteral("press|CallerIDDialog|List All"), QStringLiteral("done")))
            << program.reports.join(u'\n').toStdString();
        EXPECT_LT(listing.elapsed(), 3 * kExitTimeoutSeconds * 1000 + kExitMarginMs);
        const QString message = resources::LoadString(IDS_CALLER_ID_CANNOT_OPEN).replace(u'\n', u' ');
        EXPECT_EQ(program.reports.filter(QStringLiteral("box|")),
                  QStringList{QStringLiteral("box|") + message});
    }

    QString exitingAt;
    ASSERT_TRUE(program.Do(QStringLiteral("exit"), QStringLiteral("exiting|"), &exitingAt))
        << program.reports.join(u'\n').toStdString();
    const qint64 limitMs = kExitTimeoutSeconds * 1000 + kExitMarginMs;
    // Beyond the limit only to tell a slow end from a hung one.
    const bool ended = program.WaitForEnd(static_cast<int>(limitMs) + 20000);
    const qint64 tookMs = (std::chrono::duration_cast<std::chrono::nanoseconds>(
                               std::chrono::steady_clock::now().time_since_epoch())
                               .count() -
                           exitingAt.toLongLong()) /
                          1000000;
    ASSERT_TRUE(ended) << "still running " << tookMs << " ms after Exit";
    RecordProperty("exit_ms", std::to_string(tookMs));
    EXPECT_LT(tookMs, limitMs);
    EXPECT_EQ(program.process().exitStatus(), QProcess::NormalExit)
        << "signal " << program.process().exitCode() << "\n"
        << program.process().readAllStandardError().right(4000).toStdString();
    EXPECT_EQ(program.process().exitCode(), 0);
}

INSTANTIATE_TEST_SUITE_P(Servers, CallerIdServerExitTest,
                         ::testing::Values(ExitCase{"SilentFromTheStart", Failure::SilentFromTheStart},
                                           ExitCase{"LostFromTheStart", Failure::LostFromTheStart},
                                           ExitCase{"PausedWhileIdle", Failure::PausedWhileIdle},
                                           ExitCase{"PausedDuringAList", Failure::PausedDuringAList}),
                         [](const ::testing::TestParamInfo<ExitCase>& paramInfo) {
                             return paramInfo.param.name;
                         });

}  // namespace
