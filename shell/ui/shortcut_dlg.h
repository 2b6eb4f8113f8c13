#pragma once
// The keyboard-shortcut dialogs: SECShortcutDlgEx lists the menu commands and
// the keys of the chosen one, and creates and removes keys in the table it
// edits; SECAssignKeyDlgEx reads one new key from its hot-key control and
// refuses the reserved ones. CHotKeyCtrl is that control: it takes the key
// combination typed into it.

#include "shell/shortcut_table.h"
#include "shell/ui/dialog_base.h"

#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtWidgets/QLineEdit>

class QListWidget;
class QLabel;

namespace shell {

class CHotKeyCtrl : public QLineEdit {
    Q_OBJECT
public:
    explicit CHotKeyCtrl(QWidget* parent = nullptr);
    // The key typed: FVIRTKEY and the modifier flags; key 0 while none.
    ACCEL HotKey() const { return m_accel; }
    void SetHotKey(const ACCEL& accel);

signals:
    void HotKeyChanged();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    ACCEL m_accel;
};

// A menu command offered for shortcuts: its id and its menu path.
using ShortcutCommands = QList<QPair<int, QString>>;

class SECAssignKeyDlgEx : public DialogBase {
    Q_OBJECT
public:
    static constexpr int kHelpTopic = 19;
    static constexpr int IDC_COMMAND_NAME = 43068;
    static constexpr int IDC_HOTKEY = 43069;
    static constexpr int IDC_ASSIGNED_TO = 43070;

    SECAssignKeyDlgEx(const QString& commandName, const AccelTable& table, const ShortcutCommands& commands,
                      QWidget* parent);
    int DoModal() { return RunModal(); }
    // After OK: the new key (FVIRTKEY and modifiers, the key code; no command).
    const ACCEL& Accel() const { return m_accel; }

protected:
    void accept() override;  // OnOK

private:
    void OnHotKeyChanged();

    const AccelTable& m_table;
    const ShortcutCommands& m_commands;
    ACCEL m_accel;
};

class SECShortcutDlgEx : public DialogBase {
    Q_OBJECT
public:
    static constexpr int kHelpTopic = 61;
    static constexpr int IDC_COMMANDS = 43062;
    static constexpr int IDC_ASSIGN = 43063;
    static constexpr int IDC_REMOVE = 43064;
    static constexpr int IDC_KEYS = 43065;

    SECShortcutDlgEx(const ShortcutCommands& commands, AccelTable& table, QWidget* parent);
    // Runs modally, published in g_pShortcutDlg.
    int DoModal();
    bool Changed() const { return m_bChanged; }

private:
    void OnAssign();
    void OnRemove();
    void FillKeyList();
    int SelectedCommand() const;

    const ShortcutCommands& m_commands;
    AccelTable& m_table;
    QListWidget* m_pCommandList;
    QListWidget* m_pKeyList;
    bool m_bChanged = false;
};

}  // namespace shell
