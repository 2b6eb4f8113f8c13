// A demonstration session through the whole program: the login loads a
// configuration file whose views the page-object factory creates, the operator
// clicks them, and the simulator's answers come back through the message path
// and the frame's view refresh. The demo dialog plays the outside world.

#include "console/bitset_msgs.h"
#include "console/channel_codes.h"
#include "console/channel_object_dbase.h"
#include "console/console_state.h"
#include "console/function_button_records.h"
#include "console/line_records.h"
#include "console/msg_types.h"
#include "console/resource_dbase.h"
#include "console/resource_types.h"
#include "console/summary_list_dbase.h"
#include "dialogs/ui/channel_features_dlg.h"
#include "pageobjects/channel_layout.h"
#include "pageobjects/channel_view_rules.h"
#include "pageobjects/ui/button_st.h"
#include "pageobjects/ui/channel_object_view.h"
#include "pageobjects/ui/function_button_page_object.h"
#include "pageobjects/ui/indicator_static.h"
#include "pageobjects/ui/line_object_view.h"
#include "pageobjects/ui/metafile_button.h"
#include "pageobjects/ui/page_object_image_store.h"
#include "pageobjects/ui/summary_list_object_view.h"
#include "resources/menu_resources.h"
#include "shell/link_indicators.h"
#include "shell/status_bar_panes.h"
#include "shell/ui/color_ref.h"
#include "shell/ui/console_status_bar.h"
#include "shell/ui/login_dialog.h"
#include "shell/ui/logout_dialog.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/multiple_page_view.h"
#include "shell/ui/resource_page.h"
#include "shell/ui/tab_indicator_pictures.h"
#include "shell/view_router.h"
#include "shell/window_message.h"
#include "simulator/simulator_timers.h"
#include "simulator/sound_table.h"
#include "simulator/tavro_demo_cop_simulator.h"
#include "simulator/ui/tavro_demo_dialog.h"
#include "tests/app/back_end_session_ends.h"
#include "tests/app/logged_in_program.h"
#include "tests/pageobjects/ui/pixel_probe.h"
#include "tests/pageobjects/ui/window_input.h"
#include "tests/shell/ui/menu_commands.h"
#include "tests/shell/ui/modal_driver.h"
#include "tests/support/program_login.h"
#include "tests/support/recording_sound_output.h"

#include <gtest/gtest.h>

#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QMenu>

#include <algorithm>
#include <array>
#include <functional>
#include <optional>

using testsupport::SentMsg;

