// The shipped demonstration configurations through the assembled program,
// offscreen: a demo user logs in, picks "default.dmo" from the login list and
// works its pages against the simulator; and each shipped file read and
// written again by the program comes out byte for byte the same; the shipped
// speed-dial list dials what "default.dmo" holds.
#include "app/demo_config_builder.h"
#include "app/demo_layouts.h"
#include "app/wiring.h"
#include "console/channel_codes.h"
#include "console/channel_object_dbase.h"
#include "console/config_setting_table.h"
#include "console/console_state.h"
#include "console/line_records.h"
#include "console/link_state.h"
#include "console/msg_types.h"
#include "console/resource_dbase.h"
#include "console/resource_types.h"
#include "console/summary_list_dbase.h"
#include "foundation/console_folders.h"
#include "foundation/foundation_globals.h"
#include "foundation/hash_string.h"
#include "foundation/link.h"
#include "foundation/password_digest.h"
#include "foundation/user_config_login_manager.h"
#include "logs/ui/actlog_wnd.h"
#include "pageobjects/page_object_pictures.h"
#include "pageobjects/ui/channel_object_view.h"
#include "pageobjects/ui/ex_list_ctrl.h"
#include "pageobjects/ui/function_button_page_object.h"
#include "pageobjects/ui/indicator_static.h"
#include "pageobjects/ui/line_object_view.h"
#include "pageobjects/ui/metafile_button.h"
#include "pageobjects/ui/page_object_image_store.h"
#include "pageobjects/ui/sort_header_ctrl.h"
#include "paging/paging_globals.h"
#include "paging/speed_dial_list.h"
#include "paging/speed_dial_rules.h"
#include "paging/ui/spd_dial_dlg.h"
#include "platform/registry_store.h"
#include "resources/string_table.h"
#include "shell/message_box_style.h"
#include "shell/status_bar_panes.h"
#include "shell/ui/color_ref.h"
#include "shell/ui/console_doc.h"
#include "shell/ui/console_status_bar.h"
#include "shell/ui/login_dialog.h"
#include "shell/ui/logout_dialog.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/multiple_page_view.h"
#include "shell/ui/open_dialogs.h"
#include "shell/ui/page_object_factory_link.h"
#include "shell/ui/resource_page.h"
#include "shell/ui/tab_wnd_ex.h"
#include "shell/window_message.h"
#include "simulator/demo_accounts.h"
#include "simulator/simulator_globals.h"
#include "simulator/tavro_demo_cop_simulator.h"
#include "simulator/ui/tavro_demo_dialog.h"
#include "tests/app/demo_calls.h"
#include "tests/app/demo_console_fixture.h"
#include "tests/app/program_session_fixture.h"
#include "tests/pageobjects/ui/pixel_probe.h"
#include "tests/pageobjects/ui/window_input.h"
#include "tests/shell/ui/menu_commands.h"
#include "tests/shell/ui/modal_driver.h"
#include "tests/shell/ui/shell_ui_fixture.h"
#include "tests/support/program_login.h"
#include "tests/support/recording_back_end.h"
#include "tests/support/recording_sound_output.h"
#include "tests/support/shell_fakes.h"
#include "tests/support/test_support.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtGui/QHelpEvent>
#include <QtGui/QMouseEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QToolTip>
#include <QtWidgets/QTreeWidget>

#include <algorithm>
#include <initializer_list>
#include <map>
#include <memory>
#include <typeinfo>
#include <vector>

using shell::CMainFrame;

