#pragma once
// Window-free rules of the configuration document: where the window goes for
// an empty configuration, how a docking window's caption shows its shortcut,
// and which records the Toolbar accepts.

#include <QtCore/QRect>
#include <QtCore/QString>

class PageObjectDbase;

namespace shell {

// The work area shrunk on each side by a tenth of its width (left and right)
// and of its height (top and bottom), each tenth truncated to whole pixels.
QRect EmptyConfigurationNormalRect(const QRect& workArea);

// The Toolbar takes only function buttons, page buttons and speed-dial
// buttons (no channels, general I/O, lines, lists or fire amplifiers), and not
// the call director; false for no record.
bool ToolbarAcceptsRecord(const PageObjectDbase* record);

}  // namespace shell
