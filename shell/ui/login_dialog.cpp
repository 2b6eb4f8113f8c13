#include "shell/ui/login_dialog.h"

#include "console/console_state.h"
#include "console/enable_disable_data.h"
#include "console/function_button_records.h"
#include "console/login_request.h"
#include "console/msg.h"
#include "console/msg_types.h"
#include "console/resource_dbase.h"
#include "console/resource_types.h"
#include "foundation/console_folders.h"
#include "foundation/foundation_globals.h"
#include "foundation/link.h"
#include "foundation/password_digest.h"
#include "foundation/user_config_login_manager.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "shell/back_end_link.h"
#include "shell/console_doc_link.h"
#include "shell/message_box_style.h"
#include "shell/startup_work.h"
#include "shell/ui/about_dlg.h"
#include "shell/ui/console_app.h"
#include "shell/ui/focus_moves.h"
#include "shell/ui/keyboard_dlg.h"
#include "shell/ui/message_box_dlg.h"
#include "shell/ui/open_dialogs.h"
#include "shell/ui/session_windows.h"
#include "shell/ui/startup_probe.h"
#include "shell/ui/style_pictures.h"
#include "shell/window_message.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QItemSelectionModel>
#include <QtCore/QPointer>
#include <QtGui/QFontMetrics>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

#include <initializer_list>
#include <iterator>
#include <utility>

