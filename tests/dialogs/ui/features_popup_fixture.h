#pragma once
// The fixture of the features popup's window tests: a page on a window, a
// simulator playing the back-end with a recording back-end in front of it (what
// the console sends is in sent), channel controls placed on the page and their
// popups opened by a click and grown on the fake clock.

#include "console/channel_object_dbase.h"
#include "console/console_state.h"
#include "console/resource_types.h"
#include "console/view_refresh.h"
#include "dialogs/ui/channel_features_dlg.h"
#include "dialogs/ui/channel_features_popups.h"
#include "foundation/link.h"
#include "pageobjects/pageobjects_globals.h"
#include "pageobjects/ui/button_st.h"
#include "pageobjects/ui/channel_object_view.h"
#include "shell/page_coordinate_scaler.h"
#include "shell/ui/resource_page.h"
#include "tests/support/recording_back_end.h"
#include "tests/support/sim_harness.h"

#include <gtest/gtest.h>

#include <QtGui/QMouseEvent>
#include <QtGui/QScreen>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <climits>
#include <utility>
#include <vector>

using testsupport::SimulatorHarness;

// The view refresh as the frame does it, for the channel controls on a page.
class PageChannelRefresh : public console::ViewRefreshSink {
public:
    explicit PageChannelRefresh(ResourcePage** page) : m_page(page) {}
    void UpdateViews(int index, int typeCode, int changeCode, int extra) override {
        (void)extra;
        if (typeCode != RT_CHANNEL || !*m_page)
            return;
        for (ChannelObjectView* view : (*m_page)->findChildren<ChannelObjectView*>())
            if (view->Record() && view->Record()->GetId() == index)
                view->UpdateView(changeCode);
    }

private:
    ResourcePage** m_page;
};

// Demonstration channels by signalling type.
constexpr int kTone = 0;
constexpr int kDigital = 40;
constexpr int kMobile = 47;
constexpr int kTrevi = 51;

class FeaturesPopupTest : public testing::Test {
protected:
    void SetUp() override {
        m_backEnd.answer = [this](const Msg& m) { m_sim.sim().ReceiveFromPc(m); };
        pageobjects::ResetPageObjectGlobals();
        g_MenuItemsSize = 0;
        g_pPageScaler = &m_scaler;
        m_window.resize(760, 560);
        m_window.move(0, 0);
        m_page = new ResourcePage(&m_window, QStringLiteral("Dispatch"));
        m_page->resize(760, 560);
        m_page->show();
        m_window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
        QApplication::setActiveWindow(&m_window);
    }
    void TearDown() override {
        delete std::exchange(m_page, nullptr);
        QApplication::setActiveWindow(nullptr);
        ResetPageScalerGlobal();
        pageobjects::ResetPageObjectGlobals();
        g_MenuItemsSize = 0;
        g_ptSharedChannelPopup = QPoint(INT_MAX, INT_MAX);
    }

    static ChannelObjectDbase* channel(int id) { return SimulatorHarness::channelRecord(id); }

    ChannelObjectView* place(int id, QPoint mm = QPoint(5, 5)) {
        auto* view = new ChannelObjectView(m_page, channel(id));
        view->SetLogicalPosition(mm);
        view->UpdateView(255);
        QApplication::processEvents();
        return view;
    }
    static QPoint indicatorAreaOf(ChannelObjectView* v) {
        return v->LayoutRects()[CHAN_POS_ROW2_1].toQRect().center();
    }
    static void deliver() { QApplication::sendPostedEvents(nullptr, 0); }

    // Clicks the indicator area and lets the popup grow to its size.
    ChannelFeaturesDlg* open(ChannelObjectView* view) {
        QTest::mouseClick(view, Qt::LeftButton, {}, indicatorAreaOf(view));
        auto* popup = qobject_cast<ChannelFeaturesDlg*>(view->FeaturesPopup());
        if (!popup)
            return nullptr;
        for (int tick = 0; tick < 20 && !popup->IsOpened(); ++tick)
            m_sim.clock.advance(10);
        return popup;
    }
    // The popup reports its closing; the owner destroys it.
    void closeAndDeliver() {
        QApplication::processEvents();
        deliver();
        QApplication::processEvents();
    }
    static QRect workArea() { return QGuiApplication::primaryScreen()->availableGeometry(); }

    // A point of the popup's background (no control under it), or (-1, -1).
    static QPoint backgroundOf(QWidget* popup) {
        for (int y = 2; y < popup->height() - 2; y += 2)
            for (int x = 2; x < popup->width() - 2; x += 2)
                if (!popup->childAt(x, y))
                    return {x, y};
        return {-1, -1};
    }
    // Presses the left button on the popup's background, moves the pointer by
    // delta in four steps with the button held, and lets go, as a hand does.
    static void dragBackground(QWidget* popup, QPoint delta) {
        const QPoint from = backgroundOf(popup);
        const QPoint pressed = popup->mapToGlobal(from);
        QTest::mousePress(popup, Qt::LeftButton, {}, from);
        for (int step = 1; step <= 4; ++step) {
            const QPoint global = pressed + delta * step / 4;
            QMouseEvent move(QEvent::MouseMove, QPointF(popup->mapFromGlobal(global)), QPointF(global),
                             Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(popup, &move);
        }
        QTest::mouseRelease(popup, Qt::LeftButton, {}, popup->mapFromGlobal(pressed + delta));
    }

    // The created rows 0-49 that are shown, in order.
    static std::vector<int> shownRows(ChannelFeaturesDlg* popup) {
        std::vector<int> out;
        for (int row = 0; row < dialogs::kScrollingRowCount; ++row)
            if (CButtonST* b = popup->RowButton(row); b && !b->isHidden())
                out.push_back(row);
        return out;
    }
    // A mobile radio of type 0 offering every row: taller than the work area allows.
    static void offerEverything(int id, int mobileType) {
        ChannelInterfaceData& d = *channel(id)->GetCurrentInterface();
        d.m_nFeatureMenuMask = ~0u;
        d.m_nMobileType = mobileType;
        d.m_nTakeover = 0;
        for (int i = d.m_mobileKeyNames.size(); i < 18; ++i)
            d.m_mobileKeyNames.append(QStringLiteral("Key %1").arg(i + 1));
        for (int i = d.m_softKeyNames.size(); i < 6; ++i)
            d.m_softKeyNames.append(QStringLiteral("Soft %1").arg(i + 1));
    }

    SimulatorHarness m_sim;
    // In front of the simulator: records what the console sends, then passes it on.
    testsupport::RecordingBackEnd m_backEnd;
    tavro::ScopedLink<MsgBackEnd> m_backEndLink{&m_backEnd};
    dialogs::ChannelFeaturesPopups m_popups;
    tavro::ScopedLink<pageobjects::ChannelFeaturesPopupLink> m_popupLink{&m_popups};
    PageCoordinateScaler m_scaler{QSize(1280, 1024), QSize(320, 256)};  // 4 pixels per millimetre
    QWidget m_window;
    ResourcePage* m_page = nullptr;
    PageChannelRefresh m_refresh{&m_page};
    tavro::ScopedLink<console::ViewRefreshSink> m_refreshLink{&m_refresh};
};
