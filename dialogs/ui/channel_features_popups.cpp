/*
 * Creates the channel features dialog and forwards row and volume updates to it, while callers
 * hold it as a plain QWidget.
 */
#include "dialogs/ui/channel_features_popups.h"

#include "dialogs/ui/channel_features_dlg.h"

#include <climits>

namespace dialogs {

QWidget* ChannelFeaturesPopups::CreateFeaturesPopup(const pageobjects::ChannelPopupPlace& place,
                                                    QWidget* owner) {
    // INT_MAX in both coordinates stands for a place without a position.
    const QPoint anchor = place.position ? *place.position : QPoint(INT_MAX, INT_MAX);
    auto* popup =
        new ChannelFeaturesDlg(place.record, &anchor, &place.ownerRect, place.firstPlacement, owner);
    // The caller gets a created popup or null.
    if (!popup->Create(ChannelFeaturesDlg::IDD, owner)) {
        delete popup;
        return nullptr;
    }
    return popup;
}

void ChannelFeaturesPopups::UpdateFeatureRow(QWidget* popup, int row) {
    // Null or any other widget type fails the cast and is ignored.
    if (auto* features = qobject_cast<ChannelFeaturesDlg*>(popup))
        features->UpdateFeatureRow(row);
}

void ChannelFeaturesPopups::UpdateVolume(QWidget* popup) {
    if (auto* features = qobject_cast<ChannelFeaturesDlg*>(popup))
        features->UpdateVolume();
}

}  // namespace dialogs
