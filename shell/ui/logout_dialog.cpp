#include "shell/ui/logout_dialog.h"

#include "foundation/foundation_globals.h"
#include "foundation/link.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "shell/console_doc_link.h"
#include "shell/ui/caption_width.h"
#include "shell/ui/focus_moves.h"
#include "shell/ui/main_window.h"
#include "shell/ui/open_dialogs.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>

#include <algorithm>

namespace {

QPixmap standardIcon(const QWidget* w, QStyle::StandardPixmap which) {
    return w->style()->standardIcon(which, nullptr, w).pixmap(32, 32);
}

bool isEmptyConfiguration() {
    return g_csConfigFileName == resources::LoadString(IDS_EMPTY_CONFIG);
}

}  // namespace

LogoutDialog::LogoutDialog(QWidget* parent, int mode)
    : DialogBase(parent, kHelpTopic), m_nMode(mode), m_timers([this](unsigned id) { OnTimer(id); }) {
    setWindowTitle(QStringLiteral("Console Logout"));
    CreateControls();
    OnInitDialog();
}

LogoutDialog::~LogoutDialog() {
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
    SetTemplateSize(330, 110);
    AddControl(IDC_QUESTION_ICON, new QLabel(this), 10, 30, 20, 20);
    AddControl(IDC_QUESTION_TEXT, new QLabel(QStringLiteral("Are you sure you want to logout?"), this), 40,
               33, 120, 10);
    auto* yes = AddControl(IDC_YES, new QPushButton(QStringLiteral("&Yes"), this), 40, 65, 50, 14);
    yes->setEnabled(false);  // usable once the save question, if any, is answered
    auto* no = AddControl(IDC_NO, new QPushButton(QStringLiteral("&No"), this), 100, 65, 50, 14);
    auto* frame = AddControl(IDC_SAVE_FRAME, new QGroupBox(QStringLiteral("Some settings changed"), this),
                             170, 5, 155, 100);
    AddControl(IDC_SAVE_ICON, new QLabel(this), 178, 20, 20, 20);
    m_pSaveText = AddControl(IDC_SAVE_TEXT, new QLabel(this), 205, 18, 115, 45);
    m_pSaveText->setWordWrap(true);
    auto* saveYes = AddControl(IDC_SAVE_YES, new QPushButton(QStringLiteral("Y&es"), this), 190, 75, 55, 14);
    auto* saveNo = AddControl(IDC_SAVE_NO, new QPushButton(QStringLiteral("N&o"), this), 255, 75, 55, 14);
    for (int id : {IDC_SAVE_TEXT, IDC_SAVE_YES, IDC_SAVE_NO})
        control(id)->hide();
    // The frame and its icon stay behind the controls they surround.
    frame->lower();

    // Y logs out, N stays, E and O answer the save question (Y and N once it is
    // the only question, in reset mode).
    SetPlainLetterMnemonics(true);
    connect(yes, &QPushButton::clicked, this, &LogoutDialog::accept);
    connect(no, &QPushButton::clicked, this, &LogoutDialog::reject);
    connect(saveYes, &QPushButton::clicked, this, &LogoutDialog::OnSaveAndLogout);
    connect(saveNo, &QPushButton::clicked, this, &LogoutDialog::OnLogoutWithoutSave);
}

void LogoutDialog::OnInitDialog() {
    control<QLabel>(IDC_QUESTION_ICON)->setPixmap(standardIcon(this, QStyle::SP_MessageBoxQuestion));
    shell::MoveFocus(control(IDC_NO));
    auto* yes = control<QPushButton>(IDC_YES);
    auto* no = control<QPushButton>(IDC_NO);
    no->setDefault(true);

    if (tavro::Link<shell::ConsoleDocLink>().IsConfigModified()) {
        control<QLabel>(IDC_SAVE_ICON)->setPixmap(standardIcon(this, QStyle::SP_MessageBoxWarning));
        QApplication::beep();
        const int textId = isEmptyConfiguration() ? IDS_SAVE_CHANGES_TO_CONFIG : IDS_SAVE_CONFIG_CHANGES;
        m_pSaveText->setText(resources::LoadString(textId).replace(QLatin1String("%s"), g_csConfigFileName));
        for (int id : {IDC_SAVE_TEXT, IDC_SAVE_YES, IDC_SAVE_NO})
            control(id)->show();
        m_bAnswered = 0;
    } else {
        QApplication::beep();
        yes->setEnabled(true);
        // Without the save question the dialog ends at the frame's left edge.
        const int frameLeft = control(IDC_SAVE_FRAME)->geometry().left();
        setFixedSize(frameLeft, height() - 50);
        for (int id : {IDC_YES, IDC_NO})
            control(id)->move(control(id)->pos() - QPoint(0, 30));
        for (int id : {IDC_QUESTION_ICON, IDC_QUESTION_TEXT})
            control(id)->move(control(id)->pos() - QPoint(0, 20));
    }

    if (m_nMode == kResetMode) {
        control<QLabel>(IDC_QUESTION_ICON)->setPixmap(standardIcon(this, QStyle::SP_MessageBoxCritical));
        yes->hide();
        no->hide();
        setWindowTitle(resources::LoadString(IDS_RESET_TITLE));
        control<QLabel>(IDC_QUESTION_TEXT)->setText(resources::LoadString(IDS_RESET_QUESTION));
        // The save question's buttons are the box's Yes and No, with their letters,
        // and its No stands for the hidden No as the one with the focus.
        auto* saveNo = control<QPushButton>(IDC_SAVE_NO);
        control<QPushButton>(IDC_SAVE_YES)->setText(QStringLiteral("&Yes"));
        saveNo->setText(QStringLiteral("&No"));
        saveNo->setDefault(true);
        shell::MoveFocus(saveNo);
    }
    FitTexts();
    FitToCaption();
    Place();
}

