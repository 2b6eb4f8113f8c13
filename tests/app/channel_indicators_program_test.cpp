// The Indicators page through the assembled program, offscreen: the super user
// logs in with "default.dmo", drags the frequency indicator of an analog
// channel to position 5 of the preview, presses OK, and the channel control,
// the saved file and a reload show it there.

#include "console/channel_object_dbase.h"
#include "console/console_state.h"
#include "console/resource_dbase.h"
#include "console/resource_types.h"
#include "dialogs/ui/channel_config_sheet.h"
#include "dialogs/ui/channel_indicators_page.h"
#include "pageobjects/ui/channel_object_view.h"
#include "pageobjects/ui/indicator_static.h"
#include "pageobjects/ui/list_ctrl.h"
#include "shell/message_box_style.h"
#include "shell/ui/console_doc.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/open_dialogs.h"
#include "shell/ui/resource_page.h"
#include "shell/ui/session_loops.h"
#include "shell/window_message.h"
#include "tests/app/channel_sheet_program_fixture.h"
#include "tests/support/test_support.h"

#include <QtCore/QMimeData>
#include <QtGui/QDragEnterEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <functional>

using dialogs::ChannelConfigSheet;

namespace {

class ChannelIndicatorsProgramTest : public ChannelSheetProgramTest {
protected:
    void TearDown() override {
        shell::SetNestedLoopScript(nullptr);
        ChannelSheetProgramTest::TearDown();
    }
    static void SelectChannel(ChannelIndicatorsPage* page, int id) {
        ListCtrl* list = page->channelList();
        for (int row = 0; row < list->GetItemCount(); ++row) {
            const IndicatorLayoutEdit* edit = page->RowEdit(row);
            if (!edit || edit->m_pChannel->GetId() != id || edit->m_nInterface != 0)
                continue;
            ClickRow(list, row);
            return;
        }
        ADD_FAILURE() << "no row for channel " << id;
    }
    // Drags the element's entry of the available list to position k.
    static void DragToPosition(ChannelIndicatorsPage* page, int element, int k) {
        const QPoint at = page->control(ChannelIndicatorsPage::IDC_POSITION_0 + k)->geometry().center();
        shell::SetNestedLoopScript([at](const shell::NestedLoop& drag) -> QAction* {
            QDragEnterEvent enter(at, Qt::MoveAction, drag.data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(drag.owner, &enter);
            QDropEvent drop(at, Qt::MoveAction, drag.data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(drag.owner, &drop);
            return nullptr;
        });
        QListWidget* list = page->availableList();
        for (int i = 0; i < list->count(); ++i) {
            if (list->item(i)->data(Qt::UserRole).toInt() != element)
                continue;
            list->scrollToItem(list->item(i));
            const QPoint entry = list->visualItemRect(list->item(i)).center();
            QTest::mousePress(list->viewport(), Qt::LeftButton, {}, entry);
            QTest::mouseMove(list->viewport(), QPoint(-10, -10));
            QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, entry);
            return;
        }
        ADD_FAILURE() << "element " << element << " is not available";
    }
    // The element positions line of the channel's first interface in the saved file.
    QStringList SavedPositions() const {
        const QStringList section = SavedChannelSection();
        // After the site names: the six-number line, three single entries, then the positions.
        for (int j = 1; j + 5 < section.size(); ++j) {
            if (section[j].startsWith(QLatin1String("[END_CHAN_ALIAS_0")))
                return section[j + 5].split(QLatin1Char(' '));
        }
        return {};
    }
};

TEST_F(ChannelIndicatorsProgramTest, AFrequencyIndicatorDraggedToPositionFiveReachesTheControlAndTheFile) {
    ChannelObjectDbase* record = PoliceMain();
    ASSERT_NE(record, nullptr);
    ASSERT_LE(record->GetSignalingType(0), 3);
    ASSERT_EQ(record->GetInterface(0)->m_elementLayout[CHAN_IND_FREQUENCY], CHAN_POS_NONE);
    ChannelObjectView* view = PoliceMainView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->IndicatorStaticAt(5), nullptr);

    EditChannels([&](ChannelConfigSheet* sheet) {
        ChannelIndicatorsPage* page =
            ShowPage<ChannelIndicatorsPage>(sheet, ChannelConfigSheet::kIndicatorsPage);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(sheet->windowTitle(), QStringLiteral("Channels Configuration - Indicators page"));
        SelectChannel(page, kPoliceMain);
        DragToPosition(page, CHAN_IND_FREQUENCY, 5);
        EXPECT_EQ(page->SelectedEdit()->m_slots[5], CHAN_IND_FREQUENCY);
        EXPECT_EQ(record->GetInterface(0)->m_elementLayout[CHAN_IND_FREQUENCY], CHAN_POS_NONE);  // not yet
        QTest::mouseClick(sheet->control(shell::kSheetOk), Qt::LeftButton);
    });
    EXPECT_EQ(record->GetInterface(0)->m_elementLayout[CHAN_IND_FREQUENCY], 5);
    EXPECT_TRUE(doc->IsConfigModified());
    // The control was rebuilt (code 255) with a picture at position 5.
    ASSERT_NE(view->IndicatorStaticAt(5), nullptr);
    EXPECT_FALSE(view->IndicatorStaticAt(5)->isHidden());

    msgbox::QueueAnswer(IDOK);
    doc->OnSaveConfiguration();
    msgbox::ResetAnswerQueue();
    const QStringList saved = SavedPositions();
    ASSERT_FALSE(saved.isEmpty());
    EXPECT_EQ(saved.first(), QStringLiteral("5"));  // the first entry is the frequency's

    record->SetElementPosition(0, CHAN_IND_FREQUENCY, CHAN_POS_NONE);
    for (int i = 0; i < 16; ++i)
        msgbox::QueueAnswer(IDOK);
    ASSERT_TRUE(doc->LoadConfiguration(doc->Path()));
    RunPosted();
    msgbox::ResetAnswerQueue();
    EXPECT_EQ(PoliceMain()->GetInterface(0)->m_elementLayout[CHAN_IND_FREQUENCY], 5);
    ChannelObjectView* reloaded = PoliceMainView();
    ASSERT_NE(reloaded, nullptr);
    EXPECT_NE(reloaded->IndicatorStaticAt(5), nullptr);
}

}  // namespace
