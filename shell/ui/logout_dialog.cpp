#include "shell/ui/logout_dialog.h"

#include "foundation/foundation_globals.h"
#include "foundation/link.h"
#include "resources/string_table.h"
#include "shell/console_doc_link.h"
#include "shell/ui/dialog_units.h"
#include "shell/ui/main_window.h"
#include "shell/ui/open_dialogs.h"
#include "shell/window_message.h"

#include <QtCore/QPointer>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QWhatsThis>

namespace {

QPixmap standardIcon(const QWidget* w, QStyle::StandardPixmap which) {
    return w->style()->standardIcon(which, nullptr, w).pixmap(32, 32);
}

bool isEmptyConfiguration() {
    return g_csConfigFileName == resources::LoadString(334);
}

}  // namespace

LogoutDialog::LogoutDialog(QWidget* parent, int mode)
    : QDialog(parent), m_nMode(mode), m_timers([this](unsigned id) { OnTimer(id); }) {
    setWindowTitle(QStringLiteral("Console Logout"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, true);
    CreateControls();
    OnInitDialog();
}

LogoutDialog::~LogoutDialog() {
    if (g_pLogoutDialog == this)
        g_pLogoutDialog = nullptr;
    // After a forced reset the frame and its docking windows are drawn again.
    if (m_nMode == kResetMode) {
        if (QWidget* main = shell::MainWindow()) {
            main->update();
            for (QWidget* child : main->findChildren<QWidget*>())
                child->update();
        }
    }
}

void LogoutDialog::CreateControls() {
    const shell::DialogUnits du(font());
    setFixedSize(du.x(330), du.y(110));
    auto add = [&](int id, QWidget* w, QRect rect) {
        w->setGeometry(rect);
        m_controls[id] = w;
    };
    auto* questionIcon = new QLabel(this);
    add(IDC_QUESTION_ICON, questionIcon, du.rect(10, 30, 20, 20));
    add(IDC_QUESTION_TEXT, new QLabel(QStringLiteral("Are you sure you want to logout?"), this),
        du.rect(40, 33, 120, 10));
    auto* yes = new QPushButton(QStringLiteral("&Yes"), this);
    yes->setEnabled(false);  // usable once the save question, if any, is answered
    add(IDC_YES, yes, du.rect(40, 65, 50, 14));
    auto* no = new QPushButton(QStringLiteral("&No"), this);
    add(IDC_NO, no, du.rect(100, 65, 50, 14));
    add(IDC_SAVE_FRAME, new QGroupBox(QStringLiteral("Some settings changed"), this),
        du.rect(170, 5, 155, 100));
    add(IDC_SAVE_ICON, new QLabel(this), du.rect(178, 20, 20, 20));
    m_pSaveText = new QLabel(this);
    m_pSaveText->setWordWrap(true);
    add(IDC_SAVE_TEXT, m_pSaveText, du.rect(205, 18, 115, 45));
    auto* saveYes = new QPushButton(QStringLiteral("Y&es"), this);
    add(IDC_SAVE_YES, saveYes, du.rect(190, 75, 55, 14));
    auto* saveNo = new QPushButton(QStringLiteral("N&o"), this);
    add(IDC_SAVE_NO, saveNo, du.rect(255, 75, 55, 14));
    for (int id : {IDC_SAVE_TEXT, IDC_SAVE_YES, IDC_SAVE_NO})
        m_controls[id]->hide();
    // The frame and its icon stay behind the controls they surround.
    m_controls[IDC_SAVE_FRAME]->lower();

    connect(yes, &QPushButton::clicked, this, &LogoutDialog::accept);
    connect(no, &QPushButton::clicked, this, &LogoutDialog::reject);
    connect(saveYes, &QPushButton::clicked, this, &LogoutDialog::OnSaveAndLogout);
    connect(saveNo, &QPushButton::clicked, this, &LogoutDialog::OnLogoutWithoutSave);
}

QWidget* LogoutDialog::control(int id) const {
    auto it = m_controls.find(id);
    return it == m_controls.end() ? nullptr : it->second;
}

void LogoutDialog::OnInitDialog() {
    static_cast<QLabel*>(m_controls[IDC_QUESTION_ICON])
        ->setPixmap(standardIcon(this, QStyle::SP_MessageBoxQuestion));
    m_controls[IDC_NO]->setFocus();
    auto* yes = static_cast<QPushButton*>(m_controls[IDC_YES]);
    auto* no = static_cast<QPushButton*>(m_controls[IDC_NO]);
    no->setDefault(true);

    if (tavro::Link<shell::ConsoleDocLink>().IsConfigModified()) {
        static_cast<QLabel*>(m_controls[IDC_SAVE_ICON])
            ->setPixmap(standardIcon(this, QStyle::SP_MessageBoxWarning));
        QApplication::beep();
        const int textId = isEmptyConfiguration() ? 342 : 339;
        m_pSaveText->setText(resources::LoadString(textId).replace(QLatin1String("%s"), g_csConfigFileName));
        for (int id : {IDC_SAVE_TEXT, IDC_SAVE_YES, IDC_SAVE_NO})
            m_controls[id]->show();
        m_bAnswered = 0;
    } else {
        QApplication::beep();
        yes->setEnabled(true);
        // Without the save question the dialog ends at the frame's left edge.
        const int frameLeft = m_controls[IDC_SAVE_FRAME]->geometry().left();
        setFixedSize(frameLeft, height() - 50);
        for (int id : {IDC_YES, IDC_NO})
            m_controls[id]->move(m_controls[id]->pos() - QPoint(0, 30));
        for (int id : {IDC_QUESTION_ICON, IDC_QUESTION_TEXT})
            m_controls[id]->move(m_controls[id]->pos() - QPoint(0, 20));
    }

    if (m_nMode == kResetMode) {
        static_cast<QLabel*>(m_controls[IDC_QUESTION_ICON])
            ->setPixmap(standardIcon(this, QStyle::SP_MessageBoxCritical));
        yes->hide();
        no->hide();
        setWindowTitle(resources::LoadString(256));
        static_cast<QLabel*>(m_controls[IDC_QUESTION_TEXT])->setText(resources::LoadString(257));
    }
    Place();
}

void LogoutDialog::Place() {
    QWidget* main = shell::MainWindow();
    if (!main)
        return;
    QRect frame(QPoint(0, 0), size());
    if (!main->isMinimized()) {
        frame.moveCenter(main->frameGeometry().center());
        move(frame.topLeft());
        return;
    }
    frame.moveCenter(shell::RectBeforeMinimise().center());
    QScreen* screen = QGuiApplication::screenAt(frame.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen) {
        const QRect area = screen->availableGeometry();
        frame.moveRight(std::min(frame.right(), area.right()));
        frame.moveBottom(std::min(frame.bottom(), area.bottom()));
        frame.moveLeft(std::max(frame.left(), area.left()));
        frame.moveTop(std::max(frame.top(), area.top()));
    }
    move(frame.topLeft());
}

int LogoutDialog::DoModal() {
    if (m_nMode == kResetMode) {
        if (QWidget* grabber = QWidget::mouseGrabber())
            grabber->releaseMouse();
    }
    g_pLogoutDialog = this;
    QPointer<LogoutDialog> self(this);
    const int result = exec();
    if (self && g_pLogoutDialog == this)
        g_pLogoutDialog = nullptr;
    return result;
}

void LogoutDialog::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    if (m_bAnswered == 1 && !m_timers.IsActive(kPromptTimer))
        m_timers.SetTimer(kPromptTimer, kPromptDelayMs);
}

