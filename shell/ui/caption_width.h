#pragma once
// How wide a window of the console must be for the window manager to show its
// caption whole, and how wide it may be on its screen. Boxes and small
// dialogs that size themselves to their texts widen to their caption's need,
// never past the work area.

#include <QtCore/QString>

class QLayout;
class QSpacerItem;
class QWidget;

namespace shell {

// The width (of the window, frame not counted) at which the window manager
// shows caption whole: its text in the title bar's font, bold as window
// managers draw an active caption, and the title bar's icon and buttons.
int CaptionWidth(const QString& caption);

// The widest a window shown over parent (none: on the primary screen) may be,
// frame not counted: the width of its screen's work area less the frame's
// edges. Without a screen: no limit.
int WorkAreaWidth(const QWidget* parent);

// The width a window of width and caption takes: the wider of the two, but no
// wider than the work area unless width is already.
int WidthForCaption(int width, const QString& caption, const QWidget* parent);

// For a window its layout sizes (Qt's message box, the About box): an empty
// row as wide as caption needs, less layout's margins, for the layout to hold.
QSpacerItem* NewCaptionRow(const QString& caption, const QWidget* parent, const QLayout* layout);

}  // namespace shell
