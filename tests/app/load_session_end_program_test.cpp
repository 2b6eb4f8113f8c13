// A configuration load that waits (the speed dial's loading dialog reading a
// long list, the page list's error box) while the back-end ends the session,
// through the assembled program with the simulator: the load runs from the
// login dialog (a file picked from its list, or the file the login store
// remembers) or from Console > Load Configuration, and the session ends in
// each of the back-end's three ways. As the next login dialog opens, the load
// has stopped where it was: no configuration, no page, nothing sent to the
// back-end since the end, and no file written (the old-format configuration
// it was loading, the lists and the login store are as they were).

#include "console/console_state.h"
#include "console/enable_disable_data.h"
#include "foundation/console_folders.h"
#include "foundation/foundation_globals.h"
#include "foundation/user_config_login_manager.h"
#include "paging/page_list_file.h"
#include "paging/speed_dial_list.h"
#include "paging/speed_dial_rules.h"
#include "shell/config_file.h"
#include "shell/config_page_recorder.h"
#include "shell/paging_links.h"
#include "shell/ui/logout_dialog.h"
#include "shell/ui/message_box_dlg.h"
#include "shell/ui/open_dialogs.h"
#include "shell/ui/open_file_dialog.h"
#include "shell/window_message.h"
#include "tests/app/back_end_session_ends.h"
#include "tests/app/load_wait_moments.h"
#include "tests/app/program_session_fixture.h"
#include "tests/foundation/file_size_limit.h"
#include "tests/support/program_login.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

const char kLoadEndUser[] = "FENWICKDALE";
const char kLoadEndPassword[] = "fenwick-demo";
// The file every login that is not under test loads, in the current format.
const char kCurrentFile[] = "lines.dmo";
// The file the load under test reads: of an older format, which a finished load converts.
const char kOldFile[] = "older.dmo";
const char kOldFileBackup[] = "older000.bak";
// A name the login store may remember with no file behind it: the login offers its list.
const char kMissingFile[] = "gone.dmo";

// Where the load waits when the session ends.
enum class LoadWait { SpeedDialList, PageListErrorBox };
// Where the load runs from.
enum class LoadFrom { LoginList, LoginRemembered, LoadCommand };

struct LoadCase {
    const char* name;
    LoadFrom from;
};

constexpr LoadCase kLoadCases[] = {
    {"the file picked from the login's list", LoadFrom::LoginList},
    {"the file the login store remembers", LoadFrom::LoginRemembered},
    {"Console > Load Configuration", LoadFrom::LoadCommand},
};

// What the console is like as the next login dialog opens.
struct AtNextLogin {
    bool seen = false;
    int configState = -1;
    int pages = -1;
    bool configPresent = true;
    std::vector<testsupport::SentMsg> sent;
    bool oldFileWhole = false;
    bool backupMade = true;
    bool listWhole = false;
    bool damagedListCopy = true;
    bool pageListWhole = false;
    bool loginStoreWhole = false;
};

class LoadSessionEndTest : public ProgramSessionTest {
protected:
    void SetUp() override {
        ProgramSessionTest::SetUp();
        ResetFoundationGlobals();
        PrepareFolders();
        if (HasFatalFailure())
            return;
        configFolder = GetConsoleFolder(kFolderConfigFiles);
        pages.tabPages.push_back({"Lines", 100, {{175, "0 5 5"}, {175, "1 5 30"}, {1000, "3 60 5"}}});
        ASSERT_TRUE(shell::WriteConfigurationFile(ConfigPath(kCurrentFile), pages));
        ASSERT_TRUE(QDir().mkpath(GetConsoleFolder(kFolderSpeedDial)));
        listPath = GetConsoleFolder(kFolderSpeedDial) + QStringLiteral("/Spddial.xml");
        WriteLongList();
        MakeProgram(kLoadEndUser, kLoadEndPassword, false);
        if (HasFatalFailure())
            return;
        pageListPath = paging::PageListFilePath();
        // The application's start-up creates the paging and speed-dial dialogs hidden.
        tavro::Link<shell::PagingWindowsLink>().CreateHiddenDialogs(frame);
        msgbox::ResetAnswerQueue();
        // Every login dialog is answered once its run has started, in whichever loop
        // it runs; a console the back-end disabled is enabled again, and its login
        // starts again.
        loginAnswers.emplace([this](LoginDialog* login) {
            if (atLoginShown)
                atLoginShown();
            QTimer::singleShot(0, login, [this, login] {
                if (!login->isVisible())
                    return;
                if (g_ConsoleNodeId != -1 && g_EnableDisableData &&
                    !g_EnableDisableData->IsConsoleEnabled(g_ConsoleNodeId)) {
                    testsupport::BackEndEnablesThisConsole().Dispatch();
                    return;
                }
                if (beforeLoginAnswer)
                    std::exchange(beforeLoginAnswer, nullptr)();
                testsupport::AnswerLogin(login, QString::fromLatin1(kLoadEndUser),
                                         QString::fromLatin1(kLoadEndPassword), pickFromList);
            });
        });
    }
    void TearDown() override {
        loginAnswers.reset();
        fileSizeLimit.reset();
        msgbox::ResetAnswerQueue();
        ProgramSessionTest::TearDown();
        ResetFoundationGlobals();
    }

