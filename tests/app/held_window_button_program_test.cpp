// Buttons held in windows that are no page objects, through the assembled program
// logged in with "all-resources.dmo" and the simulator as the back-end: a patch
// window's transmit, the activity log's Instant Tx, a key of a mobile radio's and
// of a telephone line's keypad, and an auxiliary-output row of a channel's features
// popup. Each is held by the mouse or by Space while its window goes away (closed
// by the operator, closed by the loss of the activation, destroyed with its channel
// by a live update) or while the back-end ends the session in each of its three ways.
// The release goes out once, never again when the operator lets go later; no press
// state is left set, and the next press elsewhere is taken and reported.

#include "console/channel_codes.h"
#include "console/channel_object_dbase.h"
#include "console/line_records.h"
#include "console/msg_types.h"
#include "dialogs/channel_features_rows.h"
#include "dialogs/ui/channel_features_dlg.h"
#include "dialogs/ui/custom_keypad_ctrl.h"
#include "dialogs/ui/custom_keypad_dialogs.h"
#include "logs/ui/actlog_wnd.h"
#include "pageobjects/ui/button_st.h"
#include "pageobjects/ui/line_object_view.h"
#include "pageobjects/ui/metafile_button.h"
#include "paging/ui/patch_database.h"
#include "paging/ui/telecom_group_window.h"
#include "shell/held_press.h"
#include "shell/ui/resource_page.h"
#include "simulator/ui/tavro_demo_dialog.h"
#include "tests/app/grown_popup.h"
#include "tests/app/held_press_fixture.h"
#include "tests/app/key_repeats.h"

#include <QtWidgets/QComboBox>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace heldpress;
using testsupport::SentMsg;

// How the window of the held button goes away.
enum class Gone {
    Closed,        // the operator closes it (View > Activity Log; the patch window's caption close)
    Deactivated,   // another window takes the activation: the popup closes
    ChannelReset,  // the back-end resets the channel whose control owns the popup: it closes
    ChannelGone,   // a live update removes the channel whose control owns the popup
};

// A held button of a window, what its press and its release send, and how the
// window may go away.
struct WindowButton {
    QPointer<QWidget> button;
    SentMsg pressed;
    SentMsg released;
    std::function<void()> close;  // Gone::Closed: closes the window
    int channel = -1;             // Gone::ChannelReset, ChannelGone: the popup owner's channel
};

