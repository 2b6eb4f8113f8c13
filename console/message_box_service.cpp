#include "console/message_box_service.h"

#include "foundation/link.h"

namespace console {

void ShowMessageBox(const QString& text, const QString& caption) {
    tavro::Link<MessageBoxService>().ShowMessageBox(text, caption);
}

void PostMessageBoxFromId(int stringId) {
    tavro::Link<MessageBoxService>().PostMessageBoxFromId(stringId);
}

}  // namespace console
