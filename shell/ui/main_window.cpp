/*
 * Keeps process-wide state for the main window: a nesting count that disables the window at the
 * first begin and enables it again at the last matching end, and one stored rectangle.
 */
#include "shell/ui/main_window.h"

#include "shell/window_message.h"

#include <QtWidgets/QWidget>

namespace shell {
namespace {
int g_modalState = 0;
QRect g_rectBeforeMinimise;
}  // namespace

QWidget* MainWindow() {
    return qobject_cast<QWidget*>(MainWindowTarget());
}

void BeginModalState() {
    if (++g_modalState == 1) {
        if (QWidget* main = MainWindow())
            main->setEnabled(false);
    }
}

void EndModalState() {
    // An end without a begin leaves the count at 0 instead of taking it negative.
    if (g_modalState == 0)
        return;
    if (--g_modalState == 0) {
        if (QWidget* main = MainWindow())
            main->setEnabled(true);
    }
}

int ModalStateCount() {
    return g_modalState;
}

void SetRectBeforeMinimise(const QRect& rect) {
    g_rectBeforeMinimise = rect;
}

QRect RectBeforeMinimise() {
    return g_rectBeforeMinimise;
}

void ResetMainWindowState() {
    g_modalState = 0;
    g_rectBeforeMinimise = QRect();
}

}  // namespace shell
