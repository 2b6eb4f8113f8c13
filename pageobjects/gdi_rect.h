#pragma once
// A rectangle with exclusive right and bottom edges, as the page-object layouts
// compute them: width = right - left, and a rectangle that ends where the next
// one starts shares no pixel with it.

#include <QtCore/QRect>

#include <ostream>

namespace pageobjects {

struct GdiRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool isEmpty() const { return right <= left || bottom <= top; }
    bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }

    GdiRect translated(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
    // Each edge moved inwards by d (outwards for a negative d).
    GdiRect shrunk(int d) const { return {left + d, top + d, right - d, bottom - d}; }

    QRect toQRect() const { return QRect(left, top, width(), height()); }
    static GdiRect fromQRect(const QRect& r) { return {r.x(), r.y(), r.x() + r.width(), r.y() + r.height()}; }

    friend bool operator==(const GdiRect&, const GdiRect&) = default;
};

inline void PrintTo(const GdiRect& r, std::ostream* os) {
    *os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}

}  // namespace pageobjects
