#pragma once
// Recording fakes of the links the page objects call: the channel popups and
// the frame's session state.

#include "pageobjects/ui/channel_popups.h"

#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtWidgets/QWidget>

#include <utility>
#include <vector>

namespace testsupport {

// Opens plain windows for the features popup and the keypads (or none, with
// createWindows false) and records every request and row refresh.
class RecordingChannelPopups : public pageobjects::ChannelFeaturesPopupLink,
                               public pageobjects::ChannelKeypadLink {
public:
    struct Opening {
        char kind;  // 'F' features popup, 'M' mobile keypad, 'T' Trevi keypad
        QPoint position;
        QRect ownerRect;
        bool firstPlacement;
        QWidget* owner;
    };

    QWidget* CreateFeaturesPopup(const pageobjects::ChannelPopupPlace& place, QWidget* owner) override {
        return Open('F', place, owner);
    }
    void UpdateFeatureRow(QWidget* popup, int row) override { rows.emplace_back(popup, row); }
    void UpdateVolume(QWidget* popup) override { rows.emplace_back(popup, -1); }
    QWidget* CreateKeypadMobile(const pageobjects::ChannelPopupPlace& place, QWidget* owner) override {
        return Open('M', place, owner);
    }
    QWidget* CreateKeypadTrevi(const pageobjects::ChannelPopupPlace& place, QWidget* owner) override {
        return Open('T', place, owner);
    }

    bool createWindows = true;
    std::vector<Opening> openings;
    std::vector<std::pair<QWidget*, int>> rows;  // row -1: the volume

private:
    QWidget* Open(char kind, const pageobjects::ChannelPopupPlace& place, QWidget* owner) {
        openings.push_back({kind, *place.position, place.ownerRect, place.firstPlacement, owner});
        if (!createWindows)
            return nullptr;
        auto* popup = new QWidget(owner, Qt::Tool);
        popup->show();
        return popup;
    }
};

class FakeFrameSession : public pageobjects::FrameSessionLink {
public:
    bool IsEndingSession() override { return ending; }
    bool ending = false;
};

}  // namespace testsupport
