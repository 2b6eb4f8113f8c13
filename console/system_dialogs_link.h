#pragma once
// What the back-end's console status messages ask of the open system dialogs:
// the enable/disable dialog, the Enter RAC dialog and the system preference
// sheet. Each dialog installs its link while it is open; an installed link
// means the dialog is open.

#include <array>

namespace console {

// The "Enable/Disable Consoles & Channels" dialog (g_pEnableDisableDlg).
class EnableDisableDlgLink {
public:
    virtual ~EnableDisableDlgLink() = default;
    virtual void OnConsoleStateChanged(int console) { (void)console; }
    virtual void OnChannelStateChanged(int console, int channel) { (void)console, (void)channel; }
    virtual void OnChannelStateChangedAllConsoles(int channel) { (void)channel; }
};

// The "Enter RAC" dialog (g_pEnterRACDlg).
class EnterRacDlgLink {
public:
    virtual ~EnterRacDlgLink() = default;
    virtual void OnCurrentRAC(int channel, int rac) { (void)channel, (void)rac; }
};

// The CAB's sense inputs on the tests page of the system preference sheet.
enum SenseIndicator {
    kSenseDesktopMicrophone,
    kMonitorFootSwitch,
    kSenseSupervisorHeadset,
    kSenseOperatorHeadset,
    kMonitorDesktopMicrophone,
    kPttDesktopMicrophone,
    kPttSupervisor,
    kPttOperatorFootSwitch,
    kSenseIndicatorCount
};

// The system preference sheet (g_pSystemPrefsheet): its T1 links page and its tests page.
class SystemPrefsLink {
public:
    virtual ~SystemPrefsLink() = default;
    // SystemT1LinksDlg::SetFrameStatus then ShowFrameStatus.
    virtual void ShowFrameStatus(int frame, int alarmStatus, const std::array<int, 9>& counters) {
        (void)frame, (void)alarmStatus, (void)counters;
    }
    // SystemT1LinksDlg::SetT3Status then ShowT3Status.
    virtual void ShowT3Status(int link, int alarmStatus, const std::array<int, 10>& counters) {
        (void)link, (void)alarmStatus, (void)counters;
    }
    // SystemTestsDlg's setter of the indicator: 0 clear, 1 ticked, 2 indeterminate.
    virtual void SetSenseIndicator(SenseIndicator indicator, int value) { (void)indicator, (void)value; }
};

}  // namespace console
