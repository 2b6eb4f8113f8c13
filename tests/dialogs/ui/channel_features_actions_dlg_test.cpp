// The features popup's rows at work, with real clicks and keys, through a
// channel control bound to a simulator channel: what each row sends, Space
// against mouse presses, the forced release, closing after a held row, the
// frequency menu answered by the simulator, the volume slider and the Trevi
// talkgroup list. Screenshot for people: build/features_popup_menu.png.

#include "console/msg.h"
#include "console/msg_types.h"
#include "pageobjects/ui/ex_combo_box.h"
#include "resources/menu_resources.h"
#include "tests/dialogs/ui/features_popup_fixture.h"
#include "tests/support/test_support.h"

#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QMenu>
#include <QtWidgets/QSlider>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionSlider>

#include <algorithm>
#include <functional>
#include <utility>

using testsupport::SentMsg;

namespace {

class FeaturesPopupRowsTest : public FeaturesPopupTest {
protected:
    // The configuration is loaded: the channel's status reaches its views.
    void SetUp() override {
        FeaturesPopupTest::SetUp();
        m_configState = std::exchange(g_ConfigState, 3);
    }
    void TearDown() override {
        g_ConfigState = m_configState;
        FeaturesPopupTest::TearDown();
    }
    int m_configState = 0;

    static QByteArray Bytes(std::initializer_list<int> bytes) {
        QByteArray out;
        for (int b : bytes)
            out.append(static_cast<char>(b));
        return out;
    }
    // The messages of a type the console sent, from the start of the test.
    std::vector<QByteArray> Sent(int type) const {
        std::vector<QByteArray> out;
        for (const SentMsg& m : m_backEnd.sent)
            if (m.type == type)
                out.push_back(m.payload);
        return out;
    }
    std::vector<QByteArray> VolumeRequests() const {
        std::vector<QByteArray> out;
        for (const QByteArray& p : Sent(PCCOP_CHANNEL_COMMAND))
            if (!p.isEmpty() && p[0] == CHAN_CMD_VOLUME)
                out.push_back(p);
        return out;
    }
    ChannelFeaturesDlg* openWithEveryRow(int id) {
        channel(id)->GetCurrentInterface()->m_nFeatureMenuMask = ~0u;
        ChannelFeaturesDlg* popup = open(place(id));
        if (popup)
            QApplication::setActiveWindow(popup);
        m_backEnd.sent.clear();
        return popup;
    }
    void pastHoldOff() { m_sim.clock.advance(200); }

    // Clicks row's menu button; while its menu is shown, act runs on it.
    static void withMenu(CButtonST* row, const std::function<void(QMenu*)>& act) {
        QTimer::singleShot(0, [row, act] {
            QMenu* menu = row->Menu();
            act(menu);
            if (menu->isVisible())
                menu->close();
        });
        // Each time elsewhere on the row: two clicks at one place would read as a double click.
        static int offset = 0;
        offset = (offset + 7) % std::max(row->width() - 4, 1);
        QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(2 + offset, row->height() / 2));
    }
    static QAction* actionOf(QMenu* menu, int id) {
        for (QAction* a : menu->actions())
            if (a->data().toInt() == id)
                return a;
        return nullptr;
    }
    static void choose(QMenu* menu, int id) {
        QAction* action = actionOf(menu, id);
        ASSERT_NE(action, nullptr) << id;
        // By the keyboard: two quick clicks at one place would read as a double click.
        menu->setActiveAction(action);
        QTest::keyClick(menu, Qt::Key_Return);
    }
};

}  // namespace

