#pragma once
// The fixture of the run-time message tests: the resource database with its
// default records, the main window in every role, every window of the paging,
// activity-log and system dialogs open (tests/support/window_fakes.h), this
// console's node and an enable/disable table.

#include "console/enable_disable_data.h"
#include "console/login_dialog_link.h"
#include "console/msg_types.h"
#include "console/page_object_dbase.h"
#include "tests/console/resdb_fakes.h"
#include "tests/support/window_fakes.h"

#include <initializer_list>
#include <memory>
#include <optional>

namespace runtimetest {

inline constexpr int kThisConsole = 3;

class RuntimeMsgTest : public resdbtest::ResdbTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Dispatches one incoming message.
    static void Dispatch(InboundMsgType type, std::initializer_list<int> payload);
    static void Dispatch(InboundMsgType type, const QByteArray& payload);
    // The record (created when the defaults lack it), present, enabled and shown.
    static PageObjectDbase* Ready(int typeCode, int id);
    // Forgets what the fakes recorded so far.
    void Clear();
    // Closes the window of link I (its link uninstalled until the end of the test).
    template <class I>
    void Close() {
        tavro::UninstallLink<I>(tavro::InstalledLink<I>());
    }

    testsupport::RecordingWindows windows;
    std::unique_ptr<EnableDisableData> enableDisable;

private:
    tavro::ScopedLink<console::FrameTimerLink> m_timers{&frame};
    tavro::ScopedLink<console::ForcedLogoutLink> m_logout{&frame};
    tavro::ScopedLink<console::ErrorPaneLink> m_errors{&frame};
    tavro::ScopedLink<console::CallDisplayLink> m_calls{&frame};
    tavro::ScopedLink<console::StatusBarLink> m_status{&frame};
    std::optional<testsupport::OpenWindows> m_open;
};

}  // namespace runtimetest
