// A press held while its control goes away, through the assembled program logged
// in with "all-resources.dmo" and the simulator as the back-end: a live update
// from the simulator removes the control's resource, Ctrl+Page Down shows another
// tab (or the program does while another window is active), or the back-end ends
// the session. The hold ends as its release would: the release goes out once
// (never again when the operator lets go later), the press state is 0, and the
// next press on another control is taken and reported to the back-end. A Space
// press whose focus moves away is released once too.

#include "console/channel_codes.h"
#include "console/channel_object_dbase.h"
#include "console/console_state.h"
#include "console/io_records.h"
#include "console/msg_types.h"
#include "console/resource_dbase.h"
#include "console/resource_types.h"
#include "pageobjects/general_io_rules.h"
#include "pageobjects/pageobjects_globals.h"
#include "pageobjects/ui/function_button_page_object.h"
#include "pageobjects/ui/general_io_object_view.h"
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
#include <memory>
#include <string>
#include <vector>

namespace {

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

const char* NameOf(HeldBy by) {
    return by == HeldBy::Mouse ? "mouse" : "Space";
}

const char* NameOf(Away away) {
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

// A channel's transmit held by the mouse or by Space while the back-end removes the
// channel, or while another tab is shown: transmit-off goes out at once, once.
TEST_F(HeldPressProgramTest, AHeldTransmitEndsWhenItsChannelGoesAway) {
    const std::vector<int> channels = TransmittingChannels();
    ASSERT_GE(channels.size(), 6u);
    const int other = channels.back();
    const struct {
        HeldBy by;
        Away away;
    } cases[] = {
        {HeldBy::Mouse, Away::Removed},
        {HeldBy::Space, Away::Removed},
        {HeldBy::Mouse, Away::AnotherTab},
        {HeldBy::Space, Away::AnotherTab},
        {HeldBy::Mouse, Away::AnotherTabWhileAnotherWindowIsActive},
    };
    int n = 0;
    for (const auto& c : cases) {
        const int channel = channels.at(static_cast<std::size_t>(n++));
        SCOPED_TRACE(std::string(NameOf(c.by)) + ", " + NameOf(c.away) + ", channel " +
                     std::to_string(channel));
        ShowPage(Page(QString::fromLatin1(kChannelsPage)));
        QPointer<ChannelObjectView> view = ChannelView(QString::fromLatin1(kChannelsPage), channel);
        ASSERT_FALSE(view.isNull());
        CUniButton* tx = view->TransmitButton();
        const QPoint at = CentreOf(tx);
        const QPoint inWindow = windowinput::InWindow(tx, at);
        std::unique_ptr<QWidget> active =
            c.away == Away::AnotherTabWhileAnotherWindowIsActive ? ActivateAnotherWindow() : nullptr;
        Hold(tx, at, c.by);
        ASSERT_EQ(Count(PCCOP_CHANNEL_COMMAND, Bytes({CHAN_CMD_TRANSMIT, channel, 1})), 1);
        ASSERT_EQ(g_pageObjectPressState, c.by == HeldBy::Mouse ? 2 : 1);

        if (c.away == Away::Removed) {
            LiveUpdate({kLiveUpdateChannel, channel, kChannelRemoved});
            EXPECT_TRUE(view.isNull());
        } else {
            ShowAnotherPage(c.away);
            EXPECT_FALSE(view->isVisible());
        }
        EXPECT_EQ(Count(PCCOP_CHANNEL_COMMAND, Bytes({CHAN_CMD_TRANSMIT, channel, 0})), 1);
        EXPECT_EQ(g_pageObjectPressState, 0);
        LetGo(inWindow, c.by);
        EXPECT_EQ(Count(PCCOP_CHANNEL_COMMAND, Bytes({CHAN_CMD_TRANSMIT, channel, 0})), 1);
        EXPECT_EQ(g_pageObjectPressState, 0);
        active.reset();
        ActivateFrame();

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

// A view of every other kind whose button acts while held (a public-address output,
// a general I/O output, the call director), held while the back-end removes its
// resource by a live update or while another tab is shown: its release goes out at
// once, once, and the common-transmit button of the Toolbar takes the next press.
TEST_F(HeldPressProgramTest, AHeldButtonOfEveryKindSendsItsReleaseWhenItGoesAway) {
    struct Row {
        const char* name;
        const char* page;
        int type;
        std::vector<int> ids;  // the first held while hidden and removed, the second removed
        int message;
        std::function<QByteArray(int id, bool pressed)> payload;
        std::function<std::vector<int>(int id)> removal;  // the live update's bytes
    };
    std::vector<int> outputs;
    for (int id = 0; id < kGeneralIoPointCount && outputs.size() < 2; ++id) {
        auto* view = qobject_cast<GeneralIOObjectView*>(ObjectOn("I/O 1", RT_GENERAL_IO, id));
        if (view && view->Button() && view->Button()->isVisibleTo(view) && view->Point() &&
            view->Point()->m_nElementFlags[2] == 0 &&
            pageobjects::GeneralIoOutputPayload(g_generalIoPoints[static_cast<std::size_t>(id)], true))
            outputs.push_back(id);
    }
    ASSERT_EQ(outputs.size(), 2u);
    const Row rows[] = {
        {"public address",
         kButtonsPage,
         RT_PUBLIC_ADDRESS,
         {0, 1},
         PCCOP_PUBLIC_ADDRESS,
         [](int id, bool pressed) {
             return Bytes({id, pressed ? 1 : 0});
         },
         [](int id) {
             return std::vector<int>{kLiveUpdatePublicAddress, id, kPublicAddressRemoved};
         }},
        {"general I/O output", "I/O 1", RT_GENERAL_IO, outputs, PCCOP_GENERAL_IO,
         [](int id, bool pressed) {
             return *pageobjects::GeneralIoOutputPayload(g_generalIoPoints[static_cast<std::size_t>(id)],
                                                         pressed);
         },
         [](int id) {
             return std::vector<int>{kLiveUpdateGeneralIo, id >> 8, id & 0xFF, kGeneralIoRemoved, 0};
         }},
        {"call director",
         "I/O 6",
         RT_CALL_DIRECTOR,
         {0},
         PCCOP_CALL_DIRECTOR,
         [](int, bool pressed) { return Bytes({pressed ? 1 : 0}); },
         [](int) {
             return std::vector<int>{kLiveUpdateCallDirector, 0, kCallDirectorRemoved};
         }},
    };
    for (const Row& row : rows) {
        const struct {
            HeldBy by;
            Away away;
            std::size_t id;  // of the row's ids
        } cases[] = {
            {HeldBy::Mouse, Away::AnotherTab, 0},
            {HeldBy::Space, Away::AnotherTab, 0},
            {HeldBy::Mouse, Away::AnotherTabWhileAnotherWindowIsActive, 0},
            {HeldBy::Mouse, Away::Removed, 0},
            {HeldBy::Space, Away::Removed, 1},
        };
        for (const auto& c : cases) {
            if (c.id >= row.ids.size())
                continue;
            const int id = row.ids[c.id];
            SCOPED_TRACE(std::string(row.name) + " " + std::to_string(id) + ", " + NameOf(c.by) + ", " +
                         NameOf(c.away));
            ShowPage(Page(QString::fromLatin1(row.page)));
            QPointer<QWidget> view = ObjectOn(row.page, row.type, id);
            ASSERT_FALSE(view.isNull());
            auto* button = view->findChild<MetafileButton*>();
            ASSERT_NE(button, nullptr);
            const QPoint at = button->rect().center();
            const QPoint inWindow = windowinput::InWindow(button, at);
            const QByteArray pressed = row.payload(id, true);
            const QByteArray released = row.payload(id, false);
            spy.sent.clear();
            std::unique_ptr<QWidget> active =
                c.away == Away::AnotherTabWhileAnotherWindowIsActive ? ActivateAnotherWindow() : nullptr;
            Hold(button, at, c.by);
            ASSERT_EQ(Count(row.message, pressed), 1);
            ASSERT_NE(g_pageObjectPressState, 0);

            if (c.away == Away::Removed) {
                LiveUpdate(row.removal(id));
                EXPECT_TRUE(view.isNull());
            } else {
                ShowAnotherPage(c.away);
                EXPECT_FALSE(view->isVisible());
            }
            EXPECT_EQ(Count(row.message, released), 1);
            EXPECT_EQ(g_pageObjectPressState, 0);
            LetGo(inWindow, c.by);
            EXPECT_EQ(Count(row.message, released), 1);
            active.reset();
            ActivateFrame();

            ExpectCommonTransmitReported();
        }
    }
}

// Space held on a button whose focus a click elsewhere takes (the summary list in the
// Miscellaneous Window): the button is released at once and its release goes out once;
// the key's own release later sends nothing more.
TEST_F(HeldPressProgramTest, ASpacePressWhoseFocusMovesIsReleasedOnce) {
    auto* misc = dynamic_cast<ResourcePage*>(frame->GetDockWindowPage(0));
    ASSERT_NE(misc, nullptr);
    QWidget* summary = misc->FindObject(RT_SUMMARY_LIST, 0);
    ASSERT_NE(summary, nullptr);
    ASSERT_TRUE(summary->isVisible());
    const std::vector<int> channels = TransmittingChannels();
    ASSERT_FALSE(channels.empty());
    const int channel = channels.front();
    const struct {
        const char* name;
        const char* page;
        int type;
        int id;
        int message;
        QByteArray released;
    } rows[] = {
        {"channel transmit", kChannelsPage, RT_CHANNEL, channel, PCCOP_CHANNEL_COMMAND,
         Bytes({CHAN_CMD_TRANSMIT, channel, 0})},
        {"public address", kButtonsPage, RT_PUBLIC_ADDRESS, 2, PCCOP_PUBLIC_ADDRESS, Bytes({2, 0})},
        {"call director", "I/O 6", RT_CALL_DIRECTOR, 0, PCCOP_CALL_DIRECTOR, Bytes({0})},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ShowPage(Page(QString::fromLatin1(row.page)));
        PageObject* view = ObjectOn(row.page, row.type, row.id);
        ASSERT_NE(view, nullptr);
        auto* channelView = qobject_cast<ChannelObjectView*>(view);
        QWidget* button = channelView ? static_cast<QWidget*>(channelView->TransmitButton())
                                      : view->findChild<MetafileButton*>();
        ASSERT_NE(button, nullptr);
        spy.sent.clear();
        Hold(button, button->rect().center(), HeldBy::Space);
        ASSERT_EQ(g_pageObjectPressState, 1);
        windowinput::Click(summary, summary->rect().center());
        Deliver();
        EXPECT_FALSE(button->hasFocus());
        EXPECT_EQ(Count(row.message, row.released), 1);
        EXPECT_EQ(g_pageObjectPressState, 0);
        LetGo({}, HeldBy::Space);
        EXPECT_EQ(Count(row.message, row.released), 1);
        EXPECT_EQ(g_pageObjectPressState, 0);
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