namespace {

using democonsole::DemoConsoleTest;
using democonsole::kPassword;
using democonsole::kShippedSpeedDialList;
using democonsole::kUser;
using democonsole::ShippedFile;

// One object of a page as the test compares it: its class, record and place.
struct ObjectRow {
    const std::type_info* type;
    int typeCode;
    int id;
    QPoint position;
    bool operator==(const ObjectRow& other) const {
        return *type == *other.type && typeCode == other.typeCode && id == other.id &&
               position == other.position;
    }
};

void PrintTo(const ObjectRow& row, std::ostream* os) {
    *os << row.type->name() << " " << row.typeCode << "/" << row.id << " at " << row.position.x() << ","
        << row.position.y();
}

std::vector<ObjectRow> RowsOf(ResourcePage* page) {
    std::vector<ObjectRow> rows;
    for (PageObject* object : page->Objects()) {
        PageObjectDbase* record = object->GetRecord();
        rows.push_back({&typeid(*object), record ? record->GetTypeCode() : -1, record ? record->GetId() : -1,
                        object->GetLogicalPosition()});
    }
    return rows;
}

// The objects the table puts on a page, each with the class the factory makes for its type.
std::vector<ObjectRow> ExpectedRows(const app::DemoConfiguration& configuration, app::DemoPlace place,
                                    const QString& page) {
    std::vector<ObjectRow> rows;
    QWidget scratch;
    auto& factory = tavro::Link<shell::PageObjectFactoryLink>();
    for (const app::DemoObjectRun& run : configuration.runs) {
        if (run.place != place || (place == app::DemoPlace::TabPage && page != QString::fromUtf8(run.page)))
            continue;
        for (int id = run.firstId; id <= run.lastId; ++id) {
            PageObjectDbase* record = g_resourceDbase.FindRecord(run.typeCode, id);
            const std::unique_ptr<PageObject> made(factory.CreateForRecord(run.typeCode, &scratch, record));
            EXPECT_NE(made, nullptr) << run.typeCode;
            if (const PageObject* object = made.get())
                rows.push_back(
                    {&typeid(*object), run.typeCode, id, app::DemoObjectPosition(run, id - run.firstId)});
        }
    }
    return rows;
}

TEST_F(DemoConsoleTest, LoginPicksDefaultAndItsPagesHoldTheTablesViews) {
    QStringList items;
    LogInWithDefault(&items);

    EXPECT_EQ(items, QStringList({resources::LoadString(334), "all-resources.dmo", "default.dmo"}));
    ASSERT_EQ(g_ConfigState, 3);
    EXPECT_EQ(g_csConfigFileName, QStringLiteral("default.dmo"));
    RunPosted();
    EXPECT_EQ(BoxTexts(), QStringList());
    EXPECT_FALSE(doc->IsConfigModified());

    const app::DemoConfiguration* table = app::FindDemoConfiguration(QStringLiteral("default.dmo"));
    ASSERT_NE(table, nullptr);
    QStringList names;
    for (TabPage* page = doc->GetFirstPage(); page; page = doc->GetNextPage())
        names << page->GetName();
    ASSERT_EQ(names, app::DemoPageNames(*table));
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(RowsOf(Page(name)), ExpectedRows(*table, app::DemoPlace::TabPage, name));
    }
    auto* toolbar = dynamic_cast<ResourcePage*>(frame->GetDockWindowPage(1));
    auto* misc = dynamic_cast<ResourcePage*>(frame->GetDockWindowPage(0));
    ASSERT_NE(toolbar, nullptr);
    ASSERT_NE(misc, nullptr);
    EXPECT_EQ(RowsOf(toolbar), ExpectedRows(*table, app::DemoPlace::Toolbar, {}));
    EXPECT_EQ(RowsOf(misc), ExpectedRows(*table, app::DemoPlace::MiscellaneousWindow, {}));
    // A first run (no docking layout saved yet): the Miscellaneous Window shows both lists whole.
    RunPosted();
    for (const PageObject* object : misc->Objects()) {
        const QRect shown = object->geometry().intersected(misc->rect());
        EXPECT_EQ(shown, object->geometry()) << object->GetObjectType();
    }

    // The login, then the load's messages: the settings, the audio box configuration, what is shown.
    const std::vector<int> types = spy.types();
    ASSERT_GE(types.size(), 8u);
    EXPECT_EQ(types[0], PCCOP_LOGIN);
    const auto settings = std::find(types.begin(), types.end(), PCCOP_CONSOLE_SETTINGS);
    ASSERT_NE(settings, types.end());
    std::vector<std::pair<int, int>> wire;
    for (auto it = spy.sent.begin() + (settings - types.begin()) + 1; it != spy.sent.end(); ++it)
        wire.emplace_back(it->type, it->payload.isEmpty() ? -1 : static_cast<unsigned char>(it->payload[0]));
    const std::vector<std::pair<int, int>> cab = {{192, 3}, {192, 0}, {192, 1}, {192, 2}, {192, 4}};
    ASSERT_GE(wire.size(), cab.size());
    EXPECT_EQ(std::vector(wire.begin(), wire.begin() + 5), cab);

    // Screenshots of every page, for people: the file placed the window at 1280 x 1024
    // (a window without a frame, as here, is not fitted to the screen).
    EXPECT_EQ(frame->size(), app::kDemoWindowRect.size());
    for (const QString& name : names) {
        ShowPage(Page(name));
        QString file = name;
        file.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
        frame->grab().save(testsupport::buildDir() + QStringLiteral("/demo_") + file +
                           QStringLiteral(".png"));
    }
}

TEST_F(DemoConsoleTest, PoliceTransmitAndSelectionReachTheSimulatorAndComeBack) {
    LogInWithDefault();
    ASSERT_EQ(g_ConfigState, 3);
    ShowPage(Page(QStringLiteral("Police")));
    ChannelObjectView* main = ChannelView(QStringLiteral("Police"), 25);
    ChannelObjectView* south = ChannelView(QStringLiteral("Police"), 26);
    ASSERT_NE(main, nullptr);
    ASSERT_NE(south, nullptr);
    EXPECT_EQ(main->Channel()->GetName(), QStringLiteral("Police Main"));
    EXPECT_EQ(south->Channel()->GetName(), QStringLiteral("Police South"));
    spy.sent.clear();

    CUniButton* tx = main->TransmitButton();
    IndicatorStatic* keyed = main->IndicatorStaticAt(1);
    ASSERT_NE(tx, nullptr);
    ASSERT_NE(keyed, nullptr);
    EXPECT_FALSE(keyed->isVisible());
    windowinput::Press(tx, CentreOf(tx));
    Deliver();
    EXPECT_EQ(ChannelCommands(), std::vector<QByteArray>{Bytes({CHAN_CMD_TRANSMIT, 25, 1})});
    EXPECT_NE(main->Channel()->m_nTransmitState, 0);
    EXPECT_TRUE(keyed->isVisible());
    ASSERT_FALSE(PageObjectImageStore::Instance()->Get(PIC_tx).isNull());
    EXPECT_TRUE(keyed->GetPicture().sharesWith(PageObjectImageStore::Instance()->Get(PIC_tx)));
    windowinput::Release(tx, CentreOf(tx));
    Deliver();
    EXPECT_EQ(ChannelCommands(), (std::vector<QByteArray>{Bytes({CHAN_CMD_TRANSMIT, 25, 1}),
                                                          Bytes({CHAN_CMD_TRANSMIT, 25, 0})}));
    EXPECT_EQ(main->Channel()->m_nTransmitState, 0);
    EXPECT_FALSE(keyed->isVisible());

    spy.sent.clear();
    EXPECT_EQ(TitleColour(south), Colour(CHAN_TITLE_UNSEL_COL));
    windowinput::Click(south, south->LayoutRects()[pageobjects::kRectTitle].toQRect().center());
    Deliver();
    EXPECT_EQ(ChannelCommands(), std::vector<QByteArray>{Bytes({CHAN_CMD_SELECT, 26})});
    EXPECT_EQ(south->Channel()->m_nSelected, 1);
    EXPECT_EQ(TitleColour(south), Colour(CHAN_TITLE_SEL_COL));
    EXPECT_EQ(BoxTexts(), QStringList());
}

