#pragma once
// The application's main window as other windows see it: the widget registered
// with shell::SetMainWindowTarget, its modal state, and its rectangle before it
// was last minimised (message boxes centre on it while it is minimised).

#include <QtCore/QRect>

class QWidget;

namespace shell {

// The registered main window, or nullptr.
QWidget* MainWindow();

// The frame's modal state: while the count is above 0 the main window is disabled.
void BeginModalState();
void EndModalState();
int ModalStateCount();

// Stored by the main frame each time it is minimised.
void SetRectBeforeMinimise(const QRect& rect);
QRect RectBeforeMinimise();

// Back to the start values (tests).
void ResetMainWindowState();

}  // namespace shell
