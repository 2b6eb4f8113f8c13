// The summary list view on a page with simulator channels: real clicks and
// keys select channels and open their popups, the simulator's answers come
// back through the view refresh, the columns and the view can be resized
// while layout editing is allowed, and the placement line keeps the result.

#include "console/bitset_msgs.h"
#include "console/channel_codes.h"
#include "console/channel_object_dbase.h"
#include "console/console_state.h"
#include "console/msg.h"
#include "console/msg_types.h"
#include "console/record_views.h"
#include "console/resource_dbase.h"
#include "console/resource_types.h"
#include "console/summary_list_dbase.h"
#include "console/view_refresh.h"
#include "pageobjects/pageobjects_globals.h"
#include "pageobjects/ui/page_object_factory.h"
#include "pageobjects/ui/page_object_image_store.h"
#include "pageobjects/ui/summary_list_object_view.h"
#include "pageobjects/ui/view_resize_grip.h"
#include "shell/page_coordinate_scaler.h"
#include "shell/shell_globals.h"
#include "shell/ui/resource_page.h"
#include "shell/view_router.h"
#include "shell/window_message.h"
#include "tests/pageobjects/ui/page_refresh.h"
#include "tests/pageobjects/ui/picture_folder_fixture.h"
#include "tests/pageobjects/ui/window_input.h"
#include "tests/support/pageobjects_fakes.h"
#include "tests/support/shell_fakes.h"
#include "tests/support/sim_harness.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>

#include <climits>

using namespace pageobjects;
using testsupport::SimulatorHarness;

using testsupport::PageRefresh;

namespace {

class SummaryListViewTest : public PictureFolderTest {
protected:
    void SetUp() override {
        PictureFolderTest::SetUp();
        PageObjectImageStore::Instance()->LoadAllFrom(committedPictures());
        pageobjects::ResetPageObjectGlobals();
        g_pPageScaler = &m_scaler;
        g_bAllowLayoutReconfig = 0;
        m_window.resize(900, 700);
        m_page = new ResourcePage(&m_window, QStringLiteral("Dispatch"));
        m_page->resize(900, 700);
        m_page->show();
        m_window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
        QApplication::setActiveWindow(&m_window);
        m_refresh = std::make_unique<PageRefresh>(m_page);
        m_viewsLink = std::make_unique<tavro::ScopedLink<console::ViewRefreshSink>>(m_refresh.get());
        m_hostLink = std::make_unique<tavro::ScopedLink<console::RecordViewHost>>(m_refresh.get());
    }
    void TearDown() override {
        windowinput::ReleaseHeldButton(&m_window);
        m_hostLink.reset();
        m_viewsLink.reset();
        delete m_page;
        QApplication::setActiveWindow(nullptr);
        ResetPageScalerGlobal();
        DestroyPageObjectImageStore();
        pageobjects::ResetPageObjectGlobals();
        g_bAllowLayoutReconfig = 0;
        g_UniqueChanDlgLocation = 0;
        PictureFolderTest::TearDown();
    }

