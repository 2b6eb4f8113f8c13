#pragma once
// UserPrefPasswordDlg: the modal "Supervisor Access" dialog that Edit > Allow
// Layout Reconfiguration runs for an operator whose level is not 1. A
// supervisor types a user name and password; OK sends the password check
// (type 28, kind 1) and waits, with OK disabled, for the back-end's answer
// (type 26), which reaches the dialog through console::SupervisorAccessLink,
// installed while the dialog runs. An accepted answer ends the dialog with
// IDOK; a refusal clears the password and says why.
//
// The on-screen keyboard (Keyboard button) types into the field that last had
// the focus; its TAB key switches between the two fields.

#include "console/login_dialog_link.h"
#include "shell/frame_dialogs_link.h"
#include "shell/ui/dialog_base.h"

class QLineEdit;
class QPushButton;

namespace dialogs {

class UserPrefPasswordDlg : public shell::DialogBase, public console::SupervisorAccessLink {
    Q_OBJECT
public:
    static constexpr int IDD = 176;
    static constexpr int IDC_PASSWORD = 1210;
    static constexpr int IDC_USER_NAME = 1211;
    static constexpr int IDC_KEYBOARD = 439;
    static constexpr int IDC_OK = 1;
    static constexpr int IDC_CANCEL = 2;

    explicit UserPrefPasswordDlg(QWidget* parent);
    ~UserPrefPasswordDlg() override;

    // Runs the dialog with g_pUserPrefPasswordDlg pointing to it and the answer
    // link installed; IDOK or IDCANCEL.
    int DoModal();

    // console::SupervisorAccessLink: accepted = valid and level 1; valid = name and password known.
    void OnAccessAnswer(bool accepted, bool valid) override;

    // The field the on-screen keyboard types into (null until a field had the focus).
    QLineEdit* KeyboardTarget() const { return m_pTarget; }

    void accept() override;
    void reject() override;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    template <class T>
    T* Static(T* widget, int xDu, int yDu, int widthDu, int heightDu) {
        widget->setGeometry(Units().rect(xDu, yDu, widthDu, heightDu));
        return widget;
    }
    void OnInitDialog();
    void OnOK();
    void OnCancel();
    void OnKeyboard();
    void OnKeyboardKey(int kind, int character);

    QLineEdit* m_pUserName = nullptr;
    QLineEdit* m_pPassword = nullptr;
    QLineEdit* m_pTarget = nullptr;
    QPushButton* m_pOk = nullptr;
    QPushButton* m_pKeyboard = nullptr;
    QPushButton* m_pCancel = nullptr;
};

// The supervisor password of Edit > Allow Layout Reconfiguration: a new dialog
// over frame, run and deleted.
class SupervisorAccessOpener final : public shell::FrameDialogOpener<shell::FrameDialog::SupervisorAccess> {
public:
    int Open(QWidget* frame) override;
};

}  // namespace dialogs
