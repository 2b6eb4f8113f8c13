#pragma once
// The dialogs of other libraries that the main frame's menu commands open, one
// opener link per dialog (foundation/link.h). The library that builds a dialog
// installs its opener where the program is assembled (app/wiring.cpp); until
// then the opener is not installed and the frame keeps the command disabled.
//
// The frame keeps the commands' enable rules and what follows a dialog (the
// page refresh after the multiple-tab editor, the tab indicators after the
// resources dialog); the opener only runs or shows its dialog.

class QWidget;

namespace shell {

enum class FrameDialog {
    MultipleTabEditor,      // Edit > Multiple Tab Window... (EditMultipleTabDlg)
    Resources,              // Edit > Resources... (CResourcesManagement)
    UserPreferences,        // Edit > User Preferences... (UserPrefsSheet, caption string 153)
    SystemSettings,         // Edit > System Settings... (SystemPrefsheet, caption string 1208)
    ChannelsConfiguration,  // Edit > Channels Configuration... (ChannelConfigSheet, caption string 149)
    NonVisibleResources,    // View > Non Visible Resources... (OutOfPageDlg, modeless)
    CallerId,               // Tools > Caller ID... (CallerIDDialog, modeless)
    EnableDisable,          // Tools > Enable\Disable... (EnableDisableDlg)
    EnterRac,               // Tools > Enter RAC... (EnterRACDlg)
    SupervisorAccess,       // the supervisor password of Allow Layout Reconfiguration (UserPrefPasswordDlg)
};

template <FrameDialog kDialog>
class FrameDialogOpener {
public:
    virtual ~FrameDialogOpener() = default;
    // Runs a modal dialog over frame and answers its result (1 OK), or creates
    // and shows a modeless one (bringing it into the work area when it is
    // already open) and answers 0.
    virtual int Open(QWidget* frame) {
        (void)frame;
        return 0;
    }
    // Layout reconfiguration was switched on or off (the non-visible resources
    // dialog enables its control 1181 exactly while it is on).
    virtual void OnLayoutModeChanged(bool allowed) { (void)allowed; }
};

}  // namespace shell