    QString ConfigPath(const char* name) const { return configFolder + QLatin1Char('/') + name; }

    // Two tabs of 5000 entries each: the walk takes long enough to be ended on its way.
    void WriteLongList() {
        XMLSpeedDialList writer;
        writer.StartDocument();
        for (int tab = 0; tab < 2; ++tab) {
            writer.GoToRoot();
            writer.WriteTab(QStringLiteral("Tab %1").arg(tab + 1));
            for (int i = 0; i < paging::kSpdMaxEntriesPerTab; ++i) {
                writer.WriteEntry(QStringLiteral("Entry %1").arg(i, 4, 10, QLatin1Char('0')),
                                  QStringLiteral("555%1").arg(i), 0, 255, QString(), QString(), -1);
                writer.GoToParent();
            }
        }
        ASSERT_NE(writer.Save(listPath), 0);
        list = testsupport::readFile(listPath);
    }

    // The old-format file afresh, with no backup of it, and a page list of the
    // old layout (which a load saves again at once) when the load waits in its box.
    void PrepareFiles(LoadWait wait) {
        QFile::remove(ConfigPath(kOldFileBackup));
        ASSERT_TRUE(shell::WriteConfigurationFile(ConfigPath(kOldFile), pages));
        {
            QFile file(ConfigPath(kOldFile));
            ASSERT_TRUE(file.open(QIODevice::Append));
            const QString text = QStringLiteral("[SETTING - 2925]\r\n1\r\n");
            file.write(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
        }
        oldFile = testsupport::readFile(ConfigPath(kOldFile));
        QFile::remove(pageListPath);
        if (wait == LoadWait::PageListErrorBox) {
            ASSERT_TRUE(testsupport::writeFile(
                pageListPath, testsupport::utf16File(QStringLiteral(
                                  "[PAGE_LIST_BEGIN_TAB_0 - 2800]\r\nFirst\r\n"
                                  "\"N\"\"3\"\"123\"\"255\"\"255\"\"255\"\r\n[END TAB]\r\n"))));
        }
        pageList = testsupport::readFile(pageListPath);
    }

    void Remember(const char* name) {
        ASSERT_TRUE(g_pLoginManager->SetUserConfigFile(QString::fromLatin1(kLoadEndUser),
                                                       QString::fromLatin1(name), kDemoLogins));
    }

    // Runs the program's events until the console is logged in again after the end.
    void RunUntilLoggedInAgain() {
        for (int i = 0; i < 2000 && !(atNextLogin.seen && g_ConfigState == 3 && frame->isVisible() &&
                                      !g_pLoginDialog && !g_pLoadingConfig);
             ++i)
            QTest::qWait(5);
        for (int i = 0; i < 4; ++i)
            QCoreApplication::sendPostedEvents();
    }

    void LogInWith(const char* file) {
        Remember(file);
        shell::PostWindowMessage(frame, WM_STARTLOGIN);
        for (int i = 0; i < 2000 && !(g_ConfigState == 3 && frame->isVisible() && !g_pLoadingConfig); ++i)
            QTest::qWait(5);
        ASSERT_EQ(g_ConfigState, 3);
    }

    // Console > Logout answered Yes: the next login is asked for.
    void LogOut() {
        testsupport::AnswerNextLogoutYes();
        QAction* logout = ShownMenuItem(ID_CONSOLE_LOGOUT);
        ASSERT_NE(logout, nullptr);
        logout->trigger();
        ASSERT_EQ(g_ConfigState, 0);
    }

    // Loads the old-format file from where c says, the session ending the way
    // end says while the load waits in wait (then, when given, the back-end's
    // next message at once, which asks for a login again); then the next login
    // logs in with the current file.
    void EndDuringLoad(const LoadCase& c, const testsupport::BackEndSessionEnd& end, LoadWait wait,
                       const std::function<Msg()>& then = {}) {
        PrepareFiles(wait);
        if (HasFatalFailure())
            return;
        if (c.from == LoadFrom::LoadCommand && g_ConfigState != 3) {
            LogInWith(kCurrentFile);
            if (HasFatalFailure())
                return;
        }
        Remember(c.from == LoadFrom::LoginRemembered ? kOldFile
                 : c.from == LoadFrom::LoginList     ? kMissingFile
                                                     : kCurrentFile);
        pickFromList = QString::fromLatin1(kOldFile);
        const QByteArray loginStore = testsupport::readFile(dir.file("login.ini"));

        atNextLogin = {};
        bool ended = false;
        std::size_t sentAtEnd = 0;
        const auto endNow = [&] {
            ended = true;
            sentAtEnd = spy.sent.size();
            end.message().Dispatch();
            if (then)
                then().Dispatch();
        };
        const auto writesFail = [this] { fileSizeLimit.emplace(16); };
        atLoginShown = [&] {
            if (!ended || atNextLogin.seen)
                return;
            atNextLogin.seen = true;
            atNextLogin.configState = g_ConfigState;
            atNextLogin.pages = doc->PageCount();
            atNextLogin.configPresent = doc->ConfigurationPresent();
            atNextLogin.sent.assign(spy.sent.begin() + static_cast<std::ptrdiff_t>(sentAtEnd),
                                    spy.sent.end());
            atNextLogin.oldFileWhole = testsupport::readFile(ConfigPath(kOldFile)) == oldFile;
            atNextLogin.backupMade = QFile::exists(ConfigPath(kOldFileBackup));
            atNextLogin.listWhole = testsupport::readFile(listPath) == list;
            atNextLogin.damagedListCopy = QFile::exists(listPath + QStringLiteral(".damaged"));
            atNextLogin.pageListWhole = testsupport::readFile(pageListPath) == pageList;
            atNextLogin.loginStoreWhole = testsupport::readFile(dir.file("login.ini")) == loginStore;
            // The login after the end logs in with the current file.
            pickFromList = QString::fromLatin1(kCurrentFile);
            Remember(kCurrentFile);
        };
        std::optional<testsupport::AtFirstTabLoaded> atFirstTab;
        bool boxShown = false;
        testsupport::EachShown<MessageBoxDlg> boxes([&](MessageBoxDlg* box) {
            if (wait == LoadWait::PageListErrorBox && !ended) {
                // The page list's save refused: the session ends while its box is up.
                boxShown = true;
                fileSizeLimit.reset();
                endNow();
                return;
            }
            // No other box is this test's: each one is answered once it runs.
            QTimer::singleShot(0, box, [box] { box->done(IDOK); });
        });
        if (wait == LoadWait::SpeedDialList)
            atFirstTab.emplace(endNow);

        if (c.from == LoadFrom::LoadCommand) {
            testsupport::WhenModal([this, writesFail, wait](QWidget* dialog) {
                auto* files = qobject_cast<shell::OpenFileDialog*>(dialog);
                ASSERT_NE(files, nullptr);
                auto* edit = files->control<QLineEdit>(shell::OpenFileDialog::IDC_FILE_NAME);
                edit->selectAll();
                QTest::keyClicks(edit, QStringLiteral("older"));
                if (wait == LoadWait::PageListErrorBox)
                    writesFail();
                QTest::mouseClick(files->control<QPushButton>(IDOK), Qt::LeftButton);
            });
            QAction* load = ShownMenuItem(ID_CONSOLE_LOAD);
            ASSERT_NE(load, nullptr);
            ASSERT_TRUE(load->isEnabled());
            load->trigger();
        } else {
            if (wait == LoadWait::PageListErrorBox)
                beforeLoginAnswer = writesFail;
            if (g_ConfigState == 3)
                LogOut();
            else
                shell::PostWindowMessage(frame, WM_STARTLOGIN);
        }
        RunUntilLoggedInAgain();
        fileSizeLimit.reset();
        beforeLoginAnswer = nullptr;
        atLoginShown = nullptr;

        ASSERT_TRUE(ended) << "the load never waited";
        EXPECT_TRUE(wait != LoadWait::PageListErrorBox || boxShown);
        ASSERT_TRUE(atNextLogin.seen) << "no login after the end";
        EXPECT_EQ(atNextLogin.configState, 0);
        EXPECT_EQ(atNextLogin.pages, 0);
        EXPECT_FALSE(atNextLogin.configPresent);
        EXPECT_EQ(atNextLogin.sent, std::vector<testsupport::SentMsg>{});
        EXPECT_TRUE(atNextLogin.oldFileWhole);
        EXPECT_FALSE(atNextLogin.backupMade);
        EXPECT_TRUE(atNextLogin.listWhole);
        EXPECT_FALSE(atNextLogin.damagedListCopy);
        EXPECT_TRUE(atNextLogin.pageListWhole);
        EXPECT_TRUE(atNextLogin.loginStoreWhole);
        // The login after it logs in as usual, and nothing of the stopped load
        // comes after it either.
        EXPECT_EQ(g_ConfigState, 3);
        EXPECT_TRUE(doc->ConfigurationPresent());
        EXPECT_EQ(doc->Path(), ConfigPath(kCurrentFile));
        EXPECT_EQ(doc->PageCount(), 1);
        EXPECT_TRUE(testsupport::readFile(ConfigPath(kOldFile)) == oldFile);
        EXPECT_FALSE(QFile::exists(ConfigPath(kOldFileBackup)));
    }

    void EveryCaseAndEveryEnd(LoadWait wait) {
        for (const LoadCase& c : kLoadCases) {
            for (const testsupport::BackEndSessionEnd& end : testsupport::BackEndSessionEnds()) {
                SCOPED_TRACE(std::string(c.name) + ", " + end.name);
                EndDuringLoad(c, end, wait);
                if (HasFatalFailure())
                    return;
            }
        }
    }

    QString configFolder;
    QString listPath;
    QString pageListPath;
    shell::ConfigPageRecorder pages;
    QByteArray list;
    QByteArray oldFile;
    QByteArray pageList;
    std::optional<testsupport::EachShown<LoginDialog>> loginAnswers;
    // Runs as each login dialog shows, before it is answered.
    std::function<void()> atLoginShown;
    // The entry the login picks when it offers its list.
    QString pickFromList = QString::fromLatin1(kCurrentFile);
    // Runs once, just before the next login dialog is answered.
    std::function<void()> beforeLoginAnswer;
    // File writes fail while it is set.
    std::optional<testsupport::FileSizeLimit> fileSizeLimit;
    AtNextLogin atNextLogin;
};

TEST_F(LoadSessionEndTest, ASessionEndedWhileTheSpeedDialListLoadsStopsTheLoadWhereItIs) {
    EveryCaseAndEveryEnd(LoadWait::SpeedDialList);
}

TEST_F(LoadSessionEndTest, ASessionEndedWhileAnErrorBoxOfTheLoadIsUpStopsTheLoadWhereItIs) {
    EveryCaseAndEveryEnd(LoadWait::PageListErrorBox);
}

// Two of the back-end's messages in a row while the login's load waits, each
// ending the login and asking for the next one: the second request waits
// behind the login the first one starts, which runs alone and logs in.
TEST_F(LoadSessionEndTest, TwoEndsWhileTheLoginLoadsStopTheLoadAndOneLoginFollows) {
    const std::vector<testsupport::BackEndSessionEnd> ends = testsupport::BackEndSessionEnds();
    const struct {
        const char* name;
        const testsupport::BackEndSessionEnd& end;
        std::function<Msg()> then;
    } pairs[] = {
        {"this console disabled, then enabled again", ends[2], testsupport::BackEndEnablesThisConsole},
        {"this console removed by a live update, then the link lost", ends[0], ends[1].message},
    };
    int loginsAlive = 0;
    int mostAlive = 0;
    testsupport::EachShown<LoginDialog> countLogins([&](LoginDialog* login) {
        mostAlive = std::max(mostAlive, ++loginsAlive);
        QObject::connect(login, &QObject::destroyed, [&loginsAlive] { --loginsAlive; });
    });
    for (const LoadCase& c : {kLoadCases[0], kLoadCases[1]}) {
        for (const auto& pair : pairs) {
            SCOPED_TRACE(std::string(c.name) + ", " + pair.name);
            mostAlive = 0;
            EndDuringLoad(c, pair.end, LoadWait::SpeedDialList, pair.then);
            if (HasFatalFailure())
                return;
            EXPECT_EQ(mostAlive, 1) << "a login inside another";
            EXPECT_EQ(g_pLoginDialog, nullptr);
            EXPECT_TRUE(frame->isVisible());
        }
    }
}

}  // namespace
