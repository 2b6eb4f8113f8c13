#pragma once
// The view refresh: how the console's records tell the windows that a record
// changed. The main frame implements the link; with none installed, refreshes
// are dropped.

namespace console {

// Change codes of the function-button and line views (channel controls have
// ChanUpdateCode, console/channel_codes.h). The codes from 5 on belong to one
// kind of view each.
enum RecordUpdateCode : int {
    kUpdFrame = 0,
    kUpdBackground = 1,
    kUpdLabel = 2,
    kUpdPicture = 3,       // a function button's state
    kUpdListChannels = 3,  // a summary or receiver list's channels were added or removed
    kUpdLineCallerId = 5,  // a telephone line's caller-ID text
    kUpdLineState = 6,     // a line's state (also the call director's patch)
    kUpdLineButtons = 7,   // a line after hold, release or flash
    kUpdReceiverCell = 7,  // one cell of the receiver list (extra: the cell)
    kUpdLineDigits = 8,    // a telephone line's dialled digits
    kUpdEverything = 255,
};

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
