#include "console/login_dialog_link.h"

namespace console {
namespace {
LoginDialogLink* g_link = nullptr;
}

void SetLoginDialogLink(LoginDialogLink* link) {
    g_link = link;
}

LoginDialogLink* GetLoginDialogLink() {
    return g_link;
}

}  // namespace console
