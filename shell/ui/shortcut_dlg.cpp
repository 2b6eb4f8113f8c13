/*
 * Lets the user give menu commands keyboard shortcuts and take them away, editing the caller's
 * accelerator table in place. Choosing a command refills the key list from the table; creating a
 * key opens a second modal dialog, whose hot-key control turns a key press into an ACCEL and
 * signals each change, so that the dialog can enable OK and name the command that holds the key
 * now. The accepted key comes back without a command, and the shortcut dialog fills that in. Rows
 * of the key list carry indexes into the table, so the list must be refilled after each change to
 * the table.
 */
#include "shell/ui/shortcut_dlg.h"

#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "shell/message_box_style.h"
#include "shell/ui/focus_moves.h"
#include "shell/ui/message_box_dlg.h"
#include "shell/ui/open_dialogs.h"
#include "shell/ui/platform_message_box.h"
#include "shell/virtual_keys.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

namespace shell {
namespace {

// OK only with the warning icon: the bits of 0x31 the console's box reads.
constexpr quint32 kWarningOk = 0x31;

// Runs the box modally and destroys it afterwards, so a caller goes on only once the user has
// answered.
void ConsoleWarning(int textId, QWidget* parent) {
    MessageBoxDlg* box = CreateMessageBoxFromIds(textId, 0, QString(), kWarningOk, 0, parent);
    box->DoModal();
    DestroyMessageBox(box);
}

// The buddy gets the focus when the label's mnemonic is pressed, so it must exist before its label
// is made.
QLabel* BuddyLabel(const QString& text, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

}  // namespace

// ---- Hot-key control

CHotKeyCtrl::CHotKeyCtrl(QWidget* parent) : QLineEdit(parent) {
    setText(QStringLiteral("None"));
}

void CHotKeyCtrl::SetHotKey(const ACCEL& accel) {
    // Stored before the signal goes out, because the slot reads the key back through HotKey(). The
    // signal is sent even when the same key is set again.
    m_accel = accel;
    setText(accel.key ? AccelName(accel) : QStringLiteral("None"));
    emit HotKeyChanged();
}

bool CHotKeyCtrl::event(QEvent* event) {
    // Keys that would be shortcuts of the dialog (mnemonics, Alt+letter) come here first.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Masking drops the keypad flag, so Enter on the keypad counts as a plain Enter.
        const Qt::KeyboardModifiers modifiers =
            key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        const bool dialogKey =
            modifiers == Qt::NoModifier && (key->key() == Qt::Key_Escape || key->key() == Qt::Key_Return ||
                                            key->key() == Qt::Key_Enter || key->key() == Qt::Key_Tab);
        if (!dialogKey && key->key() != Qt::Key_Backtab) {
            // An accepted override makes Qt deliver the key as an ordinary key press instead of
            // firing a shortcut. Without it Alt+N would trigger the "&new" mnemonic and never
            // reach keyPressEvent.
            event->accept();
            return true;
        }
    }
    return QLineEdit::event(event);
}

void CHotKeyCtrl::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers =
        event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const int key = event->key();
    // Tab, Enter and Escape keep their meaning in the dialog.
    if (modifiers == Qt::NoModifier &&
        (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab)) {
        // An ignored key event passes on to the parent, where Escape and Enter can close the
        // dialog. With a modifier, as in Ctrl+Enter, the key goes on to the lookup below.
        event->ignore();
        return;
    }
    // Shift+Tab arrives as Key_Backtab with Shift set, so the test for unmodified keys above does
    // not catch it.
    if (key == Qt::Key_Backtab) {
        event->ignore();
        return;
    }
    // Backspace, Delete and Space alone clear the control, as the platform's control does.
    if (modifiers == Qt::NoModifier &&
        (key == Qt::Key_Backspace || key == Qt::Key_Delete || key == Qt::Key_Space)) {
        SetHotKey({});
        return;
    }
    // The keypad flag is taken from the event itself, since the masked modifiers no longer hold
    // it.
    const VirtualKeyInfo* vk = FindVirtualKeyForQt(key, event->modifiers().testFlag(Qt::KeypadModifier));
    if (!vk)
        return;  // a modifier alone, or a key the table does not know
    std::uint8_t flags = FVIRTKEY;
    if (modifiers & Qt::ShiftModifier)
        flags |= FSHIFT;
    if (modifiers & Qt::ControlModifier)
        flags |= FCONTROL;
    if (modifiers & Qt::AltModifier)
        flags |= FALT;
    // The command stays 0 here: the control knows keys only. Ctrl+Shift+K, for example, gives
    // FVIRTKEY, FSHIFT and FCONTROL with K's virtual key.
    SetHotKey({flags, vk->vk, 0});
}

void CHotKeyCtrl::contextMenuEvent(QContextMenuEvent* event) {
    // Keeps the line edit's own menu from opening: its paste or cut would change the text without
    // changing m_accel.
    event->accept();
}

