/*
 * Represents sets of pixels as rows of half-open horizontal runs and combines them exactly. The
 * runs of all rows lie in one flat array, and a second array, in rising y, records where each
 * row's runs start and how many there are. The shape builders and Combined work the same way: note
 * the size of the run array, append one row's runs in left-to-right order, then call CloseRow.
 * Lookups, bounds, merging and rectangle output all rely on that order and on runs of a row
 * neither overlapping nor touching.
 */
#include "pageobjects/span_region.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace pageobjects {

namespace {

// The pixels whose centres lie in [from, to): [ceil(from - 0.5), ceil(to - 0.5)).
SpanRegion::Span CentresWithin(double from, double to) {
    // From 0.5 to 2.5 this gives [0, 2): the centre 0.5 is taken and 2.5 is not, so two shapes
    // sharing an edge never both claim a pixel.
    return {static_cast<int>(std::ceil(from - 0.5)), static_cast<int>(std::ceil(to - 0.5))};
}

// Appends the runs of spans to out, sorted, with those that touch or overlap joined.
void AppendNormalised(std::vector<SpanRegion::Span>& out, std::vector<SpanRegion::Span>& spans) {
    // Runs narrower than a pixel can round to nothing and must go first. After sorting by left
    // edge, comparing with the last run alone is enough to find every join.
    std::erase_if(spans, [](const SpanRegion::Span& s) { return s.right <= s.left; });
    std::sort(spans.begin(), spans.end(),
              [](const SpanRegion::Span& a, const SpanRegion::Span& b) { return a.left < b.left; });
    const std::size_t first = out.size();
    for (const SpanRegion::Span& s : spans) {
        // The size test stops a join with the previous row's last run. The maximum matters when a
        // run lies inside the last one: [2, 9) followed by [3, 5) must stay [2, 9).
        if (out.size() > first && s.left <= out.back().right)
            out.back().right = std::max(out.back().right, s.right);
        else
            out.push_back(s);
    }
}

// One row of two regions combined, appended to out (whose runs of this row
// start at first): a sweep over the edges of both, in order.
template <typename Keep>
void CombineRow(const SpanRegion::Span* a, std::size_t aCount, const SpanRegion::Span* b, std::size_t bCount,
                Keep keep, std::vector<SpanRegion::Span>& out, std::size_t first) {
    // Both inputs must be sorted and free of overlaps, so that crossing an edge simply flips
    // inside and outside. For a = [0, 10), b = [4, 6) and "a without b", the sweep stops at 0, 4,
    // 6 and 10 and emits [0, 4) and [6, 10).
    std::size_t ia = 0, ib = 0;  // edge index: 2 * run + (0 left, 1 right)
    auto edge = [](const SpanRegion::Span* v, std::size_t i) {
        return i % 2 == 0 ? v[i / 2].left : v[i / 2].right;
    };
    const std::size_t na = 2 * aCount, nb = 2 * bCount;
    bool inA = false, inB = false;
    while (ia < na || ib < nb) {
        const int x = std::min(ia < na ? edge(a, ia) : INT_MAX, ib < nb ? edge(b, ib) : INT_MAX);
        // Edges of both inputs at x are consumed before keep is asked, so no empty piece arises
        // where a run of one ends and a run of the other begins.
        while (ia < na && edge(a, ia) == x) {
            inA = !inA;
            ++ia;
        }
        while (ib < nb && edge(b, ib) == x) {
            inB = !inB;
            ++ib;
        }
        const int next = std::min(ia < na ? edge(a, ia) : INT_MAX, ib < nb ? edge(b, ib) : INT_MAX);
        // After the last edge there is no next one and nothing is left open. The join makes the
        // union of [0, 4) and [4, 8) a single run.
        if (next != INT_MAX && keep(inA, inB)) {
            // Joined to the row's last run when they touch.
            if (out.size() > first && out.back().right == x)
                out.back().right = next;
            else
                out.push_back({x, next});
        }
    }
}

}  // namespace

// The caller passes the run count from before it appended this row. A row without runs gets no
// record, so recorded rows have at least one run, and calls must come in rising y for FindRow's
// binary search.
void SpanRegion::CloseRow(int y, std::size_t first) {
    if (m_spans.size() > first)
        m_rows.push_back({y, static_cast<int>(first), static_cast<int>(m_spans.size() - first)});
}

