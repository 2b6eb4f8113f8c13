#include "paging/ui/page_list_box.h"

#include "paging/page_list_dialog_rules.h"

#include <QtGui/QFont>
#include <QtGui/QPainter>

#include <vector>

namespace {

// The system colour of an inactive window border, the background of an invalid entry.
const QColor kInactiveBorder(244, 247, 252);
const QColor kGrayText(109, 109, 109);
const QColor kFocusFrame(255, 0, 0);
constexpr int kTextMargin = 2;

}  // namespace

void PageListItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    const QString text = index.data(Qt::DisplayRole).toString();
    if (text.isEmpty())
        return;
    painter->save();
    const QPalette& palette = option.palette;
    QColor background = palette.color(QPalette::Base);
    QColor foreground = palette.color(QPalette::Text);
    const bool selected = option.state & QStyle::State_Selected;
    if (selected && index.data(PageListBox::SelectableRole).toBool()) {
        background = palette.color(QPalette::Active, QPalette::Highlight);
        foreground = palette.color(QPalette::Active, QPalette::HighlightedText);
    }
    painter->fillRect(option.rect, background);
    if (!index.data(PageListBox::ValidRole).toBool()) {
        foreground = kGrayText;
        painter->fillRect(option.rect, kInactiveBorder);
    }
    QFont font = option.font;
    if (index.data(PageListBox::GroupRole).toBool()) {
        font = QFont(QStringLiteral("Arial"));
        font.setPointSizeF(option.font.pointSizeF());
        font.setBold(true);
    }
    painter->setFont(font);
    painter->setPen(foreground);
    painter->drawText(option.rect.adjusted(kTextMargin, 0, -kTextMargin, 0),
                      Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    if (option.state & QStyle::State_HasFocus) {
        painter->setPen(kFocusFrame);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
    }
    painter->restore();
}

QSize PageListItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    return QSize(QStyledItemDelegate::sizeHint(option, index).width(), kRowHeight);
}

PageListBox::PageListBox(QWidget* parent) : QListWidget(parent) {
    setItemDelegate(new PageListItemDelegate(this));
    setUniformItemSizes(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    SetMultipleSelection(true);
}

int PageListBox::AddName(const QString& text, int position, bool valid, bool group, bool selectable) {
    std::vector<QString> names;
    names.reserve(static_cast<std::size_t>(count()));
    for (int row = 0; row < count(); ++row)
        names.push_back(item(row)->text());
    const int row = paging::PageListInsertRow(names, text);
    auto* entry = new QListWidgetItem(text);
    entry->setData(PositionRole, position);
    entry->setData(ValidRole, valid);
    entry->setData(GroupRole, group);
    entry->setData(SelectableRole, selectable);
    insertItem(row, entry);
    return row;
}

int PageListBox::RowOfPosition(int position) const {
    for (int row = 0; row < count(); ++row) {
        if (item(row)->data(PositionRole).toInt() == position)
            return row;
    }
    return -1;
}

int PageListBox::PositionOfRow(int row) const {
    const QListWidgetItem* entry = item(row);
    return entry ? entry->data(PositionRole).toInt() : -1;
}

void PageListBox::SetMultipleSelection(bool multiple) {
    clearSelection();
    setSelectionMode(multiple ? QAbstractItemView::MultiSelection : QAbstractItemView::SingleSelection);
}
