#pragma once
// Mouse input through a widget's top-level window, as the window system
// delivers it: the widget under the point receives it (a shaped widget only
// inside its shape), with enter and leave events on the way.

#include <QtGui/QGuiApplication>
#include <QtTest/QTest>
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

// Ends a press a test left held, so the next test starts with the button up.
inline void ReleaseHeldButton(QWidget* window) {
    if (QGuiApplication::mouseButtons() & Qt::LeftButton)
        QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {}, QPoint(0, 0));
}

}  // namespace windowinput
