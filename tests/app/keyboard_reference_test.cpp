// The keyboard reference, docs/keyboard.md, made from the running program: the
// assembled program with the shipped "default.dmo", the demo dispatcher logged
// in. The menus are read from the frame's menu bar and their states from the
// command table (with the layout locked, then unlocked by the supervisor's
// name and password); the shortcut keys from the frame's shortcut table as
// start-up leaves it without a shortcut file, and the keys nobody may assign
// from the rule the shortcut dialog applies; every window of the command table
// and of the window buttons is opened as the user opens it and read from its
// widget tree (Enter, Escape and F1 are pressed for real; each window and each
// page of a sheet also goes through Tab's round in the order of its layout);
// and each key of the last part is sent to its window and its effect checked.
// The test fails when Tab goes against a layout, or when the committed file
// differs from what the program gives;
// TAVRO_WRITE_KEYBOARD_REFERENCE=1 writes it instead (scripts/keyboard-reference).

#include "tests/app/keyboard_reference.h"
#include "console/console_state.h"
#include "foundation/console_folders.h"
#include "foundation/console_settings.h"
#include "foundation/foundation_globals.h"
#include "logs/caller_id_table.h"
#include "logs/logs_globals.h"
#include "logs/recordset_xml.h"
#include "shell/logs_links.h"
#include "shell/main_frame_rules.h"
#include "shell/paging_links.h"
#include "shell/shortcut_table.h"
#include "shell/ui/logout_dialog.h"
#include "shell/ui/open_dialogs.h"
#include "shell/ui/session_windows.h"
#include "shell/virtual_keys.h"
#include "simulator/demo_accounts.h"
#include "tests/app/demo_console_fixture.h"
#include "tests/app/keyboard_reference_keys.h"
#include "tests/app/session_window_rows.h"

#include <QtCore/QFile>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDockWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>

#include <map>
#include <set>

namespace democonsole {
namespace {

using keyboardref::Cell;
using keyboardref::JoinedList;
using keyboardref::KeyRow;
using keyboardref::KeyTable;
using keyboardref::ShownText;
using keyboardref::Table;
using keyboardref::WindowKeys;
using sessionwindows::SessionWindowRow;

constexpr char kReferenceFile[] = "docs/keyboard.md";
constexpr char kWriteVariable[] = "TAVRO_WRITE_KEYBOARD_REFERENCE";
constexpr char kScript[] = "scripts/keyboard-reference";

// One item of the menus as the menu bar holds it.
struct MenuItemKeys {
    QString path;      // "Edit > Shortcuts..."
    QString keys;      // "Alt+E, H"
    QString shortcut;  // the shortcut column, empty when none
    QString note;      // a mnemonic clash or a missing mnemonic
    int command = 0;
    // Enabled for each state of Account: with the layout locked, then unlocked.
    bool enabled[2][2] = {};
};

// A top menu of the menu bar and its items, submenus' items included.
struct MenuKeys {
    QString title;
    QString key;
    QString note;
    std::vector<MenuItemKeys> items;
};

// The windows the reference describes, in menu order, and what the other rows do.
struct WindowEntry {
    QString openedBy;
    QString effect;  // what the command does when it opens no window
    WindowKeys window;
    bool hasWindow = false;
    // The editors the window's buttons open.
    std::vector<WindowKeys> editors;
    // The window's class, and the entry of another way to the same window told already.
    QString windowClass;
    QString sameAs;
};

// Every top-level window shown now, but the frame, docking windows and menus.
std::set<QWidget*> ShownWindows(const QWidget* frame) {
    std::set<QWidget*> shown;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window != frame && window->isVisible() && !qobject_cast<QDockWidget*>(window) &&
            !qobject_cast<QMenu*>(window))
            shown.insert(window);
    }
    return shown;
}

class KeyboardReferenceTest : public DemoConsoleTest {
protected:
    void SetUp() override {
        DemoConsoleTest::SetUp();
        if (HasFatalFailure())
            return;
        ResetLogsGlobals();
        // The dispatcher logs in; the supervisor's name and password unlock the layout.
        ASSERT_TRUE(SaveBothDemoAccounts(dir.file("accounts.ini")));
        // The caller-ID database in its local file, as start-up opens it.
        g_consoleSettings.Reset();
        g_consoleSettings.CallerIDDatabaseType = QString::fromLatin1(kCallerIdDbTypeLocal);
        ASSERT_TRUE(QDir().mkpath(GetConsoleFolder(kFolderCallerId)));
        // Two aliases, for the keys of the caller-ID window's grid.
        CallerIdTable aliases;
        for (std::int64_t id : {1, 2}) {
            CallerIDRecord record;
            record.RecordId = id;
            record.Alias = QStringLiteral("Unit %1").arg(id);
            record.Type = QStringLiteral("Zulk Unit");
            record.ID = QStringLiteral("%1").arg(id, 4, 10, QLatin1Char('0'));
            record.Channel = 1;
            ASSERT_TRUE(aliases.Append(record));
        }
        ASSERT_TRUE(testsupport::writeFile(GetConsoleFolder(kFolderCallerId) + QLatin1Char('/') +
                                               QString::fromLatin1(kCallerIdDefaultLocalFile),
                                           recordset::Write(aliases.ToDocument())));
        tavro::Link<shell::CallerIdDatabaseLink>().OpenCallerIdDatabase();
        ASSERT_TRUE(g_pCallerIDDB && g_pCallerIDDB->IsOpen());
        // The rest of start-up: the patch windows' objects, the shortcut file (there is none).
        tavro::Link<shell::PatchWindowsLink>().CreateAllPatches();
        ASSERT_FALSE(QFile::exists(ShortcutFile()));
        program.LoadShortcuts(frame);
    }
    void TearDown() override {
        delete g_pCallerIDDialog;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        DemoConsoleTest::TearDown();
        tavro::Link<shell::CallerIdDatabaseLink>().DeleteCallerIdDatabase();
        ResetLogsGlobals();
        ResetFoundationGlobals();
        g_consoleSettings.Reset();
        g_bAllowLayoutReconfig = 0;
    }
    static QString ShortcutFile() {
        return GetConsoleFolder(kFolderShortcuts) + QLatin1Char('/') +
               QLatin1String(shell::kShortcutFileName);
    }
    static void AnswerBoxes() {
        msgbox::ResetAnswerQueue();
        for (int i = 0; i < 64; ++i)
            msgbox::QueueAnswer(IDOK);
    }

