// The page editing dialogs through the assembled program, logged in as the
// super user with the simulator: Edit > Multiple Tab Window... and View > Non
// Visible Resources... over pages read from a configuration file.
#include "app/wiring.h"
#include "console/channel_object_dbase.h"
#include "console/console_state.h"
#include "console/function_button_records.h"
#include "console/link_state.h"
#include "console/msg.h"
#include "console/msg_types.h"
#include "console/page_object_dbase.h"
#include "console/resource_dbase.h"
#include "console/resource_types.h"
#include "foundation/console_folders.h"
#include "foundation/foundation_globals.h"
#include "foundation/hash_string.h"
#include "foundation/link.h"
#include "foundation/password_digest.h"
#include "foundation/user_config_login_manager.h"
#include "logs/ui/actlog_wnd.h"
#include "pageobjects/ui/channel_object_view.h"
#include "pageobjects/ui/indicator_static.h"
#include "pageobjects/ui/page_object_image_store.h"
#include "shell/config_page_recorder.h"
#include "shell/main_frame_rules.h"
#include "shell/message_box_style.h"
#include "shell/page_coordinate_scaler.h"
#include "shell/ui/console_doc.h"
#include "shell/ui/edit_multiple_tab_dlg.h"
#include "shell/ui/login_dialog.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/multiple_page_view.h"
#include "shell/ui/open_dialogs.h"
#include "shell/ui/out_of_page_dlg.h"
#include "shell/ui/page_object.h"
#include "shell/ui/resource_page.h"
#include "shell/ui/resources_management.h"
#include "shell/ui/tab_indicator_pictures.h"
#include "shell/view_router.h"
#include "shell/window_message.h"
#include "simulator/demo_accounts.h"
#include "tests/app/program_session_fixture.h"
#include "tests/shell/ui/menu_commands.h"
#include "tests/shell/ui/modal_driver.h"
#include "tests/shell/ui/shell_ui_fixture.h"
#include "tests/support/program_login.h"
#include "tests/support/recording_back_end.h"
#include "tests/support/shell_fakes.h"
#include "tests/support/test_support.h"
#include "tests/support/window_fakes.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMimeData>
#include <QtCore/QPointer>
#include <QtGui/QAction>
#include <QtGui/QDragMoveEvent>
#include <QtGui/QDropEvent>
#include <QtTest/QTest>
#include <QtWidgets/QDockWidget>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QTreeWidgetItem>

#include <algorithm>
#include <utility>
#include <vector>

using shell::CMainFrame;
using shell::EditMultipleTabDlg;
using shell::OutOfPageDlg;

namespace {

// Starts the assembled program against the simulator, loads a small page file written for the
// test, and works the page and resource dialogs by key strokes and mouse clicks. A modal dialog is
// driven from a callback that runs while it is open; what OK or Escape left behind is checked
// after the call returns. Results are read from the document's pages, the tab bar, the view counts
// of the records, the modified flag and the messages recorded in spy. Load has to come first,
// because it also logs in and opens layout editing. The message box answer queue and the global
// record database are shared by the helpers and the tests.
const char kPageEditingProgramUser[] = "QUARTZSUPER";
const char kPageEditingProgramPassword[] = "quartz-lattice-7";

// SetUp builds the program but does not log in, so a test starts with its own call of Load. The
// helpers for the tab dialog live here, and the resource tests further down derive from this class
// and use them too.
class PageEditingProgramTest : public ProgramSessionTest {
protected:
    void SetUp() override {
        ProgramSessionTest::SetUp();
        MakeProgram(kPageEditingProgramUser, kPageEditingProgramPassword, true);
        if (HasFatalFailure())
            return;
    }
    void TearDown() override {
        // The dialog for non-visible resources is modeless and can still be open when a failed
        // assertion ends a test early. It goes before the base class takes the program down. After
        // a normal close the pointer is null and the delete does nothing.
        delete g_pOutOfPageDlg;
        ProgramSessionTest::TearDown();
    }

