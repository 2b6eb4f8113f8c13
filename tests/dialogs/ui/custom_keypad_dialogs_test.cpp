// The keypad popups in their windows, offscreen, opened from a channel
// control's features popup as the operator does: the mobile keypad's keys by
// mouse and keyboard, the Trevi keypad's private ID, the title buttons, the
// release of a held key when the popup goes, and placement.

#include "dialogs/ui/custom_keypad_dialogs.h"
#include "console/msg_types.h"
#include "dialogs/ui/custom_keypad_ctrl.h"
#include "dialogs/ui/keypad_popups.h"
#include "shell/message_box_style.h"
#include "tests/dialogs/ui/features_popup_fixture.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>

#include <memory>
#include <vector>

namespace {

using testsupport::SentMsg;

QByteArray Bytes(std::initializer_list<int> bytes) {
    QByteArray out;
    for (int b : bytes)
        out.append(static_cast<char>(b));
    return out;
}

class KeypadPopupTest : public FeaturesPopupTest {
protected:
    // The Trevi channel offers its "Private ID" row (bit 20 of the feature menu mask).
    void offerPrivateId() { channel(kTrevi)->GetCurrentInterface()->m_nFeatureMenuMask |= 1u << 20; }
    // Opens the features popup, clicks its row, and grows the keypad that replaces it.
    template <class Dialog>
    Dialog* openKeypadByRow(ChannelObjectView* view, int row) {
        ChannelFeaturesDlg* features = open(view);
        if (!features || !features->RowButton(row))
            return nullptr;
        QTest::mouseClick(features->RowButton(row), Qt::LeftButton);
        closeAndDeliver();
        return grow<Dialog>(view->KeypadPopup());
    }
    template <class Dialog>
    Dialog* grow(QWidget* popup) {
        auto* keypad = qobject_cast<Dialog*>(popup);
        if (keypad)
            QApplication::setActiveWindow(keypad);
        for (int tick = 0; keypad && tick < 20 && !keypad->IsOpened(); ++tick)
            m_sim.clock.advance(10);
        return keypad;
    }
    // The messages of one type sent since the last clear.
    std::vector<SentMsg> sentOf(int type) const {
        std::vector<SentMsg> out;
        for (const SentMsg& m : m_backEnd.sent)
            if (m.type == type)
                out.push_back(m);
        return out;
    }
    static SentMsg key(int channel, int code, int pressed) {
        return {PCCOP_CHANNEL_COMMAND, Bytes({12, channel, code, pressed})};
    }
    // Past the keys' hold-off.
    void holdOff() { m_sim.clock.advance(250); }

    dialogs::KeypadPopups m_keypads;
    tavro::ScopedLink<pageobjects::ChannelKeypadLink> m_keypadLink{&m_keypads};
};

}  // namespace

TEST_F(KeypadPopupTest, TheSwitchButtonOpensTheMobileKeypadWhoseKeysSendPressesAndReleases) {
    ChannelObjectView* view = place(kMobile);
    auto* keypad = openKeypadByRow<CustomKeypadDialogMobile>(view, dialogs::kRowSwitchToKeypad);
    ASSERT_NE(keypad, nullptr);
    EXPECT_EQ(channel(kMobile)->m_nPopupChoice, 1);
    EXPECT_EQ(keypad->geometry(), keypad->FinalRect());
    CustomKeypadCtrl* pad = keypad->Keypad();
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(pad->Rows(), 4);
    EXPECT_EQ(keypad->focusWidget(), pad->Key(0, 0));

    // A click: a press and a release, no third message.
    m_backEnd.sent.clear();
    QTest::mouseClick(pad->Key(1, 1), Qt::LeftButton);
    deliver();
    EXPECT_EQ(sentOf(PCCOP_CHANNEL_COMMAND),
              (std::vector<SentMsg>{key(kMobile, 28, 1), key(kMobile, 28, 0)}));

    // Typed digits, and Shift+3 and Shift+8 released after Shift.
    holdOff();
    m_backEnd.sent.clear();
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyPress(focus, Qt::Key_3);
    QTest::keyRelease(focus, Qt::Key_3);
    QTest::keyPress(focus, Qt::Key_3, Qt::ShiftModifier);
    QTest::keyRelease(focus, Qt::Key_3);
    QTest::keyPress(focus, Qt::Key_8, Qt::ShiftModifier);
    QTest::keyRelease(focus, Qt::Key_8);
    deliver();
    EXPECT_EQ(sentOf(PCCOP_CHANNEL_COMMAND),
              (std::vector<SentMsg>{key(kMobile, 26, 1), key(kMobile, 26, 0), key(kMobile, 34, 1),
                                    key(kMobile, 34, 0), key(kMobile, 33, 1), key(kMobile, 33, 0)}));

    // While a typed key is held, other keys and clicks are swallowed.
    m_backEnd.sent.clear();
    QTest::keyPress(focus, Qt::Key_1);
    QTest::keyPress(focus, Qt::Key_2);
    QTest::mouseClick(pad->Key(2, 2), Qt::LeftButton);
    QTest::keyRelease(focus, Qt::Key_2);
    QTest::keyRelease(focus, Qt::Key_1);
    deliver();
    EXPECT_EQ(sentOf(PCCOP_CHANNEL_COMMAND),
              (std::vector<SentMsg>{key(kMobile, 24, 1), key(kMobile, 24, 0)}));

    // The switch button returns to the features popup.
    QTest::mouseClick(keypad->TitleButton(CustomKeypadDialogBase::IDC_SWITCH), Qt::LeftButton);
    closeAndDeliver();
    EXPECT_EQ(view->KeypadPopup(), nullptr);
    EXPECT_NE(view->FeaturesPopup(), nullptr);
    EXPECT_EQ(channel(kMobile)->m_nPopupChoice, 0);
}

