// The main frame's commands of the Edit, View and Tools menus: layout
// reconfiguration, the dialogs of other libraries (through their openers), the
// docking-window toggles and focus commands, the paging and patch windows.
#include "console/console_state.h"
#include "console/function_button_records.h"
#include "console/paging_link.h"
#include "console/resource_dbase.h"
#include "console/resource_types.h"
#include "foundation/foundation_globals.h"
#include "foundation/link.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "shell/console_doc_link.h"
#include "shell/frame_dialogs_link.h"
#include "shell/logs_links.h"
#include "shell/message_box_style.h"
#include "shell/mnemonic_text.h"
#include "shell/ui/focus_moves.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/message_box_dlg.h"
#include "shell/ui/page_object.h"
#include "shell/ui/resource_page.h"
#include "shell/ui/session_windows.h"
#include "shell/window_message.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QDockWidget>

namespace shell {
namespace {

template <FrameDialog kDialog>
FrameDialogOpener<kDialog>* Opener() {
    return tavro::InstalledLink<FrameDialogOpener<kDialog>>();
}

bool LayoutIsAllowed() {
    return g_bAllowLayoutReconfig != 0;
}

bool ConfigFileNameKnown() {
    return !tavro::Link<ConsoleDocLink>().ConfigFileName().isEmpty();
}

// Neither paging dialog is paging; a dialog that does not exist is not paging.
bool PagingIdle() {
    const auto* manual = tavro::InstalledLink<console::ManualPageLink>();
    const auto* list = tavro::InstalledLink<console::PageListLink>();
    return (!manual || manual->GetPagingState() == 0) && (!list || list->GetPagingState() == 0);
}

// The command that runs dialog's opener, enabled while the opener is installed and rule holds.
template <FrameDialog kDialog, class Rule, class After>
void RegisterOpener(CommandTable& commands, int id, QWidget* frame, Rule rule, After after) {
    commands.Register(
        id,
        [frame, rule, after] {
            // A direct call is checked as the menu is.
            if (auto* opener = Opener<kDialog>(); opener && rule())
                after(opener->Open(frame));
        },
        [rule] {
            return CommandState{Opener<kDialog>() != nullptr && rule(), false};
        });
}

template <FrameDialog kDialog, class Rule>
void RegisterOpener(CommandTable& commands, int id, QWidget* frame, Rule rule) {
    RegisterOpener<kDialog>(commands, id, frame, rule, [](int) {});
}

ResourcePage* PageOf(PageModelPage* page) {
    return dynamic_cast<ResourcePage*>(page);
}

}  // namespace

void CMainFrame::RegisterDialogCommands() {
    const auto always = [] { return true; };
    RegisterOpener<FrameDialog::MultipleTabEditor>(
        m_commands, ID_MULTIPLE_TAB_WINDOW, this, [] { return LayoutIsAllowed() && ConfigFileNameKnown(); },
        [this](int) {
            tavro::Link<ConsoleDocLink>().RefreshPages();
            // The tabs were made again: their indicators come from the records again.
            OnUpdateTabIndicators();
        });
    RegisterOpener<FrameDialog::Resources>(
        m_commands, ID_RESOURCES, this, [] { return LayoutIsAllowed() && ConfigFileNameKnown(); },
        [this](int result) {
            if (result == IDOK)
                OnUpdateTabIndicators();
        });
    RegisterOpener<FrameDialog::UserPreferences>(m_commands, ID_USER_PREFERENCES, this, LayoutIsAllowed);
    RegisterOpener<FrameDialog::SystemSettings>(m_commands, ID_SYSTEM_SETTINGS, this,
                                                [] { return LayoutIsAllowed() && PagingIdle(); });
    RegisterOpener<FrameDialog::ChannelsConfiguration>(m_commands, ID_CHANNELS_CONFIGURATION, this,
                                                       LayoutIsAllowed);
    RegisterOpener<FrameDialog::NonVisibleResources>(m_commands, ID_NON_VISIBLE_RESOURCES, this, always);
    RegisterOpener<FrameDialog::CallerId>(m_commands, ID_CALLER_ID, this, [] {
        return (g_UserLevel == 1 || LayoutIsAllowed()) &&
               tavro::Link<CallerIdDatabaseLink>().IsCallerIdDatabaseOpen();
    });
    RegisterOpener<FrameDialog::EnableDisable>(m_commands, ID_ENABLE_DISABLE, this, [] {
        return LayoutIsAllowed() && (g_AllowConsoleDisable || g_AllowChannelDisable);
    });
    RegisterOpener<FrameDialog::EnterRac>(m_commands, ID_ENTER_RAC, this, always);
}

void CMainFrame::RegisterViewCommands() {
    const struct {
        int view;
        int focus;
        DockWindowKind kind;
    } docks[] = {{ID_VIEW_MISC_WINDOW, ID_FOCUS_MISC_WINDOW, kDockMiscWindow},
                 {ID_VIEW_TOOLBAR, ID_FOCUS_TOOLBAR, kDockToolbar},
                 {ID_VIEW_ACTIVITY_LOG, ID_FOCUS_ACTIVITY_LOG, kDockActLogWindow},
                 {ID_VIEW_PAGE_HISTORY, ID_FOCUS_PAGE_HISTORY, kDockPageHistory}};
    for (const auto& dock : docks) {
        const DockWindowKind kind = dock.kind;
        m_commands.Register(
            dock.view, [this, kind] { OnViewDockWindow(kind); },
            [this, kind] {
                return CommandState{LayoutIsAllowed() && m_docks[kind] != nullptr, DockWindowVisible(kind)};
            });
        m_commands.Register(
            dock.focus, [this, kind] { OnFocusDockWindow(kind); },
            [this, kind] {
                return CommandState{DockWindowVisible(kind), false};
            });
    }
    m_commands.Register(
        ID_FOCUS_MULTIPLE_TAB_WINDOW, [this] { OnFocusMultipleTabWindow(); },
        [this] {
            return CommandState{m_documentPages && m_documentPages->CurrentPageIndex() >= 0, false};
        });

    // The paging and speed-dial dialogs and the patch windows, through the paging windows' opener.
    using console::PagingWindowsOpenerLink;
    m_commands.Register(
        ID_MANUAL_PAGE, [] { tavro::Link<PagingWindowsOpenerLink>().ShowManualPageDialog(); },
        [] {
            const auto* dialog = tavro::InstalledLink<console::ManualPageLink>();
            return CommandState{tavro::InstalledLink<PagingWindowsOpenerLink>() && dialog,
                                dialog && dialog->IsVisible()};
        });
    m_commands.Register(
        ID_PAGE_LIST, [] { tavro::Link<PagingWindowsOpenerLink>().ShowPageListDialog(); },
        [] {
            const auto* dialog = tavro::InstalledLink<console::PageListLink>();
            return CommandState{tavro::InstalledLink<PagingWindowsOpenerLink>() && dialog,
                                dialog && dialog->IsVisible()};
        });
    m_commands.Register(
        ID_SPEED_DIAL, [] { tavro::Link<PagingWindowsOpenerLink>().ShowSpeedDialDialog(); },
        [] {
            // The opener creates the dialog when it is missing.
            const auto* dialog = tavro::InstalledLink<console::SpeedDialLink>();
            const auto* opener = tavro::InstalledLink<PagingWindowsOpenerLink>();
            return CommandState{opener && opener->HasSpeedDialDialog(), dialog && dialog->IsVisible()};
        });
    for (int id = ID_PATCH_WINDOW_FIRST; id <= ID_PATCH_WINDOW_LAST; ++id) {
        m_commands.Register(
            id, [this, id] { OnPatchWindow(id); },
            [] {
                return CommandState{tavro::InstalledLink<PagingWindowsOpenerLink>() != nullptr, false};
            });
    }
}

// ---- Allow Layout Reconfiguration

void CMainFrame::OnAllowLayoutReconfiguration() {
    // The password and the question to save wait while the program's events are
    // answered: a session that ended meanwhile has reset the layout lock, the
    // supervisory state and the configuration itself, and nothing of this runs then.
    const SessionTicket session;
    if (!g_bAllowLayoutReconfig && g_UserLevel != 1) {
        // Without the supervisor password dialog nobody but level 1 gets in.
        auto* password = Opener<FrameDialog::SupervisorAccess>();
        if (!password || password->Open(this) != IDOK || session.Ended())
            return;
    }
    g_bAllowLayoutReconfig = g_bAllowLayoutReconfig ? 0 : 1;
    const bool allowed = g_bAllowLayoutReconfig != 0;

    ForEachPageObject([allowed](PageModelObject* object) {
        object->SetLayoutAllowed(allowed);
        return true;
    });
    if (auto* pageList = tavro::InstalledLink<console::PageListLink>())
        pageList->OnLayoutModeChanged();
    if (auto* speedDial = tavro::InstalledLink<console::SpeedDialLink>())
        speedDial->UpdateEditLayout();
    if (auto* nonVisible = Opener<FrameDialog::NonVisibleResources>())
        nonVisible->OnLayoutModeChanged(allowed);

    if (!allowed && ConfigModified()) {
        MessageBoxDlg* box = CreateMessageBox(resources::LoadString(IDS_SAVE_CHANGES_TO) +
                                                  EscapeMnemonics(g_csConfigFileName) + QLatin1Char('?'),
                                              QString(), MBX_YESNO | MBX_ICONQUESTION, 0, this);
        const int answer = box->DoModal();
        DestroyMessageBox(box);
        if (session.Ended())
            return;
        // The mark goes only with a save that was made or with No: a cancelled
        // or failed save leaves the changes to the logout's question.
        if (answer == IDYES)
            tavro::Link<ConsoleDocLink>().OnSaveConfigurationAs();
        else
            tavro::Link<ConsoleDocLink>().SetConfigModified(false);
        if (session.Ended())
            return;
    }

    if (auto* supervisory = dynamic_cast<FBSupervisoryDbase*>(g_resourceDbase.FindRecord(RT_SUPERVISORY, 0)))
        supervisory->HandleEvent(2, g_UserLevel == 1 || allowed);

    if (allowed)
        UnlockLayout();
    else
        LockLayout();
}

// ---- Patch windows

void CMainFrame::OnPatchWindow(int commandId) {
    if (commandId >= ID_PATCH_WINDOW_FIRST && commandId <= ID_PATCH_WINDOW_LAST)
        tavro::Link<console::PagingWindowsOpenerLink>().ShowPatchWindow(commandId - ID_PATCH_WINDOW_FIRST);
}

// ---- Docking windows

bool CMainFrame::DockWindowVisible(DockWindowKind which) const {
    const QDockWidget* dock = m_docks[which];
    return dock && dock->isVisibleTo(this);
}

void CMainFrame::OnViewDockWindow(DockWindowKind which) {
    QDockWidget* dock = m_docks[which];
    if (!dock)
        return;
    ResourcePage* page = PageOf(m_dockPages[which]);
    PageObject* focus = page ? page->GetFocusObject() : nullptr;
    dock->setVisible(!DockWindowVisible(which));
    // As the bar's own toggle does: the window's shown state is part of the
    // layout saved with the configuration.
    PostWindowMessage(this, WM_DOCKLETCHANGED, 2, 0);
    if (DockWindowVisible(which)) {
        if (which == kDockMiscWindow || which == kDockToolbar) {
            if (focus && page)
                page->RestoreFocus();
        } else {
            OnFocusDockWindow(which);
        }
    }
    if (which == kDockMiscWindow || which == kDockActLogWindow)
        OnUpdateTabIndicators();
}

void CMainFrame::OnFocusDockWindow(DockWindowKind which) {
    QDockWidget* dock = m_docks[which];
    if (!DockWindowVisible(which))
        return;
    if (which == kDockActLogWindow && tavro::InstalledLink<ActLogWindowLink>()) {
        tavro::Link<ActLogWindowLink>().FocusInstantTxButton();
        return;
    }
    if (ResourcePage* page = PageOf(m_dockPages[which])) {
        if (PageObject* object = page->GetFocusObject()) {
            shell::MoveFocus(object);
            return;
        }
        shell::MoveFocus(page);
        return;
    }
    // A window without page objects (the page history): its content takes the focus.
    if (QWidget* content = dock->widget()) {
        QWidget* target = content->focusProxy() ? content->focusProxy() : content;
        if (target->focusPolicy() == Qt::NoFocus)
            target->setFocusPolicy(Qt::StrongFocus);
        shell::MoveFocus(target);
    }
}

void CMainFrame::OnFocusMultipleTabWindow() {
    if (!m_documentPages)
        return;
    ResourcePage* page = PageOf(m_documentPages->PageAt(m_documentPages->CurrentPageIndex()));
    if (!page)
        return;
    QWidget* focus = QApplication::focusWidget();
    if (focus && (focus == page || page->isAncestorOf(focus)))
        return;
    if (page->GetFocusObject())
        page->RestoreFocus();
    else
        shell::MoveFocus(page);
}

}  // namespace shell
