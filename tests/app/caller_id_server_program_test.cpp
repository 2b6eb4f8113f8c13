// The caller-ID database in mode "Server" through the program, against the
// Firebird test server (tests/support/firebird_test_server.h): entries added,
// changed and deleted in the caller-ID window with the operator's keys and
// clicks are what the server holds; a change to an entry another console
// changed first is refused with its message and the row shows the entry as
// listed again; the link lost while the window waits for the server ends the
// window after its wait, and a deletion of several entries goes no further; and
// after the program starts again, aliases resolve from the copy of the server
// taken at start-up, without a database check.
#include "tests/app/caller_id_window_fixture.h"

#include "app/wiring.h"
#include "console/actlog_link.h"
#include "console/msg.h"
#include "console/msg_types.h"
#include "logs/caller_id_server_db.h"
#include "shell/ui/console_app.h"
#include "shell/ui/login_dialog.h"
#include "tests/shell/ui/modal_driver.h"
#include "tests/shell/ui/shell_ui_fixture.h"
#include "tests/support/firebird_test_server.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <functional>
#include <string>

namespace {

CallerIDRecord Record(const char* alias, const char* type, const char* id, int channel) {
    CallerIDRecord record;
    record.Alias = QString::fromUtf8(alias);
    record.Type = QString::fromLatin1(type);
    record.ID = QString::fromLatin1(id);
    record.Channel = channel;
    return record;
}

// "Alias/Type/ID/Channel" of each entry the server holds, in the list's order,
// read by a connection of its own (another console).
std::vector<std::string> OnServer(const CallerIDServerAddress& address) {
    CallerIDServerDB other;
    EXPECT_TRUE(other.Connect(address));
    CallerIDServerQuery query;
    CallerIDDB::BuildServerSelect(query, nullptr);
    CallerIDRecordList records;
    EXPECT_TRUE(other.Select(query, records));
    std::vector<std::string> rows;
    for (const CallerIDRecord& r : records)
        rows.push_back(QStringLiteral("%1/%2/%3/%4").arg(r.Alias, r.Type, r.ID).arg(r.Channel).toStdString());
    return rows;
}

class CallerIdServerWindowTest : public CallerIdWindowProgramTest {
protected:
    void SetUp() override {
        CallerIdWindowProgramTest::SetUp();
        QString why;
        if (!server.Prepare(&why)) {
            if (testsupport::FirebirdRequired())
                FAIL() << why.toStdString();
            GTEST_SKIP() << why.toStdString();
        }
    }

    // The program's database in mode "Server", opened as start-up opens it.
    void OpenServerDatabase() {
        g_consoleSettings.Reset();
        testsupport::UseFirebirdServer(g_consoleSettings, server.address);
        tavro::Link<shell::CallerIdDatabaseLink>().OpenCallerIdDatabase();
        ASSERT_TRUE(g_pCallerIDDB && g_pCallerIDDB->IsOpen());
    }

    // Another console adds an entry.
    CallerIDRecord AddElsewhere(CallerIDRecord record) {
        CallerIDServerDB other;
        EXPECT_TRUE(other.Connect(server.address));
        EXPECT_TRUE(other.Insert(record));
        return record;
    }

    // Replaces the text of the cell's edit as the operator types it.
    void TypeInto(CallerIDDialog* window, int row, int column, const QString& text) {
        ClickCell(window, row, column);
        Key(window, Qt::Key_Return);
        ASSERT_NE(window->FloatingEdit(), nullptr);
        window->FloatingEdit()->selectAll();
        QTest::keyClicks(window->FloatingEdit(), text);
        Key(window, Qt::Key_Return);
    }