    // The menu path of a command ("Edit > Shortcuts..."); empty when no item has it.
    QString MenuPath(int command) const {
        for (const MenuKeys& menu : menus) {
            for (const MenuItemKeys& item : menu.items) {
                if (item.command == command)
                    return item.path;
            }
        }
        return {};
    }

    // Part 1: the menu bar, each item's state from the command table as its menu shows it.
    void ReadMenus();
    enum Account { kDispatcher, kSupervisorAccount };
    void ReadMenuStates(Account account, bool unlocked);
    // Start-up with a shortcut file of one key, then of two.
    void CheckShortcutFileAtStartUp();
    // The login window, before the dispatcher logs in.
    void LogInReadingTheLogin();
    // The modal dialog of command's menu item, read and left with Escape.
    WindowKeys ReadCommandDialog(int command);
    // Edit > Allow Layout Reconfiguration for the dispatcher: the supervisor
    // access dialog, read and left with Escape, then answered.
    void UnlockReadingSupervisorAccess();
    void LockLayout();
    // Console > Logout...: the question read and left with Escape.
    void LogOutReadingTheQuestion();
    // Console > Logout... and Yes; atLogin runs in the login window that comes back.
    void LogOut(const std::function<void(QWidget*)>& atLogin);
    // The supervisor logs in: the menus' states for a supervisor.
    void ReadSupervisorMenuStates();
    // The last logout; Escape in the login window ends the program.
    void LogOutAndEscapeTheLogin();
    WindowKeys ReadAndClose(QWidget* window, bool modal, const QString& openedBy) {
        return keyboardref::ReadAndClose(frame, window, modal, openedBy);
    }
    // Opens the row's window as the user does and reads it; what the row does otherwise.
    WindowEntry ReadRow(const SessionWindowRow& row, const QString& openedBy);
    // Part 3 over every row, in menu order.
    void ReadWindows();

    QString Generate();
    QString MenusPart() const;
    QString ShortcutsPart() const;
    QString WindowsPart() const;
    // A window's part; also: other windows the keyboard reaches alike (their paths and titles).
    static QString WindowText(const WindowKeys& window, const QString& heading, const QStringList& also = {});

    std::vector<MenuKeys> menus;
    WindowKeys login;
    WindowKeys supervisorAccess;
    WindowKeys logout;
    std::vector<WindowEntry> windows;
    QStringList unreachable;
    QStringList disabledCommands;
    keyboardref::CheckedKeys keys;
    // What start-up does with a shortcut file, as checked.
    QString startUpRule;
};

void KeyboardReferenceTest::ReadMenus() {
    menus.clear();
    for (QAction* top : frame->menuBar()->actions()) {
        if (!top->menu())
            continue;
        MenuKeys menu{ShownText(top->text()), keyboardref::MnemonicKey(top->text()), {}, {}};
        if (menu.key.isEmpty())
            menu.note = QStringLiteral("no underlined letter");
        // Items with their keys: a submenu's items follow its own item.
        const std::function<void(QMenu*, const QString&, const QString&)> walk =
            [&](QMenu* popup, const QString& path, const QString& keysSoFar) {
                std::map<QString, QStringList> letters;
                for (QAction* action : popup->actions()) {
                    const QString key = keyboardref::MnemonicKey(action->text());
                    if (!action->isSeparator() && !key.isEmpty())
                        letters[key] << ShownText(action->text());
                }
                for (QAction* action : popup->actions()) {
                    if (action->isSeparator())
                        continue;
                    const QString text = ShownText(action->text());
                    const QString key = keyboardref::MnemonicKey(action->text());
                    MenuItemKeys item;
                    item.path = path + QStringLiteral(" > ") + text;
                    item.keys = key.isEmpty() ? QString() : keysSoFar + QStringLiteral(", ") + key.mid(4);
                    if (const qsizetype tab = action->text().indexOf(u'\t'); tab >= 0)
                        item.shortcut = action->text().mid(tab + 1);
                    if (key.isEmpty()) {
                        item.note = QStringLiteral("no underlined letter");
                    } else if (letters[key].size() > 1) {
                        QStringList others = letters[key];
                        others.removeOne(text);
                        item.note = QStringLiteral("same letter as ") + JoinedList(others);
                    }
                    item.command = action->menu() ? 0 : action->data().toInt();
                    menu.items.push_back(item);
                    if (action->menu())
                        walk(action->menu(), item.path,
                             item.keys.isEmpty() ? keysSoFar + QStringLiteral(", ?") : item.keys);
                }
            };
        walk(top->menu(), menu.title, menu.key.isEmpty() ? QStringLiteral("?") : menu.key);
        menus.push_back(menu);
    }
    // The menu bar's letters once more: two menus of one letter.
    std::map<QString, QStringList> titles;
    for (const MenuKeys& menu : menus)
        titles[menu.key] << menu.title;
    for (MenuKeys& menu : menus) {
        if (!menu.key.isEmpty() && titles[menu.key].size() > 1)
            menu.note = QStringLiteral("same letter as another menu");
    }
}

