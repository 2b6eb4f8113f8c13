#pragma once
// The main frame's handlers of the window messages that show message boxes, start
// page-object drags and warn of low resources. The frame owns one of these,
// passes its window messages to Handle() and its timer 10 to OnLowResourcesTimer().

#include "platform/timers.h"
#include "shell/window_message.h"

#include <QtCore/Qt>

#include <functional>

class QWidget;

namespace shell {

class FrameMessageHandlers {
public:
    using StatusText = std::function<void(const QString&)>;
    using StatusTextReader = std::function<QString()>;

    FrameMessageHandlers(QWidget* frame, platform::TimerTable& timers);

    // Handles message when it is one of WM_LOWRESOURCES, WM_PAGEOBJECTDRAG and
    // WM_SHOWMESSAGEBOX (setting its result); false for any other message.
    bool Handle(WindowMessage& message);

    qintptr OnShowMessageBox(WindowMessage& message);
    qintptr OnPageObjectDrag(WindowMessage& message);
    qintptr OnLowResources();
    // Expiry of timer 10: asks again unless a logout dialog is open.
    void OnLowResourcesTimer();

    void setStatusText(StatusText statusText) { m_statusText = std::move(statusText); }
    // What the message text shows now (asked when a drag ends).
    void setStatusTextReader(StatusTextReader reader) { m_statusTextNow = std::move(reader); }

private:
    void AskToExit();

    QWidget* m_frame;
    platform::TimerTable& m_timers;
    StatusText m_statusText;
    StatusTextReader m_statusTextNow;
};

}  // namespace shell
