// The Activity Log Window on its own: the lists follow the log, header clicks
// sort, ACO sends the emergency command, Space holds Instant Tx, the settings
// word hides the tabs.

#include "logs/ui/actlog_wnd.h"

#include "console/msg_types.h"
#include "pageobjects/pageobjects_globals.h"
#include "pageobjects/ui/metafile_button.h"
#include "pageobjects/ui/sort_header_ctrl.h"
#include "shell/ui/tab_wnd_ex.h"
#include "shell/window_message.h"
#include "tests/logs/actlog_fixture.h"
#include "tests/pageobjects/ui/window_input.h"
#include "tests/support/recording_back_end.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QPaintEvent>
#include <QtGui/QRegion>
#include <QtTest/QTest>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <utility>

using namespace actlogtest;

namespace {

class ActLogWndTest : public ActLogTest {
protected:
    void SetUp() override {
        ActLogTest::SetUp();
        Channel()->SetEnabledAtConsole(1);
        Channel()->SetInterfaceLinkUp(0, 1);
        Channel()->SetInterfaceReady(0, 1);
        g_transmitButtonReady = 1;
        g_transmitButtonHoldOff = 0;
        log = std::make_unique<ActLog>(false);
        window = std::make_unique<ActLogWnd>(*log);
        window->resize(520, 260);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void TearDown() override {
        window.reset();
        log.reset();
        ActLogTest::TearDown();
    }
    static void Deliver() {
        for (int i = 0; i < 4; ++i)
            QCoreApplication::sendPostedEvents();
    }
    ActLogCustomListCtrl* AllCalls() const { return window->List(actlog::kAllCalls); }
    void ClickRow(int row) {
        ActLogCustomListCtrl* list = AllCalls();
        windowinput::Click(list->viewport(), list->GetItemBounds(row).center());
        Deliver();
    }
    void ClickHeader(int column) {
        QHeaderView* header = AllCalls()->header();
        const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
        windowinput::Click(header->viewport(), QPoint(x, header->height() / 2));
        Deliver();
    }

    testsupport::RecordingBackEnd backEnd;
    tavro::ScopedLink<MsgBackEnd> backEndLink{&backEnd};
    std::unique_ptr<ActLog> log;
    std::unique_ptr<ActLogWnd> window;
};

TEST_F(ActLogWndTest, RowsShowTheLogAndAHeaderClickSortsThem) {
    for (std::uint32_t id : {42u, 7u, 100u})
        log->OnCallerIdDetect(Event(ACT_LOG_CALL_ALERT, 0, id), At(int(id)));
    Deliver();
    ASSERT_EQ(window->TabWindow()->count(), 2);
    EXPECT_EQ(window->TabWindow()->tabText(0), "All Calls");
    ActLogCustomListCtrl* list = AllCalls();
    ASSERT_EQ(list->GetItemCount(), 3);
    EXPECT_EQ(list->GetItemText(0, 1), "M: 0100");
    EXPECT_EQ(list->GetItemText(0, actlog::kColType), "Call Alert");
    EXPECT_EQ(list->header()->sectionSize(actlog::kColTimeOff), 0);

    ClickHeader(actlog::kColCallerId);
    EXPECT_EQ(list->GetItemText(0, 1), "M: 0100");
    EXPECT_EQ(list->Header()->ArrowOf(actlog::kColCallerId), SortHeaderCtrl::Arrow::Down);
    ClickHeader(actlog::kColCallerId);
    EXPECT_EQ(list->GetItemText(0, 1), "M: 0007");
    EXPECT_EQ(list->Header()->ArrowOf(actlog::kColCallerId), SortHeaderCtrl::Arrow::Up);

    ClickRow(2);
    EXPECT_EQ(window->ChannelText()->text(), "Fire Main");
    EXPECT_EQ(log->Model().ShownEntry().entryId, 3);
}

// The region a widget painted since the last Take.
class PaintRecorder : public QObject {
public:
    explicit PaintRecorder(QWidget* widget) { widget->installEventFilter(this); }
    QRegion Take() { return std::exchange(m_painted, QRegion()); }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            m_painted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }

private:
    QRegion m_painted;
};

TEST_F(ActLogWndTest, EachListShowsTheLogsRowsThroughTrimmingSortingClearsAndTimeForms) {
    // Every cell of every row of each list as the log holds it, and the selection on the shown entry.
    const auto expectShown = [this](const char* when) {
        SCOPED_TRACE(when);
        Deliver();
        for (int id = 0; id < actlog::kListCount; ++id) {
            const ActLogCustomListCtrl* list = window->List(id);
            if (list != window->GetCurrentList())
                continue;
            const auto& rows = log->Model().Rows(id);
            ASSERT_EQ(list->GetItemCount(), static_cast<int>(rows.size())) << "list " << id;
            for (int r = 0; r < list->GetItemCount(); ++r) {
                for (int c = 0; c < actlog::kColumnCount; ++c)
                    ASSERT_EQ(list->GetItemText(r, c), rows[static_cast<std::size_t>(r)].cells[c])
                        << "list " << id << " row " << r << " column " << c;
            }
            EXPECT_EQ(list->GetSelectedRow(), log->Model().SelectedRow());
        }
    };
    // An alarm at the bottom, then more calls than the log keeps: each new call
    // goes on top and the oldest call goes from just above the alarm.
    log->OnCallerIdDetect(Event(ACT_LOG_EMERG_ALARM, 0, 42, 7), At(0));
    for (int i = 1; i <= actlog::kMaxEntries + 20; ++i) {
        log->OnCallDetect(kChannel, 1, At(i * 10));
        if (i == 1) {
            Deliver();
            ClickRow(0);  // the first call is the shown entry while it lasts
        }
        if (i % 97 == 0)
            expectShown("calls trimmed");
    }
    expectShown("the calls trimmed");
    ASSERT_EQ(AllCalls()->GetItemText(AllCalls()->GetItemCount() - 1, actlog::kColKind), "5");
    AllCalls()->scrollToBottom();
    ClickRow(AllCalls()->GetItemCount() - 1);
    EXPECT_EQ(log->Model().ShownEntry().kind, 5);
    for (int i = 0; i < 5; ++i)
        log->OnCallerIdDetect(Event(ACT_LOG_PTT_ID, 0, 100 + std::uint32_t(i)), At(20000 + i));
    expectShown("caller IDs on top, the alarm still shown");
    EXPECT_EQ(AllCalls()->GetSelectedRow(), AllCalls()->GetItemCount() - 1);

    ClickHeader(actlog::kColCallerId);
    expectShown("sorted by caller ID");
    ClickHeader(actlog::kColTimeOn);
    expectShown("sorted by Time On");

    // A call's end changes the top row's Time Off: the list paints that row again.
    PaintRecorder painted(AllCalls()->viewport());
    AllCalls()->scrollToTop();
    Deliver();
    ClickRow(0);
    log->OnCallDetect(kChannel, 1, At(25000));
    Deliver();
    painted.Take();
    log->OnCallDetect(kChannel, 0, At(26000));
    expectShown("a call ended");
    EXPECT_FALSE(AllCalls()->GetItemText(0, actlog::kColTimeOff).isEmpty());
    EXPECT_TRUE(painted.Take().contains(AllCalls()->GetItemBounds(0).center()));

    // The Emergency tab shows its own rows; the alarm acknowledged, then cleared, leaves it.
    window->TabWindow()->setCurrentIndex(1);
    expectShown("the Emergency tab");
    log->OnCallerIdDetect(Event(ACT_LOG_ACKED_EMERG, 0, 42, 7), At(30000));
    expectShown("acknowledged");
    log->OnCallerIdDetect(Event(ACT_LOG_CLEAR_EMERG, 0, 42, 7), At(31000));
    expectShown("cleared");
    EXPECT_EQ(window->List(actlog::kEmergencyList)->GetItemCount(), 0);
    window->TabWindow()->setCurrentIndex(0);
    expectShown("back on All Calls");

    log->ShowTimesIn12Hours();
    expectShown("12-hour times");
    log->RemoveChannelEntries(kChannel);
    expectShown("the channel's entries removed");
    EXPECT_EQ(AllCalls()->GetItemCount(), 0);
}

TEST_F(ActLogWndTest, AcoOnASelectedEmergencySendsTheCommand) {
    log->OnCallerIdDetect(Event(ACT_LOG_EMERG_ALARM, 0, 42, 0x0203), At(0));
    Deliver();
    EXPECT_FALSE(window->AcoButton()->isEnabled());
    ClickRow(0);
    ASSERT_TRUE(window->AcoButton()->isEnabled());
    EXPECT_FALSE(window->ClearButton()->isEnabled());
    QTest::mouseClick(window->AcoButton(), Qt::LeftButton);
    ASSERT_EQ(backEnd.sent.size(), 1u);
    EXPECT_EQ(backEnd.sent[0],
              (testsupport::SentMsg{PCCOP_EMERGENCY_ACO, QByteArray("\x05\x02\x03\x00", 4)}));

    log->OnCallerIdDetect(Event(ACT_LOG_ACKED_EMERG, 0, 42, 0x0203), At(100));
    Deliver();
    EXPECT_FALSE(window->AcoButton()->isEnabled());
    EXPECT_TRUE(window->ClearButton()->isEnabled());
}

TEST_F(ActLogWndTest, SpaceHoldsInstantTxAndClicksAreIgnoredMeanwhile) {
    log->OnCallDetect(kChannel, 1, At(0));
    Deliver();
    ClickRow(0);
    MetafileButton* tx = window->InstantTxButton();
    tx->setFocus();
    backEnd.sent.clear();
    QTest::keyPress(tx, Qt::Key_Space);
    Deliver();
    EXPECT_EQ(actlogui::ActLogPressState(), 1);
    QTest::keyPress(tx, Qt::Key_Space, Qt::NoModifier);  // a repeat while held: swallowed
    windowinput::Click(window->AcoButton(), QPoint(5, 5));
    Deliver();
    ASSERT_EQ(backEnd.sent.size(), 1u);
    EXPECT_EQ(backEnd.sent[0].type, PCCOP_CHANNEL_COMMAND);
    QTest::keyRelease(tx, Qt::Key_Space);
    Deliver();
    EXPECT_EQ(actlogui::ActLogPressState(), 0);
    ASSERT_EQ(backEnd.sent.size(), 2u);
    EXPECT_EQ(backEnd.sent[1].type, PCCOP_CHANNEL_COMMAND);
    EXPECT_NE(backEnd.sent[0].payload, backEnd.sent[1].payload);
}

TEST_F(ActLogWndTest, SettingsWord0x0FHidesTheTabWindow) {
    g_ActivityLogSettings[0] = 0x0F;
    log->ApplySettings(0);
    EXPECT_FALSE(window->TabWindow()->isVisible());
    EXPECT_EQ(window->GetCurrentList(), nullptr);
    EXPECT_FALSE(window->AcoButton()->isEnabled());
    g_ActivityLogSettings[0] = 0x3FF;
    log->ApplySettings(0);
    EXPECT_TRUE(window->TabWindow()->isVisible());
    EXPECT_EQ(window->TabWindow()->count(), 4);
    EXPECT_GT(AllCalls()->header()->sectionSize(actlog::kColQualifier), 0);
}

TEST_F(ActLogWndTest, AColumnCannotBeDraggedUnder25Pixels) {
    AllCalls()->header()->resizeSection(actlog::kColChannel, 10);
    EXPECT_GE(AllCalls()->header()->sectionSize(actlog::kColChannel), actlog::kMinColumnWidth);
    AllCalls()->header()->resizeSection(actlog::kColEntryId, 40);
    EXPECT_EQ(AllCalls()->header()->sectionSize(actlog::kColEntryId), 0);
}

}  // namespace