TEST_F(DemoConsoleTest, ToolbarAlertNeedsASelectedChannelAndKeysIt) {
    LogInWithDefault();
    ASSERT_EQ(g_ConfigState, 3);
    ShowPage(Page(QStringLiteral("Police")));
    auto* toolbar = dynamic_cast<ResourcePage*>(frame->GetDockWindowPage(1));
    ASSERT_NE(toolbar, nullptr);
    auto* alert = dynamic_cast<FunctionButtonPageObject*>(toolbar->FindObject(RT_ALERT, 0));
    ASSERT_NE(alert, nullptr);
    ASSERT_TRUE(alert->isVisible());
    auto middle = [](QWidget* w) { return w->rect().center(); };

    // The back-end keeps the lowest channel shown selected; the multi-select
    // button starts an empty group instead.
    auto* msel = dynamic_cast<FunctionButtonPageObject*>(toolbar->FindObject(RT_MSEL, 1));
    ASSERT_NE(msel, nullptr);
    windowinput::Click(msel->Button(), middle(msel->Button()));
    Deliver();
    clock->advance(1000);  // past the buttons' hold-off
    for (int channel = 0; channel < 128; ++channel) {
        if (auto* record =
                dynamic_cast<ChannelObjectDbase*>(g_resourceDbase.FindRecord(RT_CHANNEL, channel))) {
            ASSERT_EQ(record->m_nSelected, 0) << channel;
        }
    }
    spy.sent.clear();
    windowinput::Click(alert->Button(), middle(alert->Button()));
    Deliver();
    EXPECT_EQ(spy.types(), (std::vector<int>{PCCOP_ALERT, PCCOP_ALERT}));
    EXPECT_EQ(frame->StatusBar()->PaneText(shell::kStatusLinePane),
              QStringLiteral("No alert generated: Verify selection."));

    ChannelObjectView* south = ChannelView(QStringLiteral("Police"), 26);
    ASSERT_NE(south, nullptr);
    windowinput::Click(south, south->LayoutRects()[pageobjects::kRectTitle].toQRect().center());
    Deliver();
    ASSERT_EQ(south->Channel()->m_nSelected, 1);
    clock->advance(1000);  // past the buttons' hold-off
    windowinput::Press(alert->Button(), middle(alert->Button()));
    Deliver();
    EXPECT_NE(south->Channel()->m_nTransmitState, 0);
    EXPECT_TRUE(south->IndicatorStaticAt(1)->isVisible());
    windowinput::Release(alert->Button(), middle(alert->Button()));
    Deliver();
    EXPECT_EQ(BoxTexts(), QStringList());
}