    testsupport::FirebirdTestServer server;
};

TEST_F(CallerIdServerWindowTest, EntriesAddedChangedAndDeletedInTheWindowAreWhatTheServerHolds) {
    OpenServerDatabase();
    LogInAs(kSuperUser, kSuperPassword);
    const int channel = CallerIdChannelChoices().at(0).channel;
    const std::string onChannel = "/" + std::to_string(channel);
    CallerIDDialog* window = OpenWindow();
    ASSERT_NE(window, nullptr);
    Click(window, CallerIDDialog::IDC_LIST_ALL);
    EXPECT_EQ(window->StatusText(), QStringLiteral("0 Records"));

    // A new entry, typed in and left.
    Click(window, CallerIDDialog::IDC_NEW);
    Key(window, Qt::Key_Return);
    ASSERT_NE(window->FloatingEdit(), nullptr);
    QTest::keyClicks(window->FloatingEdit(), QStringLiteral("Rescue 9"));
    Key(window, Qt::Key_Tab);
    Choose(window->FloatingCombo(), CALLER_ID_PORTABLE);
    Key(window, Qt::Key_Tab);
    QTest::keyClicks(window->FloatingEdit(), QStringLiteral("12"));
    Key(window, Qt::Key_Tab);
    Choose(window->FloatingCombo(), channel);
    EXPECT_TRUE(OnServer(server.address).empty());  // nothing saved while the row is current
    Key(window, Qt::Key_Tab);
    EXPECT_EQ(OnServer(server.address), std::vector<std::string>{"Rescue 9/Portable/0012" + onChannel});
    const QString recordId = window->CellText(0, CallerIDDialog::kRecIdColumn);
    EXPECT_GT(recordId.toLongLong(), 0);
    EXPECT_EQ(window->StatusText(), QStringLiteral("1 Records"));

    // Changed: alias and ID, saved when another row becomes current.
    TypeInto(window, 0, CallerIDDialog::kAliasColumn, QStringLiteral("Rescue 10"));
    TypeInto(window, 0, CallerIDDialog::kIdColumn, QStringLiteral("7"));
    EXPECT_EQ(OnServer(server.address), std::vector<std::string>{"Rescue 9/Portable/0012" + onChannel});
    ClickCell(window, 1, CallerIDDialog::kAliasColumn);
    EXPECT_EQ(OnServer(server.address), std::vector<std::string>{"Rescue 10/Portable/0007" + onChannel});
    // Listed again, it is the same entry.
    Click(window, CallerIDDialog::IDC_LIST_ALL);
    EXPECT_EQ(window->CellText(0, CallerIDDialog::kRecIdColumn), recordId);
    EXPECT_EQ(window->CellText(0, CallerIDDialog::kIdColumn), QStringLiteral("0007"));

    // Deleted after the question.
    ClickCell(window, 0, CallerIDDialog::kAliasColumn);
    msgbox::QueueAnswer(IDYES);
    Click(window, CallerIDDialog::IDC_DELETE);
    EXPECT_TRUE(OnServer(server.address).empty());
    EXPECT_EQ(window->Grid()->rowCount(), 1);
    EXPECT_EQ(window->StatusText(), QStringLiteral("0 Records"));
    // The question was the only box.
    ASSERT_EQ(msgbox::AskedBoxes().size(), 1);
    EXPECT_EQ(msgbox::AskedBoxes()[0].text, QStringLiteral("Do you want to delete the selected items?"));
}

TEST_F(CallerIdServerWindowTest, AChangeToAnEntryAnotherConsoleChangedFirstIsRefusedAndTheRowRestored) {
    OpenServerDatabase();
    LogInAs(kSuperUser, kSuperPassword);
    const int channel = CallerIdChannelChoices().at(0).channel;
    const CallerIDRecord tower = AddElsewhere(Record("Tower", "Mobile", "0100", channel));
    AddElsewhere(Record("Unit 12", "Mobile", "0012", channel));
    CallerIDDialog* window = OpenWindow();
    ASSERT_NE(window, nullptr);
    Click(window, CallerIDDialog::IDC_LIST_ALL);
    ASSERT_EQ(Column(window, CallerIDDialog::kAliasColumn), (QStringList{"Unit 12", "Tower"}));

    // After the window listed it, another console changes "Tower".
    {
        CallerIDServerDB other;
        ASSERT_TRUE(other.Connect(server.address));
        CallerIDRecord changed = tower;
        changed.ID = QStringLiteral("0101");
        ASSERT_TRUE(other.Update(tower, changed));
    }
    // This console's change of the row as it was listed is refused when the row is left.
    TypeInto(window, 1, CallerIDDialog::kAliasColumn, QStringLiteral("Tower B"));
    EXPECT_EQ(window->CellText(1, CallerIDDialog::kAliasColumn), QStringLiteral("Tower B"));
    msgbox::QueueAnswer(IDOK);
    ClickCell(window, 0, CallerIDDialog::kAliasColumn);
    ASSERT_EQ(msgbox::AskedBoxes().size(), 1);
    EXPECT_EQ(msgbox::AskedBoxes()[0].text,
              QStringLiteral("Failed to modify this item.\nClick the \"List All\" button and try again."));
    EXPECT_EQ(window->CellText(1, CallerIDDialog::kAliasColumn), QStringLiteral("Tower"));
    EXPECT_EQ(window->CellText(1, CallerIDDialog::kIdColumn), QStringLiteral("0100"));
    EXPECT_EQ(window->RowData(1), channel);
    const std::string onChannel = "/" + std::to_string(channel);
    EXPECT_EQ(OnServer(server.address),
              (std::vector<std::string>{"Unit 12/Mobile/0012" + onChannel, "Tower/Mobile/0101" + onChannel}));

    // List All shows the other console's change; a change of that goes through.
    Click(window, CallerIDDialog::IDC_LIST_ALL);
    EXPECT_EQ(window->CellText(1, CallerIDDialog::kIdColumn), QStringLiteral("0101"));
    TypeInto(window, 1, CallerIDDialog::kAliasColumn, QStringLiteral("Tower B"));
    ClickCell(window, 0, CallerIDDialog::kAliasColumn);
    EXPECT_EQ(msgbox::AskedBoxes().size(), 1);
    EXPECT_EQ(OnServer(server.address), (std::vector<std::string>{"Unit 12/Mobile/0012" + onChannel,
                                                                  "Tower B/Mobile/0101" + onChannel}));
}

// The link goes down while a list waits for a server that stopped answering
// (the wait answers the program's events, the link's among them): the session's
// end takes the window away once the list has returned, never under it, and the
// operator logs in again meanwhile.
TEST_F(CallerIdServerWindowTest, TheLinkLostWhileAListWaitsForTheServerEndsTheWindowAfterTheList) {
    OpenServerDatabase();
    LogInAs(kSuperUser, kSuperPassword);
    CallerIDDialog* window = OpenWindow();
    ASSERT_NE(window, nullptr);
    const QPointer<CallerIDDialog> alive(window);
    struct Paused {
        explicit Paused(const testsupport::FirebirdTestServer& s) : server(s), on(s.Control("pause")) {}
        ~Paused() {
            if (on)
                server.Control("resume");
        }
        const testsupport::FirebirdTestServer& server;
        const bool on;
    } paused(server);
    ASSERT_TRUE(paused.on);
    bool lostWhileListing = false;
    QTimer::singleShot(0, [&] {
        // The first events answered after the click: the list's wait (its cursor is up).
        lostWhileListing = QApplication::overrideCursor() != nullptr;
        testsupport::AnswerNextLogin(QString::fromLatin1(kSuperUser), QString::fromLatin1(kSuperPassword));
        Msg(CABPC_LINK_WITH_COP_DOWN).Dispatch();
    });
    bool windowThereAfterTheList = false;
    {
        QObject watch;
        QObject::connect(window->control<QPushButton>(CallerIDDialog::IDC_LIST_ALL), &QPushButton::clicked,
                         &watch, [&] { windowThereAfterTheList = !alive.isNull(); });
        msgbox::QueueAnswer(IDOK);  // the list's failure
        Click(window, CallerIDDialog::IDC_LIST_ALL);
    }
    EXPECT_TRUE(lostWhileListing);
    EXPECT_TRUE(windowThereAfterTheList);
    EXPECT_EQ(g_pCallerIDDialog, nullptr);
    EXPECT_TRUE(alive && !alive->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
    EXPECT_EQ(g_ConfigState, 3);
}

// The link is lost while the first of two deletions waits for the server: the
// session's end comes in that wait, and the window deletes no more entries and
// asks nothing more, although the next session has begun meanwhile.
TEST_F(CallerIdServerWindowTest, TheLinkLostWhileADeletionWaitsForTheServerDeletesNoMore) {
    OpenServerDatabase();
    LogInAs(kSuperUser, kSuperPassword);
    const int channel = CallerIdChannelChoices().at(0).channel;
    AddElsewhere(Record("Engine 1", "Portable", "0001", channel));
    AddElsewhere(Record("Engine 2", "Portable", "0002", channel));
    CallerIDDialog* window = OpenWindow();
    ASSERT_NE(window, nullptr);
    Click(window, CallerIDDialog::IDC_LIST_ALL);
    ASSERT_EQ(window->Grid()->rowCount(), 3);
    ClickCell(window, 0, CallerIDDialog::kAliasColumn);
    QTableWidget* grid = window->Grid();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ShiftModifier,
                      grid->visualRect(grid->model()->index(1, CallerIDDialog::kAliasColumn)).center());
    msgbox::ResetAnswerQueue();
    ASSERT_TRUE(server.Control("pause"));
    bool lostWhileDeleting = false;
    QTimer::singleShot(0, [&] {
        // The first events answered after the question: the first deletion's wait.
        lostWhileDeleting = QApplication::overrideCursor() != nullptr;
        testsupport::AnswerNextLogin(QString::fromLatin1(kSuperUser), QString::fromLatin1(kSuperPassword));
        Msg(CABPC_LINK_WITH_COP_DOWN).Dispatch();
        // The server answers that deletion once the session has ended.
        QTimer::singleShot(200, [this] { server.Control("resume"); });
    });
    msgbox::QueueAnswer(IDYES);
    Click(window, CallerIDDialog::IDC_DELETE);
    server.Control("resume");
    EXPECT_TRUE(lostWhileDeleting);
    EXPECT_EQ(OnServer(server.address).size(), 1u);
    // The question was the only box.
    ASSERT_EQ(msgbox::AskedBoxes().size(), 1u);
    EXPECT_EQ(msgbox::AskedBoxes()[0].text, QStringLiteral("Do you want to delete the selected items?"));
    EXPECT_EQ(g_pCallerIDDialog, nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(g_ConfigState, 3);
}

// Two starts of the program over one data folder and settings file in mode "Server".
class CallerIdServerRestartTest : public ShellUiTest {
protected:
    void SetUp() override {
        ShellUiTest::SetUp();
        ResetFoundationGlobals();
        ResetLogsGlobals();
        QString why;
        if (!server.Prepare(&why)) {
            if (testsupport::FirebirdRequired())
                FAIL() << why.toStdString();
            GTEST_SKIP() << why.toStdString();
        }
        ConsoleSettings settings;
        settings.Reset();
        testsupport::UseFirebirdServer(settings, server.address);
        ASSERT_TRUE(ConsoleSettingsParser(ConsoleSettingsFilePath()).Save(settings));
        ResetFoundationGlobals();
    }
    void TearDown() override {
        ResetLogsGlobals();
        ResetFoundationGlobals();
        ShellUiTest::TearDown();
    }

    // Runs the program up to its login, runs atLogin there and presses Exit.
    void RunToLoginAndExit(const std::function<void()>& atLogin) {
        bool reached = false;
        testsupport::WhenModal([&](QWidget* dialog) {
            reached = true;
            atLogin();
            QTest::mouseClick(static_cast<LoginDialog*>(dialog)->control(LoginDialog::IDC_EXIT),
                              Qt::LeftButton);
        });
        CConsoleApp app;
        app.Run();
        EXPECT_TRUE(reached);
        EXPECT_EQ(g_pCallerIDDB, nullptr);
    }

    testsupport::FirebirdTestServer server;
    testsupport::TempDir m_dir;
    testsupport::EnvOverride m_registry{"TAVRO_REGISTRY", m_dir.file("registry").toLocal8Bit()};
    testsupport::EnvOverride m_xdg{"XDG_DATA_HOME", m_dir.file("data").toLocal8Bit()};
    app::Program m_program;
};

TEST_F(CallerIdServerRestartTest, AfterARestartAliasesResolveFromTheCopyTakenAtStartUp) {
    bool added = false;
    RunToLoginAndExit([&added] {
        CallerIDRecord record = Record("Engine 42", "Mobile", "0042", 7);
        added = g_pCallerIDDB && g_pCallerIDDB->IsOpen() && g_pCallerIDDB->AddEntry(record);
    });
    ASSERT_TRUE(added);
    // While the program is down, another console adds an entry for every channel.
    {
        CallerIDServerDB other;
        ASSERT_TRUE(other.Connect(server.address));
        CallerIDRecord record = Record("Ladder 3", "Portable", "0003", -1);
        ASSERT_TRUE(other.Insert(record));
    }

    // Started again: both resolve while the login is up, before anything else ran.
    bool found[2] = {false, false};
    QString alias[2];
    RunToLoginAndExit([&found, &alias] {
        console::ActLogLink& aliases = tavro::Link<console::ActLogLink>();
        found[0] =
            aliases.LookupCallerIdAlias(QStringLiteral("Mobile"), QStringLiteral("0042"), 7, &alias[0]);
        found[1] =
            aliases.LookupCallerIdAlias(QStringLiteral("Portable"), QStringLiteral("0003"), 12, &alias[1]);
    });
    EXPECT_TRUE(found[0]);
    EXPECT_EQ(alias[0], QStringLiteral("Engine 42"));
    EXPECT_TRUE(found[1]);
    EXPECT_EQ(alias[1], QStringLiteral("Ladder 3"));
}

}  // namespace
