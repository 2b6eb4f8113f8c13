// The activity log in a logged-in demonstration session: calls made with
// Tools > Demo... reach it through the simulator, its window sorts, sends the
// emergency command and keys the channel, the frame's timers run its waits,
// the end of the session empties it, and its daily file holds the lines.

#include "console/actlog_link.h"
#include "console/channel_object_dbase.h"
#include "console/config_setting_table.h"
#include "console/console_state.h"
#include "console/msg.h"
#include "console/msg_types.h"
#include "console/resource_dbase.h"
#include "console/resource_types.h"
#include "foundation/console_folders.h"
#include "foundation/console_settings.h"
#include "foundation/foundation_globals.h"
#include "foundation/link.h"
#include "logs/ui/actlog_wnd.h"
#include "pageobjects/pageobjects_globals.h"
#include "pageobjects/ui/channel_object_view.h"
#include "pageobjects/ui/metafile_button.h"
#include "pageobjects/ui/sort_header_ctrl.h"
#include "shell/ui/console_doc.h"
#include "shell/ui/docklet.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/resource_page.h"
#include "shell/ui/tab_wnd_ex.h"
#include "simulator/ui/tavro_demo_dialog.h"
#include "tests/app/logged_in_program.h"
#include "tests/pageobjects/ui/pixel_probe.h"
#include "tests/pageobjects/ui/window_input.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace {

constexpr int kChannel = 2;

class ActLogProgramTest : public LoggedInProgramTest {
protected:
    void SetUp() override {
        LoggedInProgramTest::SetUp();
        // The activity log writes its daily file in this session.
        g_consoleSettings.SaveActLogToFile = true;
        program->CreateActivityLog(frame);
        shell::ConfigPageRecorder file;
        file.tabPages.push_back({"Radios", 100, {{150, "2 100 10"}}});
        UseConfiguration(file);
        ASSERT_TRUE(LogIn());
        window = program->ActivityLogWindow();
        ASSERT_NE(window, nullptr);
        // No PTT-ID wait unless a test sets one: each call and caller ID makes its own entry.
        ASSERT_NE(Channel(), nullptr);
        Channel()->GetCurrentInterface()->m_nTrailingIdDelay = 0;
        g_transmitButtonReady = 1;
        g_transmitButtonHoldOff = 0;
    }

    ChannelObjectDbase* Channel() const {
        return dynamic_cast<ChannelObjectDbase*>(g_resourceDbase.FindRecord(RT_CHANNEL, kChannel));
    }
    // Tools > Demo...: a call of the type (0 regular, 1 emergency, ...) on the channel, or its release.
    void DemoCall(int type, bool start = true) {
        if (!g_demoDialog) {
            ASSERT_TRUE(frame->OnCommand(shell::CMainFrame::kDemoCommand));
        }
        ASSERT_NE(g_demoDialog, nullptr);
        auto* channels = g_demoDialog->control<QComboBox>(TavroDemoDialog::IDC_CHANNEL_COMBO);
        for (int i = 0; i < channels->count(); ++i) {
            if ((channels->itemData(i).toInt() & 0xFF) == kChannel)
                channels->setCurrentIndex(i);
        }
        ASSERT_EQ(channels->currentData().toInt() & 0xFF, kChannel);
        QTest::mouseClick(g_demoDialog->control(TavroDemoDialog::IDC_CALL_REGULAR + type), Qt::LeftButton);
        QTest::mouseClick(g_demoDialog->control(start ? TavroDemoDialog::IDC_CHANNEL_CALL
                                                      : TavroDemoDialog::IDC_CHANNEL_RELEASE),
                          Qt::LeftButton);
        RunPosted();
        window->SyncNow();
    }
    ActLogCustomListCtrl* AllCalls() const { return window->List(actlog::kAllCalls); }
    void ClickRow(int row) {
        windowinput::Click(AllCalls()->viewport(), AllCalls()->GetItemBounds(row).center());
        RunPosted();
    }
    // The share of a row of the All Calls list drawn in colour, in percent.
    int RowShare(int row, QColor colour) const {
        const QRect bounds = AllCalls()->GetItemBounds(row) & AllCalls()->viewport()->rect();
        if (bounds.isEmpty())
            return 0;
        return 100 * CountColour(Snapshot(AllCalls()->viewport()), colour, bounds) /
               (bounds.width() * bounds.height());
    }