namespace {

// The width of label's text on one line (the label wraps it again after).
int UnwrappedWidth(QLabel* label) {
    label->setWordWrap(false);
    const int width = label->sizeHint().width();
    label->setWordWrap(true);
    return width;
}

void MoveDown(QWidget* widget, int dy) {
    widget->move(widget->pos() + QPoint(0, dy));
}

}  // namespace

void LogoutDialog::FitTexts() {
    auto* question = control<QLabel>(IDC_QUESTION_TEXT);
    QWidget* frame = control(IDC_SAVE_FRAME);
    // The question may reach the frame, or the dialog's edge without it.
    const int room = std::min(frame->x(), width()) - question->x() - Units().x(5);
    const int natural = UnwrappedWidth(question);
    const int questionWidth =
        std::max({question->width(), std::min(natural, room), question->minimumSizeHint().width()});
    const int questionGrowth = std::max(0, question->heightForWidth(questionWidth) - question->height());
    const int wider = std::max(0, questionWidth - room);
    question->resize(questionWidth, question->height() + questionGrowth);
    for (int id : {IDC_YES, IDC_NO})
        MoveDown(control(id), questionGrowth);
    // The frame and what it holds stand right of a question that grew wider.
    for (int id : {IDC_SAVE_FRAME, IDC_SAVE_ICON, IDC_SAVE_TEXT, IDC_SAVE_YES, IDC_SAVE_NO})
        control(id)->move(control(id)->pos() + QPoint(wider, 0));

    int saveGrowth = 0;
    int saveWider = 0;
    if (!m_pSaveText->isHidden()) {
        m_pSaveText->setWordWrap(true);
        const int saveWidth = std::max(m_pSaveText->width(), m_pSaveText->minimumSizeHint().width());
        saveWider = saveWidth - m_pSaveText->width();
        saveGrowth = std::max(0, m_pSaveText->heightForWidth(saveWidth) - m_pSaveText->height());
        m_pSaveText->resize(saveWidth, m_pSaveText->height() + saveGrowth);
        for (int id : {IDC_SAVE_YES, IDC_SAVE_NO})
            control(id)->move(control(id)->pos() + QPoint(saveWider / 2, saveGrowth));
        frame->resize(frame->width() + saveWider, frame->height() + saveGrowth);
    }
    const int dx = wider + saveWider;
    const int dy = std::max(questionGrowth, saveGrowth);
    if (dx > 0 || dy > 0)
        setFixedSize(width() + dx, height() + dy);
}

void LogoutDialog::FitToCaption() {
    const int wider = shell::WidthForCaption(width(), windowTitle(), parentWidget()) - width();
    if (wider <= 0)
        return;
    // What the dialog holds stays centred in it.
    for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        child->move(child->pos() + QPoint(wider / 2, 0));
    setFixedSize(width() + wider, height());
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
    return RunModal(g_pLogoutDialog);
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
    control(IDC_YES)->setEnabled(true);
    control(IDC_SAVE_ICON)->update();
    m_timers.KillTimer(kPromptTimer);
    if (m_nMode == kResetMode)
        reject();
}

void LogoutDialog::EndWithAnswer(bool saved) {
    m_bAnswered = 1;
    int textId = IDS_CONFIG_NOT_SAVED;
    if (saved)
        textId = IDS_CONFIG_SAVED;
    else if (isEmptyConfiguration())
        textId = IDS_NO_CONFIG_SAVED;
    m_pSaveText->setText(resources::LoadString(textId).replace(QLatin1String("%s"), g_csConfigFileName));
    FitTexts();
    for (int id : {IDC_SAVE_TEXT, IDC_SAVE_YES, IDC_SAVE_NO})
        control(id)->setEnabled(false);
    ShowPrompt();
    shell::MoveFocus(control(IDC_NO));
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
    if (!control(IDC_YES)->isEnabled() || control(IDC_YES)->isHidden())
        return;
    m_timers.KillTimer(kPromptTimer);
    tavro::Link<shell::ConsoleDocLink>().LogOut();
    done(1);
}

void LogoutDialog::reject() {
    m_timers.KillTimer(kPromptTimer);
    done(2);
}