namespace {

bool hashPassword(const QString& password, QByteArray* digest) {
    unsigned char out[console::kLoginDigestBytes] = {};
    const bool ok = CConsoleApp::instance()
                        ? CConsoleApp::instance()->HashPassword(password, out, sizeof out)
                        : winutils::HashPasswordWithApplicationTool(password, out, sizeof out);
    if (ok)
        *digest = QByteArray(reinterpret_cast<const char*>(out), sizeof out);
    return ok;
}

QString configPath(const QString& name) {
    return GetConsoleFolder(kFolderConfigFiles) + QLatin1Char('/') + name;
}

// The configuration file's real name: the name itself when such a file exists,
// else the one file whose name matches it ignoring case (the list shows names
// in lower case, and older logins may remember them so), else the name as given.
QString realConfigName(const QString& name) {
    if (name.isEmpty() || QFileInfo::exists(configPath(name)))
        return name;
    const QDir folder(GetConsoleFolder(kFolderConfigFiles));
    QString match;
    for (const QString& file : folder.entryList(QDir::Files)) {
        if (file.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        if (!match.isEmpty())
            return name;  // more than one: none is the real one
        match = file;
    }
    return match.isEmpty() ? name : match;
}

bool loadConfiguration(const QString& path) {
    return tavro::Link<shell::ConsoleDocLink>().LoadConfiguration(path);
}

void showBox(int textId, const QString& caption, quint32 style, QWidget* parent) {
    MessageBoxDlg* box = CreateMessageBoxFromId(textId, caption, style, 0, parent);
    box->DoModal();
    DestroyMessageBox(box);
}

}  // namespace

LoginDialog::LoginDialog(QWidget* parent) : DialogBase(parent, kHelpTopic) {
    setWindowTitle(QStringLiteral("Welcome to the Tavro Veyra Dispatch Console"));
    // Its group box is the first the program paints: the style's frame picture
    // is read without asking every image-format plugin.
    shell::SeedStylePictureCache();
    CreateControls();
    OnInitDialog();
    shell::WatchFirstPaintForStartupProbe(this);
}

LoginDialog::~LoginDialog() {
    tavro::UninstallLink<console::LoginDialogLink>(this);
}

void LoginDialog::CreateControls() {
    m_pErrorCounters = new QLabel(this);
    m_pErrorCounters->setStyleSheet(QStringLiteral("color: #C00000; font-weight: bold"));
    m_pPassword = new QLineEdit(this);
    m_pUserName = new QLineEdit(this);
    m_pProgress = new QProgressBar(this);
    m_pProgress->setTextVisible(false);
    m_pStatus = new QLabel(this);
    auto* frame = new QGroupBox(this);
    m_pFileList = new QTreeWidget(this);
    m_pFileList->setColumnCount(1);
    m_pFileList->setRootIsDecorated(false);
    m_pFileList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pLogin = new QPushButton(this);
    m_pExit = new QPushButton(this);
    m_pKeyboard = new QPushButton(QStringLiteral("&Keyboard"), this);
    m_pAbout = new QPushButton(QStringLiteral("&About..."), this);
    m_pLogin->setDefault(true);
    // Placed by the layouts below.
    for (const auto& [id, widget] :
         std::initializer_list<std::pair<int, QWidget*>>{{IDC_ERROR_COUNTERS, m_pErrorCounters},
                                                         {IDC_PASSWORD, m_pPassword},
                                                         {IDC_USER_NAME, m_pUserName},
                                                         {IDC_PROGRESS, m_pProgress},
                                                         {IDC_STATUS, m_pStatus},
                                                         {IDC_FRAME, frame},
                                                         {IDC_FILE_LIST, m_pFileList},
                                                         {IDC_LOGIN, m_pLogin},
                                                         {IDC_EXIT, m_pExit},
                                                         {IDC_KEYBOARD, m_pKeyboard},
                                                         {IDC_ABOUT, m_pAbout}})
        AddControl(id, widget);

    auto* fields = new QGridLayout;
    // The labels' mnemonics move the focus to their fields.
    auto* userLabel = new QLabel(QStringLiteral("&User name:"), this);
    userLabel->setBuddy(m_pUserName);
    auto* passwordLabel = new QLabel(QStringLiteral("&Password:"), this);
    passwordLabel->setBuddy(m_pPassword);
    fields->addWidget(userLabel, 0, 0);
    fields->addWidget(m_pUserName, 0, 1);
    fields->addWidget(passwordLabel, 1, 0);
    fields->addWidget(m_pPassword, 1, 1);
    auto* inFrame = new QVBoxLayout(frame);
    inFrame->addLayout(fields);
    inFrame->addWidget(m_pStatus);
    inFrame->addWidget(m_pProgress);
    inFrame->addWidget(m_pFileList);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {m_pLogin, m_pExit, m_pKeyboard, m_pAbout})
        buttons->addWidget(b);
    auto* top = new QVBoxLayout(this);
    top->setSizeConstraint(QLayout::SetFixedSize);
    top->addWidget(m_pErrorCounters);
    top->addWidget(frame);
    // The controls alone make a window narrower than its title, which the window
    // manager then cuts short: leave room for the title in a bold face with the
    // title bar's icon and buttons beside it.
    QFont titleFont = font();
    titleFont.setBold(true);
    frame->setMinimumWidth(QFontMetrics(titleFont).horizontalAdvance(windowTitle()) * 11 / 10 + 120);
    top->addLayout(buttons);

    // Tab goes from the user name to the password, then through the list and the buttons.
    QWidget* const order[] = {m_pUserName, m_pPassword, m_pFileList, m_pLogin,
                              m_pExit,     m_pKeyboard, m_pAbout};
    for (std::size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);

    connect(m_pUserName, &QLineEdit::textChanged, this, &LoginDialog::OnNameOrPasswordChanged);
    connect(m_pPassword, &QLineEdit::textChanged, this, &LoginDialog::OnNameOrPasswordChanged);
    connect(m_pLogin, &QPushButton::clicked, this, &LoginDialog::OnOK);
    connect(m_pExit, &QPushButton::clicked, this, &LoginDialog::OnCancel);
    connect(m_pKeyboard, &QPushButton::clicked, this, &LoginDialog::OnKeyboard);
    connect(m_pAbout, &QPushButton::clicked, this, &LoginDialog::OnAbout);
    connect(m_pFileList, &QTreeWidget::itemDoubleClicked, this, &LoginDialog::OnFileDoubleClicked);
    // Clicks and keys in the list check the selection once the list has moved it.
    m_pFileList->installEventFilter(this);
    m_pFileList->viewport()->installEventFilter(this);
    // Focus tracking: the on-screen keyboard types into the field that had it last.
    m_pUserName->installEventFilter(this);
    m_pPassword->installEventFilter(this);
}

