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
#include "shell/ui/login_dialog.h"
#include "shell/window_message.h"
#include "simulator/message_simulator.h"
#include "tests/app/held_press_fixture.h"
#include "tests/app/key_repeats.h"
#include "tests/pageobjects/ui/window_input.h"

#include <QtCore/QPointer>
#include <QtGui/QWindow>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace heldpress;
using HeldPressProgramTest = HeldPressProgramFixture;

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

            ASSERT_TRUE(EndSessionBy(end));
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

// Space held on a transmit while the back-end ends the session, in each of its
// three ways, and still held once the next login window is up: its
// auto-repeats (marked as repeats or, as the X server's often come, not) and its
// release, sent to the window that has the keyboard, type nothing into the user
// name, and the name and password typed then log in.
TEST_F(HeldPressProgramTest, SpaceHeldAcrossTheSessionsEndTypesNothingIntoTheLoginWindow) {
    for (const testsupport::BackEndSessionEnd& end : testsupport::BackEndSessionEnds()) {
        SCOPED_TRACE(end.name);
        const std::vector<int> channels = TransmittingChannels();
        ASSERT_GE(channels.size(), 2u);
        const int channel = channels.front();
        ShowPage(Page(QString::fromLatin1(kChannelsPage)));
        CUniButton* tx = ChannelView(QString::fromLatin1(kChannelsPage), channel)->TransmitButton();
        spy.sent.clear();
        clock->advance(1000);  // past every hold-off
        tx->setFocus(Qt::OtherFocusReason);
        testsupport::PlatformKeys space(Qt::Key_Space);
        space.Press(frame->windowHandle());
        Deliver();
        ASSERT_EQ(Count(PCCOP_CHANNEL_COMMAND, Bytes({CHAN_CMD_TRANSMIT, channel, 1})), 1);
        // The key repeats: the transmit stays keyed.
        space.Repeat(frame->windowHandle(), 2, true);
        Deliver();
        EXPECT_EQ(Count(PCCOP_CHANNEL_COMMAND, Bytes({CHAN_CMD_TRANSMIT, channel, 0})), 0);
        ASSERT_TRUE(EndSessionBy(end));
        EXPECT_EQ(Count(PCCOP_CHANNEL_COMMAND, Bytes({CHAN_CMD_TRANSMIT, channel, 0})), 1);

        bool answered = false;
        testsupport::WhenModal([&](QWidget* dialog) {
            answered = true;
            auto* login = qobject_cast<LoginDialog*>(dialog);
            ASSERT_NE(login, nullptr);
            ASSERT_TRUE(QTest::qWaitForWindowExposed(login));
            // The window manager gives it the keyboard: the keys go to its window.
            QWindow* keyboard = login->windowHandle();
            ASSERT_NE(keyboard, nullptr);
            auto* name = static_cast<QLineEdit*>(login->control(LoginDialog::IDC_USER_NAME));
            ASSERT_TRUE(name->isEnabled());
            ASSERT_EQ(login->focusWidget(), name);
            space.Repeat(keyboard, LoginDialog::kMaxUserName, true);
            space.Repeat(keyboard, LoginDialog::kMaxUserName, false);
            space.Release(keyboard);
            EXPECT_EQ(name->text(), QString());
            AnswerLoginWith(dialog, QString::fromLatin1(kAllResources));
        });
        // A console the back-end disabled logs in once it is enabled again.
        testsupport::BackEndEnablesThisConsole().Dispatch();
        shell::PostWindowMessage(frame, WM_STARTLOGIN);
        RunPosted();
        EXPECT_TRUE(answered);
        ASSERT_EQ(g_ConfigState, 3);
        EXPECT_EQ(Count(PCCOP_CHANNEL_COMMAND, Bytes({CHAN_CMD_TRANSMIT, channel, 0})), 1);
        EXPECT_EQ(g_pageObjectPressState, 0);
        ExpectTransmitReported(channels.back());
    }
}

}  // namespace
