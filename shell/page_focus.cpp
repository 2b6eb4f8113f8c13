/*
 * Finds the page object an arrow key moves to by one linear scan: each rectangle is reduced to its
 * centre, filtered on one coordinate against the focused centre, then ranked by distance. No state
 * is kept between calls.
 */
#include "shell/page_focus.h"

#include <cmath>
#include <limits>

namespace pagefocus {

QPoint WindowCentre(const QRect& rect) {
    const int left = rect.x();
    const int top = rect.y();
    // QRect::right() would give x() + width() - 1, so the edges are summed here: x 10 and width 4
    // give (10 + 14) / 2 = 12, not 11.
    const int right = rect.x() + rect.width();
    const int bottom = rect.y() + rect.height();
    return QPoint((left + right) / 2, (top + bottom) / 2);
}

std::optional<qsizetype> ChooseFocusTarget(const QList<QRect>& objectRects, const QRect& focusedRect,
                                           int key) {
    if (objectRects.size() < 2)
        return std::nullopt;
    const QPoint ref = WindowCentre(focusedRect);
    std::optional<qsizetype> best;
    double bestDistance = std::numeric_limits<double>::max();
    for (qsizetype i = 0; i < objectRects.size(); ++i) {
        const QPoint c = WindowCentre(objectRects[i]);
        bool candidate = false;
        switch (key) {
            case Qt::Key_Left:
                // Being strict, this also drops the focused object itself when it is in the list,
                // as its centre equals ref.
                candidate = c.x() < ref.x();
                break;
            case Qt::Key_Up:
                candidate = c.y() < ref.y();
                break;
            case Qt::Key_Right:
                candidate = c.x() > ref.x();
                break;
            case Qt::Key_Down:
                candidate = c.y() > ref.y();
                break;
            default:
                return std::nullopt;
        }
        if (!candidate)
            continue;
        // Converted before subtracting, so far-apart centres cannot overflow int here or in the
        // squares.
        const double dx = double(c.x()) - double(ref.x());
        const double dy = double(c.y()) - double(ref.y());
        const double distance = std::sqrt(dx * dx + dy * dy);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

}  // namespace pagefocus