    ActLogWnd* window = nullptr;
};

TEST_F(ActLogProgramTest, DemoCallsLandInTheLogAndItsButtonsReachTheBackEnd) {
    // The docking window holds the log.
    auto* docklet = qobject_cast<CslCmn::Docklet*>(frame->DockWindow(shell::kDockActLogWindow));
    ASSERT_NE(docklet, nullptr);
    EXPECT_EQ(docklet->Content(), window);
    EXPECT_EQ(docklet->minimumWidth(), 150);

    DemoCall(0);
    ASSERT_EQ(AllCalls()->GetItemCount(), 1);
    EXPECT_EQ(AllCalls()->GetItemText(0, actlog::kColChannel), Channel()->GetName());
    EXPECT_EQ(AllCalls()->GetItemText(0, actlog::kColCallerId), QString());
    DemoCall(0, false);
    DemoCall(1);  // an emergency alarm: its own row, on red, in the Emergency tab too
    ASSERT_EQ(AllCalls()->GetItemCount(), 2);
    EXPECT_EQ(AllCalls()->GetItemText(0, actlog::kColKind), "5");
    EXPECT_EQ(AllCalls()->GetItemText(0, actlog::kColType), "Emerg Alarm");
    EXPECT_GT(RowShare(0, Qt::red), 50);
    EXPECT_GT(RowShare(1, Qt::white), 50);
    EXPECT_EQ(window->Model().Rows(actlog::kEmergencyList).size(), 1u);

    // Header clicks sort.
    QHeaderView* header = AllCalls()->header();
    const int x = header->sectionViewportPosition(actlog::kColType) + 10;
    windowinput::Click(header->viewport(), QPoint(x, header->height() / 2));
    RunPosted();
    EXPECT_EQ(AllCalls()->Header()->ArrowOf(actlog::kColType), SortHeaderCtrl::Arrow::Down);
    EXPECT_EQ(window->Model().SortColumn(), actlog::kColType);

    // ACO on the emergency.
    const int alarm = AllCalls()->GetItemText(0, actlog::kColKind) == "5" ? 0 : 1;
    ClickRow(alarm);
    ASSERT_TRUE(window->AcoButton()->isEnabled());
    const int event = window->Model().ShownEntry().eventNumber;
    WatchBackEnd();
    QTest::mouseClick(window->AcoButton(), Qt::LeftButton);
    RunPosted();
    ASSERT_FALSE(spy.sent.empty());
    QByteArray aco(4, '\0');
    aco[0] = char(kChannel);
    aco[1] = char(event >> 8);
    aco[2] = char(event & 0xFF);
    EXPECT_EQ(spy.sent.front(), (testsupport::SentMsg{PCCOP_EMERGENCY_ACO, aco}));

    // Space holds Instant Tx on the shown channel: one transmit-on, clicks ignored, the off on key-up.
    MetafileButton* tx = window->InstantTxButton();
    tx->setFocus();
    spy.sent.clear();
    QTest::keyPress(tx, Qt::Key_Space);
    RunPosted();
    windowinput::Click(window->AcoButton(), QPoint(5, 5));
    RunPosted();
    ASSERT_EQ(spy.sent.size(), 1u);
    EXPECT_EQ(spy.sent[0].type, PCCOP_CHANNEL_COMMAND);
    QTest::keyRelease(tx, Qt::Key_Space);
    RunPosted();
    ASSERT_GE(spy.sent.size(), 2u);
    EXPECT_EQ(spy.sent[1].type, PCCOP_CHANNEL_COMMAND);

    // The screenshot of the log with its two rows.
    frame->resize(1000, 700);
    frame->resizeDocks({docklet}, {640}, Qt::Horizontal);
    frame->resizeDocks({docklet}, {260}, Qt::Vertical);
    RunPosted();
    window->SyncNow();
    EXPECT_TRUE(docklet->grab().save(testsupport::buildDir() + QStringLiteral("/activity_log.png")));

    // Settings word 0x0F: no tabs.
    g_ActivityLogSettings[0] = 0x0F;
    tavro::Link<console::ActLogEventsLink>().ApplySettings(0);
    EXPECT_FALSE(window->TabWindow()->isVisible());
    EXPECT_FALSE(window->AcoButton()->isEnabled());
    g_ActivityLogSettings = console::kActivityLogDefaults;
}

