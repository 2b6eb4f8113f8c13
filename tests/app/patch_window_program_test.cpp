// The patch windows through the assembled program, offscreen: the super user
// logs in with the shipped "default.dmo" and the simulator, opens Patch 1 from
// the View menu and the Toolbar, drags a channel control and a line view into
// it, activates and keys the patch, and takes a member out again.

#include "console/config_setting_table.h"
#include "console/frame_timer_ids.h"
#include "console/msg_types.h"
#include "dialogs/channel_features_rows.h"
#include "dialogs/ui/channel_features_dlg.h"
#include "pageobjects/ui/button_st.h"
#include "pageobjects/ui/function_button_page_object.h"
#include "pageobjects/ui/indicator_static.h"
#include "pageobjects/ui/line_object_view.h"
#include "pageobjects/ui/metafile_button.h"
#include "pageobjects/ui/page_object_image_store.h"
#include "paging/ui/patch_database.h"
#include "paging/ui/telecom_group_window.h"
#include "shell/page_object_drag.h"
#include "shell/ui/logout_dialog.h"
#include "shell/ui/session_loops.h"
#include "tests/app/channel_sheet_program_fixture.h"
#include "tests/pageobjects/ui/window_input.h"
#include "tests/support/program_login.h"
#include "tests/support/shell_fakes.h"
#include "tests/support/test_support.h"

#include <QtCore/QMimeData>
#include <QtGui/QDragEnterEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

using testsupport::SentMsg;

namespace {

QByteArray PatchWindowProgramBytes(std::initializer_list<int> values) {
    QByteArray out;
    for (int v : values)
        out.append(static_cast<char>(v));
    return out;
}

class PatchWindowProgramTest : public ChannelSheetProgramTest {
protected:
    void SetUp() override {
        ChannelSheetProgramTest::SetUp();
        if (HasFatalFailure())
            return;
        // The operator's everyday mode: the layout locked.
        g_bAllowLayoutReconfig = 0;
        // The application's start-up makes the patches (the fixture builds the frame without it).
        tavro::Link<shell::PatchWindowsLink>().CreateAllPatches();
        PageObjectImageStore::Instance()->LoadAllFrom(
            testsupport::sourcePath(QStringLiteral("resources/pictures/svg")));
    }
    void TearDown() override {
        shell::SetNestedLoopScript(nullptr);
        ChannelSheetProgramTest::TearDown();
    }

    paging::CPatchDatabase& Patches() { return program.Patches(); }
    CPatchDlg* Patch(int id) { return Patches().FindPatch(id); }
    paging::TelecomGroupWindow* Window(int id) { return Patch(id) ? Patch(id)->Window() : nullptr; }
    std::vector<SentMsg> PatchRequests() const {
        std::vector<SentMsg> out;
        for (const SentMsg& m : spy.sent) {
            if (m.type == PCCOP_PATCH)
                out.push_back(m);
        }
        return out;
    }
    static bool Shows(MetafileButton* button, PageObjectPictureId id) {
        return button->GetPicture().sharesWith(PageObjectImageStore::Instance()->Get(id));
    }
    // The list's rows as "name/type/id/image".
    QStringList Rows(int patch) {
        QStringList rows;
        paging::TelecomMemberList* list = Window(patch)->List();
        for (int row = 0; row < list->count(); ++row) {
            const QListWidgetItem* item = list->item(row);
            const int data = item->data(Qt::UserRole).toInt();
            rows << QStringLiteral("%1/%2/%3/%4")
                        .arg(item->text())
                        .arg(paging::MemberTypeOf(data))
                        .arg(paging::MemberIdOf(data))
                        .arg(item->data(paging::kMemberImageRole).toInt());
            EXPECT_FALSE(item->icon().isNull());
        }
        return rows;
    }
    // A drag of mime over the window: enter and move at point, then the drop; whether it was accepted.
    static bool DragAndDrop(QWidget* window, const QMimeData* mime, QPoint point) {
        QDragEnterEvent enter(point, Qt::MoveAction, mime, Qt::LeftButton, {});
        QApplication::sendEvent(window, &enter);
        if (!enter.isAccepted())
            return false;
        QDragMoveEvent move(point, Qt::MoveAction, mime, Qt::LeftButton, {});
        QApplication::sendEvent(window, &move);
        if (!move.isAccepted()) {
            QDragLeaveEvent leave;
            QApplication::sendEvent(window, &leave);
            return false;
        }
        QDropEvent drop(point, Qt::MoveAction, mime, Qt::LeftButton, {});
        QApplication::sendEvent(window, &drop);
        return drop.isAccepted();
    }
    // Drags a page view into patch's list, with the data the page framework gives its drags.
    bool DropView(int patch, PageObject* view) {
        const shell::PageObjectMimeData mime({view, view->parentWidget(), nullptr});
        const bool dropped = DragAndDrop(Window(patch), &mime, Patch(patch)->GetListRect().center());
        RunPosted();
        return dropped;
    }
    LineObjectView* FirstLineView() const {
        for (TabPage* page : doc->Pages()) {
            if (auto* view = qobject_cast<LineObjectView*>(page->FindObject(RT_PHONE_LINE, 0)))
                return view;
        }
        return nullptr;
    }
    static QString LogResource(int patch) { return QStringLiteral("Patch %1").arg(patch, 2); }