// The Toolbar's buttons light while their function is on, as the user guide
// says: Monitor while it is held, Safety once pressed, MSEL 1 (orange) while its
// group is on; Ring is lit while the lines may ring and grey once silenced. A
// picture's tile shows its state: the colour most of the button is painted in.
TEST_F(DemoConsoleTest, ToolbarButtonsLightWhileTheirFunctionIsOn) {
    LogInWithDefault();
    ASSERT_EQ(g_ConfigState, 3);
    auto* toolbar = dynamic_cast<ResourcePage*>(frame->GetDockWindowPage(1));
    ASSERT_NE(toolbar, nullptr);
    // The tile colours of the picture states (resources/pictures/make_pictures.py).
    const struct {
        const char* state;
        QColor fill;
    } tiles[] = {{"idle", QColor(0xE8ECF0)},
                 {"active", QColor(0x2E9D4A)},
                 {"busy", QColor(0xF29D12)},
                 {"info", QColor(0x2867B2)}};
    auto tileOf = [&](QWidget* button) {
        const QImage image = Snapshot(button);
        QString state;
        int most = 0;
        for (const auto& tile : tiles) {
            if (const int n = CountColour(image, tile.fill); n > most) {
                most = n;
                state = QString::fromLatin1(tile.state);
            }
        }
        return state;
    };
    const struct {
        const char* what;
        int type;
        int id;
        bool held;  // pressed and held, else clicked
        const char* resting;
        const char* on;
    } cases[] = {
        {"Monitor", RT_MONITOR, 0, true, "idle", "active"},
        {"Safety", RT_SAFETY, 0, false, "idle", "active"},
        {"Ring", RT_RING, 0, false, "active", "idle"},
        {"MSEL 1", RT_MSEL, 1, false, "idle", "busy"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto* view = dynamic_cast<FunctionButtonPageObject*>(toolbar->FindObject(c.type, c.id));
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(view->isVisible());
        QWidget* button = view->Button();
        const QPoint middle = button->rect().center();
        clock->advance(1000);  // past the buttons' hold-off
        EXPECT_EQ(tileOf(button), QString::fromLatin1(c.resting));
        if (c.held)
            windowinput::Press(button, middle);
        else
            windowinput::Click(button, middle);
        Deliver();
        EXPECT_EQ(tileOf(button), QString::fromLatin1(c.on));
        clock->advance(1000);
        if (c.held)
            windowinput::Release(button, middle);
        else
            windowinput::Click(button, middle);  // Ring and MSEL 1 off again; Safety stays lit for its time
        Deliver();
        if (c.type != RT_SAFETY) {
            EXPECT_EQ(tileOf(button), QString::fromLatin1(c.resting));
        }
    }
}

TEST_F(DemoConsoleTest, ACallFromTheDemoDialogRingsTheFirstLineAndAClickAnswersIt) {
    LogInWithDefault();
    ASSERT_EQ(g_ConfigState, 3);
    ShowPage(Page(QStringLiteral("Lines")));
    auto* line =
        qobject_cast<TelephoneObjectView*>(Page(QStringLiteral("Lines"))->FindObject(RT_PHONE_LINE, 0));
    ASSERT_NE(line, nullptr);
    auto* record = dynamic_cast<TelephoneObjectDbase*>(line->Record());
    ASSERT_NE(record, nullptr);
    const pageobjects::Picture idle = line->Button()->GetPicture();

    ASSERT_TRUE(frame->OnCommand(CMainFrame::kDemoCommand));
    ASSERT_NE(g_demoDialog, nullptr);
    auto* lines = g_demoDialog->control<QComboBox>(TavroDemoDialog::IDC_PHONE_COMBO);
    ASSERT_NE(lines, nullptr);
    EXPECT_EQ(lines->currentText(), QStringLiteral("LINE1"));
    QTest::mouseClick(g_demoDialog->control(TavroDemoDialog::IDC_PHONE_CALL), Qt::LeftButton);
    Deliver();
    EXPECT_EQ(record->m_nLineState, 1);
    EXPECT_FALSE(line->Button()->GetPicture().sharesWith(idle));

    spy.sent.clear();
    clock->advance(1000);  // past the buttons' hold-off
    windowinput::Click(line->Button(), line->Button()->rect().center());
    Deliver();
    ASSERT_FALSE(spy.sent.empty());
    EXPECT_EQ(spy.sent.front().type, PCCOP_TELEPHONE);
    EXPECT_NE(record->m_nLineState, 1);
    EXPECT_EQ(BoxTexts(), QStringList());
}

// Tab and Shift+Tab reach each of the demo dialog's groups of options at its
// checked one (Qt would stop on the option next to where the focus came from
// while none had had the focus), also after an arrow key has checked another.
TEST_F(DemoConsoleTest, TabReachesEachOfTheDemoDialogsOptionGroupsAtItsCheckedOne) {
    LogInWithDefault();
    ASSERT_TRUE(frame->OnCommand(CMainFrame::kDemoCommand));
    ASSERT_NE(g_demoDialog, nullptr);
    TavroDemoDialog* d = g_demoDialog;
    d->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([d] { return QApplication::activeWindow() == d; }, 2000));
    const auto key = [](QWidget* from, Qt::Key k) {
        from->setFocus();
        QTest::keyClick(from, k, k == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        return QApplication::focusWidget();
    };
    // Backwards from the controls after each group, to the first option met.
    const auto backIntoGroup = [](QWidget* from) {
        from->setFocus();
        for (int i = 0; i < 4 && !qobject_cast<QRadioButton*>(QApplication::focusWidget()); ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        return QApplication::focusWidget();
    };
    QWidget* const ind1 = d->control(TavroDemoDialog::IDC_AUX_IND1);
    QWidget* const ind2 = d->control(TavroDemoDialog::IDC_AUX_IND2);
    QWidget* const activate = d->control(TavroDemoDialog::IDC_AUX_ACTIVATE);
    ASSERT_TRUE(d->control<QRadioButton>(TavroDemoDialog::IDC_AUX_IND1)->isChecked());
    EXPECT_EQ(key(activate, Qt::Key_Backtab), ind1);
    EXPECT_EQ(key(d->control(TavroDemoDialog::IDC_AUX_COMBO), Qt::Key_Tab), ind1);
    EXPECT_EQ(key(ind1, Qt::Key_Right), ind2);
    ASSERT_TRUE(d->control<QRadioButton>(TavroDemoDialog::IDC_AUX_IND2)->isChecked());
    EXPECT_EQ(key(ind2, Qt::Key_Tab), activate);
    EXPECT_EQ(key(activate, Qt::Key_Backtab), ind2);
    EXPECT_EQ(key(d->control(TavroDemoDialog::IDC_AUX_COMBO), Qt::Key_Tab), ind2);

    ASSERT_TRUE(d->control<QRadioButton>(TavroDemoDialog::IDC_CALL_REGULAR)->isChecked());
    EXPECT_EQ(backIntoGroup(d->control(TavroDemoDialog::IDC_CHANNEL_CALL)),
              d->control(TavroDemoDialog::IDC_CALL_REGULAR));
}

constexpr std::initializer_list<int> kActLogFirstColumns = {actlog::kColChannel, actlog::kColCallerId,
                                                            actlog::kColType, actlog::kColTimeOn};

// The texts of the list's cells in columns that their cells cut, once each.
QStringList CutCells(ActLogCustomListCtrl* list, std::initializer_list<int> columns = kActLogFirstColumns) {
    // The view leaves this much of a cell beside its text.
    const int margins = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
    QStringList cut;
    for (int row = 0; row < list->GetItemCount(); ++row) {
        for (const int column : columns) {
            const QString text = list->GetItemText(row, column);
            const QRect cell = list->visualRect(list->model()->index(row, column));
            // As the cell draws it: its text elided to the room beside the margins.
            const bool elided =
                list->fontMetrics().elidedText(text, Qt::ElideRight, cell.width() - margins) != text;
            if (elided && !cut.contains(text))
                cut << text;
        }
    }
    return cut;
}

// The rows whose Time On cell does not lie whole inside the list's view (a
// scroll would be needed to read it), as "row: text".
QStringList TimeOnOutOfSight(ActLogCustomListCtrl* list) {
    QStringList out;
    for (int row = 0; row < list->GetItemCount(); ++row) {
        const QRect cell = list->visualRect(list->model()->index(row, actlog::kColTimeOn));
        if (cell.left() < 0 || cell.right() > list->viewport()->rect().right())
            out << QStringLiteral("%1: %2").arg(row).arg(list->GetItemText(row, actlog::kColTimeOn));
    }
    return out;
}

// Calls of every kind from Tools > Demo... on the channels of the Summary List.
void MakeDemoCalls(shell::CMainFrame* frame) {
    ASSERT_TRUE(frame->OnCommand(CMainFrame::kDemoCommand));
    ASSERT_NE(g_demoDialog, nullptr);
    auto* channels = g_demoDialog->control<QComboBox>(TavroDemoDialog::IDC_CHANNEL_COMBO);
    const auto* summary =
        dynamic_cast<SummaryListObjectDbase*>(g_resourceDbase.FindRecord(RT_SUMMARY_LIST, 0));
    ASSERT_NE(summary, nullptr);
    for (int i = 0; i < channels->count(); ++i) {
        const int channel = channels->itemData(i).toInt() & 0xFF;
        if (!summary->ContainsChannel(channel))
            continue;
        for (int type = 0; type <= 5; ++type)
            democalls::MakeDemoCall(frame, channel, type);
    }
}

// Calls of every kind from Tools > Demo... on the channels of the Summary List:
// their rows' texts fit the activity log's columns at the widths default.dmo gives.
TEST_F(DemoConsoleTest, TheActivityLogShowsTheDemoCallsWholeAtTheShippedWidths) {
    LogInWithDefault();
    ASSERT_EQ(g_ConfigState, 3);
    ActLogWnd* log = program.ActivityLogWindow();
    ASSERT_NE(log, nullptr);
    MakeDemoCalls(frame);
    log->SyncNow();
    ActLogCustomListCtrl* list = log->List(actlog::kAllCalls);
    ASSERT_GT(list->GetItemCount(), 6);
    EXPECT_EQ(CutCells(list), QStringList());
}

// Trevi group calls ("GC Started", "GC Continued", "GC Emerg Continued") widen
// Type past the docking window's width; with the demo calls logged too, every
// Time On cell shows its whole time and lies inside the list's view at the
// docking window's shipped width, and no scroll is needed. A text a column
// before it cuts shows elided, and whole in the cell's tool tip.
TEST_F(DemoConsoleTest, TimeOnStaysWholeAndInSightWhenATreviGroupCallWidensType) {
    constexpr int kTreviUfmi = 51;
    LogInWithDefault();
    ASSERT_EQ(g_ConfigState, 3);
    ActLogWnd* log = program.ActivityLogWindow();
    ASSERT_NE(log, nullptr);
    const QSize shippedDock = log->size();
    democalls::MakeDemoCall(frame, kTreviUfmi, democalls::kRegularCall);
    democalls::MakeDemoCall(frame, kTreviUfmi, democalls::kEmergencyCall);
    MakeDemoCalls(frame);
    log->SyncNow();
    ASSERT_EQ(log->size(), shippedDock);
    ActLogCustomListCtrl* list = log->List(actlog::kAllCalls);
    QStringList types;
    for (int row = 0; row < list->GetItemCount(); ++row)
        types << list->GetItemText(row, actlog::kColType);
    ASSERT_TRUE(types.contains(QStringLiteral("GC Started"))) << types.join(u',').toStdString();
    ASSERT_TRUE(types.contains(QStringLiteral("GC Continued")));
    ASSERT_TRUE(types.contains(QStringLiteral("GC Emerg Continued")));

    EXPECT_EQ(CutCells(list, {actlog::kColTimeOn}), QStringList());
    EXPECT_EQ(TimeOnOutOfSight(list), QStringList()) << "a list " << list->viewport()->width() << " wide";
    EXPECT_EQ(list->horizontalScrollBar()->maximum(), 0);

    // The widest type is cut at this width: its cell's tool tip gives it whole.
    const int row = static_cast<int>(types.indexOf(QStringLiteral("GC Emerg Continued")));
    ASSERT_TRUE(CutCells(list, {actlog::kColType}).contains(QStringLiteral("GC Emerg Continued")));
    const QRect cell = list->visualRect(list->model()->index(row, actlog::kColType));
    QHelpEvent tip(QEvent::ToolTip, cell.center(), list->viewport()->mapToGlobal(cell.center()));
    QApplication::sendEvent(list->viewport(), &tip);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("GC Emerg Continued"));
    // A whole text has none.
    const QRect whole = list->visualRect(list->model()->index(row, actlog::kColTimeOn));
    QHelpEvent none(QEvent::ToolTip, whole.center(), list->viewport()->mapToGlobal(whole.center()));
    QApplication::sendEvent(list->viewport(), &none);
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000));
}

