// Feeds arbitrary incoming messages to the dispatcher: byte 0 is the type, the
// rest the payload. The neighbours a message may reach are installed: a back-end
// that answers every outgoing message with the next incoming one, an open login
// dialog, the enable/disable and cross-busy tables, the default records (a few
// of them present), and the recording main window, windows and clock of
// tests/support, every window open.

#include "console/console_state.h"
#include "console/cross_busy_info.h"
#include "console/enable_disable_data.h"
#include "console/link_parameters.h"
#include "console/login_dialog_link.h"
#include "console/msg.h"
#include "console/resource_dbase.h"
#include "console/resource_types.h"
#include "foundation/link.h"
#include "tests/support/console_fakes.h"
#include "tests/support/window_fakes.h"

#include <cstddef>
#include <cstdint>

namespace {

class EchoBackEnd : public MsgBackEnd {
public:
    void ReceiveFromPc(const Msg&) override {
        // Answers are bounded so that a message that is acknowledged cannot recurse forever.
        if (depth >= 4)
            return;
        ++depth;
        Msg(COPPC_MILESTONE_CONFIG).Dispatch();
        --depth;
    }
    int depth = 0;
};

// An open login dialog that does nothing (the interface's own do-nothing functions).
console::LoginDialogLink g_login;
EchoBackEnd g_backEnd;
testsupport::RecordingViews g_views;
testsupport::RecordingMainFrame g_frame;
testsupport::RecordingWindows g_windows;
testsupport::RecordingClock g_clock;

void InstallNeighbours() {
    g_resourceDbase.CreateDefaultResources();
    for (int type : {RT_CHANNEL, RT_PHONE_LINE, RT_ICOM_LINE, RT_ALARM, RT_PATCH, RT_GENERAL_IO, RT_PP_MSEL})
        for (int id = 0; id < 4; ++id)
            if (PageObjectDbase* record = g_resourceDbase.FindRecord(type, id))
                record->SetPresent(1);
    for (int patch = 0; patch <= 10; ++patch)
        g_windows.patches.insert(patch);
    tavro::InstallLink<console::ViewRefreshSink>(&g_views);
    tavro::InstallLink<console::RecordViewHost>(&g_frame);
    tavro::InstallLink<console::FrameTimerLink>(&g_frame);
    tavro::InstallLink<console::ForcedLogoutLink>(&g_frame);
    tavro::InstallLink<console::ErrorPaneLink>(&g_frame);
    tavro::InstallLink<console::CallDisplayLink>(&g_frame);
    tavro::InstallLink<console::StatusBarLink>(&g_frame);
    tavro::InstallLink<console::ActLogEventsLink>(&g_windows);
    tavro::InstallLink<console::ManualPageLink>(&g_windows.manualPage);
    tavro::InstallLink<console::PageListLink>(&g_windows.pageList);
    tavro::InstallLink<console::PageHistoryLink>(&g_windows);
    tavro::InstallLink<console::SpeedDialLink>(&g_windows);
    tavro::InstallLink<console::PatchWindowLink>(&g_windows);
    tavro::InstallLink<console::EnableDisableDlgLink>(&g_windows);
    tavro::InstallLink<console::EnterRacDlgLink>(&g_windows);
    tavro::InstallLink<console::SystemPrefsLink>(&g_windows);
    tavro::InstallLink<foundation::SystemClock>(&g_clock);
}

// What the fakes recorded is not kept from one input to the next.
void ClearRecords() {
    g_views.calls.clear();
    g_frame.calls.clear();
    g_windows.calls.clear();
    g_windows.events.clear();
    g_windows.callTimes.clear();
    g_windows.history.resize(1);  // the newest row that page answers complete
    g_windows.members.clear();
    g_clock.set.clear();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        g_EnableDisableData = new EnableDisableData;
        g_CrossBusyInfo = new CrossBusyInfo;
        tavro::InstallLink<console::LoginDialogLink>(&g_login);
        tavro::InstallLink<MsgBackEnd>(&g_backEnd);
        InstallNeighbours();
        return true;
    }();
    (void)ready;
    if (size == 0)
        return 0;
    ClearRecords();
    g_ConfigState = data[0] & 3;  // every progress rule gets exercised
    const Msg message(data[0], data + 1, static_cast<int>(size - 1));
    message.Dispatch();
    return 0;
}
