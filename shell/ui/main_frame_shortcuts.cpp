// The main frame's keyboard shortcuts and menu pictures: the keys of the
// shortcut table run their commands through the command table, the menus show
// the keys and the toolbar pictures, and Edit > Shortcuts... edits the table.
#include "foundation/link.h"
#include "resources/menu_resources.h"
#include "shell/console_doc_link.h"
#include "shell/mnemonic_text.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/shortcut_dlg.h"
#include "shell/virtual_keys.h"
#include "shell/window_message.h"

#include <QtGui/QAction>
#include <QtGui/QKeySequence>
#include <QtGui/QShortcut>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>

#include <set>

namespace shell {
namespace {

// The Qt key combination of a record; 0 for a key the console does not know.
int QtKeyOf(const ACCEL& accel) {
    int key = 0;
    if (accel.fVirt & FVIRTKEY) {
        const VirtualKeyInfo* vk = FindVirtualKey(accel.key);
        if (!vk)
            return 0;
        key = vk->qtKey | (vk->keypad ? int(Qt::KeypadModifier) : 0);
    } else {
        const QChar character(accel.key);
        if (!character.isPrint() || character.isSpace())
            return 0;
        key = character.toUpper().unicode();
    }
    if (accel.fVirt & FSHIFT)
        key |= Qt::ShiftModifier;
    if (accel.fVirt & FCONTROL)
        key |= Qt::ControlModifier;
    if (accel.fVirt & FALT)
        key |= Qt::AltModifier;
    return key;
}

// A menu text without its mnemonic marks and shortcut column.
QString PlainText(QString text) {
    text.truncate(text.indexOf(u'\t') < 0 ? text.size() : text.indexOf(u'\t'));
    return StripMnemonics(text);
}

void AddMenuCommands(const QMenu* menu, const QString& path, QList<QPair<int, QString>>& list) {
    for (const QAction* action : menu->actions()) {
        if (action->isSeparator())
            continue;
        const QString name = path + QStringLiteral(" > ") + PlainText(action->text());
        if (action->menu())
            AddMenuCommands(action->menu(), name, list);
        else if (action->data().toInt() != 0)
            list.append({action->data().toInt(), name});
    }
}

}  // namespace

void CMainFrame::InstallMenuManager() {
    m_menuManager.InstallFrame(this, [this]() -> const AccelTable& { return m_accelerators; });
    m_menuManager.LoadToolbar(resources::kMenuToolbarBase);
}

void CMainFrame::RegisterShortcutCommands() {
    m_commands.Register(
        ID_SHORTCUTS, [this] { OnShortcuts(); },
        [this] {
            return CommandState{LayoutAllowed(), false};
        });
}

bool CMainFrame::SetAccelerators(const AccelTable& table) {
    qDeleteAll(m_acceleratorKeys);
    m_acceleratorKeys.clear();
    m_accelerators = table;
    std::set<int> taken;
    for (const ACCEL& accel : m_accelerators) {
        const int key = QtKeyOf(accel);
        // The first record of a key is the one that counts.
        if (key == 0 || !taken.insert(key).second)
            continue;
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        shortcut->setContext(Qt::WindowShortcut);
        const int command = accel.cmd;
        connect(shortcut, &QShortcut::activated, this, [this, command] { OnCommand(command); });
        m_acceleratorKeys.append(shortcut);
    }
    m_menuManager.UpdateAllMenus();
    return true;
}

QList<QPair<int, QString>> CMainFrame::ShortcutCommandList() const {
    QList<QPair<int, QString>> list;
    for (const QAction* action : menuBar()->actions()) {
        if (action->menu())
            AddMenuCommands(action->menu(), PlainText(action->text()), list);
    }
    // The Shortcuts command itself gets no key.
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (list[i].first == ID_SHORTCUTS) {
            list.removeAt(i);
            break;
        }
    }
    return list;
}

void CMainFrame::OnShortcuts() {
    const ShortcutCommands commands = ShortcutCommandList();
    SECShortcutTableEx table;
    table.Records() = m_accelerators;
    auto* dialog = new SECShortcutDlgEx(commands, table.Records(), this);
    const int result = dialog->DoModal();
    const bool changed = dialog->Changed();
    delete dialog;
    if (result != QDialog::Accepted || !changed)
        return;
    table.Save();
    // The operator's table counts whatever its size, also when every key was
    // removed (start-up leaves an empty file unapplied: the frame has no keys
    // then anyway); the dialog opens next time with these keys.
    SetAccelerators(table.Records());
    tavro::Link<ConsoleDocLink>().UpdateBarCaptionShortcuts();
    RefreshBarCaptions();
}

}  // namespace shell