TEST_F(KeypadPopupTest, ADragOnTheKeypadsBodyMovesItAndItStaysOpen) {
    ChannelObjectView* view = place(kMobile);
    auto* keypad = openKeypadByRow<CustomKeypadDialogMobile>(view, dialogs::kRowSwitchToKeypad);
    ASSERT_NE(keypad, nullptr);
    ASSERT_NE(backgroundOf(keypad), QPoint(-1, -1));
    const QPoint before = keypad->pos();
    m_backEnd.sent.clear();
    dragBackground(keypad, QPoint(70, -40));
    closeAndDeliver();
    ASSERT_EQ(view->KeypadPopup(), keypad);
    EXPECT_EQ(keypad->pos(), before + QPoint(70, -40));
    EXPECT_TRUE(sentOf(PCCOP_CHANNEL_COMMAND).empty());
}

TEST_F(KeypadPopupTest, AHeldKeyIsReleasedWhenItLosesTheFocusOrThePopupGoes) {
    ChannelObjectView* view = place(kMobile);
    auto* keypad = openKeypadByRow<CustomKeypadDialogMobile>(view, dialogs::kRowSwitchToKeypad);
    ASSERT_NE(keypad, nullptr);
    CustomKeypadCtrl* pad = keypad->Keypad();
    m_backEnd.sent.clear();
    QTest::mousePress(pad->Key(0, 1), Qt::LeftButton);
    deliver();
    pad->Key(2, 1)->setFocus();
    deliver();
    EXPECT_EQ(sentOf(PCCOP_CHANNEL_COMMAND),
              (std::vector<SentMsg>{key(kMobile, 27, 1), key(kMobile, 27, 0)}));
    EXPECT_EQ(pad->Press().State(), dialogs::KeypadPressState::kNone);
    QTest::mouseRelease(pad->Key(0, 1), Qt::LeftButton);
    deliver();
    EXPECT_EQ(sentOf(PCCOP_CHANNEL_COMMAND).size(), 2u);

    // A typed key still held when the popup closes is released first.
    m_backEnd.sent.clear();
    QTest::keyPress(QApplication::focusWidget(), Qt::Key_9);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);  // swallowed while the key is held
    deliver();
    EXPECT_EQ(view->KeypadPopup(), keypad);
    QApplication::setActiveWindow(&m_window);  // the popup loses the activation
    closeAndDeliver();
    EXPECT_EQ(view->KeypadPopup(), nullptr);
    EXPECT_EQ(sentOf(PCCOP_CHANNEL_COMMAND),
              (std::vector<SentMsg>{key(kMobile, 32, 1), key(kMobile, 32, 0)}));
    EXPECT_EQ(channel(kMobile)->m_nPopupChoice, 1);  // the close button keeps the keypad

    // The next click in the indicator area opens the keypad at once, where it was.
    QTest::mouseClick(view, Qt::LeftButton, {}, indicatorAreaOf(view));
    EXPECT_NE(qobject_cast<CustomKeypadDialogMobile*>(view->KeypadPopup()), nullptr);
}

