#pragma once
// A page object's popup (the features popup, a keypad) as the operator's click
// leaves it: the active window, grown to its size on the frame's timer.

#include "console/channel_codes.h"
#include "pageobjects/ui/channel_object_view.h"
#include "tests/support/manual_scheduler.h"

#include <QtCore/QPoint>
#include <QtWidgets/QApplication>

namespace testsupport {

// The popup as a Popup once it has grown (null when it is none).
template <class Popup>
Popup* GrownPopup(QWidget* popup, ManualTimerScheduler& clock) {
    auto* shown = qobject_cast<Popup*>(popup);
    if (!shown)
        return nullptr;
    QApplication::setActiveWindow(shown);
    for (int tick = 0; tick < 40 && !shown->IsOpened(); ++tick)
        clock.advance(10);
    return shown;
}

// Where a click opens a channel control's popup: the middle of its indicator area.
inline QPoint IndicatorAreaOf(const ChannelObjectView* view) {
    return view->LayoutRects()[CHAN_POS_ROW2_1].toQRect().center();
}

}  // namespace testsupport