    testsupport::RecordingConsoleLog log;
    tavro::ScopedLink<shell::ConsoleLogLink> logLink{&log};
};

TEST_F(PatchWindowProgramTest, ViewMenuAndToolbarOpenPatchOne) {
    // Start-up made the eleven patches, without windows.
    ASSERT_EQ(Patches().PatchCount(), 11);
    for (int id = 0; id <= 10; ++id)
        EXPECT_FALSE(Patch(id)->HasWindow()) << id;

    // The same opener makes the speed-dial dialog when it is missing: that item is enabled.
    EXPECT_TRUE(ShownMenuItem(ID_SPEED_DIAL)->isEnabled());
    QAction* item = ShownMenuItem(ID_PATCH_WINDOW_FIRST + 1);
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->isEnabled());
    item->trigger();
    RunPosted();
    ASSERT_NE(Window(1), nullptr);
    EXPECT_TRUE(Window(1)->isVisible());
    EXPECT_EQ(Window(1)->windowTitle(), g_resourceDbase.FindRecord(RT_PATCH, 1)->GetName());
    EXPECT_TRUE(Shows(Window(1)->ActivateButton(), PIC_patch1g));
    EXPECT_TRUE(Shows(Window(1)->TransmitButton(), PIC_tx_but));
    EXPECT_GE(Window(1)->width(), Patch(1)->CalcMinimumSize().width());
    const QRect placed = Window(1)->geometry();

    // Close destroys the window only; the Toolbar's patch button makes it again where it was.
    QTest::mouseClick(Window(1)->CloseButton(), Qt::LeftButton);
    RunPosted();
    EXPECT_FALSE(Patch(1)->HasWindow());
    auto* toolbar = dynamic_cast<ResourcePage*>(frame->GetDockWindowPage(1));
    ASSERT_NE(toolbar, nullptr);
    auto* button = dynamic_cast<FunctionButtonPageObject*>(toolbar->FindObject(RT_PATCH, 1));
    ASSERT_NE(button, nullptr);
    windowinput::Click(button->Button(), button->Button()->rect().center());
    RunPosted();
    ASSERT_NE(Window(1), nullptr);
    EXPECT_TRUE(Window(1)->isVisible());
    EXPECT_EQ(Window(1)->geometry(), placed);
    // Escape closes it too; Enter does not.
    QTest::keyClick(Window(1), Qt::Key_Return);
    EXPECT_TRUE(Patch(1)->HasWindow());
    QTest::keyClick(Window(1), Qt::Key_Escape);
    RunPosted();
    EXPECT_FALSE(Patch(1)->HasWindow());
}