TEST_F(KeypadPopupTest, TheTreviKeypadTypesChecksAndSendsAChangedIdOnce) {
    offerPrivateId();
    ChannelObjectView* view = place(kTrevi);
    auto* keypad = openKeypadByRow<CustomKeypadDialogTrevi>(view, dialogs::kRowPrivateId);
    ASSERT_NE(keypad, nullptr);
    EXPECT_EQ(channel(kTrevi)->m_nPopupChoice, 2);
    CustomKeypadCtrl* pad = keypad->Keypad();
    EXPECT_EQ(keypad->PrivateIdDisplay()->text(), channel(kTrevi)->GetTreviPrivateId());
    EXPECT_TRUE(pad->Key(2, 3)->isHidden());   // "#"
    EXPECT_FALSE(pad->Key(0, 3)->isHidden());  // "*" for a UFMI
    auto* ok = keypad->control<QPushButton>(IDOK);
    ASSERT_NE(ok, nullptr);

    // "*" first is undone, with the balloon.
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus, Qt::Key_8, Qt::ShiftModifier);
    EXPECT_EQ(keypad->PrivateIdDisplay()->text(), QString());
    ASSERT_NE(keypad->Balloon(), nullptr);
    EXPECT_TRUE(keypad->Balloon()->isVisible());
    m_sim.clock.advance(8000);
    EXPECT_FALSE(keypad->Balloon()->isVisible());

    // A key button types on its release; the keyboard on its key down.
    QTest::mouseClick(pad->Key(1, 0), Qt::LeftButton);  // "2"
    deliver();
    for (Qt::Key k : {Qt::Key_Asterisk, Qt::Key_3, Qt::Key_Asterisk, Qt::Key_4})
        QTest::keyClick(QApplication::focusWidget(), k,
                        k == Qt::Key_Asterisk ? Qt::KeypadModifier : Qt::NoModifier);
    EXPECT_EQ(keypad->PrivateIdDisplay()->text(), QStringLiteral("2*3*4"));
    EXPECT_TRUE(ok->isEnabled());
    // Backspace takes the last character back.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    EXPECT_FALSE(ok->isEnabled());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_5);

    // The display's menu: Copy needs a selection, Select All a text not yet all selected.
    CustomKeypadEditBox* display = keypad->PrivateIdDisplay();
    std::unique_ptr<QMenu> menu(display->CreateDisplayMenu());
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions()[0]->text(), QStringLiteral("&Copy"));
    EXPECT_FALSE(menu->actions()[0]->isEnabled());
    EXPECT_TRUE(menu->actions()[1]->isEnabled());
    display->selectAll();
    menu.reset(display->CreateDisplayMenu());
    EXPECT_TRUE(menu->actions()[0]->isEnabled());
    EXPECT_FALSE(menu->actions()[1]->isEnabled());
    menu.reset();  // a child of the display, which goes with the popup
    display->deselect();

    // Delete clears the display; typing starts again.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    EXPECT_EQ(display->text(), QString());
    EXPECT_FALSE(ok->isEnabled());
    for (Qt::Key k : {Qt::Key_2, Qt::Key_Asterisk, Qt::Key_3, Qt::Key_Asterisk, Qt::Key_5})
        QTest::keyClick(QApplication::focusWidget(), k,
                        k == Qt::Key_Asterisk ? Qt::KeypadModifier : Qt::NoModifier);
    ASSERT_TRUE(ok->isEnabled());

    m_backEnd.sent.clear();
    QTest::mouseClick(ok, Qt::LeftButton);
    closeAndDeliver();
    ASSERT_EQ(sentOf(PCCOP_CHANNEL_FEATURE).size(), 1u);
    EXPECT_EQ(view->KeypadPopup(), nullptr);
    EXPECT_EQ(channel(kTrevi)->m_nPopupChoice, 0);  // a private-ID keypad is for one opening
}

TEST_F(KeypadPopupTest, OkWithTheUnchangedIdSendsNothingAndHelpIsTopic108) {
    offerPrivateId();
    ChannelObjectView* view = place(kTrevi);
    auto* keypad = openKeypadByRow<CustomKeypadDialogTrevi>(view, dialogs::kRowPrivateId);
    ASSERT_NE(keypad, nullptr);
    EXPECT_EQ(keypad->helpTopic(), 108);
    m_backEnd.sent.clear();
    QTest::mouseClick(keypad->control<QPushButton>(IDOK), Qt::LeftButton);
    closeAndDeliver();
    EXPECT_TRUE(sentOf(PCCOP_CHANNEL_FEATURE).empty());
    EXPECT_EQ(view->KeypadPopup(), nullptr);
}

TEST_F(KeypadPopupTest, ADefaultedKeypadAtTheRightEdgeOpensLeftOfItsControl) {
    const QRect work = workArea();
    ChannelObjectView* view = place(kMobile);
    channel(kMobile)->m_nPopupChoice = 1;
    view->move(work.right() - view->width() - 2, 10);
    const QPoint topLeft = view->mapToGlobal(QPoint(0, 0));
    QTest::mouseClick(view, Qt::LeftButton, {}, indicatorAreaOf(view));
    auto* keypad = grow<CustomKeypadDialogMobile>(view->KeypadPopup());
    ASSERT_NE(keypad, nullptr);
    EXPECT_EQ(keypad->geometry().right() + 1, topLeft.x());
    // The close button reports the position; the next opening uses it.
    keypad->move(200, 150);
    QTest::mouseClick(keypad->TitleButton(CustomKeypadDialogBase::IDC_CLOSE), Qt::LeftButton);
    closeAndDeliver();
    QTest::mouseClick(view, Qt::LeftButton, {}, indicatorAreaOf(view));
    keypad = grow<CustomKeypadDialogMobile>(view->KeypadPopup());
    ASSERT_NE(keypad, nullptr);
    EXPECT_EQ(keypad->geometry().topLeft(), QPoint(200, 150));
}
