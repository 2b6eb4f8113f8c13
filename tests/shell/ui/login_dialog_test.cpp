#include "shell/ui/login_dialog.h"

#include "console/console_state.h"
#include "console/enable_disable_data.h"
#include "console/login_request.h"
#include "console/msg.h"
#include "console/resource_dbase.h"
#include "foundation/console_folders.h"
#include "foundation/foundation_globals.h"
#include "foundation/hash_string.h"
#include "foundation/link.h"
#include "foundation/password_digest.h"
#include "foundation/user_config_login_manager.h"
#include "key_recorder.h"
#include "shell/message_box_style.h"
#include "shell/ui/keyboard_dlg.h"
#include "shell/ui/open_dialogs.h"
#include "shell/window_message.h"
#include "shell_ui_fixture.h"
#include "tests/support/recording_back_end.h"
#include "tests/support/shell_fakes.h"
#include "tests/support/test_support.h"

#include <QtCore/QDir>
#include <QtGui/QFontMetrics>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTreeWidget>

#include <functional>
#include <map>

namespace {

class LoginDialogTest : public ShellUiTest {
protected:
    void SetUp() override {
        ShellUiTest::SetUp();
        ResetConsoleStateForTests();
        ResetConsoleFolders();
        configFolder = GetConsoleFolder(kFolderConfigFiles);
        g_pLoginManager = std::make_unique<UserConfigLoginManager>(dir.file("login.ini"));
        winutils::SetApplicationHashTool(winutils::CreateWinHashString());
        backEndMaker.onRecreate = [this] { tavro::InstallLink<MsgBackEnd>(&backEnd); };
        backEndMaker.onRemove = [] { tavro::InstallLink<MsgBackEnd>(nullptr); };
        dlg = std::make_unique<LoginDialog>();
        tavro::InstallLink<console::LoginDialogLink>(dlg.get());
        dlg->show();
    }
    void TearDown() override {
        dlg.reset();
        tavro::InstallLink<MsgBackEnd>(nullptr);
        winutils::SetApplicationHashTool(nullptr);
        g_pLoginManager.reset();
        g_csUserName.clear();
        g_csConfigFileName.clear();
        ResetConsoleFolders();
        ResetConsoleStateForTests();
        ResetResourceDbaseGlobals();
        ShellUiTest::TearDown();
    }

    QLineEdit* edit(int id) const { return static_cast<QLineEdit*>(dlg->control(id)); }
    QPushButton* button(int id) const { return static_cast<QPushButton*>(dlg->control(id)); }
    QString status() const { return static_cast<QLabel*>(dlg->control(LoginDialog::IDC_STATUS))->text(); }
    QTreeWidget* list() const { return static_cast<QTreeWidget*>(dlg->control(LoginDialog::IDC_FILE_LIST)); }
    QStringList listItems() const {
        QStringList items;
        for (int i = 0; i < list()->topLevelItemCount(); ++i)
            items << list()->topLevelItem(i)->text(0);
        return items;
    }
    void type(const QString& name, const QString& password) {
        QTest::keyClicks(edit(LoginDialog::IDC_USER_NAME), name);
        QTest::keyClicks(edit(LoginDialog::IDC_PASSWORD), password);
    }
    void clickItem(int row) {
        QTreeWidgetItem* item = list()->topLevelItem(row);
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, list()->visualItemRect(item).center());
        QCoreApplication::sendPostedEvents(dlg.get());
    }
    void click(int id) { QTest::mouseClick(dlg->control(id), Qt::LeftButton); }
    // The back-end answers the next login request with result and level.
    void answerWith(int result, int level = 0) {
        backEnd.answer = [result, level](const Msg& m) {
            if (m.Type() == PCCOP_LOGIN)
                tavro::InstalledLink<console::LoginDialogLink>()->OnPasswordAcceptance(result, level);
        };
    }
    void touch(const QString& name) { ASSERT_TRUE(testsupport::writeFile(configFolder + "/" + name, "x")); }
    static QByteArray digestOf(const QString& password) {
        unsigned char out[32];
        EXPECT_TRUE(winutils::HashPasswordWithApplicationTool(password, out, 32));
        return QByteArray(reinterpret_cast<const char*>(out), 32);
    }

