#pragma once
// Line-by-line text access for the page headers and dock page blocks of the
// configuration file (see foundation/text_lines.h).

#include "foundation/text_lines.h"