const SpanRegion::PixelRow* SpanRegion::FindRow(int y) const {
    // Finds the first row at or below y on screen; a different y there means the row is empty. The
    // pointer is valid only while m_rows is unchanged.
    const auto it = std::lower_bound(m_rows.begin(), m_rows.end(), y,
                                     [](const PixelRow& row, int value) { return row.y < value; });
    return it != m_rows.end() && it->y == y ? &*it : nullptr;
}

SpanRegion SpanRegion::FromRect(const GdiRect& rect) {
    SpanRegion region;
    if (rect.isEmpty())
        return region;
    region.m_rows.reserve(static_cast<std::size_t>(rect.height()));
    region.m_spans.reserve(static_cast<std::size_t>(rect.height()));
    for (int y = rect.top; y < rect.bottom; ++y) {
        const std::size_t first = region.m_spans.size();
        region.m_spans.push_back({rect.left, rect.right});
        region.CloseRow(y, first);
    }
    return region;
}

SpanRegion SpanRegion::FromEllipse(const GdiRect& rect) {
    SpanRegion region;
    if (rect.isEmpty())
        return region;
    // Each row is cut at the height of its pixel centres. For a 4 by 4 rectangle at the origin,
    // row 0 has dy = -0.75 and half = 1.32, giving [1, 3); row 1 has half = 1.94 and gives [0, 4).
    const double cx = (rect.left + rect.right) / 2.0;
    const double cy = (rect.top + rect.bottom) / 2.0;
    const double a = rect.width() / 2.0;
    const double b = rect.height() / 2.0;
    for (int y = rect.top; y < rect.bottom; ++y) {
        const double dy = (y + 0.5 - cy) / b;
        // Keeps the square root's argument from going negative.
        if (dy * dy > 1.0)
            continue;
        const double half = a * std::sqrt(1.0 - dy * dy);
        Span span = CentresWithin(cx - half, cx + half);
        // A centre exactly on the right end is inside the closed ellipse too.
        if (span.right + 0.5 <= cx + half)
            ++span.right;
        const std::size_t first = region.m_spans.size();
        if (span.right > span.left)
            region.m_spans.push_back(span);
        region.CloseRow(y, first);
    }
    return region;
}

SpanRegion SpanRegion::FromPolygon(const std::vector<QPoint>& points) {
    SpanRegion region;
    if (points.size() < 3)
        return region;
    int top = points.front().y(), bottom = top;
    for (const QPoint& p : points) {
        top = std::min(top, p.y());
        bottom = std::max(bottom, p.y());
    }
    std::vector<double> crossings;
    std::vector<Span> spans;
    for (int y = top; y < bottom; ++y) {
        // The points have integer coordinates, so a scan line at half a pixel never passes through
        // a corner and the number of crossings is even.
        const double scan = y + 0.5;
        crossings.clear();
        for (std::size_t i = 0; i < points.size(); ++i) {
            const QPoint& p = points[i];
            // The modulo closes the outline from the last point back to the first.
            const QPoint& q = points[(i + 1) % points.size()];
            // A horizontal edge is never crossed and would divide by zero below.
            if (p.y() == q.y())
                continue;
            const double lo = std::min(p.y(), q.y()), hi = std::max(p.y(), q.y());
            if (scan < lo || scan >= hi)
                continue;
            // For the triangle (0,0), (4,0), (0,4), row 0 scans at 0.5 and crosses at 0 and 3.5,
            // which gives the run [0, 3).
            crossings.push_back(p.x() + (scan - p.y()) * (q.x() - p.x()) / double(q.y() - p.y()));
        }
        std::sort(crossings.begin(), crossings.end());
        spans.clear();
        // Pairing sorted crossings is the even-odd rule: parts the outline encloses twice become
        // holes.
        for (std::size_t i = 0; i + 1 < crossings.size(); i += 2)
            spans.push_back(CentresWithin(crossings[i], crossings[i + 1]));
        const std::size_t first = region.m_spans.size();
        // Separate pairs can round to touching runs, for instance when one ends at 2.2 and the
        // next starts at 2.3, so they are joined here.
        AppendNormalised(region.m_spans, spans);
        region.CloseRow(y, first);
    }
    return region;
}

GdiRect SpanRegion::BoundingRect() const {
    if (m_rows.empty())
        return {};
    // Runs are sorted within a row, so the first has the smallest left and the last the greatest
    // right; rows are sorted too, so only left and right need the loop.
    GdiRect r{Begin(m_rows.front())->left, m_rows.front().y, (End(m_rows.front()) - 1)->right,
              m_rows.back().y + 1};
    for (const PixelRow& row : m_rows) {
        r.left = std::min(r.left, Begin(row)->left);
        r.right = std::max(r.right, (End(row) - 1)->right);
    }
    return r;
}

