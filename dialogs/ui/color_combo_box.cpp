/*
 * Stores each item's colour as an unsigned integer under one item role and paints from it.
 * AddColor and SetItemColor write that role; ItemColor, the popup's delegate and paintEvent read
 * it, so the list and the closed box show the same value. Both painting paths end in
 * PaintColorItem and differ only in what counts as selected: the selected row in the popup,
 * keyboard focus in the closed box.
 */
#include "dialogs/ui/color_combo_box.h"

#include "dialogs/user_pref_rules.h"
#include "shell/ui/color_ref.h"

#include <QtGui/QPainter>
#include <QtWidgets/QStyleOptionComboBox>
#include <QtWidgets/QStylePainter>
#include <QtWidgets/QStyledItemDelegate>

#include <algorithm>

namespace dialogs {

namespace {

constexpr int kColorRole = Qt::UserRole;

// Mirrors each component: 0x00 becomes 0xFF and 0x20 becomes 0xDF.
ColorRef Inverse(ColorRef c) {
    return MakeColorRef(255 - ColorRefRed(c), 255 - ColorRefGreen(c), 255 - ColorRefBlue(c));
}

// The item's rectangle filled with its colour; a selected item framed in the inverse.
void PaintColorItem(QPainter* painter, const QRect& rect, ColorRef colour, bool selected) {
    const QRect box = rect.adjusted(1, 1, -1, -1);
    painter->fillRect(box, shell::ToQColor(colour));
    painter->setPen(shell::ToQColor(selected ? Inverse(colour) : colour));
    painter->setBrush(Qt::NoBrush);
    // With a one-pixel pen drawRect reaches one pixel beyond the rectangle's right and bottom, so
    // the shrunken box keeps the frame on the filled area.
    painter->drawRect(box.adjusted(0, 0, -1, -1));
}

class ColorItemDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const auto colour = static_cast<ColorRef>(index.data(kColorRole).toUInt());
        PaintColorItem(painter, option.rect, colour, (option.state & QStyle::State_Selected) != 0);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(std::max(size.height(), 16));
        return size;
    }
};

}  // namespace

ColorComboBox::ColorComboBox(QWidget* parent) : QComboBox(parent) {
    setItemDelegate(new ColorItemDelegate(this));
}

int ColorComboBox::AddColor(ColorRef colour) {
    int at = 0;
    // Equal colours are passed over as well, so a duplicate lands after those already there. The
    // search relies on the items being in order.
    while (at < count() && CompareColors(colour, ItemColor(at)) >= 0)
        ++at;
    insertItem(at, QString());
    setItemData(at, QVariant::fromValue(static_cast<uint>(colour)), kColorRole);
    return at;
}

ColorRef ColorComboBox::ItemColor(int index) const {
    // An index out of range gives an invalid QVariant and therefore 0, the same value as black.
    return static_cast<ColorRef>(itemData(index, kColorRole).toUInt());
}

// The item keeps its index whatever the new colour is; AddColor's order holds only if that colour
// sorts at the same place.
void ColorComboBox::SetItemColor(int index, ColorRef colour) {
    setItemData(index, QVariant::fromValue(static_cast<uint>(colour)), kColorRole);
    update();
}

int ColorComboBox::FindColor(ColorRef colour) const {
    for (int i = 0; i < count(); ++i) {
        if (ItemColor(i) == colour)
            return i;
    }
    return -1;
}

void ColorComboBox::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText.clear();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    if (currentIndex() >= 0) {
        const QRect field =
            style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
        PaintColorItem(&painter, field, ItemColor(currentIndex()), hasFocus());
    }
}

}  // namespace dialogs
