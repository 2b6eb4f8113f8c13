/*
 * Checks how a bitmap button's state flags turn into colours, border, picture and shift, and how
 * its parts are then placed in a rectangle. The look is worked out from a state structure alone,
 * and the layout from plain sizes and rectangles, so no widget is created. The two halves meet in
 * the shift, which the look yields as 0 or 1 and the placement takes as an offset. The state cases
 * run from tables in which a flag that is not named stays at its default.
 */
#include "pageobjects/bitmap_button_look.h"
#include "tests/pageobjects/qt_geometry_print.h"

#include <gtest/gtest.h>

using namespace pageobjects;
using Border = BitmapButtonLook::Border;

// In every row the caption's background is the colour just below its text colour, and it goes with
// the caption and not with the face. Focused and hovered together thus give face 0 but text 5 on
// 4.
TEST(BitmapButtonLook, FaceAndCaptionColoursFollowTheirOwnPrecedence) {
    struct Case {
        const char* name;
        BitmapButtonState state;
        int face, text, textBack;
        Border border;
    };
    const Case cases[] = {
        {"normal", {}, 2, 3, 2, Border::None},
        {"hovered", {.hovered = true}, 0, 1, 0, Border::Raised},
        {"pressed", {.selected = true}, 0, 1, 0, Border::Sunken},
        {"focused", {.focused = true}, 4, 5, 4, Border::None},
        // The face prefers hovered or pressed, the caption prefers focused.
        {"focused and hovered", {.hovered = true, .focused = true}, 0, 5, 4, Border::Raised},
        {"focused and pressed", {.selected = true, .focused = true}, 0, 5, 4, Border::Sunken},
        {"checked check box", {.checkBox = true, .checked = true}, 0, 1, 0, Border::Sunken},
        {"unchecked check box", {.checkBox = true}, 2, 3, 2, Border::None},
        {"popup menu open", {.popupShown = true}, 0, 1, 0, Border::Sunken},
        {"popup flag on a check box", {.checkBox = true, .popupShown = true}, 2, 3, 2, Border::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A popup flag counts only on a push button. On a check box it is ignored, so the look
        // stays that of an unchecked box.
        const BitmapButtonLook look = WorkOutBitmapButtonLook(c.state);
        EXPECT_EQ(look.faceColour, c.face);
        EXPECT_EQ(look.textColour, c.text);
        EXPECT_EQ(look.textBackColour, c.textBack);
        EXPECT_EQ(look.border, c.border);
    }
}

TEST(BitmapButtonLook, DisabledEmbossesUnlessItKeepsItsEnabledLook) {
    EXPECT_TRUE(WorkOutBitmapButtonLook({.disabled = true}).disabled);
    // The flag that keeps the enabled look also clears disabled in the result, so a caller that
    // reads only the look draws the caption in its normal colour.
    const BitmapButtonLook kept = WorkOutBitmapButtonLook({.disabled = true, .keepEnabledLook = true});
    EXPECT_FALSE(kept.disabled);
    EXPECT_EQ(kept.textColour, kColourNormalText);
}

// A push button shows its in picture while hovered or pressed, a check box only while checked.
// Without an out picture the in picture is shown regardless of those states. The shift of 1
// appears only for the pressed push button.
TEST(BitmapButtonLook, WhichPictureShows) {
    struct Case {
        const char* name;
        BitmapButtonState state;
        bool in;
        int shift;
    };
    const Case cases[] = {
        {"push, idle", {.hasOutImage = true}, false, 0},
        {"push, hovered", {.hovered = true, .hasOutImage = true}, true, 0},
        {"push, pressed", {.selected = true, .hasOutImage = true}, true, 1},
        {"push, only an in picture", {}, true, 0},
        {"check box unchecked, hovered", {.hovered = true, .checkBox = true, .hasOutImage = true}, false, 0},
        {"check box checked", {.checkBox = true, .checked = true, .hasOutImage = true}, true, 0},
        {"check box pressed, unchecked", {.selected = true, .checkBox = true, .hasOutImage = true}, false, 0},
        {"check box, only an in picture", {.checkBox = true}, true, 0},
        {"disabled push, idle", {.disabled = true, .hasOutImage = true}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BitmapButtonLook look = WorkOutBitmapButtonLook(c.state);
        EXPECT_EQ(look.showInImage, c.in);
        EXPECT_EQ(look.shift, c.shift);
    }
}

TEST(BitmapButtonLayout, PicturePlacementWithAndWithoutCaption) {
    const QRect client(0, 0, 120, 30);
    const QSize image(17, 23);
    // The default QSize means there is no arrow, and the arrow rectangle then comes back null.
    const BitmapButtonLayout captioned = PlaceBitmapButtonParts(client, image, true, QSize(), 0);
    // The picture is centred vertically, (30 - 23) / 2 = 3. The caption starts at 3 + 17 = 20 and
    // takes the remaining 100 pixels.
    EXPECT_EQ(captioned.image, QRect(3, 3, 17, 23));
    EXPECT_EQ(captioned.text, QRect(20, 0, 100, 30));  // right after the picture
    EXPECT_TRUE(captioned.arrow.isNull());

    const BitmapButtonLayout centred = PlaceBitmapButtonParts(client, image, false, QSize(), 0);
    // Without a caption the picture is centred across the width as well, (120 - 17) / 2 = 51.
    EXPECT_EQ(centred.image, QRect(51, 3, 17, 23));
    EXPECT_EQ(centred.text, client);

    const BitmapButtonLayout pressed = PlaceBitmapButtonParts(client, image, true, QSize(11, 6), 1);
    EXPECT_EQ(pressed.image, QRect(4, 4, 17, 23));
    EXPECT_EQ(pressed.arrow, QRect(120 - 11 - 3 + 1, 12 + 1, 11, 6));
    // The shift moves the caption area but does not resize it, and the arrow takes nothing from
    // its width of 100.
    EXPECT_EQ(pressed.text, QRect(21, 1, 100, 30));
}

TEST(BitmapButtonLayout, CaptionCentredOrFivePixelsFromTheLeft) {
    const QRect room(20, 0, 100, 30);
    EXPECT_EQ(PlaceBitmapButtonCaption(room, QSize(40, 14), false), QRect(20 + 30, 8, 40, 14));
    EXPECT_EQ(PlaceBitmapButtonCaption(room, QSize(40, 14), true), QRect(25, 8, 40, 14));
    // Odd remainders round down: (100 - 41) / 2 gives 29 and (30 - 15) / 2 gives 7.
    EXPECT_EQ(PlaceBitmapButtonCaption(room, QSize(41, 15), false), QRect(20 + 29, 7, 41, 15));
}
