// The demo dialog offscreen, driven with real clicks and keys against a running
// simulator: the call types and unit-ID field that each channel offers, the
// channel call and release, hiding and showing again, and destruction.

#include "simulator/ui/tavro_demo_dialog.h"
#include "tests/simulator/sim_switch_fixture.h"

#include "simulator/channel_calls.h"

#include "console/msg_types.h"
#include "pageobjects/ui/ex_edit.h"

#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

using namespace TavroDemoCOPSimulator;
using simtest::ByteList;
using simtest::Replies;
using testsupport::DispatchedMsg;

namespace {

constexpr int kTone = 2;
constexpr int kLumo = 48;              // mobile type 2
constexpr int kTreviDecimalNoTk = 54;  // decimal unit IDs, no talkgroup
constexpr int kTreviThreePart = 51;    // three-part unit IDs, talkgroups

using D = TavroDemoDialog;

// Opens the dialog on a running simulator with four channels of different kinds. The channels are
// put on the console before the dialog opens, because the dialog fills its channel list from what
// is there.
struct DemoDialog : simtest::SwitchFixture {
    void SetUp() override {
        ShowOnConsole({kTone, kLumo, kTreviDecimalNoTk, kTreviThreePart});
        OnDemoDialog(nullptr);
        ASSERT_NE(g_demoDialog, nullptr);
        dialog = g_demoDialog;
        // Clicks and keys are sent to real widgets, so the window must be on screen before a test
        // begins.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    }
    // Runs before the fixture's members are destroyed, so the dialog goes while the harness still
    // exists. It may also follow a test that has already destroyed the dialog.
    void TearDown() override { DestroyDemoDialog(); }

    template <class T = QWidget>
    T* Control(int id) const {
        return dialog->control<T>(id);
    }
    // The radio buttons have consecutive ids in the order of the call types, so the type is an
    // offset from the first button.
    QRadioButton* CallType(int type) const { return Control<QRadioButton>(D::IDC_CALL_REGULAR + type); }
    ExCEdit* UnitId() const { return Control<ExCEdit>(D::IDC_UNIT_ID); }
    void Click(int id) { QTest::mouseClick(Control(id), Qt::LeftButton); }
    // Picks the channel in the combo with the keyboard, as the user does.
    void ChooseChannel(int channel) {
        auto* combo = Control<QComboBox>(D::IDC_CHANNEL_COMBO);
        const int index = combo->findData(channel);
        ASSERT_GE(index, 0);
        combo->setFocus();
        // Home goes to the first entry and each Down moves one further, so the dialog also sees
        // the channels passed on the way.
        QTest::keyClick(combo, Qt::Key_Home);
        for (int i = 0; i < index; ++i)
            QTest::keyClick(combo, Qt::Key_Down);
        ASSERT_EQ(combo->currentData().toInt(), channel);
    }
    // Types with key events instead of setting the text, so that the field's own filter sees each
    // character. The old text is deleted first.
    void TypeId(const QString& text) {
        UnitId()->setFocus();
        UnitId()->selectAll();
        QTest::keyClick(UnitId(), Qt::Key_Delete);
        QTest::keyClicks(UnitId(), text);
    }
    // Lists which call types can be chosen, with the call type as the index.
    std::vector<bool> Enabled() const {
        std::vector<bool> out;
        for (int i = 0; i < D::kCallTypeCount; ++i)
            out.push_back(CallType(i)->isEnabled());
        return out;
    }

    TavroDemoDialog* dialog = nullptr;
};

TEST_F(DemoDialog, TheListsComeFromTheRecordsAndTheSimulator) {
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Demo : Incoming Activities"));
    // The dialog is a window of its own, so no parent deletes it; DestroyDemoDialog has to.
    EXPECT_EQ(dialog->parent(), nullptr);
    auto* alarms = Control<QComboBox>(D::IDC_ALARM_COMBO);
    EXPECT_EQ(alarms->count(), 32);
    EXPECT_EQ(alarms->itemText(31), QStringLiteral("ALARM32"));
    auto* channels = Control<QComboBox>(D::IDC_CHANNEL_COMBO);
    EXPECT_EQ(channels->itemText(channels->findData(kTone)), Sim().GetChannelName(kTone));
    auto* lines = Control<QComboBox>(D::IDC_PHONE_COMBO);
    EXPECT_EQ(lines->itemText(0), QStringLiteral("LINE1"));
    EXPECT_TRUE(lines->findText(QStringLiteral("ICOM1")) >= 0);
    EXPECT_TRUE(CallType(kChannelCallRegular)->isChecked());
    EXPECT_TRUE(Control<QRadioButton>(D::IDC_AUX_IND1)->isChecked());
}

TEST_F(DemoDialog, EachChannelOffersItsCallTypesAndUnitId) {
    ChooseChannel(kTreviDecimalNoTk);
    // Six entries, one for each call type: this channel does not offer types 1 and 4.
    EXPECT_EQ(Enabled(), (std::vector<bool>{true, false, true, true, false, true}));
    EXPECT_EQ(UnitId()->text(), QStringLiteral("1"));
    EXPECT_TRUE(UnitId()->isEnabled());

    ChooseChannel(kTreviThreePart);
    // The default ID follows the channel's ID format, here three parts separated by stars.
    EXPECT_EQ(UnitId()->text(), QStringLiteral("1*1*1"));
    EXPECT_FALSE(CallType(kChannelCallStatus)->isEnabled());
    EXPECT_TRUE(CallType(kChannelCallEmergency)->isEnabled());

    ChooseChannel(kLumo);
    EXPECT_EQ(Enabled(), (std::vector<bool>{true, false, false, false, false, false}));
    EXPECT_TRUE(UnitId()->text().isEmpty());
    EXPECT_FALSE(UnitId()->isEnabled());

    ChooseChannel(kTone);
    EXPECT_EQ(Enabled(), std::vector<bool>(6, true));
    EXPECT_EQ(UnitId()->text(), QStringLiteral("0001"));
    // Both "z" and the "g" are refused, which leaves "12".
    TypeId(QStringLiteral("zz12g"));  // only hexadecimal digits get in
    EXPECT_EQ(UnitId()->text(), QStringLiteral("12"));
}

TEST_F(DemoDialog, ChoosingAnotherChannelResetsTheCallType) {
    ChooseChannel(kTone);
    // Picks a type that the next channel offers as well, so the return to the regular call comes
    // from the channel change and not from a disabled button.
    QTest::mouseClick(CallType(kChannelCallStatus), Qt::LeftButton);
    EXPECT_TRUE(CallType(kChannelCallStatus)->isChecked());
    ChooseChannel(kTreviDecimalNoTk);
    EXPECT_TRUE(CallType(kChannelCallRegular)->isChecked());
    EXPECT_EQ(dialog->m_nCallType, kChannelCallRegular);
}

TEST_F(DemoDialog, ALongIdIsReplacedAndTheCallComesInWithIt) {
    ChooseChannel(kTone);
    QTest::mouseClick(CallType(kChannelCallEmergency), Qt::LeftButton);
    // Five hexadecimal digits pass the filter while typing. The length is dealt with at the call,
    // which puts "0001" in the field and calls with that.
    TypeId(QStringLiteral("abcde"));
    // Empties the recorded replies, so that the search below finds those of this call alone.
    Take();
    Click(D::IDC_CHANNEL_CALL);
    EXPECT_EQ(UnitId()->text(), QStringLiteral("0001"));
    const Replies ids = [&] {
        Replies out;
        for (const auto& m : Take())
            if (m.type == COPPC_ACT_LOG_CALLER_ID_DETECT)
                out.push_back(m);
        return out;
    }();
    ASSERT_EQ(ids.size(), 1u);
    // The payload starts with the channel. Bytes 6 and 7 hold the ID, so "0001" arrives as 0 and 1
    // and the typed "abcde" is gone.
    EXPECT_EQ(ids[0].payload.mid(0, 2), ByteList({kTone, 5}));
    EXPECT_EQ(ids[0].payload.mid(6, 2), ByteList({0, 1}));
}

TEST_F(DemoDialog, CallingTwiceEndsTheFirstCallFirst) {
    ChooseChannel(kTone);
    QTest::mouseClick(CallType(kChannelCallPttId), Qt::LeftButton);
    Click(D::IDC_CHANNEL_CALL);
    // Drops the messages of the first call; what remains comes from the second click.
    Take();
    Click(D::IDC_CHANNEL_CALL);
    Replies detects;
    for (const auto& m : Take())
        if (m.type == COPPC_ACT_LOG_CALL_DETECT)
            detects.push_back(m);
    // The second byte is 0 for the end of a call and 1 for its start. The order matters: the
    // running call ends before the new one begins.
    EXPECT_EQ(detects, (Replies{{COPPC_ACT_LOG_CALL_DETECT, ByteList({kTone, 0})},
                                {COPPC_ACT_LOG_CALL_DETECT, ByteList({kTone, 1})}}));
    Click(D::IDC_CHANNEL_RELEASE);
    EXPECT_EQ(Sim().GetChannel(kTone)->m_receiveState, 0);
}

TEST_F(DemoDialog, EscapeHidesAndTheDemoCommandShowsItAgainWithItsSelections) {
    ChooseChannel(kTreviDecimalNoTk);
    QTest::mouseClick(CallType(kChannelCallStatus), Qt::LeftButton);
    // Escape hides the dialog without destroying it, so the pointer stays valid and the selections
    // are kept in the widgets.
    QTest::keyClick(dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(g_demoDialog, dialog);

    // With a dialog already there, the command shows that same one instead of creating a second.
    OnDemoDialog(nullptr);
    EXPECT_EQ(g_demoDialog, dialog);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(Control<QComboBox>(D::IDC_CHANNEL_COMBO)->currentData().toInt(), kTreviDecimalNoTk);
    EXPECT_TRUE(CallType(kChannelCallStatus)->isChecked());

    DestroyDemoDialog();
    EXPECT_EQ(g_demoDialog, nullptr);
}

TEST_F(DemoDialog, TheOtherButtonsRunTheirSimulatorOperations) {
    Click(D::IDC_CALLDIR_OFF_HOOK);
    EXPECT_EQ(Sim().m_callDirector->m_hook, 1);
    Click(D::IDC_CALLDIR_ON_HOOK);
    EXPECT_EQ(Sim().m_callDirector->m_hook, 0);

    // Empties the record so that the check for replies at the end covers the alarm, phone and
    // auxiliary buttons and not the hook changes.
    Take();
    Click(D::IDC_ALARM_ACTIVATE);
    Click(D::IDC_ALARM_DEACTIVATE);
    Click(D::IDC_PHONE_CALL);
    Click(D::IDC_PHONE_HANGUP);
    QTest::mouseClick(Control(D::IDC_AUX_BTN), Qt::LeftButton);
    Click(D::IDC_AUX_ACTIVATE);
    // Clicking the auxiliary button has set the input kind to 2.
    EXPECT_EQ(dialog->m_nInputKind, 2);
    EXPECT_FALSE(Take().empty());

    // Without a simulator the buttons do nothing.
    harness.Remove();
    // The dialog stays open after the simulator is gone, so its handlers have to cope with a null
    // simulator. Getting past both clicks without a crash is the whole check.
    Click(D::IDC_CHANNEL_CALL);
    Click(D::IDC_PHONE_CALL);
    SUCCEED();
}

}  // namespace
