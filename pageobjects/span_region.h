#pragma once
// SpanRegion: a set of pixels kept row by row as sorted, disjoint runs, for the
// shapes of the irregular buttons (pieces of an ellipse, triangles) and the
// edge bands drawn along their outlines. It offers what window regions offer:
// rectangles, inscribed ellipses, polygons with alternate fill, moves, and the
// four set operations. The windows turn it into a QRegion with Rects().
//
// A pixel (x, y) belongs to an ellipse or polygon when its centre
// (x + 0.5, y + 0.5) lies inside the shape.

#include "pageobjects/gdi_rect.h"

#include <QtCore/QPoint>

#include <vector>

namespace pageobjects {

class SpanRegion {
public:
    // One run of pixels [left, right) of a row.
    struct Span {
        int left;
        int right;
        friend bool operator==(const Span&, const Span&) = default;
    };

    SpanRegion() = default;  // the empty region

    static SpanRegion FromRect(const GdiRect& rect);
    // The ellipse inscribed in rect.
    static SpanRegion FromEllipse(const GdiRect& rect);
    // The polygon through points (closed back to the first), filled by the
    // alternate (even-odd) rule.
    static SpanRegion FromPolygon(const std::vector<QPoint>& points);

    bool IsEmpty() const { return m_rows.empty(); }
    // The smallest rectangle holding every pixel; empty for the empty region.
    GdiRect BoundingRect() const;
    bool Contains(int x, int y) const;
    bool Contains(QPoint p) const { return Contains(p.x(), p.y()); }
    // The number of pixels.
    long long Area() const;
    // The runs of row y (none outside the region).
    std::vector<Span> Row(int y) const;

    SpanRegion Translated(int dx, int dy) const;
    SpanRegion Intersected(const SpanRegion& other) const;
    SpanRegion Subtracted(const SpanRegion& other) const;
    SpanRegion Xored(const SpanRegion& other) const;
    SpanRegion United(const SpanRegion& other) const;

    // Disjoint rectangles covering the region exactly, runs of equal rows joined.
    std::vector<GdiRect> Rects() const;

    friend bool operator==(const SpanRegion&, const SpanRegion&) = default;

private:
    // Row y holds the runs m_spans[first, first + count); rows are kept in one
    // list and their runs in another, so a region is two allocations.
    struct PixelRow {
        int y;
        int first;
        int count;  // never 0
        friend bool operator==(const PixelRow&, const PixelRow&) = default;
    };
    enum class Op { And, AndNot, Xor, Or };
    SpanRegion Combined(const SpanRegion& other, Op op) const;
    // Ends row y (after every row held so far) with the runs appended to
    // m_spans since index first, when there are any.
    void CloseRow(int y, std::size_t first);
    const PixelRow* FindRow(int y) const;
    const Span* Begin(const PixelRow& row) const { return m_spans.data() + row.first; }
    const Span* End(const PixelRow& row) const { return m_spans.data() + row.first + row.count; }

    std::vector<PixelRow> m_rows;  // by y, only rows that hold pixels
    std::vector<Span> m_spans;     // the runs of each row in turn: sorted, disjoint, not touching
};

}  // namespace pageobjects
