// The caller-ID window through the program, logged in with the simulator and a
// local caller-ID file in a temporary data folder: Tools > Caller ID..., the
// grid's editing with real keys and clicks, the search dialog, the database
// check, and what a logout does to the window and its search.
#include "tests/app/caller_id_window_fixture.h"

#include "console/channel_codes.h"
#include "console/msg.h"
#include "console/msg_types.h"
#include "logs/ui/edit_caller_id_dlg.h"
#include "platform/registry_store.h"
#include "shell/ui/console_doc.h"
#include "shell/ui/help_window.h"
#include "tests/shell/ui/modal_driver.h"

#include <QtCore/QPointer>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProgressBar>

#include <algorithm>

namespace {

QByteArray Bytes(std::initializer_list<int> bytes) {
    QByteArray out;
    for (int b : bytes)
        out.append(static_cast<char>(b));
    return out;
}

// What the back-end sends when a channel's configuration changed: the live update
// of channel kind 11 (sub 10: enabled or disabled, sub 1: changed).
void LiveUpdate(int channel, int sub) {
    Msg(COPPC_LIVE_UPDATE, Bytes({11, channel, sub})).Dispatch();
}

// The back-end names a channel: the radio display's name line.
void NameChannel(int channel, const QString& name) {
    QByteArray payload = Bytes({CHAN_STAT_RADIO_DISPLAY, channel, 2});
    payload.append(name.leftJustified(16, QLatin1Char(' ')).toLatin1());
    Msg(COPPC_CHANNEL, payload).Dispatch();
}

void EnableChannel(int channel, bool on) {
    // The configuration the back-end changed; its live update follows.
    g_resourceDbase.GetRecord(RT_CHANNEL, channel)->SetEnabled(on ? 1 : 0);
    LiveUpdate(channel, 10);
}

// The item data of a combo's items, in order.
std::vector<int> ItemData(const QComboBox* combo) {
    std::vector<int> data;
    for (int i = 0; i < combo->count(); ++i)
        data.push_back(combo->itemData(i).toInt());
    return data;
}

bool Lists(const QComboBox* combo, int data) {
    const std::vector<int> items = ItemData(combo);
    return std::find(items.begin(), items.end(), data) != items.end();
}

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

// A character typed on a chosen cell starts the cell's editor with it, as in any
// table: an alias or an ID typed there is what the editor holds (the ID keeps
// only its allowed characters), a letter on the Type picks the first type it
// begins; Enter keeps it in the cell and leaving the row writes it. On the
// marker column and on a note of the database check the typing edits nothing.
TEST_F(CallerIdWindowProgramTest, TypingOnACellStartsItsEditorWithTheText) {
    OpenLocalDatabase({Entry("Engine 42", "Mobile", "0042", -1), Entry("Tower", "Mobile", "0100", -1)});
    LogInAs(kSuperUser, kSuperPassword);
    CallerIDDialog* window = OpenWindow();
    ASSERT_NE(window, nullptr);
    Click(window, CallerIDDialog::IDC_LIST_ALL);
    ASSERT_EQ(Column(window, CallerIDDialog::kAliasColumn), (QStringList{"Engine 42", "Tower"}));
    const struct {
        int column;
        const char* typed;
        const char* editor;  // what the editor holds
        const char* cell;    // the cell after Enter
    } cases[] = {
        {CallerIDDialog::kAliasColumn, "Chief Unit", "Chief Unit", "Chief Unit"},
        {CallerIDDialog::kIdColumn, "7x", "7", "0007"},
        {CallerIDDialog::kTypeColumn, "p", "Portable", "Portable"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ClickCell(window, 0, c.column);
        Type(window, c.typed);
        ASSERT_TRUE(window->FloatingEdit() || window->FloatingCombo());
        EXPECT_EQ(
            window->FloatingEdit() ? window->FloatingEdit()->text() : window->FloatingCombo()->currentText(),
            QString::fromLatin1(c.editor));
        Key(window, Qt::Key_Return);
        EXPECT_FALSE(window->FloatingEdit() || window->FloatingCombo());
        EXPECT_EQ(window->CellText(0, c.column), QString::fromLatin1(c.cell));
    }
    ClickCell(window, 1, CallerIDDialog::kAliasColumn);
    EXPECT_EQ(EntriesOnDisk()[0], Entry("Chief Unit", "Portable", "0007", -1));

    // The marker column and a note row edit nothing.
    ClickCell(window, 1, CallerIDDialog::kMarkerColumn);
    Type(window, "x");
    EXPECT_FALSE(window->FloatingEdit() || window->FloatingCombo());
    EXPECT_EQ(Column(window, CallerIDDialog::kAliasColumn), (QStringList{"Chief Unit", "Tower"}));
    Click(window, CallerIDDialog::IDC_CHECK_DATABASE);
    ASSERT_EQ(window->RowData(0), CallerIDDialog::kNoteRowData);
    ClickCell(window, 0, CallerIDDialog::kAliasColumn);
    Type(window, "x");
    EXPECT_FALSE(window->FloatingEdit() || window->FloatingCombo());
    EXPECT_EQ(Column(window, CallerIDDialog::kAliasColumn), QStringList{"Database is OK."});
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
    testsupport::WhenModal([higher = higher](QWidget* dialog) {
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

// The check lists a record under each heading it fails (an unknown Type and so an
// ID no type allows): deleting the whole listing deletes it once, leaves none of
// its rows and reports no failure.
TEST_F(CallerIdWindowProgramTest, DeletingTheCheckListingDeletesARecordListedTwiceOnceWithoutAFailure) {
    OpenLocalDatabase({Entry("Weird", "Bogus", "xyz", 3), Entry("Fine", "Mobile", "0001", 3)});
    LogInAs(kSuperUser, kSuperPassword);
    CallerIDDialog* window = OpenWindow();
    ASSERT_NE(window, nullptr);
    Click(window, CallerIDDialog::IDC_CHECK_DATABASE);
    ASSERT_EQ(Column(window, CallerIDDialog::kAliasColumn).count(QStringLiteral("Weird")), 2);

    ClickCell(window, 0, CallerIDDialog::kAliasColumn);
    QTest::keyClick(window->Grid(), Qt::Key_A, Qt::ControlModifier);
    msgbox::QueueAnswer(IDYES);
    msgbox::QueueAnswer(IDOK);  // a failure's box would take this one
    QTest::keyClick(window->Grid(), Qt::Key_Delete);
    EXPECT_EQ(msgbox::AskedBoxes().size(), 1);  // the question only, no "Failed to delete"
    EXPECT_FALSE(Column(window, CallerIDDialog::kAliasColumn).contains(QStringLiteral("Weird")));
    EXPECT_EQ(window->StatusText(), QStringLiteral("0 Records"));  // the check's notes are no records
    const std::vector<CallerIDRecord> disk = EntriesOnDisk();
    ASSERT_EQ(disk.size(), 1u);
    EXPECT_EQ(disk[0].Alias, QStringLiteral("Fine"));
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

// F1 in the window and in its search dialog opens their help topics.
TEST_F(CallerIdWindowProgramTest, F1OpensTheHelpTopicsOfTheWindowAndOfItsSearch) {
    // The help folder the build puts beside the program.
    ASSERT_EQ(platform::RegistryStore(dir.file("registry"))
                  .writeString(kExePathKey, {}, testsupport::buildDir() + QStringLiteral("/app")),
              platform::RegStatus::Ok);
    ResetConsoleFolders();
    OpenLocalDatabase({});
    LogInAs(kSuperUser, kSuperPassword);
    CallerIDDialog* window = OpenWindow();
    ASSERT_NE(window, nullptr);
    window->Grid()->setFocus();
    QTest::keyClick(window->Grid(), Qt::Key_F1);
    RunPosted();
    shell::HelpWindow* help = frame->GetHelpWindow();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->CurrentPage(), QStringLiteral("topic80.html"));

    testsupport::WhenModal([](QWidget* dialog) {
        ASSERT_NE(qobject_cast<EditCallerIDDlg*>(dialog), nullptr);
        testsupport::PressKey(dialog, Qt::Key_F1);
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    Click(window, CallerIDDialog::IDC_SEARCH);
    RunPosted();
    EXPECT_EQ(help->CurrentPage(), QStringLiteral("topic88.html"));
}

// The back-end disables, enables and renames channels while the window is open:
// the grid's channel texts, the open channel cell editor and the search dialog's
// list follow, each keeping its chosen channel by number.
TEST_F(CallerIdWindowProgramTest, ChannelListsFollowTheBackEndsChannelChanges) {
    OpenLocalDatabase({});
    LogInAs(kSuperUser, kSuperPassword);
    const std::vector<CallerIdChannelChoice> choices = CallerIdChannelChoices();
    ASSERT_GE(choices.size(), 3u);
    const int kept = choices[0].channel;
    const int toggled = choices[1].channel;
    const int renamed = choices[2].channel;
    CallerIDRecord onRenamed = Entry("Unit 5", "Mobile", "0005", renamed);
    ASSERT_TRUE(g_pCallerIDDB->AddEntry(onRenamed));
    CallerIDRecord onKept = Entry("Unit 6", "Mobile", "0006", kept);
    ASSERT_TRUE(g_pCallerIDDB->AddEntry(onKept));
    CallerIDDialog* window = OpenWindow();
    ASSERT_NE(window, nullptr);
    Click(window, CallerIDDialog::IDC_LIST_ALL);
    ASSERT_EQ(Column(window, CallerIDDialog::kAliasColumn), (QStringList{"Unit 6", "Unit 5"}));

    // The channel cell of "Unit 5" is being edited.
    ClickCell(window, 1, CallerIDDialog::kChannelColumn);
    Key(window, Qt::Key_Return);
    QComboBox* cell = window->FloatingCombo();
    ASSERT_NE(cell, nullptr);
    ASSERT_EQ(cell->currentData().toInt(), renamed);
    ASSERT_TRUE(Lists(cell, toggled));

    EnableChannel(toggled, false);
    NameChannel(renamed, QStringLiteral("Harbour 2"));
    LiveUpdate(renamed, 1);
    RunPosted();
    EXPECT_FALSE(Lists(cell, toggled));
    EXPECT_EQ(cell->currentData().toInt(), renamed);
    EXPECT_EQ(cell->currentText(), QStringLiteral("Harbour 2"));
    EXPECT_EQ(window->CellText(1, CallerIDDialog::kChannelColumn), QStringLiteral("Harbour 2"));

    // A name the back-end gave without a live update shows when the list opens.
    NameChannel(kept, QStringLiteral("Quay"));
    RunPosted();
    QTest::keyClick(cell, Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(cell->itemText(cell->findData(kept)), QStringLiteral("Quay"));
    cell->hidePopup();
    EXPECT_EQ(cell->currentData().toInt(), renamed);
    // The row keeps its channel: nothing was changed.
    Key(window, Qt::Key_Return);
    ClickCell(window, 0, CallerIDDialog::kAliasColumn);
    EXPECT_EQ(EntriesOnDisk()[0], Entry("Unit 5", "Mobile", "0005", renamed));

    // The search: the chosen channel renamed stays chosen, a channel enabled is listed.
    bool okAfterRename = false;
    bool listedAgain = false;
    testsupport::WhenModal([&](QWidget* dialog) {
        auto* search = qobject_cast<EditCallerIDDlg*>(dialog);
        ASSERT_NE(search, nullptr);
        auto* channels = search->control<QComboBox>(EditCallerIDDlg::IDC_CHANNEL);
        EXPECT_FALSE(Lists(channels, toggled));
        channels->setFocus();
        QTest::keyClick(channels, Qt::Key_Home);
        while (channels->currentData().toInt() != renamed && channels->currentIndex() + 1 < channels->count())
            QTest::keyClick(channels, Qt::Key_Down);
        ASSERT_EQ(channels->currentData().toInt(), renamed);
        NameChannel(renamed, QStringLiteral("Harbour 3"));
        LiveUpdate(renamed, 1);
        EnableChannel(toggled, true);
        RunPosted();
        EXPECT_EQ(channels->currentData().toInt(), renamed);
        EXPECT_EQ(channels->currentText(), QStringLiteral("Harbour 3"));
        listedAgain = Lists(channels, toggled);
        okAfterRename = search->control<QPushButton>(IDOK)->isEnabled();
        QTest::mouseClick(search->control<QPushButton>(IDOK), Qt::LeftButton);
    });
    Click(window, CallerIDDialog::IDC_SEARCH);
    EXPECT_TRUE(okAfterRename);
    EXPECT_TRUE(listedAgain);
    EXPECT_EQ(Column(window, CallerIDDialog::kAliasColumn), QStringList{"Unit 5"});
    EXPECT_EQ(window->CellText(0, CallerIDDialog::kChannelColumn), QStringLiteral("Harbour 3"));

    // A chosen channel that is disabled leaves nothing chosen, and OK goes off with it.
    bool okAfterDisable = true;
    int chosenAfterDisable = 0;
    testsupport::WhenModal([&](QWidget* dialog) {
        auto* search = static_cast<EditCallerIDDlg*>(dialog);
        auto* channels = search->control<QComboBox>(EditCallerIDDlg::IDC_CHANNEL);
        channels->setCurrentIndex(channels->findData(kept));
        ASSERT_TRUE(search->control<QPushButton>(IDOK)->isEnabled());
        EnableChannel(kept, false);
        RunPosted();
        chosenAfterDisable = channels->currentIndex();
        okAfterDisable = search->control<QPushButton>(IDOK)->isEnabled();
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    Click(window, CallerIDDialog::IDC_SEARCH);
    EXPECT_EQ(chosenAfterDisable, -1);
    EXPECT_FALSE(okAfterDisable);
}

}  // namespace

// By the keyboard after List All and Search: the grid has the focus on its first
// row, Delete asks for that row, and Down then Delete for the next one.
TEST_F(CallerIdWindowProgramTest, DeleteByTheKeyboardWorksOnTheFocusedRowAfterListingOrSearching) {
    OpenLocalDatabase({Entry("Engine 1", "Mobile", "0001", 3), Entry("Engine 2", "Mobile", "0002", 3),
                       Entry("Engine 3", "Mobile", "0003", 3)});
    LogInAs(kSuperUser, kSuperPassword);
    CallerIDDialog* window = OpenWindow();
    ASSERT_NE(window, nullptr);
    const auto keyOnFocus = [window](Qt::Key key) {
        QWidget* focus = window->focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, key);
    };
    Click(window, CallerIDDialog::IDC_LIST_ALL);
    EXPECT_EQ(window->focusWidget(), window->Grid());
    EXPECT_EQ(window->RowMarker(0), CallerIDDialog::Marker::Current);
    msgbox::QueueAnswer(IDYES);
    keyOnFocus(Qt::Key_Delete);
    ASSERT_EQ(msgbox::AskedBoxes().size(), 1);
    EXPECT_EQ(Column(window, CallerIDDialog::kAliasColumn), (QStringList{"Engine 2", "Engine 3"}));

    testsupport::WhenModal([](QWidget* dialog) {
        auto* search = qobject_cast<EditCallerIDDlg*>(dialog);
        ASSERT_NE(search, nullptr);
        QTest::keyClicks(search->control(EditCallerIDDlg::IDC_ALIAS), QStringLiteral("Engine"));
        QTest::keyClick(search->control(EditCallerIDDlg::IDC_ALIAS), Qt::Key_Return);
    });
    Click(window, CallerIDDialog::IDC_SEARCH);
    ASSERT_EQ(Column(window, CallerIDDialog::kAliasColumn), (QStringList{"Engine 2", "Engine 3"}));
    EXPECT_EQ(window->focusWidget(), window->Grid());
    keyOnFocus(Qt::Key_Down);
    msgbox::QueueAnswer(IDYES);
    keyOnFocus(Qt::Key_Delete);
    EXPECT_EQ(Column(window, CallerIDDialog::kAliasColumn), QStringList{"Engine 2"});
    EXPECT_EQ(EntriesOnDisk().size(), 1u);
}
