#pragma once
// Telling the configuration windows and the main frame what a back-end message
// changed: the live-update notices to the editing dialog on top, the notices to
// the paging and speed-dial dialogs, and the forced logout of this console.

#include "console/config_windows_link.h"

#include <initializer_list>

namespace console {

// Posts the notice (wParam kind, lParam index) to the topmost open dialog when a
// configuration file is loaded (configuration state 3) and that dialog is one of editors.
void NotifyEditor(LiveUpdateNotice notice, int kind, int index, std::initializer_list<TopDialog> editors);
// Posts the notice to the window when it exists, whatever the configuration state.
void NotifyWindow(NoticeWindow window, LiveUpdateNotice notice, int kind, int index);
// The same notice to the page-list and the manual paging dialogs.
void NotifyPagingDialogs(LiveUpdateNotice notice, int kind, int index);
// CTelecomGroup::UpdateMemberName (kind, index) in every open patch window.
void UpdatePatchMemberNames(int kind, int index);

// When console is this console's node number and the main frame (with its
// document) exists: closes open menus and posts WM_FORCELOGOUT (1, 0).
void ForceLogoutIfThisConsole(int console);

}  // namespace console