void LoginDialog::OnInitDialog() {
    m_pPassword->setEchoMode(QLineEdit::Password);
    m_pPassword->setMaxLength(kMaxPassword);
    m_pUserName->setMaxLength(kMaxUserName);
    m_pFileList->setHeaderLabels({resources::LoadString(IDS_FILE_LIST_NAME)});
    FillFileList(false);
    m_nFocusField = IDC_USER_NAME;
    UpdateErrorCounters();
    // Its own taskbar button while the main window is not shown yet.
    setWindowFlag(Qt::Window, true);
    // The buttons get their texts and states for the current download state.
    UpdateControls();
}

int LoginDialog::DoModal() {
    tavro::InstallLink<console::LoginDialogLink>(this);
    QPointer<LoginDialog> self(this);
    Centre();
    const int result = RunModal(g_pLoginDialog);
    if (self)
        tavro::UninstallLink<console::LoginDialogLink>(this);
    return result;
}

void LoginDialog::Centre() {
    adjustSize();
    QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame(QPoint(0, 0), size());
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
}

void LoginDialog::SetStatus(const QString& text) {
    m_pStatus->setText(text);
}

void LoginDialog::SetLoginText(int stringId) {
    m_pLogin->setText(resources::LoadString(stringId));
}

void LoginDialog::SetExitText(int stringId) {
    m_pExit->setText(resources::LoadString(stringId));
}

void LoginDialog::StepProgress() {
    m_pProgress->setValue(m_pProgress->value() + 1);
}

void LoginDialog::SetStatusText(int stringId) {
    SetStatus(resources::LoadString(stringId));
}

void LoginDialog::OnBeginConfig() {
    m_bDownloading = 1;
}

void LoginDialog::StartProgress(int count) {
    m_pProgress->setRange(0, count);
    m_pProgress->setValue(0);
    m_pStatus->hide();
    m_pProgress->show();
}

void LoginDialog::ResetProgress() {
    g_ConfigState = 0;
    m_bDownloading = 0;
    m_pStatus->show();
    m_pProgress->setValue(0);
    m_pProgress->hide();
    SetStatusText(IDS_CONFIG_RETRYING);
}

void LoginDialog::OnEndConfig() {
    UpdateControls();
    OnNameOrPasswordChanged();
}

void LoginDialog::AutoLogin() {
    g_csUserName = resources::LoadString(IDS_AUTO_LOGIN_USER);
    m_pUserName->setText(g_csUserName);
    OnPasswordAcceptance(1, 0);
}

void LoginDialog::UpdateErrorCounters() {
    if (g_NetworkErrorCount == 0 && g_InterfaceErrorCount == 0) {
        m_pErrorCounters->hide();
        return;
    }
    QString text = resources::LoadString(IDS_LOGIN_ERROR);
    if (g_NetworkErrorCount != 0)
        text += resources::LoadString(IDS_LOGIN_NETWORK_ERRORS) + QString::number(g_NetworkErrorCount);
    if (g_InterfaceErrorCount != 0)
        text += resources::LoadString(IDS_LOGIN_INTERFACE_ERRORS) + QString::number(g_InterfaceErrorCount);
    m_pErrorCounters->setText(text);
    m_pErrorCounters->show();
}

