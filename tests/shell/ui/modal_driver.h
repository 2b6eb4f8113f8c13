#pragma once
// Drives modal dialogs from a test: the action runs inside the dialog's own
// event loop as soon as it is the active modal widget, so nothing waits.

#include <QtCore/QStringList>
#include <QtCore/Qt>

#include <functional>

class QWidget;

namespace testsupport {

// Runs action(dialog) once the next modal dialog is running.
void WhenModal(std::function<void(QWidget*)> action);
// Presses key on the focused control of the next modal dialog (a real key event).
void PressKeyInModal(Qt::Key key);
// Presses key on the focused control of dialog.
void PressKey(QWidget* dialog, Qt::Key key);
// Adds the text that the next message box to run shows to shown, then closes
// the box with Escape. The dialogs modal before it are passed over.
void ReadNextBoxText(QStringList* shown);

}  // namespace testsupport