    // Delivers events queued with postEvent without waiting for timers or window system input. The
    // passes are repeated so that work which a handler posts in its turn is also done before the
    // caller checks anything.
    void RunPosted() {
        for (int i = 0; i < 4; ++i)
            QCoreApplication::sendPostedEvents();
    }
    // The super user logs in with the empty configuration; layout editing is then allowed.
    void LogIn() {
        // The callback is registered before the message that opens the login dialog, because a
        // modal dialog holds its caller until it closes. Name and password are typed as keys and
        // the button is clicked, so the login takes the same path as an operator's.
        testsupport::WhenModal([](QWidget* dialog) {
            auto* login = static_cast<LoginDialog*>(dialog);
            QTest::keyClicks(login->control(LoginDialog::IDC_USER_NAME),
                             QString::fromLatin1(kPageEditingProgramUser));
            QTest::keyClicks(login->control(LoginDialog::IDC_PASSWORD),
                             QString::fromLatin1(kPageEditingProgramPassword));
            QTest::mouseClick(login->control(LoginDialog::IDC_LOGIN), Qt::LeftButton);
            auto* list = static_cast<QTreeWidget*>(login->control(LoginDialog::IDC_FILE_LIST));
            testsupport::DoubleClickItem(list, list->topLevelItem(0));
        });
        // The spare OK answers keep an unexpected box from stopping the run. Such a box is still
        // an error: the loop after RunPosted reports its text as a failure.
        for (int i = 0; i < 8; ++i)
            msgbox::QueueAnswer(IDOK);
        shell::PostWindowMessage(frame, WM_STARTLOGIN);
        RunPosted();
        for (const msgbox::AskedBox& box : msgbox::AskedBoxes())
            ADD_FAILURE() << "login box: " << box.text.toStdString();
        // Answers left over would otherwise be handed to the test's own boxes ahead of the ones it
        // queues. A queued No, for example, would wait behind several OKs.
        msgbox::ResetAnswerQueue();
        ASSERT_EQ(g_ConfigState, 3);
        ASSERT_TRUE(frame->isVisible());
        // Set by hand after the login, since the dialogs depend on it: with 0 the Make All Visible
        // button is disabled, as a later test shows.
        g_bAllowLayoutReconfig = 1;
    }
    // Writes a file of these pages (name, object sections) and the Toolbar's
    // objects, logs in and loads it. The file is written before the login, so
    // that it holds pages only.
    void Load(const std::vector<shell::ConfigPageRecorder::Page>& pages,
              const std::vector<shell::ConfigPageRecorder::Object>& toolbar = {}) {
        // Builds the file in memory from the pages in the order given, which becomes the order of
        // doc->Pages() and so the index the tests use.
        shell::ConfigPageRecorder file;
        file.tabPages = pages;
        // Slot 1 of the dock pages is the Toolbar, the same index that the tests pass to
        // GetDockWindowPage. The name is set here because the resource dialog shows it on its page
        // tab, where the tests look for "ToolBar".
        file.dockPages[1].name = QStringLiteral("ToolBar");
        file.dockPages[1].objects = toolbar;
        const QString path = dir.file("pages.dmo");
        ASSERT_TRUE(shell::WriteConfigurationFile(path, file));
        LogIn();
        ASSERT_TRUE(doc->LoadConfiguration(path));
        // Loading can post boxes that appear only when the queue runs. They are answered in
        // advance and then reported as failures, as in LogIn.
        for (int i = 0; i < 8; ++i)
            msgbox::QueueAnswer(IDOK);
        RunPosted();
        for (const msgbox::AskedBox& box : msgbox::AskedBoxes())
            ADD_FAILURE() << "posted box: " << box.text.toStdString();
        msgbox::ResetAnswerQueue();
        // Drops what the login and the load sent, so that a test sees the messages of its own
        // actions. The checks for an exact message list and for no messages at all both depend on
        // this.
        spy.sent.clear();
    }
    // Gives the names in document order exactly as stored, so a page with an empty name yields an
    // empty entry and keeps its position.
    QStringList PageNames() const {
        QStringList names;
        for (TabPage* page : doc->Pages())
            names << page->GetName();
        return names;
    }
    // Reads the raw text of the tab bar, in which an ampersand is doubled. The result therefore
    // equals PageNames() only while no name holds an ampersand: "Fire & EMS" comes back as "Fire
    // && EMS".
    QStringList TabTexts() const {
        QStringList texts;
        auto* view = qobject_cast<CMultiplePageView*>(frame->centralWidget());
        for (int i = 0; i < view->GetTabCount(); ++i)
            texts << view->TabBar()->tabText(i);
        return texts;
    }
    // The bit sets and call-director messages sent since the last clear, as (type, selector).
    std::vector<std::pair<int, int>> ShownResourceMessages() const {
        // The selector is the first payload byte, or -1 for an empty payload. The cast to unsigned
        // char keeps high bytes positive where char is signed: a byte of 0xFF gives 255 and cannot
        // be taken for the -1 of an empty message.
        std::vector<std::pair<int, int>> wire;
        for (const testsupport::SentMsg& m : spy.sent) {
            if (m.type == 41 || m.type == 201)
                wire.emplace_back(m.type,
                                  m.payload.isEmpty() ? -1 : static_cast<unsigned char>(m.payload[0]));
        }
        return wire;
    }
    // Runs Edit > Multiple Tab Window... from its menu item, with action inside the dialog.
    void EditTabs(const std::function<void(EditMultipleTabDlg*)>& action) {
        // Returns after the dialog has closed, so the action must end it itself with OK, Return or
        // Escape. What follows the call then sees the applied or discarded result.
        RunDialogCommand<EditMultipleTabDlg>(ID_MULTIPLE_TAB_WINDOW, g_pEditMultipleTabDlg, action);
    }
    // A mnemonic key: the button is pressed at once and clicked as it is released, 100 ms later.
    // The window is made active first: the offscreen platform does not give the
    // activation back when a nested dialog closes.
    static void Mnemonic(QWidget* target, Qt::Key key) {
        target->window()->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(target->window()));
        QTest::keyClick(target, key, Qt::AltModifier);
        // Waits past the 100 ms release, so that the click has taken effect when the helper
        // returns and the caller can check the list straight away.
        QTest::qWait(150);
    }
    static QListWidget* List(EditMultipleTabDlg* dialog) {
        return dialog->control<QListWidget>(EditMultipleTabDlg::IDC_PAGE_LIST);
    }
    // The button's handler runs inside this call. An answer for a box it raises, or a callback for
    // a dialog it opens, has to be in place before the click.
    static void Click(EditMultipleTabDlg* dialog, int id) {
        QTest::mouseClick(dialog->control(id), Qt::LeftButton);
    }
    // Selects by a real click in the viewport, where an item view receives its mouse events. The
    // row must be scrolled into view, because the click goes to the centre of its rectangle. The
    // focus is set to the list first, so that a mnemonic sent afterwards starts from there.
    static void SelectRow(EditMultipleTabDlg* dialog, int row) {
        QListWidget* list = List(dialog);
        list->setFocus();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(row)).center());
        ASSERT_EQ(list->currentRow(), row);
    }
    // Renames the selected tab through the rename dialog.
    static void Rename(EditMultipleTabDlg* dialog, const QString& name) {
        // Registered before the Rename button is clicked, since the rename dialog runs nested
        // inside that click. Return ends it even when the name is refused; the row then keeps its
        // old text, and the caller must have queued an answer for the error box beforehand.
        testsupport::WhenModal([name](QWidget* rename) {
            EXPECT_EQ(g_pPageRenameDlg, rename);
            auto* edit = static_cast<shell::CPageRenameDlgEx*>(rename)->control<QLineEdit>(
                shell::CPageRenameDlgEx::IDC_NEW_NAME);
            EXPECT_EQ(rename->focusWidget(), edit);
            // The picture is written to the build directory for looking at; it is not compared
            // with anything. The other grabs work the same way.
            rename->grab().save(testsupport::buildDir() + QStringLiteral("/page_rename_dlg.png"));
            // The whole old name must be selected when the dialog opens. Otherwise the typed keys
            // would be inserted into it instead of replacing it.
            EXPECT_EQ(edit->selectedText(), edit->text());
            QTest::keyClicks(edit, name);  // replaces the selected old name
            QTest::keyClick(edit, Qt::Key_Return);
        });
        Click(dialog, EditMultipleTabDlg::IDC_RENAME);
    }
};

// The rows go from Ops, Spare, Extra to Ops, Spare, Extra, Night by adding, to Ops, Reserve,
// Extra, Night by renaming, to Ops, Extra, Reserve, Night by moving up, and to Extra, Reserve,
// Night by deleting. The pages must follow in one step at OK.
TEST_F(PageEditingProgramTest, TabsAreAddedRenamedMovedAndDeletedAtOk) {
    Load({{"Ops", 100, {{150, "5 10 20"}}}, {"Spare", 100, {}}, {"Extra", 100, {}}});
    ASSERT_EQ(PageNames(), QStringList({"Ops", "Spare", "Extra"}));
    // The 5 that opens the object text "5 10 20" ties the object to channel record 5, which
    // therefore has one view after the load.
    PageObjectDbase* channel = g_resourceDbase.FindRecord(RT_CHANNEL, 5);
    ASSERT_EQ(channel->GetViewCount(), 1);
    // A QPointer turns null when its object is destroyed. Comparing it after OK proves that the
    // renamed and moved page is the same object and not a new page with the new name.
    const QPointer<TabPage> spare = doc->Pages()[1];
    doc->SetConfigModified(false);

    EditTabs([&](EditMultipleTabDlg* dialog) {
        dialog->grab().save(testsupport::buildDir() + QStringLiteral("/edit_multiple_tab_dlg.png"));
        EXPECT_EQ(dialog->windowTitle(), "Edit Multiple Tab Window");
        // A name differing from a tab's only in letter case cannot be added.
        auto* name = dialog->control<QLineEdit>(EditMultipleTabDlg::IDC_PAGE_NAME);
        EXPECT_EQ(dialog->focusWidget(), name);
        QTest::keyClicks(name, "ops");
        EXPECT_FALSE(dialog->control(EditMultipleTabDlg::IDC_ADD)->isEnabled());
        name->clear();
        QTest::keyClicks(name, "Night");
        EXPECT_TRUE(dialog->control(EditMultipleTabDlg::IDC_ADD)->isEnabled());
        // Alt+A presses Add while the focus stays in the name field. The name becomes a fourth
        // row, and the field is emptied for the next one.
        Mnemonic(name, Qt::Key_A);
        EXPECT_EQ(List(dialog)->count(), 4);
        EXPECT_TRUE(name->text().isEmpty());

        // Renaming to another tab's name in any case is refused with the box.
        SelectRow(dialog, 1);
        // The box comes up while Rename is still running, so its answer has to be queued first.
        // "EXTRA" collides with the row "Extra" because the comparison ignores case.
        msgbox::QueueAnswer(IDOK);
        Rename(dialog, "EXTRA");
        ASSERT_EQ(msgbox::AskedBoxes().size(), 1);
        EXPECT_EQ(msgbox::AskedBoxes()[0].text, "Tab name 'EXTRA' already exists.");
        EXPECT_EQ(msgbox::AskedBoxes()[0].caption, "Tab renaming - Error !");
        EXPECT_EQ(List(dialog)->item(1)->text(), "Spare");
        SelectRow(dialog, 1);
        Rename(dialog, "Reserve");
        EXPECT_EQ(List(dialog)->item(1)->text(), "Reserve");

        // Extra moves up past Reserve; then Ops, which has an object, is deleted after asking.
        SelectRow(dialog, 2);
        EXPECT_TRUE(dialog->control(EditMultipleTabDlg::IDC_MOVE_UP)->isEnabled());
        EXPECT_EQ(dialog->focusWidget(), List(dialog));
        // Alt+U moves the selected row 2 to row 1, which pushes Reserve down to row 2.
        Mnemonic(List(dialog), Qt::Key_U);
        EXPECT_EQ(List(dialog)->item(1)->text(), "Extra");
        SelectRow(dialog, 0);
        // The first click is answered with No and must leave all four rows; the second, answered
        // with Yes, removes the row. The style check confirms that No is the default button, so a
        // hasty Return does not delete a filled tab.
        msgbox::QueueAnswer(IDNO);
        Click(dialog, EditMultipleTabDlg::IDC_DELETE);
        EXPECT_EQ(List(dialog)->count(), 4);
        EXPECT_EQ(msgbox::AskedBoxes().last().text,
                  "Tab 'Ops' is not empty.\nAre you sure you want to delete it ?");
        EXPECT_EQ(msgbox::AskedBoxes().last().style, MBX_YESNO | MBX_DEFBUTTON2);
        msgbox::QueueAnswer(IDYES);
        Click(dialog, EditMultipleTabDlg::IDC_DELETE);
        EXPECT_EQ(List(dialog)->count(), 3);
        // Nothing changes before OK.
        EXPECT_EQ(PageNames(), QStringList({"Ops", "Spare", "Extra"}));
        QTest::mouseClick(dialog->control(IDOK), Qt::LeftButton);
    });

    EXPECT_EQ(PageNames(), QStringList({"Extra", "Reserve", "Night"}));
    EXPECT_EQ(TabTexts(), PageNames());
    EXPECT_EQ(doc->Pages()[1], spare.data());
    // The tab shown before may be among the deleted ones, so the page that is first in the new
    // order must be both current and visible.
    EXPECT_EQ(doc->GetCurrentPage(), doc->Pages()[0]);
    EXPECT_TRUE(doc->Pages()[0]->isVisible());
    // The deleted page takes its channel view with it, and the record must no longer count that
    // view.
    EXPECT_EQ(channel->GetViewCount(), 0);
    EXPECT_TRUE(doc->IsConfigModified());
    // The order counts as well as the content: the vectors are compared element by element, so a
    // set sent twice or out of turn fails. The pair {41, 5} is the channel set, which the test for
    // placed resources counts again.
    const std::vector<std::pair<int, int>> expected = {{41, 5}, {41, 6}, {41, 4},  {201, 0}, {41, 9},
                                                       {41, 1}, {41, 2}, {41, 10}, {41, 11}};
    EXPECT_EQ(ShownResourceMessages(), expected);
}

