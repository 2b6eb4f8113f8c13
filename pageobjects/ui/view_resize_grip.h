#pragma once
// Resize handles of a page-object view: the sizing border that a page object
// shows while layout editing is allowed. Three handles lie over the view's
// edges (right edge, bottom edge, bottom-right corner); dragging one resizes
// the view live, never below the view's minimum tracking size. A press on a
// handle marks the configuration modified (as a press on a sizing border
// does), and the end of a drag that changed the size reports the new size.
//
// The grip is a child object of the view and its handles are child widgets
// of the view, kept on top of the view's other children and placed again
// whenever the view is resized. The left and top edges stay where they are,
// so a resize never moves the view's logical position.

#include <QtCore/QObject>
#include <QtCore/QSize>

#include <array>
#include <functional>

class QWidget;

namespace pageobjects {

class ViewResizeGrip : public QObject {
    Q_OBJECT

public:
    enum Handle { kRightEdge = 0, kBottomEdge = 1, kCorner = 2, kHandleCount = 3 };
    // Width of the edge handles, and the side of the corner handle, in pixels.
    static constexpr int kEdgeThickness = 5;
    static constexpr int kCornerSize = 12;

    // Handles for view, hidden until SetEnabled(true).
    explicit ViewResizeGrip(QWidget* view);

    // Shows (layout editing allowed) or hides the handles; answers whether that changed.
    bool SetEnabled(bool enabled);
    bool IsEnabled() const { return m_bEnabled; }
    // The smallest size a drag may give the view (asked at every move; none: 1 x 1).
    void SetMinimumSize(std::function<QSize()> minimum) { m_minimum = std::move(minimum); }
    // Called when a drag that changed the view's size ends, with the new size.
    void SetOnResized(std::function<void(QSize)> resized) { m_resized = std::move(resized); }
    // Puts the handles back on top of the view's children (after a child was raised).
    void Raise();

    QWidget* HandleWidget(Handle handle) const { return m_handles[static_cast<std::size_t>(handle)]; }
    QSize MinimumSize() const;
    void EndDrag(QSize startSize);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PlaceHandles();

    QWidget* m_pView;
    std::array<QWidget*, kHandleCount> m_handles{};
    std::function<QSize()> m_minimum;
    std::function<void(QSize)> m_resized;
    bool m_bEnabled = false;
};

}  // namespace pageobjects
