// A press held while its control goes away, through the assembled program logged
// in with "all-resources.dmo" and the simulator as the back-end: a live update
// from the simulator removes the control's resource, another tab is shown, or the
// back-end ends the session. The hold ends as its release would: the release goes
// out once (never again when the operator lets go later), the press state is 0,
// and the next press on another control is taken and reported to the back-end.

#include "console/channel_codes.h"
#include "console/channel_object_dbase.h"
#include "console/console_state.h"
#include "console/msg_types.h"
#include "console/resource_dbase.h"
#include "console/resource_types.h"
#include "pageobjects/pageobjects_globals.h"
#include "pageobjects/ui/function_button_page_object.h"
#include "pageobjects/ui/metafile_button.h"
#include "simulator/message_simulator.h"
#include "tests/app/back_end_session_ends.h"
#include "tests/app/demo_console_fixture.h"
#include "tests/pageobjects/ui/window_input.h"

#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr char kAllResources[] = "all-resources.dmo";
constexpr char kChannelsPage[] = "Channels 1";
constexpr char kButtonsPage[] = "Alarms & Alerts";
constexpr char kOtherPage[] = "Functions";
// The live updates that remove a channel and a public-address output.
constexpr int kLiveUpdateChannel = 11;
constexpr int kChannelRemoved = 2;
constexpr int kLiveUpdatePublicAddress = 19;
constexpr int kPublicAddressRemoved = 1;

enum class HeldBy { Mouse, Space };

const char* NameOf(HeldBy by) {
    return by == HeldBy::Mouse ? "mouse" : "Space";
}

