#pragma once
// The page-object layouts compute rectangles with exclusive right and bottom
// edges, as windows and files keep them.

#include "shell/win_rect.h"

namespace pageobjects {

using GdiRect = shell::WinRect;

}  // namespace pageobjects