TEST_F(FeaturesPopupRowsTest, AuxRowSendsPressAndReleaseAndIsReleasedWhenItLosesTheFocus) {
    ChannelFeaturesDlg* popup = openWithEveryRow(kTone);
    ASSERT_NE(popup, nullptr);
    CButtonST* aux = popup->RowButton(dialogs::kRowAuxIo1);
    ASSERT_NE(aux, nullptr);

    QTest::mousePress(aux, Qt::LeftButton);
    deliver();
    EXPECT_EQ(popup->PressState(), dialogs::RowPressState::kMouse);
    EXPECT_EQ(Sent(PCCOP_CHANNEL_COMMAND), std::vector<QByteArray>{Bytes({11, kTone, 0, 1})});
    QTest::mouseRelease(aux, Qt::LeftButton);
    deliver();
    EXPECT_EQ(Sent(PCCOP_CHANNEL_COMMAND),
              (std::vector<QByteArray>{Bytes({11, kTone, 0, 1}), Bytes({11, kTone, 0, 0})}));
    EXPECT_EQ(popup->PressState(), dialogs::RowPressState::kNone);

    // Pressed, then the focus moves away: the release goes out then, and the
    // mouse button let go later sends nothing more.
    pastHoldOff();
    m_backEnd.sent.clear();
    QTest::mousePress(aux, Qt::LeftButton);
    deliver();
    ASSERT_EQ(QApplication::focusWidget(), aux);
    popup->VolumeSlider()->setFocus(Qt::TabFocusReason);
    deliver();
    EXPECT_EQ(Sent(PCCOP_CHANNEL_COMMAND),
              (std::vector<QByteArray>{Bytes({11, kTone, 0, 1}), Bytes({11, kTone, 0, 0})}));
    QTest::mouseRelease(aux, Qt::LeftButton);
    deliver();
    EXPECT_EQ(Sent(PCCOP_CHANNEL_COMMAND).size(), 2u);
    EXPECT_EQ(popup->PressState(), dialogs::RowPressState::kNone);

    // A click row sends on its click.
    pastHoldOff();
    m_backEnd.sent.clear();
    QTest::mouseClick(popup->RowButton(dialogs::kRowWildcard2), Qt::LeftButton);
    deliver();
    EXPECT_EQ(Sent(PCCOP_CHANNEL_COMMAND), std::vector<QByteArray>{Bytes({10, kTone, 2})});
}

TEST_F(FeaturesPopupRowsTest, SpaceHoldsAKeyRowOnceAndMouseClicksWaitMeanwhile) {
    offerEverything(kMobile, 0);
    ChannelFeaturesDlg* popup = openWithEveryRow(kMobile);
    ASSERT_NE(popup, nullptr);
    CButtonST* key = popup->RowButton(dialogs::kRowFirstFunctionKey);
    CButtonST* other = popup->RowButton(dialogs::kRowFirstFunctionKey + 1);
    ASSERT_TRUE(key && other);
    key->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), key);
    const QByteArray press = Bytes({12, kMobile, 0, 1});
    const QByteArray release = Bytes({12, kMobile, 0, 0});

    QTest::keyPress(key, Qt::Key_Space);
    deliver();
    EXPECT_EQ(popup->PressState(), dialogs::RowPressState::kSpace);
    // Auto-repeated key-downs and key-ups, other keys and mouse clicks go nowhere.
    for (int i = 0; i < 3; ++i) {
        QKeyEvent up(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
        QApplication::sendEvent(key, &up);
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
        QApplication::sendEvent(key, &down);
    }
    QTest::keyClick(key, Qt::Key_Down);
    QTest::mouseClick(other, Qt::LeftButton);
    QTest::mouseClick(popup->RowButton(dialogs::kRowClose), Qt::LeftButton);
    deliver();
    EXPECT_EQ(Sent(PCCOP_CHANNEL_COMMAND), std::vector<QByteArray>{press});
    EXPECT_EQ(QApplication::focusWidget(), key);

    QTest::keyRelease(key, Qt::Key_Space);
    deliver();
    EXPECT_EQ(Sent(PCCOP_CHANNEL_COMMAND), (std::vector<QByteArray>{press, release}));
    EXPECT_EQ(popup->PressState(), dialogs::RowPressState::kNone);
    closeAndDeliver();
    EXPECT_EQ(popup->isVisible(), true);
}

