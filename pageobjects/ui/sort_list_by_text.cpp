/*
 * Puts a pointer to a heap-held text and saved value into each row's item data, because the
 * comparison callback gets no more than two item data values to work from. Sort reads the texts
 * through those pointers, and the destructor swaps the saved values back in.
 */
#include "pageobjects/ui/sort_list_by_text.h"

#include "pageobjects/dialog_control_rules.h"
#include "pageobjects/ui/list_ctrl.h"

SortListByText::SortListByText(ListCtrl* list, int column) : m_list(list), m_column(column) {
    // While the sort object lives, every row's item data points at its SortItem.
    const int count = m_list->GetItemCount();
    m_items.reserve(static_cast<size_t>(count));
    for (int row = 0; row < count; ++row) {
        auto item = std::make_unique<SortItem>(
            SortItem{m_list->GetItemText(row, m_column), m_list->GetItemData(row)});
        m_list->SetItemData(row, reinterpret_cast<quintptr>(item.get()));
        m_items.push_back(std::move(item));
    }
}

SortListByText::~SortListByText() {
    // Sorting has moved the rows, so each one is restored through the pointer it carries, not by
    // its place in m_items.
    for (int row = 0; row < m_list->GetItemCount(); ++row) {
        const auto* item = reinterpret_cast<const SortItem*>(m_list->GetItemData(row));
        if (item)
            m_list->SetItemData(row, item->savedData);
    }
}

void SortListByText::Sort(bool ascending) {
    m_list->SortItems([ascending](quintptr a, quintptr b) {
        return pageobjects::CompareTextNoCase(reinterpret_cast<const SortItem*>(a)->text,
                                              reinterpret_cast<const SortItem*>(b)->text, ascending);
    });
}
