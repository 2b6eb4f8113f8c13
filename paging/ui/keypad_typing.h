#pragma once
// Typing on a paging keypad: the keypad's characters typed in its dialog press
// the keypad's own keys, so they follow exactly the keypad's rules (a key the
// format or the code so far does not allow is disabled, and so is a typed
// one). A digit, A-F, * or # presses the key whose caption it is, letters
// without regard to case; Backspace presses Back. Such a character that no
// enabled key carries is refused with a beep. This holds wherever the focus is
// in the dialog, except in a control that takes typed characters itself (an
// editable field, a drop-down list or a list with its type-ahead search): the
// tabs, the buttons, the keys and the read-only code field pass theirs on.
// Every other key goes to the control with the focus as in any dialog: Space
// presses the focused button or check box; Tab, Enter, Escape, the arrows and
// shortcuts with Ctrl or Alt go on as before.

#include <vector>

class QPushButton;
class QWidget;

namespace paging {

// keys: the keypad's buttons (their captions are read at each key press).
// Called once the dialog has all its controls: it watches those.
void TypeOnKeypad(QWidget* dialog, std::vector<QPushButton*> keys, QPushButton* back);

}  // namespace paging
