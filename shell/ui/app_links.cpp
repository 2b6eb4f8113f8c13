#include "shell/ui/app_links.h"

#include "shell/workspace_ini.h"

#include <QtWidgets/QMainWindow>

namespace shell {
namespace {

MainFrameFactory g_frameFactory;
AppStartupLinks g_noLinks;
AppStartupLinks* g_links = nullptr;

}  // namespace

void SetMainFrameFactory(MainFrameFactory factory) {
    g_frameFactory = std::move(factory);
}

QMainWindow* CreateMainFrame() {
    if (g_frameFactory)
        return g_frameFactory();
    auto* frame = new QMainWindow;
    frame->setWindowTitle(QStringLiteral("Tavro Veyra Demo"));
    frame->resize(1024, 768);
    return frame;
}

void AppStartupLinks::ConvertWorkspaceIni(const QString& path, const QString& tag) {
    shell::ConvertWorkspaceIni(path, tag);
}
void AppStartupLinks::LoadShortcuts(QMainWindow*) {}
void AppStartupLinks::OpenCallerIdDatabase() {}
void AppStartupLinks::DeleteCallerIdDatabase() {}
void AppStartupLinks::CreateHiddenDialogs(QMainWindow*) {}
void AppStartupLinks::CreateAllPatches() {}

void SetAppStartupLinks(AppStartupLinks* links) {
    g_links = links;
}

AppStartupLinks& GetAppStartupLinks() {
    return g_links ? *g_links : g_noLinks;
}

}  // namespace shell