// What keeps the text of the heading the header's sort arrow stands on from
// being read (empty: nothing): as the header draws it, the text is as wide as
// the font makes it (not shortened to an ellipsis) and stands clear of the
// arrow.
QString SortedHeadingMisfit(SortHeaderCtrl* header, int column) {
    const QString text = header->model()->headerData(column, Qt::Horizontal).toString();
    const int left = header->sectionViewportPosition(column);
    const int width = header->sectionSize(column);
    const QImage image = Snapshot(header->viewport());
    const QRect arrow = header->ArrowRect();
    if (!QRect(left, 0, width, image.height()).contains(arrow) ||
        CountColour(image, header->palette().color(QPalette::ButtonText), arrow) == 0)
        return QStringLiteral("no arrow on it");
    // The text's ink: the pixels inside the heading's edges and off the arrow
    // much darker than the heading's background, the colour most of its row
    // has (the heading's frame and shading are only a little darker).
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        std::map<QRgb, int> colours;
        for (int x = left + 1; x < left + width - 1; ++x)
            ++colours[image.pixel(x, y)];
        const QRgb background =
            std::max_element(colours.begin(), colours.end(), [](const auto& a, const auto& b) {
                return a.second < b.second;
            })->first;
        for (int x = left + 1; x < left + width - 1; ++x)
            if (!arrow.contains(x, y) && qGray(image.pixel(x, y)) < qGray(background) - 64)
                ink |= QRect(x, y, 1, 1);
    }
    const int whole = header->fontMetrics().tightBoundingRect(text).width();
    QStringList wrong;
    if (ink.width() < whole - 2)
        wrong << QStringLiteral("its text %1 pixels wide, whole %2").arg(ink.width()).arg(whole);
    if (ink.intersects(arrow))
        wrong << QStringLiteral("its text runs under the arrow");
    return wrong.join(QStringLiteral("; "));
}

