#include "console/login_dialog_link.h"

namespace console {
namespace {
LoginDialogLink* g_link = nullptr;
SupervisorAccessLink* g_supervisorAccess = nullptr;
}  // namespace

void SetLoginDialogLink(LoginDialogLink* link) {
    g_link = link;
}

LoginDialogLink* GetLoginDialogLink() {
    return g_link;
}

void SetSupervisorAccessLink(SupervisorAccessLink* link) {
    g_supervisorAccess = link;
}

SupervisorAccessLink* GetSupervisorAccessLink() {
    return g_supervisorAccess;
}

}  // namespace console
