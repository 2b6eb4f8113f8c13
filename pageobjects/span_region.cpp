#include "pageobjects/span_region.h"

#include <algorithm>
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

bool Covers(const std::vector<SpanRegion::Span>& spans, int x) {
    return std::any_of(spans.begin(), spans.end(),
                       [x](const SpanRegion::Span& s) { return x >= s.left && x < s.right; });
}

}  // namespace

void SpanRegion::SetRow(int y, std::vector<Span> spans) {
    spans = Normalised(std::move(spans));
    if (spans.empty())
        m_rows.erase(y);
    else
        m_rows[y] = std::move(spans);
}

SpanRegion SpanRegion::FromRect(const GdiRect& rect) {
    SpanRegion region;
    if (rect.isEmpty())
        return region;
    for (int y = rect.top; y < rect.bottom; ++y)
        region.m_rows[y] = {{rect.left, rect.right}};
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
        region.SetRow(y, {span});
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
        region.SetRow(y, std::move(spans));
    }
    return region;
}

GdiRect SpanRegion::BoundingRect() const {
    if (m_rows.empty())
        return {};
    GdiRect r{m_rows.begin()->second.front().left, m_rows.begin()->first, m_rows.begin()->second.back().right,
              m_rows.rbegin()->first + 1};
    for (const auto& [y, spans] : m_rows) {
        r.left = std::min(r.left, spans.front().left);
        r.right = std::max(r.right, spans.back().right);
    }
    return r;
}

bool SpanRegion::Contains(int x, int y) const {
    const auto row = m_rows.find(y);
    return row != m_rows.end() && Covers(row->second, x);
}

long long SpanRegion::Area() const {
    long long area = 0;
    for (const auto& [y, spans] : m_rows)
        for (const Span& s : spans)
            area += s.right - s.left;
    return area;
}

std::vector<SpanRegion::Span> SpanRegion::Row(int y) const {
    const auto row = m_rows.find(y);
    return row == m_rows.end() ? std::vector<Span>{} : row->second;
}

SpanRegion SpanRegion::Translated(int dx, int dy) const {
    SpanRegion out;
    for (const auto& [y, spans] : m_rows) {
        std::vector<Span> moved = spans;
        for (Span& s : moved) {
            s.left += dx;
            s.right += dx;
        }
        out.m_rows.emplace(y + dy, std::move(moved));
    }
    return out;
}

SpanRegion SpanRegion::Combined(const SpanRegion& other, Op op) const {
    SpanRegion out;
    auto rowOf = [](const SpanRegion& r, int y) -> const std::vector<Span>* {
        const auto it = r.m_rows.find(y);
        return it == r.m_rows.end() ? nullptr : &it->second;
    };
    std::vector<int> rows;
    for (const auto& [y, spans] : m_rows)
        rows.push_back(y);
    for (const auto& [y, spans] : other.m_rows)
        rows.push_back(y);
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());

    for (int y : rows) {
        static const std::vector<Span> none;
        const std::vector<Span>* a = rowOf(*this, y);
        const std::vector<Span>* b = rowOf(other, y);
        const std::vector<Span>& sa = a ? *a : none;
        const std::vector<Span>& sb = b ? *b : none;
        std::vector<int> edges;
        for (const Span& s : sa) {
            edges.push_back(s.left);
            edges.push_back(s.right);
        }
        for (const Span& s : sb) {
            edges.push_back(s.left);
            edges.push_back(s.right);
        }
        std::sort(edges.begin(), edges.end());
        edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
        std::vector<Span> spans;
        for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
            const bool inA = Covers(sa, edges[i]);
            const bool inB = Covers(sb, edges[i]);
            bool in = false;
            switch (op) {
                case Op::And:
                    in = inA && inB;
                    break;
                case Op::AndNot:
                    in = inA && !inB;
                    break;
                case Op::Xor:
                    in = inA != inB;
                    break;
                case Op::Or:
                    in = inA || inB;
                    break;
            }
            if (in)
                spans.push_back({edges[i], edges[i + 1]});
        }
        out.SetRow(y, std::move(spans));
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
    std::vector<GdiRect> open;  // the rectangles of the previous row, still growing
    int previousRow = 0;
    const std::vector<Span>* previous = nullptr;
    for (const auto& [y, spans] : m_rows) {
        if (previous && y == previousRow + 1 && *previous == spans) {
            for (GdiRect& r : open)
                r.bottom = y + 1;
        } else {
            out.insert(out.end(), open.begin(), open.end());
            open.clear();
            for (const Span& s : spans)
                open.push_back({s.left, y, s.right, y + 1});
        }
        previous = &spans;
        previousRow = y;
    }
    out.insert(out.end(), open.begin(), open.end());
    return out;
}

}  // namespace pageobjects
