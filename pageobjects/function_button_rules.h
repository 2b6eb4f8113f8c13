#pragma once
// The window-free rules of the function-button views: which picture a button
// shows for its record's state, and where the label band and the button lie.

#include "pageobjects/gdi_rect.h"
#include "pageobjects/page_object_pictures.h"

#include <QtCore/QString>

#include <optional>

namespace pageobjects {

// The picture of a function button of typeCode whose record is in state (the
// patch button also by its object number); nothing when the button keeps the
// picture it has, or for a type without a function-button view.
std::optional<PageObjectPictureId> FunctionButtonPicture(int typeCode, int state, int objectNumber);

// The tool-tip text of a function button of typeCode: bound tells whether a
// record is bound; highPriority is the pre-programmed multi-select record's flag.
QString FunctionButtonToolTip(int typeCode, bool bound, int objectNumber, bool highPriority);

// The label band inside the inner area: its top quarter, rounded up (the
// bottom moves up by three quarters of the height, truncated toward zero).
GdiRect FunctionButtonLabelRect(const GdiRect& inner);
// The button: below the label band, inset 2 pixels left, right and bottom.
GdiRect FunctionButtonButtonRect(const GdiRect& inner, const GdiRect& label);

}  // namespace pageobjects
