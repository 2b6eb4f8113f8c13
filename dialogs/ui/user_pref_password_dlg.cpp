#include "dialogs/ui/user_pref_password_dlg.h"

#include "console/msg.h"
#include "console/msg_types.h"
#include "dialogs/supervisor_access.h"
#include "foundation/link.h"
#include "foundation/password_digest.h"
#include "paging/ui/manual_page_dlg.h"
#include "resources/string_ids.h"
#include "shell/message_box_style.h"
#include "shell/ui/console_app.h"
#include "shell/ui/focus_moves.h"
#include "shell/ui/keyboard_dlg.h"
#include "shell/ui/message_box_dlg.h"
#include "shell/ui/open_dialogs.h"
#include "shell/window_message.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace dialogs {

namespace {

// The login digest of password (as the login dialog makes it).
bool DigestPassword(const QString& password, QByteArray* digest) {
    unsigned char out[32] = {};
    const bool ok = CConsoleApp::instance()
                        ? CConsoleApp::instance()->HashPassword(password, out, sizeof out)
                        : winutils::HashPasswordWithApplicationTool(password, out, sizeof out);
    if (ok)
        *digest = QByteArray(reinterpret_cast<const char*>(out), sizeof out);
    return ok;
}

void ShowBox(MessageBoxDlg* box) {
    box->DoModal();
    DestroyMessageBox(box);
}

}  // namespace

UserPrefPasswordDlg::UserPrefPasswordDlg(QWidget* parent) : DialogBase(parent, 0) {
    setWindowTitle(QStringLiteral("Supervisor Access"));
    SetTemplateSize(186, 62);
    auto* nameLabel = Static(new QLabel(QStringLiteral("&User name:"), this), 7, 9, 50, 8);
    m_pUserName = AddControl(IDC_USER_NAME, new QLineEdit(this), 60, 7, 119, 13);
    auto* passwordLabel = Static(new QLabel(QStringLiteral("&Password:"), this), 7, 26, 50, 8);
    m_pPassword = AddControl(IDC_PASSWORD, new QLineEdit(this), 60, 24, 119, 13);
    m_pOk = AddControl(IDC_OK, new QPushButton(QStringLiteral("&OK"), this), 7, 43, 50, 14);
    m_pKeyboard =
        AddControl(IDC_KEYBOARD, new QPushButton(QStringLiteral("&Keyboard"), this), 68, 43, 50, 14);
    m_pCancel = AddControl(IDC_CANCEL, new QPushButton(QStringLiteral("&Cancel"), this), 129, 43, 50, 14);
    nameLabel->setBuddy(m_pUserName);
    passwordLabel->setBuddy(m_pPassword);
    m_pOk->setDefault(true);
    m_pKeyboard->setAutoDefault(false);
    m_pCancel->setAutoDefault(false);
    setTabOrder(m_pUserName, m_pPassword);
    setTabOrder(m_pPassword, m_pOk);
    setTabOrder(m_pOk, m_pKeyboard);
    setTabOrder(m_pKeyboard, m_pCancel);

    // The request keeps one byte per character of the name: only Latin-1 is taken.
    connect(m_pUserName, &QLineEdit::textEdited, this, [this](const QString& text) {
        const QString kept = LatinOnlyName(text);
        if (kept != text)
            m_pUserName->setText(kept);
    });
    connect(m_pOk, &QPushButton::clicked, this, &UserPrefPasswordDlg::OnOK);
    connect(m_pCancel, &QPushButton::clicked, this, &UserPrefPasswordDlg::OnCancel);
    connect(m_pKeyboard, &QPushButton::clicked, this, &UserPrefPasswordDlg::OnKeyboard);
    m_pUserName->installEventFilter(this);
    m_pPassword->installEventFilter(this);
    OnInitDialog();
}

UserPrefPasswordDlg::~UserPrefPasswordDlg() {
    tavro::UninstallLink<console::SupervisorAccessLink>(this);
    if (g_pKeyboardDlg && g_pKeyboardDlg->owner() == this)
        DestroyKeyboardDlg();
}

void UserPrefPasswordDlg::OnInitDialog() {
    m_pUserName->setMaxLength(kSupervisorNameChars);
    m_pPassword->setEchoMode(QLineEdit::Password);
    m_pPassword->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    m_pPassword->setMaxLength(kSupervisorPasswordChars);
    if (QWidget* owner = parentWidget())
        move(owner->frameGeometry().center() - rect().center());
    shell::MoveFocus(m_pUserName);
}

