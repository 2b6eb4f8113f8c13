#include "dialogs/ui/channel_alias_page.h"
#include "dialogs/ui/channel_config_pages.h"

namespace dialogs {

shell::PropertyPage* CreateChannelAliasPage() {
    return new ChannelAliasPage;
}

}  // namespace dialogs
