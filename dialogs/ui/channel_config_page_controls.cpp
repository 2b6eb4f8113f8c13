#include "dialogs/ui/channel_config_pages.h"

namespace dialogs {

// The Controls page is not built yet: the sheet goes without it.
shell::PropertyPage* CreateChannelMenuItemPage() {
    return nullptr;
}

}  // namespace dialogs
