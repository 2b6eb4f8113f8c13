#pragma once
// The parts of the keyboard reference (docs/keyboard.md) that read a shown
// window: its title, the button Enter presses, what Escape and F1 do, where the
// focus starts and every mnemonic of its controls (property sheets and tabbed
// windows page by page), and the markdown the reference is written in. The
// program test tests/app/keyboard_reference_test.cpp opens the windows.

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <vector>

class QWidget;

namespace shell {
class CMainFrame;
}

namespace keyboardref {

// One key of a window and what it reaches.
struct KeyRow {
    QString key;     // "Alt+S"
    QString target;  // the control's text without its mnemonic mark
    QString kind;    // "button", "check box", "field", "tab", ...
    QString note;    // a clash with another control of the same key
    friend bool operator==(const KeyRow&, const KeyRow&) = default;
};

// The keys of one part of a window: the window itself (no heading), or one page
// of its tabs.
struct KeyTable {
    QString heading;
    std::vector<KeyRow> rows;
    // Buttons, check boxes and options with a text but no mnemonic.
    QStringList withoutKey;
    friend bool operator==(const KeyTable&, const KeyTable&) = default;
};

// A window as the keyboard reaches it.
struct WindowKeys {
    QString openedBy;  // "Edit > Shortcuts...", "the Login button", ...
    QString title;
    QString kind;  // "modal dialog", "window", "property sheet"
    QString focus;
    QString enter;
    QString escape;
    QString help;
    std::vector<KeyTable> tables;
};

// True when the keyboard reaches a and b alike (whatever opens them, whatever their titles).
bool SameKeys(const WindowKeys& a, const WindowKeys& b);

// A control's text as shown: no mnemonic marks, no shortcut column, one line.
QString ShownText(const QString& text);
// "Alt+X" for a text with a mnemonic mark; empty without one.
QString MnemonicKey(const QString& text);

// The mnemonics of the controls shown in root, in the order of its widget tree;
// controls for which skip answers true are left out with what they hold. A key
// that another row or a row of also has is noted; the key of a label or a
// group (which only moves the focus) is pressed, and noted when the focus does
// not go to its control.
KeyTable ReadMnemonics(QWidget* root, const std::function<bool(const QWidget*)>& skip = {},
                       const std::vector<KeyRow>& also = {});
// Notes in each row whose key another row of rows (or of also) has too.
void MarkClashes(std::vector<KeyRow>& rows, const std::vector<KeyRow>& also = {});

// The name of a control for a reader: a button's text, the text of the label
// that names it, or its kind.
QString ControlName(const QWidget* control);
// The text of the window's default button (what Enter presses); empty when none.
QString DefaultButtonText(const QWidget* window);

// Reads the tables of window: the window's own controls, then one table per
// tab of its first tab widget (each tab shown by a click on it, as the user
// does; the first tab is shown again at the end). Fails the test where Tab's
// round through the window, or through a shown page, goes against its layout.
std::vector<KeyTable> ReadWindowTables(QWidget* window);

// Activates window and waits until it is the active window. (A dialog's own
// QWindow counts as active while its parent is, so QTest's wait does not do.)
bool Activate(QWidget* window);
// Reads window, shown (its modal run going on when modal) and active.
WindowKeys ReadWindow(QWidget* window, bool modal, const QString& openedBy);
// Activates window and reads it.
WindowKeys ActivateAndRead(QWidget* window, bool modal, const QString& openedBy);
// F1 where the window's focus is: the page the frame's help window shows
// then (it is hidden again) goes into keys.
void PressHelp(shell::CMainFrame* frame, QWidget* window, WindowKeys& keys);
// Escape where the window's focus is, and what it did; a window that Escape
// leaves open is closed.
void PressEscape(QWidget* window, WindowKeys& keys);
// Closes window as the user does: F1 (not in the help window), then Escape.
void PressHelpAndEscape(shell::CMainFrame* frame, QWidget* window, WindowKeys& keys);
// ActivateAndRead, then PressHelpAndEscape.
WindowKeys ReadAndClose(shell::CMainFrame* frame, QWidget* window, bool modal, const QString& openedBy);

// Markdown.
QString Cell(const QString& text);
QString Table(const QStringList& header, const std::vector<QStringList>& rows);
// "a, b and c".
QString JoinedList(const QStringList& items);

}  // namespace keyboardref
