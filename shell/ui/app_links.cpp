/*
 * Gives start-up a plain, still hidden main window without a parent; the caller owns it.
 */
#include "shell/ui/app_links.h"

#include <QtWidgets/QMainWindow>

namespace shell {

QMainWindow* AppStartupLinks::CreateMainFrame() {
    auto* frame = new QMainWindow;
    frame->setWindowTitle(QStringLiteral("Tavro Veyra Demo"));
    frame->resize(1024, 768);
    return frame;
}

}  // namespace shell
