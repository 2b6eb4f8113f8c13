#include "dialogs/ui/channel_config_pages.h"

namespace dialogs {

// The Summary List page is not built yet: the sheet goes without it.
shell::PropertyPage* CreateChannelSummaryListPage() {
    return nullptr;
}

}  // namespace dialogs
