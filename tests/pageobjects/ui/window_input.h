#pragma once
// Mouse input through a widget's top-level window, as the window system
// delivers it: the widget under the point receives it (a shaped widget only
// inside its shape), with enter and leave events on the way. A header's edge
// is dragged on the header's own viewport.

#include <QtGui/QGuiApplication>
#include <QtGui/QMouseEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QWidget>

namespace windowinput {

inline QPoint InWindow(QWidget* w, QPoint p) {
    return w->mapTo(w->window(), p);
}

inline void Move(QWidget* w, QPoint p) {
    QTest::mouseMove(w->window()->windowHandle(), InWindow(w, p));
}

inline void Press(QWidget* w, QPoint p) {
    QTest::mousePress(w->window()->windowHandle(), Qt::LeftButton, {}, InWindow(w, p));
}

inline void Release(QWidget* w, QPoint p) {
    QTest::mouseRelease(w->window()->windowHandle(), Qt::LeftButton, {}, InWindow(w, p));
}

inline void Click(QWidget* w, QPoint p) {
    QTest::mouseClick(w->window()->windowHandle(), Qt::LeftButton, {}, InWindow(w, p));
}

// Drags the right edge of the header's section by pixels, as the mouse widens
// (or, negative, narrows) a column.
inline void DragHeaderEdge(QHeaderView* header, int section, int pixels) {
    QWidget* target = header->viewport();
    const int edge = header->sectionViewportPosition(section) + header->sectionSize(section) - 1;
    const QPoint from(edge, header->height() / 2);
    const QPoint to = from + QPoint(pixels, 0);
    QTest::mousePress(target, Qt::LeftButton, {}, from);
    QMouseEvent move(QEvent::MouseMove, to, target->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(target, &move);
    QTest::mouseRelease(target, Qt::LeftButton, {}, to);
}

// Ends a press a test left held, so the next test starts with the button up.
inline void ReleaseHeldButton(QWidget* window) {
    if (QGuiApplication::mouseButtons() & Qt::LeftButton)
        QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {}, QPoint(0, 0));
}

}  // namespace windowinput
