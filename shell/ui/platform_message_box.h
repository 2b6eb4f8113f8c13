#pragma once
// The platform's own message box (not the console's MessageBoxDlg), with OK
// only. A queued test answer (msgbox::QueueAnswer) stands in for the operator
// here too, and every box is recorded as the console's boxes are. The box is a
// member of the session while it runs (shell/ui/session_windows.h): the session's
// end ends it. The one place a QMessageBox is made.

#include <QtCore/QString>

class QWidget;

namespace shell {

enum class PlatformBoxIcon { Information, Warning };

// Runs the box over parent (none: no parent) with caption (empty: the program's title).
void RunPlatformMessageBox(QWidget* parent, const QString& text, const QString& caption,
                           PlatformBoxIcon icon);

}  // namespace shell