TEST_F(FeaturesPopupRowsTest, ADeactivationWhileAKeyRowIsHeldClosesAfterTheRelease) {
    offerEverything(kMobile, 0);
    ChannelObjectView* view = nullptr;
    ChannelFeaturesDlg* popup = openWithEveryRow(kMobile);
    ASSERT_NE(popup, nullptr);
    view = qobject_cast<ChannelObjectView*>(popup->parentWidget());
    ASSERT_NE(view, nullptr);
    CButtonST* key = popup->RowButton(dialogs::kRowFirstFunctionKey);
    QTest::mousePress(key, Qt::LeftButton);
    deliver();
    // A press in another window deactivates the popup: it waits for the release.
    QTest::mouseClick(m_page, Qt::LeftButton, {}, QPoint(700, 500));
    closeAndDeliver();
    EXPECT_EQ(view->FeaturesPopup(), popup);
    EXPECT_TRUE(popup->IsClosePending());
    QTest::mouseRelease(key, Qt::LeftButton);
    deliver();
    EXPECT_EQ(Sent(PCCOP_CHANNEL_COMMAND),
              (std::vector<QByteArray>{Bytes({12, kMobile, 0, 1}), Bytes({12, kMobile, 0, 0})}));
    closeAndDeliver();
    EXPECT_EQ(view->FeaturesPopup(), nullptr);
}

TEST_F(FeaturesPopupRowsTest, FrequencyMenuSendsTheChoiceAndFollowsTheSimulatorsAnswer) {
    ChannelFeaturesDlg* popup = openWithEveryRow(kTone);
    ASSERT_NE(popup, nullptr);
    auto* view = qobject_cast<ChannelObjectView*>(popup->parentWidget());
    CButtonST* row = popup->RowButton(dialogs::kRowFrequency);
    ASSERT_NE(row, nullptr);
    const QString caption = row->text();
    ChannelInterfaceData& d = *channel(kTone)->GetCurrentInterface();

    std::vector<int> checked;
    int openRow = -1;
    withMenu(row, [&](QMenu* menu) {
        openRow = popup->OpenMenuRow();
        for (QAction* a : menu->actions())
            if (a->isChecked())
                checked.push_back(a->data().toInt());
        choose(menu, resources::ID_FREQUENCY_FIRST + 4);
    });
    deliver();
    m_sim.clock.advance(100);
    deliver();
    EXPECT_EQ(openRow, dialogs::kRowFrequency);
    EXPECT_EQ(checked, std::vector<int>{resources::ID_FREQUENCY_FIRST});
    EXPECT_EQ(Sent(PCCOP_CHANNEL_COMMAND), std::vector<QByteArray>{Bytes({4, kTone, 2, 5})});
    const std::vector<testsupport::DispatchedMsg> answers = m_sim.spy.ofType(COPPC_CHANNEL);
    ASSERT_FALSE(answers.empty());
    EXPECT_EQ(answers.back().payload.left(3), Bytes({3, kTone, 5}));
    EXPECT_EQ(d.m_nFrequency, 5);
    EXPECT_EQ(row->text(), caption);
    EXPECT_EQ(view->FeaturesPopup(), popup);  // a row's menu closing is no deactivation

    // The check mark moved; the current frequency chosen again is sent again.
    checked.clear();
    m_backEnd.sent.clear();
    pastHoldOff();
    withMenu(row, [&](QMenu* menu) {
        for (QAction* a : menu->actions())
            if (a->isChecked())
                checked.push_back(a->data().toInt());
        choose(menu, resources::ID_FREQUENCY_FIRST + 4);
    });
    deliver();
    EXPECT_EQ(checked, std::vector<int>{resources::ID_FREQUENCY_FIRST + 4});
    EXPECT_EQ(Sent(PCCOP_CHANNEL_COMMAND), std::vector<QByteArray>{Bytes({4, kTone, 2, 5})});

    // A frequency change reported while the menu is open closes it.
    pastHoldOff();
    bool closedByUpdate = false;
    withMenu(row, [&](QMenu* menu) {
        SimulatorHarness::send(PCCOP_CHANNEL_COMMAND, {4, kTone, 2, 9});
        closedByUpdate = !menu->isVisible();
    });
    EXPECT_TRUE(closedByUpdate);
    EXPECT_EQ(popup->OpenMenuRow(), dialogs::kNoMenuRow);
}

