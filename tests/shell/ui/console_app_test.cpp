#include "shell/ui/console_app.h"
#include "console/console_state.h"
#include "foundation/console_folders.h"
#include "foundation/console_settings.h"
#include "foundation/foundation_globals.h"
#include "foundation/hash_string.h"
#include "foundation/link.h"
#include "foundation/single_application_instance.h"
#include "foundation/user_config_login_manager.h"
#include "modal_driver.h"
#include "platform/registry_store.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "shell/language_library.h"
#include "shell/logs_links.h"
#include "shell/message_box_style.h"
#include "shell/paging_links.h"
#include "shell/shell_globals.h"
#include "shell/startup_work.h"
#include "shell/ui/app_links.h"
#include "shell/ui/console_doc.h"
#include "shell/ui/login_dialog.h"
#include "shell/ui/logout_dialog.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/message_box_dlg.h"
#include "shell/ui/open_dialogs.h"
#include "shell/ui/platform_message_box.h"
#include "shell/window_message.h"
#include "shell_ui_fixture.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QTreeWidget>

#include <array>
#include <functional>

using testsupport::EnvOverride;
using testsupport::TempDir;

namespace {

// A main window that records the window messages it receives.
class RecordingFrame final : public QMainWindow {
public:
    explicit RecordingFrame(QStringList* steps) : m_steps(steps) {}
    bool event(QEvent* event) override {
        if (shell::WindowMessage* message = shell::WindowMessage::from(event)) {
            received.append({message->message(), message->wParam(), message->lParam()});
            if (message->message() == WM_STARTLOGIN && onStartLogin)
                onStartLogin();
            return true;
        }
        return QMainWindow::event(event);
    }
    void showEvent(QShowEvent* event) override {
        m_steps->append(QStringLiteral("show"));
        QMainWindow::showEvent(event);
    }
    struct Received {
        unsigned message;
        qintptr wParam, lParam;
    };
    QList<Received> received;
    std::function<void()> onStartLogin;

private:
    QStringList* m_steps;
};

// Start-up's links to the parts the shell does not build, as one recording fake.
class RecordingLinks final : public shell::AppStartupLinks,
                             public shell::CallerIdDatabaseLink,
                             public shell::PagingWindowsLink,
                             public shell::PatchWindowsLink {
public:
    explicit RecordingLinks(QStringList* steps) : m_steps(steps) {}
    QMainWindow* CreateMainFrame() override { return frameFactory ? frameFactory() : nullptr; }
    void LoadShortcuts(QMainWindow*) override { m_steps->append("shortcuts"); }
    void OpenCallerIdDatabase() override { m_steps->append("callerid open"); }
    void DeleteCallerIdDatabase() override { m_steps->append("callerid delete"); }
    void CreateHiddenDialogs(QWidget* frame) override {
        m_steps->append(
            QStringLiteral("dialogs, login posted: %1").arg(startLoginPending(frame) ? "true" : "false"));
    }
    void CreateAllPatches() override { m_steps->append("patches"); }

    std::function<QMainWindow*()> frameFactory;

private:
    // Whether the login request waits in the queue (not delivered yet).
    static bool startLoginPending(QWidget* frame) {
        auto* recording = dynamic_cast<RecordingFrame*>(frame);
        return recording && recording->received.isEmpty();
    }
    QStringList* m_steps;
    tavro::ScopedLink<shell::AppStartupLinks> m_startup{this};
    tavro::ScopedLink<shell::CallerIdDatabaseLink> m_callerId{this};
    tavro::ScopedLink<shell::PagingWindowsLink> m_paging{this};
    tavro::ScopedLink<shell::PatchWindowsLink> m_patches{this};
};

class ConsoleAppTest : public ShellUiTest {
protected:
    void SetUp() override {
        ShellUiTest::SetUp();
        ResetFoundationGlobals();
        resources::SetLanguageTable({});
        ASSERT_EQ(
            platform::RegistryStore(m_dir.file("registry")).writeString(kExePathKey, {}, m_dir.file("prog")),
            platform::RegStatus::Ok);
        m_links.frameFactory = [this]() -> QMainWindow* {
            m_steps.append("frame");
            m_frame = new RecordingFrame(&m_steps);
            return m_frame;
        };
    }
    void TearDown() override {
        resources::SetLanguageTable({});
        winutils::SetHashContextFailureForTests(false);
        ResetFoundationGlobals();
        ShellUiTest::TearDown();
    }

