#pragma once

namespace dialogs {

// What a paste between two rows of a channel configuration page would do.
enum class PasteCheck {
    Incompatible,  // another family (or mobile type): refused, nothing is pasted
    Partial,       // something of the source does not fit the destination: ask first
    Complete,      // everything fits the destination
};

}  // namespace dialogs
