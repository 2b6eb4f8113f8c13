#pragma once
// The pages of the channel configuration sheet, one factory each. Each factory
// is defined in its own file (channel_config_page_<slot>.cpp) and answers the
// page's object, or null while that page is not built; the sheet adds the pages
// it gets in page order.

namespace shell {
class PropertyPage;
}

namespace dialogs {

shell::PropertyPage* CreateChannelMenuItemPage();     // Controls (dialog 159)
shell::PropertyPage* CreateChannelAliasPage();        // Aliases (dialog 198)
shell::PropertyPage* CreateChannelIndicatorsPage();   // Indicators (dialog 224)
shell::PropertyPage* CreateChannelSummaryListPage();  // Summary List (dialog 387)

}  // namespace dialogs
