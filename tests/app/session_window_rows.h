#pragma once
// The windows the operator can open, as rows: every command of the frame's
// command table, then every type of function button that brings up a window,
// then every window a page object opens (the channel control's features popup
// and keypads, a telephone line's keypad, the summary list's popup, and the
// windows those open: two levels deep), and how the operator opens each one
// (the command's menu item, a posted WM_COMMAND for a command without one, a
// click on the button, the page object's own click or context key), and the
// editor inside it that a button of the window opens. The program
// tests that go over every window (the session's end, the keyboard reference)
// take their rows from here, so a new command or window button reaches them all.

#include "console/channel_object_dbase.h"
#include "console/resource_types.h"
#include "dialogs/channel_features_rows.h"
#include "dialogs/ui/channel_features_dlg.h"
#include "dialogs/ui/custom_keypad_dialogs.h"
#include "dialogs/ui/user_pref_pages.h"
#include "dialogs/ui/user_prefs_sheet.h"
#include "logs/ui/caller_id_dialog.h"
#include "pageobjects/function_button_processing.h"
#include "pageobjects/ui/button_st.h"
#include "pageobjects/ui/channel_object_view.h"
#include "pageobjects/ui/function_button_page_object.h"
#include "pageobjects/ui/line_object_view.h"
#include "pageobjects/ui/metafile_button.h"
#include "pageobjects/ui/summary_list_object_view.h"
#include "paging/ui/page_list_box.h"
#include "paging/ui/page_list_dlg.h"
#include "paging/ui/spd_dial_dlg.h"
#include "shell/ui/console_doc.h"
#include "shell/ui/edit_multiple_tab_dlg.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/resource_page.h"
#include "shell/ui/shortcut_dlg.h"
#include "shell/window_message.h"
#include "tests/app/grown_popup.h"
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

// How a page object's window opens a second one (two levels deep).
enum class InsidePopup {
    None,
    FeaturesRow,   // a row of the features popup (the row id in insideRow)
    KeypadSwitch,  // the keypad's switch button, to the features popup
};

// What a row opens the window with: a command of the command table, a
// function button of a type, or the view of a page object's record.
struct SessionWindowRow {
    int command = 0;
    int buttonType = 0;
    std::string name;
    // The view of record (objectType, objectId) opens its window; a channel's
    // popup kind (its popup choice: 0 the features popup, 1 the keypad) first.
    int objectType = 0;
    int objectId = 0;
    int popupChoice = 0;
    InsidePopup inside = InsidePopup::None;
    int insideRow = 0;
};

// The demonstration records the page-object rows open windows of: a mobile
// radio, a Trevi channel and a telephone line.
inline constexpr int kRowsMobileRadio = 47;
inline constexpr int kRowsTreviChannel = 51;
inline constexpr int kRowsLine = 1;
// The features popup offers the Private ID row with this bit of its menu mask.
inline constexpr std::uint32_t kRowsPrivateIdMenuBit = 1u << 20;

// The windows the page objects open, each as the operator opens it.
inline std::vector<SessionWindowRow> PageObjectWindowRows() {
    using enum InsidePopup;
    const auto row = [](std::string name, int type, int id, int choice, InsidePopup inside, int insideRow) {
        SessionWindowRow r;
        r.name = std::move(name);
        r.objectType = type;
        r.objectId = id;
        r.popupChoice = choice;
        r.inside = inside;
        r.insideRow = insideRow;
        return r;
    };
    return {
        row("a channel control's features popup", RT_CHANNEL, kRowsMobileRadio, 0, None, 0),
        row("a channel control's keypad", RT_CHANNEL, kRowsMobileRadio, 1, None, 0),
        row("the keypad opened from the features popup", RT_CHANNEL, kRowsMobileRadio, 0, FeaturesRow,
            dialogs::kRowSwitchToKeypad),
        row("the private-ID keypad opened from the features popup", RT_CHANNEL, kRowsTreviChannel, 0,
            FeaturesRow, dialogs::kRowPrivateId),
        row("the features popup opened from the keypad", RT_CHANNEL, kRowsMobileRadio, 1, KeypadSwitch, 0),
        row("a telephone line's keypad", RT_PHONE_LINE, kRowsLine, 0, None, 0),
        row("the summary list's features popup", RT_SUMMARY_LIST, 0, 0, None, 0),
    };
}