// Swallows the login the end of a session asks for: the test logs in itself.
class StartLoginHeldBack : public QObject {
public:
    bool asked = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const shell::WindowMessage* message = shell::WindowMessage::from(event);
        if (message && message->message() == WM_STARTLOGIN) {
            asked = true;
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

class HeldPressProgramTest : public democonsole::DemoConsoleTest {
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
    FunctionButtonPageObject* ButtonView(int type, int id) {
        TabPage* page = Page(QString::fromLatin1(kButtonsPage));
        return page ? qobject_cast<FunctionButtonPageObject*>(page->FindObject(type, id)) : nullptr;
    }
    static QPoint CentreOfButton(FunctionButtonPageObject* view) { return view->Button()->rect().center(); }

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
    static void LiveUpdate(int kind, int index, int sub) {
        TavroDemoCOPSimulator::MessageSimulator::Send(COPPC_LIVE_UPDATE, {kind, index, sub});
        Deliver();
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
};

// A channel's transmit held by the mouse or by Space while the back-end removes the
// channel, or while another tab is shown: transmit-off goes out at once, once.
TEST_F(HeldPressProgramTest, AHeldTransmitEndsWhenItsChannelGoesAway) {
    const std::vector<int> channels = TransmittingChannels();
    ASSERT_GE(channels.size(), 5u);
    const int other = channels.back();
    const struct {
        HeldBy by;
        bool removed;  // else another tab is shown
    } cases[] = {
        {HeldBy::Mouse, true},
        {HeldBy::Space, true},
        {HeldBy::Mouse, false},
        {HeldBy::Space, false},
    };
    int n = 0;
    for (const auto& c : cases) {
        const int channel = channels.at(static_cast<std::size_t>(n++));
        SCOPED_TRACE(std::string(NameOf(c.by)) + (c.removed ? ", channel removed" : ", another tab shown") +
                     ", channel " + std::to_string(channel));
        ShowPage(Page(QString::fromLatin1(kChannelsPage)));
        QPointer<ChannelObjectView> view = ChannelView(QString::fromLatin1(kChannelsPage), channel);
        ASSERT_FALSE(view.isNull());
        CUniButton* tx = view->TransmitButton();
        const QPoint at = CentreOf(tx);
        const QPoint inWindow = windowinput::InWindow(tx, at);
        Hold(tx, at, c.by);
        ASSERT_EQ(Count(PCCOP_CHANNEL_COMMAND, Bytes({CHAN_CMD_TRANSMIT, channel, 1})), 1);
        ASSERT_EQ(g_pageObjectPressState, c.by == HeldBy::Mouse ? 2 : 1);

        if (c.removed) {
            LiveUpdate(kLiveUpdateChannel, channel, kChannelRemoved);
            EXPECT_TRUE(view.isNull());
        } else {
            ShowPage(Page(QString::fromLatin1(kOtherPage)));
            EXPECT_FALSE(view->isVisible());
        }
        EXPECT_EQ(Count(PCCOP_CHANNEL_COMMAND, Bytes({CHAN_CMD_TRANSMIT, channel, 0})), 1);
        EXPECT_EQ(g_pageObjectPressState, 0);
        LetGo(inWindow, c.by);
        EXPECT_EQ(Count(PCCOP_CHANNEL_COMMAND, Bytes({CHAN_CMD_TRANSMIT, channel, 0})), 1);
        EXPECT_EQ(g_pageObjectPressState, 0);

        ExpectTransmitReported(other);
        if (!view.isNull()) {
            // Shown again, the control holds nothing: its button is up and takes a press.
            EXPECT_EQ(view->PressedButton(), 0);
            EXPECT_FALSE(tx->isDown());
            spy.sent.clear();
            ExpectTransmitReported(channel);
        }
        spy.sent.clear();
    }
}

// A public-address button (press and release) held while the back-end removes its
// output, or while another tab is shown: its "released" message goes out at once, once,
// and another button's press is taken.
TEST_F(HeldPressProgramTest, AHeldPublicAddressButtonSendsItsReleaseWhenItGoesAway) {
    const struct {
        HeldBy by;
        bool removed;
        int output;
    } cases[] = {
        {HeldBy::Mouse, true, 0},
        {HeldBy::Space, true, 1},
        {HeldBy::Mouse, false, 2},
        {HeldBy::Space, false, 3},
    };
    constexpr int kProbeAlert = 7;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(NameOf(c.by)) + (c.removed ? ", output removed" : ", another tab shown"));
        ShowPage(Page(QString::fromLatin1(kButtonsPage)));
        QPointer<FunctionButtonPageObject> view = ButtonView(RT_PUBLIC_ADDRESS, c.output);
        ASSERT_FALSE(view.isNull());
        MetafileButton* button = view->Button();
        const QPoint at = CentreOfButton(view);
        const QPoint inWindow = windowinput::InWindow(button, at);
        Hold(button, at, c.by);
        ASSERT_EQ(Count(PCCOP_PUBLIC_ADDRESS, Bytes({c.output, 1})), 1);
        ASSERT_NE(g_pageObjectPressState, 0);

        if (c.removed) {
            LiveUpdate(kLiveUpdatePublicAddress, c.output, kPublicAddressRemoved);
            EXPECT_TRUE(view.isNull());
        } else {
            ShowPage(Page(QString::fromLatin1(kOtherPage)));
        }
        EXPECT_EQ(Count(PCCOP_PUBLIC_ADDRESS, Bytes({c.output, 0})), 1);
        EXPECT_EQ(g_pageObjectPressState, 0);
        LetGo(inWindow, c.by);
        EXPECT_EQ(Count(PCCOP_PUBLIC_ADDRESS, Bytes({c.output, 0})), 1);

        ShowPage(Page(QString::fromLatin1(kButtonsPage)));
        FunctionButtonPageObject* alert = ButtonView(RT_ALERT, kProbeAlert);
        ASSERT_NE(alert, nullptr);
        ClickPastHoldOff(alert->Button(), CentreOfButton(alert));
        EXPECT_EQ(Count(PCCOP_ALERT, Bytes({kProbeAlert, 1})), 1);
        EXPECT_EQ(Count(PCCOP_ALERT, Bytes({kProbeAlert, 0})), 1);
        EXPECT_EQ(g_pageObjectPressState, 0);
        spy.sent.clear();
    }
}

// The back-end ends the session, in each of its three ways, while a transmit is held by
// the mouse or by Space: the session's end sends transmit-off, the press state is 0
// before the next login, and after it a transmit is taken and reported.
TEST_F(HeldPressProgramTest, ASessionEndedWhileTransmitIsHeldSendsTheRelease) {
    for (const testsupport::BackEndSessionEnd& end : testsupport::BackEndSessionEnds()) {
        for (const HeldBy by : {HeldBy::Mouse, HeldBy::Space}) {
            SCOPED_TRACE(std::string(end.name) + ", " + NameOf(by));
            const std::vector<int> channels = TransmittingChannels();
            ASSERT_GE(channels.size(), 2u);
            const int channel = channels.front();
            ShowPage(Page(QString::fromLatin1(kChannelsPage)));
            CUniButton* tx = ChannelView(QString::fromLatin1(kChannelsPage), channel)->TransmitButton();
            const QPoint at = CentreOf(tx);
            const QPoint inWindow = windowinput::InWindow(tx, at);
            spy.sent.clear();
            Hold(tx, at, by);
            ASSERT_EQ(Count(PCCOP_CHANNEL_COMMAND, Bytes({CHAN_CMD_TRANSMIT, channel, 1})), 1);

            StartLoginHeldBack heldBack;
            frame->installEventFilter(&heldBack);
            end.message().Dispatch();
            RunPosted();
            frame->removeEventFilter(&heldBack);
            ASSERT_TRUE(heldBack.asked);
            EXPECT_EQ(Count(PCCOP_CHANNEL_COMMAND, Bytes({CHAN_CMD_TRANSMIT, channel, 0})), 1);
            EXPECT_EQ(g_pageObjectPressState, 0);
            LetGo(inWindow, by);
            EXPECT_EQ(g_pageObjectPressState, 0);
            EXPECT_EQ(Count(PCCOP_CHANNEL_COMMAND, Bytes({CHAN_CMD_TRANSMIT, channel, 0})), 1);

            // A console the back-end disabled logs in once it is enabled again.
            testsupport::BackEndEnablesThisConsole().Dispatch();
            LogInWith(QString::fromLatin1(kAllResources));
            ASSERT_EQ(g_ConfigState, 3);
            EXPECT_EQ(g_pageObjectPressState, 0);
            ExpectTransmitReported(channels.back());
        }
    }
}

}  // namespace
