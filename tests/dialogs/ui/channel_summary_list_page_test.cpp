// The Summary List page as the operator meets it: both lists filled and
// sorted, channels moved with the arrow buttons, marked with Ctrl+C and Ctrl+X,
// pasted with Ctrl+V, removed with Delete, and what OK writes.

#include "dialogs/ui/channel_summary_list_page.h"

#include "dialogs/ui/channel_config_sheet.h"

#include "console/channel_object_dbase.h"
#include "console/msg.h"
#include "console/resource_dbase.h"
#include "console/summary_list_dbase.h"
#include "foundation/link.h"
#include "pageobjects/ui/list_ctrl.h"
#include "tests/support/console_fakes.h"
#include "tests/support/recording_back_end.h"
#include "tests/support/shell_fakes.h"
#include "tests/support/window_fakes.h"

#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>

#include <memory>
#include <string>
#include <vector>

using dialogs::ChannelConfigSheet;
using dialogs::ChannelSummaryListPage;

namespace {

// Drives the page inside its real sheet with simulated mouse and keyboard input, then compares
// what the lists show with what the global summary record holds. SetUp rebuilds the resource
// database with five known channels and one member; a test calls open(), edits through the click
// and key helpers, and ends with OK, Cancel or neither. Edits live in the page's lists until OK,
// so names() reads the pending state and recordIds() the applied one. The recorders linked in as
// members capture the messages, view updates and window calls that applying causes.
class SummaryListPageTest : public testing::Test {
protected:
    void SetUp() override {
        ResetResourceDbaseGlobals();
        g_resourceDbase.CreateDefaultResources();
        // Hides the default channels, so that only the five set up below can appear in the lists.
        for (int id = 0; id < 128; ++id)
            g_resourceDbase.FindRecord(RT_CHANNEL, id)->SetPresent(0);
        // Ids and capitals are mixed on purpose: by name, ignoring case, the order is 3, 9, 1, 7,
        // 2, which differs from both id order and a case-sensitive sort, where "Bravo" and "Delta"
        // would come first.
        channel(1, "charlie");
        channel(2, "echo");
        channel(3, "alpha");
        channel(7, "Delta");
        channel(9, "Bravo");
        summary()->AddChannel(7);
        summary()->m_nViewCount = 1;
    }
    void TearDown() override {
        // The sheet goes first, while the records its pages were opened on still exist.
        m_sheet.reset();
        ResetResourceDbaseGlobals();
    }

    // Makes the record present and enabled under the given name and returns it; calling it again
    // with the same name is a way to fetch the record.
    static ChannelObjectDbase* channel(int id, const char* name) {
        auto* record = static_cast<ChannelObjectDbase*>(g_resourceDbase.FindRecord(RT_CHANNEL, id));
        record->SetPresent(1);
        record->SetEnabled(1);
        record->SetName(QString::fromLatin1(name));
        return record;
    }
    static SummaryListObjectDbase* summary() {
        return static_cast<SummaryListObjectDbase*>(g_resourceDbase.GetRecord(RT_SUMMARY_LIST, 0));
    }
    // Ids in the order the record stores them, which shows whether OK wrote the members sorted.
    static std::vector<int> recordIds() {
        std::vector<int> out;
        for (int i = 0; i < summary()->GetChannelCount(); ++i)
            out.push_back(summary()->FindChannel(i, true)->GetId());
        return out;
    }

    // The sheet shown on its Summary List page.
    ChannelSummaryListPage* open() {
        m_sheet = std::make_unique<ChannelConfigSheet>(nullptr);
        m_page = static_cast<ChannelSummaryListPage*>(m_sheet->Page(ChannelConfigSheet::kSummaryListPage));
        m_sheet->show();
        // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that
        // returns a value.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_sheet.get()));
        // Without an active window no widget has the keyboard focus, and the hasFocus() checks
        // would fail.
        QApplication::setActiveWindow(m_sheet.get());
        // SetActivePage takes a position in the sheet, so the page's position is looked up by its
        // pointer.
        for (int i = 0; i < m_sheet->GetPageCount(); ++i) {
            if (m_sheet->GetPage(i) == m_page)
                m_sheet->SetActivePage(i);
        }
        EXPECT_TRUE(m_page->WasShown());
        return m_page;
    }
    void pressOk() { QTest::mouseClick(m_sheet->control(shell::kSheetOk), Qt::LeftButton); }
    ListCtrl* available() const { return m_page->AvailableList(); }
    ListCtrl* members() const { return m_page->MembersList(); }
    QPushButton* button(int id) const { return m_page->control<QPushButton>(id); }

