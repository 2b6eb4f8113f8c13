// The main frame's login sequence and its link handling: the login dialog run at
// start-up and after every logout, the link-sense indicators, the forced logout
// of a lost link, the configuration request and the error-counter pane.
#include "console/console_state.h"
#include "console/csl_kelcom.h"
#include "console/frame_timer_ids.h"
#include "console/link_state.h"
#include "foundation/console_settings.h"
#include "foundation/foundation_globals.h"
#include "foundation/link.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "shell/back_end_link.h"
#include "shell/call_display.h"
#include "shell/console_doc_link.h"
#include "shell/link_indicators.h"
#include "shell/logs_links.h"
#include "shell/shell_globals.h"
#include "shell/ui/console_status_bar.h"
#include "shell/ui/frame_message_handlers.h"
#include "shell/ui/login_dialog.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/message_box_dlg.h"
#include "shell/ui/open_dialogs.h"
#include "shell/ui/session_windows.h"
#include "shell/ui/splash_wnd.h"
#include "shell/window_message.h"

#include <utility>

namespace shell {
namespace {

constexpr unsigned kLowResourcesExitStyle = 0x201;  // OK, stop icon

// The dialog lives on this stack frame and stands on the splash window, its
// owner, which stays until the dialog is gone (CSplashWnd::HideSplashScreen);
// without a splash it is a child of the main frame.
int RunLoginDialog(QWidget* frame) {
    CSplashWnd* splash = CSplashWnd::Current();
    LoginDialog dialog(splash ? static_cast<QWidget*>(splash) : frame);
    return dialog.DoModal();
}

}  // namespace

void CMainFrame::OnStartLogin() {
    // The request of a forced logout or of a second one in a row may be taken by
    // a loop of the running login (its dialog, a box, the splash's show):
    // nothing of a second login runs inside the first one, whose windows and
    // state it would take away under it.
    if (m_loginRunning) {
        m_loginAskedWhileRunning = true;
        return;
    }
    m_loginRunning = true;
    m_loginAskedWhileRunning = false;
    const bool answered = RunLoginSequence();
    m_loginRunning = false;
    // A start taken while the login ran was asked for before it ended: a login
    // that logged in answers it; one that the session's end ended starts again.
    if (std::exchange(m_loginAskedWhileRunning, false) && !answered)
        PostWindowMessage(this, WM_STARTLOGIN);
}

bool CMainFrame::RunLoginSequence() {
    tavro::Link<ConsoleDocLink>().UpdateFrameTitle(QString());
    CSplashWnd::ShowSplashScreen(this);
    hide();

    console::SendConfigRequestAtLoginStart();

    setUpdatesEnabled(false);
    int result = 0;
    const SessionTicket session;
    if (g_bLowResources) {
        result = -1;
    } else if (!g_pLoginDialog) {
        const LoginRunner run = m_runLogin ? m_runLogin : LoginRunner(RunLoginDialog);
        result = run(this);
        // A session ended while the login ran ended the login too, whatever it
        // answered afterwards: this console is not logged in, and a forced
        // logout has asked for the next login already.
        if (session.Ended())
            result = LoginDialog::kResultEndOfLogin;
    }

    if (result == LoginDialog::kResultLoggedIn) {
        show();
        PostWindowMessage(this, WM_SETMESSAGESTRING, IDS_READY);
    } else if (result == LoginDialog::kResultExit) {
        hide();
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    } else if (result == -1) {
        m_timers.KillTimer(console::kLowResourcesTimer);
        MessageBoxDlg* box =
            CreateMessageBoxFromId(IDS_LOW_RESOURCES_EXIT, resources::LoadString(IDS_ERROR_CAPTION),
                                   kLowResourcesExitStyle, 0, this);
        box->DoModal();
        DestroyMessageBox(box);
        hide();
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    }

    CloseAllMessageBoxes();
    CSplashWnd::HideSplashScreen();
    if (result == LoginDialog::kResultLoggedIn && g_consoleSettings.CsleLog)
        tavro::Link<ConsoleLogLink>().OpenConsoleLog();

    setUpdatesEnabled(true);
    if (result == LoginDialog::kResultLoggedIn)
        AddDemoMenuItem();
    return result != LoginDialog::kResultEndOfLogin &&
           !(result == LoginDialog::kResultLoggedIn && session.Ended());
}

void CMainFrame::OnLinkExpressData(const QByteArray& record) {
    const int level = LinkSenseLevelFromExpress(record);
    if (level >= 0)
        SetLinkSense(level);
}

void CMainFrame::SetLinkSense(int level) {
    const auto states = LinkSenseLedStates(level);
    if (!states)
        return;
    for (int i = 0; i < kLinkSenseIndicatorCount; ++i)
        SetLinkSenseLed(i, (*states)[i]);
}

void CMainFrame::SetLinkSenseLed(int index, bool on) {
    m_statusBar->SetIndicator(index, on);
}

void CMainFrame::OnForceLogout(int offerLogoutDialog, int fullReset) {
    tavro::Link<ConsoleDocLink>().EndSession(offerLogoutDialog, fullReset, 1);
}

void CMainFrame::StopLinkAndKeepAlive() {
    m_link->Stop();
    g_LinkState = 0;
    g_bKeepAliveActive = false;
}

void CMainFrame::SetErrorIndicatorText(const QString& text) {
    m_statusBar->SetErrorText(text);
}

void CMainFrame::UpdateErrorCountersText() {
    SetErrorIndicatorText(ErrorCountersText());
}

void CMainFrame::SetChannelCallDetect(int channel, const QString& callText, const QString& callTypeText,
                                      bool keepHeld) {
    shell::SetChannelCallDetect(channel, callText, callTypeText, keepHeld);
}

void CMainFrame::ClearChannelCallDetect(int channel) {
    shell::ClearChannelCallDetect(channel);
}

void CMainFrame::ShowChannelCallActivity(const ActLogCallerIdEvent& event) {
    shell::ShowChannelCallActivity(event);
}

}  // namespace shell
