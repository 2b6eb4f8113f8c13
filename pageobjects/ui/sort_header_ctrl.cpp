#include "pageobjects/ui/sort_header_ctrl.h"

#include <QtGui/QPainter>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionHeader>

#include <algorithm>

namespace {

// The arrow: a triangle this wide and high, this far from the heading's right end.
constexpr int kArrowWidth = 8;
constexpr int kArrowHeight = 4;
constexpr int kArrowRightGap = 6;
// Narrower headings show no arrow.
constexpr int kArrowMinSection = 16;

}  // namespace

SortHeaderCtrl::SortHeaderCtrl(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    setSectionsClickable(true);
    setSortIndicatorShown(false);  // the arrow is drawn here, one per column
    setHighlightSections(false);
}

void SortHeaderCtrl::Attach(QTreeView* list) {
    QHeaderView* old = list->header();
    const bool hidden = list->isHeaderHidden();
    QList<int> widths;
    for (int c = 0; c < old->count(); ++c)
        widths.append(old->sectionSize(c));
    setStretchLastSection(old->stretchLastSection());
    list->setHeader(this);
    for (int c = 0; c < widths.size(); ++c)
        resizeSection(c, widths[c]);
    setSectionsClickable(true);
    setHidden(hidden);
}

void SortHeaderCtrl::SetSortArrow(int column, bool ascending) {
    const int previous = m_sortedColumn;
    m_sortedColumn = column;
    if (column >= 0) {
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

void SortHeaderCtrl::paintEvent(QPaintEvent* event) {
    QHeaderView::paintEvent(event);
    const Arrow arrow = ArrowOf(m_sortedColumn);
    if (arrow == Arrow::None || isSectionHidden(m_sortedColumn))
        return;
    const int left = sectionViewportPosition(m_sortedColumn);
    const int width = sectionSize(m_sortedColumn);
    if (width < kArrowMinSection)
        return;
    // A small filled triangle at the right end of the heading.
    const int w = kArrowWidth, h = kArrowHeight;
    const int x = left + width - w - kArrowRightGap;
    const int y = viewport()->height() / 2 - h / 2;
    QPolygon triangle;
    if (arrow == Arrow::Up)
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
    if (logicalIndex != m_sortedColumn || ArrowOf(logicalIndex) == Arrow::None ||
        sectionSize(logicalIndex) < kArrowMinSection)
        return;
    // The text keeps its place when it ends before the arrow, centred; else it
    // starts at the left and ends an ellipsis short of the arrow.
    const int arrowRoom = kArrowWidth + kArrowRightGap + 2;
    const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, option, this);
    const int label = sectionSize(logicalIndex) - 2 * margin;
    const int room = std::max(label - arrowRoom, 0);
    const int textWidth = option->fontMetrics.horizontalAdvance(option->text);
    if ((option->textAlignment & Qt::AlignHCenter) && (label + textWidth) / 2 <= room)
        return;
    option->textAlignment = (option->textAlignment & ~Qt::AlignHorizontal_Mask) | Qt::AlignLeft;
    option->text = option->fontMetrics.elidedText(option->text, Qt::ElideRight, room);
}
