#include "pageobjects/ui/ex_list_ctrl.h"

#include "pageobjects/dialog_control_rules.h"
#include "shell/ui/color_ref.h"
#include "shell/window_message.h"

#include <QtGui/QHelpEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QToolTip>

using pageobjects::RowColourSet;

ExCListCtrl::ExCListCtrl(QWidget* parent)
    : ListCtrl(parent), m_rowColours([this] { return SystemColours(); }) {}

RowColourSet ExCListCtrl::SystemColours() const {
    const QPalette& pal = palette();
    const ColorRef text = shell::FromQColor(pal.color(QPalette::Active, QPalette::Text));
    const ColorRef window = shell::FromQColor(pal.color(QPalette::Active, QPalette::Base));
    const ColorRef highlightText = shell::FromQColor(pal.color(QPalette::Active, QPalette::HighlightedText));
    const ColorRef highlight = shell::FromQColor(pal.color(QPalette::Active, QPalette::Highlight));
    return {text, window, window, highlightText, highlight, highlight};
}

void ExCListCtrl::OnInsertItem(int row) {
    m_rowColours.Insert(row);
}

void ExCListCtrl::OnDeleteItem(int row) {
    m_rowColours.Remove(row);
}

void ExCListCtrl::OnDeleteAllItems() {
    m_rowColours.Clear();
}

bool ExCListCtrl::GetItemBackColor(int row, ColorRef* colour) const {
    const auto colours = m_rowColours.Get(row);
    if (!colours)
        return false;
    *colour = colours->background;
    return true;
}

bool ExCListCtrl::SetItemTextColor(int row, ColorRef colour) {
    return m_rowColours.SetText(row, colour);
}

bool ExCListCtrl::SetItemBackColor(int row, ColorRef colour) {
    return m_rowColours.SetBackground(row, colour);
}

bool ExCListCtrl::SetItemDefaultColors(int row) {
    return m_rowColours.SetDefaults(row);
}

// --- cells and tool tips ----------------------------------------------------------

int ExCListCtrl::HitTestCell(const QPoint& point, QRect* cell, int* column) const {
    const int count = GetItemCount();
    const int columns = GetColumnCount();
    if (count == 0 || columns == 0)
        return -1;
    const int first = GetTopIndex();
    const int last = qMin(first + GetCountPerPage(), count - 1);
    const int clientRight = viewport()->width();
    for (int row = first; row <= last; ++row) {
        const QRect bounds = GetItemBounds(row);
        if (!bounds.contains(point))
            continue;
        int left = bounds.left();
        for (int c = 0; c < columns; ++c) {
            const int width = GetColumnWidth(c);
            // Both ends belong to the column: the line between two columns is the left one's.
            if (point.x() >= left && point.x() <= left + width) {
                *column = c;
                *cell = QRect(QPoint(left, bounds.top()),
                              QPoint(qMin(clientRight, left + width) - 1, bounds.bottom()));
                return row;
            }
            left += width;
        }
    }
    return -1;
}

int ExCListCtrl::ToolHitTest(const QPoint& point, QRect* cell) const {
    QRect rect;
    int column = 0;
    const int row = HitTestCell(point, &rect, &column);
    if (row < 0)
        return -1;
    if (cell)
        *cell = rect;
    return pageobjects::CellToolId(row, column);
}

QString ExCListCtrl::ToolTipText(int toolId) const {
    int row = 0, column = 0;
    if (!pageobjects::CellOfToolId(toolId, &row, &column))
        return {};
    return pageobjects::CellTipText(GetItemText(row, column));
}

bool ExCListCtrl::viewportEvent(QEvent* event) {
    if (event->type() != QEvent::ToolTip)
        return ListCtrl::viewportEvent(event);
    auto* help = static_cast<QHelpEvent*>(event);
    QRect cell;
    const int id = m_bToolTips ? ToolHitTest(help->pos(), &cell) : -1;
    const QString text = id > 0 ? ToolTipText(id) : QString();
    // Every cell is a tool of its own, so the tip follows the mouse from cell to cell.
    if (!text.isEmpty())
        QToolTip::showText(help->globalPos(), text, viewport(), cell);
    else
        QToolTip::hideText();
    return true;
}

// --- notifications ---------------------------------------------------------------------

void ExCListCtrl::PostNotify() {
    if (m_notifyMessage != 0 && parentWidget())
        shell::PostWindowMessage(parentWidget(), m_notifyMessage, controlId(), 0);
}

void ExCListCtrl::keyPressEvent(QKeyEvent* event) {
    ListCtrl::keyPressEvent(event);
    PostNotify();
}

void ExCListCtrl::mouseReleaseEvent(QMouseEvent* event) {
    ListCtrl::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        PostNotify();
}

// --- drawing -----------------------------------------------------------------------

void ExCListCtrl::drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const {
    const int row = index.row();
    const auto colours = m_rowColours.Get(row);
    if (!colours)
        return;
    const bool selected = selectionModel()->isSelected(index);
    const bool focused = hasFocus() && currentIndex().row() == row;
    const QRect bounds = GetItemBounds(row);
    const QRect rowRect(bounds.left(), option.rect.top(), bounds.width(), option.rect.height());

    painter->save();
    painter->fillRect(rowRect, shell::ToQColor(selected ? colours->selectedBackground : colours->background));
    painter->setPen(shell::ToQColor(selected ? colours->selectedText : colours->text));
    painter->setFont(font());
    const int space = painter->fontMetrics().horizontalAdvance(QLatin1Char(' '));
    int right = rowRect.left();
    for (int c = 0; c < GetColumnCount(); ++c) {
        const int left = right + 2 * space;
        right += GetColumnWidth(c);
        const QRect cell(QPoint(left, rowRect.top()), QPoint(right - 1, rowRect.bottom()));
        if (cell.width() > 0) {
            painter->save();
            painter->setClipRect(cell);
            painter->drawText(cell,
                              Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextShowMnemonic,
                              model()->index(row, c).data().toString());
            painter->restore();
        }
    }
    // The frame follows the focus, not the selection.
    painter->setPen(shell::ToQColor(focused ? colours->selectedFrame : colours->frame));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(rowRect.adjusted(0, 0, -1, -1));
    painter->restore();
}