// A click on a heading moves the sort arrow there, centred above the heading's
// text in a strip of its own: nothing of the text is drawn in the arrow's rows
// or just below them, however narrow the heading.
TEST_F(ActLogProgramTest, TheSortArrowStandsClearOfTheHeadingsText) {
    auto* docklet = qobject_cast<CslCmn::Docklet*>(frame->DockWindow(shell::kDockActLogWindow));
    ASSERT_NE(docklet, nullptr);
    frame->resize(1000, 700);
    frame->resizeDocks({docklet}, {400}, Qt::Horizontal);  // every heading in sight
    DemoCall(0);
    QHeaderView* header = AllCalls()->header();
    for (const int column :
         {actlog::kColChannel, actlog::kColCallerId, actlog::kColType, actlog::kColTimeOn}) {
        SCOPED_TRACE(column);
        const int left = header->sectionViewportPosition(column);
        const int width = header->sectionSize(column);
        windowinput::Click(header->viewport(), QPoint(left + width / 2, header->height() / 2));
        RunPosted();
        ASSERT_NE(AllCalls()->Header()->ArrowOf(column), SortHeaderCtrl::Arrow::None);
        const QImage image = Snapshot(header->viewport());
        // The arrow: 8 x 4 pixels, centred on the heading, near its top.
        const QRect arrow = AllCalls()->Header()->ArrowRect();
        EXPECT_EQ(arrow.center().x(), left + width / 2);
        EXPECT_LT(arrow.bottom(), image.height() / 2);
        EXPECT_GT(CountColour(image, header->palette().color(QPalette::ButtonText), arrow), 0);
        // From the top to 2 pixels below the arrow, every pixel of the heading
        // off the arrow is its background, as near its left edge in that row.
        int ink = 0;
        for (int y = 0; y <= arrow.bottom() + 2; ++y)
            for (int x = left + 2; x < left + width - 2; ++x)
                if (!arrow.contains(x, y) && image.pixel(x, y) != image.pixel(left + 2, y))
                    ++ink;
        EXPECT_EQ(ink, 0) << header->model()->headerData(column, Qt::Horizontal).toString().toStdString();
    }
}

// An emergency shows its unit and "Emerg Alarm" on the channel's title; ACO
// keeps them, and Clear Emergency ends them: the title reads the channel's name.
TEST_F(ActLogProgramTest, ClearingTheEmergencyEndsItsTextsOnTheChannelTitle) {
    ChannelObjectView* view = nullptr;
    for (TabPage* page : doc->Pages())
        if (!view)
            view = qobject_cast<ChannelObjectView*>(page->FindObject(RT_CHANNEL, kChannel));
    ASSERT_NE(view, nullptr);
    const QString name = Channel()->GetName();
    DemoCall(1);
    const pageobjects::ChannelTitleTexts alarm = view->TitleTexts();
    EXPECT_EQ(alarm[0], name);
    EXPECT_FALSE(alarm[2].isEmpty());  // the unit
    EXPECT_EQ(alarm[3], QStringLiteral("Emerg Alarm"));

    const int row = AllCalls()->GetItemText(0, actlog::kColKind) == "5" ? 0 : 1;
    ClickRow(row);
    QTest::mouseClick(window->AcoButton(), Qt::LeftButton);
    RunPosted();
    window->SyncNow();
    EXPECT_EQ(view->TitleTexts(), alarm);
    ClickRow(0);
    ASSERT_TRUE(window->ClearButton()->isEnabled());
    QTest::mouseClick(window->ClearButton(), Qt::LeftButton);
    RunPosted();
    window->SyncNow();
    EXPECT_EQ(AllCalls()->GetItemText(0, actlog::kColType), QStringLiteral("Clear Emerg"));
    EXPECT_EQ(view->TitleTexts(), (pageobjects::ChannelTitleTexts{name, {}, {}, {}, {}, {}}));
    EXPECT_EQ(Channel()->m_nEmergencyState, 0);
}

