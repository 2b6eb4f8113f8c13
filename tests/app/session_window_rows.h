#pragma once
// The windows the operator can open, as rows: every command of the frame's
// command table, then every type of function button that brings up a window,
// and how the operator opens each one (the command's menu item, a posted
// WM_COMMAND for a command without one, a click on the button), and the
// editor inside it that a button of the window opens. The program
// tests that go over every window (the session's end, the keyboard reference)
// take their rows from here, so a new command or window button reaches them all.

#include "dialogs/ui/user_pref_pages.h"
#include "dialogs/ui/user_prefs_sheet.h"
#include "logs/ui/caller_id_dialog.h"
#include "pageobjects/function_button_processing.h"
#include "pageobjects/ui/function_button_page_object.h"
#include "pageobjects/ui/metafile_button.h"
#include "paging/ui/page_list_box.h"
#include "paging/ui/page_list_dlg.h"
#include "paging/ui/spd_dial_dlg.h"
#include "shell/ui/console_doc.h"
#include "shell/ui/edit_multiple_tab_dlg.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/resource_page.h"
#include "shell/ui/shortcut_dlg.h"
#include "shell/window_message.h"
#include "tests/pageobjects/ui/window_input.h"
#include "tests/shell/ui/menu_commands.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDockWidget>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QTabBar>

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace sessionwindows {

// What a row opens the window with: a command of the command table, or a
// function button of a type.
struct SessionWindowRow {
    int command = 0;
    int buttonType = 0;
    std::string name;
};

// Every row: the command table's commands (ascending), then the window buttons.
inline std::vector<SessionWindowRow> SessionWindowRows(shell::CMainFrame* frame) {
    std::vector<SessionWindowRow> rows;
    for (int id : frame->Commands().Ids()) {
        const QAction* item = testsupport::FindMenuCommand(frame, id);
        rows.push_back(
            {id, 0, "command " + std::to_string(id) + (item ? " " + item->text().toStdString() : "")});
    }
    for (int type : WindowOpeningFunctionButtons())
        rows.push_back({0, type, "function button of type " + std::to_string(type)});
    return rows;
}

// The top-level windows shown now that a session may own: everything but the
// frame, its docking windows and menus (the help window is the session's too).
inline std::set<QWidget*> ShownSessionWindows(const QWidget* frame) {
    std::set<QWidget*> shown;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window == frame || !window->isVisible() || qobject_cast<QDockWidget*>(window) ||
            qobject_cast<QMenu*>(window))
            continue;
        shown.insert(window);
    }
    return shown;
}

// Runs body(dialog) inside the first modal dialog that runs while run() runs;
// when none does, body(nullptr) runs after it.
inline void InsideModalOrAfter(const std::function<void()>& run, const std::function<void(QWidget*)>& body) {
    bool ran = false;
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || ran)
            return;
        poll.stop();
        ran = true;
        body(modal);
    });
    poll.start();
    run();
    poll.stop();
    if (!ran)
        body(nullptr);
}

// The first view of a function button of type on a page (then *page is set)
// or on a docking window (then *page is null); nullptr when there is none.
inline FunctionButtonPageObject* ButtonOfType(shell::CConsoleDoc* doc, shell::CMainFrame* frame, int type,
                                              TabPage** page) {
    *page = nullptr;
    for (TabPage* tab = doc->GetFirstPage(); tab; tab = doc->GetNextPage()) {
        for (PageObject* object : tab->Objects()) {
            if (object->GetObjectType() == type) {
                *page = tab;
                return qobject_cast<FunctionButtonPageObject*>(object);
            }
        }
    }
    for (int dock : {0, 1}) {
        if (auto* bar = dynamic_cast<ResourcePage*>(frame->GetDockWindowPage(dock))) {
            for (PageObject* object : bar->Objects()) {
                if (object->GetObjectType() == type)
                    return qobject_cast<FunctionButtonPageObject*>(object);
            }
        }
    }
    return nullptr;
}

