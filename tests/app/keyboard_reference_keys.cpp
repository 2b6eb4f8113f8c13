/*
 * Presses keys in the running console and keeps for the reference only those whose effect showed.
 * Check runs the areas one after another on one frame and one document; an area brings up its page
 * or dialog, presses mostly through PressOn and hands the outcome to Keep, which adds a row or
 * fails the test. m_keys collects the rows and m_shortcutSteps the account of the shortcut dialog,
 * so Text and ShortcutDialogText have their content only after Check. A fatal assertion ends its
 * own area and the next one still runs. CheckShortcutDialog needs a console without assigned keys
 * and takes its own key away again at the end.
 */
#include "tests/app/keyboard_reference_keys.h"

#include "console/msg_types.h"
#include "console/resource_types.h"
#include "dialogs/ui/channel_alias_page.h"
#include "dialogs/ui/channel_config_sheet.h"
#include "foundation/console_folders.h"
#include "logs/ui/caller_id_cell_editors.h"
#include "logs/ui/caller_id_dialog.h"
#include "pageobjects/ui/channel_object_view.h"
#include "pageobjects/ui/list_ctrl.h"
#include "paging/paging_globals.h"
#include "paging/ui/manual_page_dlg.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "shell/message_box_style.h"
#include "shell/shortcut_table.h"
#include "shell/ui/about_dlg.h"
#include "shell/ui/console_doc.h"
#include "shell/ui/help_window.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/open_dialogs.h"
#include "shell/ui/resource_page.h"
#include "shell/ui/resources_management.h"
#include "shell/ui/shortcut_dlg.h"
#include "shell/window_message.h"
#include "tests/app/keyboard_reference.h"
#include "tests/app/session_window_rows.h"
#include "tests/shell/ui/menu_commands.h"
#include "tests/support/recording_back_end.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtGui/QWindow>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QTextBrowser>
#include <QtWidgets/QTreeWidget>

#include <gtest/gtest.h>

