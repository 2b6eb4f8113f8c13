#pragma once
// The view refresh: how the console's records tell the windows that a record
// changed. The main frame implements the link; with none installed, refreshes
// are dropped.

namespace console {

class ViewRefreshSink {
public:
    virtual ~ViewRefreshSink() = default;
    // Gives every page object bound to record (index, typeCode) the change code.
    // extra is -1 when the caller has no extra value.
    virtual void UpdateViews(int index, int typeCode, int changeCode, int extra) {
        (void)index;
        (void)typeCode;
        (void)changeCode;
        (void)extra;
    }
};

// Forwards to the installed sink, if any.
void UpdateViews(int index, int typeCode, int changeCode, int extra = -1);

}  // namespace console