namespace {

bool Shows(MetafileButton* button, PageObjectPictureId id) {
    return button && !button->GetPicture().isNull() &&
           button->GetPicture().sharesWith(PageObjectImageStore::Instance()->Get(id));
}

void Click(QWidget* widget) {
    windowinput::Click(widget, widget->rect().center());
}

using SimulatedSessionTest = LoggedInProgramTest;

// An All Mute button read from the file: a click sends type 3 once, the
// simulator's [1] turns the picture to "allmute", and its end 30 s later turns it back.
TEST_F(SimulatedSessionTest, AllMuteClickMutesAndThirtySecondsLaterTheButtonReturns) {
    shell::ConfigPageRecorder file;
    file.tabPages.push_back({"Ops", 100, {{300, "0 10 10"}}});
    UseConfiguration(file);
    ASSERT_TRUE(LogIn());
    auto* view = ViewOn<FunctionButtonPageObject>(0, 0);
    ASSERT_NE(view, nullptr);
    PageObjectDbase* record = g_resourceDbase.FindRecord(RT_ALL_MUTE, 0);
    EXPECT_EQ(view->Record(), record);
    EXPECT_EQ(view->GetLogicalPosition(), QPoint(10, 10));
    EXPECT_EQ(record->GetViewCount(), 1);
    EXPECT_TRUE(Shows(view->Button(), PIC_allmuten));

    WatchBackEnd();
    Click(view->Button());
    RunPosted();
    EXPECT_EQ(spy.sent, (std::vector<SentMsg>{{PCCOP_ALL_MUTE, {}}}));
    EXPECT_TRUE(Shows(view->Button(), PIC_allmute));

    clock->advance(29999);
    RunPosted();
    EXPECT_TRUE(Shows(view->Button(), PIC_allmute));
    clock->advance(1);
    RunPosted();
    EXPECT_TRUE(Shows(view->Button(), PIC_allmuten));
    // The simulator ends all-mute as if the button were pressed again: [0] on the back-end's entry.
    EXPECT_EQ(spy.sent, (std::vector<SentMsg>{{PCCOP_ALL_MUTE, {}}, {PCCOP_ALL_MUTE, QByteArray(1, '\0')}}));
}

// A line ringing on a page out of view marks that page's tab; once its page is
// shown the tab is plain again, and the setting turns the marking off.
TEST_F(SimulatedSessionTest, RingingLineMarksItsPageTabUntilThePageIsShown) {
    shell::ConfigPageRecorder file;
    file.tabPages.push_back({"Radio", 100, {{150, "5 10 10"}}});
    file.tabPages.push_back({"Phones", 100, {{175, "0 10 10"}}});
    UseConfiguration(file);
    ASSERT_TRUE(LogIn());
    auto* line = ViewOn<TelephoneObjectView>(1, 0);
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(PageView()->GetCurrentTab(), 0);
    EXPECT_EQ(PageView()->GetTabIndicator(1).alertState, 0);

    // The tab's picture as the bar shows it: the ringing one or the plain one.
    const auto tabShows = [this](int tab, int alertState) {
        const QPixmap expected = shell::TabIndicatorPicture(
            shell::TabIndicatorBitmap(alertState, static_cast<int>(g_MenuItemsSize)));
        const QIcon icon = PageView()->TabBar()->tabIcon(tab);
        return !expected.isNull() && !icon.isNull() &&
               icon.pixmap(expected.size()).toImage() == expected.toImage() &&
               PageView()->GetTabIndicator(tab).alertState == alertState;
    };

    g_demoSimulator->SimulatePhoneCall(0, 0, 1);
    RunPosted();
    EXPECT_TRUE(Shows(line->Button(), PIC_ringing));
    EXPECT_TRUE(tabShows(1, 1));
    EXPECT_TRUE(tabShows(0, 0));

    PageView()->SelectTab(1);
    RunPosted();
    EXPECT_EQ(PageView()->GetTabIndicator(1).alertState, 0);

    PageView()->SelectTab(0);
    RunPosted();
    EXPECT_TRUE(tabShows(1, 1));

    // The far end hangs up: the line's status message clears the tab; it rings again.
    g_demoSimulator->SimulatePhoneCall(0, 0, 0);
    RunPosted();
    EXPECT_TRUE(tabShows(1, 0));
    g_demoSimulator->SimulatePhoneCall(0, 0, 1);
    RunPosted();
    EXPECT_TRUE(tabShows(1, 1));
    g_PhoneRingingOnTab = 0;
    frame->OnUpdateTabIndicators();
    EXPECT_EQ(PageView()->GetTabIndicator(1).alertState, 0);
}

// Tools > Demo...: Call on a line rings its telephone view; an emergency on a
// shown channel turns the channel control to the new-emergency colours.
TEST_F(SimulatedSessionTest, DemoDialogRingsALineAndCallsAnEmergency) {
    constexpr int kChannel = 5;
    shell::ConfigPageRecorder file;
    file.tabPages.push_back({"Ops", 100, {{150, "5 10 10"}, {175, "0 80 10"}}});
    UseConfiguration(file);
    ASSERT_TRUE(LogIn());
    auto* channel = ViewOn<ChannelObjectView>(0, 0);
    auto* line = ViewOn<TelephoneObjectView>(0, 1);
    ASSERT_NE(channel, nullptr);
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(Shows(line->Button(), PIC_phone));

    QAction* demo = testsupport::FindMenuCommand(frame, shell::CMainFrame::kDemoCommand);
    ASSERT_NE(demo, nullptr);
    frame->ToolsMenu()->aboutToShow();
    ASSERT_TRUE(demo->isEnabled());
    demo->trigger();
    ASSERT_NE(g_demoDialog, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(g_demoDialog));

    auto* phones = g_demoDialog->control<QComboBox>(TavroDemoDialog::IDC_PHONE_COMBO);
    ASSERT_EQ(phones->currentText(), QStringLiteral("LINE1"));
    Click(g_demoDialog->control<QAbstractButton>(TavroDemoDialog::IDC_PHONE_CALL));
    RunPosted();
    EXPECT_EQ(static_cast<TelephoneObjectDbase*>(g_resourceDbase.FindRecord(RT_PHONE_LINE, 0))->m_nLineState,
              1);
    EXPECT_TRUE(Shows(line->Button(), PIC_ringing));

    auto* channels = g_demoDialog->control<QComboBox>(TavroDemoDialog::IDC_CHANNEL_COMBO);
    const int entry = channels->findData(kChannel);
    ASSERT_GE(entry, 0);
    channels->setCurrentIndex(entry);
    g_demoDialog->OnChannelSelChange();
    Click(g_demoDialog->control<QAbstractButton>(TavroDemoDialog::IDC_CALL_REGULAR + 1));  // Emergency
    Click(g_demoDialog->control<QAbstractButton>(TavroDemoDialog::IDC_CHANNEL_CALL));
    RunPosted();
    auto* record = static_cast<ChannelObjectDbase*>(g_resourceDbase.FindRecord(RT_CHANNEL, kChannel));
    EXPECT_EQ(record->GetEmergencyState(), 2);
    const pageobjects::ChannelLayoutRects& r = channel->LayoutRects();
    const QPoint band(r[pageobjects::kRectInner].left + 1, r[CHAN_POS_ROW2_1].top);
    EXPECT_EQ(Snapshot(channel).pixel(band) & 0xFFFFFF,
              shell::ToQColor(g_ColorSettings[CHAN_NEW_EMERGENCY_COL]).rgb() & 0xFFFFFF);
    frame->grab().save(testsupport::buildDir() + QStringLiteral("/session_emergency.png"));
}

// The features popup of a channel control works the channel through the
// program's back-end: an aux row's press and release, a frequency from its menu.
TEST_F(SimulatedSessionTest, FeaturesPopupRowsAndMenusReachTheSimulator) {
    shell::ConfigPageRecorder file;
    file.tabPages.push_back({"Radio", 100, {{150, "0 10 10"}}});
    UseConfiguration(file);
    ASSERT_TRUE(LogIn());
    auto* view = ViewOn<ChannelObjectView>(0, 0);
    ASSERT_NE(view, nullptr);
    auto* record = static_cast<ChannelObjectDbase*>(g_resourceDbase.FindRecord(RT_CHANNEL, 0));
    record->GetCurrentInterface()->m_nFeatureMenuMask = ~0u;
    // The control shows the frequency in its grid's last cell.
    record->GetCurrentInterface()->m_elementLayout[CHAN_UPD_FREQUENCY] = CHAN_POS_ROW3_5;
    view->UpdateView(CHAN_UPD_ALL);
    IndicatorStatic* indicator = view->IndicatorStaticAt(CHAN_POS_ROW3_5);
    ASSERT_NE(indicator, nullptr);
    windowinput::Click(view, view->LayoutRects()[CHAN_POS_ROW2_1].toQRect().center());
    auto* popup = qobject_cast<ChannelFeaturesDlg*>(view->FeaturesPopup());
    ASSERT_NE(popup, nullptr);
    for (int tick = 0; tick < 20 && !popup->IsOpened(); ++tick)
        clock->advance(10);
    ASSERT_TRUE(popup->IsOpened());
    WatchBackEnd();

    CButtonST* aux = popup->RowButton(dialogs::kRowAuxIo1);
    ASSERT_NE(aux, nullptr);
    QTest::mousePress(aux, Qt::LeftButton);
    RunPosted();
    QTest::mouseRelease(aux, Qt::LeftButton);
    RunPosted();
    EXPECT_EQ(spy.sent, (std::vector<SentMsg>{{PCCOP_CHANNEL_COMMAND, QByteArray::fromHex("0b000001")},
                                              {PCCOP_CHANNEL_COMMAND, QByteArray::fromHex("0b000000")}}));

    spy.sent.clear();
    clock->advance(200);
    CButtonST* frequency = popup->RowButton(dialogs::kRowFrequency);
    ASSERT_NE(frequency, nullptr);
    QTimer::singleShot(0, [frequency] {
        QMenu* menu = frequency->Menu();
        for (QAction* action : menu->actions())
            if (action->data().toInt() == resources::ID_FREQUENCY_FIRST + 4)
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        menu->close();
    });
    QTest::mouseClick(frequency, Qt::LeftButton);
    RunPosted();
    EXPECT_EQ(spy.sent, (std::vector<SentMsg>{{PCCOP_CHANNEL_COMMAND, QByteArray::fromHex("04000205")}}));
    EXPECT_EQ(record->GetCurrentInterface()->m_nFrequency, 5);
    // The control's frequency indicator follows.
    const std::optional<PageObjectPictureId> five =
        pageobjects::ChannelIndicatorPicture(*record, CHAN_UPD_FREQUENCY);
    ASSERT_TRUE(five.has_value());
    EXPECT_TRUE(indicator->GetPicture().sharesWith(PageObjectImageStore::Instance()->Get(*five)));
    record->GetCurrentInterface()->m_nFrequency = 1;
    EXPECT_FALSE(indicator->GetPicture().sharesWith(PageObjectImageStore::Instance()->Get(
        *pageobjects::ChannelIndicatorPicture(*record, CHAN_UPD_FREQUENCY))));
}

// The summary list read from the file: Enter on a row selects the channel through the
// simulator, whose answer marks the row; Shift+F10 opens the channel's features popup.
TEST_F(SimulatedSessionTest, SummaryListSelectsAChannelAndOpensItsFeaturesPopup) {
    shell::ConfigPageRecorder file;
    file.tabPages.push_back({"Ops", 100, {{1025, "0 10 10 330 234 100 70 120"}}});
    UseConfiguration(file);
    ASSERT_TRUE(LogIn());
    auto* view = ViewOn<SummaryListObjectView>(0, 0);
    ASSERT_NE(view, nullptr);
    // The operator's choice of channels, as the configuration sheet's page applies it.
    auto* list = view->List();
    ASSERT_NE(list, nullptr);
    for (int id : {5, 0, 1})
        list->AddChannel(id);
    PcCopChannelBitsetMsg().Send();
    view->UpdateView(3);
    RunPosted();
    SummaryListCustomListCtrl* rows = view->ListControl();
    ASSERT_EQ(rows->GetItemCount(), 3);

    WatchBackEnd();
    rows->setFocus();
    const int row = rows->CursorRow();
    ASSERT_GE(row, 0);
    const int id = static_cast<int>(rows->GetItemData(row));
    ASSERT_TRUE(static_cast<ChannelObjectDbase*>(g_resourceDbase.FindRecord(RT_CHANNEL, id))->IsOperational())
        << id;
    QTest::keyClick(rows, Qt::Key_Return);
    RunPosted();
    std::vector<SentMsg> selects;
    for (const SentMsg& m : spy.sent)
        if (m.type == PCCOP_CHANNEL_COMMAND)
            selects.push_back(m);
    ASSERT_EQ(selects.size(), 1u);
    EXPECT_EQ(selects[0].payload, QByteArray().append(char(CHAN_CMD_SELECT)).append(char(id)));
    EXPECT_EQ(rows->RowState(row).selected, 1);

    QTest::keyClick(rows, Qt::Key_F10, Qt::ShiftModifier);
    RunPosted();
    auto* popup = qobject_cast<ChannelFeaturesDlg*>(view->FeaturesPopup());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetChannelId(), id);
    EXPECT_EQ(rows->RowState(row).popupOpen, 1);
    QTest::qWait(20);
    frame->grab().save(testsupport::buildDir() + QStringLiteral("/session_summary_list.png"));
    popup->close();
    RunPosted();
    EXPECT_EQ(view->FeaturesPopup(), nullptr);
    EXPECT_EQ(rows->RowState(row).popupOpen, 0);
}

}  // namespace

