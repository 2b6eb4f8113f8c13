#include "pageobjects/ui/list_ctrl.h"

#include "pageobjects/dialog_control_rules.h"

#include <QtWidgets/QHeaderView>
#include <QtWidgets/QScrollBar>

namespace {
// The comparison of the sort in progress (sorting runs on the list's thread).
const ListCtrl::Compare* g_activeCompare = nullptr;
}  // namespace

// A row carries its item data; while a sort runs it orders by the list's comparison.
class ListCtrl::Row : public QTreeWidgetItem {
public:
    explicit Row(quintptr rowData) : QTreeWidgetItem(UserType), m_data(rowData) {}
    quintptr m_data;

    bool operator<(const QTreeWidgetItem& other) const override {
        if (g_activeCompare && other.type() == UserType)
            return (*g_activeCompare)(m_data, static_cast<const Row&>(other).m_data) < 0;
        return QTreeWidgetItem::operator<(other);
    }
};

ListCtrl::ListCtrl(QWidget* parent) : QTreeWidget(parent) {
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setColumnCount(0);
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(false);
}

int ListCtrl::InsertColumn(int column, const QString& heading, int width) {
    const int count = columnCount();
    const int at = column < 0 || column > count ? count : column;
    QStringList headings;
    QList<int> widths;
    for (int c = 0; c < count; ++c) {
        headings.append(headerItem()->text(c));
        widths.append(header()->sectionSize(c));
    }
    headings.insert(at, heading);
    widths.insert(at, width);
    setColumnCount(count + 1);
    setHeaderLabels(headings);
    for (int c = 0; c <= count; ++c)
        header()->resizeSection(c, widths[c]);
    // Row texts behind the new column move one column right.
    for (int r = 0; r < topLevelItemCount(); ++r) {
        QTreeWidgetItem* item = topLevelItem(r);
        for (int c = count; c > at; --c)
            item->setText(c, item->text(c - 1));
        item->setText(at, QString());
    }
    return at;
}

int ListCtrl::GetColumnWidth(int column) const {
    return column >= 0 && column < columnCount() ? header()->sectionSize(column) : 0;
}

void ListCtrl::SetColumnWidth(int column, int width) {
    if (column >= 0 && column < columnCount())
        header()->resizeSection(column, width);
}

int ListCtrl::InsertItem(int row, const QString& text, quintptr rowData) {
    const int count = topLevelItemCount();
    int at = row < 0 || row > count ? count : row;
    if (m_insertOrder != InsertOrder::AtIndex) {
        const bool ascending = m_insertOrder == InsertOrder::SortAscending;
        at = 0;
        while (at < count && pageobjects::CompareTextNoCase(topLevelItem(at)->text(0), text, ascending) <= 0)
            ++at;
    }
    auto* item = new Row(rowData);
    item->setText(0, text);
    insertTopLevelItem(at, item);
    OnInsertItem(at);
    return at;
}

bool ListCtrl::DeleteItem(int row) {
    if (row < 0 || row >= topLevelItemCount())
        return false;
    OnDeleteItem(row);
    delete takeTopLevelItem(row);
    return true;
}

bool ListCtrl::DeleteAllItems() {
    OnDeleteAllItems();
    for (int row = topLevelItemCount() - 1; row >= 0; --row) {
        OnDeleteItem(row);
        delete takeTopLevelItem(row);
    }
    return true;
}

bool ListCtrl::SetItemText(int row, int column, const QString& text) {
    QTreeWidgetItem* item = topLevelItem(row);
    if (!item || column < 0 || column >= qMax(columnCount(), 1))
        return false;
    item->setText(column, text);
    return true;
}

QString ListCtrl::GetItemText(int row, int column) const {
    const QTreeWidgetItem* item = topLevelItem(row);
    return item ? item->text(column) : QString();
}

bool ListCtrl::SetItemData(int row, quintptr rowData) {
    auto* item = static_cast<Row*>(topLevelItem(row));
    if (!item)
        return false;
    item->m_data = rowData;
    return true;
}

quintptr ListCtrl::GetItemData(int row) const {
    const auto* item = static_cast<const Row*>(topLevelItem(row));
    return item ? item->m_data : 0;
}

int ListCtrl::GetSelectedRow() const {
    const QList<QTreeWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? -1 : indexOfTopLevelItem(selected.front());
}

void ListCtrl::SetSelectedRow(int row) {
    QTreeWidgetItem* item = topLevelItem(row);
    if (!item) {
        clearSelection();
        return;
    }
    setCurrentItem(item);
}

void ListCtrl::SortItems(const Compare& compare) {
    if (topLevelItemCount() < 2 || !compare)
        return;
    g_activeCompare = &compare;
    // The model sorts without touching the header's sort indicator.
    model()->sort(0, Qt::AscendingOrder);
    g_activeCompare = nullptr;
}

int ListCtrl::GetTopIndex() const {
    const QModelIndex top = indexAt(QPoint(RowLeft() + 1, 1));
    return top.isValid() ? top.row() : 0;
}

int ListCtrl::GetCountPerPage() const {
    const QTreeWidgetItem* first = topLevelItem(0);
    const int rowHeight = first ? visualItemRect(first).height() : sizeHintForRow(0);
    return rowHeight > 0 ? viewport()->height() / rowHeight : 0;
}

int ListCtrl::RowLeft() const {
    return -header()->offset();
}

QRect ListCtrl::GetItemBounds(int row) const {
    const QTreeWidgetItem* item = topLevelItem(row);
    if (!item)
        return {};
    int width = 0;
    for (int c = 0; c < columnCount(); ++c)
        width += header()->sectionSize(c);
    const QRect visual = visualItemRect(item);
    return QRect(RowLeft(), visual.top(), width, visual.height());
}
