#pragma once
// Colour values kept as Windows colour words (0x00BBGGRR) to and from QColor.

#include "console/console_state.h"  // ColorRef

#include <QtGui/QColor>

namespace shell {

inline QColor ToQColor(ColorRef c) {
    return QColor(ColorRefRed(c), ColorRefGreen(c), ColorRefBlue(c));
}

inline ColorRef FromQColor(const QColor& c) {
    return MakeColorRef(c.red(), c.green(), c.blue());
}

}  // namespace shell
