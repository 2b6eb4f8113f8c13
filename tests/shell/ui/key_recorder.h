#pragma once
// A window that records the WM_KEYBOARDKEY messages it receives, as (kind, value).

#include "shell/window_message.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QWidget>

#include <utility>
#include <vector>

class KeyRecorder : public QWidget {
public:
    std::vector<std::pair<int, int>> keys;
    // Delivers what was posted and returns the keys received so far, then forgets them.
    std::vector<std::pair<int, int>> take() {
        QCoreApplication::sendPostedEvents(this);
        return std::exchange(keys, {});
    }

protected:
    bool event(QEvent* e) override {
        if (auto* msg = shell::WindowMessage::from(e); msg && msg->message() == WM_KEYBOARDKEY) {
            keys.emplace_back(int(msg->wParam()), int(msg->lParam()));
            return true;
        }
        return QWidget::event(e);
    }
};