TEST_F(FeaturesPopupRowsTest, SliderDragSendsOneVolumeAtTheReleaseAndEachKeyStepOne) {
    ChannelFeaturesDlg* popup = openWithEveryRow(kTone);
    ASSERT_NE(popup, nullptr);
    QSlider* slider = popup->VolumeSlider();
    slider->setValue(0);
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.orientation = slider->orientation();
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    option.sliderPosition = slider->sliderPosition();
    option.sliderValue = slider->value();
    const QRect handle =
        slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider);
    QTest::mousePress(slider, Qt::LeftButton, {}, handle.center());
    for (int x = handle.center().x() + 5; x < slider->width(); x += 5)
        QTest::mouseMove(slider, QPoint(x, handle.center().y()));
    EXPECT_TRUE(VolumeRequests().empty());
    QTest::mouseRelease(slider, Qt::LeftButton, {}, QPoint(slider->width() - 1, handle.center().y()));
    deliver();
    EXPECT_EQ(VolumeRequests().size(), 1u);
    EXPECT_EQ(channel(kTone)->GetVolume(), 15);
    EXPECT_EQ(slider->value(), 15);

    QTest::keyClick(slider, Qt::Key_Left);
    QTest::keyClick(slider, Qt::Key_Left);
    QTest::keyClick(slider, Qt::Key_Shift);  // moves nothing, sends nothing
    deliver();
    EXPECT_EQ(VolumeRequests().size(), 3u);
    EXPECT_EQ(channel(kTone)->GetVolume(), 13);

    // After another drag, each wheel step that moves the thumb sends its value.
    option.sliderPosition = slider->sliderPosition();
    option.sliderValue = slider->value();
    const QRect now =
        slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider);
    QTest::mousePress(slider, Qt::LeftButton, {}, now.center());
    for (int x = now.center().x() + 5; x < slider->width(); x += 5)
        QTest::mouseMove(slider, QPoint(x, now.center().y()));
    QTest::mouseRelease(slider, Qt::LeftButton, {}, QPoint(slider->width() - 1, now.center().y()));
    deliver();
    EXPECT_EQ(VolumeRequests().size(), 4u);
    EXPECT_EQ(channel(kTone)->GetVolume(), 15);
    const auto wheel = [&](int delta) {
        const QPointF at = slider->rect().center();
        QWheelEvent event(at, slider->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(slider, &event);
        deliver();
    };
    wheel(-120);
    const int down = slider->value();
    EXPECT_LT(down, 15);
    EXPECT_EQ(VolumeRequests().size(), 5u);
    EXPECT_EQ(channel(kTone)->GetVolume(), down);
    wheel(-120);
    EXPECT_LT(slider->value(), down);
    EXPECT_EQ(VolumeRequests().size(), 6u);
    EXPECT_EQ(channel(kTone)->GetVolume(), slider->value());
    slider->setValue(15);
    wheel(120);  // at the top already: nothing moves, nothing is sent
    EXPECT_EQ(VolumeRequests().size(), 6u);
}

