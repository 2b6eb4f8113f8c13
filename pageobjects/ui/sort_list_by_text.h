#pragma once
// SortListByText: sorts the rows of a list by the text of one column, with
// the case of letters folded, ascending or descending. Short-lived: build it
// on the stack, call Sort, let it go. Meanwhile it keeps each row's text and
// item data and gives every row its own item data back when it goes.
//
// The sort column need not be the column that shows the arrow (a visible time
// column may sort by a hidden column of raw time stamps):
//   { SortListByText sorter(list, hiddenColumn); sorter.Sort(ascending); }
//   header->SetSortArrow(clickedColumn, ascending);
//
// No row may be inserted, deleted or given item data while it exists.

#include <QtCore/QString>

#include <memory>
#include <vector>

class ListCtrl;

class SortListByText {
public:
    SortListByText(ListCtrl* list, int column);
    virtual ~SortListByText();
    SortListByText(const SortListByText&) = delete;
    SortListByText& operator=(const SortListByText&) = delete;

    // The texts are those of construction time.
    void Sort(bool ascending);

private:
    struct SortItem {
        QString text;
        quintptr savedData;
    };

    ListCtrl* m_list;
    int m_column;
    std::vector<std::unique_ptr<SortItem>> m_items;
};
