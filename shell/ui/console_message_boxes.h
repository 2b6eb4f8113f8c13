#pragma once
// The message-box service of the program: the console's own message boxes for
// the core's records and logs, shown over the main window.

#include "console/message_box_service.h"

namespace shell {

class ConsoleMessageBoxes final : public console::MessageBoxService {
public:
    void ShowMessageBox(const QString& text, const QString& caption) override;
    int ShowStyledMessageBox(const QString& text, unsigned style) override;
    // Posts WM_SHOWMESSAGEBOX (wParam 0, the string id) to the main window.
    void PostMessageBoxFromId(int stringId) override;
    void PostMessageBoxText(const QString& text) override;
};

}  // namespace shell