void LoginDialog::UpdateControls() {
    auto enableFields = [this](bool on) {
        m_pUserName->setEnabled(on);
        m_pPassword->setEnabled(on);
        m_pKeyboard->setEnabled(on);
    };
    if (ThisConsoleDisabled()) {
        shell::MoveFocus(m_pExit);
        enableFields(false);
        m_pLogin->setEnabled(false);
        SetStatusText(IDS_CONSOLE_DISABLED);
        m_pFileList->hide();
        return;
    }
    if (g_ConfigState == 0) {
        enableFields(true);
        m_pFileList->hide();
        SetLoginText(IDS_LOGIN_BUTTON);
        m_pLogin->setEnabled(false);
        SetExitText(IDS_EXIT_BUTTON);
        SetStatusText(IDS_LOGIN_ALLOWED);
        m_pStatus->show();
        m_pProgress->hide();
    } else if (g_ConfigState == 1) {
        if (m_bDownloading) {
            enableFields(false);
            m_pLogin->setEnabled(false);
            m_pStatus->hide();
            m_pProgress->show();
        }
    } else {
        m_pStatus->show();
        m_pProgress->hide();
        if (m_bChooser) {
            enableFields(false);
            m_pFileList->show();
            SetLoginText(IDS_OK_BUTTON);
            // OK follows the file chosen in the list.
            m_pLogin->setEnabled(!m_pFileList->selectedItems().isEmpty());
            SetExitText(IDS_RESET_BUTTON);
            SetStatusText(IDS_NO_FILE_FOR_USER);
        } else {
            enableFields(!m_bDownloading);
            m_pFileList->hide();
            SetLoginText(IDS_LOGIN_BUTTON);
            m_pLogin->setEnabled(false);
            SetExitText(IDS_EXIT_BUTTON);
            SetStatusText(IDS_LOGIN_ALLOWED);
        }
    }
}

void LoginDialog::OnNameOrPasswordChanged() {
    // The chooser's OK follows the file selection, not the fields.
    if (m_pLogin->text() != resources::LoadString(IDS_LOGIN_BUTTON))
        return;
    m_pLogin->setEnabled(!m_pUserName->text().isEmpty() && m_pPassword->text().size() >= kMinPassword &&
                         m_bDownloading == 0);
}

void LoginDialog::OnOK() {
    if (!m_pLogin->isEnabled())
        return;
    // What start-up has not built yet is built before the OK can be answered.
    shell::CompleteStartupWork();
    DestroyKeyboardDlg();
    g_csUserName = m_pUserName->text().trimmed();
    if (m_pLogin->text() == resources::LoadString(IDS_LOGIN_BUTTON)) {
        g_ConfigState = 2;
        g_resourceDbase.CreateDefaultResources();
        tavro::Link<shell::DemoBackEndLink>().Recreate();
        // The new back-end has given this console's node, which a link loss had
        // made unknown at this window: a console it disabled shows so and sends no
        // login, as at the end of a download.
        if (ThisConsoleDisabled()) {
            UpdateControls();
            return;
        }
        QByteArray digest;
        if (!hashPassword(m_pPassword->text(), &digest)) {
            showBox(IDS_CANNOT_ENCRYPT_PASSWORD, QString(), MBX_OK | MBX_ICONWARNING, this);
            return;
        }
        const Msg request(PCCOP_LOGIN, console::BuildLoginRequest(g_csUserName, digest));
        // Login is off until the answer. The demonstration back-end answers inside
        // Send (OnPasswordAcceptance), which may offer the list with its OK on or
        // end this dialog's run; nothing here is held across it.
        m_pLogin->setEnabled(false);
        request.Send();
        return;
    }
    const QString path = configPath(m_csChosenFile);
    // The load may wait; a session ended in the wait has ended this dialog too.
    const shell::SessionTicket session;
    const bool loaded = loadConfiguration(path);
    if (session.Ended())
        return;
    if (loaded) {
        g_csConfigFileName = m_csChosenFile;
        if (g_pLoginManager)
            g_pLoginManager->SetUserConfigFile(g_csUserName, m_csChosenFile, kDemoLogins);
        done(kResultLoggedIn);
        return;
    }
    SetStatusText(IDS_CONFIG_NOT_READ);
}

