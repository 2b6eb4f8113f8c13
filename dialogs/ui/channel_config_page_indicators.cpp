#include "dialogs/ui/channel_config_pages.h"

namespace dialogs {

// The Indicators page is not built yet: the sheet goes without it.
shell::PropertyPage* CreateChannelIndicatorsPage() {
    return nullptr;
}

}  // namespace dialogs