TEST_F(FeaturesPopupRowsTest, TrevisTalkgroupChoiceIsSentAndHeldOffForTenSeconds) {
    m_backEnd.answer = nullptr;  // the back-end only records
    ChannelInterfaceData& d = *channel(kTrevi)->GetCurrentInterface();
    ASSERT_GE(d.m_nTalkgroupCount, 3);
    d.m_talkgroupNames = d.m_talkgroupNames.mid(0, 3);  // the list holds three talkgroups
    ChannelFeaturesDlg* popup = openWithEveryRow(kTrevi);
    ASSERT_NE(popup, nullptr);
    ExCComboBox* list = popup->TalkgroupList();
    ASSERT_NE(list, nullptr);
    const int current = d.m_nCurrentTalkgroup;
    EXPECT_EQ(list->GetCurSel(true), current);
    list->setFocus(Qt::TabFocusReason);

    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(Sent(PCCOP_CHANNEL_FEATURE), std::vector<QByteArray>{Bytes({0, 0, kTrevi, 0, current + 1, 0})});
    EXPECT_EQ(list->GetCurSel(true), current);  // shown once the back-end reports it
    EXPECT_TRUE(popup->IsTalkgroupHoldOff());

    // Within ten seconds a choice is dropped.
    m_sim.clock.advance(9000);
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(Sent(PCCOP_CHANNEL_FEATURE).size(), 1u);
    EXPECT_EQ(list->GetCurSel(true), current);
    m_sim.clock.advance(1000);
    EXPECT_FALSE(popup->IsTalkgroupHoldOff());
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(Sent(PCCOP_CHANNEL_FEATURE).size(), 2u);

    // The back-end reports a talkgroup the list does not hold.
    Msg(COPPC_TREVI, Bytes({0, 0, kTrevi, 0, 0, 40, 0})).Dispatch();
    deliver();
    EXPECT_EQ(list->currentText(), QStringLiteral("Tk not in config"));
    EXPECT_EQ(list->GetCurSel(true), 40);
    EXPECT_FALSE(popup->IsTalkgroupHoldOff());
    // The next report rebuilds the list from the names.
    Msg(COPPC_TREVI, Bytes({0, 0, kTrevi, 0, 0, 2, 0})).Dispatch();
    deliver();
    EXPECT_EQ(list->GetCount(), 3);
    EXPECT_EQ(list->GetCurSel(true), 2);
}

// Against the simulator: the chosen talkgroup comes back as the Trevi answer
// and the list follows it (its refill also ends the hold-off).
TEST_F(FeaturesPopupRowsTest, TrevisTalkgroupChoiceComesBackFromTheSimulator) {
    ChannelInterfaceData& d = *channel(kTrevi)->GetCurrentInterface();
    ChannelFeaturesDlg* popup = openWithEveryRow(kTrevi);
    ASSERT_NE(popup, nullptr);
    ExCComboBox* list = popup->TalkgroupList();
    const int current = d.m_nCurrentTalkgroup;
    list->setFocus(Qt::TabFocusReason);
    QTest::keyClick(list, Qt::Key_Down);
    deliver();
    EXPECT_EQ(Sent(PCCOP_CHANNEL_FEATURE), std::vector<QByteArray>{Bytes({0, 0, kTrevi, 0, current + 1, 0})});
    const std::vector<testsupport::DispatchedMsg> answers = m_sim.spy.ofType(COPPC_TREVI);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].payload, Bytes({0, 0, kTrevi, 0, 0, current + 1, current + 1}));
    EXPECT_EQ(d.m_nCurrentTalkgroup, current + 1);
    EXPECT_EQ(list->GetCurSel(true), current + 1);
    EXPECT_FALSE(popup->IsTalkgroupHoldOff());
}

// For people: a row's menu open beside the popup.
TEST_F(FeaturesPopupRowsTest, ScreenshotWithARowMenuOpen) {
    ChannelFeaturesDlg* popup = openWithEveryRow(kTone);
    ASSERT_NE(popup, nullptr);
    QImage sheet;
    withMenu(popup->RowButton(dialogs::kRowFrequency), [&](QMenu* menu) {
        const QImage back = popup->grab().toImage();
        const QImage front = menu->grab().toImage();
        const QPoint at = menu->pos() - popup->pos();
        const QRect all = QRect(QPoint(0, 0), back.size()).united(QRect(at, front.size()));
        sheet = QImage(all.size() + QSize(20, 20), QImage::Format_RGB32);
        sheet.fill(Qt::white);
        QPainter painter(&sheet);
        painter.drawImage(QPoint(10, 10) - all.topLeft(), back);
        painter.drawImage(QPoint(10, 10) + at - all.topLeft(), front);
    });
    ASSERT_FALSE(sheet.isNull());
    EXPECT_TRUE(sheet.save(testsupport::buildPath(QStringLiteral("features_popup_menu.png"))));
}
