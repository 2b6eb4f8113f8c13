#include "console/view_refresh.h"

namespace console {
namespace {
ViewRefreshSink* g_sink = nullptr;
}

void SetViewRefreshSink(ViewRefreshSink* sink) {
    g_sink = sink;
}

ViewRefreshSink* GetViewRefreshSink() {
    return g_sink;
}

void UpdateViews(int index, int typeCode, int changeCode, int extra) {
    if (g_sink)
        g_sink->UpdateViews(index, typeCode, changeCode, extra);
}

}  // namespace console
