#pragma once
// How the flat bitmap button (CButtonST) looks in a given state: which of its
// six colours paint face and caption, which border and picture it shows, and
// where picture, drop-down mark and caption stand. Window-free, so the
// precedence rules are tested headless.

#include <QtCore/QRect>
#include <QtCore/QSize>

namespace pageobjects {

// Indices into the button's six colours.
enum BitmapButtonColour : int {
    kColourHoverFace = 0,   // background while hovered or pressed
    kColourHoverText = 1,   // caption while hovered or pressed
    kColourNormalFace = 2,  // background otherwise
    kColourNormalText = 3,
    kColourFocusFace = 4,  // background while focused (and neither hovered nor pressed)
    kColourFocusText = 5,
    kBitmapButtonColourCount = 6,
};

struct BitmapButtonState {
    bool hovered = false;
    bool selected = false;  // held down by mouse or key
    bool focused = false;
    bool disabled = false;
    bool keepEnabledLook = false;
    bool checkBox = false;
    bool checked = false;
    bool popupShown = false;  // its popup menu is open
    bool hasOutImage = false;
};

struct BitmapButtonLook {
    enum class Border { None, Raised, Sunken };

    bool pressed = false;
    bool focused = false;
    bool disabled = false;  // embossed caption
    int faceColour = kColourNormalFace;
    // Caption colours (meaningless when disabled): the focus pair wins over the
    // hover pair, unlike the face, where hovered or pressed wins over focused.
    int textColour = kColourNormalText;
    int textBackColour = kColourNormalFace;
    Border border = Border::None;
    bool showInImage = false;  // else the out image
    int shift = 0;             // image, mark and caption move by (shift, shift)
};

BitmapButtonLook WorkOutBitmapButtonLook(const BitmapButtonState& state);

struct BitmapButtonLayout {
    QRect image;  // empty without a picture
    QRect arrow;  // empty without the drop-down mark
    QRect text;   // the caption's room
};

// Places the picture (3 pixels from the left with a caption, else centred;
// always centred vertically), the drop-down mark at the right and the caption's
// room after the picture, each moved by shift. client is the button's rectangle.
BitmapButtonLayout PlaceBitmapButtonParts(const QRect& client, const QSize& image, bool hasCaption,
                                          const QSize& arrow, int shift);

// Where a caption of the measured size stands in its room: 5 pixels from the
// left when left-aligned, else centred; always centred vertically.
QRect PlaceBitmapButtonCaption(const QRect& room, const QSize& measured, bool leftAligned);

}  // namespace pageobjects
