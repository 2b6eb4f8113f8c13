#pragma once
// The pictures of the telecom group's member list, drawn in code: images 0-2
// channel, telephone line, call director; 3-5 the same highlighted.

#include <QtGui/QIcon>

namespace paging {

// The item size of MENU_ITEMS_SIZE: 0 small (16 px), 2 large (36 px), any other normal (26 px).
int MemberIconPixels(int menuItemsSize);
QIcon MemberIcon(int imageIndex, int pixels);

}  // namespace paging