TEST_F(PatchWindowProgramTest, DraggedChannelAndLineJoinAndTheOperatorKeysThePatch) {
    Patches().GetOrCreatePatch(1)->ShowGroupWindow();
    ASSERT_NE(Window(1), nullptr);
    ChannelObjectView* police = PoliceMainView();
    ASSERT_NE(police, nullptr);
    LineObjectView* line = FirstLineView();
    ASSERT_NE(line, nullptr);
    spy.sent.clear();

    // A channel control dropped on the list: the request, then the back-end's answers list it.
    EXPECT_TRUE(DropView(1, police));
    EXPECT_EQ(PatchRequests(),
              (std::vector<SentMsg>{{PCCOP_PATCH, PatchWindowProgramBytes({2, 1, 1, 0, kPoliceMain})}}));
    EXPECT_EQ(Rows(1), QStringList{QStringLiteral("Police Main/0/%1/0").arg(kPoliceMain)});
    EXPECT_EQ(Patch(1)->Data().Members().Words(paging::kMemberChannel), QVector<std::uint16_t>{kPoliceMain});
    EXPECT_EQ(Patch(1)->Data().ActivationState(), 1);
    EXPECT_TRUE(Shows(Window(1)->ActivateButton(), PIC_patch1));

    // An idle line is refused with its text; once the operator took it, it joins.
    EXPECT_TRUE(DropView(1, line));
    EXPECT_EQ(Window(1)->Message()->text(), QStringLiteral(" Line is not active."));
    doc->SetCurrentPage(qobject_cast<TabPage*>(line->parentWidget()));
    RunPosted();
    ASSERT_TRUE(line->isVisible());
    windowinput::Click(line->Button(), line->Button()->rect().center());
    RunPosted();
    spy.sent.clear();
    EXPECT_TRUE(DropView(1, line));
    EXPECT_EQ(PatchRequests(),
              (std::vector<SentMsg>{{PCCOP_PATCH, PatchWindowProgramBytes({2, 1, 1, 1, 0})}}));
    const QString lineName = g_resourceDbase.FindRecord(RT_PHONE_LINE, 0)->GetName();
    EXPECT_EQ(Rows(1),
              (QStringList{QStringLiteral("Police Main/0/%1/0").arg(kPoliceMain), lineName + "/1/0/1"}));
    // The channel dropped again is logged but not asked for.
    spy.sent.clear();
    EXPECT_TRUE(DropView(1, police));
    EXPECT_TRUE(PatchRequests().empty());

    // Transmit with the mouse, then with the space key.
    spy.sent.clear();
    log.lines.clear();
    MetafileButton* transmit = Window(1)->TransmitButton();
    windowinput::Press(transmit, transmit->rect().center());
    RunPosted();
    windowinput::Release(transmit, transmit->rect().center());
    RunPosted();
    clock->advance(CPatchDlg::kTransmitHoldOffMs);
    transmit->setFocus();
    QTest::keyPress(transmit, Qt::Key_Space);
    RunPosted();
    // Meanwhile clicks and Alt keys are swallowed.
    QTest::mouseClick(Window(1)->CloseButton(), Qt::LeftButton);
    EXPECT_TRUE(Patch(1)->HasWindow());
    QTest::keyRelease(transmit, Qt::Key_Space);
    RunPosted();
    clock->advance(CPatchDlg::kTransmitHoldOffMs);
    EXPECT_EQ(PatchRequests(), (std::vector<SentMsg>{{PCCOP_PATCH, PatchWindowProgramBytes({0, 1, 1})},
                                                     {PCCOP_PATCH, PatchWindowProgramBytes({0, 1, 0})},
                                                     {PCCOP_PATCH, PatchWindowProgramBytes({0, 1, 1})},
                                                     {PCCOP_PATCH, PatchWindowProgramBytes({0, 1, 0})}}));
    const QString resource = LogResource(1);
    EXPECT_EQ(log.lines, (QStringList{"TX button down|" + resource, "TX button up|" + resource,
                                      "TX button down|" + resource, "TX button up|" + resource}));

    // Activation acts on release.
    spy.sent.clear();
    MetafileButton* activate = Window(1)->ActivateButton();
    windowinput::Press(activate, activate->rect().center());
    RunPosted();
    EXPECT_TRUE(PatchRequests().empty());
    windowinput::Release(activate, activate->rect().center());
    RunPosted();
    EXPECT_EQ(PatchRequests(), (std::vector<SentMsg>{{PCCOP_PATCH, PatchWindowProgramBytes({1, 1})}}));
    EXPECT_TRUE(Shows(activate, paging::ActivationPicture(1, Patch(1)->Data().ActivationState())));
    EXPECT_EQ(log.lines.back(), "Activation|" + resource);
}