// Every row: the command table's commands (ascending), then the window
// buttons, then the page objects' windows.
inline std::vector<SessionWindowRow> SessionWindowRows(shell::CMainFrame* frame) {
    std::vector<SessionWindowRow> rows;
    for (int id : frame->Commands().Ids()) {
        const QAction* item = testsupport::FindMenuCommand(frame, id);
        SessionWindowRow r;
        r.command = id;
        r.name = "command " + std::to_string(id) + (item ? " " + item->text().toStdString() : "");
        rows.push_back(r);
    }
    for (int type : WindowOpeningFunctionButtons()) {
        SessionWindowRow r;
        r.buttonType = type;
        r.name = "function button of type " + std::to_string(type);
        rows.push_back(r);
    }
    for (const SessionWindowRow& r : PageObjectWindowRows())
        rows.push_back(r);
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

// The view of record (type, id) on a page (then *page is set) or on a docking
// window (then *page is null); nullptr when there is none.
inline PageObject* ViewOfRecord(shell::CConsoleDoc* doc, shell::CMainFrame* frame, int type, int id,
                                TabPage** page) {
    *page = nullptr;
    for (TabPage* tab = doc->GetFirstPage(); tab; tab = doc->GetNextPage()) {
        if (PageObject* object = tab->FindObject(type, id)) {
            *page = tab;
            return object;
        }
    }
    for (int dock : {0, 1}) {
        if (auto* bar = dynamic_cast<ResourcePage*>(frame->GetDockWindowPage(dock))) {
            if (PageObject* object = bar->FindObject(type, id))
                return object;
        }
    }
    return nullptr;
}

// The popup a page object's view has open: its keypad, else its features popup.
inline QWidget* OpenPopupOf(PageObject* view) {
    if (auto* channel = qobject_cast<ChannelObjectView*>(view))
        return channel->KeypadPopup() ? channel->KeypadPopup() : channel->FeaturesPopup();
    if (auto* line = qobject_cast<TelephoneObjectView*>(view))
        return line->KeypadPopup();
    if (auto* list = qobject_cast<SummaryListObjectView*>(view))
        return list->KeypadPopup() ? list->KeypadPopup() : list->FeaturesPopup();
    return nullptr;
}

// Runs the popup's opening animation to its end, as its timer does.
inline void GrowPopup(QWidget* popup, testsupport::ManualTimerScheduler& clock) {
    if (qobject_cast<ChannelFeaturesDlg*>(popup))
        testsupport::GrownPopup<ChannelFeaturesDlg>(popup, clock);
    else if (qobject_cast<CustomKeypadDialogBase*>(popup))
        testsupport::GrownPopup<CustomKeypadDialogBase>(popup, clock);
}

// Opens a page object's window as the operator does: a telephone line is taken
// by a click on its button, a channel control or the summary list gets the
// context key (Shift+F10); then, two levels deep, the row's button in that window.
inline void OpenPageObjectRow(shell::CMainFrame* frame, shell::CConsoleDoc* doc, const SessionWindowRow& row,
                              testsupport::ManualTimerScheduler& clock) {
    TabPage* page = nullptr;
    PageObject* view = ViewOfRecord(doc, frame, row.objectType, row.objectId, &page);
    ASSERT_NE(view, nullptr) << "no view of record " << row.objectType << " " << row.objectId;
    if (page) {
        doc->SetCurrentPage(page);
        RunPostedEvents();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
    }
    if (auto* channel = qobject_cast<ChannelObjectView*>(view)) {
        ASSERT_NE(channel->Channel(), nullptr);
        channel->Channel()->m_nPopupChoice = row.popupChoice;
        if (row.inside == InsidePopup::FeaturesRow && row.insideRow == dialogs::kRowPrivateId)
            channel->Channel()->SetFeatureMenuMask(
                0, channel->Channel()->GetFeatureMenuMask(0) | kRowsPrivateIdMenuBit);
        channel->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(channel, Qt::Key_F10, Qt::ShiftModifier);
    } else if (auto* line = qobject_cast<TelephoneObjectView*>(view)) {
        windowinput::Click(line->Button(), line->Button()->rect().center());
    } else if (auto* list = qobject_cast<SummaryListObjectView*>(view)) {
        list->ListControl()->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(list->ListControl(), Qt::Key_F10, Qt::ShiftModifier);
    } else {
        FAIL() << "a page object of no known kind: " << view->metaObject()->className();
    }
    RunPostedEvents();
    QWidget* popup = OpenPopupOf(view);
    ASSERT_NE(popup, nullptr) << row.name << ": nothing opened";
    GrowPopup(popup, clock);
    if (row.inside == InsidePopup::None)
        return;
    if (row.inside == InsidePopup::FeaturesRow) {
        auto* features = qobject_cast<ChannelFeaturesDlg*>(popup);
        ASSERT_NE(features, nullptr);
        ASSERT_NE(features->RowButton(row.insideRow), nullptr) << "no row " << row.insideRow;
        QTest::mouseClick(features->RowButton(row.insideRow), Qt::LeftButton);
    } else {
        auto* keypad = qobject_cast<CustomKeypadDialogBase*>(popup);
        ASSERT_NE(keypad, nullptr);
        ASSERT_NE(keypad->TitleButton(CustomKeypadDialogBase::IDC_SWITCH), nullptr);
        QTest::mouseClick(keypad->TitleButton(CustomKeypadDialogBase::IDC_SWITCH), Qt::LeftButton);
    }
    RunPostedEvents();
    QWidget* second = OpenPopupOf(view);
    ASSERT_NE(second, nullptr) << row.name << ": the second window did not open";
    ASSERT_NE(second, popup);
    GrowPopup(second, clock);
}

// Opens the row's window as the operator does: the command's menu item (its
// menu asked for the states first, as it is when it opens), a posted
// WM_COMMAND for a command without an enabled item, a click on the button
// (its page shown first, as a click on the page's tab shows it), the page
// object's own action.
inline void OpenRow(shell::CMainFrame* frame, shell::CConsoleDoc* doc, const SessionWindowRow& row,
                    testsupport::ManualTimerScheduler& clock) {
    if (row.objectType != 0) {
        OpenPageObjectRow(frame, doc, row, clock);
        return;
    }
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