    testsupport::TempDir dir;
    testsupport::EnvOverride registry{"TAVRO_REGISTRY", dir.file("registry").toLocal8Bit()};
    testsupport::EnvOverride xdg{"XDG_DATA_HOME", dir.file("data").toLocal8Bit()};
    QString configFolder;
    // Records what the console sends and may answer inside Send, as the
    // demonstration back-end does.
    testsupport::RecordingBackEnd backEnd;
    testsupport::RecordingDocument doc;
    testsupport::RecordingBackEndMaker backEndMaker;
    std::unique_ptr<LoginDialog> dlg;
};

TEST_F(LoginDialogTest, StartsIdleWithLoginDisabled) {
    dlg->UpdateControls();
    EXPECT_EQ(button(LoginDialog::IDC_LOGIN)->text(), QString("&Login"));
    EXPECT_EQ(button(LoginDialog::IDC_EXIT)->text(), QString("&Exit"));
    EXPECT_FALSE(button(LoginDialog::IDC_LOGIN)->isEnabled());
    EXPECT_EQ(status(), QString("Login allowed"));
    EXPECT_FALSE(list()->isVisible());
    EXPECT_FALSE(dlg->control(LoginDialog::IDC_ERROR_COUNTERS)->isVisible());
    EXPECT_EQ(edit(LoginDialog::IDC_PASSWORD)->echoMode(), QLineEdit::Password);
    // Wide enough that the window manager shows the whole title.
    dlg->show();
    QFont bold = dlg->font();
    bold.setBold(true);
    EXPECT_GT(dlg->width(), QFontMetrics(bold).horizontalAdvance(dlg->windowTitle()) + 100);
    dlg->grab().save(testsupport::buildDir() + "/login_dialog.png");
}

TEST_F(LoginDialogTest, LoginNeedsANameAndSixPasswordCharactersAndNoDownload) {
    dlg->UpdateControls();
    QPushButton* login = button(LoginDialog::IDC_LOGIN);
    type("ann", "12345");
    EXPECT_FALSE(login->isEnabled());
    QTest::keyClicks(edit(LoginDialog::IDC_PASSWORD), "6");
    EXPECT_TRUE(login->isEnabled());
    edit(LoginDialog::IDC_USER_NAME)->clear();
    EXPECT_FALSE(login->isEnabled());
    QTest::keyClicks(edit(LoginDialog::IDC_USER_NAME), "a");
    EXPECT_TRUE(login->isEnabled());
    dlg->OnBeginConfig();
    QTest::keyClicks(edit(LoginDialog::IDC_PASSWORD), "7");
    EXPECT_FALSE(login->isEnabled());
    // The limits of the fields.
    EXPECT_EQ(edit(LoginDialog::IDC_USER_NAME)->maxLength(), 12);
    EXPECT_EQ(edit(LoginDialog::IDC_PASSWORD)->maxLength(), 64);
}

TEST_F(LoginDialogTest, LoginSendsTheFortyFiveByteRequestOnce) {
    dlg->UpdateControls();
    type("  ann ", "secret1");
    click(LoginDialog::IDC_LOGIN);
    ASSERT_EQ(backEnd.sent.size(), 1u);
    const testsupport::SentMsg& request = backEnd.sent.front();
    EXPECT_EQ(request.type, PCCOP_LOGIN);
    QByteArray expected = QByteArray("ann         ") + digestOf("secret1") + QByteArray(1, '\0');
    EXPECT_EQ(request.payload, expected);
    EXPECT_EQ(g_csUserName, QString("ann"));
    EXPECT_EQ(g_ConfigState, 2);
    EXPECT_EQ(backEndMaker.recreated, 1);
    // A second press finds Login disabled.
    EXPECT_FALSE(button(LoginDialog::IDC_LOGIN)->isEnabled());
    click(LoginDialog::IDC_LOGIN);
    QTest::keyClick(edit(LoginDialog::IDC_PASSWORD), Qt::Key_Return);
    EXPECT_EQ(backEnd.sent.size(), 1u);
}

TEST_F(LoginDialogTest, NoDigestShowsBox328AndSendsNothing) {
    winutils::SetApplicationHashTool(nullptr);
    dlg->UpdateControls();
    type("ann", "secret1");
    msgbox::QueueAnswer(IDOK);
    click(LoginDialog::IDC_LOGIN);
    ASSERT_EQ(msgbox::AskedBoxes().size(), 1);
    EXPECT_EQ(msgbox::AskedBoxes()[0].text, QString("Unable to encrypt password."));
    EXPECT_EQ(msgbox::AskedBoxes()[0].style, MBX_OK | MBX_ICONWARNING);
    EXPECT_TRUE(backEnd.sent.empty());
}

