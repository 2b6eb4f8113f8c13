#pragma once
// The row markers of the caller-ID grid, drawn in code in the style of the
// console's pictures: black strokes on a transparent 16 x 16 square.

#include <QtGui/QIcon>

enum class CallerIdMarkerPicture {
    NewEntry,  // an asterisk: the empty row for a new entry
    Current,   // a right-pointing triangle: the current row
    Editing,   // a pencil: the row being edited
};

QIcon CallerIdMarkerIcon(CallerIdMarkerPicture picture);