TEST_F(PatchWindowProgramTest, ErrorTextClearsAfterThreeSeconds) {
    Patches().GetOrCreatePatch(2)->ShowGroupWindow();
    ASSERT_NE(Window(2), nullptr);
    // Activating an empty patch: the back-end refuses with code 12.
    MetafileButton* activate = Window(2)->ActivateButton();
    windowinput::Click(activate, activate->rect().center());
    RunPosted();
    EXPECT_EQ(Window(2)->Message()->text(), QStringLiteral("Patch is empty"));
    clock->advance(2999);
    RunPosted();
    EXPECT_EQ(Window(2)->Message()->text(), QStringLiteral("Patch is empty"));
    clock->advance(1);
    RunPosted();
    EXPECT_EQ(Window(2)->Message()->text(), QString());

    // For a closed window nothing shows and no timer starts.
    Patch(2)->OnCancel();
    Msg(COPPC_PATCH, PatchWindowProgramBytes({1, 2, 12, 0})).Dispatch();
    EXPECT_TRUE(Patch(2)->MessageText().isEmpty());
}

TEST_F(PatchWindowProgramTest, MemberDraggedOutIsRemovedAndForeignOrStaleDataIsRefused) {
    Patches().GetOrCreatePatch(3)->ShowGroupWindow();
    ChannelObjectView* police = PoliceMainView();
    ASSERT_NE(police, nullptr);
    ASSERT_TRUE(DropView(3, police));
    ASSERT_EQ(Window(3)->List()->count(), 1);

    // Drag data from another process: the same bytes under another process key.
    spy.sent.clear();
    QByteArray foreign = shell::PageObjectMimeData({police, police->parentWidget(), nullptr})
                             .data(shell::PageObjectsMimeType());
    foreign[0] = static_cast<char>(foreign[0] ^ 0x5A);
    QMimeData other;
    other.setData(shell::PageObjectsMimeType(), foreign);
    EXPECT_FALSE(DragAndDrop(Window(3), &other, Patch(3)->GetListRect().center()));
    // Drag data naming a view that no longer exists.
    LineObjectView* line = FirstLineView();
    ASSERT_NE(line, nullptr);
    auto* stale = new ChannelObjectView(police->parentWidget(), PoliceMain());
    const shell::PageObjectMimeData gone({stale, police->parentWidget(), nullptr});
    delete stale;
    EXPECT_FALSE(DragAndDrop(Window(3), &gone, Patch(3)->GetListRect().center()));
    // A view dropped beside the list adds nothing.
    const shell::PageObjectMimeData lineData({line, line->parentWidget(), nullptr});
    EXPECT_FALSE(DragAndDrop(Window(3), &lineData, Window(3)->Message()->geometry().center()));
    EXPECT_TRUE(spy.sent.empty());

    // A renamed channel shows its new name.
    PoliceMain()->SetName(QStringLiteral("Police North"));
    Patches().UpdateMemberNames(11, kPoliceMain);
    EXPECT_EQ(Window(3)->List()->item(0)->text(), QStringLiteral("Police North"));

    // The member dragged from the list and dropped outside it leaves on the back-end's answer.
    paging::TelecomMemberList* list = Window(3)->List();
    paging::TelecomGroupWindow* window = Window(3);
    const QPoint outside = window->Message()->geometry().center();
    bool inside = true;
    shell::SetNestedLoopScript([&](const shell::NestedLoop& drag) -> QAction* {
        // Dropped inside the list first: nothing; then outside it.
        inside = DragAndDrop(window, drag.data, Patch(3)->GetListRect().center());
        DragAndDrop(window, drag.data, outside);
        return nullptr;
    });
    const QPoint at = list->visualItemRect(list->item(0)).center();
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, at);
    QMouseEvent move(QEvent::MouseMove, at + QPoint(40, 0), list->viewport()->mapToGlobal(at + QPoint(40, 0)),
                     Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(list->viewport(), &move);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at + QPoint(40, 0));
    RunPosted();
    EXPECT_FALSE(inside);
    EXPECT_EQ(PatchRequests(),
              (std::vector<SentMsg>{{PCCOP_PATCH, PatchWindowProgramBytes({2, 3, 0, 0, kPoliceMain})}}));
    EXPECT_EQ(list->count(), 0);
    EXPECT_EQ(log.lines.back(), "Police North removed|" + LogResource(3));
}

