#pragma once
// ListCtrl: a report-style list of rows and columns addressed by index, each
// row with a 32/64-bit item data value. It is the base of the console's lists
// (ExCListCtrl) and what SortListByText sorts.
//
// Rows are inserted and removed only through InsertItem, InsertItems, DeleteItem
// and DeleteAllItems, which tell subclasses through OnInsertItem, OnDeleteItem
// and OnDeleteAllItems. SortItems reorders rows by a comparison of their item data
// and tells nobody: rows move, their indices change.

#include <QtWidgets/QTreeWidget>

#include <functional>
#include <vector>

// A tree view set up as a report list: rows without branches, all alike high,
// one row selected at a time, the focus frame round the whole row, and the
// columns neither stretched nor moved by the operator.
void SetUpReportView(QTreeView* view);

class ListCtrl : public QTreeWidget {
    Q_OBJECT

public:
    // Where InsertItem puts a row: at the index given, or by its text (column
    // 0, case folded) in ascending or descending order.
    enum class InsertOrder { AtIndex, SortAscending, SortDescending };

    explicit ListCtrl(QWidget* parent = nullptr);

    // The id the list reports to its parent with its notifications.
    int controlId() const { return m_controlId; }
    void setControlId(int id) { m_controlId = id; }

    void SetInsertOrder(InsertOrder order) { m_insertOrder = order; }

    // Adds a column at index column (past the end: appended); its index.
    int InsertColumn(int column, const QString& heading, int width);
    int GetColumnCount() const { return columnCount(); }
    int GetColumnWidth(int column) const;
    void SetColumnWidth(int column, int width);

    // Inserts a row with text in column 0; the row's index, -1 on failure. A
    // sorted list puts it after the rows whose text is not greater.
    int InsertItem(int row, const QString& text, quintptr rowData = 0);
    // Rows to insert at once: each one's texts, column 0 first, and item data.
    struct NewRow {
        QStringList texts;
        quintptr data = 0;
    };
    // The rows InsertItem would give for each in turn (appended in order to a
    // list that is not sorted), put in with one change of the view. The row
    // each one landed on, in the order given.
    std::vector<int> InsertItems(const std::vector<NewRow>& rows);
    bool DeleteItem(int row);
    bool DeleteAllItems();
    int GetItemCount() const { return topLevelItemCount(); }

    bool SetItemText(int row, int column, const QString& text);
    QString GetItemText(int row, int column) const;
    bool SetItemData(int row, quintptr rowData);
    quintptr GetItemData(int row) const;

    // The selected row (-1: none); selecting -1 clears the selection.
    int GetSelectedRow() const;
    void SetSelectedRow(int row);

    // Sorts the rows so that compare(data of a, data of b) < 0 puts a first.
    using Compare = std::function<int(quintptr a, quintptr b)>;
    void SortItems(const Compare& compare);

    // The first row shown and how many rows fit whole in the view.
    int GetTopIndex() const;
    int GetCountPerPage() const;
    // The row's rectangle over every column, in viewport coordinates.
    QRect GetItemBounds(int row) const;
    // Where column 0 starts in viewport coordinates (columns follow in index order).
    int RowLeft() const;

protected:
    // Called after a row was inserted at row, before a row at row is removed,
    // and before every row is removed.
    virtual void OnInsertItem(int /*row*/) {}
    virtual void OnDeleteItem(int /*row*/) {}
    virtual void OnDeleteAllItems() {}

private:
    class Row;
    // Where text goes in a sorted list, searching from row from on.
    int SortedPlace(const QString& text, int from) const;

    int m_controlId = 0;
    InsertOrder m_insertOrder = InsertOrder::AtIndex;
};