void KeyboardReferenceTest::ReadMenuStates(Account account, bool unlocked) {
    ASSERT_EQ(g_bAllowLayoutReconfig, unlocked ? 1 : 0);
    ASSERT_EQ(g_UserLevel == 1, account == kSupervisorAccount);
    for (MenuKeys& menu : menus) {
        for (MenuItemKeys& item : menu.items) {
            if (item.command == 0)
                continue;
            // The item's state as its menu shows it when it opens.
            QAction* action = testsupport::ShownMenuItem(frame, item.command);
            ASSERT_NE(action, nullptr) << item.path.toStdString();
            EXPECT_EQ(action->isEnabled(), frame->Commands().State(item.command).enabled);
            item.enabled[account][unlocked ? 1 : 0] = action->isEnabled();
        }
    }
}

void KeyboardReferenceTest::CheckShortcutFileAtStartUp() {
    const shell::ACCEL help{shell::FVIRTKEY | shell::FCONTROL,
                            shell::FindVirtualKeyForQt(Qt::Key_F3, false)->vk, ID_HELP_TOPICS};
    const shell::ACCEL about{shell::FVIRTKEY | shell::FCONTROL,
                             shell::FindVirtualKeyForQt(Qt::Key_F4, false)->vk, ID_APP_ABOUT};
    bool rule = true;
    for (const shell::AccelTable& table : {shell::AccelTable{help}, shell::AccelTable{help, about}}) {
        ASSERT_TRUE(testsupport::writeFile(ShortcutFile(), shell::WriteShortcutFile(table)));
        frame->SetAccelerators({});
        program.LoadShortcuts(frame);
        rule = rule && frame->Accelerators() == table;
    }
    EXPECT_TRUE(rule) << "start-up does not apply a shortcut file of one key and one of two";
    if (rule)
        startUpRule =
            QStringLiteral("Start-up reads that file and applies the keys it holds, also a single one.");
    ASSERT_TRUE(QFile::remove(ShortcutFile()));
    frame->SetAccelerators({});
}

void KeyboardReferenceTest::LogInReadingTheLogin() {
    testsupport::WhenModal([this](QWidget* dialog) {
        EXPECT_TRUE(keyboardref::Activate(dialog));
        // Escape in the login window ends the program: it is pressed at the logout.
        login = keyboardref::ReadWindow(dialog, true, QStringLiteral("start-up and Console > Logout..."));
        keyboardref::PressHelp(frame, dialog, login);
        TypeAndLogin(dialog);
        auto* list = static_cast<QTreeWidget*>(Control(dialog, LoginDialog::IDC_FILE_LIST));
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            if (list->topLevelItem(i)->text(0) == QStringLiteral("default.dmo"))
                testsupport::DoubleClickItem(list, list->topLevelItem(i));
        }
        EndIfStillOpen(dialog);
    });
    shell::PostWindowMessage(frame, WM_STARTLOGIN);
    RunPosted();
    ASSERT_EQ(g_ConfigState, 3);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
}

WindowKeys KeyboardReferenceTest::ReadCommandDialog(int command) {
    WindowKeys read;
    bool ran = false;
    sessionwindows::InsideModalOrAfter([&] { testsupport::ShownMenuItem(frame, command)->trigger(); },
                                       [&](QWidget* dialog) {
                                           ran = dialog != nullptr;
                                           if (dialog)
                                               read = ReadAndClose(dialog, true, MenuPath(command));
                                       });
    RunPosted();
    EXPECT_TRUE(ran) << MenuPath(command).toStdString() << " opened no modal dialog";
    return read;
}

