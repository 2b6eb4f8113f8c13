// The caller-ID window through the program, logged in with the simulator and a
// local caller-ID file in a temporary data folder: Tools > Caller ID..., the
// grid's editing with real keys and clicks, the search dialog, the database
// check, and what a logout does to the window and its search.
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
#include "logs/ui/edit_caller_id_dlg.h"
#include "shell/logs_links.h"
#include "shell/message_box_style.h"
#include "shell/ui/console_doc.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/open_dialogs.h"
#include "shell/window_message.h"
#include "simulator/demo_accounts.h"
#include "tests/app/logged_in_program.h"
#include "tests/shell/ui/menu_commands.h"
#include "tests/shell/ui/modal_driver.h"
#include "tests/support/program_login.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>

#include <algorithm>

namespace {

constexpr char kSuperUser[] = "QUARTZFENWAY";
constexpr char kSuperPassword[] = "slate-meadow-9";

class CallerIdWindowProgramTest : public LoggedInProgramTest {
protected:
    void SetUp() override {
        LoggedInProgramTest::SetUp();
        ResetLogsGlobals();
        msgbox::ResetAnswerQueue();
        ASSERT_TRUE(TavroDemoCOPSimulator::SaveDemoAccounts(
            dir.file("accounts.ini"),
            {{kUser, TavroDemoCOPSimulator::DemoPasswordDigest(QString::fromLatin1(kPassword)), false},
             {kSuperUser, TavroDemoCOPSimulator::DemoPasswordDigest(QString::fromLatin1(kSuperPassword)),
              true}}));
    }
    void TearDown() override {
        delete g_pCallerIDDialog;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        msgbox::ResetAnswerQueue();
        ResetLogsGlobals();
        LoggedInProgramTest::TearDown();
    }

    // The local caller-ID file with these entries, opened as start-up opens it.
    void OpenLocalDatabase(const std::vector<CallerIDRecord>& entries) {
        g_consoleSettings.Reset();
        g_consoleSettings.CallerIDDatabaseType = QString::fromLatin1(kCallerIdDbTypeLocal);
        CallerIdTable table;
        std::int64_t id = 0;
        for (CallerIDRecord entry : entries) {
            entry.RecordId = ++id;
            ASSERT_TRUE(table.Append(entry));
        }
        ASSERT_TRUE(testsupport::writeFile(GetConsoleFolder(kFolderCallerId) + "/callerIdLocal.xml",
                                           recordset::Write(table.ToDocument())));
        tavro::Link<shell::CallerIdDatabaseLink>().OpenCallerIdDatabase();
        ASSERT_TRUE(g_pCallerIDDB && g_pCallerIDDB->IsOpen());
    }
    QByteArray LocalFile() const { return testsupport::readFile(g_pCallerIDDB->LocalFilePath()); }
    // The entries of the local file on disk, in its order.
    std::vector<CallerIDRecord> EntriesOnDisk() const {
        recordset::Document document;
        QString error;
        EXPECT_TRUE(recordset::Read(LocalFile(), &document, &error)) << error.toStdString();
        std::vector<CallerIDRecord> entries;
        const int alias = recordset::FieldIndex(document, QStringLiteral("Alias"));
        const int type = recordset::FieldIndex(document, QStringLiteral("Type"));
        const int idField = recordset::FieldIndex(document, QStringLiteral("ID"));
        const int channel = recordset::FieldIndex(document, QStringLiteral("Channel"));
        for (const auto& row : document.rows) {
            CallerIDRecord entry;
            entry.Alias = row[alias].value_or(QString()).trimmed();
            entry.Type = row[type].value_or(QString()).trimmed();
            entry.ID = row[idField].value_or(QString()).trimmed();
            entry.Channel = row[channel].value_or(QString()).toInt();
            entries.push_back(entry);
        }
        return entries;
    }
    static CallerIDRecord Entry(const char* alias, const char* type, const char* id, int channel) {
        CallerIDRecord record;
        record.Alias = QString::fromLatin1(alias);
        record.Type = QString::fromLatin1(type);
        record.ID = QString::fromLatin1(id);
        record.Channel = channel;
        return record;
    }