TEST_F(PatchWindowProgramTest, LosingActivationReleasesTheTransmitHeldBySpace) {
    Patches().GetOrCreatePatch(4)->ShowGroupWindow();
    paging::TelecomGroupWindow* window = Window(4);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    MetafileButton* transmit = window->TransmitButton();
    transmit->setFocus();
    spy.sent.clear();
    QTest::keyPress(transmit, Qt::Key_Space);
    RunPosted();
    // Alt keys are swallowed meanwhile.
    QTest::keyClick(transmit, Qt::Key_X, Qt::AltModifier);
    EXPECT_EQ(PatchRequests(), (std::vector<SentMsg>{{PCCOP_PATCH, PatchWindowProgramBytes({0, 4, 1})}}));
    // Another window takes the activation.
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    RunPosted();
    EXPECT_EQ(PatchRequests(), (std::vector<SentMsg>{{PCCOP_PATCH, PatchWindowProgramBytes({0, 4, 1})},
                                                     {PCCOP_PATCH, PatchWindowProgramBytes({0, 4, 0})}}));
    QTest::keyRelease(transmit, Qt::Key_Space);
    RunPosted();
    EXPECT_EQ(PatchRequests().size(), 2u);
}

TEST_F(PatchWindowProgramTest, ZoomAndItemSizeChangesResizeTheWindows) {
    Patches().GetOrCreatePatch(1)->ShowGroupWindow();
    const QSize before = Window(1)->size();
    g_PatchZoom = 200;
    tavro::Link<console::ConfigSettingsLink>().SettingChanged(console::kPatchZoomSetting);
    EXPECT_EQ(Patch(1)->GetZoom(), 200);
    EXPECT_EQ(Window(1)->size(), Patch(1)->CalcMinimumSize());
    EXPECT_GT(Window(1)->width(), before.width());
    EXPECT_EQ(Window(1)->TransmitButton()->size(), Patch(1)->GetButtonSize());
    for (const auto& [size, pixels] : {std::pair{0u, 16}, std::pair{2u, 36}, std::pair{1u, 26}}) {
        g_MenuItemsSize = size;
        tavro::Link<console::ConfigSettingsLink>().SettingChanged(console::kMenuItemsSizeSetting);
        EXPECT_EQ(Window(1)->List()->iconSize(), QSize(pixels, pixels));
    }
    g_PatchZoom = 100;
}

TEST_F(PatchWindowProgramTest, AfterLogoutAndLoginThePatchesAreEmpty) {
    Patches().GetOrCreatePatch(1)->ShowGroupWindow();
    ASSERT_TRUE(DropView(1, PoliceMainView()));
    ASSERT_FALSE(Patch(1)->Data().Members().IsEmpty());
    Window(1)->grab().save(testsupport::buildDir() + QStringLiteral("/patch_window.png"));
    const QPointer<paging::TelecomGroupWindow> oldWindow = Window(1);

    testsupport::AnswerNextLogoutYes();
    testsupport::FindMenuCommand(frame, ID_CONSOLE_LOGOUT)->trigger();
    // The old session's window went with its patch, not later: it refers to the patch.
    EXPECT_TRUE(oldWindow.isNull());
    EXPECT_EQ(Patches().PatchCount(), 11);
    for (int id = 0; id <= 10; ++id) {
        EXPECT_FALSE(Patch(id)->HasWindow()) << id;
        EXPECT_TRUE(Patch(id)->Data().Members().IsEmpty()) << id;
    }
    // The login the logout starts again.
    testsupport::WhenModal([](QWidget* dialog) { AnswerLoginWithDefault(dialog); });
    for (int i = 0; i < 64; ++i)
        msgbox::QueueAnswer(IDOK);
    RunPosted();
    msgbox::ResetAnswerQueue();
    ASSERT_EQ(g_ConfigState, 3);
    Patches().GetOrCreatePatch(1)->ShowGroupWindow();
    EXPECT_EQ(Window(1)->List()->count(), 0);
}

