#pragma once
// The pictures of the user guide as they are kept in docs/images: a window's
// grab scaled down to a width and reduced to a palette of at most 256 colours
// (a median cut of its colours, each pixel then its nearest palette colour, no
// dithering), written as PNG at the strongest compression. The same grab gives
// the same file.

#include <QtCore/QString>
#include <QtGui/QImage>

namespace guidepicture {

inline constexpr int kMaxColours = 256;

// The picture scaled (smoothly) to maxWidth when it is wider, then reduced to
// at most maxColours colours; a picture that has no more colours keeps them exactly.
QImage Reduced(const QImage& picture, int maxWidth, int maxColours = kMaxColours);

// Writes the reduced picture to path; false when it cannot be written.
bool Save(const QImage& reduced, const QString& path);

}  // namespace guidepicture
