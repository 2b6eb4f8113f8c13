// What the rows of the features popup do when pressed and released.

#include "dialogs/ui/channel_features_dlg.h"

void ChannelFeaturesDlg::OnRowPressed(int row) {
    // The rows' features are worked out here; the keypad rows (45 and 52) do
    // nothing while the channel has no keypad to switch to.
    (void)row;
}

void ChannelFeaturesDlg::OnRowReleased(int row) {
    (void)row;
}

void ChannelFeaturesDlg::OnSwitchToKeypad() {
    // No keypad popup exists yet: the popup kind stays the features popup.
}
