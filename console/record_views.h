#pragma once
// What the records ask of the main window besides the view refresh: removing
// and repainting the page objects bound to a record. The main frame installs
// the host at start-up; with no host installed there is no main window, and
// records skip every request that needs one.

namespace console {

class RecordViewHost {
public:
    virtual ~RecordViewHost() = default;
    // Removes and destroys the page objects bound to (index, typeCode).
    virtual void RemovePageObjects(int index, int typeCode) = 0;
    // Repaints every page object bound to (index, typeCode).
    virtual void InvalidatePageObjects(int index, int typeCode) = 0;
};

// Installs the host (nullptr: no main window). Not owned.
void SetRecordViewHost(RecordViewHost* host);
RecordViewHost* GetRecordViewHost();

// True while a main window exists (a host is installed).
bool MainWindowExists();

}  // namespace console