class HeldWindowButtonTest : public HeldPressProgramFixture {
protected:
    // The view of the type and id on any tab, its tab shown.
    template <class View>
    View* ShowView(int type, int id) {
        for (TabPage* page : doc->Pages()) {
            if (auto* view = qobject_cast<View*>(page->FindObject(type, id))) {
                ShowPage(page);
                return view;
            }
        }
        return nullptr;
    }
    // The first channel control of the kind (mobile radio or not) on any tab.
    ChannelObjectView* FirstChannelView(bool mobile) {
        for (int id = 0; id < 128; ++id) {
            auto* record = dynamic_cast<ChannelObjectDbase*>(g_resourceDbase.GetRecord(RT_CHANNEL, id));
            if (!record || !record->IsOperational() ||
                (record->GetCurrentSignalingType() == CHAN_SIG_MOBILE) != mobile)
                continue;
            if (auto* view = ShowView<ChannelObjectView>(RT_CHANNEL, id))
                return view;
        }
        return nullptr;
    }
    static void Activate(QWidget* window) {
        window->activateWindow();
        QApplication::setActiveWindow(window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    }

    // View > Activity Log, the layout unlocked.
    void ShowActivityLog(bool shown) {
        g_bAllowLayoutReconfig = 1;
        EXPECT_TRUE(frame->OnCommand(ID_VIEW_ACTIVITY_LOG));
        RunPosted();
        EXPECT_EQ(program.ActivityLogWindow()->isVisible(), shown);
        // The toggle marks the layout changed; the logouts here ask nothing to save.
        doc->SetConfigModified(false);
    }

    // ---- the windows

    // Patch window 1's transmit, the window opened by View > Patch Window 1.
    WindowButton PatchTransmit() {
        EXPECT_TRUE(frame->OnCommand(ID_PATCH_WINDOW_FIRST + 1));
        RunPosted();
        CPatchDlg* patch = program.Patches().FindPatch(1);
        paging::TelecomGroupWindow* window = patch ? patch->Window() : nullptr;
        EXPECT_NE(window, nullptr);
        if (!window)
            return {};
        Activate(window);
        return {window->TransmitButton(),
                {PCCOP_PATCH, Bytes({0, 1, 1})},
                {PCCOP_PATCH, Bytes({0, 1, 0})},
                [window] { window->close(); }};
    }

    WindowButton InstantTx() {
        ActLogWnd* log = program.ActivityLogWindow();
        EXPECT_NE(log, nullptr);
        if (!log)
            return {};
        if (!log->isVisible())
            ShowActivityLog(true);
        // A call on a channel shown on a page, from Tools > Demo..., and its row chosen.
        const std::vector<int> channels = TransmittingChannels();
        EXPECT_FALSE(channels.empty());
        if (channels.empty())
            return {};
        const int channel = channels.front();
        if (!g_demoDialog) {
            EXPECT_TRUE(frame->OnCommand(shell::CMainFrame::kDemoCommand));
        }
        auto* combo = g_demoDialog->control<QComboBox>(TavroDemoDialog::IDC_CHANNEL_COMBO);
        for (int i = 0; i < combo->count(); ++i)
            if ((combo->itemData(i).toInt() & 0xFF) == channel)
                combo->setCurrentIndex(i);
        EXPECT_EQ(combo->currentData().toInt() & 0xFF, channel);
        g_demoDialog->OnChannelSelChange();
        QTest::mouseClick(g_demoDialog->control(TavroDemoDialog::IDC_CALL_REGULAR), Qt::LeftButton);
        QTest::mouseClick(g_demoDialog->control(TavroDemoDialog::IDC_CHANNEL_CALL), Qt::LeftButton);
        RunPosted();
        log->SyncNow();
        ActLogCustomListCtrl* calls = log->List(actlog::kAllCalls);
        EXPECT_GT(calls->GetItemCount(), 0);
        windowinput::Click(calls->viewport(), calls->GetItemBounds(0).center());
        RunPosted();
        EXPECT_EQ(log->Model().ShownEntry().channel, channel);
        Activate(frame);
        return {log->InstantTxButton(),
                {PCCOP_CHANNEL_COMMAND, Bytes({CHAN_CMD_TRANSMIT, channel, 1})},
                {PCCOP_CHANNEL_COMMAND, Bytes({CHAN_CMD_TRANSMIT, channel, 0})},
                [this] { ShowActivityLog(false); }};
    }

    ChannelFeaturesDlg* OpenFeatures(ChannelObjectView* view) {
        clock->advance(1000);
        windowinput::Click(view, testsupport::IndicatorAreaOf(view));
        RunPosted();
        return testsupport::GrownPopup<ChannelFeaturesDlg>(view->FeaturesPopup(), *clock);
    }

    // Key "2" of a mobile radio's keypad, opened from its features popup (once the keypad
    // was shown, a click on the control opens the keypad itself).
    WindowButton MobileKey() {
        ChannelObjectView* view = FirstChannelView(true);
        EXPECT_NE(view, nullptr);
        if (!view)
            return {};
        if (ChannelFeaturesDlg* features = OpenFeatures(view)) {
            CButtonST* toKeypad = features->RowButton(dialogs::kRowSwitchToKeypad);
            EXPECT_NE(toKeypad, nullptr);
            if (!toKeypad)
                return {};
            windowinput::Click(toKeypad, toKeypad->rect().center());
            RunPosted();
        }
        auto* keypad = testsupport::GrownPopup<CustomKeypadDialogMobile>(view->KeypadPopup(), *clock);
        EXPECT_NE(keypad, nullptr);
        if (!keypad)
            return {};
        const int channel = view->Channel()->GetId();
        return {keypad->Keypad()->Key(1, 0),
                {PCCOP_CHANNEL_COMMAND, Bytes({CHAN_CMD_KEY, channel, 25, 1})},
                {PCCOP_CHANNEL_COMMAND, Bytes({CHAN_CMD_KEY, channel, 25, 0})},
                {},
                channel};
    }

    // Key "6" of a telephone line's keypad, which taking the idle line opens.
    WindowButton LineKey() {
        TelephoneObjectView* view = nullptr;
        int line = 0;
        for (; line < 64 && !view; ++line) {
            auto* record =
                dynamic_cast<TelephoneObjectDbase*>(g_resourceDbase.GetRecord(RT_PHONE_LINE, line));
            if (record && record->m_nLineState == 0)
                view = ShowView<TelephoneObjectView>(RT_PHONE_LINE, line);
        }
        --line;
        EXPECT_NE(view, nullptr);
        if (!view)
            return {};
        clock->advance(1000);
        windowinput::Click(view->Button(), view->Button()->rect().center());
        RunPosted();
        auto* keypad = testsupport::GrownPopup<CustomKeypadDialogLine>(view->KeypadPopup(), *clock);
        EXPECT_NE(keypad, nullptr);
        if (!keypad)
            return {};
        return {keypad->Keypad()->Key(2, 1),
                {PCCOP_TELEPHONE, Bytes({0, 1, line, 0, 6, 1})},
                {PCCOP_TELEPHONE, Bytes({0, 1, line, 0, 6, 0})},
                {}};
    }

    // The first auxiliary-output row of a channel's features popup, every row offered.
    WindowButton AuxRow() {
        ChannelObjectView* view = FirstChannelView(false);
        EXPECT_NE(view, nullptr);
        if (!view)
            return {};
        view->Channel()->GetCurrentInterface()->m_nFeatureMenuMask = ~0u;
        ChannelFeaturesDlg* features = OpenFeatures(view);
        EXPECT_NE(features, nullptr);
        if (!features)
            return {};
        const int channel = view->Channel()->GetId();
        return {features->RowButton(dialogs::kRowAuxIo1),
                {PCCOP_CHANNEL_COMMAND, Bytes({11, channel, 0, 1})},
                {PCCOP_CHANNEL_COMMAND, Bytes({11, channel, 0, 0})},
                {},
                channel};
    }

    // ---- holding and letting go

    // The operator presses the button; its report of the press is posted.
    void PressButton(QWidget* button, HeldBy by) {
        clock->advance(1000);  // past every hold-off
        if (by == HeldBy::Mouse) {
            windowinput::Press(button, button->rect().center());
        } else {
            QApplication::setActiveWindow(button->window());
            button->setFocus(Qt::OtherFocusReason);
            ASSERT_TRUE(button->hasFocus());
            QTest::keyPress(button, Qt::Key_Space);
        }
    }
    void HoldButton(QWidget* button, HeldBy by) {
        PressButton(button, by);
        RunPosted();
    }
    // The operator lets go where the pointer or the focus is now.
    void LetGoOf(QWidget* button, HeldBy by) {
        if (by == HeldBy::Mouse) {
            if (button && button->isVisible())
                windowinput::Release(button, button->rect().center());
            else
                QTest::mouseRelease(frame->windowHandle(), Qt::LeftButton, {}, QPoint(5, 5));
        } else if (QWidget* focus = QApplication::focusWidget()) {
            QTest::keyRelease(focus, Qt::Key_Space);
        } else {
            QTest::keyRelease(frame, Qt::Key_Space);
        }
        RunPosted();
    }
    long CountOf(const SentMsg& message) const { return Count(message.type, message.payload); }
    // Nothing is left held or set: no held press anywhere, no press state of the page
    // objects or of the activity log.
    static void ExpectNothingHeld() {
        EXPECT_EQ(shell::HeldPress::HeldCount(), 0);
        EXPECT_EQ(g_pageObjectPressState, 0);
        EXPECT_EQ(actlogui::ActLogPressState(), 0);
    }

    struct Row {
        const char* name;
        WindowButton (HeldWindowButtonTest::*open)();
        std::vector<Gone> gone;   // the session's end is a test of its own
        bool dockWindow = false;  // a docking window, shown again after it was closed
    };
    std::vector<Row> Rows() const {
        return {
            {"patch transmit", &HeldWindowButtonTest::PatchTransmit, {Gone::Closed}},
            {"Instant Tx", &HeldWindowButtonTest::InstantTx, {Gone::Closed}, true},
            {"mobile keypad key",
             &HeldWindowButtonTest::MobileKey,
             {Gone::Deactivated, Gone::ChannelReset, Gone::ChannelGone}},
            {"line keypad key", &HeldWindowButtonTest::LineKey, {Gone::Deactivated}},
            {"features aux row",
             &HeldWindowButtonTest::AuxRow,
             {Gone::Deactivated, Gone::ChannelReset, Gone::ChannelGone}},
        };
    }
};

const char* NameOf(Gone gone) {
    switch (gone) {
        case Gone::Closed:
            return "closed";
        case Gone::Deactivated:
            return "another window activated";
        case Gone::ChannelReset:
            return "its channel reset";
        case Gone::ChannelGone:
            return "its channel removed";
    }
    return "";
}

// Each window's held button while the operator closes the window, the loss of the
// activation closes it or it is destroyed with its channel: the release goes out once, then never
// again, and the next press elsewhere is reported.
TEST_F(HeldWindowButtonTest, AHeldButtonIsReleasedOnceWhenItsWindowGoes) {
    const std::vector<int> channels = TransmittingChannels();
    ASSERT_FALSE(channels.empty());
    for (const Row& row : Rows()) {
        for (const Gone gone : row.gone) {
            for (const HeldBy by : {HeldBy::Mouse, HeldBy::Space}) {
                SCOPED_TRACE(std::string(row.name) + ", " + NameOf(gone) + ", " + NameOf(by));
                const WindowButton held = (this->*row.open)();
                ASSERT_FALSE(held.button.isNull());
                spy.sent.clear();
                HoldButton(held.button, by);
                ASSERT_EQ(CountOf(held.pressed), 1);
                ASSERT_EQ(CountOf(held.released), 0);

                std::unique_ptr<QWidget> other;
                switch (gone) {
                    case Gone::Closed:
                        held.close();
                        break;
                    case Gone::Deactivated:
                        other = std::make_unique<QWidget>();
                        other->resize(200, 100);
                        other->show();
                        Activate(other.get());
                        break;
                    case Gone::ChannelReset:
                        TavroDemoCOPSimulator::MessageSimulator::Send(COPPC_CHANNEL,
                                                                      Bytes({CHAN_STAT_RESET, held.channel}));
                        Deliver();
                        RunPosted();
                        EXPECT_TRUE(held.button.isNull());
                        break;
                    case Gone::ChannelGone:
                        LiveUpdate({kLiveUpdateChannel, held.channel, kChannelRemoved});
                        EXPECT_TRUE(held.button.isNull());
                        break;
                }
                RunPosted();
                EXPECT_EQ(CountOf(held.released), 1);
                LetGoOf(held.button, by);
                EXPECT_EQ(CountOf(held.released), 1);
                ExpectNothingHeld();
                other.reset();
                Activate(frame);
                if (gone == Gone::Closed && row.dockWindow)
                    ShowActivityLog(true);
                if (gone == Gone::ChannelGone) {
                    // The next session has every channel again.
                    ASSERT_TRUE(EndSessionBy(testsupport::BackEndSessionEnds().front()));
                    LogInAgain();
                }
                spy.sent.clear();
                ExpectTransmitReported(channels.back());
                spy.sent.clear();
            }
        }
    }
}

// The window closes in the same turn of the event loop as a Space press, before the
// button's posted report of it arrives (a mouse press delivers its report at once): the
// press is forgotten, nothing goes out, nothing is left held, and the next press
// elsewhere is reported.
TEST_F(HeldWindowButtonTest, APressReportedAfterItsWindowClosedSendsNothing) {
    const std::vector<int> channels = TransmittingChannels();
    ASSERT_FALSE(channels.empty());
    for (const Row& row : Rows()) {
        if (std::find(row.gone.begin(), row.gone.end(), Gone::Closed) == row.gone.end())
            continue;
        SCOPED_TRACE(row.name);
        const WindowButton held = (this->*row.open)();
        ASSERT_FALSE(held.button.isNull());
        spy.sent.clear();
        PressButton(held.button, HeldBy::Space);
        held.close();
        RunPosted();
        LetGoOf(held.button, HeldBy::Space);
        EXPECT_EQ(CountOf(held.pressed), 0);
        EXPECT_EQ(CountOf(held.released), 0);
        ExpectNothingHeld();
        Activate(frame);
        if (row.dockWindow)
            ShowActivityLog(true);
        spy.sent.clear();
        ExpectTransmitReported(channels.back());
        spy.sent.clear();
    }
}

// The back-end ends the session, in each of its three ways, while a window's button is
// held: the release goes out once, before the next login nothing is left held, and
// after it a transmit is taken and reported.
TEST_F(HeldWindowButtonTest, ASessionEndedWhileAWindowsButtonIsHeldSendsTheRelease) {
    for (const Row& row : Rows()) {
        for (const testsupport::BackEndSessionEnd& end : testsupport::BackEndSessionEnds()) {
            for (const HeldBy by : {HeldBy::Mouse, HeldBy::Space}) {
                SCOPED_TRACE(std::string(row.name) + ", " + end.name + ", " + NameOf(by));
                const WindowButton held = (this->*row.open)();
                ASSERT_FALSE(held.button.isNull());
                spy.sent.clear();
                HoldButton(held.button, by);
                ASSERT_EQ(CountOf(held.pressed), 1);

                ASSERT_TRUE(EndSessionBy(end));
                EXPECT_EQ(CountOf(held.released), 1);
                ExpectNothingHeld();
                LetGoOf(held.button, by);
                EXPECT_EQ(CountOf(held.released), 1);
                ExpectNothingHeld();

                LogInAgain();
                ExpectNothingHeld();
                const std::vector<int> channels = TransmittingChannels();
                ASSERT_FALSE(channels.empty());
                ExpectTransmitReported(channels.back());
                spy.sent.clear();
            }
        }
    }
}

// A control pressed or held by a key of the keyboard, the window that gets the
// key, and what the back-end is sent: at the press and at the release, or only at
// the release for a key that acts when let go (a line or intercom request).
struct KeyHeldControl {
    QPointer<QWidget> focus;  // what has the focus while the key is held
    Qt::Key key = Qt::Key_Space;
    SentMsg pressed;  // type 0: nothing is sent at the press
    SentMsg released;
};

class KeyHeldControlTest : public HeldWindowButtonTest {
public:
    // The control's window active and the control focused, past every hold-off,
    // with nothing sent yet.
    void FocusHeld(const KeyHeldControl& held) {
        Activate(held.focus->window());
        held.focus->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(held.focus->hasFocus());
        clock->advance(1000);
        spy.sent.clear();
    }
    // A window button held by Space on it.
    static KeyHeldControl BySpace(const WindowButton& button) {
        return {button.button, Qt::Key_Space, button.pressed, button.released};
    }
    KeyHeldControl ChannelTransmit() {
        const std::vector<int> channels = TransmittingChannels();
        EXPECT_FALSE(channels.empty());
        if (channels.empty())
            return {};
        const int channel = channels.front();
        ShowPage(Page(QString::fromLatin1(kChannelsPage)));
        Activate(frame);
        return {ChannelView(QString::fromLatin1(kChannelsPage), channel)->TransmitButton(),
                Qt::Key_Space,
                {PCCOP_CHANNEL_COMMAND, Bytes({CHAN_CMD_TRANSMIT, channel, 1})},
                {PCCOP_CHANNEL_COMMAND, Bytes({CHAN_CMD_TRANSMIT, channel, 0})}};
    }
    KeyHeldControl CommonTransmit() {
        Activate(frame);
        auto* toolbar = dynamic_cast<ResourcePage*>(frame->GetDockWindowPage(1));
        EXPECT_NE(toolbar, nullptr);
        if (!toolbar)
            return {};
        auto* common = qobject_cast<FunctionButtonPageObject*>(toolbar->FindObject(RT_COMMON_TRANSMIT, 0));
        EXPECT_NE(common, nullptr);
        if (!common)
            return {};
        return {common->Button(),
                Qt::Key_Space,
                {PCCOP_COMMON_TRANSMIT, Bytes({1})},
                {PCCOP_COMMON_TRANSMIT, Bytes({0})}};
    }
    KeyHeldControl PatchTransmitBySpace() { return BySpace(PatchTransmit()); }
    KeyHeldControl InstantTxBySpace() { return BySpace(InstantTx()); }
    KeyHeldControl AuxRowBySpace() { return BySpace(AuxRow()); }
    KeyHeldControl TelephoneKey() {
        TelephoneObjectView* view = nullptr;
        for (int line = 0; line < 64 && !view; ++line)
            view = ShowView<TelephoneObjectView>(RT_PHONE_LINE, line);
        EXPECT_NE(view, nullptr);
        if (!view)
            return {};
        Activate(frame);
        const int line = view->Line()->m_nId;
        return {view->Button(), Qt::Key_Space, {}, {PCCOP_TELEPHONE, Bytes({0, 0, line, 0})}};
    }
    KeyHeldControl IntercomKey() {
        IntercomObjectView* view = nullptr;
        for (int line = 0; line < 64 && !view; ++line)
            view = ShowView<IntercomObjectView>(RT_ICOM_LINE, line);
        EXPECT_NE(view, nullptr);
        if (!view)
            return {};
        Activate(frame);
        return {view->Button(), Qt::Key_Space, {}, {PCCOP_INTERCOM_SELECT, Bytes({view->Line()->m_nId})}};
    }
    // The keyboard's digit on a line's keypad, and Space on the keypad's key of it.
    KeyHeldControl LineKeypadDigit() {
        const WindowButton key = LineKey();
        return {key.button, Qt::Key_6, key.pressed, key.released};
    }
    KeyHeldControl LineKeypadKeyBySpace() { return BySpace(LineKey()); }
    KeyHeldControl MobileKeypadDigit() {
        const WindowButton key = MobileKey();
        return {key.button, Qt::Key_2, key.pressed, key.released};
    }

