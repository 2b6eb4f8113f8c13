#pragma once
// The program's bitmap resources, looked up by numeric id, and the masks that
// make one colour of a bitmap see-through.
//
// The bitmaps are our own PNGs, compiled in from resources/bitmaps/png/<id>.png
// (made by resources/bitmaps/make_bitmaps.py). Pixels in magenta (0xFF00FF,
// kBitmapTransparentColour) are meant to be transparent: LoadBitmapResource,
// the one loader of every bitmap the program shows, makes them so.

#include "console/console_state.h"  // ColorRef

#include <QtGui/QImage>

namespace pageobjects {

inline constexpr ColorRef kBitmapTransparentColour = 0xFF00FF;

// The bitmap of id with its magenta pixels made fully transparent; a null
// image when the program has none with that id.
QImage LoadBitmapResource(unsigned id);

// A one-bit mask that is 1 where image has the transparent colour and 0
// elsewhere; a null image when no mask could be made (null or unreadable image).
QImage MakeTransparencyMask(const QImage& image, ColorRef transparent);

// image with the pixels that mask marks made fully transparent (and black),
// ready to be drawn over any background.
QImage ApplyTransparencyMask(const QImage& image, const QImage& mask);

}  // namespace pageobjects
