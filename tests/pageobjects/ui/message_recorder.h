#pragma once
// A parent window that records the window messages its children post or send.

#include "shell/window_message.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QWidget>

#include <utility>
#include <vector>

class MessageRecorder : public QWidget {
public:
    using Entry = std::pair<unsigned, qintptr>;  // message, wParam

    using QWidget::QWidget;

    // Handles the posted messages first.
    std::vector<Entry> take() {
        QCoreApplication::sendPostedEvents(this, shell::WindowMessage::eventType());
        return std::exchange(m_entries, {});
    }
    // Only the press and release reports, the posted ones handled first.
    std::vector<Entry> takeButtons() {
        std::vector<Entry> out;
        for (const Entry& e : take())
            if (e.first == WM_BUTTONPRESSED || e.first == WM_BUTTONRELEASED)
                out.push_back(e);
        return out;
    }
    // Only what has arrived so far (sent messages), posted ones left queued.
    std::vector<Entry> takeArrived() { return std::exchange(m_entries, {}); }

protected:
    bool event(QEvent* event) override {
        if (auto* message = shell::WindowMessage::from(event)) {
            m_entries.emplace_back(message->message(), message->wParam());
            return true;
        }
        return QWidget::event(event);
    }

private:
    std::vector<Entry> m_entries;
};