// The patch state reaches the member channels: their features popups name the
// patch and their controls show its picture while it is on, and the transmit
// picture while the patch transmits; the activation button switches it off and on.
TEST_F(PatchWindowProgramTest, MembersShowThePatchInTheirPopupAndControl) {
    constexpr int kPoliceSouth = 26;
    ChannelObjectView* police = PoliceMainView();
    ChannelObjectView* south = nullptr;
    for (TabPage* page : doc->Pages())
        if (!south)
            south = qobject_cast<ChannelObjectView*>(page->FindObject(RT_CHANNEL, kPoliceSouth));
    ASSERT_NE(police, nullptr);
    ASSERT_NE(south, nullptr);
    doc->SetCurrentPage(qobject_cast<TabPage*>(police->parentWidget()));
    RunPosted();
    // Both controls show the patch indicator in their grid's last cell.
    for (ChannelObjectView* view : {police, south}) {
        view->Channel()->GetCurrentInterface()->m_elementLayout[CHAN_IND_PATCH] = CHAN_POS_ROW3_5;
        view->UpdateView(CHAN_UPD_ALL);
        ASSERT_NE(view->IndicatorStaticAt(CHAN_POS_ROW3_5), nullptr);
    }
    auto patchMark = [](ChannelObjectView* view) {
        IndicatorStatic* mark = view->IndicatorStaticAt(CHAN_POS_ROW3_5);
        return mark->isVisible() &&
               mark->GetPicture().sharesWith(PageObjectImageStore::Instance()->Get(PIC_patch1));
    };
    auto transmitMark = [](ChannelObjectView* view) {
        IndicatorStatic* mark = view->IndicatorStaticAt(CHAN_POS_ROW1_RIGHT);
        return mark && mark->isVisible() &&
               mark->GetPicture().sharesWith(PageObjectImageStore::Instance()->Get(PIC_tx));
    };

    QAction* item = ShownMenuItem(ID_PATCH_WINDOW_FIRST + 1);
    ASSERT_NE(item, nullptr);
    item->trigger();
    RunPosted();
    ASSERT_NE(Window(1), nullptr);
    // The first member switches the empty patch on; the second joins it.
    ASSERT_TRUE(DropView(1, police));
    ASSERT_TRUE(DropView(1, south));
    EXPECT_EQ(Patch(1)->Data().ActivationState(), 1);
    EXPECT_TRUE(patchMark(police));
    EXPECT_TRUE(patchMark(south));

    // Police Main's features popup, opened by a click in its indicator area, names
    // the patch; kept visible, it follows the patch while the operator works it.
    windowinput::Click(police, police->LayoutRects()[CHAN_POS_ROW2_1].toQRect().center());
    auto* popup = qobject_cast<ChannelFeaturesDlg*>(police->FeaturesPopup());
    ASSERT_NE(popup, nullptr);
    for (int tick = 0; tick < 20 && !popup->IsOpened(); ++tick)
        clock->advance(10);
    CButtonST* patchRow = popup->RowButton(dialogs::kRowPatchState);
    ASSERT_NE(patchRow, nullptr);
    EXPECT_EQ(patchRow->text(), QStringLiteral("In patch 1"));
    CButtonST* keep = popup->RowButton(dialogs::kRowKeepVisible);
    ASSERT_NE(keep, nullptr);
    windowinput::Click(keep, keep->rect().center());
    ASSERT_TRUE(keep->GetCheck());

    // While the patch transmits both members show the transmit picture.
    clock->advance(1000);
    MetafileButton* transmit = Window(1)->TransmitButton();
    windowinput::Press(transmit, transmit->rect().center());
    RunPosted();
    EXPECT_TRUE(transmitMark(police));
    EXPECT_TRUE(transmitMark(south));
    windowinput::Release(transmit, transmit->rect().center());
    RunPosted();
    EXPECT_FALSE(transmitMark(police));
    EXPECT_FALSE(transmitMark(south));

    // The activation button switches the patch off: its members stay listed as
    // alternates, and neither their popup nor their controls show the patch.
    clock->advance(1000);
    MetafileButton* activate = Window(1)->ActivateButton();
    windowinput::Click(activate, activate->rect().center());
    RunPosted();
    EXPECT_EQ(Patch(1)->Data().ActivationState(), 0);
    EXPECT_EQ(Window(1)->List()->count(), 2);
    ASSERT_EQ(police->FeaturesPopup(), popup);
    EXPECT_EQ(patchRow->text(), QStringLiteral("Not patched"));
    EXPECT_FALSE(patchMark(police));
    EXPECT_FALSE(patchMark(south));
    // And on again: the open popup follows.
    clock->advance(1000);
    windowinput::Click(activate, activate->rect().center());
    RunPosted();
    EXPECT_EQ(Patch(1)->Data().ActivationState(), 1);
    EXPECT_EQ(patchRow->text(), QStringLiteral("In patch 1"));
    EXPECT_TRUE(patchMark(police));
    EXPECT_TRUE(patchMark(south));
}

}  // namespace