void KeyboardReferenceTest::UnlockReadingSupervisorAccess() {
    ASSERT_EQ(g_bAllowLayoutReconfig, 0);
    // Once read and left with Escape: the layout stays locked.
    supervisorAccess = ReadCommandDialog(ID_ALLOW_LAYOUT_RECONFIG);
    ASSERT_EQ(g_bAllowLayoutReconfig, 0);
    // Then the supervisor's name and password, and OK.
    testsupport::WhenModal([](QWidget* dialog) {
        auto* access = qobject_cast<dialogs::UserPrefPasswordDlg*>(dialog);
        ASSERT_NE(access, nullptr);
        QTest::keyClicks(access->control(dialogs::UserPrefPasswordDlg::IDC_USER_NAME),
                         QString::fromLatin1(kSuperUser));
        QTest::keyClicks(access->control(dialogs::UserPrefPasswordDlg::IDC_PASSWORD),
                         QString::fromLatin1(kSuperPassword));
        QTest::mouseClick(access->control(dialogs::UserPrefPasswordDlg::IDC_OK), Qt::LeftButton);
    });
    testsupport::ShownMenuItem(frame, ID_ALLOW_LAYOUT_RECONFIG)->trigger();
    RunPosted();
    ASSERT_EQ(g_bAllowLayoutReconfig, 1);
}

void KeyboardReferenceTest::LockLayout() {
    // The question whether to keep a changed layout is answered No.
    msgbox::ResetAnswerQueue();
    msgbox::QueueAnswer(IDNO);
    QAction* allow = testsupport::ShownMenuItem(frame, ID_ALLOW_LAYOUT_RECONFIG);
    ASSERT_TRUE(allow && allow->isEnabled());
    allow->trigger();
    RunPosted();
    EXPECT_EQ(g_bAllowLayoutReconfig, 0);
    AnswerBoxes();
}

void KeyboardReferenceTest::LogOutReadingTheQuestion() {
    logout = ReadCommandDialog(ID_CONSOLE_LOGOUT);
    ASSERT_EQ(g_ConfigState, 3) << "Escape in the logout question logged out";
}

void KeyboardReferenceTest::LogOut(const std::function<void(QWidget*)>& atLogin) {
    bool asked = false;
    testsupport::WhenModal([&](QWidget* dialog) {
        auto* question = qobject_cast<LogoutDialog*>(dialog);
        ASSERT_NE(question, nullptr);
        asked = true;
        testsupport::WhenModal([&](QWidget* next) {
            ASSERT_NE(qobject_cast<LoginDialog*>(next), nullptr);
            atLogin(next);
        });
        QTest::mouseClick(question->control(LogoutDialog::IDC_YES), Qt::LeftButton);
    });
    testsupport::ShownMenuItem(frame, ID_CONSOLE_LOGOUT)->trigger();
    RunPosted();
    EXPECT_TRUE(asked);
}

void KeyboardReferenceTest::ReadSupervisorMenuStates() {
    LogOut([](QWidget* next) {
        testsupport::AnswerLogin(next, QString::fromLatin1(kSuperUser), QString::fromLatin1(kSuperPassword),
                                 QStringLiteral("default.dmo"));
    });
    ASSERT_EQ(g_ConfigState, 3);
    ASSERT_EQ(g_UserLevel, 1);
    ReadMenuStates(kSupervisorAccount, false);
    // A supervisor unlocks the layout without a password.
    bool asked = false;
    sessionwindows::InsideModalOrAfter(
        [&] { testsupport::ShownMenuItem(frame, ID_ALLOW_LAYOUT_RECONFIG)->trigger(); },
        [&](QWidget* dialog) {
            asked = dialog != nullptr;
            if (dialog)
                static_cast<QDialog*>(dialog)->reject();
        });
    RunPosted();
    EXPECT_FALSE(asked) << "the supervisor was asked for a password";
    ReadMenuStates(kSupervisorAccount, true);
    LockLayout();
}

void KeyboardReferenceTest::LogOutAndEscapeTheLogin() {
    int loginResult = -1;
    QString exitText;
    LogOut([&](QWidget* next) {
        exitText = ShownText(static_cast<QAbstractButton*>(Control(next, LoginDialog::IDC_EXIT))->text());
        QObject::connect(static_cast<QDialog*>(next), &QDialog::finished, [&](int r) { loginResult = r; });
        EXPECT_TRUE(keyboardref::Activate(next));
        QWidget* target = next->focusWidget() ? next->focusWidget() : next;
        QTest::keyClick(target, Qt::Key_Escape);
        if (next->isVisible()) {
            login.escape = QStringLiteral("nothing");
            QTest::mouseClick(Control(next, LoginDialog::IDC_EXIT), Qt::LeftButton);
        }
    });
    EXPECT_EQ(g_ConfigState, 0);
    RunPosted();
    if (login.escape.isEmpty()) {
        const bool exits = loginResult == LoginDialog::kResultExit && !frame->isVisible();
        EXPECT_TRUE(exits) << "Escape in the login window did not end the console";
        login.escape =
            exits ? QStringLiteral("the same as ") + exitText + QStringLiteral(" (the console closes)")
                  : QStringLiteral("closes it");
    }
}