    static ChannelObjectDbase* channel(int id) { return SimulatorHarness::channelRecord(id); }
    static SummaryListObjectDbase* record() {
        auto* list = dynamic_cast<SummaryListObjectDbase*>(g_resourceDbase.FindRecord(RT_SUMMARY_LIST, 0));
        list->SetPresent(1);
        return list;
    }
    // The list of channel ids, placed through the factory as the Resources Management dialog does.
    SummaryListObjectView* place(std::initializer_list<int> ids) {
        SummaryListObjectDbase* list = record();
        list->RemoveAllChannels();
        for (int id : ids)
            list->AddChannel(id);
        const PageObjectClassInfo* info = FindClassForType(RT_SUMMARY_LIST);
        auto* view = qobject_cast<SummaryListObjectView*>(info->createForRecord(m_page, list));
        m_page->AddObject(view);
        view->SetLogicalPosition(QPoint(5, 5));
        view->RecalcLayout();
        view->UpdateView(255);
        // The console tells the back-end which channels it shows: they become available.
        PcCopChannelBitsetMsg().Send();
        QApplication::processEvents();
        m_sim.spy.clear();
        return view;
    }
    static void deliver() { QApplication::sendPostedEvents(nullptr, shell::WindowMessage::eventType()); }
    std::vector<QByteArray> commands() const {
        std::vector<QByteArray> out;
        for (const auto& m : m_sent)
            if (m.type == PCCOP_CHANNEL_COMMAND)
                out.push_back(m.payload);
        return out;
    }
    static QStringList names(SummaryListCustomListCtrl* list) {
        QStringList out;
        for (int r = 0; r < list->GetItemCount(); ++r)
            out << list->GetItemText(r, kSummaryColName);
        return out;
    }
    // The centre of a row's cell in the list's viewport.
    static QPoint cellCentre(SummaryListCustomListCtrl* list, int row, int column) {
        const QRect r = list->visualRect(list->model()->index(row, column));
        return r.center();
    }
    static void clickCell(SummaryListCustomListCtrl* list, int row, int column) {
        windowinput::Click(list->viewport(), cellCentre(list, row, column));
        deliver();
    }

    SimulatorHarness m_sim;
    // Every message the console sends, recorded, then handed to the simulator.
    class SendSpy : public MsgBackEnd {
    public:
        explicit SendSpy(std::vector<testsupport::DispatchedMsg>* out) : m_out(out) {}
        void ReceiveFromPc(const Msg& message) override {
            m_out->push_back({message.Type(), message.Payload()});
            if (next)
                next->ReceiveFromPc(message);
        }
        MsgBackEnd* next = nullptr;

    private:
        std::vector<testsupport::DispatchedMsg>* m_out;
    };
    std::vector<testsupport::DispatchedMsg> m_sent;
    SendSpy m_sendSpy{&m_sent};
    struct SpyInstall {
        explicit SpyInstall(SendSpy* sendSpy) : spy(sendSpy) {
            spy->next = tavro::InstallLink<MsgBackEnd>(spy);
        }
        ~SpyInstall() { tavro::InstallLink<MsgBackEnd>(spy->next); }
        SendSpy* spy;
    } m_sendLink{&m_sendSpy};
    testsupport::RecordingChannelPopups m_popups;
    tavro::ScopedLink<ChannelFeaturesPopupLink> m_featuresLink{&m_popups};
    tavro::ScopedLink<ChannelKeypadLink> m_keypadLink{&m_popups};
    testsupport::RecordingDocument m_document;
    PageCoordinateScaler m_scaler{QSize(1280, 1024), QSize(320, 256)};  // 4 pixels per millimetre
    QWidget m_window;
    ResourcePage* m_page = nullptr;
    std::unique_ptr<PageRefresh> m_refresh;
    std::unique_ptr<tavro::ScopedLink<console::ViewRefreshSink>> m_viewsLink;
    std::unique_ptr<tavro::ScopedLink<console::RecordViewHost>> m_hostLink;
};

}  // namespace

