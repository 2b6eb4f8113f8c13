#include "dialogs/ui/channel_config_pages.h"
#include "dialogs/ui/channel_indicators_page.h"

namespace dialogs {

shell::PropertyPage* CreateChannelIndicatorsPage() {
    return new ChannelIndicatorsPage;
}

}  // namespace dialogs