// ---- Assign-key dialog

SECAssignKeyDlgEx::SECAssignKeyDlgEx(const QString& commandName, const AccelTable& table,
                                     const ShortcutCommands& commands, QWidget* parent)
    : DialogBase(parent, kHelpTopic), m_table(table), m_commands(commands) {
    setWindowTitle(QStringLiteral("Create Shortcut"));
    SetTemplateSize(230, 80);
    const auto place = [this](QWidget* label, int x, int y, int w, int h) {
        label->setGeometry(Units().rect(x, y, w, h));
    };
    auto* hotKey = new CHotKeyCtrl(this);
    place(new QLabel(QStringLiteral("Command:"), this), 7, 9, 40, 8);
    AddControl(IDC_COMMAND_NAME, new QLabel(commandName, this), 50, 9, 110, 8);
    place(BuddyLabel(QStringLiteral("Press &new shortcut key:"), hotKey, this), 7, 26, 150, 8);
    AddControl(IDC_HOTKEY, hotKey, 7, 37, 153, 13);
    AddControl(IDC_ASSIGNED_TO, new QLabel(this), 7, 56, 153, 18)->setWordWrap(true);
    auto* ok = AddControl(IDOK, new QPushButton(QStringLiteral("OK"), this), 173, 7, 50, 14);
    auto* cancel = AddControl(IDCANCEL, new QPushButton(QStringLiteral("Cancel"), this), 173, 24, 50, 14);
    ok->setDefault(true);
    // No key is typed yet; OnHotKeyChanged enables the button once there is one.
    ok->setEnabled(false);
    connect(ok, &QPushButton::clicked, this, &SECAssignKeyDlgEx::accept);
    connect(cancel, &QPushButton::clicked, this, &SECAssignKeyDlgEx::reject);
    connect(hotKey, &CHotKeyCtrl::HotKeyChanged, this, &SECAssignKeyDlgEx::OnHotKeyChanged);
    setTabOrder(hotKey, ok);
    setTabOrder(ok, cancel);
    shell::MoveFocus(hotKey);
}

// Looks the typed key up by key code and modifiers. The first matching record decides; with no
// match, or a command not in m_commands, the label is emptied.
void SECAssignKeyDlgEx::OnHotKeyChanged() {
    const ACCEL typed = control<CHotKeyCtrl>(IDC_HOTKEY)->HotKey();
    control(IDOK)->setEnabled(typed.key != 0);
    QString assigned;
    for (const ACCEL& accel : m_table) {
        if (typed.key == 0 || accel.key != typed.key ||
            (accel.fVirt & kModifierFlags) != (typed.fVirt & kModifierFlags))
            continue;
        for (const auto& [command, name] : m_commands) {
            if (command == accel.cmd)
                assigned = QStringLiteral("Currently assigned to: %1").arg(name);
        }
        break;
    }
    control<QLabel>(IDC_ASSIGNED_TO)->setText(assigned);
}

void SECAssignKeyDlgEx::accept() {
    if (auto* hotKey = control<CHotKeyCtrl>(IDC_HOTKEY)) {
        m_accel = hotKey->HotKey();
        // Without a key the dialog stays open, also when accept() is reached by another way than
        // the button.
        if (m_accel.key == 0)
            return;
        // IsReservedShortcut gets the key code with its modifiers alone; FVIRTKEY is put back once
        // the key has passed.
        m_accel.fVirt &= static_cast<std::uint8_t>(~(FVIRTKEY | FNOINVERT));
        if (IsReservedShortcut(m_accel)) {
            ConsoleWarning(IDS_KEY_RESERVED, this);
            return;
        }
        // Stored as a virtual key, like every key the control reads.
        m_accel.fVirt |= FVIRTKEY;
    }
    DialogBase::accept();
}

// ---- Shortcut dialog

