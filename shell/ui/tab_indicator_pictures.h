#pragma once
// The twelve page-tab indicator pictures, drawn in code: for each alert state
// (nothing, a line ringing, a channel in emergency, both) one picture per
// menu-items size. They are made once, on first use, and shared.

#include <QtGui/QImage>
#include <QtGui/QPixmap>

#include <array>

namespace shell {

// The picture ids in the order the frame loads them.
inline constexpr std::array<int, 12> kTabIndicatorPictureIds = {162, 165, 166, 161, 163, 164,
                                                                191, 187, 188, 189, 190, 186};

// The picture for id; a null image for an id that is not a tab indicator.
QImage TabIndicatorImage(int id);
// The same as a pixmap (needs the application object).
QPixmap TabIndicatorPicture(int id);

// Makes all twelve exist (the frame's construction).
void LoadTabIndicatorPictures();

}  // namespace shell