// Covers the two ways a name gets in: "Fire & EMS" is read from the file and "Rock & Roll" is
// typed into the dialog. Both must stay unescaped in the list and in the document.
TEST_F(PageEditingProgramTest, AnAmpersandInATabNameIsKeptAsTypedAndShownSo) {
    Load({{"Fire & EMS", 100, {}}});
    EditTabs([&](EditMultipleTabDlg* dialog) {
        EXPECT_EQ(List(dialog)->item(0)->text(), "Fire & EMS");
        auto* name = dialog->control<QLineEdit>(EditMultipleTabDlg::IDC_PAGE_NAME);
        QTest::keyClicks(name, "Rock & Roll");
        Click(dialog, EditMultipleTabDlg::IDC_ADD);
        EXPECT_EQ(List(dialog)->item(1)->text(), "Rock & Roll");
        QTest::mouseClick(dialog->control(IDOK), Qt::LeftButton);
    });
    EXPECT_EQ(PageNames(), QStringList({"Fire & EMS", "Rock & Roll"}));
    // The tab bar reads "&" as a mnemonic mark: the names reach it escaped, so
    // that they show as typed ("Rock & Roll", not "Rock _Roll").
    EXPECT_EQ(TabTexts(), QStringList({"Fire && EMS", "Rock && Roll"}));
}