    void LogInAs(const char* name, const char* password) {
        testsupport::AnswerNextLogin(QString::fromLatin1(name), QString::fromLatin1(password));
        shell::PostWindowMessage(frame, WM_STARTLOGIN);
        RunPosted();
        ASSERT_EQ(g_ConfigState, 3);
    }
    // Tools > Caller ID... as the menu shows it when it opens.
    QAction* CallerIdItem() {
        QAction* item = testsupport::FindMenuCommand(frame, ID_CALLER_ID);
        if (item)
            emit qobject_cast<QMenu*>(item->parent())->aboutToShow();
        return item;
    }
    CallerIDDialog* OpenWindow() {
        QAction* item = CallerIdItem();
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
        const QRect cell = grid->visualRect(grid->model()->index(row, column));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    }
    static void Key(CallerIDDialog* window, Qt::Key key) {
        QWidget* target = QApplication::focusWidget();
        if (!target || !window->isAncestorOf(target))
            target = window->Grid();
        QTest::keyClick(target, key);
    }
    static QStringList Column(CallerIDDialog* window, int column) {
        QStringList texts;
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
        QTest::keyClick(combo, Qt::Key_Home);
        for (int i = 0; i < index; ++i)
            QTest::keyClick(combo, Qt::Key_Down);
        ASSERT_EQ(combo->currentIndex(), index);
    }
    // The first two channels the operator may choose, both named name.
    std::pair<int, int> TwinChannels(const QString& name) {
        const std::vector<CallerIdChannelChoice> choices = CallerIdChannelChoices();
        EXPECT_GE(choices.size(), 2u);
        if (choices.size() < 2)
            return {-1, -1};
        g_resourceDbase.FindRecord(RT_CHANNEL, choices[0].channel)->SetName(name);
        g_resourceDbase.FindRecord(RT_CHANNEL, choices[1].channel)->SetName(name);
        return {choices[0].channel, choices[1].channel};
    }
};

TEST_F(CallerIdWindowProgramTest, ToolsCallerIdIsGreyedForTheOperatorWhileLayoutIsLocked) {
    OpenLocalDatabase({});
    LogInAs(kUser, kPassword);
    ASSERT_NE(CallerIdItem(), nullptr);
    EXPECT_FALSE(CallerIdItem()->isEnabled());
    shell::PostWindowMessage(frame, WM_COMMAND, ID_CALLER_ID, 0);
    RunPosted();
    EXPECT_EQ(g_pCallerIDDialog, nullptr);
}

TEST_F(CallerIdWindowProgramTest, ToolsCallerIdOpensOneWindowForTheSuperUserAndEscapeClosesIt) {
    OpenLocalDatabase({});
    LogInAs(kSuperUser, kSuperPassword);
    CallerIDDialog* window = OpenWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->isModal());
    window->move(-5000, -5000);
    CallerIdItem()->trigger();  // the open one comes back into the work area
    EXPECT_EQ(g_pCallerIDDialog, window);
    EXPECT_GE(window->frameGeometry().left(), window->screen()->availableGeometry().left());
    EXPECT_EQ(frame->findChildren<CallerIDDialog*>().size(), 1);