// The Colors page of the user preferences.
inline constexpr int kUserPrefsColorsPage = 2;

// Opens the editor of window as its button does, when window has one; false when it has none.
inline bool OpenEditorOf(QWidget* window) {
    if (auto* pageList = qobject_cast<PageListDlg*>(window)) {
        // Edit mode, the first name of the shown tab, Edit Entry.
        QTest::mouseClick(pageList->control(PageListDlg::IDC_EDIT_MODE), Qt::LeftButton);
        auto* names = pageList->control<PageListBox>(PageListDlg::IDC_NAME_LIST);
        EXPECT_GT(names->count(), 0);
        if (names->count() > 0)
            QTest::mouseClick(names->viewport(), Qt::LeftButton, {},
                              names->visualItemRect(names->item(0)).center());
        QTest::mouseClick(pageList->control(PageListDlg::IDC_EDIT_ENTRY), Qt::LeftButton);
        return true;
    }
    if (auto* speedDial = qobject_cast<SpdDialDlg*>(window)) {
        QTest::mouseClick(speedDial->control(SpdDialDlg::IDC_TAB_INSERT), Qt::LeftButton);
        return true;
    }
    if (auto* preferences = qobject_cast<dialogs::UserPrefsSheet*>(window)) {
        // The colour chooser of the Colors page.
        auto* tabs = preferences->findChild<QTabBar*>();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(kUserPrefsColorsPage).center());
        QTest::mouseClick(
            preferences->GetPage(kUserPrefsColorsPage)->control(dialogs::UserPrefColorsDlg::IDC_CUSTOM),
            Qt::LeftButton);
        return true;
    }
    if (auto* shortcuts = qobject_cast<shell::SECShortcutDlgEx*>(window)) {
        shortcuts->control<QListWidget>(shell::SECShortcutDlgEx::IDC_COMMANDS)->setCurrentRow(0);
        QTest::mouseClick(shortcuts->control(shell::SECShortcutDlgEx::IDC_ASSIGN), Qt::LeftButton);
        return true;
    }
    if (auto* tabs = qobject_cast<shell::EditMultipleTabDlg*>(window)) {
        tabs->control<QListWidget>(shell::EditMultipleTabDlg::IDC_PAGE_LIST)->setCurrentRow(0);
        QTest::mouseClick(tabs->control(shell::EditMultipleTabDlg::IDC_RENAME), Qt::LeftButton);
        return true;
    }
    if (auto* callerId = qobject_cast<CallerIDDialog*>(window)) {
        QTest::mouseClick(callerId->control(CallerIDDialog::IDC_SEARCH), Qt::LeftButton);
        return true;
    }
    return false;
}

inline void RunPostedEvents() {
    for (int i = 0; i < 4; ++i)
        QCoreApplication::sendPostedEvents();
}

// Opens the row's window as the operator does: the command's menu item (its
// menu asked for the states first, as it is when it opens), a posted
// WM_COMMAND for a command without an enabled item, a click on the button
// (its page shown first, as a click on the page's tab shows it).
inline void OpenRow(shell::CMainFrame* frame, shell::CConsoleDoc* doc, const SessionWindowRow& row) {
    if (row.buttonType != 0) {
        TabPage* page = nullptr;
        FunctionButtonPageObject* view = ButtonOfType(doc, frame, row.buttonType, &page);
        ASSERT_NE(view, nullptr);
        ASSERT_NE(view->Button(), nullptr);
        if (page) {
            doc->SetCurrentPage(page);
            RunPostedEvents();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
        }
        windowinput::Click(view->Button(), view->Button()->rect().center());
        RunPostedEvents();
        return;
    }
    if (QAction* item = testsupport::ShownMenuItem(frame, row.command); item && item->isEnabled()) {
        item->trigger();
        RunPostedEvents();
        return;
    }
    shell::PostWindowMessage(frame, WM_COMMAND, row.command);
    RunPostedEvents();
}

}  // namespace sessionwindows
