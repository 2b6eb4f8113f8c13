/*
 * Reports whether the login dialog is open by looking for its installed link.
 */
#include "console/login_dialog_link.h"

#include "foundation/link.h"

namespace console {

bool LoginDialogOpen() {
    return tavro::InstalledLink<LoginDialogLink>() != nullptr;
}

}  // namespace console