    // Every file under the temporary folder, relative to it.
    QStringList filesWritten() const {
        QStringList files;
        QDirIterator it(m_dir.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            files.append(QDir(m_dir.path()).relativeFilePath(it.next()));
        files.removeAll("registry");
        files.sort();
        return files;
    }

    // A settings file with the defaults and one change.
    void writeSettings(const std::function<void(ConsoleSettings&)>& change) {
        ConsoleSettings settings;
        settings.Reset();
        change(settings);
        ASSERT_TRUE(ConsoleSettingsParser(ConsoleSettingsFilePath()).Save(settings));
        ResetFoundationGlobals();
    }
    QString languageFolder() const { return m_dir.file("prog/Language"); }

    TempDir m_dir;
    EnvOverride m_registry{"TAVRO_REGISTRY", m_dir.file("registry").toLocal8Bit()};
    EnvOverride m_xdg{"XDG_DATA_HOME", m_dir.file("data").toLocal8Bit()};
    QStringList m_steps;
    RecordingLinks m_links{&m_steps};
    QPointer<RecordingFrame> m_frame;
};

QByteArray sha256(const QByteArray& bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

}  // namespace

TEST_F(ConsoleAppTest, StartUpRunsItsStepsInOrderAndPostsTheLoginRequest) {
    CConsoleApp app;
    EXPECT_EQ(CConsoleApp::instance(), &app);
    ASSERT_TRUE(app.InitInstance());
    // The main window's keyboard shortcuts, the hidden paging dialogs and the
    // patch windows wait for the login window.
    EXPECT_EQ(m_steps, (QStringList{"frame"}));
    EXPECT_TRUE(shell::StartupWorkPending());
    EXPECT_TRUE(msgbox::AskedBoxes().isEmpty());
    ASSERT_TRUE(m_frame);
    EXPECT_EQ(app.mainWindow(), m_frame.data());
    EXPECT_EQ(shell::MainWindowTarget(), m_frame.data());
    // Shown once a login is accepted; its window exists to own the login window.
    EXPECT_FALSE(m_frame->isVisible());
    EXPECT_NE(m_frame->windowHandle(), nullptr);
    EXPECT_EQ(app.profileName(), GetConsoleFolder(kFolderIniFiles) + "/TavroVeyraDemoWorkspace.INI");
    EXPECT_FALSE(app.simulatorSwitch());
    // Settings read (a missing file is written with its defaults), login store open.
    EXPECT_EQ(g_consoleSettings.LanguageLocale, 1033u);
    ASSERT_TRUE(g_pSettingsParser);
    ASSERT_TRUE(g_pLoginManager);
    EXPECT_EQ(g_pLoginManager->path(), LoginFilePath());
    EXPECT_TRUE(QFile::exists(ConsoleSettingsFilePath()));
    EXPECT_EQ(g_activeLanguageId, 1033);

    // The login waits for the message loop.
    EXPECT_TRUE(m_frame->received.isEmpty());
    QCoreApplication::sendPostedEvents(m_frame);
    ASSERT_EQ(m_frame->received.size(), 1);
    EXPECT_EQ(m_frame->received[0].message, WM_STARTLOGIN);
    EXPECT_EQ(m_frame->received[0].wParam, 0);
    EXPECT_EQ(m_frame->received[0].lParam, 0);
    // What the login's OK finds still queued is built then, in the order of start-up.
    shell::CompleteStartupWork();
    EXPECT_EQ(m_steps, (QStringList{"frame", "shortcuts", "dialogs, login posted: false", "patches"}));
    EXPECT_FALSE(shell::StartupWorkPending());

    m_steps.clear();
    app.ExitInstance();
    EXPECT_EQ(m_steps, QStringList{"callerid delete"});
    EXPECT_FALSE(g_pSettingsParser);
    EXPECT_FALSE(g_pLoginManager);
}

TEST_F(ConsoleAppTest, DemoUserNamesComeFromTheRegistryStoreAtStartUp) {
    platform::RegistryStore store(m_dir.file("registry"));
    ASSERT_EQ(store.writeString(kDemoUsersKey, kDemoUserNameValue, "NORTHHARBOUR"), platform::RegStatus::Ok);
    ASSERT_EQ(store.writeString(kDemoUsersKey, kSuperUserNameValue, "lower"), platform::RegStatus::Ok);
    {
        CConsoleApp app;
        ASSERT_TRUE(app.InitInstance());
        EXPECT_EQ(g_demoUserName, "NORTHHARBOUR");
        EXPECT_EQ(g_superUserName, kDefaultSuperUserName);  // not 12 letters A-Z: the default stays
        app.ExitInstance();
    }
    ResetFoundationGlobals();
    ASSERT_EQ(store.deleteValue(kDemoUsersKey, kDemoUserNameValue), platform::RegStatus::Ok);
    CConsoleApp app;
    ASSERT_TRUE(app.InitInstance());
    EXPECT_EQ(g_demoUserName, kDefaultDemoUserName);
    app.ExitInstance();
}

TEST_F(ConsoleAppTest, CallerIdDatabaseOpensUnlessTheSettingsSayNone) {
    for (const char* type : {"Local", "Server", "none", "None"}) {
        SCOPED_TRACE(type);
        writeSettings([&](ConsoleSettings& s) { s.CallerIDDatabaseType = type; });
        m_steps.clear();
        CConsoleApp app;
        ASSERT_TRUE(app.InitInstance());
        const bool opened = QString(type) != "None";
        EXPECT_EQ(m_steps.contains("callerid open"), opened);
        if (opened) {
            EXPECT_EQ(m_steps.indexOf("callerid open"), m_steps.indexOf("frame") + 1);
        }
    }
}

TEST_F(ConsoleAppTest, ConfiguredLanguageLibraryReplacesTheTextsAtStartUp) {
    writeSettings([](ConsoleSettings& s) { s.LanguageLocale = 1036; });
    const QString name = shell::LanguageLibraryFileName(1036, CConsoleApp::kExeName);
    ASSERT_TRUE(QDir().mkpath(languageFolder()));
    ASSERT_TRUE(
        QFile::copy(testsupport::buildDir() + "/app/Language/" + name, languageFolder() + "/" + name));

    CConsoleApp app;
    ASSERT_TRUE(app.InitInstance());
    EXPECT_TRUE(msgbox::AskedBoxes().isEmpty());
    EXPECT_EQ(g_activeLanguageId, 1036);
    EXPECT_TRUE(resources::LoadString(IDS_ALREADY_RUNNING).startsWith("Le programme Tavro Veyra"));
    // Ids the library lacks keep the program's own texts.
    EXPECT_EQ(resources::LoadString(644), "Error initializing OLE");
}

TEST_F(ConsoleAppTest, LanguageLibraryOfAnotherReleaseIsRefusedAndStartUpGoesOn) {
    writeSettings([](ConsoleSettings& s) { s.LanguageLocale = 1036; });
    ASSERT_TRUE(QDir().mkpath(languageFolder()));
    ASSERT_TRUE(testsupport::writeFile(languageFolder() + "/TavroVeyraDemo1036.lng",
                                       "SpecialBuild\tTavroVeyraDemo 0.1\n994\tautre\n"));
    CConsoleApp app;
    msgbox::QueueAnswer(IDOK);
    ASSERT_TRUE(app.InitInstance());
    ASSERT_EQ(msgbox::AskedBoxes().size(), 1);
    EXPECT_EQ(msgbox::AskedBoxes()[0].text, resources::LoadString(IDS_LANG_NOT_COMPATIBLE));
    EXPECT_EQ(msgbox::AskedBoxes()[0].style, MBX_OK);
    EXPECT_EQ(g_activeLanguageId, 1033);
    EXPECT_EQ(resources::LoadString(IDS_ALREADY_RUNNING).left(22), "The Tavro Veyra progra");
}

// The boxes of the language library's choice (507-511) draw their texts, whose
// lines the string table ends with "\n\r", as the same texts with plain line
// feeds: a carriage return beside a line feed makes no blank at the start of
// the next line, in the console's own box and in the platform's (510).
TEST_F(ConsoleAppTest, LanguageLibraryBoxesDrawEachLineAsALineFeedAloneEndsIt) {
    class Locales final : public shell::LocaleSystem {
    public:
        bool IsInstalledLocale(quint32) const override { return installed; }
        quint32 UserDefaultLocale() const override { return user; }
        quint32 SystemDefaultLocale() const override { return system; }
        bool installed = true;
        quint32 user = 1040;
        quint32 system = 1040;
    };
    // A library of this release for language, readable or with a broken entry.
    const auto writeLibrary = [this](quint16 language, bool readable) {
        ASSERT_TRUE(QDir().mkpath(languageFolder()));
        const QByteArray bytes = "SpecialBuild\t" + shell::ProgramSpecialBuild().toUtf8() + "\n" +
                                 (readable ? QByteArray("994\tautre\n") : QByteArray("broken line\n"));
        ASSERT_TRUE(testsupport::writeFile(
            languageFolder() + "/" + shell::LanguageLibraryFileName(language, CConsoleApp::kExeName), bytes));
    };
    // The picture of the text a box shows while it runs; then OK.
    const auto pictureOfNextBox = [](QImage* picture, QString* text) {
        testsupport::WhenModal([picture, text](QWidget* box) {
            QLabel* label = qobject_cast<MessageBoxDlg*>(box)
                                ? static_cast<MessageBoxDlg*>(box)->control<QLabel>(MessageBoxDlg::IDC_TEXT)
                                : box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            ASSERT_NE(label, nullptr);
            *picture = label->grab().toImage();
            *text = label->text();
            QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Return);
        });
    };
    const struct {
        const char* name;
        int shown;
        bool platformBox;
        std::function<void(Locales&)> arrange;
    } cases[] = {
        {"no library of the configured language: 507", IDS_LANG_NOT_COMPATIBLE, false, [](Locales&) {}},
        {"the language not installed: 511", IDS_LANG_NOT_SUPPORTED, false,
         [&](Locales& locales) {
             writeLibrary(1031, true);
             locales.installed = false;
         }},
        {"the user's language instead: 508", IDS_LANG_USER_DEFAULT, false,
         [&](Locales& locales) {
             writeLibrary(1031, false);
             writeLibrary(1036, true);
             locales.user = 1036;
         }},
        {"the system's language instead: 509", IDS_LANG_SYSTEM_DEFAULT, false,
         [&](Locales& locales) {
             writeLibrary(1031, false);
             writeLibrary(1036, true);
             locales.system = 1036;
         }},
        {"no language at all: the platform's box, 510", IDS_LANG_NOT_FOUND, true,
         [&](Locales&) { writeLibrary(1031, false); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(QDir(languageFolder()).removeRecursively());
        writeSettings([](ConsoleSettings& s) { s.LanguageLocale = 1031; });
        resources::SetLanguageTable({});
        msgbox::ResetAnswerQueue();
        Locales locales;
        c.arrange(locales);
        const QString text = resources::LoadString(c.shown);
        ASSERT_TRUE(text.contains(QStringLiteral("\n\r")));
        QImage shown;
        QString shownText;
        {
            CConsoleApp app;
            app.setLocaleSystem(&locales);
            pictureOfNextBox(&shown, &shownText);
            ASSERT_TRUE(app.InitInstance());
            app.ExitInstance();
        }
        ASSERT_EQ(msgbox::AskedBoxes().size(), 1);
        EXPECT_EQ(msgbox::AskedBoxes()[0].text, text);
        ASSERT_FALSE(shown.isNull());

        // The same box with the text's lines ended by line feeds alone.
        QString plain = text;
        plain.replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
        QImage expected;
        QString expectedText;
        pictureOfNextBox(&expected, &expectedText);
        if (c.platformBox) {
            shell::RunPlatformMessageBox(nullptr, plain, QString::fromLatin1(shell::kLanguageFallbackCaption),
                                         shell::PlatformBoxIcon::Information);
        } else {
            MessageBoxDlg* box = CreateMessageBox(plain, QString(), MBX_OK);
            box->DoModal();
            DestroyMessageBox(box);
        }
        EXPECT_EQ(shownText, expectedText);
        EXPECT_EQ(shown.size(), expected.size());
        EXPECT_TRUE(shown == expected) << "the text is drawn otherwise than with plain line feeds";
        ResetFoundationGlobals();
    }
}

TEST_F(ConsoleAppTest, RunEntersTheMessageLoopWhereTheLoginStartsAndReturnsItsExitCode) {
    CConsoleApp app;
    m_links.frameFactory = [this]() -> QMainWindow* {
        m_frame = new RecordingFrame(&m_steps);
        m_frame->onStartLogin = [] { QCoreApplication::exit(7); };
        return m_frame;
    };
    EXPECT_EQ(app.Run(), 7);
    EXPECT_FALSE(m_frame);  // the main window is gone after the loop
    EXPECT_EQ(shell::MainWindowTarget(), nullptr);
    EXPECT_EQ(m_steps.last(), "callerid delete");
}

TEST_F(ConsoleAppTest, SecondInstanceShowsMessage994AndEndsBeforeAnyWindow) {
    // Another process holds the lock: a second lock on the same file in this
    // process is refused just the same.
    SingleApplicationInstance first(QString::fromLatin1(CConsoleApp::kInstanceName), true);
    ASSERT_EQ(first.CreationResult(), 0u);
    EXPECT_TRUE(first.LockPath().startsWith(qEnvironmentVariable("XDG_RUNTIME_DIR")));

    CConsoleApp app;
    msgbox::QueueAnswer(IDOK);
    EXPECT_FALSE(app.InitInstance());
    ASSERT_EQ(msgbox::AskedBoxes().size(), 1);
    EXPECT_EQ(msgbox::AskedBoxes()[0].text, resources::LoadString(IDS_ALREADY_RUNNING));
    EXPECT_EQ(msgbox::AskedBoxes()[0].style, MBX_ICONWARNING);
    EXPECT_FALSE(app.hasHashTool());
    EXPECT_EQ(app.mainWindow(), nullptr);
    EXPECT_TRUE(m_steps.isEmpty());
    app.ExitInstance();
    // Nothing but the settings file, which was missing.
    EXPECT_EQ(filesWritten(), QStringList{QDir(m_dir.path()).relativeFilePath(ConsoleSettingsFilePath())});
}

TEST_F(ConsoleAppTest, MissingHashToolStopsStartUpWithMessage665) {
    winutils::SetHashContextFailureForTests(true);
    CConsoleApp app;
    msgbox::QueueAnswer(IDOK);
    EXPECT_FALSE(app.InitInstance());
    ASSERT_EQ(msgbox::AskedBoxes().size(), 1);
    EXPECT_EQ(msgbox::AskedBoxes()[0].text, resources::LoadString(IDS_NO_HASH_TOOL));
    EXPECT_EQ(msgbox::AskedBoxes()[0].style, MBX_ICONSTOP);
    EXPECT_EQ(app.mainWindow(), nullptr);
    std::array<unsigned char, 32> out{};
    EXPECT_FALSE(app.HashPassword("secret", out.data(), out.size()));
}

TEST_F(ConsoleAppTest, HashPasswordNeedsStartUpAndCoversSixtyFourCharacters) {
    CConsoleApp app;
    std::array<unsigned char, 32> out{};
    EXPECT_FALSE(app.HashPassword("secret", out.data(), out.size()));
    ASSERT_TRUE(app.InitInstance());
    const QString seventy = QString("0123456789").repeated(7);
    ASSERT_TRUE(app.HashPassword(seventy, out.data(), out.size()));
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(out.data()), 32), sha256(seventy.left(64).toLatin1()));
    EXPECT_FALSE(app.HashPassword(seventy, out.data(), 31));
}

TEST_F(ConsoleAppTest, CommandLineSwitchesAndFileToOpen) {
    const QString config = m_dir.file("console.dmo");
    ASSERT_TRUE(testsupport::writeFile(config, "x"));
    const struct {
        const char* what;
        QStringList arguments;
        bool started;
        bool simulator;
        QString document;
    } cases[] = {
        {"no arguments", {}, true, false, ""},
        {"slash simulator", {"/simulator"}, true, true, ""},
        {"hyphen simulator", {"-simulator"}, true, true, ""},
        {"other letter case", {"/Simulator"}, true, false, ""},
        {"bare word is a file name", {"simulator"}, false, false, ""},
        {"existing file", {config, "/simulator"}, true, true, config},
        {"missing file", {m_dir.file("missing.cfg")}, false, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        msgbox::ResetAnswerQueue();
        m_steps.clear();
        {
            CConsoleApp app(c.arguments);
            if (!c.started)
                msgbox::QueueAnswer(IDOK);
            EXPECT_EQ(app.InitInstance(), c.started);
            EXPECT_EQ(app.documentPath(), c.document);
            if (c.started) {
                EXPECT_EQ(app.simulatorSwitch(), c.simulator);
                EXPECT_TRUE(msgbox::AskedBoxes().isEmpty());
            } else {
                // The framework's report, then no main window is left.
                ASSERT_EQ(msgbox::AskedBoxes().size(), 1);
                EXPECT_EQ(msgbox::AskedBoxes()[0].text, "Failed to open document.");
                EXPECT_EQ(app.mainWindow(), nullptr);
                EXPECT_FALSE(m_frame);
                EXPECT_FALSE(m_steps.contains("shortcuts"));
            }
        }
        EXPECT_FALSE(m_frame);
    }
}

TEST(FrameworkCommandLine, SplashSwitchesAndFirstFileName) {
    EXPECT_TRUE(ParseFrameworkCommandLine({}).m_bShowSplash);
    EXPECT_FALSE(ParseFrameworkCommandLine({"/nologo"}).m_bShowSplash);
    EXPECT_FALSE(ParseFrameworkCommandLine({"-Embedding"}).m_bShowSplash);
    const CCommandLineInfo info = ParseFrameworkCommandLine({"/simulator", "a.cfg", "b.cfg"});
    EXPECT_TRUE(info.m_bShowSplash);
    EXPECT_EQ(info.m_strFileName, "a.cfg");
    // An absolute path is a file, not a switch.
    EXPECT_EQ(ParseFrameworkCommandLine({"/nologo", "/srv/a.cfg"}).m_strFileName, "/srv/a.cfg");
    EXPECT_EQ(ParseFrameworkCommandLine({"-"}).m_strFileName, "-");

    CConsoleCommandLine line;
    line.ParseParam("simulator", false, true);
    EXPECT_FALSE(line.m_bSimulator);
    line.ParseParam("SIMULATOR", true, true);
    EXPECT_FALSE(line.m_bSimulator);
    line.ParseParam("simulator", true, true);
    EXPECT_TRUE(line.m_bSimulator);
}