// The status bar's link lights follow the simulated back-end's activity: they
// flicker while a line is in use. When the session ends with the line still in
// use, in any of the ways a session ends, nothing drives them any more: while
// the login window waits they stay as the end left them, and the next session
// starts with them dark.
TEST_F(SimulatedSessionTest, TheMarkerToneReminderEndsWithTheSessionAndKeysNothingAtTheLoginWindow) {
    ::TavroDemoCOPSimulator::ScopedRecordingSound sound;
    shell::ConfigPageRecorder file;
    file.tabPages.push_back({"Radio", 100, {{150, "0 10 10"}}});
    UseConfiguration(file);
    ASSERT_TRUE(LogIn());
    const auto beeps = [&sound] {
        int n = 0;
        for (const auto& buffer : sound.record().buffers)
            n += buffer.playCount > 0 && buffer.SoundId() == ::TavroDemoCOPSimulator::kWaveReminderBeep ? 1
                                                                                                        : 0;
        return n;
    };
    auto* channel = dynamic_cast<ChannelObjectDbase*>(g_resourceDbase.GetRecord(RT_CHANNEL, 0));
    ASSERT_NE(channel, nullptr);
    // The operator turns the channel's marker tone on: 10 s later the reminder
    // beeps and keys the channel for half a second.
    channel->SendMarkerTone();
    RunPosted();
    clock->advance(::TavroDemoCOPSimulator::kChannelReminderFirstMs);
    RunPosted();
    ASSERT_EQ(beeps(), 1);
    EXPECT_NE(channel->m_nTransmitState, 0);
    clock->advance(::TavroDemoCOPSimulator::kChannelReminderBeepMs);
    RunPosted();
    ASSERT_EQ(channel->m_nTransmitState, 0);

    testsupport::AnswerNextLogoutYes();
    bool waited = false;
    testsupport::WhenModal([&](QWidget* dialog) {
        if (!qobject_cast<LoginDialog*>(dialog))
            return;
        waited = true;
        const int before = beeps();
        ASSERT_NE(g_demoSimulator, nullptr) << "the back-end lives on until the next login";
        for (int tick = 0; tick < 6; ++tick) {
            clock->advance(::TavroDemoCOPSimulator::kChannelReminderFirstMs);
            RunPosted();
        }
        EXPECT_EQ(beeps(), before) << "no reminder beep at the login window";
        EXPECT_FALSE(g_demoSimulator->IsTimerActive(::TavroDemoCOPSimulator::kChannelReminderTimerId));
        EXPECT_EQ(g_demoSimulator->GetChannel(0)->m_transmitState, 0) << "nothing keys the channel";
        static_cast<QDialog*>(dialog)->done(LoginDialog::kResultExit);
    });
    frame->OnCommand(ID_CONSOLE_LOGOUT);
    RunPosted();
    EXPECT_TRUE(waited);
}

