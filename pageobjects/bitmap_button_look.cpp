/*
 * Turns a button's state flags into colours, border, picture choice and shift, and places its
 * parts by rectangle arithmetic alone. The shift from WorkOutBitmapButtonLook is an input of
 * PlaceBitmapButtonParts, whose text rectangle is the room PlaceBitmapButtonCaption works in.
 */
#include "pageobjects/bitmap_button_look.h"

namespace pageobjects {

BitmapButtonLook WorkOutBitmapButtonLook(const BitmapButtonState& s) {
    BitmapButtonLook look;
    look.pressed = s.checkBox ? (s.selected || s.checked) : (s.selected || s.popupShown);
    look.focused = s.focused;
    look.disabled = s.disabled && !s.keepEnabledLook;

    // Focus is tested last here but first for the caption below, so a focused and hovered button
    // gets face 0 with text 5 on 4.
    if (s.hovered || look.pressed)
        look.faceColour = kColourHoverFace;
    else if (look.focused)
        look.faceColour = kColourFocusFace;
    else
        look.faceColour = kColourNormalFace;

    if (look.focused) {
        look.textColour = kColourFocusText;
        look.textBackColour = kColourFocusFace;
    } else if (s.hovered || look.pressed) {
        look.textColour = kColourHoverText;
        look.textBackColour = kColourHoverFace;
    } else {
        look.textColour = kColourNormalText;
        look.textBackColour = kColourNormalFace;
    }

    if (look.pressed)
        look.border = BitmapButtonLook::Border::Sunken;
    else if (s.hovered)
        look.border = BitmapButtonLook::Border::Raised;

    // Hovering or pressing leaves a check box's picture alone; without an out image the in image
    // serves both states.
    if (s.checkBox)
        look.showInImage = s.checked || !s.hasOutImage;
    else
        look.showInImage = look.pressed || s.hovered || !s.hasOutImage;

    look.shift = look.pressed && !s.checkBox ? 1 : 0;
    return look;
}

BitmapButtonLayout PlaceBitmapButtonParts(const QRect& client, const QSize& image, bool hasCaption,
                                          const QSize& arrow, int shift) {
    BitmapButtonLayout out;
    out.text = client;
    if (!image.isEmpty()) {
        const int top = client.top() + (client.height() - image.height()) / 2;
        int left;
        if (hasCaption) {
            left = client.left() + 3;
            out.text.setLeft(out.text.left() + image.width() + 3);
        } else {
            left = client.left() + (client.width() - image.width()) / 2;
        }
        out.image = QRect(QPoint(left, top), image).translated(shift, shift);
    }
    if (!arrow.isEmpty()) {
        // right() is the last pixel inside, hence the + 1: in a client 100 wide from 0, a mark 5
        // wide starts at 92 and leaves 3 pixels free.
        const QPoint at(client.right() + 1 - arrow.width() - 3,
                        client.top() + (client.height() - arrow.height()) / 2);
        out.arrow = QRect(at, arrow).translated(shift, shift);
    }
    out.text.translate(shift, shift);
    return out;
}

QRect PlaceBitmapButtonCaption(const QRect& room, const QSize& measured, bool leftAligned) {
    // A caption wider than its room gets a negative offset: 60 in 50 starts at -5 and overhangs
    // both sides.
    const int dx = leftAligned ? 5 : (room.width() - measured.width()) / 2;
    const int dy = (room.height() - measured.height()) / 2;
    return QRect(room.topLeft() + QPoint(dx, dy), measured);
}

}  // namespace pageobjects
