/*
 * Answers the docking layout's questions about screens from Qt's current screen list, asking
 * afresh at each call. Both work area queries end in WorkAreaNear, a rectangle being judged by its
 * centre point alone, and the answers keep to usable values even when no screen is found.
 */
#include "shell/ui/qt_screen_geometry.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>

#include <algorithm>
#include <climits>

namespace shell {
namespace {

// The right and bottom edges are exclusive, unlike QRect::right(): left 0 and width 1920 give
// 1920, not 1919.
WinRect ToWinRect(const QRect& r) {
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

// The work area of the screen that holds the point, else of the nearest one.
WinRect WorkAreaNear(const QPoint& point) {
    QScreen* best = QGuiApplication::screenAt(point);
    if (!best) {
        qint64 bestDistance = LLONG_MAX;
        for (QScreen* screen : QGuiApplication::screens()) {
            const QRect g = screen->geometry();
            // Each distance is 0 while the point lies within the screen's span on that axis. For x
            // = 2000 and a screen spanning 0 to 1919, dx is 81. Squares are compared in 64 bits,
            // so far-off points do not overflow.
            const qint64 dx = std::max({0, g.left() - point.x(), point.x() - g.right()});
            const qint64 dy = std::max({0, g.top() - point.y(), point.y() - g.bottom()});
            if (dx * dx + dy * dy < bestDistance) {
                bestDistance = dx * dx + dy * dy;
                best = screen;
            }
        }
    }
    if (!best)
        best = QGuiApplication::primaryScreen();
    return best ? ToWinRect(best->availableGeometry()) : WinRect{0, 0, 640, 480};
}

}  // namespace

QSize QtScreenGeometry::VirtualScreenSize() const {
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->virtualSize() : QSize();
}

WinRect QtScreenGeometry::WorkAreaNearest(const QPoint& point) const {
    return WorkAreaNear(point);
}

WinRect QtScreenGeometry::WorkAreaNearest(const WinRect& rect) const {
    return WorkAreaNear(QPoint(rect.left + rect.width() / 2, rect.top + rect.height() / 2));
}

QSize QtScreenGeometry::IconSize() const {
    const int size = QApplication::style()->pixelMetric(QStyle::PM_LargeIconSize);
    return {size, size};
}

}  // namespace shell
