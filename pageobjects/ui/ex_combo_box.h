#pragma once
// ExCComboBox: a drop-down list (no typing, never sorted by text) whose items
// carry a 32-bit item data value each and are kept in ascending item-data
// order while ordering is on. It selects and reports items by index or by
// item data. Item data are compared as unsigned numbers; 0xFFFFFFFF is the
// list's error value and ends a search (see FindItemData).

#include <QtWidgets/QComboBox>

class ExCComboBox : public QComboBox {
    Q_OBJECT

public:
    static constexpr int CB_ERR = -1;

    explicit ExCComboBox(QWidget* parent = nullptr);

    // Applies to items added later; the items already there stay where they are.
    void SetOrderedByData(bool on) { m_bOrderedByData = on; }
    bool IsOrderedByData() const { return m_bOrderedByData; }

    // Inserts text where its item data belongs (ordering on) or at the end;
    // the new item's index.
    int AddItem(const QString& text, quint32 value);
    // The string of the string table with that id; -1 when there is none.
    int AddStringResource(int stringId, quint32 value);

    // The first index whose item data is value; -1 when none. The search stops
    // at the first item whose item data is 0xFFFFFFFF.
    int FindItemData(quint32 value) const;
    quint32 GetItemData(int index) const;
    int GetCount() const { return count(); }

    // Selects by index, or with byData the item whose data is value; -1 (also
    // an item data not found, or an index out of range) clears the selection.
    // The selected index, or CB_ERR.
    int SetCurSel(int value, bool byData = false);
    // The selected index, or with byData its item data; CB_ERR with no selection.
    int GetCurSel(bool byData = false) const;

private:
    bool m_bOrderedByData = true;
};