TEST_F(ActLogProgramTest, TheTrailingIdWaitExpiresThroughTheFrameTimerAndTheFileHoldsTheLines) {
    Channel()->GetCurrentInterface()->m_nTrailingIdDelay = 500;
    DemoCall(0);
    DemoCall(0, false);
    ASSERT_EQ(window->Model().Entries().size(), 1u);
    EXPECT_FALSE(window->Model().Entries().front().m_bWritten);
    clock->advance(1999);
    EXPECT_FALSE(window->Model().Entries().front().m_bWritten);
    clock->advance(2);
    RunPosted();
    EXPECT_TRUE(window->Model().Entries().front().m_bWritten);

    window->Log().Writer()->WriteNow();
    const QDate today = window->Model().Entries().front().m_timeOn.date();
    QFile file(QDir(GetConsoleFolder(kFolderActivityLog)).filePath(today.toString("yyyyMMdd") + ".ALG"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    const QString text =
        QString::fromUtf16(reinterpret_cast<const char16_t*>(file.readAll().constData() + 2));
    EXPECT_TRUE(text.contains("Activity Log File for " + today.toString("yyyy/MM/dd")));
    EXPECT_TRUE(text.contains(Channel()->GetName()));
}

TEST_F(ActLogProgramTest, TheBackEndsTimeFormatTurnsTheCellsOnceWhateverValueComesBetween) {
    g_consoleSettings.UpdateDateAndTimeBios = false;
    // [status, day, month, year lo, year hi, hour, minute, second, 12-hour flag]
    const auto timeFormat = [](int format) {
        const QByteArray payload("\x00\x07\x03\xEA\x07\x08\x00\x00", 8);
        Msg(COPPC_TIME_DATE, payload + char(format)).Dispatch();
        RunPosted();
    };
    timeFormat(0);
    // A stored emergency alarm the back-end stamped 13:05:09: [channel, type 5 with its
    // time, 0, ID type and digits, unit ID, caller-ID byte, event number, h, m, s, year, month, day].
    const QByteArray alarm("\x02\x85\x00\x21\x00\x00\x00\x2A\x00\x00\x07\x0D\x05\x09\x1A\x02\x06", 17);
    Msg(COPPC_ACT_LOG_CALLER_ID_DETECT, alarm).Dispatch();
    RunPosted();
    window->SyncNow();
    ASSERT_EQ(AllCalls()->GetItemCount(), 1);
    EXPECT_EQ(AllCalls()->GetItemText(0, actlog::kColTimeOn), "13:05:09");
    const struct {
        int format;
        const char* cell;
    } steps[] = {{1, "01:05:09 PM"}, {2, "01:05:09 PM"}, {1, "01:05:09 PM"},
                 {0, "13:05:09"},    {2, "13:05:09"},    {1, "01:05:09 PM"}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.format);
        timeFormat(step.format);
        window->SyncNow();
        EXPECT_EQ(AllCalls()->GetItemText(0, actlog::kColTimeOn), step.cell);
    }
}

TEST_F(ActLogProgramTest, ResizingTheFloatingLogMarksTheConfigurationModified) {
    g_bAllowLayoutReconfig = 1;
    auto* docklet = qobject_cast<CslCmn::Docklet*>(frame->DockWindow(shell::kDockActLogWindow));
    ASSERT_NE(docklet, nullptr);
    docklet->show();
    docklet->setFloating(true);
    RunPosted();
    doc->SetConfigModified(false);
    ASSERT_FALSE(doc->IsConfigModified());
    docklet->resize(docklet->width() + 40, docklet->height() + 30);
    RunPosted();
    EXPECT_EQ(window->size(), docklet->Inside()->size());
    EXPECT_TRUE(doc->IsConfigModified());
    g_bAllowLayoutReconfig = 0;
}

TEST_F(ActLogProgramTest, TheEndOfTheSessionEmptiesTheLog) {
    DemoCall(1);
    ASSERT_FALSE(window->Model().Entries().empty());
    doc->EndSession(0, 1, 0);
    RunPosted();
    EXPECT_TRUE(window->Model().Entries().empty());
    EXPECT_EQ(AllCalls()->GetItemCount(), 0);
    EXPECT_TRUE(Channel() == nullptr || Channel()->EmergencyRecords().empty());
}

}  // namespace