    // Escape closes it.
    QTest::keyClick(window->Grid(), Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(g_pCallerIDDialog, nullptr);
}

TEST_F(CallerIdWindowProgramTest, NewEntryTypedIntoTheGridIsWrittenToTheFileWhenTheRowIsLeft) {
    OpenLocalDatabase({Entry("Engine 42", "Mobile", "0042", -1)});
    LogInAs(kSuperUser, kSuperPassword);
    const int channel = CallerIdChannelChoices().at(0).channel;
    CallerIDDialog* window = OpenWindow();
    ASSERT_NE(window, nullptr);
    Click(window, CallerIDDialog::IDC_LIST_ALL);
    EXPECT_EQ(Column(window, CallerIDDialog::kAliasColumn), QStringList{"Engine 42"});
    EXPECT_EQ(window->StatusText(), QStringLiteral("1 Records"));

    Click(window, CallerIDDialog::IDC_NEW);
    Key(window, Qt::Key_Return);
    ASSERT_NE(window->FloatingEdit(), nullptr);
    QTest::keyClicks(window->FloatingEdit(), QStringLiteral("Rescue 9 with a long name"));
    EXPECT_EQ(window->FloatingEdit()->text(), QStringLiteral("Rescue 9 with a "));  // 16 characters
    window->FloatingEdit()->setText(QStringLiteral("Rescue 9"));
    Key(window, Qt::Key_Tab);
    Choose(window->FloatingCombo(), CALLER_ID_PORTABLE);
    Key(window, Qt::Key_Tab);
    ASSERT_NE(window->FloatingEdit(), nullptr);
    QTest::keyClicks(window->FloatingEdit(), QStringLiteral("1x2"));
    EXPECT_EQ(window->FloatingEdit()->text(), QStringLiteral("12"));
    Key(window, Qt::Key_Tab);
    EXPECT_EQ(window->CellText(1, CallerIDDialog::kIdColumn), QStringLiteral("0012"));
    Choose(window->FloatingCombo(), channel);
    EXPECT_EQ(EntriesOnDisk().size(), 1u);  // nothing saved while the row is current
    Key(window, Qt::Key_Tab);               // on to the new-entry row: the row is added

    const std::vector<CallerIDRecord> disk = EntriesOnDisk();
    ASSERT_EQ(disk.size(), 2u);
    EXPECT_EQ(disk[1], Entry("Rescue 9", "Portable", "0012", channel));
    EXPECT_EQ(window->StatusText(), QStringLiteral("2 Records"));
    EXPECT_EQ(window->RowData(1), channel);
    EXPECT_FALSE(window->CellText(1, CallerIDDialog::kRecIdColumn).isEmpty());

    // Tabbing on opened the next new row; an incomplete new row disappears when it is left.
    Click(window, CallerIDDialog::IDC_NEW);
    Key(window, Qt::Key_Return);
    ASSERT_NE(window->FloatingEdit(), nullptr);
    QTest::keyClicks(window->FloatingEdit(), QStringLiteral("Half"));
    ClickCell(window, 0, CallerIDDialog::kAliasColumn);
    EXPECT_EQ(Column(window, CallerIDDialog::kAliasColumn).size(), 2);
    EXPECT_EQ(window->RowMarker(window->Grid()->rowCount() - 1), CallerIDDialog::Marker::NewEntry);
    EXPECT_EQ(EntriesOnDisk().size(), 2u);
}

TEST_F(CallerIdWindowProgramTest, ChangingTheTypeRepadsOrEmptiesTheIdAndDeleteAsksAndRemoves) {
    OpenLocalDatabase({Entry("Unit 12", "Status", "012", 3), Entry("Tower", "Mobile", "0100", 3)});
    LogInAs(kSuperUser, kSuperPassword);
    CallerIDDialog* window = OpenWindow();
    ASSERT_NE(window, nullptr);
    Click(window, CallerIDDialog::IDC_LIST_ALL);
    ASSERT_EQ(Column(window, CallerIDDialog::kAliasColumn), (QStringList{"Tower", "Unit 12"}));

    // Status 012 becomes Portable 0012, saved when another row becomes current.
    ClickCell(window, 1, CallerIDDialog::kTypeColumn);
    Key(window, Qt::Key_Return);
    Choose(window->FloatingCombo(), CALLER_ID_PORTABLE);
    Key(window, Qt::Key_Return);
    EXPECT_EQ(window->CellText(1, CallerIDDialog::kIdColumn), QStringLiteral("0012"));
    ClickCell(window, 0, CallerIDDialog::kAliasColumn);
    EXPECT_EQ(EntriesOnDisk()[0], Entry("Unit 12", "Portable", "0012", 3));

    // A type that the ID does not suit empties it: the row is then incomplete and restored.
    ClickCell(window, 0, CallerIDDialog::kTypeColumn);
    Key(window, Qt::Key_Return);
    Choose(window->FloatingCombo(), CALLER_ID_TREVI_UFMI);
    Key(window, Qt::Key_Return);
    EXPECT_EQ(window->CellText(0, CallerIDDialog::kIdColumn), QString());
    ClickCell(window, 1, CallerIDDialog::kAliasColumn);
    EXPECT_EQ(window->CellText(0, CallerIDDialog::kIdColumn), QStringLiteral("0100"));
    EXPECT_EQ(EntriesOnDisk()[1], Entry("Tower", "Mobile", "0100", 3));

    // Delete asks; No keeps the entry, Yes removes it from grid and file.
    msgbox::QueueAnswer(IDNO);
    Click(window, CallerIDDialog::IDC_DELETE);
    EXPECT_EQ(EntriesOnDisk().size(), 2u);
    msgbox::QueueAnswer(IDYES);
    Click(window, CallerIDDialog::IDC_DELETE);
    ASSERT_EQ(msgbox::AskedBoxes().size(), 2);
    EXPECT_EQ(msgbox::AskedBoxes()[1].text, QStringLiteral("Do you want to delete the selected items?"));
    const std::vector<CallerIDRecord> disk = EntriesOnDisk();
    ASSERT_EQ(disk.size(), 1u);
    EXPECT_EQ(disk[0].Alias, QStringLiteral("Tower"));
    EXPECT_EQ(Column(window, CallerIDDialog::kAliasColumn), QStringList{"Tower"});
    EXPECT_EQ(window->StatusText(), QStringLiteral("1 Records"));

    // Clear List empties the grid, not the file.
    Click(window, CallerIDDialog::IDC_CLEAR_LIST);
    EXPECT_EQ(window->Grid()->rowCount(), 1);
    EXPECT_FALSE(window->control<QPushButton>(CallerIDDialog::IDC_CLEAR_LIST)->isEnabled());
    EXPECT_EQ(EntriesOnDisk().size(), 1u);
}

TEST_F(CallerIdWindowProgramTest, SearchListsTheMatchingEntries) {
    OpenLocalDatabase({Entry("Engine 1", "Mobile", "0001", 3), Entry("Ladder 2", "Mobile", "0002", 3),
                       Entry("Engine 3", "Portable", "0003", 4)});
    LogInAs(kSuperUser, kSuperPassword);
    CallerIDDialog* window = OpenWindow();
    ASSERT_NE(window, nullptr);
    bool okWasDisabled = false;
    testsupport::WhenModal([&](QWidget* dialog) {
        auto* search = qobject_cast<EditCallerIDDlg*>(dialog);
        ASSERT_NE(search, nullptr);
        EXPECT_EQ(g_pEditCallerIDDlg, search);
        EXPECT_EQ(search->windowTitle(), QStringLiteral("Search Alias"));
        auto* ok = search->control<QPushButton>(IDOK);
        okWasDisabled = !ok->isEnabled();
        QTest::keyClicks(search->control(EditCallerIDDlg::IDC_ALIAS), QStringLiteral("engine"));
        // For people: build/callerid_search.png.
        EXPECT_TRUE(search->grab().save(testsupport::buildDir() + QStringLiteral("/callerid_search.png")));
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    Click(window, CallerIDDialog::IDC_SEARCH);
    EXPECT_TRUE(okWasDisabled);
    EXPECT_EQ(g_pEditCallerIDDlg, nullptr);
    EXPECT_EQ(Column(window, CallerIDDialog::kAliasColumn), (QStringList{"Engine 1", "Engine 3"}));
}

TEST_F(CallerIdWindowProgramTest, ChannelsOfOneNameKeepTheirNumbersInSearchAndNewEntries) {
    OpenLocalDatabase({});
    LogInAs(kSuperUser, kSuperPassword);
    const auto [lower, higher] = TwinChannels(QStringLiteral("Twin"));
    ASSERT_GE(lower, 0);
    CallerIDRecord onLower = Entry("On lower", "Mobile", "0001", lower);
    ASSERT_TRUE(g_pCallerIDDB->AddEntry(onLower));
    CallerIDRecord onHigher = Entry("On higher", "Mobile", "0002", higher);
    ASSERT_TRUE(g_pCallerIDDB->AddEntry(onHigher));
    CallerIDDialog* window = OpenWindow();
    ASSERT_NE(window, nullptr);

    // A search on the higher channel finds its entry only.
    testsupport::WhenModal([higher](QWidget* dialog) {
        auto* search = qobject_cast<EditCallerIDDlg*>(dialog);
        ASSERT_NE(search, nullptr);
        auto* channels = search->control<QComboBox>(EditCallerIDDlg::IDC_CHANNEL);
        channels->setCurrentIndex(channels->findData(higher));
        QTest::mouseClick(search->control<QPushButton>(IDOK), Qt::LeftButton);
    });
    Click(window, CallerIDDialog::IDC_SEARCH);
    EXPECT_EQ(Column(window, CallerIDDialog::kAliasColumn), QStringList{"On higher"});

    // A new entry on the higher channel is stored with its number.
    Click(window, CallerIDDialog::IDC_NEW);
    Key(window, Qt::Key_Return);
    QTest::keyClicks(window->FloatingEdit(), QStringLiteral("Twin unit"));
    Key(window, Qt::Key_Tab);
    Choose(window->FloatingCombo(), CALLER_ID_MOBILE);
    Key(window, Qt::Key_Tab);
    QTest::keyClicks(window->FloatingEdit(), QStringLiteral("7"));
    Key(window, Qt::Key_Tab);
    Choose(window->FloatingCombo(), higher);
    Key(window, Qt::Key_Tab);
    const std::vector<CallerIDRecord> disk = EntriesOnDisk();
    ASSERT_EQ(disk.size(), 3u);
    EXPECT_EQ(disk[2], Entry("Twin unit", "Mobile", "0007", higher));
}

TEST_F(CallerIdWindowProgramTest, CheckDatabaseListsFaultyRowsUnderHeadingsAndFillsTheBar) {
    std::vector<CallerIDRecord> entries;
    for (int i = 0; i < 40; ++i)
        entries.push_back(Entry(qPrintable(QStringLiteral("Unit %1").arg(i)), "Mobile",
                                qPrintable(QStringLiteral("%1").arg(i + 1, 4, 10, QLatin1Char('0'))), 3));
    entries.push_back(Entry("Bad", "Mobile", "12345", 3));
    OpenLocalDatabase(entries);
    LogInAs(kSuperUser, kSuperPassword);
    CallerIDDialog* window = OpenWindow();
    ASSERT_NE(window, nullptr);
    int highest = 0;
    QObject::connect(window->ProgressBar(), &QProgressBar::valueChanged,
                     [&highest](int value) { highest = std::max(highest, value); });
    Click(window, CallerIDDialog::IDC_CHECK_DATABASE);
    EXPECT_EQ(highest, window->ProgressBar()->maximum());
    EXPECT_FALSE(window->ProgressBar()->isVisible());
    EXPECT_EQ(window->StatusText(), QStringLiteral("Database has been verified."));
    const QStringList aliases = Column(window, CallerIDDialog::kAliasColumn);
    ASSERT_GE(aliases.size(), 3);
    EXPECT_EQ(aliases[0], QStringLiteral("The following records have errors"));
    EXPECT_EQ(window->RowData(0), CallerIDDialog::kNoteRowData);
    EXPECT_TRUE(aliases.contains(QStringLiteral("Bad")));
    // For people: build/callerid_dialog.png.
    EXPECT_TRUE(window->grab().save(testsupport::buildDir() + QStringLiteral("/callerid_dialog.png")));

    // A clean file: one green note.
    ClickCell(window, aliases.indexOf(QStringLiteral("Bad")), CallerIDDialog::kAliasColumn);
    msgbox::QueueAnswer(IDYES);
    Click(window, CallerIDDialog::IDC_DELETE);
    Click(window, CallerIDDialog::IDC_CHECK_DATABASE);
    EXPECT_EQ(Column(window, CallerIDDialog::kAliasColumn), QStringList{"Database is OK."});
    EXPECT_EQ(window->Grid()->item(0, 1)->background().color(), QColor(60, 115, 0));
}

TEST_F(CallerIdWindowProgramTest, LogoutDestroysTheWindowAndCancelsItsSearch) {
    OpenLocalDatabase({Entry("Engine 1", "Mobile", "0001", 3)});
    LogInAs(kSuperUser, kSuperPassword);
    QPointer<CallerIDDialog> window = OpenWindow();
    ASSERT_TRUE(window);
    bool searchEnded = false;
    testsupport::WhenModal([this, &searchEnded](QWidget* dialog) {
        ASSERT_NE(qobject_cast<EditCallerIDDlg*>(dialog), nullptr);
        doc->EndSession(0, 0, 0);
        searchEnded = g_pEditCallerIDDlg == nullptr || !dialog->isVisible();
    });
    Click(window, CallerIDDialog::IDC_SEARCH);
    EXPECT_TRUE(searchEnded);
    EXPECT_EQ(g_pEditCallerIDDlg, nullptr);
    EXPECT_EQ(g_pCallerIDDialog, nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window);

    // And an open window without a search.
    LogInAs(kSuperUser, kSuperPassword);
    window = OpenWindow();
    ASSERT_TRUE(window);
    doc->EndSession(0, 0, 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window);
}

}  // namespace
