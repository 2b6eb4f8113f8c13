#pragma once

#include <QtCore/QEvent>
#include <QtCore/QObject>
#include <QtCore/QPoint>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QWidget>

#include <functional>
#include <utility>

namespace dialogs {

// A left-button drag on a caption-less popup's background moves the popup.
// The popup moves itself with the pointer instead of handing the move to the
// window manager: a window manager's move takes the keyboard focus while it
// runs, and a popup that closes when it stops being the active window would
// close at the first press. It watches the popup's own mouse events, which are
// those no control of the popup took.
class PopupDrag final : public QObject {
public:
    // mayDrag: whether a press may start a drag now (the popup has opened).
    PopupDrag(QWidget* popup, std::function<bool()> mayDrag)
        : QObject(popup), m_popup(popup), m_mayDrag(std::move(mayDrag)) {
        popup->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != m_popup)
            return false;
        switch (event->type()) {
            case QEvent::MouseButtonPress: {
                const auto* mouse = static_cast<QMouseEvent*>(event);
                if (mouse->button() != Qt::LeftButton || !m_mayDrag())
                    return false;
                m_dragging = true;
                m_grip = mouse->globalPosition().toPoint() - m_popup->pos();
                return true;
            }
            case QEvent::MouseMove: {
                const auto* mouse = static_cast<QMouseEvent*>(event);
                if (!m_dragging)
                    return false;
                if (!(mouse->buttons() & Qt::LeftButton)) {
                    m_dragging = false;
                    return false;
                }
                m_popup->move(mouse->globalPosition().toPoint() - m_grip);
                return true;
            }
            case QEvent::MouseButtonRelease: {
                const auto* mouse = static_cast<QMouseEvent*>(event);
                if (!m_dragging || mouse->button() != Qt::LeftButton)
                    return false;
                m_dragging = false;
                return true;
            }
            default:
                return false;
        }
    }

private:
    QWidget* m_popup;
    std::function<bool()> m_mayDrag;
    bool m_dragging = false;
    QPoint m_grip;
};

}  // namespace dialogs
