#pragma once
// The main frame's part of the view refresh, over one page: what view tests
// install as the refresh sink (and, where channel views repaint, as the host).

#include "console/record_views.h"
#include "console/resource_types.h"
#include "console/view_refresh.h"
#include "shell/ui/resource_page.h"
#include "shell/view_router.h"

namespace testsupport {

class PageRefresh : public console::ViewRefreshSink, public console::RecordViewHost {
public:
    explicit PageRefresh(ResourcePage* page) : m_page(page) {}
    void UpdateViews(int index, int typeCode, int changeCode, int extra) override {
        shell::ViewRouter::UpdatePageViews(m_page, index, typeCode, changeCode, extra);
    }
    void RefreshChannelViews(int channel) override { UpdateViews(channel, RT_CHANNEL, 1, -1); }

private:
    ResourcePage* m_page;
};

}  // namespace testsupport