WindowEntry KeyboardReferenceTest::ReadRow(const SessionWindowRow& row, const QString& openedBy) {
    WindowEntry entry;
    entry.openedBy = openedBy;
    const std::set<QWidget*> before = ShownWindows(frame);
    std::map<int, bool> docksShown;
    for (int kind = 0; kind < shell::kDockWindowCount; ++kind) {
        if (QDockWidget* dock = frame->DockWindow(static_cast<shell::DockWindowKind>(kind)))
            docksShown[kind] = dock->isVisible();
    }
    // Each row starts from the console's window itself, with nothing of it focused.
    EXPECT_TRUE(keyboardref::Activate(frame));
    frame->setFocus(Qt::OtherFocusReason);
    QWidget* focusBefore = QApplication::focusWidget();
    sessionwindows::InsideModalOrAfter(
        [&] { sessionwindows::OpenRow(frame, doc, row, *clock); },
        [&](QWidget* modal) {
            QWidget* window = modal;
            for (QWidget* shown : ShownWindows(frame)) {
                if (!window && !before.count(shown))
                    window = shown;
            }
            if (!window)
                return;
            entry.window = keyboardref::ActivateAndRead(window, modal != nullptr, openedBy);
            entry.hasWindow = true;
            entry.windowClass = QString::fromLatin1(window->metaObject()->className());
            // The editor that a button of the window opens, read inside its modal run
            // (the click that opens it returns only after it).
            bool editor = false;
            bool read = false;
            sessionwindows::InsideModalOrAfter(
                [&] { editor = sessionwindows::OpenEditorOf(window); },
                [&](QWidget* opened) {
                    if (!opened)
                        return;
                    read = true;
                    const QString button = keyboardref::ControlName(window->focusWidget());
                    entry.editors.push_back(
                        ReadAndClose(opened, true, openedBy + QStringLiteral(", then ") + button));
                });
            EXPECT_EQ(editor, read) << "no editor opened in " << openedBy.toStdString();
            RunPosted();
            keyboardref::PressHelpAndEscape(frame, window, entry.window);
        });
    RunPosted();
    if (entry.hasWindow)
        return entry;
    for (const auto& [kind, shown] : docksShown) {
        QDockWidget* dock = frame->DockWindow(static_cast<shell::DockWindowKind>(kind));
        if (dock->isVisible() == shown)
            continue;
        // The item's check mark follows the window; the item again puts it back as it was.
        const bool marked = testsupport::ShownMenuItem(frame, row.command)->isChecked() == !shown;
        sessionwindows::OpenRow(frame, doc, row, *clock);
        EXPECT_EQ(dock->isVisible(), shown);
        const bool back = dock->isVisible() == shown &&
                          testsupport::ShownMenuItem(frame, row.command)->isChecked() == shown;
        EXPECT_TRUE(marked && back) << openedBy.toStdString()
                                    << ": the check mark does not follow the window";
        entry.effect =
            QStringLiteral("shows or hides the docking window \"") +
            ShownText(dock->windowTitle()).section(QStringLiteral(" ["), 0, 0) + QLatin1Char('"') +
            QString(marked && back ? QStringLiteral(" (the item has a check mark while it is shown)")
                                   : QString());
        return entry;
    }
    if (QObject* mode =
            frame->findChild<QObject*>(QStringLiteral("contextHelpMode"), Qt::FindDirectChildrenOnly)) {
        const QPointer<QObject> alive(mode);
        QTest::keyClick(frame, Qt::Key_Escape);
        RunPosted();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(alive.isNull()) << "Escape does not end What's This?";
        entry.effect =
            QStringLiteral("the next click on the console shows the help page of what is clicked") +
            QString(alive.isNull() ? QStringLiteral("; Escape ends it") : QString());
        if (!alive.isNull())
            frame->EndContextHelp();
        return entry;
    }
    QWidget* focus = QApplication::focusWidget();
    if (focus && focus != focusBefore) {
        QString where = QStringLiteral("the pages");
        for (QWidget* up = focus; up; up = up->parentWidget()) {
            if (auto* dock = qobject_cast<QDockWidget*>(up)) {
                where = QStringLiteral("the docking window \"") +
                        ShownText(dock->windowTitle()).section(QStringLiteral(" ["), 0, 0) + QLatin1Char('"');
                break;
            }
        }
        entry.effect = QStringLiteral("puts the keyboard focus in ") + where;
        return entry;
    }
    entry.effect = QStringLiteral("runs at once; no window opens");
    return entry;
}

void KeyboardReferenceTest::ReadWindows() {
    windows.clear();
    unreachable.clear();
    disabledCommands.clear();
    std::map<int, SessionWindowRow> rows;
    std::vector<SessionWindowRow> buttons;
    for (const SessionWindowRow& row : sessionwindows::SessionWindowRows(frame)) {
        if (row.command)
            rows[row.command] = row;
        else
            buttons.push_back(row);
    }
    std::set<int> inMenus;
    for (const MenuKeys& menu : menus) {
        for (const MenuItemKeys& item : menu.items) {
            if (item.command == 0)
                continue;
            inMenus.insert(item.command);
            // Read elsewhere: the supervisor access (unlocking), the logout question (at the end).
            if (item.command == ID_ALLOW_LAYOUT_RECONFIG || item.command == ID_CONSOLE_LOGOUT)
                continue;
            EXPECT_TRUE(rows.count(item.command))
                << item.path.toStdString() << " is not in the command table";
            AnswerBoxes();
            if (!frame->Commands().State(item.command).enabled) {
                disabledCommands << item.path;
                continue;
            }
            windows.push_back(ReadRow(rows[item.command], item.path));
            EXPECT_EQ(FindTopmostDialog(), nullptr) << item.path.toStdString();
            EXPECT_TRUE(shell::OpenSessionDialogs().empty()) << item.path.toStdString();
        }
    }
    for (const auto& [command, row] : rows) {
        if (!inMenus.count(command))
            unreachable << QString::number(command);
    }
    for (const SessionWindowRow& row : buttons) {
        TabPage* page = nullptr;
        FunctionButtonPageObject* view = sessionwindows::ButtonOfType(doc, frame, row.buttonType, &page);
        if (!view)
            continue;
        QString name = QStringLiteral("the window button \"") + view->GetToolTipText() + QLatin1Char('"');
        if (page)
            name += QStringLiteral(" on the page \"") + page->GetName() + QLatin1Char('"');
        WindowEntry entry = ReadRow(row, name);
        for (const WindowEntry& earlier : windows) {
            if (entry.hasWindow && earlier.hasWindow && earlier.windowClass == entry.windowClass &&
                earlier.window.title == entry.window.title && earlier.sameAs.isEmpty())
                entry.sameAs = earlier.openedBy;
        }
        windows.push_back(entry);
    }
}

