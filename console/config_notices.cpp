/*
 * Passes changes on to the open windows and the main frame through links. The editing dialog is
 * filtered by what is topmost, other windows are addressed by name, and a logout is posted only
 * for this console's own node number.
 */
#include "console/config_notices.h"

#include "console/config_state.h"
#include "console/console_state.h"
#include "console/main_frame_link.h"
#include "foundation/link.h"

#include <algorithm>

namespace console {

void NotifyEditor(LiveUpdateNotice notice, int kind, int index, std::initializer_list<TopDialog> editors) {
    // InstalledLink can give null, so the notice is dropped while no windows link is installed.
    ConfigWindowsLink* windows = tavro::InstalledLink<ConfigWindowsLink>();
    if (!windows || !IsConfigurationLoaded())
        return;
    const TopDialog top = windows->TopmostDialog();
    if (std::find(editors.begin(), editors.end(), top) != editors.end())
        windows->PostToTopmostDialog(notice, kind, index);
}

void NotifyWindow(NoticeWindow window, LiveUpdateNotice notice, int kind, int index) {
    tavro::Link<ConfigWindowsLink>().PostToWindow(window, notice, kind, index);
}

void NotifyPagingDialogs(LiveUpdateNotice notice, int kind, int index) {
    NotifyWindow(NoticeWindow::PageList, notice, kind, index);
    NotifyWindow(NoticeWindow::ManualPage, notice, kind, index);
}

void UpdatePatchMemberNames(int kind, int index) {
    tavro::Link<ConfigWindowsLink>().UpdatePatchMemberNames(kind, index);
}

void ForceLogoutIfThisConsole(int console) {
    // g_ConsoleNodeId is -1 until the back-end reports it, and matches no console byte then.
    if (console != g_ConsoleNodeId)
        return;
    ForcedLogoutLink& frame = tavro::Link<ForcedLogoutLink>();
    // Menus are closed before the logout is posted, so that they are gone when the message is
    // handled.
    frame.CloseOpenMenus();
    frame.PostForceLogout(1, 0);
}

}  // namespace console
