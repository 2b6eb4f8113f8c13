// The main frame's menus and commands: the menu bar is built from the main-menu
// table, every item runs through the frame's command table, and so does a
// WM_COMMAND that any code posts to the frame.
#include "console/console_state.h"
#include "foundation/link.h"
#include "resources/menu_resources.h"
#include "resources/string_table.h"
#include "shell/console_doc_link.h"
#include "shell/frame_dialogs_link.h"
#include "shell/ui/about_dlg.h"
#include "shell/ui/main_frame.h"
#include "shell/window_message.h"

#include <QtGui/QAction>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>

#include <map>

namespace shell {
namespace {

// The item's state from the command table, as the framework's update handlers set it.
void ApplyState(QAction* action, const CommandState& state) {
    action->setEnabled(state.enabled);
    if (state.checked)
        action->setCheckable(true);
    action->setChecked(state.checked);
}

}  // namespace

void CMainFrame::RegisterCommands() {
    m_commands.Register(ID_CONSOLE_LOAD, [] { tavro::Link<ConsoleDocLink>().OnLoadConfiguration(); });
    m_commands.Register(
        ID_CONSOLE_SAVE, [] { tavro::Link<ConsoleDocLink>().OnSaveConfiguration(); },
        [] {
            return CommandState{tavro::Link<ConsoleDocLink>().CanSaveConfiguration(), false};
        });
    m_commands.Register(ID_CONSOLE_SAVE_AS, [] { tavro::Link<ConsoleDocLink>().OnSaveConfigurationAs(); });
    m_commands.Register(ID_CONSOLE_LOGOUT, [] { tavro::Link<ConsoleDocLink>().OnLogout(); });
    m_commands.Register(ID_APP_ABOUT, [this] { RunAboutBox(this); });
    m_commands.Register(
        ID_ALLOW_LAYOUT_RECONFIG, [this] { OnAllowLayoutReconfiguration(); },
        [] {
            // Switching it on needs level 1 or the supervisor password, whose
            // dialog may not be there.
            const bool needsPassword = !g_bAllowLayoutReconfig && g_UserLevel != 1;
            const bool canAsk = tavro::InstalledLink<FrameDialogOpener<FrameDialog::SupervisorAccess>>();
            return CommandState{!needsPassword || canAsk, g_bAllowLayoutReconfig != 0};
        });
    RegisterDialogCommands();
    RegisterViewCommands();
    m_commands.Register(ID_HELP_TOPICS, [this] { OnHelpTopics(); });
    m_commands.Register(ID_CONTEXT_HELP, [this] { OnContextHelp(); });
    RegisterShortcutCommands();
    // Every other item of the menus opens a window that is not built yet.
    for (const resources::MainMenuItem& item : resources::MainMenuItems()) {
        if (item.commandId != 0 && !m_commands.IsRegistered(item.commandId))
            m_commands.RegisterDisabled(item.commandId);
    }
    // The demo dialog (Tools > Demo...) belongs to the simulator: the program
    // registers its opener when it assembles the frame.
    m_commands.RegisterDisabled(kDemoCommand);
}

void CMainFrame::CreateMenus() {
    std::map<int, QMenu*> menus;
    for (const resources::MainMenuPopup& popup : resources::MainMenuPopups()) {
        const QString title = resources::LoadString(popup.stringId);
        QMenu* menu = nullptr;
        if (popup.parent < 0) {
            menu = menuBar()->addMenu(title);
        } else {
            // A submenu stands where its parent's item row puts it.
            menu = new QMenu(title, menus.at(popup.parent));
        }
        menu->setObjectName(QStringLiteral("menu%1").arg(popup.menu));
        connect(menu, &QMenu::aboutToShow, this, [this, menu] { UpdateMenu(menu); });
        menus[popup.menu] = menu;
    }
    for (const resources::MainMenuItem& item : resources::MainMenuItems()) {
        QMenu* menu = menus.at(item.menu);
        if (item.submenu >= 0)
            menu->addMenu(menus.at(item.submenu));
        else if (item.commandId == 0)
            menu->addSeparator();
        else
            AddCommandItem(menu, item.commandId, item.stringId);
    }
}

QAction* CMainFrame::AddCommandItem(QMenu* menu, int commandId, int stringId) {
    QAction* action = menu->addAction(resources::LoadString(stringId));
    action->setData(commandId);
    ApplyState(action, m_commands.State(commandId));
    connect(action, &QAction::triggered, this, [this, commandId] { OnCommand(commandId); });
    m_menuManager.AttachItem(menu, action);
    return action;
}

void CMainFrame::UpdateMenu(QMenu* menu) {
    for (QAction* action : menu->actions()) {
        if (!action->isSeparator() && !action->menu())
            ApplyState(action, m_commands.State(action->data().toInt()));
    }
}

bool CMainFrame::OnCommand(int commandId) {
    return m_commands.Execute(commandId);
}

QMenu* CMainFrame::ToolsMenu() const {
    const QList<QAction*> menus = menuBar()->actions();
    return menus.size() > resources::kToolsMenu ? menus[resources::kToolsMenu]->menu() : nullptr;
}

void CMainFrame::AddDemoMenuItem() {
    QMenu* tools = ToolsMenu();
    if (!tools)
        return;
    for (QAction* action : tools->actions()) {
        if (action->data().toInt() == kDemoCommand)
            return;
    }
    tools->addSeparator();
    AddCommandItem(tools, resources::kDemoMenuItem.commandId, resources::kDemoMenuItem.stringId);
    menuBar()->update();
}

}  // namespace shell