void LogoutDialog::OnTimer(unsigned id) {
    if (id == kPromptTimer)
        ShowPrompt();
}

void LogoutDialog::ShowPrompt() {
    m_controls[IDC_YES]->setEnabled(true);
    m_controls[IDC_SAVE_ICON]->update();
    m_timers.KillTimer(kPromptTimer);
    if (m_nMode == kResetMode)
        reject();
}

void LogoutDialog::EndWithAnswer(bool saved) {
    m_bAnswered = 1;
    int textId = 338;
    if (saved)
        textId = 336;
    else if (isEmptyConfiguration())
        textId = 341;
    m_pSaveText->setText(resources::LoadString(textId).replace(QLatin1String("%s"), g_csConfigFileName));
    for (int id : {IDC_SAVE_TEXT, IDC_SAVE_YES, IDC_SAVE_NO})
        m_controls[id]->setEnabled(false);
    ShowPrompt();
    m_controls[IDC_NO]->setFocus();
}

void LogoutDialog::OnSaveAndLogout() {
    shell::ConsoleDocLink* doc = tavro::InstalledLink<shell::ConsoleDocLink>();
    if (!doc)
        return;
    doc->OnSaveConfigurationAs();
    // A cancelled or refused save leaves the question open.
    if (!doc->IsConfigModified())
        EndWithAnswer(true);
}

void LogoutDialog::OnLogoutWithoutSave() {
    EndWithAnswer(false);
}

void LogoutDialog::accept() {
    // Enter reaches the dialog even while Yes waits for the save answer.
    if (!m_controls[IDC_YES]->isEnabled() || m_controls[IDC_YES]->isHidden())
        return;
    m_timers.KillTimer(kPromptTimer);
    tavro::Link<shell::ConsoleDocLink>().LogOut();
    done(1);
}

void LogoutDialog::reject() {
    m_timers.KillTimer(kPromptTimer);
    done(2);
}

void LogoutDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        shell::PostToMainWindow(WM_HELPTOPIC, kHelpTopic, 0);
        return;
    }
    QDialog::keyPressEvent(event);
}

bool LogoutDialog::event(QEvent* event) {
    if (event->type() == QEvent::EnterWhatsThisMode) {
        QWhatsThis::leaveWhatsThisMode();
        shell::PostToMainWindow(WM_HELPTOPIC, kHelpTopic, 0);
        return true;
    }
    return QDialog::event(event);
}