void LoginDialog::OnPasswordAcceptance(int result, int userLevel) {
    shell::CompleteStartupWork();
    // The box and the load wait; a session ended in a wait has ended this dialog too.
    const shell::SessionTicket session;
    if (result == 0 || result == 2) {
        showBox(result == 0 ? IDS_LOGIN_INVALID : IDS_LOGIN_ALREADY_USED,
                resources::LoadString(IDS_LOGIN_PASSWORD_CAPTION), MBX_OK, this);
        if (session.Ended())
            return;
        m_pPassword->clear();
        shell::MoveFocus(m_pPassword);
        m_nFocusField = IDC_PASSWORD;
        return;
    }
    DestroyKeyboardDlg();
    g_UserLevel = userLevel & 0xFF;
    QString name;
    const bool known = g_pLoginManager && g_pLoginManager->GetUserConfigFile(g_csUserName, name, kDemoLogins);
    if (known)
        name = realConfigName(name);
    if (!known) {
        FillFileList(true);
    } else {
        const QString path = configPath(name);
        if (!QFileInfo::exists(path) && name != resources::LoadString(IDS_EMPTY_CONFIG)) {
            FillFileList(true);
        } else {
            const bool loaded = loadConfiguration(path);
            if (session.Ended())
                return;
            if (loaded) {
                if (g_pAboutDlg)
                    g_pAboutDlg->done(1);
                g_csConfigFileName = name;
                done(kResultLoggedIn);
            } else {
                FillFileList(true);
                SetStatusText(IDS_CONFIG_NOT_READ);
            }
        }
    }
    NotifySupervisory(g_UserLevel == 1);
}

void LoginDialog::NotifySupervisory(bool supervisor) {
    if (auto* record = dynamic_cast<FBSupervisoryDbase*>(g_resourceDbase.FindRecord(RT_SUPERVISORY, 0)))
        record->HandleEvent(2, supervisor);
}

void LoginDialog::FillFileList(bool show) {
    if (!show) {
        m_bChooser = 0;
        // The fields the chooser greyed come back before the name takes the focus.
        UpdateControls();
        m_pFileList->hide();
        Centre();
        shell::MoveFocus(m_pUserName);
        return;
    }
    m_bChooser = 1;
    UpdateControls();
    m_pFileList->clear();
    new QTreeWidgetItem(m_pFileList, {resources::LoadString(IDS_EMPTY_CONFIG)});
    const QDir folder(GetConsoleFolder(kFolderConfigFiles));
    for (const QString& file :
         folder.entryList({QStringLiteral("*.dmo")}, QDir::Files, QDir::Name | QDir::IgnoreCase)) {
        // Shown in lower case; the item keeps the real name, which is opened and remembered.
        auto* item = new QTreeWidgetItem(m_pFileList, {file.toLower()});
        item->setData(0, Qt::UserRole, file);
    }
    m_pFileList->resizeColumnToContents(0);
    Centre();
    // The first item has the focus and is the one chosen (OK opens it), so that
    // what looks chosen is; the status still asks for a choice.
    m_pFileList->selectionModel()->setCurrentIndex(m_pFileList->model()->index(0, 0),
                                                   QItemSelectionModel::NoUpdate);
    shell::MoveFocus(m_pFileList);
    SelectFocusedFile();
    SetStatusText(IDS_NO_FILE_FOR_USER);
}