bool SpanRegion::Contains(int x, int y) const {
    const PixelRow* row = FindRow(y);
    return row &&
           std::any_of(Begin(*row), End(*row), [x](const Span& s) { return x >= s.left && x < s.right; });
}

long long SpanRegion::Area() const {
    long long area = 0;
    for (const Span& s : m_spans)
        area += s.right - s.left;
    return area;
}

std::vector<SpanRegion::Span> SpanRegion::Row(int y) const {
    const PixelRow* row = FindRow(y);
    return row ? std::vector<Span>(Begin(*row), End(*row)) : std::vector<Span>{};
}

SpanRegion SpanRegion::Translated(int dx, int dy) const {
    // Shifting everything equally keeps the order, and the row records' indices into the runs stay
    // valid.
    SpanRegion out = *this;
    for (PixelRow& row : out.m_rows)
        row.y += dy;
    for (Span& s : out.m_spans) {
        s.left += dx;
        s.right += dx;
    }
    return out;
}

SpanRegion SpanRegion::Combined(const SpanRegion& other, Op op) const {
    // Every operation yields false when both flags are false, so gaps between runs are never
    // filled.
    auto keep = [op](bool inA, bool inB) {
        switch (op) {
            case Op::And:
                return inA && inB;
            case Op::AndNot:
                return inA && !inB;
            case Op::Xor:
                return inA != inB;
            case Op::Or:
                break;
        }
        return inA || inB;
    };
    SpanRegion out;
    out.m_rows.reserve(std::max(m_rows.size(), other.m_rows.size()));
    out.m_spans.reserve(std::max(m_spans.size(), other.m_spans.size()));
    auto a = m_rows.begin(), b = other.m_rows.begin();
    while (a != m_rows.end() || b != other.m_rows.end()) {
        // Both are true when the regions share this y; otherwise the lower y goes alone, against
        // zero runs. With rows 0-1 and 1-2, an intersection yields nothing for 0 and 2, and
        // CloseRow then records no row.
        const bool takeA = a != m_rows.end() && (b == other.m_rows.end() || a->y <= b->y);
        const bool takeB = b != other.m_rows.end() && (a == m_rows.end() || b->y <= a->y);
        const int y = takeA ? a->y : b->y;
        const std::size_t first = out.m_spans.size();
        CombineRow(takeA ? Begin(*a) : nullptr, takeA ? static_cast<std::size_t>(a->count) : 0,
                   takeB ? other.Begin(*b) : nullptr, takeB ? static_cast<std::size_t>(b->count) : 0, keep,
                   out.m_spans, first);
        out.CloseRow(y, first);
        if (takeA)
            ++a;
        if (takeB)
            ++b;
    }
    return out;
}

SpanRegion SpanRegion::Intersected(const SpanRegion& other) const {
    return Combined(other, Op::And);
}

SpanRegion SpanRegion::Subtracted(const SpanRegion& other) const {
    // The only operation here whose result depends on which region is this and which is other.
    return Combined(other, Op::AndNot);
}

SpanRegion SpanRegion::Xored(const SpanRegion& other) const {
    return Combined(other, Op::Xor);
}

SpanRegion SpanRegion::United(const SpanRegion& other) const {
    return Combined(other, Op::Or);
}

std::vector<GdiRect> SpanRegion::Rects() const {
    std::vector<GdiRect> out;
    std::size_t open = 0;  // the rectangles of the previous row start here, still growing
    const PixelRow* previous = nullptr;
    for (const PixelRow& row : m_rows) {
        // Rows must be adjacent as well as equal, or a rectangle would cover the gap. Rows 0-2 of
        // [0, 4) above a row 3 of [0, 2) and [3, 4) give three rectangles, the first 3 pixels
        // high.
        if (previous && row.y == previous->y + 1 && previous->count == row.count &&
            std::equal(Begin(row), End(row), Begin(*previous))) {
            for (std::size_t i = open; i < out.size(); ++i)
                out[i].bottom = row.y + 1;
        } else {
            open = out.size();
            for (const Span* s = Begin(row); s != End(row); ++s)
                out.push_back({s->left, row.y, s->right, row.y + 1});
        }
        previous = &row;
    }
    return out;
}

}  // namespace pageobjects
