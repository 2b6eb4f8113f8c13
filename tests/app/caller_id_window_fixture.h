/*
 * Drives the caller-ID window inside a running program, from a database file on disk through login
 * and menu to simulated clicks and keys. A test first writes and opens its entries, then logs in
 * and opens the window, and works on it with Qt events as an operator would. What was saved is
 * judged by reading the file again, so grid and disk are compared separately. The open database
 * and the window are reached through globals, which are reset around each test.
 */
#pragma once
// The caller-ID window through the logged-in program: the fixture of its tests
// (the local-file tests and the server tests), with the operator's ways into
// the window (Tools > Caller ID..., clicks, keys) and the local file on disk.
#include "console/console_state.h"
#include "console/resource_dbase.h"
#include "console/resource_types.h"
#include "foundation/console_folders.h"
#include "foundation/console_settings.h"
#include "foundation/foundation_globals.h"
#include "logs/caller_id_db.h"
#include "logs/caller_id_editing.h"
#include "logs/caller_id_table.h"
#include "logs/logs_globals.h"
#include "logs/recordset_xml.h"
#include "logs/ui/caller_id_cell_editors.h"
#include "logs/ui/caller_id_dialog.h"
#include "shell/logs_links.h"
#include "shell/message_box_style.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/open_dialogs.h"
#include "shell/window_message.h"
#include "simulator/demo_accounts.h"
#include "tests/app/logged_in_program.h"
#include "tests/shell/ui/menu_commands.h"
#include "tests/support/program_login.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>

#include <utility>
#include <vector>

inline constexpr char kSuperUser[] = "QUARTZFENWAY";
inline constexpr char kSuperPassword[] = "slate-meadow-9";

// A failed ASSERT in one of the helpers returns from that helper alone and the test body carries
// on, so tests check again what they go on to use.
class CallerIdWindowProgramTest : public LoggedInProgramTest {
protected:
    void SetUp() override {
        LoggedInProgramTest::SetUp();
        ResetLogsGlobals();
        msgbox::ResetAnswerQueue();
        // Accounts hold password digests, while LogInAs hands over the plain text. If saving
        // fails, the test body is skipped but TearDown still runs.
        ASSERT_TRUE(::TavroDemoCOPSimulator::SaveDemoAccounts(
            dir.file("accounts.ini"),
            {{kUser, ::TavroDemoCOPSimulator::DemoPasswordDigest(QString::fromLatin1(kPassword)), false},
             {kSuperUser, ::TavroDemoCOPSimulator::DemoPasswordDigest(QString::fromLatin1(kSuperPassword)),
              true}}));
    }
    void TearDown() override {
        // The window goes first, while the logs globals and the frame still exist. Deleting null
        // does nothing, so a test that already closed it needs no check.
        delete g_pCallerIDDialog;
        // Objects given to deleteLater normally wait for an event loop; this destroys them now,
        // before the reset below.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        msgbox::ResetAnswerQueue();
        ResetLogsGlobals();
        LoggedInProgramTest::TearDown();
    }

    // The local caller-ID file with these entries, opened as start-up opens it.
    void OpenLocalDatabase(const std::vector<CallerIDRecord>& entries) {
        g_consoleSettings.Reset();
        // Set after Reset, which could otherwise undo the choice.
        g_consoleSettings.CallerIDDatabaseType = QString::fromLatin1(kCallerIdDbTypeLocal);
        CallerIdTable table;
        std::int64_t id = 0;
        // Taken by value because the record ID is filled in: entries get 1, 2, 3 in the order
        // given.
        for (CallerIDRecord entry : entries) {
            entry.RecordId = ++id;
            ASSERT_TRUE(table.Append(entry));
        }
        ASSERT_TRUE(testsupport::writeFile(GetConsoleFolder(kFolderCallerId) + "/callerIdLocal.xml",
                                           recordset::Write(table.ToDocument())));
        tavro::Link<shell::CallerIdDatabaseLink>().OpenCallerIdDatabase();
        ASSERT_TRUE(g_pCallerIDDB && g_pCallerIDDB->IsOpen());
    }
    // Needs a successful OpenLocalDatabase, as the database pointer is used unchecked.
    QByteArray LocalFile() const { return testsupport::readFile(g_pCallerIDDB->LocalFilePath()); }
    // The entries of the local file on disk, in its order.
    std::vector<CallerIDRecord> EntriesOnDisk() const {
        recordset::Document document;
        QString error;
        EXPECT_TRUE(recordset::Read(LocalFile(), &document, &error)) << error.toStdString();
        std::vector<CallerIDRecord> entries;
        // Columns are found by field name, so their order in the file does not matter.
        const int alias = recordset::FieldIndex(document, QStringLiteral("Alias"));
        const int type = recordset::FieldIndex(document, QStringLiteral("Type"));
        const int idField = recordset::FieldIndex(document, QStringLiteral("ID"));
        const int channel = recordset::FieldIndex(document, QStringLiteral("Channel"));
        for (const auto& row : document.rows) {
            CallerIDRecord entry;
            // A missing value reads as empty text, and a missing or non-numeric channel as 0.
            // RecordId is not filled here or in Entry(), so a test can compare whole records.
            entry.Alias = row[alias].value_or(QString()).trimmed();
            entry.Type = row[type].value_or(QString()).trimmed();
            entry.ID = row[idField].value_or(QString()).trimmed();
            entry.Channel = row[channel].value_or(QString()).toInt();
            entries.push_back(entry);
        }
        return entries;
    }
    // Nothing is checked or padded, so a test can also store faulty entries, such as a Mobile ID
    // of "12345".
    static CallerIDRecord Entry(const char* alias, const char* type, const char* id, int channel) {
        CallerIDRecord record;
        record.Alias = QString::fromLatin1(alias);
        record.Type = QString::fromLatin1(type);
        record.ID = QString::fromLatin1(id);
        record.Channel = channel;
        return record;
    }

