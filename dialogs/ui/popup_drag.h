#pragma once

#include <QtCore/QPoint>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QWidget>

namespace dialogs {

// A left-button drag on a caption-less popup's background moves the popup.
// The popup moves itself with the pointer instead of handing the move to the
// window manager: a window manager's move takes the keyboard focus while it
// runs, and a popup that closes when it stops being the active window would
// close at the first press.
class PopupDrag {
public:
    // A left-button press starts the drag: true when it did.
    bool Press(QWidget* popup, const QMouseEvent* event) {
        if (event->button() != Qt::LeftButton)
            return false;
        m_dragging = true;
        m_grip = event->globalPosition().toPoint() - popup->pos();
        return true;
    }
    // While the left button is held, the popup follows the pointer.
    bool Move(QWidget* popup, const QMouseEvent* event) {
        if (!m_dragging)
            return false;
        if (!(event->buttons() & Qt::LeftButton)) {
            m_dragging = false;
            return false;
        }
        popup->move(event->globalPosition().toPoint() - m_grip);
        return true;
    }
    bool Release(const QMouseEvent* event) {
        if (!m_dragging || event->button() != Qt::LeftButton)
            return false;
        m_dragging = false;
        return true;
    }
    bool Dragging() const { return m_dragging; }

private:
    bool m_dragging = false;
    QPoint m_grip;
};

}  // namespace dialogs
