#pragma once
// The message boxes the records show. The window layer implements the link;
// with none installed, nothing is shown.

#include <QtCore/QString>

namespace console {

class MessageBoxService {
public:
    virtual ~MessageBoxService() = default;
    // A modal box with this text and caption and the OK button only; returns when it is closed.
    virtual void ShowMessageBox(const QString& text, const QString& caption) {
        (void)text;
        (void)caption;
    }
    // A modal box with this text, no caption and the style word of the console's
    // message boxes (buttons, icon, default button: MBX_* in shell/message_box_style.h);
    // returns when it is closed, with its result (1 OK, 2 Cancel, 6 Yes, 7 No, 8 Close).
    virtual int ShowStyledMessageBox(const QString& text, unsigned style) {
        (void)text;
        (void)style;
        return 0;
    }
    // Posts the deferred message box (WM_SHOWMESSAGEBOX, wParam 0) with a string-table id
    // to the main window, for code that must not open a box where it runs.
    virtual void PostMessageBoxFromId(int stringId) { (void)stringId; }
    // The same with a text of its own (WM_SHOWMESSAGEBOX, wParam 1).
    virtual void PostMessageBoxText(const QString& text) { (void)text; }
};

// Forward to the installed service, if any.
void ShowMessageBox(const QString& text, const QString& caption);
// 0 when no service is installed (no box shown).
int ShowStyledMessageBox(const QString& text, unsigned style);
void PostMessageBoxFromId(int stringId);
void PostMessageBoxText(const QString& text);

}  // namespace console
