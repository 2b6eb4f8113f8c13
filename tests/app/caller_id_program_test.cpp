// The caller-ID database as the program assembles it: made and opened at
// start-up when the settings ask for one, asked for aliases by the activity
// log's texts, and deleted at exit.
#include "app/wiring.h"
#include "console/actlog_link.h"
#include "foundation/console_folders.h"
#include "foundation/console_settings.h"
#include "foundation/foundation_globals.h"
#include "foundation/link.h"
#include "logs/caller_id_db.h"
#include "logs/caller_id_table.h"
#include "logs/logs_globals.h"
#include "logs/recordset_xml.h"
#include "shell/ui/console_app.h"
#include "shell/ui/login_dialog.h"
#include "tests/shell/ui/modal_driver.h"
#include "tests/shell/ui/shell_ui_fixture.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QtTest/QTest>

using testsupport::EnvOverride;
using testsupport::TempDir;

namespace {

// Each test writes its settings and local file first and only then calls RunToLoginAndExit,
// because the database is made during start-up from what is on disk by then.
class CallerIdProgramTest : public ShellUiTest {
protected:
    void SetUp() override {
        ShellUiTest::SetUp();
        ResetFoundationGlobals();
        ResetLogsGlobals();
    }
    // Undoes SetUp in reverse, so the base fixture is torn down last.
    void TearDown() override {
        ResetLogsGlobals();
        ResetFoundationGlobals();
        ShellUiTest::TearDown();
    }

    void WriteSettings(const char* databaseType) {
        ConsoleSettings settings;
        settings.Reset();
        settings.CallerIDDatabaseType = QString::fromLatin1(databaseType);
        // A failed ASSERT here returns from this helper only; the test body still runs on.
        ASSERT_TRUE(ConsoleSettingsParser(ConsoleSettingsFilePath()).Save(settings));
        // Resets the globals again after the save, so that the run starts from the file rather
        // than from state left by writing it.
        ResetFoundationGlobals();
    }

    // A local file with one entry for every channel.
    static void WriteLocalFile() {
        CallerIDRecord record;
        record.RecordId = 1;
        record.Alias = QStringLiteral("Engine 42");
        record.Type = QStringLiteral("Mobile");
        record.ID = QStringLiteral("0042");
        // -1 stands for every channel: the lookup below asks for channel 7 and still expects this
        // entry.
        record.Channel = -1;
        CallerIdTable table;
        ASSERT_TRUE(table.Append(record));
        ASSERT_TRUE(testsupport::writeFile(GetConsoleFolder(kFolderCallerId) + "/callerIdLocal.xml",
                                           recordset::Write(table.ToDocument())));
    }

    // All flags start false, so in the Local test a login that never came up fails the
    // expectations.
    struct SeenAtLogin {
        bool database = false;
        bool open = false;
        bool aliasFound = false;
        QString alias;
    };

    // Runs the program up to its login and presses Exit there, noting what the
    // database looked like while the login was up.
    SeenAtLogin RunToLoginAndExit() {
        SeenAtLogin seen;
        // Set up before Run, which does not return until the login has been answered. The lambda
        // fills seen by reference while this function is still on the stack.
        testsupport::WhenModal([&seen](QWidget* dialog) {
            seen.database = g_pCallerIDDB != nullptr;
            seen.open = g_pCallerIDDB && g_pCallerIDDB->IsOpen();
            seen.aliasFound = tavro::Link<console::ActLogLink>().LookupCallerIdAlias(
                QStringLiteral("Mobile"), QStringLiteral("0042"), 7, &seen.alias);
            // The cast is unchecked: the first modal dialog of the run has to be the login.
            QTest::mouseClick(static_cast<LoginDialog*>(dialog)->control(LoginDialog::IDC_EXIT),
                              Qt::LeftButton);
        });
        CConsoleApp app;
        app.Run();
        return seen;
    }

    // Declared first because the overrides below build their paths from it; it is also destroyed
    // after them.
    TempDir m_dir;
    EnvOverride m_registry{"TAVRO_REGISTRY", m_dir.file("registry").toLocal8Bit()};
    EnvOverride m_xdg{"XDG_DATA_HOME", m_dir.file("data").toLocal8Bit()};
    app::Program m_program;
};

TEST_F(CallerIdProgramTest, LocalDatabaseOpensAtStartUpAnswersAliasesAndGoesAtExit) {
    WriteSettings("Local");
    WriteLocalFile();
    const SeenAtLogin seen = RunToLoginAndExit();
    EXPECT_TRUE(seen.database);
    EXPECT_TRUE(seen.open);
    EXPECT_TRUE(seen.aliasFound);
    EXPECT_EQ(seen.alias, QStringLiteral("Engine 42"));
    // Since seen.database was true at the login, null here means deleted, not never made.
    EXPECT_EQ(g_pCallerIDDB, nullptr);
}

TEST_F(CallerIdProgramTest, NoDatabaseWhenTheSettingsSayNone) {
    WriteSettings("None");
    // The matching entry is on disk all the same, so a failed lookup comes from the setting and
    // not from a lack of data.
    WriteLocalFile();
    const SeenAtLogin seen = RunToLoginAndExit();
    EXPECT_FALSE(seen.database);
    EXPECT_FALSE(seen.aliasFound);
    EXPECT_EQ(g_pCallerIDDB, nullptr);
}

}  // namespace