TEST_F(SimulatedSessionTest, LinkLightsStayStillOnTheIdleConsoleAfterASessionEndedWithALineInUse) {
    shell::ConfigPageRecorder file;
    file.tabPages.push_back({"Phones", 100, {{175, "0 10 10"}}});
    UseConfiguration(file);
    const auto lights = [this] {
        std::array<std::optional<ColorRef>, shell::kLinkSenseIndicatorCount> shown{};
        for (int i = 0; i < shell::kLinkSenseIndicatorCount; ++i)
            shown[static_cast<std::size_t>(i)] = frame->StatusBar()->PaneColor(shell::LinkSensePane(i));
        return shown;
    };
    const auto anyLit = [](const auto& shown) {
        return std::any_of(shown.begin(), shown.end(), [](const auto& colour) { return colour.has_value(); });
    };
    // Each end, with the answer to the question it asks first (the logout's Yes);
    // a console the back-end disabled cannot log in again, so that end comes last.
    const struct {
        const char* end;
        std::function<void()> answer;
        std::function<void()> run;
        bool logInAgain = true;
    } ends[] = {
        {"Console > Logout", [] { testsupport::AnswerNextLogoutYes(); },
         [this] { frame->OnCommand(ID_CONSOLE_LOGOUT); }},
        {"this console removed by a live update",
         {},
         [] { testsupport::BackEndSessionEnds()[0].message().Dispatch(); }},
        {"the link lost", {}, [] { testsupport::BackEndSessionEnds()[1].message().Dispatch(); }},
        {"this console disabled",
         {},
         [] { testsupport::BackEndSessionEnds()[2].message().Dispatch(); },
         false},
    };
    ASSERT_TRUE(LogIn());
    for (const auto& end : ends) {
        SCOPED_TRACE(end.end);
        auto* line = ViewOn<TelephoneObjectView>(0, 0);
        ASSERT_NE(line, nullptr);
        // The line rings and the operator answers it: it is in use, and the lights flicker.
        g_demoSimulator->SimulatePhoneCall(0, 0, 1);
        RunPosted();
        Click(line->Button());
        RunPosted();
        ASSERT_EQ(
            static_cast<TelephoneObjectDbase*>(g_resourceDbase.FindRecord(RT_PHONE_LINE, 0))->m_nLineState,
            3);  // connected to the operator
        clock->advance(500);
        RunPosted();
        EXPECT_TRUE(anyLit(lights()));

        // The session ends; the login window waits while the clock runs on.
        if (end.answer)
            end.answer();
        bool idle = false;
        testsupport::WhenModal([&](QWidget* dialog) {
            if (!qobject_cast<LoginDialog*>(dialog))
                return;
            idle = true;
            const auto atEnd = lights();
            EXPECT_FALSE(anyLit(atEnd));
            for (int tick = 0; tick < 10; ++tick) {
                clock->advance(500);
                RunPosted();
                EXPECT_EQ(lights(), atEnd) << "after " << (tick + 1) * 500 << " ms";
            }
            if (end.logInAgain)
                testsupport::AnswerLogin(dialog, QString::fromLatin1(kUser), QString::fromLatin1(kPassword));
            else
                static_cast<QDialog*>(dialog)->done(LoginDialog::kResultExit);
        });
        end.run();
        RunPosted();
        EXPECT_TRUE(idle);
        if (!end.logInAgain)
            break;
        ASSERT_EQ(g_ConfigState, 3) << "not logged in again";
        ASSERT_TRUE(frame->isVisible());
        clock->advance(2000);
        RunPosted();
        EXPECT_FALSE(anyLit(lights()));
    }
}