    long Sent(const SentMsg& message) const { return message.type == 0 ? 0 : CountOf(message); }
};

// A key held on each kind of control, the keyboard repeating it in each way the
// platform passes repeats on (marked as repeats, a release and a press at one
// time not marked, presses only from a server that reports each real press, also
// with a repeat's press coming long after the last), with the event loop running
// between the repeats: the back-end gets one press and one release, the release
// only once the key is really let go; a control that acts when let go acts once,
// then.
TEST_F(KeyHeldControlTest, AKeyHeldOnAControlActsOnceFromItsPressToItsRealRelease) {
    using Pattern = testsupport::PlatformKeys::Pattern;
    const struct {
        const char* name;
        KeyHeldControl (KeyHeldControlTest::*open)();
    } controls[] = {
        {"channel transmit", &KeyHeldControlTest::ChannelTransmit},
        {"patch transmit", &KeyHeldControlTest::PatchTransmitBySpace},
        {"Common Tx", &KeyHeldControlTest::CommonTransmit},
        {"Instant Tx", &KeyHeldControlTest::InstantTxBySpace},
        {"features aux row", &KeyHeldControlTest::AuxRowBySpace},
        {"line key", &KeyHeldControlTest::TelephoneKey},
        {"intercom key", &KeyHeldControlTest::IntercomKey},
        {"line keypad, the keyboard's digit", &KeyHeldControlTest::LineKeypadDigit},
        {"line keypad, Space on a key", &KeyHeldControlTest::LineKeypadKeyBySpace},
        {"mobile keypad, the keyboard's digit", &KeyHeldControlTest::MobileKeypadDigit},
    };
    const struct {
        const char* name;
        Pattern pattern;
        quint64 pause = 0;  // ms of the keyboard's clock before the repeats
    } patterns[] = {
        {"repeats marked", Pattern::Marked},
        {"a release and a press at one time", Pattern::Unmarked},
        {"presses only", Pattern::PressesOnly},
        {"presses only, a repeat's press after a long pause", Pattern::PressesOnly, 5000},
    };
    for (const auto& control : controls) {
        for (const auto& pattern : patterns) {
            SCOPED_TRACE(std::string(control.name) + ", " + pattern.name);
            const KeyHeldControl held = (this->*control.open)();
            ASSERT_FALSE(held.focus.isNull());
            QWidget* window = held.focus->window();
            ASSERT_NO_FATAL_FAILURE(FocusHeld(held));
            testsupport::PlatformKeys keys(held.key);
            keys.UseServerOf(program.Keys(), pattern.pattern);
            keys.Press(window->windowHandle());
            RunPosted();
            const long atPress = held.pressed.type == 0 ? 0 : 1;
            EXPECT_EQ(Sent(held.pressed), atPress);
            testsupport::PlatformKeys::Pass(pattern.pause);
            keys.Repeat(window->windowHandle(), 6, pattern.pattern);
            RunPosted();
            testsupport::PlatformKeys::Settle();
            RunPosted();
            EXPECT_EQ(Sent(held.pressed), atPress) << "a repeat pressed again";
            EXPECT_EQ(CountOf(held.released), 0) << "let go before the key was";
            keys.Release(window->windowHandle());
            EXPECT_TRUE(QTest::qWaitFor(
                [&] {
                    RunPosted();
                    return CountOf(held.released) > 0;
                },
                1000));
            testsupport::PlatformKeys::Settle();
            RunPosted();
            EXPECT_EQ(Sent(held.pressed), atPress);
            EXPECT_EQ(CountOf(held.released), 1);
            ExpectNothingHeld();
            if (window != frame)
                window->close();  // the next row opens it again
            RunPosted();
        }
    }
}

// A key tapped on a control, from either kind of server (pairs, or presses
// reported), in the ways a busy or shared machine passes taps on: two taps read
// in one go (the program busy across both) are two presses and two releases; a
// key pressed while the console had the keyboard, whose release another
// program's window took, pressed again once the console is back acts again.
TEST_F(KeyHeldControlTest, EachTapActsOnceAlsoReadInOneGoOrAfterItsReleaseWentElsewhere) {
    using Pattern = testsupport::PlatformKeys::Pattern;
    enum class Taps { TwoInOneGo, ReleaseElsewhere };
    const struct {
        const char* name;
        KeyHeldControl (KeyHeldControlTest::*open)();
        Taps taps;
    } rows[] = {
        {"line keypad, two taps in one go", &KeyHeldControlTest::LineKeypadDigit, Taps::TwoInOneGo},
        {"mobile keypad, two taps in one go", &KeyHeldControlTest::MobileKeypadDigit, Taps::TwoInOneGo},
        {"channel transmit, released elsewhere", &KeyHeldControlTest::ChannelTransmit,
         Taps::ReleaseElsewhere},
        {"Common Tx, released elsewhere", &KeyHeldControlTest::CommonTransmit, Taps::ReleaseElsewhere},
        {"patch transmit, released elsewhere", &KeyHeldControlTest::PatchTransmitBySpace,
         Taps::ReleaseElsewhere},
        {"line key, released elsewhere", &KeyHeldControlTest::TelephoneKey, Taps::ReleaseElsewhere},
    };
    for (const auto& row : rows) {
        for (const Pattern server : {Pattern::Unmarked, Pattern::PressesOnly}) {
            SCOPED_TRACE(std::string(row.name) +
                         (server == Pattern::PressesOnly ? ", presses reported" : ", pairs"));
            const KeyHeldControl held = (this->*row.open)();
            ASSERT_FALSE(held.focus.isNull());
            QWidget* window = held.focus->window();
            ASSERT_NO_FATAL_FAILURE(FocusHeld(held));
            testsupport::PlatformKeys keys(held.key);
            keys.UseServerOf(program.Keys(), server);
            const long atPress = held.pressed.type == 0 ? 0 : 1;
            long pressed = 0;
            long released = 0;
            if (row.taps == Taps::TwoInOneGo) {
                keys.Press(window->windowHandle());
                keys.Release(window->windowHandle());
                keys.Press(window->windowHandle());
                keys.Release(window->windowHandle());
                pressed = 2 * atPress;
                released = 2;
            } else {
                keys.Press(window->windowHandle());
                RunPosted();
                {
                    // Another program takes the keyboard, and the key's release.
                    const std::unique_ptr<QWidget> other = ActivateAnotherWindow();
                    RunPosted();
                }
                Activate(window);
                held.focus->setFocus(Qt::OtherFocusReason);
                ASSERT_TRUE(held.focus->hasFocus());
                clock->advance(1000);
                RunPosted();
                pressed = Sent(held.pressed) + atPress;
                released = CountOf(held.released) + 1;
                keys.Press(window->windowHandle());
                RunPosted();
                EXPECT_EQ(Sent(held.pressed), pressed) << "the new press was not taken";
                keys.Release(window->windowHandle());
            }
            EXPECT_TRUE(QTest::qWaitFor(
                [&] {
                    RunPosted();
                    return CountOf(held.released) >= released;
                },
                1000));
            testsupport::PlatformKeys::Settle();
            RunPosted();
            EXPECT_EQ(Sent(held.pressed), pressed);
            EXPECT_EQ(CountOf(held.released), released);
            ExpectNothingHeld();
            if (window != frame)
                window->close();
            RunPosted();
        }
    }
}

}  // namespace