// In every tab of the activity log, at the widths default.dmo gives: a click on
// a heading sorts by it, and the heading still reads whole with the sort arrow
// on it, in both directions.
TEST_F(DemoConsoleTest, EveryActivityLogHeadingReadsWholeWithTheSortArrowOnIt) {
    LogInWithDefault();
    ASSERT_EQ(g_ConfigState, 3);
    ActLogWnd* log = program.ActivityLogWindow();
    ASSERT_NE(log, nullptr);
    MakeDemoCalls(frame);
    log->SyncNow();
    const std::vector<int> shipped(app::kDemoActivityLogWidths.begin(), app::kDemoActivityLogWidths.end());
    QTabBar* tabs = log->TabWindow()->tabBar();
    ASSERT_GE(tabs->count(), 2);
    QStringList misfits;
    for (int tab = 0; tab < tabs->count(); ++tab) {
        windowinput::Click(tabs, tabs->tabRect(tab).center());
        RunPosted();
        log->SyncNow();
        ActLogCustomListCtrl* list = log->GetCurrentList();
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(log->TabWindow()->currentWidget(), list);
        QHeaderView* header = list->header();
        for (int column = 0; column < actlog::kShownColumnCount; ++column) {
            if (header->isSectionHidden(column) || header->sectionSize(column) == 0)
                continue;
            for (int click = 0; click < 2; ++click) {
                const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
                windowinput::Click(header->viewport(), QPoint(x, header->height() / 2));
                RunPosted();
                log->SyncNow();
                ASSERT_EQ(list->Header()->SortedColumn(), column);
                const QString wrong = SortedHeadingMisfit(list->Header(), column);
                if (!wrong.isEmpty())
                    misfits << QStringLiteral("%1, %2 (%3 pixels): %4")
                                   .arg(tabs->tabText(tab),
                                        header->model()->headerData(column, Qt::Horizontal).toString())
                                   .arg(header->sectionSize(column))
                                   .arg(wrong);
            }
            // The columns keep the file's widths (or grow to fit their rows' texts).
            EXPECT_GE(header->sectionSize(column), shipped[static_cast<std::size_t>(column)]) << column;
        }
        if (tab == 0) {
            EXPECT_TRUE(
                header->grab().save(testsupport::buildDir() + QStringLiteral("/actlog_sorted_heading.png")));
        }
    }
    EXPECT_EQ(misfits, QStringList());
}

