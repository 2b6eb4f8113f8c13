#include "console/message_box_service.h"

namespace console {
namespace {
MessageBoxService* g_service = nullptr;
}

void SetMessageBoxService(MessageBoxService* service) {
    g_service = service;
}

MessageBoxService* GetMessageBoxService() {
    return g_service;
}

void ShowMessageBox(const QString& text, const QString& caption) {
    if (g_service)
        g_service->ShowMessageBox(text, caption);
}

int ShowStyledMessageBox(const QString& text, unsigned style) {
    return g_service ? g_service->ShowStyledMessageBox(text, style) : 0;
}

void PostMessageBoxFromId(int stringId) {
    if (g_service)
        g_service->PostMessageBoxFromId(stringId);
}

}  // namespace console