    void LogInAs(const char* name, const char* password) {
        // Queued before the message is posted, so that the answer is waiting when RunPosted starts
        // the login.
        testsupport::AnswerNextLogin(QString::fromLatin1(name), QString::fromLatin1(password));
        shell::PostWindowMessage(frame, WM_STARTLOGIN);
        RunPosted();
        ASSERT_EQ(g_ConfigState, 3);
    }
    // Tools > Caller ID... as the menu shows it when it opens.
    QAction* CallerIdItem() {
        QAction* item = testsupport::FindMenuCommand(frame, ID_CALLER_ID);
        // The menu is never really opened, so its signal is sent by hand to let the item's enabled
        // state be refreshed.
        if (item)
            emit qobject_cast<QMenu*>(item->parent())->aboutToShow();
        return item;
    }
    CallerIDDialog* OpenWindow() {
        QAction* item = CallerIdItem();
        // Triggering a disabled action does nothing; the window is then usually null, which
        // callers must check.
        EXPECT_TRUE(item && item->isEnabled());
        if (item)
            item->trigger();
        auto* window = qobject_cast<CallerIDDialog*>(g_pCallerIDDialog);
        EXPECT_NE(window, nullptr);
        return window;
    }

    static void Click(CallerIDDialog* window, int id) {
        QTest::mouseClick(window->control<QPushButton>(id), Qt::LeftButton);
    }
    static void ClickCell(CallerIDDialog* window, int row, int column) {
        QTableWidget* grid = window->Grid();
        // visualRect gives viewport coordinates, so the click goes to the viewport and not to the
        // grid itself.
        const QRect cell = grid->visualRect(grid->model()->index(row, column));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    }
    static void Key(CallerIDDialog* window, Qt::Key key) {
        // An open cell editor holds the focus and gets the key. With the focus elsewhere, or on
        // the window itself, which is not its own ancestor, the grid gets it.
        QWidget* target = QApplication::focusWidget();
        if (!target || !window->isAncestorOf(target))
            target = window->Grid();
        QTest::keyClick(target, key);
    }
    // Types text as the keyboard does: each character to the control with the focus.
    static void Type(CallerIDDialog* window, const char* text) {
        // The focus is asked for again at each character, since the first may open an editor. With
        // "7x" on an ID cell, 7 goes to the grid and x to the new editor, which drops it.
        for (const char* c = text; *c; ++c)
            QTest::keyClick(window->focusWidget() ? window->focusWidget() : window->Grid(), *c);
    }
    static QStringList Column(CallerIDDialog* window, int column) {
        QStringList texts;
        // Stops before the last row, the one for new entries: a grid of 3 rows gives 2 texts, and
        // a cleared grid of 1 row gives none.
        for (int row = 0; row + 1 < window->Grid()->rowCount(); ++row)
            texts << window->CellText(row, column);
        return texts;
    }
    // Picks the item with this item data in the open combo, as the keyboard does.
    static void Choose(QComboBox* combo, int data) {
        ASSERT_NE(combo, nullptr);
        const int index = combo->findData(data);
        ASSERT_GE(index, 0);
        combo->setFocus();
        // Home goes to item 0, so the Down presses equal the index: item 2 takes two. The final
        // check catches a key that did not move the choice.
        QTest::keyClick(combo, Qt::Key_Home);
        for (int i = 0; i < index; ++i)
            QTest::keyClick(combo, Qt::Key_Down);
        ASSERT_EQ(combo->currentIndex(), index);
    }
    // The first two channels the operator may choose, both named name.
    std::pair<int, int> TwinChannels(const QString& name) {
        const std::vector<CallerIdChannelChoice> choices = CallerIdChannelChoices();
        // ASSERT needs a void function, so this only records the failure; the -1 pair lets the
        // caller stop.
        EXPECT_GE(choices.size(), 2u);
        if (choices.size() < 2)
            return {-1, -1};
        // The choices are a copy made before the renaming, so equal names cannot change which two
        // numbers are returned.
        g_resourceDbase.FindRecord(RT_CHANNEL, choices[0].channel)->SetName(name);
        g_resourceDbase.FindRecord(RT_CHANNEL, choices[1].channel)->SetName(name);
        return {choices[0].channel, choices[1].channel};
    }
};