TEST_F(SummaryListViewTest, RowsSortedByNameAtARefreshOnly) {
    auto* view = place({2, 0, 1});
    EXPECT_EQ(view->size(), QSize(320, 224)) << "80 x 56 mm";
    EXPECT_EQ(record()->GetViewCount(), 1);
    SummaryListCustomListCtrl* list = view->ListControl();
    ASSERT_EQ(list->GetItemCount(), 3);
    QStringList sorted = names(list);
    QStringList expected = sorted;
    std::sort(expected.begin(), expected.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    EXPECT_EQ(sorted, expected);
    // Hidden columns carry the row's state; the visible ones are 0-2 only.
    EXPECT_TRUE(list->header()->isSectionHidden(kSummaryColReceive));
    EXPECT_FALSE(list->header()->isSectionHidden(kSummaryColStatus));

    // A rename changes the row in place; the next refresh sorts again.
    const int first = static_cast<int>(list->GetItemData(0));
    channel(first)->SetName("zz last");
    view->OnChannelChanged(CHAN_UPD_TITLE, first);
    EXPECT_EQ(list->GetItemText(0, kSummaryColName), "zz last");
    view->UpdateView(3);
    EXPECT_EQ(list->GetItemText(2, kSummaryColName), "zz last");
    delete view;
    EXPECT_EQ(record()->GetViewCount(), 0);
}

TEST_F(SummaryListViewTest, EnterSelectsAndTheAnswerMarksTheRow) {
    auto* view = place({0, 1});
    SummaryListCustomListCtrl* list = view->ListControl();
    list->setFocus();
    const int row = list->CursorRow();
    ASSERT_GE(row, 0);
    const int id = static_cast<int>(list->GetItemData(row));
    m_sent.clear();
    QTest::keyClick(list, Qt::Key_Return);
    deliver();
    ASSERT_EQ(commands(), (std::vector<QByteArray>{testsupport::ByteList({CHAN_CMD_SELECT, id})}));
    EXPECT_EQ(channel(id)->m_nSelected, 1);
    EXPECT_EQ(list->GetItemText(row, kSummaryColSelected), "1");
    EXPECT_EQ(list->RowState(row).selected, 1);

    // A click on the other row's name selects that channel; a click on the caller column does nothing.
    const int other = row == 0 ? 1 : 0;
    const int otherId = static_cast<int>(list->GetItemData(other));
    m_sent.clear();
    clickCell(list, other, kSummaryColCaller);
    EXPECT_TRUE(commands().empty());
    clickCell(list, other, kSummaryColName);
    EXPECT_EQ(commands(), (std::vector<QByteArray>{testsupport::ByteList({CHAN_CMD_SELECT, otherId})}));
    EXPECT_EQ(list->GetItemText(other, kSummaryColSelected), "1");
    EXPECT_EQ(list->CursorRow(), other);

    // A drag started on a row names its channel and selects nothing.
    m_sent.clear();
    const QPoint from = cellCentre(list, row, kSummaryColName);
    windowinput::Press(list->viewport(), from);
    windowinput::Move(list->viewport(), from + QPoint(0, 30));
    windowinput::Release(list->viewport(), from + QPoint(0, 30));
    deliver();
    EXPECT_EQ(view->DraggedChannel(), id);
    EXPECT_TRUE(commands().empty());

    // A channel that is not operational is not selected.
    channel(static_cast<int>(list->GetItemData(list->CursorRow())))->GetCurrentInterface()->m_bLinkUp = 0;
    m_sent.clear();
    QTest::keyClick(list, Qt::Key_Return);
    deliver();
    EXPECT_TRUE(commands().empty());
}

TEST_F(SummaryListViewTest, ShiftF10AndTheStatusCellOpenTheFeaturesPopup) {
    auto* view = place({0, 1});
    SummaryListCustomListCtrl* list = view->ListControl();
    list->setFocus();
    const int row = list->CursorRow();
    const int id = static_cast<int>(list->GetItemData(row));
    QTest::keyClick(list, Qt::Key_F10, Qt::ShiftModifier);
    deliver();
    ASSERT_EQ(m_popups.openings.size(), 1u);
    EXPECT_EQ(m_popups.openings[0].kind, 'F');
    EXPECT_EQ(m_popups.openings[0].owner, view);
    EXPECT_TRUE(m_popups.openings[0].firstPlacement);
    ASSERT_NE(view->FeaturesPopup(), nullptr);
    EXPECT_EQ(view->PopupChannel(), id);
    EXPECT_EQ(list->RowState(row).popupOpen, 1);

    // The popup follows its channel's change codes; another channel's go past it.
    view->OnChannelChanged(CHAN_UPD_FREQUENCY, id);
    view->OnChannelChanged(CHAN_UPD_VOLUME, id);
    view->OnChannelChanged(CHAN_UPD_FREQUENCY, id == 0 ? 1 : 0);
    EXPECT_EQ(m_popups.rows, (std::vector<std::pair<QWidget*, int>>{{view->FeaturesPopup(), 2},
                                                                    {view->FeaturesPopup(), -1}}));

    // Closing with the keypad flag reopens as the keypad where the popup was... for a
    // channel without a keypad nothing opens; the mark goes.
    shell::PostWindowMessage(view, WM_POPUPCLOSED, id, (40 << 16) | 300);
    deliver();
    EXPECT_EQ(view->FeaturesPopup(), nullptr);
    EXPECT_EQ(list->RowState(row).popupOpen, 0);
    EXPECT_EQ(*view->PopupPosition(), QPoint(300, 40));

    // A click on the status pictures opens it again, at the remembered place.
    clickCell(list, row, kSummaryColStatus);
    ASSERT_EQ(m_popups.openings.size(), 2u);
    EXPECT_EQ(m_popups.openings[1].position, QPoint(300, 40));
    EXPECT_FALSE(m_popups.openings[1].firstPlacement);

    // Code 58 closes it to be reopened: its close report brings it back, but not while
    // the session ends.
    testsupport::FakeFrameSession session;
    tavro::ScopedLink<FrameSessionLink> sessionLink(&session);
    view->OnChannelChanged(CHAN_UPD_CLOSE_POPUPS, id);
    QApplication::processEvents();
    shell::PostWindowMessage(view, WM_POPUPCLOSED, id, (40 << 16) | 300);
    deliver();
    EXPECT_EQ(m_popups.openings.size(), 3u);
    ASSERT_NE(view->FeaturesPopup(), nullptr);
    session.ending = true;
    view->OnChannelChanged(CHAN_UPD_RESET, id);
    QApplication::processEvents();
    shell::PostWindowMessage(view, WM_POPUPCLOSED, id, (40 << 16) | 300);
    deliver();
    EXPECT_EQ(m_popups.openings.size(), 3u);
    EXPECT_EQ(view->FeaturesPopup(), nullptr);
}

// The channel of the open popup goes away: the popup's close report still ends
// it, and the list opens a popup again.
TEST_F(SummaryListViewTest, APopupWhoseChannelWentAwayStillCloses) {
    auto* view = place({0, 1});
    SummaryListCustomListCtrl* list = view->ListControl();
    list->setFocus();
    const int id = static_cast<int>(list->GetItemData(list->CursorRow()));
    QTest::keyClick(list, Qt::Key_F10, Qt::ShiftModifier);
    deliver();
    ASSERT_NE(view->FeaturesPopup(), nullptr);
    channel(id)->SetPresent(0);
    shell::PostWindowMessage(view, WM_POPUPCLOSED, id, (40 << 16) | 300);
    deliver();
    EXPECT_EQ(view->FeaturesPopup(), nullptr);
    EXPECT_EQ(view->PopupChannel(), -1);
    channel(id)->SetPresent(1);

    const int other = id == 0 ? 1 : 0;
    list->SetCursorRow(list->FindChannelRow(other));
    QTest::keyClick(list, Qt::Key_F10, Qt::ShiftModifier);
    deliver();
    ASSERT_NE(view->FeaturesPopup(), nullptr);
    EXPECT_EQ(view->PopupChannel(), other);
}

TEST_F(SummaryListViewTest, EmptyListIgnoresEveryKey) {
    auto* view = place({});
    SummaryListCustomListCtrl* list = view->ListControl();
    EXPECT_EQ(list->GetItemCount(), 0);
    list->setFocus();
    m_sent.clear();
    for (auto [key, mods] : {std::pair{Qt::Key_Return, Qt::KeyboardModifiers{}},
                             std::pair{Qt::Key_F10, Qt::KeyboardModifiers{Qt::ShiftModifier}},
                             std::pair{Qt::Key_N, Qt::KeyboardModifiers{Qt::ControlModifier}},
                             std::pair{Qt::Key_P, Qt::KeyboardModifiers{Qt::ControlModifier}}}) {
        QKeyEvent press(QEvent::KeyPress, key, mods);
        QApplication::sendEvent(list, &press);
        deliver();
        // Ctrl+N / Ctrl+P without a find go on to the default handling.
        if (key == Qt::Key_N || key == Qt::Key_P) {
            EXPECT_FALSE(press.isAccepted());
        }
    }
    EXPECT_TRUE(m_sent.empty());
    EXPECT_TRUE(m_popups.openings.empty());
}

TEST_F(SummaryListViewTest, CtrlNAndCtrlPFindEmergenciesWithWrap) {
    auto* view = place({0, 1, 2, 3});
    SummaryListCustomListCtrl* list = view->ListControl();
    const int a = static_cast<int>(list->GetItemData(1));
    const int b = static_cast<int>(list->GetItemData(3));
    channel(a)->m_nEmergencyState = 2;
    channel(b)->m_nEmergencyState = 1;
    view->OnChannelChanged(CHAN_UPD_ALL, a);
    view->OnChannelChanged(CHAN_UPD_ALL, b);
    list->setFocus();
    list->SetCursorRow(0);
    QTest::keyClick(list, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(list->CursorRow(), 1);
    QTest::keyClick(list, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(list->CursorRow(), 3);
    QTest::keyClick(list, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(list->CursorRow(), 1) << "wrapped to the top";
    QTest::keyClick(list, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(list->CursorRow(), 3) << "wrapped to the bottom";
    // Up and Down move one row without wrapping; Left and Right do nothing.
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(list->CursorRow(), 3);
    QTest::keyClick(list, Qt::Key_Up);
    EXPECT_EQ(list->CursorRow(), 2);
    QTest::keyClick(list, Qt::Key_Left);
    EXPECT_EQ(list->CursorRow(), 2);
}

TEST_F(SummaryListViewTest, DisabledAndEmergencyRowsShowTheirColoursAndPictures) {
    auto* view = place({0, 1});
    SummaryListCustomListCtrl* list = view->ListControl();
    const int row = 0;
    const int id = static_cast<int>(list->GetItemData(row));
    channel(id)->SetEnabledAtConsole(0);
    view->OnChannelChanged(CHAN_UPD_ALL, id);
    SummaryRowState s = list->RowState(row);
    EXPECT_EQ(s.availability, kSummaryDisabledHere);
    EXPECT_EQ(SummaryStatusPictures(s),
              (std::array<PageObjectPictureId, 4>{PIC_idle, PIC_idle, PIC_idle, PIC_disabled}));
    EXPECT_TRUE(list->GetItemText(row, kSummaryColCaller).isEmpty());
    // Drawn: the name cell shows the grey text colour's row stripe background.
    const QImage image = list->viewport()->grab().toImage();
    const QPoint p = cellCentre(list, row, kSummaryColName);
    EXPECT_EQ(image.pixelColor(QPoint(p.x() + 40, p.y())).rgb() & 0xFFFFFF, 0xFAFAD7u) << "even row stripe";

    channel(id)->SetEnabledAtConsole(1);
    channel(id)->m_nSelected = 1;
    channel(id)->m_nEmergencyState = 2;
    view->OnChannelChanged(CHAN_UPD_ALL, id);
    const QImage red = list->viewport()->grab().toImage();
    EXPECT_EQ(red.pixelColor(QPoint(p.x() + 40, p.y())).rgb() & 0xFFFFFF, 0xFF0000u) << "red name cell";
}

TEST_F(SummaryListViewTest, DividersAndHandlesOnlyWhileLayoutIsAllowedAndKeptInThePlacementLine) {
    auto* view = place({0});
    SummaryListCustomListCtrl* list = view->ListControl();
    EXPECT_FALSE(view->ResizeGrip()->IsEnabled());
    QHeaderView* head = list->header();
    const auto drag = [&](int column, int dx) {
        const int edge = head->sectionViewportPosition(column) + head->sectionSize(column) - 1;
        const QPoint from(edge, head->height() / 2);
        windowinput::Press(head->viewport(), from);
        QTest::mouseMove(m_window.windowHandle(),
                         windowinput::InWindow(head->viewport(), from + QPoint(dx / 2, 0)));
        QTest::mouseMove(m_window.windowHandle(),
                         windowinput::InWindow(head->viewport(), from + QPoint(dx, 0)));
        windowinput::Release(head->viewport(), from + QPoint(dx, 0));
    };
    drag(0, 30);
    EXPECT_EQ(list->GetColumnWidth(0), 100) << "refused while layout editing is off";

    g_bAllowLayoutReconfig = 1;
    view->SetLayoutAllowed(true);
    EXPECT_TRUE(view->ResizeGrip()->IsEnabled());
    // With one row the column changes on screen, the stored widths stay.
    drag(0, 30);
    EXPECT_EQ(list->GetColumnWidth(0), 130);
    EXPECT_EQ(list->StoredWidths(), (std::array<int, 3>{100, 70, 120}));
    // Below the minimum width the column stops at it.
    drag(2, -80);
    EXPECT_EQ(list->GetColumnWidth(2), 120);

    // With two rows the user's widths are stored.
    record()->AddChannel(1);
    view->UpdateView(3);
    drag(1, 20);
    EXPECT_EQ(list->StoredWidths(), (std::array<int, 3>{130, 90, 120}));
    EXPECT_GT(m_document.marks, 0);

    // The handles resize the view; the new size and widths go into the placement line.
    QWidget* corner = view->ResizeGrip()->HandleWidget(ViewResizeGrip::kCorner);
    const QPoint from = corner->rect().center();
    windowinput::Press(corner, from);
    const QPoint at = windowinput::InWindow(corner, from);
    QTest::mouseMove(m_window.windowHandle(), at + QPoint(20, 16));
    QTest::mouseMove(m_window.windowHandle(), at + QPoint(40, 32));
    QTest::mouseRelease(m_window.windowHandle(), Qt::LeftButton, {}, at + QPoint(40, 32));
    EXPECT_EQ(view->size(), QSize(360, 256));
    EXPECT_EQ(list->geometry().right(), view->LayoutRects()[0].right() - 10);
    StringLineWriter writer;
    view->WriteLayout(writer);
    EXPECT_EQ(writer.Text(), "[DB_SUMMARY_LIST_0 - 1025]\n0 5 5 365 261 130 90 120\n");

    // Read back into a new view: the size and widths come back; a re-layout gives 80 x 56 mm.
    delete view;
    auto* again = new SummaryListObjectView(m_page);
    StringListLineReader reader({"0 5 5 365 261 130 90 120"});
    ASSERT_TRUE(again->LoadLayout(reader, SummaryListObjectView::kSectionKind));
    EXPECT_EQ(again->size(), QSize(360, 256));
    EXPECT_EQ(again->ListControl()->StoredWidths(), (std::array<int, 3>{130, 90, 120}));
    EXPECT_EQ(again->ListControl()->GetColumnWidth(1), 90);
    EXPECT_EQ(record()->GetViewCount(), 1);
    again->RecalcLayout();
    EXPECT_EQ(again->size(), QSize(320, 224));
    // Handles go when layout editing ends.
    g_bAllowLayoutReconfig = 0;
    again->SetLayoutAllowed(false);
    EXPECT_FALSE(again->ResizeGrip()->HandleWidget(ViewResizeGrip::kCorner)->isVisible());
    delete again;
}

// For people: the list with demonstration channels in several states, as build/summary_list.png
// (build/lists.png shows it beside the receiver list).
TEST_F(SummaryListViewTest, ScreenshotWithDemonstrationData) {
    auto* view = place({0, 1, 2, 3, 4, 5});
    SummaryListCustomListCtrl* list = view->ListControl();
    auto id = [&](int row) { return static_cast<int>(list->GetItemData(row)); };
    channel(id(0))->m_nActivityState = 1;
    channel(id(0))->m_csCallText = "Unit 1207";
    channel(id(1))->m_nTransmitState = 1;
    channel(id(1))->m_nSelected = 1;
    channel(id(2))->m_nPatchState = 3;
    channel(id(2))->m_nActivityState = 2;
    channel(id(3))->m_nEmergencyState = 2;
    channel(id(3))->m_nSelected = 1;
    channel(id(4))->m_nEmergencyState = 1;
    channel(id(5))->SetEnabledAtConsole(0);
    for (int row = 0; row < list->GetItemCount(); ++row)
        view->OnChannelChanged(CHAN_UPD_ALL, id(row));
    g_bAllowLayoutReconfig = 1;
    view->SetLayoutAllowed(true);
    view->resize(400, 260);
    QApplication::processEvents();
    const QImage shot = view->grab().toImage();
    EXPECT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save(testsupport::buildPath(QStringLiteral("summary_list.png"))));
}

// A channel whose popup kind is the keypad opens its keypad; the keypad's close with
// the keypad flag gives the features popup back, and a failed opening marks nothing.
TEST_F(SummaryListViewTest, KeypadKindOpensTheKeypadAndGivesWayToTheFeaturesPopup) {
    constexpr int kTrevi = 51;
    auto* view = place({kTrevi});
    SummaryListCustomListCtrl* list = view->ListControl();
    ASSERT_EQ(list->GetItemCount(), 1);
    ASSERT_TRUE(channel(kTrevi)->IsOperational());
    channel(kTrevi)->m_nPopupChoice = 1;
    clickCell(list, 0, kSummaryColStatus);
    ASSERT_EQ(m_popups.openings.size(), 1u);
    EXPECT_EQ(m_popups.openings[0].kind, 'T');
    ASSERT_NE(view->KeypadPopup(), nullptr);
    EXPECT_EQ(list->RowState(0).popupOpen, 1);

    shell::PostWindowMessage(view, WM_POPUPCLOSED, kTrevi | kPopupReopenKeypad, (10 << 16) | 10);
    deliver();
    EXPECT_EQ(channel(kTrevi)->m_nPopupChoice, 0);
    ASSERT_EQ(m_popups.openings.size(), 2u);
    EXPECT_EQ(m_popups.openings[1].kind, 'F');
    EXPECT_EQ(view->KeypadPopup(), nullptr);
    EXPECT_NE(view->FeaturesPopup(), nullptr);
    EXPECT_EQ(list->RowState(0).popupOpen, 1);

    // Closed without a flag: nothing reopens. A popup that cannot be made leaves no mark.
    shell::PostWindowMessage(view, WM_POPUPCLOSED, kTrevi, (10 << 16) | 10);
    deliver();
    EXPECT_EQ(view->FeaturesPopup(), nullptr);
    m_popups.createWindows = false;
    clickCell(list, 0, kSummaryColStatus);
    EXPECT_EQ(m_popups.openings.size(), 3u);
    EXPECT_EQ(view->FeaturesPopup(), nullptr);
    EXPECT_EQ(list->RowState(0).popupOpen, 0);
}

// The tool tips name the click of the column under the mouse, and follow the setting.
TEST_F(SummaryListViewTest, ToolTipsByColumn) {
    auto* view = place({0, 1});
    SummaryListCustomListCtrl* list = view->ListControl();
    const auto shown = g_ShowTooltips;
    g_ShowTooltips = 1;
    EXPECT_EQ(list->AreaAt(cellCentre(list, 0, kSummaryColName).x()), 0);
    EXPECT_EQ(list->AreaAt(cellCentre(list, 0, kSummaryColCaller).x()), 1);
    EXPECT_EQ(list->AreaAt(cellCentre(list, 0, kSummaryColStatus).x()), 2);
    EXPECT_EQ(list->ToolTipAt(cellCentre(list, 0, kSummaryColName)), "Click to select/deselect (Enter)");
    EXPECT_EQ(list->ToolTipAt(cellCentre(list, 1, kSummaryColStatus)),
              "Click to open menu / keypad (Shift+F10)");
    EXPECT_TRUE(list->ToolTipAt(cellCentre(list, 0, kSummaryColCaller)).isEmpty());
    g_ShowTooltips = 0;
    EXPECT_TRUE(list->ToolTipAt(cellCentre(list, 0, kSummaryColName)).isEmpty());
    g_ShowTooltips = shown;
}