SECShortcutDlgEx::SECShortcutDlgEx(const ShortcutCommands& commands, AccelTable& table, QWidget* parent)
    : DialogBase(parent, kHelpTopic), m_commands(commands), m_table(table) {
    setWindowTitle(QStringLiteral("Shortcuts"));
    SetTemplateSize(340, 160);
    const auto place = [this](QWidget* label, int x, int y, int w, int h) {
        label->setGeometry(Units().rect(x, y, w, h));
    };
    m_pCommandList = new QListWidget(this);
    m_pCommandList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pKeyList = new QListWidget(this);
    place(BuddyLabel(QStringLiteral("&Commands:"), m_pCommandList, this), 7, 7, 200, 8);
    AddControl(IDC_COMMANDS, m_pCommandList, 7, 17, 220, 115);
    place(BuddyLabel(QStringLiteral("Current &keys:"), m_pKeyList, this), 235, 7, 98, 8);
    AddControl(IDC_KEYS, m_pKeyList, 235, 17, 98, 60);
    auto* assign =
        AddControl(IDC_ASSIGN, new QPushButton(QStringLiteral("C&reate..."), this), 235, 82, 98, 14);
    auto* remove = AddControl(IDC_REMOVE, new QPushButton(QStringLiteral("Re&move"), this), 235, 100, 98, 14);
    auto* ok = AddControl(IDOK, new QPushButton(QStringLiteral("OK"), this), 228, 139, 50, 14);
    auto* cancel = AddControl(IDCANCEL, new QPushButton(QStringLiteral("Cancel"), this), 283, 139, 50, 14);
    ok->setDefault(true);
    // An auto-default button becomes the default while it has the focus; with that off, Enter
    // still means OK.
    for (QPushButton* button : {assign, remove})
        button->setAutoDefault(false);
    for (const auto& [command, name] : m_commands) {
        auto* item = new QListWidgetItem(name, m_pCommandList);
        // The id travels with the row, so SelectedCommand needs no lookup by name or position.
        item->setData(Qt::UserRole, command);
    }
    connect(m_pCommandList, &QListWidget::itemSelectionChanged, this, [this] { FillKeyList(); });
    connect(assign, &QPushButton::clicked, this, &SECShortcutDlgEx::OnAssign);
    connect(remove, &QPushButton::clicked, this, &SECShortcutDlgEx::OnRemove);
    connect(ok, &QPushButton::clicked, this, &SECShortcutDlgEx::accept);
    connect(cancel, &QPushButton::clicked, this, &SECShortcutDlgEx::reject);
    setTabOrder(m_pCommandList, m_pKeyList);
    setTabOrder(m_pKeyList, assign);
    setTabOrder(assign, remove);
    setTabOrder(remove, ok);
    setTabOrder(ok, cancel);
    shell::MoveFocus(m_pCommandList);
}

int SECShortcutDlgEx::DoModal() {
    return RunModal(g_pShortcutDlg);
}

int SECShortcutDlgEx::SelectedCommand() const {
    const QListWidgetItem* item = m_pCommandList->currentItem();
    // A list's current item can be unselected, so both are checked. The -1 is refused by OnAssign
    // and matches no record in FillKeyList, which then leaves the list empty.
    return item && item->isSelected() ? item->data(Qt::UserRole).toInt() : -1;
}

void SECShortcutDlgEx::FillKeyList() {
    m_pKeyList->clear();
    const int command = SelectedCommand();
    for (std::size_t i = 0; i < m_table.size(); ++i) {
        if (m_table[i].cmd != command)
            continue;
        auto* item = new QListWidgetItem(AccelName(m_table[i]), m_pKeyList);
        // With commands 5, 7, 5 in the table and 5 chosen, the two rows carry 0 and 2.
        item->setData(Qt::UserRole, static_cast<int>(i));
    }
}

void SECShortcutDlgEx::OnAssign() {
    const int command = SelectedCommand();
    if (command < 0) {
        ConsoleWarning(IDS_SELECT_MACRO_FIRST, this);
        return;
    }
    // The dialog refers to m_table rather than copying it, so the table is changed only after the
    // dialog has returned.
    SECAssignKeyDlgEx dialog(m_pCommandList->currentItem()->text(), m_table, m_commands, this);
    if (dialog.DoModal() != QDialog::Accepted)
        return;
    ACCEL accel = dialog.Accel();
    accel.cmd = static_cast<std::uint16_t>(command);
    // A key runs one command: the new record takes it over from any other.
    std::erase_if(m_table, [&](const ACCEL& old) {
        // FVIRTKEY counts too: the same number as a character code is another key. Giving a
        // command a key it already has replaces the record instead of doubling it.
        return old.key == accel.key &&
               (old.fVirt & (kModifierFlags | FVIRTKEY)) == (accel.fVirt & (kModifierFlags | FVIRTKEY));
    });
    m_table.push_back(accel);
    // Tells the caller, through Changed(), that its table was edited; the edit is already made,
    // whichever button closes the dialog.
    m_bChanged = true;
    FillKeyList();
}

void SECShortcutDlgEx::OnRemove() {
    const QListWidgetItem* item = m_pKeyList->currentItem();
    if (!item || !item->isSelected()) {
        RunPlatformMessageBox(this, resources::LoadString(IDS_SELECT_SHORTCUT_FIRST), QString(),
                              PlatformBoxIcon::Warning);
        return;
    }
    const auto index = static_cast<std::size_t>(item->data(Qt::UserRole).toInt());
    if (index >= m_table.size())
        return;
    // Only the key code is compared, so F1 is kept with modifiers as well.
    if (m_table[index].key == VK_F1) {
        RunPlatformMessageBox(this, resources::LoadString(IDS_SHORTCUT_RESERVED), QString(),
                              PlatformBoxIcon::Warning);
        return;
    }
    m_table.erase(m_table.begin() + static_cast<std::ptrdiff_t>(index));
    // Erasing moves later records down: after index 0 goes, the row that carried 2 must carry 1.
    FillKeyList();
    m_bChanged = true;
}

}  // namespace shell
