#include "paging/ui/page_list_box.h"

#include "paging/page_list_dialog_rules.h"

#include <QtGui/QFont>
#include <QtGui/QPainter>

#include <algorithm>
#include <numeric>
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

namespace {

QListWidgetItem* NameItem(const PageListBox::Name& name) {
    auto* entry = new QListWidgetItem(name.text);
    entry->setData(PageListBox::PositionRole, name.position);
    entry->setData(PageListBox::ValidRole, name.valid);
    entry->setData(PageListBox::GroupRole, name.group);
    entry->setData(PageListBox::SelectableRole, name.selectable);
    if (!name.toolTip.isNull())
        entry->setToolTip(name.toolTip);
    return entry;
}

}  // namespace

int PageListBox::AddName(const QString& text, int position, bool valid, bool group, bool selectable) {
    // The rows are in order: the first row whose text is greater, by halving.
    int low = 0;
    int high = count();
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (paging::ComparePageListNames(item(middle)->text(), text) <= 0)
            low = middle + 1;
        else
            high = middle;
    }
    insertItem(low, NameItem({text, position, valid, group, selectable, QString()}));
    return low;
}

std::vector<int> PageListBox::AddNames(const std::vector<Name>& names) {
    std::vector<int> landed(names.size());
    if (count() > 0) {
        for (std::size_t i = 0; i < names.size(); ++i) {
            const Name& name = names[i];
            landed[i] = AddName(name.text, name.position, name.valid, name.group, name.selectable);
            if (!name.toolTip.isNull())
                item(landed[i])->setToolTip(name.toolTip);
        }
        return landed;
    }
    std::vector<int> order(names.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&names](int a, int b) {
        return paging::ComparePageListNames(names[static_cast<std::size_t>(a)].text,
                                            names[static_cast<std::size_t>(b)].text) < 0;
    });
    for (std::size_t row = 0; row < order.size(); ++row) {
        addItem(NameItem(names[static_cast<std::size_t>(order[row])]));
        landed[static_cast<std::size_t>(order[row])] = static_cast<int>(row);
    }
    return landed;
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
