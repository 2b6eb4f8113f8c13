#pragma once
// Calls made as a user makes them in the demonstration dialog (Tools > Demo...):
// the channel chosen in its list, the call type's button, the unit ID typed,
// Call pressed.

#include "shell/ui/main_frame.h"
#include "shell/window_message.h"
#include "simulator/simulator_globals.h"
#include "simulator/ui/tavro_demo_dialog.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

namespace democalls {

// The demo dialog's call types (its buttons in order from IDC_CALL_REGULAR).
inline constexpr int kRegularCall = 0;
inline constexpr int kEmergencyCall = 1;
inline constexpr int kPttIdCall = 2;

// Chooses the channel in the open demo dialog's channel list.
inline void ChooseDemoChannel(int channel) {
    auto* channels = g_demoDialog->control<QComboBox>(TavroDemoDialog::IDC_CHANNEL_COMBO);
    for (int i = 0; i < channels->count(); ++i) {
        if ((channels->itemData(i).toInt() & 0xFF) == channel)
            channels->setCurrentIndex(i);
    }
    ASSERT_EQ(channels->currentData().toInt() & 0xFF, channel);
}

// A call of type on channel from Tools > Demo..., with unit typed into ID when
// it is given and the field takes one.
inline void MakeDemoCall(shell::CMainFrame* frame, int channel, int type, const QString& unit = {}) {
    ASSERT_TRUE(frame->OnCommand(shell::CMainFrame::kDemoCommand));
    ASSERT_NE(g_demoDialog, nullptr);
    ASSERT_NO_FATAL_FAILURE(ChooseDemoChannel(channel));
    QTest::mouseClick(g_demoDialog->control(TavroDemoDialog::IDC_CALL_REGULAR + type), Qt::LeftButton);
    auto* id = g_demoDialog->control<QLineEdit>(TavroDemoDialog::IDC_UNIT_ID);
    if (!unit.isEmpty() && id->isEnabled()) {
        id->selectAll();
        QTest::keyClicks(id, unit);
    }
    QTest::mouseClick(g_demoDialog->control(TavroDemoDialog::IDC_CHANNEL_CALL), Qt::LeftButton);
    QApplication::sendPostedEvents(nullptr, shell::WindowMessage::eventType());
}

}  // namespace democalls