// The same calls at the fonts of 100 and 120 dots per inch (a larger screen's;
// the offscreen screen has 96): Time On is as wide as its texts need, and at 100
// in sight; the columns before it keep the file's widths and grow only into the
// room Time On leaves them. The widths the configuration keeps stay those of the
// file until the operator drags a column's edge.
TEST_F(DemoConsoleTest, TheActivityLogsTimeOnFitsItsTextsAtLargerFontsAndTheFilesWidthsAreKept) {
    const QFont font = QApplication::font();
    const auto atDpi = [&font](double dpi) {
        QFont larger = font;
        larger.setPointSizeF(font.pointSizeF() * dpi / 96.0);
        QApplication::setFont(larger);
    };
    const auto storedWidths = [] {
        return std::vector<int>(g_ActivityLogSettings.begin() + 1, g_ActivityLogSettings.end());
    };
    const std::vector<int> shipped(app::kDemoActivityLogWidths.begin(), app::kDemoActivityLogWidths.end());
    atDpi(100);
    LogInWithDefault();
    ASSERT_EQ(g_ConfigState, 3);
    ActLogWnd* log = program.ActivityLogWindow();
    ASSERT_NE(log, nullptr);
    ASSERT_EQ(storedWidths(), shipped);
    // Calls at 100 dpi; then the font grows under the rows.
    MakeDemoCalls(frame);
    log->SyncNow();
    ActLogCustomListCtrl* list = log->List(actlog::kAllCalls);
    ASSERT_GT(list->GetItemCount(), 6);
    QHeaderView* header = list->header();
    EXPECT_EQ(CutCells(list, {actlog::kColTimeOn}), QStringList()) << "at 100 dpi";
    EXPECT_EQ(TimeOnOutOfSight(list), QStringList()) << "at 100 dpi";
    for (const int column : {actlog::kColChannel, actlog::kColCallerId, actlog::kColType})
        EXPECT_GE(header->sectionSize(column), shipped[static_cast<std::size_t>(column)]) << column;
    atDpi(120);
    log->SyncNow();
    EXPECT_EQ(CutCells(list, {actlog::kColTimeOn}), QStringList()) << "at 120 dpi";
    EXPECT_GT(header->sectionSize(actlog::kColTimeOn), shipped[actlog::kColTimeOn]);
    log->SaveColumnWidths();
    EXPECT_EQ(storedWidths(), shipped);

    // The operator widens Caller ID: that width is kept. Time On dragged
    // narrower than its texts is refused.
    const int callerId = header->sectionSize(actlog::kColCallerId);
    windowinput::DragHeaderEdge(header, actlog::kColCallerId, 40);
    EXPECT_EQ(header->sectionSize(actlog::kColCallerId), callerId + 40);
    const int timeOn = header->sectionSize(actlog::kColTimeOn);
    windowinput::DragHeaderEdge(header, actlog::kColTimeOn, -30);
    EXPECT_EQ(header->sectionSize(actlog::kColTimeOn), timeOn);
    log->SaveColumnWidths();
    std::vector<int> dragged = shipped;
    dragged[actlog::kColCallerId] = callerId + 40;
    EXPECT_EQ(storedWidths(), dragged);
    EXPECT_EQ(CutCells(list, {actlog::kColTimeOn}), QStringList());
    QApplication::setFont(font);
}

TEST_F(DemoConsoleTest, LogoutAndTheNextLoginOpenDefaultAtOnce) {
    LogInWithDefault();
    ASSERT_EQ(g_ConfigState, 3);
    testsupport::WhenModal([](QWidget* dialog) {
        EXPECT_EQ(dialog, g_pLogoutDialog);
        QTest::mouseClick(static_cast<LogoutDialog*>(dialog)->control(LogoutDialog::IDC_YES), Qt::LeftButton);
    });
    EXPECT_TRUE(frame->OnCommand(ID_CONSOLE_LOGOUT));
    EXPECT_EQ(g_ConfigState, 0);
    EXPECT_EQ(doc->PageCount(), 0);

    bool listShown = true;
    testsupport::WhenModal([&listShown](QWidget* dialog) {
        TypeAndLogin(dialog);
        listShown = Control(dialog, LoginDialog::IDC_FILE_LIST)->isVisible();
        EndIfStillOpen(dialog);
    });
    RunPosted();
    EXPECT_FALSE(listShown);
    EXPECT_EQ(g_ConfigState, 3);
    EXPECT_EQ(g_csConfigFileName, QStringLiteral("default.dmo"));
    EXPECT_EQ(doc->PageCount(),
              static_cast<int>(app::DemoPageNames(*app::DemoConfigurations().data()).size()));
    EXPECT_EQ(BoxTexts(), QStringList());
}

// Each shipped file, read by the program after a demonstration login and
// written again, is byte for byte the file shipped.
TEST_F(DemoConsoleTest, ShippedFilesReadAndWrittenAgainAreUnchanged) {
    for (const app::DemoConfiguration& configuration : app::DemoConfigurations()) {
        const QString name = QString::fromLatin1(configuration.fileName);
        SCOPED_TRACE(name.toStdString());
        app::PrepareDemoRecords(program);
        ASSERT_TRUE(doc->LoadConfiguration(configFolder + QLatin1Char('/') + name));
        RunPosted();
        EXPECT_EQ(BoxTexts(), QStringList());
        const QString again = dir.file(QStringLiteral("again-") + name);
        ASSERT_TRUE(doc->WriteConfiguration(again));
        if (testsupport::readFile(again) != testsupport::readFile(ShippedFile(name))) {
            // Kept beside the build for a comparison.
            const QString kept = testsupport::buildDir() + QStringLiteral("/demo_written_again_") + name;
            QFile::remove(kept);
            QFile::copy(again, kept);
            ADD_FAILURE() << "written again differently: " << kept.toStdString();
        }
        EXPECT_EQ(doc->PageCount(), static_cast<int>(app::DemoPageNames(configuration).size()));
    }
}