TEST_F(LoginDialogTest, RefusalShowsItsBoxAndEmptiesThePassword) {
    const struct {
        int result;
        QString text;
    } cases[] = {
        {0, "The user name or password you entered is invalid.\n\nPlease type in another one."},
        {2,
         "The system does not allow multiple logins :\nthe password you entered is already used.\n\nPlease "
         "type in another one."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result);
        msgbox::ResetAnswerQueue();
        backEnd.sent.clear();
        g_ConfigState = 0;
        dlg->UpdateControls();
        edit(LoginDialog::IDC_USER_NAME)->setText("ann");
        edit(LoginDialog::IDC_PASSWORD)->setText("wrong-one");
        answerWith(c.result);
        msgbox::QueueAnswer(IDOK);
        click(LoginDialog::IDC_LOGIN);
        ASSERT_EQ(msgbox::AskedBoxes().size(), 1);
        EXPECT_EQ(msgbox::AskedBoxes()[0].text, c.text);
        EXPECT_EQ(msgbox::AskedBoxes()[0].caption, QString("Login password"));
        EXPECT_EQ(edit(LoginDialog::IDC_PASSWORD)->text(), QString());
        EXPECT_EQ(edit(LoginDialog::IDC_USER_NAME)->text(), QString("ann"));
        EXPECT_EQ(dlg->focusField(), LoginDialog::IDC_PASSWORD);
        EXPECT_FALSE(button(LoginDialog::IDC_LOGIN)->isEnabled());
        EXPECT_EQ(backEnd.sent.size(), 1u);
        EXPECT_TRUE(doc.loaded.isEmpty());
        EXPECT_EQ(dlg->result(), 0);
    }
}

TEST_F(LoginDialogTest, AcceptedWithoutRememberedFileOffersTheFiles) {
    touch("North.DMO");
    touch("south.dmo");
    touch("notes.txt");
    dlg->UpdateControls();
    type("ann", "secret1");
    answerWith(1, 1);
    click(LoginDialog::IDC_LOGIN);
    EXPECT_EQ(g_UserLevel, 1);
    EXPECT_TRUE(dlg->chooser());
    EXPECT_TRUE(list()->isVisible());
    EXPECT_EQ(listItems(), (QStringList{"empty configuration (not a file)", "north.dmo", "south.dmo"}));
    EXPECT_EQ(button(LoginDialog::IDC_LOGIN)->text(), QString("&OK"));
    EXPECT_EQ(button(LoginDialog::IDC_EXIT)->text(), QString("Rese&t"));
    EXPECT_FALSE(edit(LoginDialog::IDC_USER_NAME)->isEnabled());

    // The first row is the one chosen until another is.
    EXPECT_EQ(list()->selectedItems(), QList<QTreeWidgetItem*>{list()->topLevelItem(0)});
    EXPECT_TRUE(button(LoginDialog::IDC_LOGIN)->isEnabled());
    clickItem(2);
    EXPECT_TRUE(button(LoginDialog::IDC_LOGIN)->isEnabled());
    EXPECT_EQ(status(), QString("You choose --> south.dmo"));
    click(LoginDialog::IDC_LOGIN);
    EXPECT_EQ(doc.loaded, QStringList{configFolder + "/south.dmo"});
    EXPECT_EQ(g_csConfigFileName, QString("south.dmo"));
    EXPECT_EQ(dlg->result(), LoginDialog::kResultLoggedIn);
    QString remembered;
    EXPECT_TRUE(g_pLoginManager->GetUserConfigFile("ann", remembered, true));
    EXPECT_EQ(remembered, QString("south.dmo"));
}

