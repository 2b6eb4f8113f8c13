#pragma once
// What the held-press program tests share: the assembled program logged in with
// "all-resources.dmo" and the simulator as the back-end, a button held by the
// mouse or by Space, let go wherever the pointer or the focus is then, and the
// checks that the next press elsewhere is taken and reported.

#include "console/channel_codes.h"
#include "console/channel_object_dbase.h"
#include "console/console_state.h"
#include "console/msg_types.h"
#include "console/resource_dbase.h"
#include "console/resource_types.h"
#include "pageobjects/pageobjects_globals.h"
#include "pageobjects/ui/function_button_page_object.h"
#include "simulator/message_simulator.h"
#include "tests/app/back_end_session_ends.h"
#include "tests/app/demo_console_fixture.h"
#include "tests/pageobjects/ui/window_input.h"

#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <algorithm>
#include <memory>
#include <vector>

namespace heldpress {

constexpr char kAllResources[] = "all-resources.dmo";
constexpr char kChannelsPage[] = "Channels 1";
constexpr char kButtonsPage[] = "Alarms & Alerts";
constexpr char kOtherPage[] = "Functions";
// The live updates that remove a channel, a public-address output, a general I/O
// point and the call director: kind and sub-code.
constexpr int kLiveUpdateChannel = 11;
constexpr int kChannelRemoved = 2;
constexpr int kLiveUpdatePublicAddress = 19;
constexpr int kPublicAddressRemoved = 1;
constexpr int kLiveUpdateGeneralIo = 10;
constexpr int kGeneralIoRemoved = 1;
constexpr int kLiveUpdateCallDirector = 5;
constexpr int kCallDirectorRemoved = 4;

enum class HeldBy { Mouse, Space };
// How the held control goes away. While another window has the activation, the
// frame's widgets get no focus events: nothing but the control's hiding ends the press.
enum class Away { Removed, AnotherTab, AnotherTabWhileAnotherWindowIsActive };

inline const char* NameOf(HeldBy by) {
    return by == HeldBy::Mouse ? "mouse" : "Space";
}

inline const char* NameOf(Away away) {
    switch (away) {
        case Away::Removed:
            return "removed by a live update";
        case Away::AnotherTab:
            return "another tab shown";
        case Away::AnotherTabWhileAnotherWindowIsActive:
            return "another tab shown while another window is active";
    }
    return "";
}

class HeldPressProgramFixture : public democonsole::DemoConsoleTest {
protected:
    void SetUp() override {
        DemoConsoleTest::SetUp();
        if (HasFatalFailure())
            return;
        LogInWith(QString::fromLatin1(kAllResources));
        ASSERT_EQ(g_ConfigState, 3);
    }