// The shipped speed-dial list beside "default.dmo", as scripts/demo-configs puts
// them in the Ini folder: the login reads every tab and entry, each entry dials
// a line on the configuration's pages, a line pool the back-end defines or the
// line connected here (none is greyed), and the logout writes the list back
// byte for byte.
TEST_F(DemoConsoleTest, TheShippedSpeedDialListDialsWhatDefaultHoldsAndIsWrittenBackUnchanged) {
    const QByteArray shipped = testsupport::readFile(ShippedFile(QString::fromLatin1(kShippedSpeedDialList)));
    ASSERT_FALSE(shipped.isEmpty());
    ASSERT_EQ(paging::SpeedDialFilePath(), GetConsoleFolder(kFolderSpeedDial) + u'/' + kShippedSpeedDialList);
    LogInWithDefault();
    ASSERT_EQ(g_ConfigState, 3);
    SpdDialDlg* dialog = g_pSpdDialDlg;
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->IsLoaded());
    EXPECT_EQ(dialog->TabCount(), shipped.count("<TAB>"));
    EXPECT_EQ(dialog->EntryCount(), shipped.count("<SPD_ENTRY "));
    EXPECT_GE(dialog->TabCount(), 2);
    for (int tab = 0; tab < dialog->TabCount(); ++tab) {
        ExCListCtrl* list = dialog->Tab(tab)->m_pList;
        for (int row = 0; row < list->GetItemCount(); ++row) {
            const auto data = static_cast<quint32>(list->GetItemData(row));
            EXPECT_TRUE(
                paging::EntryCircuitState(paging::RowCircuitType(data), paging::RowCircuitNumber(data))
                    .available)
                << dialog->Tab(tab)->m_csName.toStdString() << ": "
                << list->GetItemText(row, SpdDialDlg::kColName).toStdString() << " on "
                << list->GetItemText(row, SpdDialDlg::kColCircuit).toStdString();
        }
    }
    // Opened from the Tools menu, each tab's texts fit their columns at the
    // widths default.dmo gives.
    QAction* item = testsupport::ShownMenuItem(frame, ID_SPEED_DIAL);
    ASSERT_NE(item, nullptr);
    item->trigger();
    ASSERT_TRUE(dialog->isVisible());
    auto* tabs = dialog->control<QTabBar>(SpdDialDlg::IDC_TABS);
    for (int tab = 0; tab < dialog->TabCount(); ++tab) {
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center());
        ExCListCtrl* list = dialog->Tab(tab)->m_pList;
        ASSERT_TRUE(list->isVisible());
        for (int row = 0; row < list->GetItemCount(); ++row) {
            for (int column = SpdDialDlg::kColName; column <= SpdDialDlg::kColAlias; ++column) {
                const QString text = list->GetItemText(row, column);
                const QRect cell = list->visualRect(list->model()->index(row, column));
                EXPECT_LE(list->fontMetrics().horizontalAdvance(text) + 8, cell.width())
                    << dialog->Tab(tab)->m_csName.toStdString() << ": \"" << text.toStdString() << "\"";
            }
        }
    }
    testsupport::AnswerNextLogoutYes();
    EXPECT_TRUE(frame->OnCommand(ID_CONSOLE_LOGOUT));
    ASSERT_EQ(g_ConfigState, 0);
    EXPECT_TRUE(testsupport::readFile(paging::SpeedDialFilePath()) == shipped)
        << testsupport::readFile(paging::SpeedDialFilePath()).toStdString();
}

// scripts/demo-configs, which scripts/run calls: the shipped files go into the
// console's configuration folder, but a file of the user's (a configuration, or
// the operator's own speed-dial list) is never replaced.
TEST(DemoConfigurationScript, CopiesTheShippedFilesAndNeverReplacesAUsersFile) {
    const QStringList shipped = {"all-resources.dmo", "default.dmo", "pagelist.pag", "Spddial.xml"};
    const QStringList users[] = {{"default.dmo"}, {"Spddial.xml"}};
    for (const QStringList& mine : users) {
        SCOPED_TRACE(mine.join(u' ').toStdString());
        testsupport::TempDir dir;
        testsupport::EnvOverride registry("TAVRO_REGISTRY", dir.file("registry").toLocal8Bit());
        testsupport::EnvOverride xdg("XDG_DATA_HOME", dir.file("data").toLocal8Bit());
        ResetConsoleFolders();
        const QString folder = GetConsoleFolder(kFolderConfigFiles);
        ResetConsoleFolders();
        ASSERT_TRUE(QDir().mkpath(folder));
        for (const QString& name : mine)
            ASSERT_TRUE(testsupport::writeFile(folder + u'/' + name, "mine"));

        QProcess script;
        script.start(testsupport::sourcePath(QStringLiteral("scripts/demo-configs")),
                     {testsupport::buildDir() + QStringLiteral("/app/Configurations")});
        ASSERT_TRUE(script.waitForFinished());
        EXPECT_EQ(script.exitCode(), 0) << script.readAllStandardError().toStdString();
        for (const QString& name : shipped) {
            EXPECT_EQ(testsupport::readFile(folder + u'/' + name),
                      mine.contains(name) ? QByteArray("mine") : testsupport::readFile(ShippedFile(name)))
                << name.toStdString();
        }
        QStringList present = QDir(folder).entryList(QDir::Files);
        present.sort(Qt::CaseInsensitive);
        EXPECT_EQ(present, shipped);
    }
}

}  // namespace
