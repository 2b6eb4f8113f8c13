#pragma once
// Typing on a paging keypad: the keys typed into a code field press the
// keypad's own keys, so they follow exactly the keypad's rules (a key the
// format or the code so far does not allow is disabled, and so is a typed
// one). A character presses the key whose caption it is, letters without
// regard to case; Backspace presses Back. A character no enabled key carries
// is refused with a beep. Tab, Enter, Escape, the arrows and shortcuts with
// Ctrl or Alt go on as before.

#include <vector>

class QLineEdit;
class QPushButton;

namespace paging {

// keys: the keypad's buttons (their captions are read at each key press).
void TypeOnKeypad(QLineEdit* field, std::vector<QPushButton*> keys, QPushButton* back);

}  // namespace paging
