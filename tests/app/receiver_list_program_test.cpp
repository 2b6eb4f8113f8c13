// The voting-receiver list in a logged-in demonstration session: read from the
// configuration file the login loads, it follows the channel selection at the
// simulator, and its Force Vote button reaches the simulator's receiver cells.

#include "console/channel_object_dbase.h"
#include "console/msg.h"
#include "console/msg_types.h"
#include "console/receiver_list_dbase.h"
#include "console/resource_dbase.h"
#include "console/resource_types.h"
#include "pageobjects/ui/metafile_button.h"
#include "pageobjects/ui/receiver_list_ctrl.h"
#include "pageobjects/ui/receiver_list_object_view.h"
#include "tests/app/logged_in_program.h"
#include "tests/pageobjects/ui/window_input.h"

#include <gtest/gtest.h>

using testsupport::SentMsg;

namespace {

using ReceiverListProgramTest = LoggedInProgramTest;

QByteArray ReceiverListProgramBytes(std::initializer_list<int> bytes) {
    QByteArray out;
    for (int b : bytes)
        out.append(static_cast<char>(b));
    return out;
}

TEST_F(ReceiverListProgramTest, TheListFollowsTheSelectionAndForceVotesASimulatedReceiver) {
    shell::ConfigPageRecorder file;
    // Channel 2's control beside the list: the console shows the channel, so it can be selected.
    file.tabPages.push_back(
        {"Receivers", 100, {{1050, "0 10 10 330 234 100 100 50 0 0 0 0"}, {150, "2 100 10"}}});
    UseConfiguration(file);
    ASSERT_TRUE(LogIn());
    auto* view = ViewOn<ReceiverListObjectView>(0, 0);
    ASSERT_NE(view, nullptr);
    auto* record = dynamic_cast<ReceiverListObjectDbase*>(g_resourceDbase.FindRecord(RT_RECEIVER_LIST, 0));
    EXPECT_EQ(view->Record(), record);
    EXPECT_EQ(record->GetViewCount(), 1);
    EXPECT_EQ(view->GetLogicalPosition(), QPoint(10, 10));

    WatchBackEnd();
    Msg(PCCOP_CHANNEL_COMMAND, ReceiverListProgramBytes({2, 2}))
        .Send();  // select channel 2, as a click on its title does
    RunPosted();
    ASSERT_EQ(view->List()->GetItemCount(), 4);
    EXPECT_EQ(view->CurrentCell(), 9);
    ASSERT_TRUE(view->ForceVoteButton()->isEnabled());

    spy.sent.clear();
    MetafileButton* button = view->ForceVoteButton();
    windowinput::Press(button, button->rect().center());
    RunPosted();
    EXPECT_EQ(view->List()->GetItemText(0, 7), QStringLiteral("3"));
    windowinput::Release(button, button->rect().center());
    RunPosted();
    EXPECT_EQ(spy.sent,
              (std::vector<SentMsg>{{PCCOP_RECEIVER_CELL, ReceiverListProgramBytes({0, 9, 0, 0})},
                                    {PCCOP_RECEIVER_CELL, ReceiverListProgramBytes({0, 9, 0, 1})}}));
    EXPECT_EQ(view->List()->GetItemText(0, 7), QStringLiteral("6"));
}

}  // namespace
