#include "pageobjects/ui/list_ctrl.h"

#include "pageobjects/dialog_control_rules.h"

#include <QtWidgets/QHeaderView>
#include <QtWidgets/QScrollBar>

#include <algorithm>
#include <numeric>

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

void SetUpReportView(QTreeView* view) {
    view->setRootIsDecorated(false);
    view->setItemsExpandable(false);
    view->setUniformRowHeights(true);
    view->setAllColumnsShowFocus(true);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->header()->setStretchLastSection(false);
    view->header()->setSectionsMovable(false);
}

ListCtrl::ListCtrl(QWidget* parent) : QTreeWidget(parent) {
    setColumnCount(0);
    SetUpReportView(this);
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
    if (m_insertOrder != InsertOrder::AtIndex)
        at = SortedPlace(text, 0);
    auto* item = new Row(rowData);
    item->setText(0, text);
    insertTopLevelItem(at, item);
    OnInsertItem(at);
    return at;
}

int ListCtrl::SortedPlace(const QString& text, int from) const {
    // The rows are in order: the first row from `from` on whose text is greater, by halving.
    const bool ascending = m_insertOrder == InsertOrder::SortAscending;
    int low = from;
    int high = topLevelItemCount();
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (pageobjects::CompareTextNoCase(topLevelItem(middle)->text(0), text, ascending) <= 0)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

std::vector<int> ListCtrl::InsertItems(const std::vector<NewRow>& rows) {
    const int count = topLevelItemCount();
    std::vector<int> landed(rows.size());
    if (rows.empty())
        return landed;
    // The new rows in the order they take: by text (the same texts in the order
    // given) in a sorted list, as given otherwise.
    std::vector<int> order(rows.size());
    std::iota(order.begin(), order.end(), 0);
    const bool sorted = m_insertOrder != InsertOrder::AtIndex;
    const bool ascending = m_insertOrder == InsertOrder::SortAscending;
    const auto firstText = [&rows](int i) {
        const QStringList& texts = rows[static_cast<std::size_t>(i)].texts;
        return texts.isEmpty() ? QString() : texts.front();
    };
    if (sorted) {
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            return pageobjects::CompareTextNoCase(firstText(a), firstText(b), ascending) < 0;
        });
    }
    // Each new row goes after the rows already there that are not greater.
    std::vector<int> before(rows.size(), count);
    if (sorted) {
        int from = 0;
        for (std::size_t k = 0; k < order.size(); ++k) {
            from = SortedPlace(firstText(order[k]), from);
            before[k] = from;
        }
    }
    // Runs of new rows in front of the same old row go in together, from the end
    // so that the places still to fill do not move.
    const int columns = std::max(columnCount(), 1);
    std::size_t end = order.size();
    while (end > 0) {
        std::size_t start = end - 1;
        while (start > 0 && before[start - 1] == before[end - 1])
            --start;
        QList<QTreeWidgetItem*> items;
        items.reserve(static_cast<qsizetype>(end - start));
        for (std::size_t k = start; k < end; ++k) {
            const NewRow& newRow = rows[static_cast<std::size_t>(order[k])];
            auto* item = new Row(newRow.data);
            for (int c = 0; c < std::min(static_cast<int>(newRow.texts.size()), columns); ++c)
                item->setText(c, newRow.texts[c]);
            items.append(item);
        }
        insertTopLevelItems(before[end - 1], items);
        end = start;
    }
    // The subclasses hear of the rows from the top down, each in its final place.
    for (std::size_t k = 0; k < order.size(); ++k) {
        const int row = before[k] + static_cast<int>(k);
        landed[static_cast<std::size_t>(order[k])] = row;
        OnInsertItem(row);
    }
    return landed;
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
