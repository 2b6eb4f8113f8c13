/*
 * Extends Qt's horizontal header with a triangle drawn above the heading of the sorted column.
 * SetSortArrow records the direction and asks for a repaint, and paintEvent draws wherever
 * ArrowRect says. sizeHint and initStyleOptionForIndex together keep the strip above the text
 * free, so a change to the arrow's size must still fit both.
 */
#include "pageobjects/ui/sort_header_ctrl.h"

#include <QtGui/QPainter>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionHeader>

#include <algorithm>

namespace {

// The arrow: a triangle this wide and high, this far below the header's top
// edge and above the line of the heading's text.
constexpr int kArrowWidth = 8;
constexpr int kArrowHeight = 4;
constexpr int kArrowTop = 2;
constexpr int kArrowTextGap = 2;
// Narrower headings show no arrow.
constexpr int kArrowMinSection = 16;

}  // namespace

SortHeaderCtrl::SortHeaderCtrl(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    setSectionsClickable(true);
    setSortIndicatorShown(false);  // the arrow is drawn here, one per column
    setHighlightSections(false);
}

void SortHeaderCtrl::Attach(QTreeView* list) {
    // Everything needed from the old header is read before setHeader, which deletes a header the
    // tree owns.
    QHeaderView* old = list->header();
    const bool hidden = list->isHeaderHidden();
    QList<int> widths;
    for (int c = 0; c < old->count(); ++c)
        widths.append(old->sectionSize(c));
    setStretchLastSection(old->stretchLastSection());
    list->setHeader(this);
    // Widths can be set only now, as the sections exist once the tree has given this header its
    // model.
    for (int c = 0; c < widths.size(); ++c)
        resizeSection(c, widths[c]);
    setSectionsClickable(true);
    setHidden(hidden);
}

void SortHeaderCtrl::SetSortArrow(int column, bool ascending) {
    const int previous = m_sortedColumn;
    m_sortedColumn = column;
    // A negative column stores no new arrow and only clears the previous one.
    if (column >= 0) {
        // The vector grows on demand: column 3 on an empty vector makes four entries.
        if (m_arrows.size() <= static_cast<size_t>(column))
            m_arrows.resize(static_cast<size_t>(column) + 1, Arrow::None);
        m_arrows[static_cast<size_t>(column)] = ascending ? Arrow::Up : Arrow::Down;
    }
    if (previous != -1 && previous != column && static_cast<size_t>(previous) < m_arrows.size())
        m_arrows[static_cast<size_t>(previous)] = Arrow::None;
    viewport()->update();
}

SortHeaderCtrl::Arrow SortHeaderCtrl::ArrowOf(int column) const {
    return column >= 0 && static_cast<size_t>(column) < m_arrows.size()
               ? m_arrows[static_cast<size_t>(column)]
               : Arrow::None;
}

QRect SortHeaderCtrl::ArrowRect() const {
    // ArrowOf answers None for -1, so an unsorted header returns before its section is queried.
    if (ArrowOf(m_sortedColumn) == Arrow::None || isSectionHidden(m_sortedColumn))
        return {};
    const int width = sectionSize(m_sortedColumn);
    if (width < kArrowMinSection)
        return {};
    // A section 40 wide at 100 gives left = 100 + (40 - 8) / 2 = 116. The extra 1 in width and
    // height takes in the triangle's end points.
    const int left = sectionViewportPosition(m_sortedColumn) + (width - kArrowWidth) / 2;
    return QRect(left, kArrowTop, kArrowWidth + 1, kArrowHeight + 1);
}

QSize SortHeaderCtrl::sizeHint() const {
    QSize size = QHeaderView::sizeHint();
    // The text's line at the bottom, above it the arrow's strip.
    QStyleOptionHeader option;
    initStyleOption(&option);
    const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, &option, this);
    // The strip takes 2 + 4 + 2 = 8; with a font height of 16 and a margin of 4 the header is at
    // least 28 high.
    size.setHeight(
        std::max(size.height(), kArrowTop + kArrowHeight + kArrowTextGap + fontMetrics().height() + margin));
    return size;
}

void SortHeaderCtrl::paintEvent(QPaintEvent* event) {
    // The headings are painted first, so the arrow ends up on top of them.
    QHeaderView::paintEvent(event);
    const QRect rect = ArrowRect();
    if (rect.isEmpty())
        return;
    // A small filled triangle centred above the heading's text.
    const int x = rect.left(), y = rect.top(), w = kArrowWidth, h = kArrowHeight;
    QPolygon triangle;
    if (ArrowOf(m_sortedColumn) == Arrow::Up)
        triangle << QPoint(x, y + h) << QPoint(x + w, y + h) << QPoint(x + w / 2, y);
    else
        triangle << QPoint(x, y) << QPoint(x + w, y) << QPoint(x + w / 2, y + h);
    QPainter painter(viewport());
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette().color(QPalette::ButtonText));
    painter.drawPolygon(triangle);
}

void SortHeaderCtrl::initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const {
    QHeaderView::initStyleOptionForIndex(option, logicalIndex);
    // The old vertical bits are cleared before bottom is set; the horizontal alignment is kept.
    option->textAlignment = (option->textAlignment & ~Qt::AlignVertical_Mask) | Qt::AlignBottom;
}