QString KeyboardReferenceTest::MenusPart() const {
    QString out = QStringLiteral("## Menus\n\n");
    out += QStringLiteral(
        "Alt and a menu's underlined letter opens the menu; the underlined letter of an item then "
        "chooses it (the Keys column). The Shortcut column shows the key the shortcut table gives "
        "the command (see Shortcut keys). The Dispatcher and Supervisor columns tell when the item "
        "can be chosen after that account's login with \"default.dmo\": \"layout unlocked\" items "
        "are greyed until Edit > Allow Layout Reconfiguration has been chosen, which asks a "
        "dispatcher for a supervisor's name and password (see Supervisor Access below) and a "
        "supervisor for nothing. The settings are those of a caller-ID database in its local file "
        "(`CallerIDDatabaseType=Local`): with `None`, the shipped default, Tools > Caller ID... "
        "is greyed for everybody.\n\n");
    for (const MenuKeys& menu : menus) {
        out += QStringLiteral("### ") + Cell(menu.title) + QStringLiteral(" (") +
               (menu.key.isEmpty() ? QStringLiteral("no key") : menu.key) + QStringLiteral(")\n\n");
        if (!menu.note.isEmpty())
            out += QStringLiteral("Note: ") + menu.note + QStringLiteral(".\n\n");
        std::vector<QStringList> rows;
        for (const MenuItemKeys& item : menu.items) {
            const auto available = [&](Account account) {
                const bool locked = item.enabled[account][0];
                const bool unlocked = item.enabled[account][1];
                if (item.command == 0)
                    return QStringLiteral("submenu");
                if (locked && unlocked)
                    return QStringLiteral("yes");
                if (unlocked)
                    return QStringLiteral("layout unlocked");
                if (locked)
                    return QStringLiteral("only while the layout is locked");
                return QStringLiteral("greyed in default.dmo");
            };
            rows.push_back({Cell(item.path), item.keys.isEmpty() ? QStringLiteral("—") : item.keys,
                            item.shortcut.isEmpty() ? QString() : item.shortcut, available(kDispatcher),
                            available(kSupervisorAccount), Cell(item.note)});
        }
        out += Table({QStringLiteral("Item"), QStringLiteral("Keys"), QStringLiteral("Shortcut"),
                      QStringLiteral("Dispatcher"), QStringLiteral("Supervisor"), QStringLiteral("Note")},
                     rows);
        out += u'\n';
    }
    return out;
}