    // The channels on the page that transmit with message 42 (no mobile radios), in order.
    std::vector<int> TransmittingChannels() {
        std::vector<int> out;
        for (int id = 0; id < 128; ++id) {
            auto* record = dynamic_cast<ChannelObjectDbase*>(g_resourceDbase.GetRecord(RT_CHANNEL, id));
            if (record && record->IsOperational() && record->GetCurrentSignalingType() != CHAN_SIG_MOBILE &&
                ChannelView(QString::fromLatin1(kChannelsPage), id))
                out.push_back(id);
        }
        return out;
    }
    PageObject* ObjectOn(const char* page, int type, int id) {
        TabPage* tab = Page(QString::fromLatin1(page));
        return tab ? tab->FindObject(type, id) : nullptr;
    }
    // Another window takes the activation (it goes when the pointer is reset).
    std::unique_ptr<QWidget> ActivateAnotherWindow() {
        auto other = std::make_unique<QWidget>();
        other->resize(200, 100);
        other->show();
        other->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(other.get()));
        EXPECT_FALSE(frame->isActiveWindow());
        return other;
    }
    void ActivateFrame() {
        frame->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(frame));
    }

    // Presses the button as the operator holds it: the mouse stays down on it, or Space
    // stays down while it has the focus.
    void Hold(QWidget* button, QPoint at, HeldBy by) {
        clock->advance(1000);  // past every hold-off
        if (by == HeldBy::Mouse) {
            windowinput::Press(button, at);
        } else {
            button->setFocus(Qt::OtherFocusReason);
            ASSERT_TRUE(button->hasFocus());
            QTest::keyPress(button, Qt::Key_Space);
        }
        Deliver();
    }
    // The operator lets go, wherever that lands now: the mouse button comes up at the same
    // place of the frame's window, the space key on what has the focus.
    void LetGo(QPoint inWindow, HeldBy by) {
        if (by == HeldBy::Mouse)
            QTest::mouseRelease(frame->windowHandle(), Qt::LeftButton, {}, inWindow);
        else if (QWidget* focus = QApplication::focusWidget())
            QTest::keyRelease(focus, Qt::Key_Space);
        else
            QTest::keyRelease(frame, Qt::Key_Space);
        Deliver();
    }
    // Another tab is shown while the button is held: by Ctrl+Page Down, as the operator
    // shows the next page; the program shows one while another window is active.
    void ShowAnotherPage(Away away) {
        TabPage* before = doc->GetCurrentPage();
        if (away == Away::AnotherTabWhileAnotherWindowIsActive) {
            ShowPage(Page(QString::fromLatin1(kOtherPage)));
        } else {
            QWidget* focus = QApplication::focusWidget();
            ASSERT_NE(focus, nullptr);
            QTest::keyClick(focus, Qt::Key_PageDown, Qt::ControlModifier);
            RunPosted();
        }
        EXPECT_NE(doc->GetCurrentPage(), before);
    }
    // A click past the hold-offs.
    void ClickPastHoldOff(QWidget* button, QPoint at) {
        clock->advance(1000);
        windowinput::Click(button, at);
        Deliver();
    }
    long Count(int type, const QByteArray& payload) const {
        return std::count(spy.sent.begin(), spy.sent.end(), testsupport::SentMsg{type, payload});
    }
    // The back-end removes a resource: the live update as the simulator delivers it.
    static void LiveUpdate(const std::vector<int>& bytes) {
        QByteArray payload;
        for (int b : bytes)
            payload.append(static_cast<char>(b));
        TavroDemoCOPSimulator::MessageSimulator::Send(COPPC_LIVE_UPDATE, payload);
        Deliver();
    }
    // The back-end ends the session (its login request held back); true when the frame asked for one.
    bool EndSessionBy(const testsupport::BackEndSessionEnd& end) {
        testsupport::StartLoginHeldBack heldBack;
        frame->installEventFilter(&heldBack);
        end.message().Dispatch();
        RunPosted();
        frame->removeEventFilter(&heldBack);
        return heldBack.asked;
    }
    // The next session, logged in as before (a console the back-end disabled is enabled first).
    void LogInAgain() {
        testsupport::BackEndEnablesThisConsole().Dispatch();
        LogInWith(QString::fromLatin1(kAllResources));
        ASSERT_EQ(g_ConfigState, 3);
    }
    // The other channel's transmit is taken and reported, pressed and released.
    void ExpectTransmitReported(int channel) {
        ShowPage(Page(QString::fromLatin1(kChannelsPage)));
        ChannelObjectView* view = ChannelView(QString::fromLatin1(kChannelsPage), channel);
        ASSERT_NE(view, nullptr);
        ClickPastHoldOff(view->TransmitButton(), CentreOf(view->TransmitButton()));
        EXPECT_EQ(Count(PCCOP_CHANNEL_COMMAND, Bytes({CHAN_CMD_TRANSMIT, channel, 1})), 1) << channel;
        EXPECT_EQ(Count(PCCOP_CHANNEL_COMMAND, Bytes({CHAN_CMD_TRANSMIT, channel, 0})), 1) << channel;
        EXPECT_EQ(g_pageObjectPressState, 0);
    }
    // The Toolbar's common-transmit button is taken and reported, pressed and released.
    void ExpectCommonTransmitReported() {
        auto* toolbar = dynamic_cast<ResourcePage*>(frame->GetDockWindowPage(1));
        ASSERT_NE(toolbar, nullptr);
        auto* common = qobject_cast<FunctionButtonPageObject*>(toolbar->FindObject(RT_COMMON_TRANSMIT, 0));
        ASSERT_NE(common, nullptr);
        ASSERT_TRUE(common->isVisible());
        spy.sent.clear();
        ClickPastHoldOff(common->Button(), common->Button()->rect().center());
        EXPECT_EQ(Count(PCCOP_COMMON_TRANSMIT, Bytes({1})), 1);
        EXPECT_EQ(Count(PCCOP_COMMON_TRANSMIT, Bytes({0})), 1);
        EXPECT_EQ(g_pageObjectPressState, 0);
    }
};

}  // namespace heldpress