TEST_F(LoginDialogTest, FileShownInLowerCaseIsOpenedAndRememberedByItsRealName) {
    touch("North.DMO");
    type("ann", "secret1");
    answerWith(1);
    click(LoginDialog::IDC_LOGIN);
    ASSERT_EQ(listItems(), (QStringList{"empty configuration (not a file)", "north.dmo"}));
    clickItem(1);
    EXPECT_EQ(status(), QString("You choose --> north.dmo"));
    click(LoginDialog::IDC_LOGIN);
    EXPECT_EQ(doc.loaded, QStringList{configFolder + "/North.DMO"});
    EXPECT_EQ(g_csConfigFileName, QString("North.DMO"));
    QString remembered;
    EXPECT_TRUE(g_pLoginManager->GetUserConfigFile("ann", remembered, true));
    EXPECT_EQ(remembered, QString("North.DMO"));

    // A name remembered in lower case (by an older run) finds the one file it matches.
    dlg = std::make_unique<LoginDialog>();
    tavro::InstallLink<console::LoginDialogLink>(dlg.get());
    doc.loaded.clear();
    ASSERT_TRUE(g_pLoginManager->SetUserConfigFile("ann", "north.dmo", true));
    g_csUserName = "ann";
    dlg->OnPasswordAcceptance(1, 0);
    EXPECT_EQ(doc.loaded, QStringList{configFolder + "/North.DMO"});
    EXPECT_EQ(g_csConfigFileName, QString("North.DMO"));
    EXPECT_EQ(dlg->result(), 1);
}

TEST_F(LoginDialogTest, PickedFileThatFailsToLoadKeepsTheList) {
    touch("bad.dmo");
    doc.loadResult = [](const QString&) { return false; };
    type("ann", "secret1");
    answerWith(1);
    click(LoginDialog::IDC_LOGIN);
    // The first row is chosen, and looks it: OK is on for it.
    EXPECT_EQ(status(), QString("No file associated with user name; choose a file from the list."));
    EXPECT_EQ(list()->selectedItems(), QList<QTreeWidgetItem*>{list()->topLevelItem(0)});
    EXPECT_TRUE(dlg->control(LoginDialog::IDC_LOGIN)->isEnabled());
    clickItem(1);
    click(LoginDialog::IDC_LOGIN);
    EXPECT_EQ(status(), QString("The chosen file could not be read; choose a file from the list."));
    EXPECT_TRUE(list()->isVisible());
    EXPECT_EQ(dlg->result(), 0);
    EXPECT_EQ(g_csConfigFileName, QString());
}

TEST_F(LoginDialogTest, RememberedFileDecidesWhatAcceptanceLoads) {
    const struct {
        const char* what;
        QString remembered;
        bool exists;
        bool loads;
        bool ends;
    } cases[] = {
        {"existing file", "north.dmo", true, true, true},
        {"deleted file", "gone.dmo", false, false, false},
        {"empty configuration", "empty configuration (not a file)", false, true, true},
        {"load fails", "north.dmo", true, false, false},
    };
    touch("north.dmo");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dlg = std::make_unique<LoginDialog>();
        tavro::InstallLink<console::LoginDialogLink>(dlg.get());
        doc.loaded.clear();
        doc.loadResult = [&c](const QString&) { return c.loads; };
        g_csConfigFileName.clear();
        ASSERT_TRUE(g_pLoginManager->SetUserConfigFile("ann", c.remembered, true));
        g_csUserName = "ann";
        dlg->OnPasswordAcceptance(1, 0);
        EXPECT_EQ(dlg->result(), c.ends ? 1 : 0);
        EXPECT_EQ(dlg->chooser(), !c.ends);
        EXPECT_EQ(g_csConfigFileName, c.ends ? c.remembered : QString());
        if (c.exists || c.loads) {
            EXPECT_EQ(doc.loaded, QStringList{configFolder + "/" + c.remembered});
        } else {
            EXPECT_TRUE(doc.loaded.isEmpty());
        }
    }
}

TEST_F(LoginDialogTest, AutoLoginSendsNothingAndUsesItsOwnUser) {
    touch("auto.dmo");
    ASSERT_TRUE(g_pLoginManager->SetUserConfigFile(QString::fromUtf8("«AutoLogin»"), "auto.dmo", true));
    dlg->AutoLogin();
    EXPECT_TRUE(backEnd.sent.empty());
    EXPECT_EQ(g_csUserName, QString::fromUtf8("«AutoLogin»"));
    EXPECT_EQ(edit(LoginDialog::IDC_USER_NAME)->text(), QString::fromUtf8("«AutoLogin»"));
    EXPECT_EQ(doc.loaded, QStringList{configFolder + "/auto.dmo"});
    EXPECT_EQ(dlg->result(), 1);
    EXPECT_EQ(g_UserLevel, 0);
}