QString KeyboardReferenceTest::ShortcutsPart() const {
    QString out = QStringLiteral("## Shortcut keys\n\n");
    const shell::AccelTable& table = frame->Accelerators();
    if (table.empty()) {
        out += QStringLiteral(
            "Without a shortcut file the console starts with no shortcut keys at all: every command is "
            "reached through its menu (above).");
    } else {
        out += QStringLiteral("Without a shortcut file the console starts with these keys:\n\n");
        std::vector<QStringList> rows;
        for (const shell::ACCEL& accel : table) {
            const QString path = MenuPath(accel.cmd);
            rows.push_back(
                {shell::AccelName(accel), Cell(path.isEmpty() ? QString::number(accel.cmd) : path)});
        }
        out += Table({QStringLiteral("Key"), QStringLiteral("Command")}, rows);
    }
    out += QStringLiteral(" The keys the operator assigns are kept in the shortcut file \"") +
           QLatin1String(shell::kShortcutFileName) + QStringLiteral("\" in the console's Ini folder. ") +
           startUpRule + QStringLiteral("\n\n");
    out += keys.ShortcutDialogText(MenuPath(ID_SHORTCUTS));
    // The keys nobody may assign, grouped by the modifiers with which each is kept.
    constexpr std::uint8_t kCombinations[] = {0,
                                              shell::FSHIFT,
                                              shell::FCONTROL,
                                              shell::FALT,
                                              shell::FSHIFT | shell::FCONTROL,
                                              shell::FSHIFT | shell::FALT,
                                              shell::FCONTROL | shell::FALT,
                                              shell::FSHIFT | shell::FCONTROL | shell::FALT};
    std::map<unsigned, std::vector<std::uint16_t>> byModifiers;
    std::vector<unsigned> order;
    for (unsigned code = 0; code < 256; ++code) {
        const auto vk = static_cast<std::uint16_t>(code);
        if (!shell::FindVirtualKey(vk))
            continue;
        unsigned mask = 0;
        for (std::size_t i = 0; i < std::size(kCombinations); ++i) {
            if (shell::IsReservedShortcut(
                    {static_cast<std::uint8_t>(shell::FVIRTKEY | kCombinations[i]), vk, 0}))
                mask |= 1u << i;
        }
        if (mask == 0)
            continue;
        if (!byModifiers.count(mask))
            order.push_back(mask);
        byModifiers[mask].push_back(vk);
    }
    QStringList groups;
    QStringList altLetters;
    for (unsigned mask : order) {
        QStringList names;
        for (std::uint16_t vk : byModifiers[mask])
            names << shell::VirtualKeyName(vk);
        if (mask == 0xFF) {
            groups << JoinedList(names) + QStringLiteral(" alone or with any modifiers");
            continue;
        }
        if (mask == 0xFE) {
            groups << JoinedList(names) + QStringLiteral(" with any modifier (alone they may be assigned)");
            continue;
        }
        QStringList combos;
        for (std::uint16_t vk : byModifiers[mask]) {
            for (std::size_t i = 0; i < std::size(kCombinations); ++i) {
                if (mask & (1u << i))
                    combos << shell::AccelName(
                        {static_cast<std::uint8_t>(shell::FVIRTKEY | kCombinations[i]), vk, 0});
            }
        }
        if (mask == (1u << 3))
            altLetters = combos;
        groups << JoinedList(combos);
    }
    out += QStringLiteral("These keys cannot be assigned: ") + groups.join(QStringLiteral("; ")) +
           QStringLiteral(".");
    QStringList menuKeys;
    for (const MenuKeys& menu : menus)
        menuKeys << menu.key;
    menuKeys.sort();
    altLetters.sort();
    if (!altLetters.isEmpty()) {
        out += altLetters == menuKeys
                   ? QStringLiteral(" The Alt letters are those of the menu bar.")
                   : QStringLiteral(" The Alt letters kept are not those of the menu bar (") +
                         JoinedList(menuKeys) + QStringLiteral(").");
    }
    out += QStringLiteral("\n\n");
    return out;
}

QString KeyboardReferenceTest::WindowText(const WindowKeys& window, const QString& heading,
                                          const QStringList& also) {
    QString out = QStringLiteral("### ") + Cell(heading) + QStringLiteral("\n\n");
    QStringList facts;
    if (window.openedBy != heading)
        facts << QStringLiteral("Opened by: ") + Cell(window.openedBy) +
                     (window.openedBy.endsWith(u'.') ? QString() : QStringLiteral("."));
    facts << QStringLiteral("Title: \"") + Cell(window.title) + QStringLiteral("\", ") + window.kind +
                 QStringLiteral(".");
    if (!also.isEmpty())
        facts << QStringLiteral("The same keys in the windows of ") + JoinedList(also) + QStringLiteral(".");
    facts << QStringLiteral("The focus starts on ") + Cell(window.focus) + QStringLiteral(".");
    facts << QStringLiteral("Enter: ") +
                 (window.enter.isEmpty() ? QStringLiteral("no default button")
                                         : QStringLiteral("presses ") + Cell(window.enter)) +
                 QStringLiteral(".");
    facts << QStringLiteral("Escape: ") + window.escape + QStringLiteral(".");
    if (!window.help.isEmpty())
        facts << QStringLiteral("F1: ") + Cell(window.help) + QStringLiteral(".");
    out += facts.join(u' ') + QStringLiteral("\n\n");
    for (const KeyTable& table : window.tables) {
        if (!table.heading.isEmpty())
            out += QStringLiteral("Page \"") + Cell(table.heading) + QStringLiteral("\":\n\n");
        if (table.rows.empty()) {
            out += QStringLiteral("No underlined letters.\n\n");
        } else {
            std::vector<QStringList> rows;
            for (const KeyRow& row : table.rows)
                rows.push_back({row.key, Cell(row.target), row.kind, Cell(row.note)});
            out += Table({QStringLiteral("Key"), QStringLiteral("Control"), QStringLiteral("Kind"),
                          QStringLiteral("Note")},
                         rows);
            out += u'\n';
        }
        if (!table.withoutKey.isEmpty()) {
            QStringList cells;
            for (const QString& text : table.withoutKey)
                cells << QLatin1Char('"') + Cell(text) + QLatin1Char('"');
            out += QStringLiteral("Without an underlined letter: ") + cells.join(QStringLiteral(", ")) +
                   QStringLiteral(".\n\n");
        }
    }
    return out;
}

