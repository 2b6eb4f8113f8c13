#pragma once
// The keypad popups as the channel controls, the summary list and the
// telephone line views open them (pageobjects::ChannelKeypadLink,
// pageobjects::LineKeypadLink), installed by the program.

#include "pageobjects/ui/channel_popups.h"
#include "pageobjects/ui/line_keypad_link.h"

namespace dialogs {

class KeypadPopups final : public pageobjects::ChannelKeypadLink, public pageobjects::LineKeypadLink {
public:
    QWidget* CreateKeypadMobile(const pageobjects::ChannelPopupPlace& place, QWidget* owner) override;
    QWidget* CreateKeypadTrevi(const pageobjects::ChannelPopupPlace& place, QWidget* owner) override;
    QWidget* OpenLineKeypad(TelephoneObjectDbase* line, QPoint* position, const QRect& ownerRect,
                            bool firstPlacement, QWidget* owner) override;
    void UpdateFunctionKeys(QWidget* keypad) override;
    void UpdateNumberDisplay(QWidget* keypad) override;
};

}  // namespace dialogs
