#include "dialogs/ui/channel_config_pages.h"
#include "dialogs/ui/channel_summary_list_page.h"

namespace dialogs {

shell::PropertyPage* CreateChannelSummaryListPage() {
    return new ChannelSummaryListPage;
}

}  // namespace dialogs
