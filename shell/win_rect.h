#pragma once
// A rectangle with exclusive right and bottom edges, as files, window layouts
// and page-object layouts keep them: width = right - left, and a rectangle that
// ends where the next one starts shares no pixel with it.

#include <QtCore/QRect>

#include <ostream>

namespace shell {

struct WinRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool isEmpty() const { return right <= left || bottom <= top; }
    bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }

    WinRect translated(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
    // Each edge moved inwards by d (outwards for a negative d).
    WinRect shrunk(int d) const { return {left + d, top + d, right - d, bottom - d}; }

    // The point where text aligned to the centre and the top starts: the middle of the top edge.
    QPoint topCentre() const { return QPoint(left + (right - left) / 2, top); }
    QRect toQRect() const { return QRect(left, top, width(), height()); }
    static WinRect fromQRect(const QRect& r) { return {r.x(), r.y(), r.x() + r.width(), r.y() + r.height()}; }

    bool operator==(const WinRect&) const = default;
};

inline void PrintTo(const WinRect& r, std::ostream* os) {
    *os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}

}  // namespace shell