void LoginDialog::SelectFocusedFile() {
    if (!m_bChooser)
        return;
    QModelIndex current = m_pFileList->currentIndex();
    if (!current.isValid())
        current = m_pFileList->model()->index(0, 0);
    if (current.isValid() && !m_pFileList->selectionModel()->isSelected(current))
        m_pFileList->selectionModel()->setCurrentIndex(
            current, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    CheckFileSelection();
}

void LoginDialog::CheckFileSelection() {
    if (!m_bChooser)
        return;
    const QList<QTreeWidgetItem*> selected = m_pFileList->selectedItems();
    if (selected.isEmpty()) {
        m_pLogin->setEnabled(false);
        SetStatusText(IDS_NO_FILE_FOR_USER);
        return;
    }
    const QTreeWidgetItem* item = selected.front();
    const QVariant realName = item->data(0, Qt::UserRole);
    m_csChosenFile = realName.isValid() ? realName.toString() : item->text(0);
    m_pLogin->setEnabled(true);
    SetStatus(resources::LoadString(IDS_FILE_CHOSEN).replace(QLatin1String("%s"), item->text(0)));
}

void LoginDialog::OnFileDoubleClicked() {
    CheckFileSelection();
    if (!m_pFileList->selectedItems().isEmpty())
        OnOK();
}

void LoginDialog::OnCancel() {
    DestroyKeyboardDlg();
    tavro::Link<shell::DemoBackEndLink>().Remove();
    if (m_pExit->text() == resources::LoadString(IDS_RESET_BUTTON)) {
        m_bDownloading = 0;
        m_pUserName->clear();
        m_pPassword->clear();
        ResetConsoleStatus();
        FillFileList(false);
        NotifySupervisory(false);
        tavro::Link<shell::ConsoleDocLink>().SendSessionReset();
        // Back to the login controls of the state the reset left.
        UpdateControls();
        return;
    }
    done(kResultExit);
}

QLineEdit* LoginDialog::FocusEdit() const {
    return m_nFocusField == IDC_PASSWORD ? m_pPassword : m_pUserName;
}

void LoginDialog::OnKeyboardKey(int kind, int value) {
    QLineEdit* edit = FocusEdit();
    switch (kind) {
        case KeyboardDlg::kCharacter:
            if (edit->text().size() >= edit->maxLength())
                QApplication::beep();
            else
                edit->setText(edit->text() + QChar(char16_t(value & 0xFF)));
            break;
        case KeyboardDlg::kBackspace:
            edit->setText(edit->text().chopped(edit->text().isEmpty() ? 0 : 1));
            break;
        case KeyboardDlg::kTab:
            m_nFocusField = m_nFocusField == IDC_USER_NAME ? IDC_PASSWORD : IDC_USER_NAME;
            break;
        case KeyboardDlg::kEnter:
            if (m_pLogin->isEnabled())
                OnOK();
            break;
        case KeyboardDlg::kDelete:
            edit->clear();
            break;
        case KeyboardDlg::kClosed:
            m_pAbout->setEnabled(true);
            break;
        default:
            break;
    }
}

void LoginDialog::OnKeyboard() {
    if (!g_pKeyboardDlg) {
        KeyboardDlg* keyboard = KeyboardDlg::Open(this);
        // Keep this dialog above the keyboard when they overlap.
        const QRect kb = keyboard->frameGeometry();
        QRect mine = frameGeometry();
        if (kb.top() < mine.bottom()) {
            mine.moveBottom(kb.top() - 1);
            move(mine.topLeft());
        }
    }
    g_pKeyboardDlg->raise();
    m_pAbout->setEnabled(false);
}

void LoginDialog::OnAbout() {
    RunAboutBox(this);
}

void LoginDialog::accept() {
    OnOK();
}

void LoginDialog::reject() {
    OnCancel();
}

bool LoginDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_pFileList->viewport() && event->type() == QEvent::MouseButtonRelease)
        shell::PostWindowMessage(this, WM_LOGINFILESELCHECK);
    if (watched == m_pFileList && event->type() == QEvent::KeyPress) {
        // Return opens the row with the focus: it is chosen before the key
        // reaches the OK button.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            SelectFocusedFile();
        shell::PostWindowMessage(this, WM_LOGINFILESELCHECK);
    }
    // The row with the focus is the one chosen whenever the list takes the focus.
    if (watched == m_pFileList && event->type() == QEvent::FocusIn && m_pFileList->isVisible())
        SelectFocusedFile();
    if (event->type() == QEvent::FocusIn) {
        if (watched == m_pUserName)
            m_nFocusField = IDC_USER_NAME;
        else if (watched == m_pPassword)
            m_nFocusField = IDC_PASSWORD;
    }
    return QDialog::eventFilter(watched, event);
}

bool LoginDialog::event(QEvent* event) {
    // On the screen now: start-up builds its hidden windows behind it.
    if (event->type() == QEvent::Paint)
        shell::RunStartupWorkWhenIdle();
    if (auto* msg = shell::WindowMessage::from(event)) {
        if (msg->message() == WM_LOGINFILESELCHECK) {
            CheckFileSelection();
            return true;
        }
        if (msg->message() == WM_KEYBOARDKEY) {
            OnKeyboardKey(int(msg->wParam()), int(msg->lParam()));
            return true;
        }
    }
    return DialogBase::event(event);
}
