// The caller-ID window over a database in server mode whose server refuses
// what the test says: failed changes restore the row, failed additions drop it,
// large deletions are refused, and failed deletions keep their rows.
#include "logs/ui/caller_id_dialog.h"
#include "console/page_object_dbase.h"
#include "console/resource_dbase.h"
#include "console/resource_types.h"
#include "foundation/console_settings.h"
#include "foundation/foundation_globals.h"
#include "logs/caller_id_db.h"
#include "logs/logs_globals.h"
#include "logs/ui/caller_id_cell_editors.h"
#include "shell/message_box_style.h"
#include "shell/ui/message_box_dlg.h"

#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>

#include <memory>

namespace {

// A server that lists its rows and accepts or refuses every change.
class RefusingServer final : public CallerIDServerClient {
public:
    bool IsConnected() const override { return true; }
    // The record gets its id before the answer is given, so a refused insertion still leaves 500
    // in RecordId. Only the returned value tells success from failure.
    bool Insert(CallerIDRecord& record) override {
        record.RecordId = 500;
        return accept;
    }
    bool Update(const CallerIDRecord&, const CallerIDRecord&) override { return accept; }
    // The counter goes up before the decision, so it counts attempts, refused ones included. A
    // record with the alias Kept is refused even while accept is true, which lets one batch mix
    // successes and a failure.
    bool Delete(const CallerIDRecord& record) override {
        ++deletions;
        return accept && record.Alias != QLatin1String("Kept");
    }
    // The query is ignored and accept is not consulted, so a listing succeeds with the full set of
    // rows even while changes are refused.
    bool Select(const CallerIDServerQuery&, CallerIDRecordList& result) override {
        result = rows;
        return true;
    }
    // An empty change list with a successful result means that polling for changes brings in
    // nothing that could disturb the rows under test.
    bool GetChangesSince(std::int64_t, bool, CallerIDChangeList& result) override {
        result.clear();
        return true;
    }

    // Tests clear this after Open, when a change is about to be made. It governs Insert, Update
    // and Delete but not Select.
    bool accept = true;
    int deletions = 0;
    CallerIDRecordList rows;
};

// Each test gets a fresh database in server mode, with a RefusingServer behind it that the test
// steers through the raw pointer. The window is created later, by Open, once the test has chosen
// its rows.
class CallerIdDialogServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetFoundationGlobals();
        ResetLogsGlobals();
        msgbox::ResetAnswerQueue();
        g_consoleSettings.Reset();
        // The database type is set before the CallerIDDB is created and opened, so that it opens
        // against the server client installed below.
        g_consoleSettings.CallerIDDatabaseType = QString::fromLatin1(kCallerIdDbTypeServer);
        g_consoleSettings.Authentication = QStringLiteral("DBMS");
        ResetResourceDbaseGlobals();
        g_resourceDbase.Clear();
        // Channel 4 is the one that Entry puts in its records, so their channel can be found in
        // the resource database.
        g_resourceDbase.CreateRecord(4, QStringLiteral("Dispatch"), RT_CHANNEL, RC_CHANNEL);
        PageObjectDbase* channel = g_resourceDbase.FindRecord(RT_CHANNEL, 4);
        channel->SetPresent(1);
        channel->SetEnabled(1);
        g_pCallerIDDB = new CallerIDDB;
        auto client = std::make_unique<RefusingServer>();
        // The pointer is taken before the move, because the unique_ptr is empty afterwards. The
        // database owns the client, so the fixture must not delete it.
        server = client.get();
        g_pCallerIDDB->SetServerClient(std::move(client));
        g_pCallerIDDB->Open();
        // A fatal failure here keeps the test body from running against a closed database.
        ASSERT_TRUE(g_pCallerIDDB->IsOpen());
    }
    void TearDown() override {
        // The window goes first, while the database and resource globals it works over are still
        // in place.
        window.reset();
        shell::ResetMessageBoxes();
        msgbox::ResetAnswerQueue();
        ResetLogsGlobals();
        ResetResourceDbaseGlobals();
        ResetFoundationGlobals();
    }
    // The ID is the record id padded with zeros to four digits: 7 gives 0007 and 201 gives 0201.
    static CallerIDRecord Entry(const char* alias, std::int64_t id) {
        CallerIDRecord record;
        record.RecordId = id;
        record.Alias = QString::fromLatin1(alias);
        record.Type = QStringLiteral("Mobile");
        record.ID = QStringLiteral("%1").arg(id, 4, 10, QLatin1Char('0'));
        record.Channel = 4;
        return record;
    }
    // The rows must reach the server before the click on the List All button, since that click is
    // what fetches them into the grid.
    void Open(const CallerIDRecordList& rows) {
        server->rows = rows;
        window = std::make_unique<CallerIDDialog>(nullptr);
        // The unique_ptr owns the window. If closing also deleted it, the later reset would delete
        // it a second time.
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->show();
        QTest::mouseClick(window->control<QPushButton>(CallerIDDialog::IDC_LIST_ALL), Qt::LeftButton);
    }
    // visualRect answers in viewport coordinates, so the click goes to the viewport and not to the
    // table itself. The row has to be scrolled into view for its centre to be hit.
    void ClickCell(int row, int column) {
        QTableWidget* grid = window->Grid();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(row, column)).center());
    }
    QStringList AskedTexts() const {
        QStringList texts;
        for (const msgbox::AskedBox& box : msgbox::AskedBoxes())
            texts << box.text;
        return texts;
    }

    RefusingServer* server = nullptr;
    std::unique_ptr<CallerIDDialog> window;
};

