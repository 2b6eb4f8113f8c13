#pragma once
// The view refresh: how the console's records tell the windows that a record
// changed. The main frame installs the real sink at start-up; tests install a
// recording fake. With no sink installed, refreshes are dropped.

namespace console {

class ViewRefreshSink {
public:
    virtual ~ViewRefreshSink() = default;
    // Gives every page object bound to record (index, typeCode) the change code.
    // extra is -1 when the caller has no extra value.
    virtual void UpdateViews(int index, int typeCode, int changeCode, int extra) = 0;
};

// Installs the sink (nullptr: none). Not owned.
void SetViewRefreshSink(ViewRefreshSink* sink);
ViewRefreshSink* GetViewRefreshSink();

// Forwards to the installed sink, if any.
void UpdateViews(int index, int typeCode, int changeCode, int extra = -1);

}  // namespace console