TEST_F(LoginDialogTest, ResetFromTheChooserEndsTheSessionAndReturnsToIdle) {
    type("ann", "secret1");
    answerWith(1);
    click(LoginDialog::IDC_LOGIN);
    ASSERT_TRUE(dlg->chooser());
    click(LoginDialog::IDC_EXIT);
    EXPECT_EQ(doc.sessionResets, 1);
    EXPECT_EQ(backEndMaker.removed, 1);
    EXPECT_FALSE(dlg->chooser());
    EXPECT_FALSE(list()->isVisible());
    EXPECT_EQ(edit(LoginDialog::IDC_USER_NAME)->text(), QString());
    EXPECT_EQ(edit(LoginDialog::IDC_PASSWORD)->text(), QString());
    EXPECT_EQ(button(LoginDialog::IDC_LOGIN)->text(), QString("&Login"));
    EXPECT_EQ(button(LoginDialog::IDC_EXIT)->text(), QString("&Exit"));
    EXPECT_TRUE(edit(LoginDialog::IDC_USER_NAME)->isEnabled());
    EXPECT_EQ(dlg->result(), 0);
    // Exit now ends the dialog.
    click(LoginDialog::IDC_EXIT);
    EXPECT_EQ(dlg->result(), LoginDialog::kResultExit);
    EXPECT_EQ(backEndMaker.removed, 2);
}

TEST_F(LoginDialogTest, ProgressFollowsTheDownload) {
    auto* progress = static_cast<QProgressBar*>(dlg->control(LoginDialog::IDC_PROGRESS));
    g_ConfigState = 1;
    dlg->OnBeginConfig();
    dlg->StartProgress(3);
    dlg->UpdateControls();
    dlg->StepProgress();
    dlg->StepProgress();
    EXPECT_EQ(progress->maximum(), 3);
    EXPECT_EQ(progress->value(), 2);
    EXPECT_TRUE(progress->isVisible());
    EXPECT_FALSE(dlg->control(LoginDialog::IDC_STATUS)->isVisible());
    EXPECT_FALSE(edit(LoginDialog::IDC_USER_NAME)->isEnabled());
    dlg->ResetProgress();
    EXPECT_EQ(g_ConfigState, 0);
    EXPECT_FALSE(dlg->downloading());
    EXPECT_FALSE(progress->isVisible());
    EXPECT_EQ(progress->value(), 0);
    EXPECT_EQ(status(), QString("COP is busy - Retrying to get the configuration from COP..."));
}

TEST_F(LoginDialogTest, ErrorCountersText) {
    const struct {
        int network, interface;
        QString text;
    } cases[] = {
        {0, 0, ""},
        {3, 0, "ERROR   Network : 3"},
        {0, 12, "ERROR     Interface : 12"},
        {7, 1, "ERROR   Network : 7  Interface : 1"},
    };
    auto* label = static_cast<QLabel*>(dlg->control(LoginDialog::IDC_ERROR_COUNTERS));
    for (const auto& c : cases) {
        g_NetworkErrorCount = c.network;
        g_InterfaceErrorCount = c.interface;
        dlg->UpdateErrorCounters();
        EXPECT_EQ(label->isVisible(), !c.text.isEmpty());
        if (!c.text.isEmpty()) {
            EXPECT_EQ(label->text(), c.text);
        }
    }
}

TEST_F(LoginDialogTest, OnScreenKeyboardTypesIntoTheFocusField) {
    dlg->UpdateControls();
    click(LoginDialog::IDC_KEYBOARD);
    ASSERT_NE(g_pKeyboardDlg, nullptr);
    EXPECT_FALSE(dlg->control(LoginDialog::IDC_ABOUT)->isEnabled());
    EXPECT_LE(dlg->frameGeometry().bottom(), g_pKeyboardDlg->frameGeometry().top());
    auto key = [](int id) {
        QTest::mouseClick(g_pKeyboardDlg->button(id), Qt::LeftButton);
        QCoreApplication::sendPostedEvents();
    };
    key(1066);  // q
    key(KeyboardDlg::IDC_SHIFT_LEFT);
    key(1085);  // Z
    EXPECT_EQ(edit(LoginDialog::IDC_USER_NAME)->text(), QString("qZ"));
    key(KeyboardDlg::IDC_TAB);
    for (int id : {1046, 1047, 1048, 1049, 1050, 1051, 1052})  // 1234567
        key(id);
    key(KeyboardDlg::IDC_BACKSPACE);
    EXPECT_EQ(edit(LoginDialog::IDC_PASSWORD)->text(), QString("123456"));
    key(KeyboardDlg::IDC_ENTER);
    ASSERT_EQ(backEnd.sent.size(), 1u);
    EXPECT_EQ(backEnd.sent[0].payload.left(12), QByteArray("qZ          "));
    EXPECT_EQ(g_pKeyboardDlg, nullptr);  // closed by the login
}

