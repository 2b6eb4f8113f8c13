/*
 * Shows message boxes either modally through RunBox, where the caller waits for the answer, or by
 * posting a request to the main window.
 */
#include "shell/ui/console_message_boxes.h"

#include "shell/message_box_style.h"
#include "shell/ui/main_window.h"
#include "shell/ui/message_box_dlg.h"
#include "shell/window_message.h"

namespace shell {
namespace {

int RunBox(const QString& text, const QString& caption, unsigned style) {
    MessageBoxDlg* box = CreateMessageBox(text, caption, style, 0, MainWindow());
    const int result = box->DoModal();
    // DoModal's result is copied out first because the box is gone after this.
    DestroyMessageBox(box);
    return result;
}

}  // namespace

void ConsoleMessageBoxes::ShowMessageBox(const QString& text, const QString& caption) {
    RunBox(text, caption, MBX_OK);
}

int ConsoleMessageBoxes::ShowStyledMessageBox(const QString& text, unsigned style) {
    return RunBox(text, QString(), style);
}

void ConsoleMessageBoxes::PostMessageBoxFromId(int stringId) {
    PostToMainWindow(WM_SHOWMESSAGEBOX, 0, stringId);
}

void ConsoleMessageBoxes::PostMessageBoxText(const QString& text) {
    // wParam 1 means the text travels in the payload; 0 means a string id instead.
    PostToMainWindow(WM_SHOWMESSAGEBOX, 1, 0, MakePayload(text));
}

}  // namespace shell
