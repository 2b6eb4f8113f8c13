#include "dialogs/ui/user_prefs_sheet.h"

#include "dialogs/ui/user_pref_pages.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "shell/message_box_style.h"
#include "shell/ui/main_window.h"
#include "shell/ui/open_dialogs.h"

namespace dialogs {

// ---- UserPrefsSheet

UserPrefsSheet::UserPrefsSheet(QWidget* parent, int firstPage)
    : shell::PropertySheet(parent, kHelpTopic, resources::LoadString(IDS_USER_PREFS_CAPTION),
                           Buttons::OkCancelApply),
      m_pWorkspace(new UserPrefWorkspaceDlg),
      m_pZoom(new UserPrefZoomDlg),
      m_pColors(new UserPrefColorsDlg),
      m_pActLog(new UserPrefActLogSettingDlg),
      m_nFirstPage(firstPage) {
    AddPage(m_pWorkspace);
    AddPage(m_pZoom);
    AddPage(m_pColors);
    AddPage(m_pActLog);
    SetApplyText(resources::LoadString(IDS_PREVIEW));
}

UserPrefsSheet::~UserPrefsSheet() {
    // The window goes: the main window paints again.
    LockPainting(false);
}

int UserPrefsSheet::DoModal() {
    return RunModal(g_pUserPrefsSheet) == Accepted ? IDOK : IDCANCEL;
}

void UserPrefsSheet::OnInitDialog() {
    if (m_nFirstPage > 0 && m_nFirstPage < GetPageCount())
        SetActivePage(m_nFirstPage);
    if (QWidget* owner = parentWidget())
        move(owner->frameGeometry().center() - rect().center());
}

void UserPrefsSheet::CountInitialisedPage() {
    ++m_nInitialisedPages;
    m_nPagesToApply = m_nInitialisedPages;
}

void UserPrefsSheet::OnPageApplied() {
    if (m_nPagesToApply == m_nInitialisedPages)
        LockPainting(true);
    if (--m_nPagesToApply <= 0) {
        LockPainting(false);
        m_nPagesToApply = m_nInitialisedPages;
    }
}

void UserPrefsSheet::LockPainting(bool lock) {
    if (lock == m_bLocked)
        return;
    m_bLocked = lock;
    if (QWidget* main = shell::MainWindow()) {
        main->setUpdatesEnabled(!lock);
        if (!lock)
            main->update();
    }
}

int UserPrefsOpener::Open(QWidget* frame) {
    UserPrefsSheet sheet(frame);
    return sheet.DoModal();
}

}  // namespace dialogs