QString KeyboardReferenceTest::WindowsPart() const {
    QString out = QStringLiteral("## Keys in the windows\n\n");
    out += QStringLiteral(
        "Every window the menus and the window buttons of the pages open, opened as the user opens "
        "it: where the focus starts, what Enter and Escape do, what F1 shows, and each control's "
        "Alt key (Alt and the underlined letter). Property sheets list their pages one by one, after "
        "the sheet's own controls, which work on every page.\n\n");
    out += WindowText(login, QStringLiteral("Login"));
    out += WindowText(supervisorAccess, QStringLiteral("Supervisor Access"));
    // Windows the keyboard reaches alike, opened one after the other (the patch
    // windows), are told once.
    QStringList sameWindows;
    std::vector<std::vector<const WindowEntry*>> groups;
    for (const WindowEntry& entry : windows) {
        if (!entry.hasWindow)
            continue;
        if (!entry.sameAs.isEmpty()) {
            QString by = Cell(entry.openedBy);
            by[0] = by[0].toUpper();
            sameWindows << QStringLiteral("- ") + by + QStringLiteral(" opens the window of ") +
                               Cell(entry.sameAs) + QStringLiteral(" (\"") + Cell(entry.window.title) +
                               QStringLiteral("\").");
            continue;
        }
        if (!groups.empty() && groups.back().back()->editors.empty() && entry.editors.empty() &&
            keyboardref::SameKeys(groups.back().back()->window, entry.window))
            groups.back().push_back(&entry);
        else
            groups.push_back({&entry});
    }
    for (const std::vector<const WindowEntry*>& group : groups) {
        QStringList also;
        for (std::size_t i = 1; i < group.size(); ++i)
            also << Cell(group[i]->openedBy) + QStringLiteral(" (\"") + Cell(group[i]->window.title) +
                        QStringLiteral("\")");
        out += WindowText(group.front()->window, group.front()->openedBy, also);
        for (const WindowKeys& editor : group.front()->editors)
            out += WindowText(editor, editor.openedBy);
    }
    if (!sameWindows.isEmpty())
        out += QStringLiteral("### Window buttons on the pages\n\n") + sameWindows.join(u'\n') +
               QStringLiteral("\n\n");
    out += WindowText(logout, logout.openedBy);
    QStringList others;
    for (const WindowEntry& entry : windows) {
        if (!entry.hasWindow)
            others << QStringLiteral("- ") + Cell(entry.openedBy) + QStringLiteral(": ") + entry.effect +
                          QLatin1Char('.');
    }
    if (!others.isEmpty())
        out += QStringLiteral("### Commands that open no window\n\n") + others.join(u'\n') +
               QStringLiteral("\n\n");
    if (!disabledCommands.isEmpty()) {
        QStringList cells;
        for (const QString& path : disabledCommands)
            cells << Cell(path);
        out += QStringLiteral("Greyed in this state of default.dmo, so not opened here: ") +
               JoinedList(cells) + QStringLiteral(".\n\n");
    }
    if (!unreachable.isEmpty())
        out +=
            QStringLiteral("The command table also holds commands without a menu item (") +
            JoinedList(unreachable) +
            QStringLiteral("); the shortcut dialog offers only menu commands, so no key reaches them.\n\n");
    return out;
}

QString KeyboardReferenceTest::Generate() {
    LogInReadingTheLogin();
    ReadMenus();
    ReadMenuStates(kDispatcher, false);
    UnlockReadingSupervisorAccess();
    ReadMenuStates(kDispatcher, true);
    ReadWindows();
    keys.Check(frame, doc, spy);
    LockLayout();
    LogOutReadingTheQuestion();
    ReadSupervisorMenuStates();
    LogOutAndEscapeTheLogin();
    CheckShortcutFileAtStartUp();
    QString out = QStringLiteral(
        "# Keyboard reference\n\n"
        "<!-- Generated by scripts/keyboard-reference; do not edit by hand. -->\n\n"
        "This file is generated by `scripts/keyboard-reference` from the program's own menus, command "
        "table and shortcut table: the program test `tests/app/keyboard_reference_test.cpp` starts the "
        "console with the shipped demonstration configuration \"default.dmo\", logs in as the "
        "dispatcher ");
    out += QLatin1String(kUser) +
           QStringLiteral(
               ", opens every window as a user does and reads its keys. Do not edit it by hand: change the "
               "program and run the script. The test fails when this file is out of date.\n\n");
    out += MenusPart();
    out += ShortcutsPart();
    out += WindowsPart();
    out += keys.Text();
    while (out.endsWith(QStringLiteral("\n\n")))
        out.chop(1);
    return out;
}

TEST_F(KeyboardReferenceTest, DocsKeyboardIsWhatTheProgramGives) {
    const QString text = Generate();
    // What the program gives is kept in the build folder, to compare with the committed file.
    const QString made = testsupport::buildDir() + QStringLiteral("/keyboard.md");
    ASSERT_TRUE(testsupport::writeFile(made, text.toUtf8())) << made.toStdString();
    ASSERT_FALSE(HasFailure()) << "the program did not give the whole keyboard reference; nothing compared";
    const QString path = testsupport::sourcePath(QString::fromLatin1(kReferenceFile));
    if (qEnvironmentVariableIntValue(kWriteVariable) == 1) {
        ASSERT_TRUE(testsupport::writeFile(path, text.toUtf8())) << path.toStdString();
        return;
    }
    const QString committed = QString::fromUtf8(testsupport::readFile(path));
    EXPECT_TRUE(committed == text) << kReferenceFile << " is out of date (the program gives "
                                   << made.toStdString() << "): run " << kScript
                                   << " and commit the file it writes";
}

}  // namespace
}  // namespace democonsole