TEST_F(CallerIdDialogServerTest, ARefusedChangeSaysSoAndRestoresTheRow) {
    Open({Entry("Engine", 1), Entry("Ladder", 2)});
    // Refusal starts only after the rows are listed, so the window holds good values to go back
    // to.
    server->accept = false;
    ClickCell(0, CallerIDDialog::kAliasColumn);
    QTest::keyClick(window->Grid(), Qt::Key_Return);
    ASSERT_NE(window->FloatingEdit(), nullptr);
    window->FloatingEdit()->setText(QStringLiteral("Engine 9"));
    // The answer is queued before the click, because leaving the edited row sends the change and
    // raises the message box during that click.
    msgbox::QueueAnswer(IDOK);
    ClickCell(1, CallerIDDialog::kAliasColumn);
    EXPECT_EQ(AskedTexts(),
              QStringList{"Failed to modify this item.\nClick the \"List All\" button and try again."});
    EXPECT_EQ(window->CellText(0, CallerIDDialog::kAliasColumn), QStringLiteral("Engine"));
}

TEST_F(CallerIdDialogServerTest, ARefusedAdditionSaysSoAndDropsTheRow) {
    Open({Entry("Engine", 1)});
    server->accept = false;
    // Only the alias of this entry is used below. The ID is entered as plain 7, not as the padded
    // 0007.
    const CallerIDRecord entry = Entry("New one", 7);
    // The new-entry row filled cell by cell, then left.
    QTest::mouseClick(window->control<QPushButton>(CallerIDDialog::IDC_NEW), Qt::LeftButton);
    QTest::keyClick(window->Grid(), Qt::Key_Return);
    window->FloatingEdit()->setText(entry.Alias);
    QTest::keyClick(window->FloatingEdit(), Qt::Key_Tab);
    window->FloatingCombo()->SetCurSel(CALLER_ID_MOBILE, true);
    QTest::keyClick(window->FloatingCombo(), Qt::Key_Tab);
    window->FloatingEdit()->setText(QStringLiteral("7"));
    QTest::keyClick(window->FloatingEdit(), Qt::Key_Tab);
    // 4 is the channel number registered in SetUp.
    window->FloatingCombo()->SetCurSel(4, true);
    QTest::keyClick(window->FloatingCombo(), Qt::Key_Return);
    // The listed row, the filled one and a new-entry row make three. Nothing has been refused yet,
    // because the addition is sent when the row is left.
    EXPECT_EQ(window->Grid()->rowCount(), 3);
    msgbox::QueueAnswer(IDOK);
    ClickCell(0, CallerIDDialog::kAliasColumn);
    EXPECT_EQ(AskedTexts(),
              QStringList{"Failed to add this item.\nClick the \"List All\" button and try again."});
    EXPECT_EQ(window->Grid()->rowCount(), 2);
    // With the filled row dropped, the new-entry row moves up to index 1, directly below Engine.
    EXPECT_EQ(window->RowMarker(1), CallerIDDialog::Marker::NewEntry);
}

TEST_F(CallerIdDialogServerTest, MoreThanTwoHundredRowsAreNotDeletedAndFailedDeletionsStay) {
    CallerIDRecordList rows;
    // 201 rows are one more than the limit of 200. The second is named Kept, so the server will
    // refuse to delete it.
    for (int i = 1; i <= 201; ++i)
        rows << Entry(i == 2 ? "Kept" : "Unit", i);
    Open(rows);
    ClickCell(0, CallerIDDialog::kAliasColumn);
    QTest::keyClick(window->Grid(), Qt::Key_A, Qt::ControlModifier);
    msgbox::QueueAnswer(IDOK);
    QTest::mouseClick(window->control<QPushButton>(CallerIDDialog::IDC_DELETE), Qt::LeftButton);
    EXPECT_EQ(AskedTexts(),
              QStringList{"Could not delete the aliases because more than 200 aliases were selected. Please "
                          "reduce your selection."});
    // The limit is checked before the server is asked, so not even the first 200 rows are tried.
    EXPECT_EQ(server->deletions, 0);

    // Three rows: the one the server keeps stays, with a message.
    window->Grid()->clearSelection();
    // The range is top, left, bottom, right: rows 0 to 2 over columns 1 to 4.
    window->Grid()->setRangeSelected(QTableWidgetSelectionRange(0, 1, 2, 4), true);
    // This also forgets the box asked above, so that the texts counted below belong to the second
    // deletion alone.
    msgbox::ResetAnswerQueue();
    // Yes answers the confirmation and OK the failure message that follows, which is why the
    // failure text is at index 1.
    msgbox::QueueAnswer(IDYES);
    msgbox::QueueAnswer(IDOK);
    QTest::keyClick(window->Grid(), Qt::Key_Delete);
    // One refusal does not end the batch: the third row is still tried after the second was
    // refused.
    EXPECT_EQ(server->deletions, 3);
    ASSERT_EQ(AskedTexts().size(), 2);
    EXPECT_EQ(AskedTexts()[1],
              QStringLiteral("Failed to delete one or more of the selected items.\nClick the \"List All\" "
                             "button and try again."));
    // Rows 0 and 2 are gone, so Kept moves up from row 1 to row 0, and 201 - 2 leaves 199 records.
    EXPECT_EQ(window->CellText(0, CallerIDDialog::kAliasColumn), QStringLiteral("Kept"));
    EXPECT_EQ(window->StatusText(), QStringLiteral("199 Records"));
}

}  // namespace
