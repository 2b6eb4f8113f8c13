#pragma once
// ColorComboBox: a drop-down list of colours without texts. Each item's data is
// a colour (0x00BBGGRR) and the item is painted as a rectangle filled with it;
// the selected item is framed in the inverse colour. Items are kept in the
// order of CompareColors (dialogs/user_pref_rules.h), as a sorted list keeps them.

#include "console/console_state.h"

#include <QtWidgets/QComboBox>

namespace dialogs {

class ColorComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit ColorComboBox(QWidget* parent = nullptr);
    // Inserts colour where its order puts it; its index.
    int AddColor(ColorRef colour);
    ColorRef ItemColor(int index) const;
    void SetItemColor(int index, ColorRef colour);
    // The index of the first item holding colour; -1 when none does.
    int FindColor(ColorRef colour) const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace dialogs
