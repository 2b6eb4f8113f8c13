// The colour combo box: its items in colour order, and how an item is painted
// selected (framed in the inverse colour) and not.

#include "dialogs/ui/color_combo_box.h"

#include "dialogs/user_pref_rules.h"

#include <gtest/gtest.h>

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QStyleOptionViewItem>

namespace {

using dialogs::ColorComboBox;

QImage PaintItem(ColorComboBox& combo, int index, bool selected) {
    QImage image(40, 16, QImage::Format_RGB32);
    image.fill(Qt::darkGray);
    QPainter painter(&image);
    QStyleOptionViewItem option;
    option.rect = image.rect();
    option.state = selected ? QStyle::State_Selected : QStyle::State_None;
    combo.itemDelegate()->paint(&painter, option, combo.model()->index(index, 0));
    return image;
}

TEST(ColorComboBox, KeepsItsItemsInColourOrder) {
    ColorComboBox combo;
    for (ColorRef c : dialogs::SixteenColorsAdded())
        combo.AddColor(c);
    ASSERT_EQ(combo.count(), 16);
    std::vector<ColorRef> shown;
    for (int i = 0; i < combo.count(); ++i)
        shown.push_back(combo.ItemColor(i));
    EXPECT_EQ(shown, dialogs::SortedColorList(dialogs::SixteenColorsAdded()));
    EXPECT_EQ(combo.FindColor(MakeColorRef(255, 255, 255)), 15);
    EXPECT_EQ(combo.FindColor(MakeColorRef(1, 2, 3)), -1);
}

TEST(ColorComboBox, ASelectedWhiteItemIsFramedInBlack) {
    ColorComboBox combo;
    const int white = combo.AddColor(MakeColorRef(255, 255, 255));
    const QImage selected = PaintItem(combo, white, true);
    EXPECT_EQ(selected.pixel(1, 1) & 0xFFFFFF, 0x000000u);   // the frame
    EXPECT_EQ(selected.pixel(20, 8) & 0xFFFFFF, 0xFFFFFFu);  // the fill
    const QImage plain = PaintItem(combo, white, false);
    EXPECT_EQ(plain.pixel(1, 1) & 0xFFFFFF, 0xFFFFFFu);  // framed in its own colour
}

}  // namespace
