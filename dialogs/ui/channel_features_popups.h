#pragma once
// The channel features popup as the channel controls open it
// (pageobjects::ChannelFeaturesPopupLink), installed by the program.

#include "pageobjects/ui/channel_popups.h"

namespace dialogs {

class ChannelFeaturesPopups final : public pageobjects::ChannelFeaturesPopupLink {
public:
    QWidget* CreateFeaturesPopup(const pageobjects::ChannelPopupPlace& place, QWidget* owner) override;
    void UpdateFeatureRow(QWidget* popup, int row) override;
    void UpdateVolume(QWidget* popup) override;
};

}  // namespace dialogs