int UserPrefPasswordDlg::DoModal() {
    tavro::InstallLink<console::SupervisorAccessLink>(this);
    const int result = RunModal(g_pUserPrefPasswordDlg);
    tavro::UninstallLink<console::SupervisorAccessLink>(this);
    return result == Accepted ? IDOK : IDCANCEL;
}

void UserPrefPasswordDlg::accept() {
    if (m_pOk->isEnabled())
        OnOK();
}

void UserPrefPasswordDlg::reject() {
    OnCancel();
}

void UserPrefPasswordDlg::OnOK() {
    QByteArray digest;
    if (!DigestPassword(m_pPassword->text(), &digest)) {
        ShowBox(CreateMessageBoxFromId(IDS_CANNOT_ENCRYPT_PASSWORD, QString(), MBX_OK | MBX_ICONWARNING, 0,
                                       this));
        return;
    }
    const Msg request(PCCOP_LOGIN, BuildSupervisorAccessRequest(m_pUserName->text(), digest));
    digest.fill('\0');
    // The back-end may answer inside Send: OK is disabled before.
    m_pOk->setEnabled(false);
    request.Send();
}

void UserPrefPasswordDlg::OnAccessAnswer(bool accepted, bool valid) {
    if (accepted) {
        DestroyKeyboardDlg();
        QDialog::done(Accepted);
        return;
    }
    m_pOk->setEnabled(true);
    m_pPassword->clear();
    shell::MoveFocus(m_pPassword);
    ShowBox(CreateMessageBoxFromIds(IDS_ERROR_CAPTION, SupervisorRefusalTextId(accepted, valid), QString(),
                                    MBX_OK, 0, this));
}

void UserPrefPasswordDlg::OnCancel() {
    DestroyKeyboardDlg();
    QDialog::done(Rejected);
}

void UserPrefPasswordDlg::OnKeyboard() {
    if (!g_pKeyboardDlg) {
        KeyboardDlg* keyboard = KeyboardDlg::Open(this);
        // Keep this dialog above the keyboard: its bottom meets the keyboard's top. (It is
        // not hidden for the move: hiding a modal dialog would end its run.)
        const QRect kb = keyboard->frameGeometry();
        QRect mine = frameGeometry();
        if (kb.top() < mine.bottom()) {
            mine.moveBottom(kb.top() - 1);
            move(mine.topLeft());
        }
    }
    CManualPageDlg::BringIntoWorkArea(g_pKeyboardDlg);
}

void UserPrefPasswordDlg::OnKeyboardKey(int kind, int character) {
    if (!m_pTarget)
        return;
    const bool password = m_pTarget == m_pPassword;
    const KeyboardKeyEffect effect =
        ApplyKeyboardKey(kind, character, m_pTarget->text(), password, m_pOk->isEnabled());
    if (effect.text != m_pTarget->text())
        m_pTarget->setText(effect.text);
    switch (effect.action) {
        case KeyboardKeyEffect::kBeep:
            QApplication::beep();
            break;
        case KeyboardKeyEffect::kSwitchTarget:
            m_pTarget = password ? m_pUserName : m_pPassword;
            break;
        case KeyboardKeyEffect::kSubmit:
            OnOK();
            break;
        case KeyboardKeyEffect::kNone:
            break;
    }
}

bool UserPrefPasswordDlg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        if (watched == m_pUserName)
            m_pTarget = m_pUserName;
        else if (watched == m_pPassword)
            m_pTarget = m_pPassword;
    }
    return DialogBase::eventFilter(watched, event);
}

bool UserPrefPasswordDlg::event(QEvent* event) {
    if (auto* msg = shell::WindowMessage::from(event)) {
        if (msg->message() == WM_KEYBOARDKEY) {
            OnKeyboardKey(int(msg->wParam()), int(msg->lParam()));
            msg->setResult(0);
            return true;
        }
    }
    return DialogBase::event(event);
}

int SupervisorAccessOpener::Open(QWidget* frame) {
    UserPrefPasswordDlg dialog(frame);
    return dialog.DoModal();
}

}  // namespace dialogs
