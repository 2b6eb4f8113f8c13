#include "dialogs/ui/channel_config_pages.h"
#include "dialogs/ui/channel_menu_item_page.h"

namespace dialogs {

shell::PropertyPage* CreateChannelMenuItemPage() {
    return new ChannelMenuItemPage;
}

}  // namespace dialogs