// The questions about a tab show its name as typed: the box's text reads "&" as
// a mnemonic mark, as a tab does.
TEST_F(PageEditingProgramTest, TheQuestionsShowATabNameWithAnAmpersandAsTyped) {
    Load({{"Fire & EMS", 100, {{150, "5 10 20"}}}, {"Rock & Roll", 100, {}}});
    QStringList shown;
    EditTabs([&](EditMultipleTabDlg* dialog) {
        SelectRow(dialog, 0);
        // Reads the text from the box as it is displayed, in place of a queued answer. It must be
        // set up before the click that raises the box.
        testsupport::ReadNextBoxText(&shown);
        Click(dialog, EditMultipleTabDlg::IDC_DELETE);  // holds an object: asked, Escape is No
        EXPECT_EQ(List(dialog)->count(), 2);
        SelectRow(dialog, 1);
        testsupport::WhenModal([&](QWidget* rename) {
            // Set up inside the rename dialog, because the box it waits for is raised by the
            // Return key a few lines below. "fire & ems" differs from row 0 only in case and is
            // refused.
            testsupport::ReadNextBoxText(&shown);
            auto* edit = static_cast<shell::CPageRenameDlgEx*>(rename)->control<QLineEdit>(
                shell::CPageRenameDlgEx::IDC_NEW_NAME);
            QTest::keyClicks(edit, "fire & ems");
            QTest::keyClick(edit, Qt::Key_Return);
        });
        Click(dialog, EditMultipleTabDlg::IDC_RENAME);
        EXPECT_EQ(List(dialog)->item(1)->text(), "Rock & Roll");
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    EXPECT_EQ(shown, QStringList({"Tab 'Fire & EMS' is not empty.\nAre you sure you want to delete it ?",
                                  "Tab name 'fire & ems' already exists."}));
    EXPECT_EQ(PageNames(), QStringList({"Fire & EMS", "Rock & Roll"}));
}

// The tabs made again at OK show their indicator pictures as before.
TEST_F(PageEditingProgramTest, TheTabsKeepTheirIndicatorsAfterOk) {
    Load({{"Ops", 100, {{150, "5 10 20"}}}, {"Spare", 100, {}}});
    auto* view = qobject_cast<CMultiplePageView*>(frame->centralWidget());
    ASSERT_NE(view, nullptr);
    // Compares the icon on a tab with the picture that belongs to the tab's alert state at the
    // current menu size. The null checks matter: without them two missing pictures would compare
    // as equal and the test would pass with no indicator shown at all.
    const auto shows = [view](int tab) {
        const QPixmap expected = shell::TabIndicatorPicture(shell::TabIndicatorBitmap(
            view->GetTabIndicator(tab).alertState, static_cast<int>(g_MenuItemsSize)));
        const QIcon icon = view->TabBar()->tabIcon(tab);
        return !expected.isNull() && !icon.isNull() &&
               icon.pixmap(expected.size()).toImage() == expected.toImage();
    };
    ASSERT_TRUE(shows(0));
    ASSERT_TRUE(shows(1));
    // OK without any edit is enough for this test, since the tabs are made again even when no page
    // has changed.
    EditTabs([&](EditMultipleTabDlg* dialog) { QTest::mouseClick(dialog->control(IDOK), Qt::LeftButton); });
    ASSERT_EQ(view->GetTabCount(), 2);
    EXPECT_TRUE(shows(0));
    EXPECT_TRUE(shows(1));
}

// With equal names a lookup by name would find the wrong page, so the rows must stay tied to the
// page objects. Row 1 is renamed and moved up, which must give second, then first, with the
// channel object still on first.
TEST_F(PageEditingProgramTest, TwoPagesOfTheSameNameAreEditedApart) {
    Load({{"Ops", 100, {{150, "5 10 20"}}}, {"Ops", 100, {}}});
    const QPointer<TabPage> first = doc->Pages()[0];
    const QPointer<TabPage> second = doc->Pages()[1];
    EditTabs([&](EditMultipleTabDlg* dialog) {
        SelectRow(dialog, 1);
        Rename(dialog, "Second");
        SelectRow(dialog, 1);
        Mnemonic(List(dialog), Qt::Key_U);
        QTest::mouseClick(dialog->control(IDOK), Qt::LeftButton);
    });
    ASSERT_EQ(doc->PageCount(), 2);
    EXPECT_EQ(doc->Pages()[0], second.data());
    EXPECT_EQ(second->GetName(), "Second");
    EXPECT_EQ(doc->Pages()[1], first.data());
    EXPECT_EQ(first->GetName(), "Ops");
    EXPECT_EQ(first->ObjectCount(), 1);
    EXPECT_EQ(TabTexts(), QStringList({"Second", "Ops"}));

    // Deleting the empty one of two same-named pages keeps the one with the object.
    second->SetName("Ops");
    // SetName changes the page directly, past the dialog, which refuses a name already in use. The
    // tabs are rebuilt so that the bar shows two "Ops" again before the dialog opens.
    doc->RebuildTabs();
    EditTabs([&](EditMultipleTabDlg* dialog) {
        // Row 0 is now the empty page, because the first part of the test left it in front.
        SelectRow(dialog, 0);
        Click(dialog, EditMultipleTabDlg::IDC_DELETE);  // empty: nothing asked
        EXPECT_TRUE(msgbox::AskedBoxes().isEmpty());
        // With the name field empty, Return acts as OK. With a new name typed it would add a row,
        // as the Cancel test shows.
        QTest::keyClick(dialog, Qt::Key_Return);
    });
    // The pointer is null because the page object itself is destroyed at OK, not merely taken out
    // of the list.
    EXPECT_EQ(second, nullptr);
    ASSERT_EQ(doc->PageCount(), 1);
    EXPECT_EQ(doc->Pages()[0], first.data());
    EXPECT_EQ(first->ObjectCount(), 1);
}

// A page read with an empty name is a page like any other: OK keeps it with its
// objects, and renaming its row renames that page, not the next one.
TEST_F(PageEditingProgramTest, APageWithAnEmptyNameIsKeptAndRenamedAsItself) {
    Load({{"Ops", 100, {}}, {"", 100, {{150, "5 10 20"}}}, {"Extra", 100, {}}});
    ASSERT_EQ(PageNames(), QStringList({"Ops", "", "Extra"}));
    const QPointer<TabPage> blank = doc->Pages()[1];
    // Clearing the flag before the dialog lets the check afterwards show that OK without an edit
    // does not mark the configuration as modified.
    doc->SetConfigModified(false);
    EditTabs([&](EditMultipleTabDlg* dialog) {
        EXPECT_EQ(List(dialog)->count(), 3);
        QTest::mouseClick(dialog->control(IDOK), Qt::LeftButton);
    });
    EXPECT_EQ(PageNames(), QStringList({"Ops", "", "Extra"}));
    ASSERT_FALSE(blank.isNull());
    EXPECT_EQ(blank->ObjectCount(), 1);
    EXPECT_FALSE(doc->IsConfigModified());

    EditTabs([&](EditMultipleTabDlg* dialog) {
        // Row 1 is the page with the blank name. If the rows and the pages were out of step by
        // one, the new name would land on "Extra".
        SelectRow(dialog, 1);
        Rename(dialog, "Middle");
        EXPECT_EQ(List(dialog)->item(1)->text(), "Middle");
        QTest::mouseClick(dialog->control(IDOK), Qt::LeftButton);
    });
    EXPECT_EQ(PageNames(), QStringList({"Ops", "Middle", "Extra"}));
    ASSERT_FALSE(blank.isNull());
    EXPECT_EQ(doc->Pages()[1], blank.data());
    EXPECT_EQ(blank->ObjectCount(), 1);
}

TEST_F(PageEditingProgramTest, CancelLeavesThePagesAndTheLastTabCannotBeDeleted) {
    Load({{"Ops", 100, {}}, {"Spare", 100, {}}});
    doc->SetConfigModified(false);
    EditTabs([&](EditMultipleTabDlg* dialog) {
        // Enter after a new name adds it; the dialog stays.
        auto* name = dialog->control<QLineEdit>(EditMultipleTabDlg::IDC_PAGE_NAME);
        QTest::keyClicks(name, "Night");
        QTest::keyClick(name, Qt::Key_Return);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(List(dialog)->count(), 3);
        // Deletes Night and then Ops, leaving Spare as the only row. The pages hold no objects, so
        // nothing is asked. On that last row Delete must be disabled, which keeps the document
        // from ending up without a page.
        SelectRow(dialog, 2);
        Click(dialog, EditMultipleTabDlg::IDC_DELETE);
        SelectRow(dialog, 0);
        Click(dialog, EditMultipleTabDlg::IDC_DELETE);
        SelectRow(dialog, 0);
        EXPECT_FALSE(dialog->control(EditMultipleTabDlg::IDC_DELETE)->isEnabled());
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    EXPECT_EQ(PageNames(), QStringList({"Ops", "Spare"}));
    EXPECT_FALSE(doc->IsConfigModified());
    EXPECT_TRUE(spy.sent.empty());
}

// Alt with the letter of a button that is greyed (Add, Delete) types nothing into
// the name: the letter is a mnemonic, not text. Plain letters are typed as usual.
TEST_F(PageEditingProgramTest, TheMnemonicOfAGreyButtonTypesNothingIntoTheName) {
    // A single page makes Delete grey, and the empty name field makes Add grey, so neither
    // mnemonic has a button to press.
    Load({{"Ops", 100, {}}});
    EditTabs([&](EditMultipleTabDlg* dialog) {
        auto* name = dialog->control<QLineEdit>(EditMultipleTabDlg::IDC_PAGE_NAME);
        name->setFocus();
        ASSERT_FALSE(dialog->control(EditMultipleTabDlg::IDC_ADD)->isEnabled());
        ASSERT_FALSE(dialog->control(EditMultipleTabDlg::IDC_DELETE)->isEnabled());
        // Shift is tried as well, because with it the key would otherwise arrive as a capital
        // letter.
        for (Qt::KeyboardModifiers modifiers : {Qt::KeyboardModifiers(Qt::AltModifier),
                                                Qt::KeyboardModifiers(Qt::AltModifier | Qt::ShiftModifier)}) {
            QTest::keyClick(name, Qt::Key_A, modifiers);
            QTest::keyClick(name, Qt::Key_E, modifiers);
        }
        EXPECT_EQ(name->text(), QString());
        // The counter-check: the same letters without Alt do arrive, so the empty text above is
        // due to the modifier and not to a field that takes no input.
        QTest::keyClicks(name, "ae");
        EXPECT_EQ(name->text(), QStringLiteral("ae"));
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
}

// "6 900 900" puts the object on Far outside the visible area, while the one on Ops stays inside
// it. Only Far may therefore appear in the dialog at first. The Toolbar gets one object, which
// comes into play when its window is hidden.
TEST_F(PageEditingProgramTest, NonVisibleResourcesAreListedAndMadeVisible) {
    Load({{"Ops", 100, {{150, "5 10 20"}}}, {"Far", 100, {{150, "6 900 900"}}}}, {{300, "0 0 0"}});
    TabPage* far = doc->Pages()[1];
    ASSERT_EQ(far->ObjectCount(), 1);
    PageObject* lost = far->Objects()[0];
    const QString lostName = lost->GetRecord() ? lost->GetRecord()->GetName() : QString();
    // Far is made current so that the later check can show that the command switches to the first
    // page.
    doc->SetCurrentPage(far);
    doc->SetConfigModified(false);

    QAction* item = ShownMenuItem(ID_NON_VISIBLE_RESOURCES);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isEnabled());
    // The dialog is modeless, so trigger() returns while it is open and the test goes on with the
    // global pointer, without a modal callback.
    item->trigger();
    OutOfPageDlg* dialog = g_pOutOfPageDlg;
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(doc->GetCurrentPage(), doc->Pages()[0]);
    auto* tabs = dialog->control<QTabBar>(OutOfPageDlg::IDC_TABS);
    auto* names = dialog->control<QListWidget>(OutOfPageDlg::IDC_NAMES);
    ASSERT_EQ(tabs->count(), 1);
    EXPECT_EQ(tabs->tabText(0), "Far");
    ASSERT_EQ(names->count(), 1);
    EXPECT_EQ(names->item(0)->text(), lostName);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    dialog->grab().save(testsupport::buildDir() + QStringLiteral("/out_of_page_dlg.png"));

    // Layout locked: the button is disabled.
    g_bAllowLayoutReconfig = 0;
    // The flag is changed behind the dialog's back here, so the button has to be told to look at
    // it again.
    dialog->EnableMakeAllVisible();
    EXPECT_FALSE(dialog->control(OutOfPageDlg::IDC_MAKE_ALL_VISIBLE)->isEnabled());
    g_bAllowLayoutReconfig = 1;
    dialog->EnableMakeAllVisible();

    // Alt+M moves the lost object to the origin. Nothing on Far is out of sight any more, so its
    // tab and its name leave the dialog.
    Mnemonic(dialog, Qt::Key_M);
    EXPECT_EQ(lost->GetLogicalPosition(), QPoint(0, 0));
    EXPECT_EQ(tabs->count(), 0);
    EXPECT_EQ(names->count(), 0);
    EXPECT_TRUE(doc->IsConfigModified());

    // A closed Toolbar is listed whole and nothing of it moves.
    auto* toolbar = dynamic_cast<ResourcePage*>(frame->GetDockWindowPage(1));
    ASSERT_NE(toolbar, nullptr);
    ASSERT_EQ(toolbar->ObjectCount(), 1);
    const QPoint toolbarPlace = toolbar->Objects()[0]->pos();
    frame->DockWindow(shell::kDockToolbar)->hide();
    // Alt+R reads the pages again; hiding the dock window is picked up at this point. The objects
    // of a closed window are listed under its name with " [Hidden]" added.
    Mnemonic(dialog, Qt::Key_R);
    ASSERT_EQ(tabs->count(), 1);
    EXPECT_EQ(tabs->tabText(0), toolbar->GetName() + " [Hidden]");
    EXPECT_EQ(names->count(), 1);
    doc->SetConfigModified(false);
    // Moving objects would not make a hidden window visible, so the entry stays, the object keeps
    // its place and the configuration does not count as modified.
    QTest::mouseClick(dialog->control(OutOfPageDlg::IDC_MAKE_ALL_VISIBLE), Qt::LeftButton);
    EXPECT_EQ(tabs->count(), 1);
    EXPECT_EQ(toolbar->Objects()[0]->pos(), toolbarPlace);
    EXPECT_FALSE(doc->IsConfigModified());
    dialog->grab().save(testsupport::buildDir() + QStringLiteral("/out_of_page_dlg_hidden.png"));

    // The command again finds the open dialog; Escape closes and destroys it.
    shell::PostWindowMessage(frame, WM_COMMAND, ID_NON_VISIBLE_RESOURCES, 0);
    RunPosted();
    // The same pointer shows that the command reused the open dialog and did not create a second
    // one.
    EXPECT_EQ(g_pOutOfPageDlg, dialog);
    const QPointer<OutOfPageDlg> alive(dialog);
    QTest::keyClick(dialog, Qt::Key_Escape);
    // The dialog may be destroyed only after control returns to the event loop, so the test waits
    // up to a second for the pointer to clear.
    EXPECT_TRUE(QTest::qWaitFor([&] { return alive.isNull(); }, 1000));
    EXPECT_EQ(g_pOutOfPageDlg, nullptr);
}

// ---- Edit > Resources...

using shell::CResourcesManagement;

// The list items carry the address of their record in the user data of column 0. The tests compare
// these addresses and not the text, because a channel and an I/O point can have the same name.
PageObjectDbase* RecordOf(const QTreeWidgetItem* item) {
    return static_cast<PageObjectDbase*>(item->data(0, Qt::UserRole).value<void*>());
}

// Works the resource dialog, in which the upper tabs choose a category for the global list and the
// page tabs choose whose assigned list is shown. The page tabs follow the order of the pages, with
// the Toolbar next: its index is 2 with two pages and 1 with one page.
class ResourcesProgramTest : public PageEditingProgramTest {
protected:
    // Runs Edit > Resources... from its menu item, with action inside the dialog.
    void EditResources(const std::function<void(CResourcesManagement*)>& action) {
        RunDialogCommand<CResourcesManagement>(ID_RESOURCES, g_pResourcesManagement, action);
    }
    static QTreeWidget* Global(CResourcesManagement* d) {
        return d->control<QTreeWidget>(CResourcesManagement::IDC_GLOBAL_LIST);
    }
    static QTreeWidget* Assigned(CResourcesManagement* d) {
        return d->control<QTreeWidget>(CResourcesManagement::IDC_ASSIGNED_LIST);
    }
    static QTabBar* Categories(CResourcesManagement* d) {
        return d->control<QTabBar>(CResourcesManagement::IDC_CATEGORY_TABS);
    }
    static QTabBar* PageTabs(CResourcesManagement* d) {
        return d->control<QTabBar>(CResourcesManagement::IDC_PAGE_TABS);
    }
    // Selects the global items of these records in the category tab (Ctrl+click) and copies them.
    static void CopyGlobal(CResourcesManagement* d, const QList<PageObjectDbase*>& records) {
        // The category tab that lists the first record.
        QTreeWidget* list = Global(d);
        // Steps through the categories until the first record is listed. The records must
        // therefore share one category and there must be at least one; records of different kinds
        // are copied in separate calls.
        for (int tab = 0; tab < Categories(d)->count(); ++tab) {
            Categories(d)->setCurrentIndex(tab);
            bool found = false;
            for (int i = 0; i < list->topLevelItemCount(); ++i)
                found = found || RecordOf(list->topLevelItem(i)) == records.first();
            if (found)
                break;
        }
        list->setFocus();
        // Ctrl+click toggles an item, so a leftover selection would be switched off or copied
        // along with the wanted records.
        list->clearSelection();
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = list->topLevelItem(i);
            if (!records.contains(RecordOf(item)))
                continue;
            // The item's rectangle is in viewport coordinates, and a click on a row scrolled out
            // of sight would miss it.
            list->scrollToItem(item);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier,
                              list->visualItemRect(item).center());
        }
        QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
        // Catches a record that is not in the chosen category: it would be skipped silently by the
        // loop and leave the clipboard too small.
        EXPECT_EQ(d->Clipboard().size(), records.size());
    }
    // The page tab is chosen first because the paste goes to the page whose list is showing. What
    // the page refuses or already holds adds no row, so the callers check the row count
    // themselves.
    static void PasteOn(CResourcesManagement* d, int pageTab) {
        PageTabs(d)->setCurrentIndex(pageTab);
        Assigned(d)->setFocus();
        QTest::keyClick(Assigned(d), Qt::Key_V, Qt::ControlModifier);
    }
    static PageObjectDbase* Present(int type, const QString& name) {
        // Searches ids 0 to 2047 of one type for an enabled record with exactly this name and
        // returns null when there is none. Passing the type keeps a channel and an I/O point of
        // the same name apart.
        for (int id = 0; id < 2048; ++id) {
            PageObjectDbase* record = g_resourceDbase.GetRecord(type, id);
            if (record && record->GetName() == name && record->IsEnabled())
                return record;
        }
        return nullptr;
    }
    std::vector<int> SentTypes() const { return spy.types(); }
};

TEST_F(ResourcesProgramTest, CopiedResourcesArePlacedAGridStepApartAndShownOnce) {
    Load({{"Ops", 100, {}}, {"Spare", 100, {}}});
    std::vector<PageObjectDbase*> channels;
    // Takes the first three enabled channels that no page shows yet, so that the view counts
    // checked later come from this test alone.
    for (int id = 0; id < 128 && channels.size() < 3; ++id) {
        PageObjectDbase* record = g_resourceDbase.GetRecord(RT_CHANNEL, id);
        if (record && record->IsEnabled() && record->GetViewCount() == 0)
            channels.push_back(record);
    }
    ASSERT_EQ(channels.size(), 3u);
    auto* allMute = dynamic_cast<FBAllMuteDbase*>(g_resourceDbase.GetRecord(RT_ALL_MUTE, 0));
    ASSERT_NE(allMute, nullptr);
    doc->SetConfigModified(false);

    EditResources([&](CResourcesManagement* d) {
        EXPECT_EQ(PageTabs(d)->count(), 4);  // two pages, the Toolbar, the Miscellaneous Window
        EXPECT_EQ(PageTabs(d)->tabText(2), "ToolBar");
        CopyGlobal(d, {channels[0], channels[1], channels[2]});
        PasteOn(d, 0);
        EXPECT_EQ(Assigned(d)->topLevelItemCount(), 3);
        CopyGlobal(d, {allMute});
        PasteOn(d, 0);
        PasteOn(d, 0);  // already there: nothing more
        EXPECT_EQ(Assigned(d)->topLevelItemCount(), 4);
        // The Toolbar takes the function button but no channel.
        CopyGlobal(d, {channels[0]});
        // Index 2 is the Toolbar here, after the two pages. It refuses the channel, so its list
        // stays empty.
        PasteOn(d, 2);
        EXPECT_EQ(Assigned(d)->topLevelItemCount(), 0);
        d->grab().save(testsupport::buildDir() + QStringLiteral("/resources_management.png"));
        QTest::mouseClick(d->control(IDOK), Qt::LeftButton);
    });
    TabPage* page = doc->Pages()[0];
    ASSERT_EQ(page->ObjectCount(), 4);
    const int grid = g_pPageScaler->GetGridSize();
    for (int i = 1; i < 4; ++i) {
        // Compares neighbouring objects in page order. With a grid size of g the expected step is
        // (g, g); a negative part means that the placement started over at an edge, and that pair
        // is not checked.
        const QPoint step =
            page->Objects()[i]->GetLogicalPosition() - page->Objects()[i - 1]->GetLogicalPosition();
        if (step.x() >= 0 && step.y() >= 0) {  // unless it wrapped at an edge
            EXPECT_EQ(step, QPoint(grid, grid));
        }
    }
    EXPECT_EQ(channels[0]->GetViewCount(), 1);
    EXPECT_EQ(allMute->GetViewCount(), 1);
    EXPECT_TRUE(doc->IsConfigModified());
    int channelBitsets = 0;
    // Counts type 41 messages whose first byte is 5. Three channels were placed, but the set goes
    // out once for the whole OK and not once per channel.
    for (const testsupport::SentMsg& m : spy.sent)
        channelBitsets +=
            m.type == 41 && !m.payload.isEmpty() && static_cast<unsigned char>(m.payload[0]) == 5;
    EXPECT_EQ(channelBitsets, 1);

    // Removing the last All Mute view while all-mute is on switches it off at OK.
    allMute->m_nState = 1;
    spy.sent.clear();
    EditResources([&](CResourcesManagement* d) {
        QTreeWidget* list = Assigned(d);
        list->setFocus();
        list->clearSelection();
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            list->topLevelItem(i)->setSelected(RecordOf(list->topLevelItem(i)) == allMute);
        QTest::keyClick(list, Qt::Key_Delete);
        EXPECT_EQ(list->topLevelItemCount(), 3);
        QTest::keyClick(d, Qt::Key_Return);
    });
    EXPECT_EQ(page->ObjectCount(), 3);
    ASSERT_FALSE(spy.sent.empty());
    // The message that switches all-mute off must come first, ahead of whatever else OK sends for
    // the changed pages.
    EXPECT_EQ(spy.sent[0], (testsupport::SentMsg{3, {}}));
}

// OK places the new objects and leaves the operator on the page shown before.
TEST_F(ResourcesProgramTest, OkKeepsThePageThatWasShown) {
    Load({{"Ops", 100, {}}, {"Spare", 100, {}}});
    PageObjectDbase* channel = nullptr;
    for (int id = 0; id < 128 && !channel; ++id) {
        PageObjectDbase* record = g_resourceDbase.GetRecord(RT_CHANNEL, id);
        if (record && record->IsEnabled() && record->GetViewCount() == 0)
            channel = record;
    }
    ASSERT_NE(channel, nullptr);
    auto* view = qobject_cast<CMultiplePageView*>(frame->centralWidget());
    // The page is changed by a click on its tab, as the operator would do it, so that the bar and
    // the document both know the current page before the dialog opens.
    QTest::mouseClick(view->TabBar(), Qt::LeftButton, {}, view->TabBar()->tabRect(1).center());
    RunPosted();
    ASSERT_EQ(doc->GetCurrentPage(), doc->Pages()[1]);
    EditResources([&](CResourcesManagement* d) {
        CopyGlobal(d, {channel});
        PasteOn(d, 1);
        QTest::mouseClick(d->control(IDOK), Qt::LeftButton);
    });
    EXPECT_EQ(doc->Pages()[1]->ObjectCount(), 1);
    EXPECT_EQ(doc->GetCurrentPage(), doc->Pages()[1]);
    // The document, the tab bar and the visibility of both pages are checked separately, since
    // placing objects could leave one of them on another page.
    EXPECT_EQ(view->TabBar()->currentIndex(), 1);
    EXPECT_TRUE(doc->Pages()[1]->isVisible());
    EXPECT_FALSE(doc->Pages()[0]->isVisible());
}

// Both lists stand sorted ascending by name; a click on their heading neither turns the order
// round nor puts a sort arrow on it.
TEST_F(ResourcesProgramTest, BothListsStaySortedAscendingWhateverTheirHeadingIsClicked) {
    Load({{"Ops", 100, {}}});
    PageObjectDbase* first = Present(RT_CHANNEL, "Central");
    PageObjectDbase* second = Present(RT_CHANNEL, "Border Patrol");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    const auto names = [](QTreeWidget* list) {
        QStringList out;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            out << list->topLevelItem(i)->text(0);
        return out;
    };
    EditResources([&](CResourcesManagement* d) {
        // Two records are put on the page because the order of a list with fewer rows would prove
        // nothing.
        CopyGlobal(d, {first, second});
        PasteOn(d, 0);
        for (QTreeWidget* list : {Global(d), Assigned(d)}) {
            SCOPED_TRACE(list == Global(d) ? "global" : "assigned");
            ASSERT_GE(list->topLevelItemCount(), 2);
            QStringList sorted = names(list);
            // The expected order is worked out with a locale-aware comparison from the names
            // shown, so the test does not depend on which resources the simulator offers.
            std::sort(sorted.begin(), sorted.end(),
                      [](const QString& a, const QString& b) { return a.localeAwareCompare(b) < 0; });
            // The check stands before the click, so the order is confirmed after 0, 1 and 2
            // clicks. A heading that sorts would already have reversed the list at one of these
            // steps. The click lands in the middle of the heading, away from the edge that resizes
            // the column.
            for (int click = 0; click < 3; ++click) {
                EXPECT_EQ(names(list), sorted) << "after " << click << " clicks";
                EXPECT_FALSE(list->header()->isSortIndicatorShown());
                QTest::mouseClick(list->header()->viewport(), Qt::LeftButton, {},
                                  QPoint(list->header()->sectionSize(0) / 2, list->header()->height() / 2));
            }
        }
        QTest::keyClick(d, Qt::Key_Escape);
    });
}

// A channel and a general I/O point both named "Central": removing the point keeps the channel.
TEST_F(ResourcesProgramTest, RemovingTheIoPointKeepsTheChannelOfTheSameName) {
    Load({{"Ops", 100, {}}});
    PageObjectDbase* channel = Present(RT_CHANNEL, "Central");
    PageObjectDbase* point = Present(RT_GENERAL_IO, "Central");
    ASSERT_NE(channel, nullptr);
    ASSERT_NE(point, nullptr);
    EditResources([&](CResourcesManagement* d) {
        // The two records are copied one after the other, because CopyGlobal selects within a
        // single category.
        CopyGlobal(d, {channel});
        PasteOn(d, 0);
        CopyGlobal(d, {point});
        PasteOn(d, 0);
        QTest::keyClick(d, Qt::Key_Return);
    });
    ASSERT_EQ(doc->Pages()[0]->ObjectCount(), 2);
    EditResources([&](CResourcesManagement* d) {
        QTreeWidget* list = Assigned(d);
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            list->topLevelItem(i)->setSelected(RecordOf(list->topLevelItem(i)) == point);
        // In this dialog Alt+R removes the selected rows. The selection was made by record, so
        // only the point is marked although both rows read "Central".
        Mnemonic(d, Qt::Key_R);
        ASSERT_EQ(list->topLevelItemCount(), 1);
        EXPECT_EQ(RecordOf(list->topLevelItem(0)), channel);
        QTest::keyClick(d, Qt::Key_Return);
    });
    ASSERT_EQ(doc->Pages()[0]->ObjectCount(), 1);
    EXPECT_EQ(doc->Pages()[0]->Objects()[0]->GetObjectType(), RT_CHANNEL);
    EXPECT_EQ(channel->GetViewCount(), 1);
    EXPECT_EQ(point->GetViewCount(), 0);
}

// A channel's activity-log entries go with its last view and its emergencies come back with a new one.
TEST_F(ResourcesProgramTest, TheActivityLogFollowsTheChannelsLastView) {
    Load({{"Ops", 100, {{150, "5 10 20"}}}});
    testsupport::RecordingWindows windows;
    // The recorder takes the activity log's place on the link until the scope ends. It is declared
    // after windows and so is released before the recorder goes away.
    tavro::ScopedLink<console::ActLogEventsLink> actLog(&windows);
    EditResources([&](CResourcesManagement* d) {
        CopyGlobal(d, {g_resourceDbase.GetRecord(RT_CHANNEL, 5)});
        // The test selects no assigned row itself after the copy; Delete still takes channel 5 off
        // the page, as the recorded call shows.
        QTest::keyClick(Assigned(d), Qt::Key_Delete);
        QTest::keyClick(d, Qt::Key_Return);
    });
    // Only the entry calls count here (the simulator answers the bit sets with call states).
    const auto entryCalls = [&windows] {
        std::vector<std::string> calls;
        for (const std::string& call : windows.calls) {
            // rfind with position 0 matches only at the start of the string, so this is a test for
            // the prefix.
            if (call.rfind("remove entries", 0) == 0 || call.rfind("restore", 0) == 0)
                calls.push_back(call);
        }
        return calls;
    };
    EXPECT_EQ(entryCalls(), (std::vector<std::string>{"remove entries 5"}));
    EditResources([&](CResourcesManagement* d) {
        CopyGlobal(d, {g_resourceDbase.GetRecord(RT_CHANNEL, 5)});
        PasteOn(d, 0);
        QTest::keyClick(d, Qt::Key_Return);
    });
    // The recorder is not cleared between the two dialogs, so the list holds both calls. Exactly
    // one removal and one restore are allowed.
    EXPECT_EQ(entryCalls(), (std::vector<std::string>{"remove entries 5", "restore 5"}));
}

// With the program's own activity log: the removed channel's rows go, its stored emergency comes back.
TEST_F(ResourcesProgramTest, TheActivityLogLosesAndRestoresARemovedChannelsRows) {
    Load({{"Ops", 100, {{150, "5 10 20"}}}});
    ActLogWnd* window = program.ActivityLogWindow();
    ASSERT_NE(window, nullptr);
    // An emergency alarm on channel 5 from the back-end: [channel, kind, signalling, ID type, unit ID, byte,
    // event].
    Msg(COPPC_ACT_LOG_CALLER_ID_DETECT, QByteArray("\x05\x05\x00\x10\x00\x00\x00\x2A\x00\x00\x07", 11))
        .Dispatch();
    // The starting point for the rest of the test: the alarm has made one row, which has to vanish
    // with the channel's view and come back with a new one.
    ASSERT_EQ(window->Model().Rows(actlog::kAllCalls).size(), 1u);
    EditResources([&](CResourcesManagement* d) {
        CopyGlobal(d, {g_resourceDbase.GetRecord(RT_CHANNEL, 5)});
        QTest::keyClick(Assigned(d), Qt::Key_Delete);
        QTest::keyClick(d, Qt::Key_Return);
    });
    EXPECT_TRUE(window->Model().Rows(actlog::kAllCalls).empty());
    EditResources([&](CResourcesManagement* d) {
        CopyGlobal(d, {g_resourceDbase.GetRecord(RT_CHANNEL, 5)});
        PasteOn(d, 0);
        QTest::keyClick(d, Qt::Key_Return);
    });
    QCoreApplication::sendPostedEvents();
    // Fatal on a wrong count, because the next line reads row 0. The emergency list is checked
    // too, since the restored alarm belongs in both lists.
    ASSERT_EQ(window->Model().Rows(actlog::kAllCalls).size(), 1u);
    EXPECT_EQ(window->Model().Rows(actlog::kAllCalls)[0].cells[actlog::kColType], "Emerg Alarm");
    EXPECT_EQ(window->Model().Rows(actlog::kEmergencyList).size(), 1u);
}

// A channel's transmit state from the simulator after its views were moved to
// another page, removed, and had their tab deleted: the status reaches every
// view of the channel still on the pages, and only those.
TEST_F(ResourcesProgramTest, StatusReachesTheViewsLeftAfterMovesAndDeletions) {
    // The transmit indicator shows only with its picture: the built program's pictures.
    PageObjectImageStore::Instance()->LoadAllFrom(testsupport::buildDir() + QStringLiteral("/app/EMF"));
    // The image store is a single instance shared by the whole test program. Restoring it in a
    // destructor puts the default pictures back even when a failed ASSERT leaves the test early.
    struct DefaultPictures {
        ~DefaultPictures() { PageObjectImageStore::Instance()->LoadAll(); }
    } restore;
    // Channel 5 starts on Ops and Spare; channel 6 is on all three pages, so that the views of
    // channel 5 have neighbours that must not be mixed up with them.
    Load({{"Ops", 100, {{150, "5 10 20"}, {150, "6 60 20"}}},
          {"Spare", 100, {{150, "6 10 20"}, {150, "5 60 20"}}},
          {"Extra", 100, {{150, "6 10 20"}}}});
    auto* channel = dynamic_cast<ChannelObjectDbase*>(g_resourceDbase.GetRecord(RT_CHANNEL, 5));
    ASSERT_NE(channel, nullptr);
    // Per page, whether each view of channel 5 shows the transmit indicator.
    const auto keyed = [&] {
        QStringList shown;
        for (TabPage* page : doc->Pages()) {
            for (PageObject* object : page->Objects()) {
                // Objects of other kinds give null here and are skipped, as are the views of other
                // channels. The indicator is asked whether it is visible relative to its page, so
                // a page on a tab that is not showing counts as well.
                auto* view = qobject_cast<ChannelObjectView*>(object);
                if (view && view->Channel() == channel)
                    shown << page->GetName() + (view->IndicatorStaticAt(1)->isVisibleTo(page)
                                                    ? QStringLiteral(" keyed")
                                                    : QStringLiteral(" idle"));
            }
        }
        return shown;
    };
    // The posted events are run after the call, so that the simulator's answer has reached the
    // views before keyed() reads them.
    const auto transmit = [&](int on) {
        channel->Transmit(on);
        RunPosted();
    };
    transmit(1);
    EXPECT_EQ(keyed(), QStringList({"Ops keyed", "Spare keyed"}));
    transmit(0);
    EXPECT_EQ(keyed(), QStringList({"Ops idle", "Spare idle"}));

    // Moved from Ops to Extra (behind the channel there), then gone from Spare.
    EditResources([&](CResourcesManagement* d) {
        PageTabs(d)->setCurrentIndex(0);
        CopyGlobal(d, {channel});
        // Channel 5 is added to Extra and then deleted from Ops. The pages go from Ops 5 6, Spare
        // 6 5, Extra 6 to Ops 6, Spare 6 5, Extra 6 5, which leaves two views of channel 5.
        PasteOn(d, 2);
        PageTabs(d)->setCurrentIndex(0);
        QTreeWidget* list = Assigned(d);
        list->setFocus();
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            list->topLevelItem(i)->setSelected(RecordOf(list->topLevelItem(i)) == channel);
        QTest::keyClick(list, Qt::Key_Delete);
        QTest::keyClick(d, Qt::Key_Return);
    });
    ASSERT_EQ(channel->GetViewCount(), 2);
    transmit(1);
    EXPECT_EQ(keyed(), QStringList({"Spare keyed", "Extra keyed"}));
    transmit(0);

    // The Spare tab goes with its views.
    EditTabs([&](EditMultipleTabDlg* dialog) {
        SelectRow(dialog, 1);
        // Spare still holds objects, so deleting it raises the question, and the answer has to be
        // waiting before the click.
        msgbox::QueueAnswer(IDYES);
        Click(dialog, EditMultipleTabDlg::IDC_DELETE);
        QTest::mouseClick(dialog->control(IDOK), Qt::LeftButton);
    });
    ASSERT_EQ(PageNames(), QStringList({"Ops", "Extra"}));
    // Only the view on Extra is left. A view of the deleted page that was still registered would
    // show up in this count before the next status is sent.
    ASSERT_EQ(channel->GetViewCount(), 1);
    transmit(1);
    EXPECT_EQ(keyed(), QStringList({"Extra keyed"}));
    transmit(0);
    EXPECT_EQ(keyed(), QStringList({"Extra idle"}));
}

// Dragged onto the Toolbar's tab: a channel is refused, a function button accepted, the call director
// refused.
TEST_F(ResourcesProgramTest, TheToolbarTabTakesOnlyWhatTheToolbarMayHold) {
    Load({{"Ops", 100, {}}});
    PageObjectDbase* allMute = g_resourceDbase.GetRecord(RT_ALL_MUTE, 0);
    PageObjectDbase* callDirector = g_resourceDbase.GetRecord(RT_CALL_DIRECTOR, 0);
    ASSERT_NE(allMute, nullptr);
    ASSERT_NE(callDirector, nullptr);
    EditResources([&](CResourcesManagement* d) {
        QTabBar* tabs = PageTabs(d);
        const QPoint toolbarTab = tabs->tabRect(1).center();
        ASSERT_EQ(tabs->tabText(1), "ToolBar");
        // What the drop target answers while a drag passes over the Toolbar's tab.
        CopyGlobal(d, {g_resourceDbase.GetRecord(RT_CHANNEL, 5)});
        // The answer depends on what was copied last, so the copy before each question stands for
        // the dragged resources.
        EXPECT_FALSE(d->CanDropOnAssigned(tabs, toolbarTab));
        // The same channel is accepted over the Ops tab, so the refusal comes from the Toolbar and
        // not from the channel.
        EXPECT_TRUE(d->CanDropOnAssigned(tabs, tabs->tabRect(0).center()));
        CopyGlobal(d, {callDirector});
        EXPECT_FALSE(d->CanDropOnAssigned(tabs, toolbarTab));
        CopyGlobal(d, {allMute});
        EXPECT_TRUE(d->CanDropOnAssigned(tabs, toolbarTab));
        // A drop on a tab also brings that tab to the front, so the assigned list checked next is
        // the Toolbar's.
        d->DropAt(tabs, toolbarTab);
        EXPECT_EQ(tabs->currentIndex(), 1);
        ASSERT_EQ(Assigned(d)->topLevelItemCount(), 1);
        EXPECT_EQ(RecordOf(Assigned(d)->topLevelItem(0)), allMute);
        QTest::keyClick(d, Qt::Key_Return);
    });
    auto* toolbar = dynamic_cast<ResourcePage*>(frame->GetDockWindowPage(1));
    ASSERT_NE(toolbar, nullptr);
    ASSERT_EQ(toolbar->ObjectCount(), 1);
    EXPECT_EQ(toolbar->Objects()[0]->GetObjectType(), RT_ALL_MUTE);
}

// A live update of kind 7 changes nothing; kind 9 shows the notice, and Yes applies the dialog.
TEST_F(ResourcesProgramTest, ARelevantLiveUpdateAsksAndYesApplies) {
    Load({{"Ops", 100, {{150, "5 10 20"}}}});
    EditResources([&](CResourcesManagement* d) {
        QTest::keyClick(Assigned(d), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(Assigned(d), Qt::Key_Delete);
        // Sent and not posted, so the dialog has handled the message by the time the next line
        // looks for a box.
        shell::SendWindowMessage(d, WM_LIVEUPDATE_CHANGED, 7, 0);
        EXPECT_TRUE(msgbox::AskedBoxes().isEmpty());
        EXPECT_TRUE(d->isVisible());
        // Queued first because the box comes up inside the send. Yes closes the dialog as OK does,
        // so this action ends without a key or click of its own.
        msgbox::QueueAnswer(IDYES);
        shell::SendWindowMessage(d, WM_LIVEUPDATE_ADDED, 9, 0);
        EXPECT_EQ(msgbox::AskedBoxes().size(), 1);
    });
    // The object was deleted only in the dialog's list. Its absence from the page shows that Yes
    // applied the pending edit.
    EXPECT_EQ(doc->Pages()[0]->ObjectCount(), 0);
}

TEST_F(ResourcesProgramTest, CancelChangesAndSendsNothing) {
    Load({{"Ops", 100, {{150, "5 10 20"}}}});
    doc->SetConfigModified(false);
    EditResources([&](CResourcesManagement* d) {
        QTest::keyClick(Assigned(d), Qt::Key_A, Qt::ControlModifier);
        // Cutting empties the dialog's list at once, but the page must keep its object, because
        // Escape throws the edit away.
        QTest::keyClick(Assigned(d), Qt::Key_X, Qt::ControlModifier);
        EXPECT_EQ(Assigned(d)->topLevelItemCount(), 0);
        QTest::keyClick(d, Qt::Key_Escape);
    });
    EXPECT_EQ(doc->Pages()[0]->ObjectCount(), 1);
    EXPECT_FALSE(doc->IsConfigModified());
    EXPECT_TRUE(spy.sent.empty());
}

}  // namespace
