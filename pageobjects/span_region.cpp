#include "pageobjects/span_region.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace pageobjects {

namespace {

// The pixels whose centres lie in [from, to): [ceil(from - 0.5), ceil(to - 0.5)).
SpanRegion::Span CentresWithin(double from, double to) {
    return {static_cast<int>(std::ceil(from - 0.5)), static_cast<int>(std::ceil(to - 0.5))};
}

// Sorts runs and joins those that touch or overlap.
std::vector<SpanRegion::Span> Normalised(std::vector<SpanRegion::Span> spans) {
    std::erase_if(spans, [](const SpanRegion::Span& s) { return s.right <= s.left; });
    std::sort(spans.begin(), spans.end(),
              [](const SpanRegion::Span& a, const SpanRegion::Span& b) { return a.left < b.left; });
    std::vector<SpanRegion::Span> out;
    for (const SpanRegion::Span& s : spans) {
        if (!out.empty() && s.left <= out.back().right)
            out.back().right = std::max(out.back().right, s.right);
        else
            out.push_back(s);
    }
    return out;
}

// Appends [left, right) to out, joined to the last run when they touch.
void AppendSpan(std::vector<SpanRegion::Span>& out, int left, int right) {
    if (!out.empty() && out.back().right == left)
        out.back().right = right;
    else
        out.push_back({left, right});
}

// One row of two regions combined: a sweep over the edges of both, in order.
template <typename Keep>
std::vector<SpanRegion::Span> CombineRow(const std::vector<SpanRegion::Span>& a,
                                         const std::vector<SpanRegion::Span>& b, Keep keep) {
    std::vector<SpanRegion::Span> out;
    std::size_t ia = 0, ib = 0;  // edge index: 2 * run + (0 left, 1 right)
    auto edge = [](const std::vector<SpanRegion::Span>& v, std::size_t i) {
        return i % 2 == 0 ? v[i / 2].left : v[i / 2].right;
    };
    const std::size_t na = 2 * a.size(), nb = 2 * b.size();
    bool inA = false, inB = false;
    while (ia < na || ib < nb) {
        const int x = std::min(ia < na ? edge(a, ia) : INT_MAX, ib < nb ? edge(b, ib) : INT_MAX);
        while (ia < na && edge(a, ia) == x) {
            inA = !inA;
            ++ia;
        }
        while (ib < nb && edge(b, ib) == x) {
            inB = !inB;
            ++ib;
        }
        const int next = std::min(ia < na ? edge(a, ia) : INT_MAX, ib < nb ? edge(b, ib) : INT_MAX);
        if (next != INT_MAX && keep(inA, inB))
            AppendSpan(out, x, next);
    }
    return out;
}

}  // namespace

void SpanRegion::AppendRow(int y, std::vector<Span> spans) {
    if (!spans.empty())
        m_rows.push_back({y, std::move(spans)});
}

const SpanRegion::PixelRow* SpanRegion::FindRow(int y) const {
    const auto it = std::lower_bound(m_rows.begin(), m_rows.end(), y,
                                     [](const PixelRow& row, int value) { return row.y < value; });
    return it != m_rows.end() && it->y == y ? &*it : nullptr;
}

SpanRegion SpanRegion::FromRect(const GdiRect& rect) {
    SpanRegion region;
    if (rect.isEmpty())
        return region;
    region.m_rows.reserve(static_cast<std::size_t>(rect.height()));
    for (int y = rect.top; y < rect.bottom; ++y)
        region.AppendRow(y, {{rect.left, rect.right}});
    return region;
}

SpanRegion SpanRegion::FromEllipse(const GdiRect& rect) {
    SpanRegion region;
    if (rect.isEmpty())
        return region;
    const double cx = (rect.left + rect.right) / 2.0;
    const double cy = (rect.top + rect.bottom) / 2.0;
    const double a = rect.width() / 2.0;
    const double b = rect.height() / 2.0;
    for (int y = rect.top; y < rect.bottom; ++y) {
        const double dy = (y + 0.5 - cy) / b;
        if (dy * dy > 1.0)
            continue;
        const double half = a * std::sqrt(1.0 - dy * dy);
        Span span = CentresWithin(cx - half, cx + half);
        // A centre exactly on the right end is inside the closed ellipse too.
        if (span.right + 0.5 <= cx + half)
            ++span.right;
        region.AppendRow(y, Normalised({span}));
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
    for (int y = top; y < bottom; ++y) {
        const double scan = y + 0.5;
        std::vector<double> crossings;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const QPoint& p = points[i];
            const QPoint& q = points[(i + 1) % points.size()];
            if (p.y() == q.y())
                continue;
            const double lo = std::min(p.y(), q.y()), hi = std::max(p.y(), q.y());
            if (scan < lo || scan >= hi)
                continue;
            crossings.push_back(p.x() + (scan - p.y()) * (q.x() - p.x()) / double(q.y() - p.y()));
        }
        std::sort(crossings.begin(), crossings.end());
        std::vector<Span> spans;
        for (std::size_t i = 0; i + 1 < crossings.size(); i += 2)
            spans.push_back(CentresWithin(crossings[i], crossings[i + 1]));
        region.AppendRow(y, Normalised(std::move(spans)));
    }
    return region;
}

GdiRect SpanRegion::BoundingRect() const {
    if (m_rows.empty())
        return {};
    GdiRect r{m_rows.front().spans.front().left, m_rows.front().y, m_rows.front().spans.back().right,
              m_rows.back().y + 1};
    for (const PixelRow& row : m_rows) {
        r.left = std::min(r.left, row.spans.front().left);
        r.right = std::max(r.right, row.spans.back().right);
    }
    return r;
}

bool SpanRegion::Contains(int x, int y) const {
    const PixelRow* row = FindRow(y);
    return row && std::any_of(row->spans.begin(), row->spans.end(),
                              [x](const Span& s) { return x >= s.left && x < s.right; });
}

long long SpanRegion::Area() const {
    long long area = 0;
    for (const PixelRow& row : m_rows)
        for (const Span& s : row.spans)
            area += s.right - s.left;
    return area;
}

std::vector<SpanRegion::Span> SpanRegion::Row(int y) const {
    const PixelRow* row = FindRow(y);
    return row ? row->spans : std::vector<Span>{};
}

SpanRegion SpanRegion::Translated(int dx, int dy) const {
    SpanRegion out = *this;
    for (PixelRow& row : out.m_rows) {
        row.y += dy;
        for (Span& s : row.spans) {
            s.left += dx;
            s.right += dx;
        }
    }
    return out;
}

SpanRegion SpanRegion::Combined(const SpanRegion& other, Op op) const {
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
    static const std::vector<Span> none;
    SpanRegion out;
    auto a = m_rows.begin(), b = other.m_rows.begin();
    while (a != m_rows.end() || b != other.m_rows.end()) {
        const bool takeA = a != m_rows.end() && (b == other.m_rows.end() || a->y <= b->y);
        const bool takeB = b != other.m_rows.end() && (a == m_rows.end() || b->y <= a->y);
        const int y = takeA ? a->y : b->y;
        out.AppendRow(y, CombineRow(takeA ? a->spans : none, takeB ? b->spans : none, keep));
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
        if (previous && row.y == previous->y + 1 && previous->spans == row.spans) {
            for (std::size_t i = open; i < out.size(); ++i)
                out[i].bottom = row.y + 1;
        } else {
            open = out.size();
            for (const Span& s : row.spans)
                out.push_back({s.left, row.y, s.right, row.y + 1});
        }
        previous = &row;
    }
    return out;
}

}  // namespace pageobjects
