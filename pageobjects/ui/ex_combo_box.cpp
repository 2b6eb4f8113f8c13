#include "pageobjects/ui/ex_combo_box.h"

#include "pageobjects/dialog_control_rules.h"
#include "resources/string_table.h"

ExCComboBox::ExCComboBox(QWidget* parent) : QComboBox(parent) {
    setEditable(false);
    setInsertPolicy(QComboBox::NoInsert);
}

quint32 ExCComboBox::GetItemData(int index) const {
    return itemData(index).toUInt();
}

int ExCComboBox::AddItem(const QString& text, quint32 value) {
    int at = -1;
    if (m_bOrderedByData)
        at = pageobjects::OrderedInsertPosition(
            count(), [this](int i) { return GetItemData(i); }, value);
    if (at < 0)
        at = count();
    insertItem(at, text, QVariant::fromValue<uint>(value));
    return at;
}

int ExCComboBox::AddStringResource(int stringId, quint32 value) {
    if (!resources::HasString(stringId))
        return -1;
    return AddItem(resources::LoadString(stringId), value);
}

int ExCComboBox::FindItemData(quint32 value) const {
    return pageobjects::FindItemDataIndex(
        count(), [this](int i) { return GetItemData(i); }, value);
}

int ExCComboBox::SetCurSel(int value, bool byData) {
    const int index = byData ? FindItemData(static_cast<quint32>(value)) : value;
    if (index < 0 || index >= count()) {
        setCurrentIndex(-1);
        return CB_ERR;
    }
    setCurrentIndex(index);
    return index;
}

int ExCComboBox::GetCurSel(bool byData) const {
    const int index = currentIndex();
    if (index < 0)
        return CB_ERR;
    return byData ? static_cast<int>(GetItemData(index)) : index;
}