namespace keyboardref {
namespace {

// Delivers what is queued without waiting for timers. Deferred deletes are asked for by name,
// because a plain sendPostedEvents may leave them for the event loop to handle later. Handling one
// event can post another, as when a close posts a delete, hence several rounds.
void Settle() {
    for (int i = 0; i < 4; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A key as the window system delivers it: to the focus widget of target's window.
void PressOn(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* window = target->window();
    EXPECT_TRUE(Activate(window));
    target->setFocus(Qt::OtherFocusReason);
    // The key may close the window and Settle may then delete it, so neither window nor target is
    // used after this line.
    QTest::keyClick(window->windowHandle(), key, modifiers);
    Settle();
}

// The page object the focus is in, if any.
PageObject* FocusObject() {
    // Goes up from the focus widget, so a focus in a button inside an object counts as the
    // object's own.
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget()) {
        if (auto* object = dynamic_cast<PageObject*>(w))
            return object;
    }
    return nullptr;
}

// The first channel shown on a page, with its page.
ChannelObjectView* FirstChannel(shell::CConsoleDoc* doc, TabPage** page) {
    // page is written only together with a found channel and stays as it was when null is
    // returned. GetNextPage takes no argument, so the document itself holds the position of the
    // walk, and no second walk may be started inside this one.
    for (TabPage* tab = doc->GetFirstPage(); tab; tab = doc->GetNextPage()) {
        for (PageObject* object : tab->Objects()) {
            if (auto* channel = qobject_cast<ChannelObjectView*>(object)) {
                *page = tab;
                return channel;
            }
        }
    }
    return nullptr;
}

// Runs body inside the modal dialog that the command's menu item opens.
void InsideCommand(shell::CMainFrame* frame, int command, const std::function<void(QWidget*)>& body) {
    // trigger does not return until the modal run is over, so body has to run from inside it;
    // InsideModalOrAfter sees to that.
    QAction* item = testsupport::ShownMenuItem(frame, command);
    ASSERT_TRUE(item && item->isEnabled()) << command;
    // The assertion on dialog leaves only the lambda it stands in, so ran tells the outer function
    // whether a dialog was really there.
    bool ran = false;
    sessionwindows::InsideModalOrAfter([&] { item->trigger(); },
                                       [&](QWidget* dialog) {
                                           ASSERT_NE(dialog, nullptr) << command << " opened no modal dialog";
                                           ran = true;
                                           EXPECT_TRUE(Activate(dialog));
                                           body(dialog);
                                           // A fatal assertion in body returns from body alone, so
                                           // this still runs and ends the modal run, which would
                                           // otherwise go on with nobody to close the dialog.
                                           if (dialog->isVisible())
                                               static_cast<QDialog*>(dialog)->reject();
                                       });
    EXPECT_TRUE(ran);
    Settle();
}

}  // namespace

// A key that did not do its work gets no row and fails the test with its place, its name and
// failure. The failure is not fatal, so the remaining keys are still tried.
void CheckedKeys::Keep(bool shown, const CheckedKey& key, const char* failure) {
    if (shown)
        m_keys.push_back(key);
    else
        ADD_FAILURE() << key.where.toStdString() << ", " << key.key.toStdString() << ": " << failure;
}

void CheckedKeys::Check(shell::CMainFrame* frame, shell::CConsoleDoc* doc,
                        testsupport::RecordingBackEnd& spy) {
    // The three pointers are the caller's objects, which have to outlive the checks. The lists are
    // emptied, so a second call does not add the same rows again.
    m_frame = frame;
    m_doc = doc;
    m_spy = &spy;
    m_keys.clear();
    m_shortcutSteps.clear();
    CheckPages();
    CheckChannel();
    CheckHelp();
    CheckResources();
    CheckChannelSheet();
    CheckManualPage();
    CheckCallerId();
    CheckShortcutDialog();
}

void CheckedKeys::CheckPages() {
    const QList<TabPage*>& pages = m_doc->Pages();
    // With one page there would be no next page to show, and the checks below could not tell a
    // working key from a dead one.
    ASSERT_GE(pages.size(), 2) << "default.dmo has one page";
    m_doc->SetCurrentPage(pages.front());
    Settle();
    TabPage* page = nullptr;
    ChannelObjectView* channel = FirstChannel(m_doc, &page);
    ASSERT_NE(channel, nullptr);
    m_doc->SetCurrentPage(page);
    Settle();
    // The channel's page is the starting point and needs a page after it: with the channel on page
    // 0, Ctrl+Page Down has to give 1 and Ctrl+Page Up has to bring back 0.
    const int first = m_doc->CurrentPageIndex();
    PressOn(channel, Qt::Key_PageDown, Qt::ControlModifier);
    Keep(m_doc->CurrentPageIndex() == first + 1,
         {QStringLiteral("the pages"), QStringLiteral("Ctrl+Page Down"),
          QStringLiteral("shows the next page")},
         "the next page did not show");
    // The way back is pressed where the focus is now, since channel belongs to the page just left.
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    PressOn(focus, Qt::Key_PageUp, Qt::ControlModifier);
    Keep(m_doc->CurrentPageIndex() == first,
         {QStringLiteral("the pages"), QStringLiteral("Ctrl+Page Up"),
          QStringLiteral("shows the previous page")},
         "the previous page did not show");
    // The last page stays.
    m_doc->SetCurrentPage(pages.back());
    Settle();
    // Pressed on the page itself, because the last page need not hold a channel.
    PressOn(m_doc->GetCurrentPage(), Qt::Key_PageDown, Qt::ControlModifier);
    Keep(m_doc->GetCurrentPage() == pages.back(),
         {QStringLiteral("the pages"), QStringLiteral("Ctrl+Page Down on the last page"),
          QStringLiteral("nothing (the pages do not wrap round)")},
         "the pages wrapped round");

    // The arrows between the objects of a page: each moves the focus from some
    // object of the page to another that lies that way.
    m_doc->SetCurrentPage(page);
    Settle();
    // Centres are mapped to the window, so objects with different parents can be compared.
    const auto centre = [](const QWidget* w) { return w->mapTo(w->window(), w->rect().center()); };
    QStringList moving;
    for (const auto& [key, name] :
         {std::pair{Qt::Key_Left, QStringLiteral("Left")}, std::pair{Qt::Key_Right, QStringLiteral("Right")},
          std::pair{Qt::Key_Up, QStringLiteral("Up")}, std::pair{Qt::Key_Down, QStringLiteral("Down")}}) {
        // Tries object after object until one of them shows the arrow at work, then goes on to the
        // next arrow. An arrow that moves nothing from any object is left out of the name list:
        // with only Left and Right at work the row reads "Left, Right".
        for (PageObject* from : page->Objects()) {
            if (!from->isVisible())
                continue;
            PressOn(from, key);
            PageObject* to = FocusObject();
            // No page object with the focus, or the same one as before, says nothing about the
            // key, as there may be no neighbour on that side.
            if (!to || to == from)
                continue;
            const QPoint a = centre(from);
            const QPoint b = centre(to);
            // y grows downwards, so Up has to end at a smaller y. A focus that went some other way
            // does not count for the arrow.
            const bool thatWay =
                (key == Qt::Key_Left && b.x() < a.x()) || (key == Qt::Key_Right && b.x() > a.x()) ||
                (key == Qt::Key_Up && b.y() < a.y()) || (key == Qt::Key_Down && b.y() > a.y());
            if (thatWay) {
                moving << name;
                break;
            }
        }
    }
    // One arrow that works is enough to keep the row, since the row names only those that did.
    Keep(!moving.isEmpty(),
         {QStringLiteral("a page object"), moving.join(QStringLiteral(", ")),
          QStringLiteral("moves the focus to the nearest object of the page that way")},
         "no arrow moved the focus to another object of the page");
}

void CheckedKeys::CheckChannel() {
    TabPage* page = nullptr;
    ChannelObjectView* channel = FirstChannel(m_doc, &page);
    ASSERT_NE(channel, nullptr);
    m_doc->SetCurrentPage(page);
    Settle();
    const QString where = QStringLiteral("a channel");
    // The features popup, and Escape in it.
    for (const auto& [key, modifiers, name] :
         {std::tuple{Qt::Key_Menu, Qt::KeyboardModifiers(), QStringLiteral("Application (menu key)")},
          std::tuple{Qt::Key_F10, Qt::KeyboardModifiers(Qt::ShiftModifier), QStringLiteral("Shift+F10")}}) {
        // Both keys are to open the same popup, so each round starts from the channel with the
        // popup of the round before closed.
        PressOn(channel, key, modifiers);
        const QPointer<QWidget> popup = channel->FeaturesPopup();
        Keep(popup && popup->isVisible(), {where, name, QStringLiteral("opens the channel's features popup")},
             "no features popup opened");
        // Without a popup there is nothing to press Escape in. Keep has reported the missing popup
        // by then, and the other key is still tried.
        if (!popup)
            continue;
        EXPECT_TRUE(Activate(popup));
        QTest::keyClick(popup->windowHandle(), Qt::Key_Escape);
        Settle();
        // Escape is pressed in both rounds, but only the Shift+F10 round reports it, so that the
        // table has the row once.
        if (name.startsWith(QLatin1String("Shift")))
            Keep(
                popup.isNull() || !popup->isVisible(),
                {QStringLiteral("the features popup"), QStringLiteral("Escape"), QStringLiteral("closes it")},
                "the popup stayed open");
        // A popup that Escape left open would still be visible in the next round and pass for one
        // that the next key opened.
        if (popup)
            popup->close();
        Settle();
    }
    // Space on the transmit button: transmits while it is held.
    QWidget* transmit = channel->TransmitButton();
    ASSERT_NE(transmit, nullptr);
    EXPECT_TRUE(Activate(transmit->window()));
    transmit->setFocus(Qt::OtherFocusReason);
    // Emptied, so that the indexes into sent count from the key press on.
    m_spy->sent.clear();
    // Press and release are sent apart, with Settle between them, so that the messages of each can
    // be told from the other.
    QTest::keyPress(transmit->window()->windowHandle(), Qt::Key_Space);
    Settle();
    const std::size_t onPress = m_spy->sent.size();
    QTest::keyRelease(transmit->window()->windowHandle(), Qt::Key_Space);
    Settle();
    // Counts the channel commands in the half-open range from from to to. With 3 messages sent by
    // the press and 5 in all, the press has 0 to 2 and the release 3 and 4. Messages of other
    // types do not count.
    const auto commands = [this](std::size_t from, std::size_t to) {
        int n = 0;
        for (std::size_t i = from; i < to && i < m_spy->sent.size(); ++i)
            n += m_spy->sent[i].type == PCCOP_CHANNEL_COMMAND;
        return n;
    };
    // Both halves need a command of their own. A button that acted just once, on the press or on
    // the release, would fail here.
    Keep(commands(0, onPress) >= 1 && commands(onPress, m_spy->sent.size()) >= 1,
         {QStringLiteral("a channel's transmit button"), QStringLiteral("Space (held)"),
          QStringLiteral("transmits while the key is held, as a held click does")},
         "no channel command on the press and on the release");
}

void CheckedKeys::CheckHelp() {
    TabPage* page = nullptr;
    ChannelObjectView* channel = FirstChannel(m_doc, &page);
    ASSERT_NE(channel, nullptr);
    m_doc->SetCurrentPage(page);
    Settle();
    // A help window that is already open would make the check below pass whatever F1 does.
    if (shell::HelpWindow* help = m_frame->GetHelpWindow())
        help->hide();
    PressOn(channel, Qt::Key_F1);
    // Asked for again, as F1 may have created it.
    shell::HelpWindow* help = m_frame->GetHelpWindow();
    const bool shown = help && help->isVisible();
    Keep(shown,
         {QStringLiteral("the console's window"), QStringLiteral("F1"),
          QStringLiteral("shows the help page of the window that has the focus")},
         "no help shown");
    if (!shown)
        return;
    // Pressed on the browser inside the window, so Escape has to work while the focus is in the
    // text of the page.
    QTest::keyClick(help->Browser(), Qt::Key_Escape);
    Settle();
    Keep(!help->isVisible(),
         {QStringLiteral("the help window"), QStringLiteral("Escape"), QStringLiteral("closes it")},
         "the help window stayed open");
}

void CheckedKeys::CheckResources() {
    // Everything in this function runs inside the dialog's modal run; InsideCommand rejects the
    // dialog afterwards if it is still shown.
    InsideCommand(m_frame, ID_RESOURCES, [this](QWidget* dialog) {
        auto* resources = qobject_cast<shell::CResourcesManagement*>(dialog);
        ASSERT_NE(resources, nullptr);
        auto* tabs = resources->control<QTabBar>(shell::CResourcesManagement::IDC_PAGE_TABS);
        auto* list = resources->control<QTreeWidget>(shell::CResourcesManagement::IDC_ASSIGNED_LIST);
        ASSERT_TRUE(tabs && list);
        ASSERT_GE(tabs->count(), 2);
        // Tab and Shift+Tab between the controls of a dialog.
        auto* global = resources->control<QTreeWidget>(shell::CResourcesManagement::IDC_GLOBAL_LIST);
        ASSERT_NE(global, nullptr);
        // Tab is tried between two real controls, starting at the global list. Where it leads is
        // not fixed; the check asks only that the focus leaves the list and that Shift+Tab finds
        // the way back.
        PressOn(global, Qt::Key_Tab);
        QWidget* moved = QApplication::focusWidget();
        // Qt delivers Shift+Tab as Key_Backtab with the Shift modifier, so it is sent in that
        // form. When Tab left no focus at all, the list stands in as the target and the check
        // below fails on moved.
        PressOn(moved ? moved : global, Qt::Key_Backtab, Qt::ShiftModifier);
        Keep(moved && moved != global && QApplication::focusWidget() == global,
             {QStringLiteral("a dialog"), QStringLiteral("Tab, Shift+Tab"),
              QStringLiteral("moves to the next, the previous control")},
             "the focus did not move on and back");
        const QString where = QStringLiteral("Resources, the list of a page's objects");
        // Set directly, since only the starting point matters here. The presses below build on one
        // another and take the index from 0 to 1, 0, 1 and back to 0.
        tabs->setCurrentIndex(0);
        PressOn(list, Qt::Key_PageDown, Qt::ControlModifier);
        Keep(tabs->currentIndex() == 1,
             {where, QStringLiteral("Ctrl+Page Down"), QStringLiteral("shows the next page's tab")},
             "the next tab did not show");
        PressOn(list, Qt::Key_PageUp, Qt::ControlModifier);
        Keep(tabs->currentIndex() == 0,
             {where, QStringLiteral("Ctrl+Page Up"), QStringLiteral("shows the previous page's tab")},
             "the previous tab did not show");
        // next is noted at once, because the second key is to bring the index back to 0, where a
        // dead pair of keys would have left it as well.
        PressOn(list, Qt::Key_Tab, Qt::ControlModifier);
        const bool next = tabs->currentIndex() == 1;
        PressOn(list, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        Keep(next && tabs->currentIndex() == 0,
             {where, QStringLiteral("Ctrl+Tab, Ctrl+Shift+Tab"),
              QStringLiteral("the same, next and previous")},
             "Ctrl+Tab did not switch the tabs");
    });
}

namespace {

// The row of the shortcut dialog's command list that holds path; -1 when none.
int CommandRow(QListWidget* commands, const QString& path) {
    // The text has to match the whole menu path. The -1 of a failed search is caught by ClickRow.
    for (int row = 0; row < commands->count(); ++row) {
        if (commands->item(row)->text() == path)
            return row;
    }
    return -1;
}

void ClickRow(QListWidget* list, int row) {
    // A failed assertion leaves only ClickRow, so the caller goes on with whatever row was chosen
    // before, and its own checks then fail as well.
    ASSERT_GE(row, 0);
    ASSERT_LT(row, list->count());
    // An item view gets its mouse events on the viewport, and visualItemRect is in the viewport's
    // coordinates.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

}  // namespace

void CheckedKeys::CheckManualPage() {
    QAction* item = testsupport::ShownMenuItem(m_frame, ID_MANUAL_PAGE);
    ASSERT_TRUE(item && item->isEnabled());
    // This dialog is not modal: trigger returns and the dialog stays open, reached through the
    // global pointer, so InsideCommand is not needed.
    item->trigger();
    Settle();
    CManualPageDlg* dialog = g_pManualPageDlg;
    ASSERT_TRUE(dialog && dialog->isVisible());
    auto* code = dialog->control<QLineEdit>(CManualPageDlg::IDC_PAGE_CODE);
    ASSERT_NE(code, nullptr);
    // Typed on the tabs (where the focus starts) and on the code alike.
    QWidget* tabs = dialog->control(CManualPageDlg::IDC_FORMAT_TABS);
    ASSERT_NE(tabs, nullptr);
    const QString where =
        QStringLiteral("Manual Page, anywhere but in the drop-down lists and the alias list");
    // Emptied so that the code is exactly "2" after one digit. The digit is pressed with the focus
    // on the tabs, so it reaches the code only if the dialog passes it on.
    code->clear();
    PressOn(tabs, Qt::Key_2);
    // Kept before Backspace takes it away again; the check below needs both the digit and the
    // empty field after it.
    const QString typed = code->text();
    PressOn(code, Qt::Key_Backspace);
    Keep(typed == QStringLiteral("2") && code->text().isEmpty(),
         {where, QStringLiteral("a digit, Backspace"),
          QStringLiteral("a digit presses its key of the keypad, Backspace presses Back")},
         "the typed digit did not reach the code, or Backspace did not take it back");
    // Space is the focused control's, as in any dialog: on a key it presses the key.
    QWidget* two = dialog->control(CManualPageDlg::IDC_KEY_2);
    // The code is empty again at this point, so one press of this key by Space has to give exactly
    // "2".
    ASSERT_NE(two, nullptr);
    PressOn(two, Qt::Key_Space);
    // Read before the dialog is closed by the next key.
    const bool pressed = code->text() == QStringLiteral("2");
    PressOn(dialog->control(CManualPageDlg::IDC_CLOSE), Qt::Key_Space);
    Keep(pressed && !dialog->isVisible(),
         {QStringLiteral("Manual Page, a key of the keypad, a button"), QStringLiteral("Space"),
          QStringLiteral("presses it: a key adds its character to the code, Close closes the dialog")},
         "Space did not press the focused key or Close");
}

void CheckedKeys::CheckCallerId() {
    QAction* item = testsupport::ShownMenuItem(m_frame, ID_CALLER_ID);
    ASSERT_TRUE(item && item->isEnabled());
    item->trigger();
    Settle();
    auto* window = qobject_cast<CallerIDDialog*>(g_pCallerIDDialog);
    ASSERT_TRUE(window && window->isVisible());
    // Lists the aliases, since the checks below need at least two rows: Down has to have a second
    // one to go to.
    QTest::mouseClick(window->control(CallerIDDialog::IDC_LIST_ALL), Qt::LeftButton);
    Settle();
    QTableWidget* grid = window->Grid();
    const QString where = QStringLiteral("Caller ID, the list of aliases");
    const QString first = window->CellText(0, CallerIDDialog::kAliasColumn);
    ASSERT_FALSE(first.isEmpty());
    // Starts from the first row: Down has to mark row 1 as the current one and Up row 0 again.
    // down is noted in between, as the second press undoes the first.
    PressOn(grid, Qt::Key_Down);
    const bool down = window->RowMarker(1) == CallerIDDialog::Marker::Current;
    PressOn(grid, Qt::Key_Up);
    Keep(down && window->RowMarker(0) == CallerIDDialog::Marker::Current,
         {where, QStringLiteral("Up, Down"), QStringLiteral("move between the rows")},
         "the arrows did not move between the rows");
    // A character typed on the chosen cell starts its editor with it.
    PressOn(grid, Qt::Key_C);
    // The letter that opens the editor has to arrive in it too, in lower case as no Shift is held.
    // An editor that opened empty, or still with the old alias, would fail here.
    const bool typed = window->FloatingEdit() && window->FloatingEdit()->text() == QStringLiteral("c");
    // Enter goes to the editor only if there is one, so a failed start is reported by the check
    // below and does not end in a null pointer.
    if (window->FloatingEdit())
        PressOn(window->FloatingEdit(), Qt::Key_Return);
    Keep(typed && !window->FloatingEdit() &&
             window->CellText(0, CallerIDDialog::kAliasColumn) == QStringLiteral("c"),
         {where, QStringLiteral("a letter, a digit"),
          QStringLiteral("starts editing the chosen cell with it; Enter keeps it")},
         "the typed letter did not start the cell's editor");
    // Counted after the edit and just before Delete, so the difference of one is this key's work.
    const int rows = grid->rowCount();
    msgbox::ResetAnswerQueue();
    // Answers the question that Delete is to raise, so that no box waits for a user. The check
    // wants exactly one question, which is why the queue is reset just before.
    msgbox::QueueAnswer(IDYES);
    PressOn(grid, Qt::Key_Delete);
    const bool asked = msgbox::AskedBoxes().size() == 1;
    Keep(asked && grid->rowCount() == rows - 1 && window->CellText(0, CallerIDDialog::kAliasColumn) != first,
         {where, QStringLiteral("Delete"), QStringLiteral("deletes the chosen entry, after a question")},
         "Delete did not delete the entry after a question");
    msgbox::ResetAnswerQueue();
    // The close below may raise message boxes of its own, so answers are laid in for many more
    // than one.
    for (int i = 0; i < 64; ++i)
        msgbox::QueueAnswer(IDOK);
    EXPECT_TRUE(Activate(window));
    // Escape closes the window, which deletes itself.
    const QPointer<CallerIDDialog> closing = window;
    QTest::keyClick(window->windowHandle(), Qt::Key_Escape);
    Settle();
    // A window already deleted and one that is only hidden both count as closed.
    EXPECT_TRUE(closing.isNull() || !closing->isVisible());
}

void CheckedKeys::CheckChannelSheet() {
    InsideCommand(m_frame, ID_CHANNELS_CONFIGURATION, [this](QWidget* dialog) {
        auto* sheet = qobject_cast<dialogs::ChannelConfigSheet*>(dialog);
        ASSERT_NE(sheet, nullptr);
        // Ctrl+Tab and Ctrl+Shift+Tab between the pages of a property sheet.
        const int first = sheet->GetActiveIndex();
        // The key goes to the control with the focus, as a user's would, and to the sheet itself
        // when no control has it.
        PressOn(sheet->focusWidget() ? sheet->focusWidget() : sheet, Qt::Key_Tab, Qt::ControlModifier);
        const bool next = sheet->GetActiveIndex() == first + 1;
        PressOn(sheet->focusWidget() ? sheet->focusWidget() : sheet, Qt::Key_Backtab,
                Qt::ControlModifier | Qt::ShiftModifier);
        Keep(next && sheet->GetActiveIndex() == first,
             {QStringLiteral("a property sheet"), QStringLiteral("Ctrl+Tab, Ctrl+Shift+Tab"),
              QStringLiteral("shows the next, the previous page")},
             "the pages did not change");
        // The Aliases page: Insert and F2 edit the chosen name in place; Escape ends the edit only.
        auto* tabs = sheet->findChild<QTabBar*>();
        ASSERT_NE(tabs, nullptr);
        QTest::mouseClick(tabs, Qt::LeftButton, {},
                          tabs->tabRect(dialogs::ChannelConfigSheet::kAliasesPage).center());
        auto* page = qobject_cast<dialogs::ChannelAliasPage*>(sheet->GetActivePage());
        ASSERT_NE(page, nullptr);
        auto* channels = page->control<ListCtrl>(dialogs::ChannelAliasPage::kChannelListId);
        auto* names = page->control<ListCtrl>(dialogs::ChannelAliasPage::kAliasListId);
        ASSERT_TRUE(channels && names && channels->topLevelItemCount() > 0);
        // Choosing a channel fills the list of its names; the assertion below makes sure there is
        // one to edit.
        QTest::mouseClick(channels->viewport(), Qt::LeftButton, {},
                          channels->visualItemRect(channels->topLevelItem(0)).center());
        Settle();
        ASSERT_GT(names->topLevelItemCount(), 0);
        const QString tab = ShownText(tabs->tabText(dialogs::ChannelConfigSheet::kAliasesPage));
        // The first name chosen once (a click on a chosen name edits it too).
        QTest::mouseClick(names->viewport(), Qt::LeftButton, {},
                          names->visualItemRect(names->topLevelItem(0)).center());
        Settle();
        // An item view places its in-place editors on the viewport. Hidden ones are passed over,
        // as an editor that has ended may still wait for its deletion.
        const auto shownEditor = [names]() -> QLineEdit* {
            for (QLineEdit* edit : names->viewport()->findChildren<QLineEdit*>()) {
                if (edit->isVisible())
                    return edit;
            }
            return nullptr;
        };
        const QString where =
            QStringLiteral("Channels Configuration, page \"%1\", the list of names").arg(tab);
        // One whole edit: key opens the editor, typed replaces its text and end finishes it. True
        // only when an editor opened, then went away, and the sheet is still there.
        const auto edit = [&](Qt::Key key, const QString& typed, Qt::Key end) {
            PressOn(names, key);
            QPointer<QLineEdit> editor = shownEditor();
            if (!editor)
                return false;
            // Selects the old name so that the typed text replaces it and is not added to it.
            editor->selectAll();
            QTest::keyClicks(editor, typed);
            // Sent to the window, so the sheet has the same chance to react as with a real key.
            // Enter or Escape could close the whole sheet, which the last test in this lambda
            // rules out.
            QTest::keyClick(editor->window()->windowHandle(), end);
            const bool ended = QTest::qWaitFor([&] { return editor.isNull() || !editor->isVisible(); }, 2000);
            Settle();
            return ended && sheet->isVisible();
        };
        const QString renamed = QStringLiteral("Keyboard");
        // The name in the list is read only after the edit went through, as && stops at the first
        // false.
        Keep(edit(Qt::Key_Insert, renamed, Qt::Key_Return) && names->topLevelItem(0)->text(0) == renamed,
             {where, QStringLiteral("Insert"),
              QStringLiteral(
                  "edits the chosen name in place; Enter keeps the new name (the sheet stays open)")},
             "no edit, or Enter did not keep the name alone");
        // Builds on the edit before: the name is "Keyboard" by now, "Other" is typed over it, and
        // Escape has to leave "Keyboard" in the list.
        Keep(edit(Qt::Key_F2, QStringLiteral("Other"), Qt::Key_Escape) &&
                 names->topLevelItem(0)->text(0) == renamed,
             {where, QStringLiteral("F2, then Escape"),
              QStringLiteral("the same edit; Escape ends it without the change (the sheet stays open)")},
             "no edit, or Escape did not end it alone");
    });
}

void CheckedKeys::CheckShortcutDialog() {
    // The place where the keys are written when the dialog is left with OK. It serves to show that
    // Escape writes nothing and that OK does.
    const QString file =
        GetConsoleFolder(kFolderShortcuts) + QLatin1Char('/') + QLatin1String(shell::kShortcutFileName);
    const shell::AccelTable keysBefore = m_frame->Accelerators();
    // The checks below count from nothing: one key after OK, none after Escape and none after
    // Remove. Keys left from before would spoil all three.
    ASSERT_TRUE(keysBefore.empty());
    // Takes the menu path of the About command from the frame's own list, in the very form in
    // which the dialog shows it, so that CommandRow can find it by its text.
    const QString aboutPath = [this] {
        for (const auto& [command, path] : m_frame->ShortcutCommandList()) {
            if (command == ID_APP_ABOUT)
                return path;
        }
        return QString();
    }();
    ASSERT_FALSE(aboutPath.isEmpty());
    // Gathers the results of the whole first run. The text of the reference claims all of these
    // steps at once, so a single failed one has to keep the text out.
    bool ok = true;
    // Filled from the dialogs as they are shown, so that the reference quotes the words on the
    // buttons and in the title bar.
    QString createText, removeText, keyTitle, keyOk;
    // Once: a key typed into the key dialog, cleared, a reserved one refused, one taken; then Escape.
    InsideCommand(m_frame, ID_SHORTCUTS, [&](QWidget* dialog) {
        auto* shortcuts = qobject_cast<shell::SECShortcutDlgEx*>(dialog);
        ASSERT_NE(shortcuts, nullptr);
        auto* commands = shortcuts->control<QListWidget>(shell::SECShortcutDlgEx::IDC_COMMANDS);
        auto* keys = shortcuts->control<QListWidget>(shell::SECShortcutDlgEx::IDC_KEYS);
        auto* create = shortcuts->control<QPushButton>(shell::SECShortcutDlgEx::IDC_ASSIGN);
        auto* remove = shortcuts->control<QPushButton>(shell::SECShortcutDlgEx::IDC_REMOVE);
        ASSERT_TRUE(commands && keys && create && remove);
        createText = ShownText(create->text());
        removeText = ShownText(remove->text());
        EXPECT_EQ(commands->count(), m_frame->ShortcutCommandList().size());
        m_shortcutSteps << QStringLiteral(
                               "It lists the %1 commands of the menus (all but its own) by their "
                               "menu path; choose one, and its keys show beside it.")
                               .arg(commands->count());
        ClickRow(commands, CommandRow(commands, aboutPath));
        // A modal dialog inside a modal dialog: the click returns only after the key dialog has
        // closed, and the checks on keys below rely on that.
        sessionwindows::InsideModalOrAfter(
            [&] { QTest::mouseClick(create, Qt::LeftButton); },
            [&](QWidget* opened) {
                auto* assign = qobject_cast<shell::SECAssignKeyDlgEx*>(opened);
                ASSERT_NE(assign, nullptr) << "no key dialog";
                EXPECT_TRUE(Activate(assign));
                auto* field = assign->control<shell::CHotKeyCtrl>(shell::SECAssignKeyDlgEx::IDC_HOTKEY);
                auto* okButton = assign->control<QPushButton>(IDOK);
                ASSERT_TRUE(field && okButton);
                keyTitle = assign->windowTitle();
                keyOk = ShownText(okButton->text());
                ok = ok && assign->focusWidget() == field;
                const auto type = [&](Qt::Key key, Qt::KeyboardModifiers modifiers) {
                    QTest::keyClick(assign->windowHandle(), key, modifiers);
                    Settle();
                };
                type(Qt::Key_F2, Qt::ControlModifier);
                ok = ok && field->text() == QStringLiteral("Ctrl+F2") && okButton->isEnabled();
                // Ctrl+F2 is typed again in each round. Without it the second and third keys would
                // meet an already empty field and pass without having cleared anything.
                for (Qt::Key clear : {Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Space}) {
                    type(Qt::Key_F2, Qt::ControlModifier);
                    type(clear, Qt::NoModifier);
                    ok = ok && field->HotKey().key == 0 && !okButton->isEnabled();
                }
                // Tab leaves the field, as in any dialog.
                type(Qt::Key_Tab, Qt::NoModifier);
                // Tab has to move the focus and must not be taken as the new key, so the field is
                // still empty afterwards.
                ok = ok && assign->focusWidget() != field && field->HotKey().key == 0;
                // Brings the focus back to the field for the keys that follow.
                QTest::mouseClick(field, Qt::LeftButton);
                ok = ok && assign->focusWidget() == field;
                // Starts the count of boxes anew, so the one counted below is the refusal of the
                // reserved key.
                msgbox::ResetAnswerQueue();
                msgbox::QueueAnswer(IDOK);
                type(Qt::Key_F4, Qt::AltModifier);
                type(Qt::Key_Return, Qt::NoModifier);
                // The size is tested before the first box is read. Both texts are simplified, so
                // line breaks and repeated spaces make no difference. The dialog has to stay open
                // for another try.
                ok = ok && assign->isVisible() && msgbox::AskedBoxes().size() == 1 &&
                     msgbox::AskedBoxes()[0].text.simplified() ==
                         resources::LoadString(IDS_KEY_RESERVED).simplified();
                // Takes the place of the refused key without any clearing first, and Enter then
                // has to close the dialog.
                type(Qt::Key_F2, Qt::ControlModifier);
                type(Qt::Key_Return, Qt::NoModifier);
                ok = ok && !assign->isVisible();
            });
        Settle();
        // The key shows in the list of the still open shortcut dialog. Nothing is stored yet,
        // which the check after the Escape relies on.
        ok = ok && keys->count() == 1 && keys->item(0)->text() == QStringLiteral("Ctrl+F2");
        EXPECT_TRUE(Activate(shortcuts));
        QTest::keyClick(shortcuts->windowHandle(), Qt::Key_Escape);
        Settle();
        ok = ok && !shortcuts->isVisible();
    });
    // Escape in the shortcut dialog has to forget the key: no file written and no accelerator in
    // the frame.
    ok = ok && !QFile::exists(file) && m_frame->Accelerators().empty();
    EXPECT_TRUE(ok) << "the key dialog or Escape in the shortcut dialog did not do as the reference says";
    // Then the same key kept with OK: it works at once and shows in the menu.
    InsideCommand(m_frame, ID_SHORTCUTS, [&](QWidget* dialog) {
        auto* shortcuts = static_cast<shell::SECShortcutDlgEx*>(dialog);
        auto* commands = shortcuts->control<QListWidget>(shell::SECShortcutDlgEx::IDC_COMMANDS);
        ClickRow(commands, CommandRow(commands, aboutPath));
        // Arranged before the click, because the click does not return while the key dialog is
        // open.
        testsupport::WhenModal([](QWidget* assign) {
            QTest::keyClick(assign->windowHandle(), Qt::Key_F2, Qt::ControlModifier);
            QTest::keyClick(assign->windowHandle(), Qt::Key_Return);
        });
        QTest::mouseClick(shortcuts->control(shell::SECShortcutDlgEx::IDC_ASSIGN), Qt::LeftButton);
        Settle();
        EXPECT_TRUE(Activate(shortcuts));
        // Enter is to work as OK here and keep the key, where the first run left with Escape.
        QTest::keyClick(shortcuts->windowHandle(), Qt::Key_Return);
        Settle();
        EXPECT_FALSE(shortcuts->isVisible());
    });
    const shell::AccelTable kept = m_frame->Accelerators();
    QAction* about = testsupport::ShownMenuItem(m_frame, ID_APP_ABOUT);
    bool ran = false;
    sessionwindows::InsideModalOrAfter(
        [&] {
            // The key is pressed in the main window with the dialog closed and no restart between,
            // which is what "at once" in the text stands on.
            EXPECT_TRUE(Activate(m_frame));
            QTest::keyClick(m_frame->windowHandle(), Qt::Key_F2, Qt::ControlModifier);
            Settle();
        },
        [&](QWidget* opened) {
            // opened is null when the key brought up no dialog; the cast then gives null and ran
            // stays false.
            ran = qobject_cast<CAboutDlg*>(opened) != nullptr;
            if (opened)
                static_cast<QDialog*>(opened)->reject();
        });
    // Looks at the four places a kept key has to reach: the frame's table with this one entry, the
    // file, the text of the menu item after a tab, and the command itself.
    const bool works = kept.size() == 1 && kept[0].cmd == ID_APP_ABOUT && QFile::exists(file) &&
                       about->text().endsWith(QStringLiteral("\tCtrl+F2")) && ran;
    EXPECT_TRUE(works) << "a key kept with OK does not work at once, show in the menu and go into the file";
    bool escaped = false;
    QString steps;
    if (ok && works) {
        // The texts are given to arg in one call, which replaces all the markers in a single pass,
        // so a percent sign inside one of them is not taken for another marker. They come in the
        // order button, title, Enter button, refusal, Remove.
        steps = QStringLiteral(
                    "\"%1\" opens \"%2\" with the focus in its field: press the new key there (Ctrl+F2, "
                    "say) and it shows as typed. Backspace, Delete or Space alone empty the field; Tab "
                    "moves on to the buttons. Enter (%3) takes the key; a key "
                    "that cannot be assigned is refused with \"%4\"; Escape closes it without a "
                    "key. The key then shows among the command's keys; \"%5\" takes the chosen key "
                    "away. OK keeps the keys: they work at once, show in the menus after the "
                    "item's text (the Shortcut column above), and are written to the shortcut file. "
                    "Cancel or Escape forgets them.")
                    .arg(createText, keyTitle, keyOk, resources::LoadString(IDS_KEY_RESERVED).simplified(),
                         removeText);
    }
    // And taken away again with Remove and OK.
    InsideCommand(m_frame, ID_SHORTCUTS, [&](QWidget* dialog) {
        auto* shortcuts = static_cast<shell::SECShortcutDlgEx*>(dialog);
        auto* commands = shortcuts->control<QListWidget>(shell::SECShortcutDlgEx::IDC_COMMANDS);
        auto* keys = shortcuts->control<QListWidget>(shell::SECShortcutDlgEx::IDC_KEYS);
        ClickRow(commands, CommandRow(commands, aboutPath));
        // Escape in the key dialog: no key.
        testsupport::WhenModal([&](QWidget* assign) {
            // Ctrl+F3 is typed and then given up. The list has to hold still only the Ctrl+F2 of
            // the second run.
            QTest::keyClick(assign->windowHandle(), Qt::Key_F3, Qt::ControlModifier);
            QTest::keyClick(assign->windowHandle(), Qt::Key_Escape);
            escaped = !assign->isVisible();
        });
        QTest::mouseClick(shortcuts->control(shell::SECShortcutDlgEx::IDC_ASSIGN), Qt::LeftButton);
        Settle();
        escaped = escaped && keys->count() == 1;
        // Remove works on the chosen key, so the only one is chosen first.
        ClickRow(keys, 0);
        QTest::mouseClick(shortcuts->control(shell::SECShortcutDlgEx::IDC_REMOVE), Qt::LeftButton);
        Settle();
        EXPECT_EQ(keys->count(), 0);
        // The removal also has to be kept with OK, or the frame would still have the key when it
        // is checked below.
        QTest::mouseClick(shortcuts->control(IDOK), Qt::LeftButton);
        Settle();
    });
    // An item text without a tab has no shortcut column, so the key is gone from the menu as well
    // as from the frame's table.
    const bool removed = m_frame->Accelerators().empty() &&
                         !testsupport::ShownMenuItem(m_frame, ID_APP_ABOUT)->text().contains(u'\t');
    EXPECT_TRUE(escaped && removed) << "Escape in the key dialog or Remove did not do as the reference says";
    // The text goes in only when all three runs did what it says. Otherwise the reference has just
    // the opening sentence on the list of commands.
    if (ok && works && escaped && removed)
        m_shortcutSteps << steps;
    msgbox::ResetAnswerQueue();
    // Leaves answers for message boxes that later steps of the test may raise.
    for (int i = 0; i < 64; ++i)
        msgbox::QueueAnswer(IDOK);
}

QString CheckedKeys::ShortcutDialogText(const QString& menuPath) const {
    QString out = menuPath + QStringLiteral(" (layout unlocked) gives a menu command a key. ");
    out += m_shortcutSteps.join(u' ');
    // Cell runs over the whole text, so menuPath has to come unescaped; an escaped one would have
    // its backslashes doubled.
    return Cell(out) + QStringLiteral("\n\n");
}

QString CheckedKeys::Text() const {
    QString out = QStringLiteral("## Keys of the console window and its page objects\n\n");
    out += QStringLiteral(
        "Keys the console handles itself. Each one below is pressed in the running program by the test "
        "that writes this file, and written here only when its effect shows.\n\n");
    std::vector<QStringList> rows;
    // The rows keep the order in which Check tried the keys. They are escaped here because Table
    // writes its cells as they are. Without any kept key the table has its header alone.
    for (const CheckedKey& key : m_keys)
        rows.push_back({Cell(key.where), Cell(key.key), Cell(key.effect)});
    out += Table({QStringLiteral("Where"), QStringLiteral("Key"), QStringLiteral("What it does")}, rows);
    return out + u'\n';
}

}  // namespace keyboardref
