#pragma once
// Arrow-key focus movement between the objects of a page.
//
// The page gives the window rectangles of its objects in list order and the
// rectangle of the window that holds the keyboard focus (all in one
// coordinate system, e.g. the screen); the choice is the nearest object
// whose centre lies strictly in the arrow's direction.

#include <QtCore/QList>
#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtCore/Qt>

#include <optional>

namespace pagefocus {

// The centre of a window rectangle with Windows edges (right = x() + width(),
// bottom = y() + height()), halves truncated: ((left + right) / 2, (top + bottom) / 2).
QPoint WindowCentre(const QRect& rect);

// The index (into objectRects) of the object that receives the focus for the
// arrow key (Qt::Key_Left, Key_Up, Key_Right or Key_Down), or nothing.
// An object is a candidate when its centre lies strictly left of / above /
// right of / below the focused window's centre (only that one coordinate is
// compared); the candidate with the smallest Euclidean distance between the
// centres wins, the earlier one on equal distances. Nothing is chosen on a
// page with fewer than two objects, for any other key, or with no candidate.
std::optional<qsizetype> ChooseFocusTarget(const QList<QRect>& objectRects, const QRect& focusedRect,
                                           int key);

}  // namespace pagefocus
