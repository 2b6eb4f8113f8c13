// Feeds arbitrary incoming messages to the dispatcher: byte 0 is the type, the
// rest the payload. The neighbours a message may reach are installed: a back-end
// that answers every outgoing message with the next incoming one, an open login
// dialog, and the enable/disable and cross-busy tables.

#include "console/console_state.h"
#include "console/cross_busy_info.h"
#include "console/enable_disable_data.h"
#include "console/link_parameters.h"
#include "console/login_dialog_link.h"
#include "console/msg.h"
#include "foundation/link.h"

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        g_EnableDisableData = new EnableDisableData;
        g_CrossBusyInfo = new CrossBusyInfo;
        tavro::InstallLink<console::LoginDialogLink>(&g_login);
        tavro::InstallLink<MsgBackEnd>(&g_backEnd);
        return true;
    }();
    (void)ready;
    if (size == 0)
        return 0;
    g_ConfigState = data[0] & 3;  // every progress rule gets exercised
    const Msg message(data[0], data + 1, static_cast<int>(size - 1));
    message.Dispatch();
    return 0;
}
