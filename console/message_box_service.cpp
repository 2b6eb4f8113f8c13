/*
 * Hands each message-box request to the service found at the moment of the call, so callers need
 * no window code and a service installed later takes effect with the next request.
 */
#include "console/message_box_service.h"

#include "foundation/link.h"

namespace console {

void ShowMessageBox(const QString& text, const QString& caption) {
    tavro::Link<MessageBoxService>().ShowMessageBox(text, caption);
}

int ShowStyledMessageBox(const QString& text, unsigned style) {
    return tavro::Link<MessageBoxService>().ShowStyledMessageBox(text, style);
}

void PostMessageBoxFromId(int stringId) {
    tavro::Link<MessageBoxService>().PostMessageBoxFromId(stringId);
}

void PostMessageBoxText(const QString& text) {
    tavro::Link<MessageBoxService>().PostMessageBoxText(text);
}

}  // namespace console
