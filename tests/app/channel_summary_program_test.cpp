// The Summary List page through the assembled program, offscreen: the super
// user logs in with "default.dmo" and the simulator's demonstration channels,
// adds two channels that no page shows to the summary list and confirms; the
// record holds them in name order and the back-end hears the channel bit set
// once. Ctrl+X then Ctrl+V gives the members back.
// Screenshot for people: build/channel_sheet_summary.png.

#include "console/channel_object_dbase.h"
#include "console/console_state.h"
#include "console/resource_dbase.h"
#include "console/resource_types.h"
#include "console/summary_list_dbase.h"
#include "dialogs/ui/channel_config_sheet.h"
#include "dialogs/ui/channel_summary_list_page.h"
#include "pageobjects/ui/list_ctrl.h"
#include "pageobjects/ui/summary_list_object_view.h"
#include "shell/message_box_style.h"
#include "shell/ui/console_doc.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/open_dialogs.h"
#include "shell/window_message.h"
#include "tests/app/channel_sheet_program_fixture.h"
#include "tests/support/test_support.h"

#include <QtTest/QTest>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>

#include <algorithm>
#include <functional>
#include <vector>

using dialogs::ChannelConfigSheet;
using dialogs::ChannelSummaryListPage;

namespace {

class ChannelSummaryProgramTest : public ChannelSheetProgramTest {
protected:
    void EditSummaryList(const std::function<void(ChannelConfigSheet*, ChannelSummaryListPage*)>& action) {
        EditPage<ChannelSummaryListPage>(ChannelConfigSheet::kSummaryListPage, action);
    }
    static SummaryListObjectDbase* Summary() {
        return static_cast<SummaryListObjectDbase*>(g_resourceDbase.GetRecord(RT_SUMMARY_LIST, 0));
    }
    static std::vector<int> SummaryIds() {
        std::vector<int> out;
        for (int i = 0; i < Summary()->GetChannelCount(); ++i)
            out.push_back(Summary()->FindChannel(i, true)->GetId());
        return out;
    }
    // The channel bit sets (41, kind 5) sent so far.
    std::vector<QByteArray> ChannelBitsets() const {
        std::vector<QByteArray> out;
        for (const testsupport::SentMsg& m : spy.sent)
            if (m.type == 41 && !m.payload.isEmpty() && m.payload[0] == 5)
                out.push_back(m.payload);
        return out;
    }
};

TEST_F(ChannelSummaryProgramTest, TwoChannelsAddedReachTheRecordInNameOrderAndTheBitsetOnce) {
    ASSERT_NE(Summary(), nullptr);
    // "default.dmo" shows the summary list in the Miscellaneous Window; start it empty.
    auto* view = frame->findChild<SummaryListObjectView*>();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(Summary()->m_nViewCount, 1);
    Summary()->RemoveAllChannels();
    view->UpdateView(3);
    spy.sent.clear();

    std::vector<int> added;
    EditSummaryList([&](ChannelConfigSheet* sheet, ChannelSummaryListPage* page) {
        ListCtrl* available = page->AvailableList();
        ASSERT_GT(available->GetItemCount(), 2);
        // The last two channels of the list that no page shows, clicked last first.
        std::vector<int> rows;
        for (int row = available->GetItemCount() - 1; row >= 0 && rows.size() < 2; --row) {
            const int id = static_cast<int>(available->GetItemData(row));
            if (g_resourceDbase.GetRecord(RT_CHANNEL, id)->GetViewCount() == 0)
                rows.push_back(row);
        }
        ASSERT_EQ(rows.size(), 2u);
        ClickRow(available, rows[0]);
        ClickRow(available, rows[1], Qt::ControlModifier);
        QTest::mouseClick(page->control<QPushButton>(ChannelSummaryListPage::IDC_ADD), Qt::LeftButton);
        ASSERT_EQ(page->MembersList()->GetItemCount(), 2);
        for (int row = 0; row < 2; ++row)
            added.push_back(static_cast<int>(page->MembersList()->GetItemData(row)));
        EXPECT_EQ(added, (std::vector<int>{static_cast<int>(available->GetItemData(rows[1])),
                                           static_cast<int>(available->GetItemData(rows[0]))}));
        sheet->grab().save(testsupport::buildDir() + QStringLiteral("/channel_sheet_summary.png"));
        QTest::mouseClick(sheet->control(shell::kSheetOk), Qt::LeftButton);
    });
    EXPECT_EQ(SummaryIds(), added);
    // The view shows the members in name order.
    SummaryListCustomListCtrl* rows = view->ListControl();
    ASSERT_EQ(rows->GetItemCount(), 2);
    for (int row = 0; row < 2; ++row)
        EXPECT_EQ(static_cast<int>(rows->GetItemData(row)), added[row]);
    const std::vector<QByteArray> bitsets = ChannelBitsets();
    ASSERT_EQ(bitsets.size(), 1u);
    for (int id : added)
        EXPECT_TRUE(bitsets[0][1 + id / 8] & (1 << (id % 8))) << id;
    EXPECT_TRUE(doc->IsConfigModified());

    // Ctrl+X then Ctrl+V in the members: the same members, nothing for the back-end.
    spy.sent.clear();
    EditSummaryList([&](ChannelConfigSheet* sheet, ChannelSummaryListPage* page) {
        ListCtrl* members = page->MembersList();
        ASSERT_EQ(members->GetItemCount(), 2);
        ClickRow(members, 0);
        ClickRow(members, 1, Qt::ControlModifier);
        QTest::keyClick(members, Qt::Key_X, Qt::ControlModifier);
        EXPECT_EQ(members->GetItemCount(), 0);
        QTest::keyClick(members, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(members->GetItemCount(), 2);
        QTest::mouseClick(sheet->control(shell::kSheetOk), Qt::LeftButton);
    });
    EXPECT_EQ(SummaryIds(), added);
    EXPECT_TRUE(ChannelBitsets().empty());
}

// The usual edit, a channel that a page already shows joining the list, changes
// nothing the back-end hears, but the members are saved in the file: the
// configuration is modified, so the logout offers to save it.
TEST_F(ChannelSummaryProgramTest, AddingAChannelShownElsewhereMarksTheConfigurationModified) {
    ASSERT_NE(Summary(), nullptr);
    doc->SetConfigModified(false);
    spy.sent.clear();
    int joined = -1;
    EditSummaryList([&](ChannelConfigSheet* sheet, ChannelSummaryListPage* page) {
        ListCtrl* available = page->AvailableList();
        for (int row = 0; row < available->GetItemCount() && joined < 0; ++row) {
            const int id = static_cast<int>(available->GetItemData(row));
            if (g_resourceDbase.GetRecord(RT_CHANNEL, id)->GetViewCount() > 0) {
                joined = id;
                ClickRow(available, row);
            }
        }
        ASSERT_GE(joined, 0);
        QTest::mouseClick(page->control<QPushButton>(ChannelSummaryListPage::IDC_ADD), Qt::LeftButton);
        QTest::mouseClick(sheet->control(shell::kSheetOk), Qt::LeftButton);
    });
    const std::vector<int> after = SummaryIds();
    EXPECT_NE(std::find(after.begin(), after.end(), joined), after.end()) << joined;
    EXPECT_TRUE(ChannelBitsets().empty());
    EXPECT_TRUE(doc->IsConfigModified());
}

// The columns of the members list widen for the channels added: with every channel
// a member, no name or signalling text ("Conv. Pavo") is cut.
TEST_F(ChannelSummaryProgramTest, TheMembersColumnsFitTheChannelsAdded) {
    EditSummaryList([&](ChannelConfigSheet* sheet, ChannelSummaryListPage* page) {
        ListCtrl* available = page->AvailableList();
        ListCtrl* members = page->MembersList();
        ASSERT_GT(available->GetItemCount(), members->GetItemCount());
        ClickRow(available, 0);
        ClickRow(available, available->GetItemCount() - 1, Qt::ShiftModifier);
        QTest::mouseClick(page->control<QPushButton>(ChannelSummaryListPage::IDC_ADD), Qt::LeftButton);
        ASSERT_EQ(members->GetItemCount(), available->GetItemCount());
        const int margin =
            2 * (members->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, members) + 1);
        QStringList cut;
        for (int row = 0; row < members->GetItemCount(); ++row) {
            for (int column : {0, 1}) {
                const QString text = members->GetItemText(row, column);
                if (members->fontMetrics().horizontalAdvance(text) + margin > members->GetColumnWidth(column))
                    cut << text;
            }
        }
        EXPECT_EQ(cut, QStringList());
        QTest::mouseClick(sheet->control(shell::kSheetCancel), Qt::LeftButton);
    });
}

}  // namespace
