#pragma once
// What the records ask of the main window besides the view refresh: removing
// and repainting the page objects bound to a record, repainting the current
// page, refreshing a channel's views with the activity log, and the page tabs'
// alert indicators. The main frame implements the link; with none installed
// there is no main window, and records skip every request that needs one.

namespace console {

class RecordViewHost {
public:
    virtual ~RecordViewHost() = default;
    // Removes and destroys the page objects bound to (index, typeCode).
    virtual void RemovePageObjects(int index, int typeCode) {
        (void)index;
        (void)typeCode;
    }
    // Repaints every page object bound to (index, typeCode).
    virtual void InvalidatePageObjects(int index, int typeCode) {
        (void)index;
        (void)typeCode;
    }
    // Repaints the current page (CMainFrame::InvalidateCurrentPage).
    virtual void InvalidateCurrentPage() {}
    // Refreshes the channel's views with change code 1 and the activity log.
    virtual void RefreshChannelViews(int channel) { (void)channel; }
    // Recomputes the alert indicators of the page tabs.
    virtual void OnUpdateTabIndicators() {}
};

// True while a main window exists (a host is installed).
bool MainWindowExists();

}  // namespace console