    static std::vector<std::string> names(const ListCtrl* list) {
        std::vector<std::string> out;
        for (int row = 0; row < list->GetItemCount(); ++row)
            out.push_back(list->GetItemText(row, 0).toStdString());
        return out;
    }
    // Lists the selection in row order, whatever order the rows were clicked in.
    static std::vector<std::string> selectedNames(const ListCtrl* list) {
        std::vector<std::string> out;
        for (int row = 0; row < list->GetItemCount(); ++row)
            if (list->topLevelItem(row)->isSelected())
                out.push_back(list->GetItemText(row, 0).toStdString());
        return out;
    }
    // A click on the row's name, with modifiers (Ctrl adds to the selection).
    static void clickRow(ListCtrl* list, int row, Qt::KeyboardModifiers modifiers = {}) {
        // visualItemRect gives viewport coordinates, so the click has to go to the viewport and
        // not to the list itself.
        const QRect rect = list->visualItemRect(list->topLevelItem(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, rect.center());
    }
    static void key(ListCtrl* list, Qt::Key k, Qt::KeyboardModifiers modifiers = {}) {
        list->setFocus();
        QTest::keyClick(list, k, modifiers);
    }

    testsupport::RecordingBackEnd backEnd;
    testsupport::RecordingViews views;
    testsupport::RecordingDocument document;
    testsupport::RecordingWindows windows;
    // The links are declared after the recorders they point to: members are destroyed in reverse
    // order, so each link is gone before its recorder.
    tavro::ScopedLink<MsgBackEnd> backEndLink{&backEnd};
    tavro::ScopedLink<console::ViewRefreshSink> viewsLink{&views};
    tavro::ScopedLink<console::ActLogEventsLink> actLogLink{&windows};
    std::unique_ptr<ChannelConfigSheet> m_sheet;
    // Set by open(); the list and button helpers go through it, so open() must come first in a
    // test.
    ChannelSummaryListPage* m_page = nullptr;
};

TEST_F(SummaryListPageTest, OpensWithBothListsSortedAndTheFocusOnTheChannels) {
    open();
    EXPECT_EQ(names(available()), (std::vector<std::string>{"alpha", "Bravo", "charlie", "Delta", "echo"}));
    EXPECT_EQ(available()->GetItemText(0, 1), channel(3, "alpha")->GetSignalingTypeName(0));
    // The item data is the channel id: row 1 is "Bravo", id 9.
    EXPECT_EQ(available()->GetItemData(1), 9u);
    EXPECT_EQ(names(members()), (std::vector<std::string>{"Delta"}));
    EXPECT_TRUE(selectedNames(members()).empty());
    // The first member is current yet not selected, as the empty selection above shows.
    EXPECT_EQ(members()->currentItem(), members()->topLevelItem(0));
    EXPECT_TRUE(available()->hasFocus());
    EXPECT_EQ(m_sheet->windowTitle(), QStringLiteral("Channels Configuration - Summary List page"));
    QTest::keyClick(m_sheet.get(), Qt::Key_M, Qt::AltModifier);
    EXPECT_TRUE(members()->hasFocus());
    EXPECT_TRUE(button(ChannelSummaryListPage::IDC_ADD)->isEnabled());
    // Remove is enabled because there is a member, even though none is selected.
    EXPECT_TRUE(button(ChannelSummaryListPage::IDC_REMOVE)->isEnabled());
    EXPECT_GE(available()->GetColumnWidth(0),
              available()->fontMetrics().horizontalAdvance(QStringLiteral("charlie")));
}

TEST_F(SummaryListPageTest, ArrowButtonsMoveTheSelectedChannels) {
    open();
    clickRow(available(), 4);                       // echo
    clickRow(available(), 1, Qt::ControlModifier);  // Bravo
    clickRow(available(), 3, Qt::ControlModifier);  // Delta, already a member
    QTest::mouseClick(button(ChannelSummaryListPage::IDC_ADD), Qt::LeftButton);
    EXPECT_EQ(names(members()), (std::vector<std::string>{"Bravo", "Delta", "echo"}));
    // Only the newly added members end up selected; "Delta" was there already, so it is neither
    // duplicated nor selected.
    EXPECT_EQ(selectedNames(members()), (std::vector<std::string>{"Bravo", "echo"}));
    EXPECT_EQ(members()->currentItem(), members()->topLevelItem(2));
    // Adding copies: the channels stay in the left list.
    EXPECT_EQ(available()->GetItemCount(), 5);

    // Everything added: "->" stays enabled and adds nothing.
    QTest::mouseClick(button(ChannelSummaryListPage::IDC_ADD), Qt::LeftButton);
    EXPECT_EQ(members()->GetItemCount(), 3);
    EXPECT_TRUE(button(ChannelSummaryListPage::IDC_ADD)->isEnabled());

    clickRow(members(), 0);
    clickRow(members(), 2, Qt::ControlModifier);
    QTest::mouseClick(button(ChannelSummaryListPage::IDC_REMOVE), Qt::LeftButton);
    EXPECT_EQ(names(members()), (std::vector<std::string>{"Delta"}));
    clickRow(members(), 0);
    key(members(), Qt::Key_Delete);
    EXPECT_EQ(members()->GetItemCount(), 0);
    EXPECT_FALSE(button(ChannelSummaryListPage::IDC_REMOVE)->isEnabled());
    EXPECT_TRUE(recordIds() == std::vector<int>{7});  // nothing applied before OK
}

TEST_F(SummaryListPageTest, CutCopyAndPasteWithTheKeys) {
    open();
    // Ctrl+C in the channels marks exactly the selection.
    clickRow(available(), 0);
    clickRow(available(), 2, Qt::ControlModifier);
    key(available(), Qt::Key_C, Qt::ControlModifier);
    // IsRowCut takes rows of the available list, here "alpha" (0), "Bravo" (1) and "charlie" (2).
    EXPECT_TRUE(m_page->IsRowCut(0));
    EXPECT_FALSE(m_page->IsRowCut(1));
    EXPECT_TRUE(m_page->IsRowCut(2));
    EXPECT_NE(available()->topLevelItem(0)->foreground(0), available()->topLevelItem(1)->foreground(0));

    key(members(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(names(members()), (std::vector<std::string>{"alpha", "charlie", "Delta"}));
    EXPECT_EQ(selectedNames(members()), (std::vector<std::string>{"alpha", "charlie"}));

    // Ctrl+X removes the selected members and marks only them; Ctrl+V brings them back.
    clickRow(members(), 0);
    // Rows 0 and 2 of the members are "alpha" and "Delta".
    clickRow(members(), 2, Qt::ControlModifier);
    key(members(), Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(names(members()), (std::vector<std::string>{"charlie"}));
    EXPECT_TRUE(m_page->IsRowCut(0));
    // "charlie" was marked by the earlier Ctrl+C; the cut replaces the old marks instead of adding
    // to them.
    EXPECT_FALSE(m_page->IsRowCut(2));
    // "Delta" was row 2 among the members but is row 3 among the channels, where the marks are
    // kept.
    EXPECT_TRUE(m_page->IsRowCut(3));
    key(members(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(names(members()), (std::vector<std::string>{"alpha", "charlie", "Delta"}));
    EXPECT_TRUE(button(ChannelSummaryListPage::IDC_REMOVE)->isEnabled());

    // Ctrl+C in the members marks the selected members' channels.
    clickRow(members(), 1);
    key(members(), Qt::Key_C, Qt::ControlModifier);
    // The copy of "charlie" alone clears the mark "alpha" had from the cut.
    EXPECT_FALSE(m_page->IsRowCut(0));
    EXPECT_TRUE(m_page->IsRowCut(2));
    EXPECT_EQ(members()->GetItemCount(), 3);
}

TEST_F(SummaryListPageTest, OkWritesTheMembersInNameOrder) {
    open();
    clickRow(available(), 4);
    clickRow(available(), 0, Qt::ControlModifier);
    QTest::mouseClick(button(ChannelSummaryListPage::IDC_ADD), Qt::LeftButton);
    pressOk();
    // "echo" was clicked before "alpha", but the record gets alpha (3), Delta (7), echo (2).
    EXPECT_EQ(recordIds(), (std::vector<int>{3, 7, 2}));
    // Only the added channels are restored; 7 was a member before and gets no call.
    EXPECT_EQ(windows.calls, (std::vector<std::string>{"restore 3", "restore 2"}));
    EXPECT_EQ(backEnd.types(), std::vector<int>{41});
    EXPECT_EQ(document.marks, 1);
}

TEST_F(SummaryListPageTest, WithoutChannelsBothArrowsAreDisabledAndOkLeavesTheRecordEmpty) {
    // The record still lists channel 7 from SetUp, so this also covers a member whose channel is
    // no longer present.
    for (int id : {1, 2, 3, 7, 9})
        g_resourceDbase.FindRecord(RT_CHANNEL, id)->SetPresent(0);
    open();
    EXPECT_EQ(available()->GetItemCount(), 0);
    EXPECT_EQ(members()->GetItemCount(), 0);
    EXPECT_FALSE(button(ChannelSummaryListPage::IDC_ADD)->isEnabled());
    EXPECT_FALSE(button(ChannelSummaryListPage::IDC_REMOVE)->isEnabled());
    // Nothing has been marked, so the paste has nothing to add.
    key(members(), Qt::Key_V, Qt::ControlModifier);
    pressOk();
    EXPECT_EQ(summary()->GetChannelCount(), 0);
    // OK still sends exactly one view update, for summary list record 0, although no member is
    // left.
    EXPECT_EQ(views.calls, (std::vector<testsupport::ViewUpdate>{{0, RT_SUMMARY_LIST, 3, -1}}));
}

TEST_F(SummaryListPageTest, CancelAppliesNothing) {
    open();
    clickRow(available(), 0);
    QTest::mouseClick(button(ChannelSummaryListPage::IDC_ADD), Qt::LeftButton);
    QTest::mouseClick(m_sheet->control(shell::kSheetCancel), Qt::LeftButton);
    // The added "alpha" is dropped with the sheet: the record keeps its one member, and neither
    // views nor back-end hear of it.
    EXPECT_EQ(recordIds(), std::vector<int>{7});
    EXPECT_TRUE(views.calls.empty());
    EXPECT_TRUE(backEnd.sent.empty());
}

}  // namespace