TEST_F(LoginDialogTest, KeyboardLimitsDeleteAndClose) {
    edit(LoginDialog::IDC_USER_NAME)->setText("ABCDEFGHIJKL");
    dlg->OnKeyboardKey(KeyboardDlg::kCharacter, 'M');
    EXPECT_EQ(edit(LoginDialog::IDC_USER_NAME)->text(), QString("ABCDEFGHIJKL"));
    dlg->OnKeyboardKey(KeyboardDlg::kDelete, 0);
    EXPECT_EQ(edit(LoginDialog::IDC_USER_NAME)->text(), QString());
    dlg->OnKeyboardKey(KeyboardDlg::kBackspace, 0);
    EXPECT_EQ(edit(LoginDialog::IDC_USER_NAME)->text(), QString());
    click(LoginDialog::IDC_KEYBOARD);
    click(LoginDialog::IDC_KEYBOARD);  // the open keyboard is reused
    QTest::mouseClick(g_pKeyboardDlg->button(KeyboardDlg::IDC_CLOSE), Qt::LeftButton);
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(dlg->control(LoginDialog::IDC_ABOUT)->isEnabled());
}

}  // namespace

TEST_F(LoginDialogTest, DisabledConsoleLocksEverythingButExit) {
    EnableDisableData table;
    g_EnableDisableData = &table;
    g_ConsoleNodeId = 2;
    table.SetConsoleEnabled(2, 0);
    dlg->UpdateControls();
    EXPECT_EQ(status(), QString("The console is disabled."));
    EXPECT_FALSE(edit(LoginDialog::IDC_USER_NAME)->isEnabled());
    EXPECT_FALSE(edit(LoginDialog::IDC_PASSWORD)->isEnabled());
    EXPECT_FALSE(button(LoginDialog::IDC_LOGIN)->isEnabled());
    EXPECT_FALSE(button(LoginDialog::IDC_KEYBOARD)->isEnabled());
    EXPECT_TRUE(button(LoginDialog::IDC_EXIT)->isEnabled());
    EXPECT_FALSE(list()->isVisible());

    // Node -1 (not yet known) never counts as disabled.
    g_ConsoleNodeId = -1;
    dlg->UpdateControls();
    EXPECT_EQ(status(), QString("Login allowed"));
    EXPECT_TRUE(edit(LoginDialog::IDC_USER_NAME)->isEnabled());
    g_EnableDisableData = nullptr;
}

TEST_F(LoginDialogTest, F1AsksTheMainWindowForTheLoginTopic) {
    struct HelpTarget : QObject {
        bool event(QEvent* e) override {
            if (auto* m = shell::WindowMessage::from(e)) {
                if (m->message() == WM_HELPTOPIC)
                    topics.push_back(static_cast<int>(m->wParam()));
                return true;
            }
            return QObject::event(e);
        }
        std::vector<int> topics;
    } target;
    shell::SetMainWindowTarget(&target);
    QTest::keyClick(edit(LoginDialog::IDC_USER_NAME), Qt::Key_F1);
    QCoreApplication::sendPostedEvents(&target);
    shell::SetMainWindowTarget(nullptr);
    EXPECT_EQ(target.topics, std::vector<int>{LoginDialog::kHelpTopic});
}

namespace {

// Keyboard path of a first login: Tab from the name reaches the password, and the
// labels' mnemonics belong to their fields (a label without a buddy shows "&").
TEST_F(LoginDialogTest, TabAndMnemonicsReachTheFields) {
    dlg->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dlg.get()));
    edit(LoginDialog::IDC_USER_NAME)->setFocus();
    QTest::keyClick(edit(LoginDialog::IDC_USER_NAME), Qt::Key_Tab);
    EXPECT_TRUE(edit(LoginDialog::IDC_PASSWORD)->hasFocus());
    std::map<QString, QWidget*> buddies;
    for (QLabel* label : dlg->findChildren<QLabel*>()) {
        if (label->text().contains(u'&'))
            buddies[label->text()] = label->buddy();
    }
    EXPECT_EQ(buddies[QStringLiteral("&User name:")], edit(LoginDialog::IDC_USER_NAME));
    EXPECT_EQ(buddies[QStringLiteral("&Password:")], edit(LoginDialog::IDC_PASSWORD));
}

}  // namespace
