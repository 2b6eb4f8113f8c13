#pragma once
// UserPrefsSheet: the modal "User Preferences" property sheet (Edit > User
// Preferences..., g_pUserPrefsSheet while it runs). Its pages, in order:
// General Settings (UserPrefWorkspaceDlg), Zoom (UserPrefZoomDlg), Colors
// (UserPrefColorsDlg) and Activity Log Setting (UserPrefActLogSettingDlg).
// Each page copies the settings it edits, and the configuration's modified
// flag, when the sheet is built; "Preview" applies every page shown so far and
// stays open, OK applies and closes, Cancel puts each shown page's copies back
// (the modified flag too).
//
// The main window is repainted once per apply pass: the first page to apply
// stops its painting and the last one starts it again (CountInitialisedPage,
// OnPageApplied).

#include "shell/frame_dialogs_link.h"
#include "shell/ui/property_sheet.h"

namespace dialogs {

class UserPrefWorkspaceDlg;
class UserPrefZoomDlg;
class UserPrefColorsDlg;
class UserPrefActLogSettingDlg;

class UserPrefsSheet : public shell::PropertySheet {
    Q_OBJECT
public:
    static constexpr int kHelpTopic = 63;
    enum PageIndex : int { kWorkspacePage, kZoomPage, kColorsPage, kActLogPage };

    // Builds the four pages (which take their copies now); firstPage is shown first.
    explicit UserPrefsSheet(QWidget* parent, int firstPage = 0);
    ~UserPrefsSheet() override;

    // Runs the sheet with g_pUserPrefsSheet pointing to it; IDOK or IDCANCEL.
    int DoModal();

    // A page finished its first initialisation.
    void CountInitialisedPage();
    // A page applied its values.
    void OnPageApplied();
    int InitialisedPages() const { return m_nInitialisedPages; }
    int PagesToApply() const { return m_nPagesToApply; }
    // The main window's painting is stopped for an apply pass.
    bool IsPaintingLocked() const { return m_bLocked; }

    UserPrefWorkspaceDlg* WorkspacePage() const { return m_pWorkspace; }
    UserPrefZoomDlg* ZoomPage() const { return m_pZoom; }
    UserPrefColorsDlg* ColorsPage() const { return m_pColors; }
    UserPrefActLogSettingDlg* ActLogPage() const { return m_pActLog; }

protected:
    void OnInitDialog() override;

private:
    void LockPainting(bool lock);

    UserPrefWorkspaceDlg* m_pWorkspace;
    UserPrefZoomDlg* m_pZoom;
    UserPrefColorsDlg* m_pColors;
    UserPrefActLogSettingDlg* m_pActLog;
    int m_nInitialisedPages = 0;
    int m_nPagesToApply = 0;
    int m_nFirstPage;
    bool m_bLocked = false;
};

// Edit > User Preferences...: a new sheet over frame, run and deleted.
class UserPrefsOpener final : public shell::FrameDialogOpener<shell::FrameDialog::UserPreferences> {
public:
    int Open(QWidget* frame) override;
};

}  // namespace dialogs
