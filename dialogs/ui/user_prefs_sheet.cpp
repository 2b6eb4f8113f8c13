#include "dialogs/ui/user_prefs_sheet.h"

#include "dialogs/ui/user_pref_pages.h"
#include "foundation/link.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "shell/console_doc_link.h"
#include "shell/message_box_style.h"
#include "shell/ui/main_window.h"
#include "shell/ui/open_dialogs.h"

#include <QtCore/QMetaMethod>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace dialogs {

// ---- UpDownCtrl

UpDownCtrl::UpDownCtrl(QLineEdit* buddy, QWidget* parent) : QWidget(parent), m_pBuddy(buddy) {
    m_pUp = new QToolButton(this);
    m_pDown = new QToolButton(this);
    m_pUp->setArrowType(Qt::UpArrow);
    m_pDown->setArrowType(Qt::DownArrow);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (QToolButton* arrow : {m_pUp, m_pDown}) {
        arrow->setAutoRepeat(true);
        arrow->setFocusPolicy(Qt::NoFocus);
        arrow->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        column->addWidget(arrow);
        connect(arrow, &QToolButton::pressed, this, [this] { m_held.start(); });
    }
    connect(m_pUp, &QToolButton::clicked, this, [this] { Step(+1); });
    connect(m_pDown, &QToolButton::clicked, this, [this] { Step(-1); });
}

void UpDownCtrl::SetRange(int lower, int upper) {
    m_lower = lower;
    m_upper = upper;
}

void UpDownCtrl::SetPos(int pos) {
    m_pos = std::clamp(pos, m_lower, m_upper);
    if (m_pBuddy)
        m_pBuddy->setText(QString::number(m_pos));
}

int UpDownCtrl::CurrentStep() const {
    const qint64 heldSeconds = m_held.isValid() ? m_held.elapsed() / 1000 : 0;
    int step = m_accel.empty() ? 1 : m_accel.front().second;
    for (const auto& [seconds, increment] : m_accel) {
        if (heldSeconds >= seconds)
            step = increment;
    }
    return step;
}

void UpDownCtrl::Step(int direction) {
    const int delta = direction * CurrentStep();
    if (isSignalConnected(QMetaMethod::fromSignal(&UpDownCtrl::Delta)))
        emit Delta(m_pos, delta);
    else
        SetPos(m_pos + delta);
}

// ---- UserPrefPage

UserPrefPage::UserPrefPage(int templateId, const QString& caption) : shell::PropertyPage(templateId, caption) {}

UserPrefsSheet* UserPrefPage::Sheet() const {
    return static_cast<UserPrefsSheet*>(sheet());
}

bool UserPrefPage::OnSetActive() {
    SetModified(true);
    return shell::PropertyPage::OnSetActive();
}

bool UserPrefPage::ConfigModified() {
    return tavro::Link<shell::ConsoleDocLink>().IsConfigModified();
}

void UserPrefPage::SetConfigModified(bool modified) {
    tavro::Link<shell::ConsoleDocLink>().SetConfigModified(modified);
}

// ---- UserPrefsSheet

UserPrefsSheet::UserPrefsSheet(QWidget* parent, int firstPage)
    : shell::PropertySheet(parent, kHelpTopic, resources::LoadString(IDS_USER_PREFS_CAPTION),
                           Buttons::OkCancelApply),
      m_pWorkspace(new UserPrefWorkspaceDlg),
      m_pZoom(new UserPrefZoomDlg),
      m_pColors(new UserPrefColorsDlg),
      m_pActLog(new UserPrefActLogSettingDlg),
      m_nFirstPage(firstPage) {
    AddPage(m_pWorkspace);
    AddPage(m_pZoom);
    AddPage(m_pColors);
    AddPage(m_pActLog);
    SetApplyText(resources::LoadString(IDS_PREVIEW));
}

UserPrefsSheet::~UserPrefsSheet() {
    // The window goes: the main window paints again.
    LockPainting(false);
}

int UserPrefsSheet::DoModal() {
    return RunModal(g_pUserPrefsSheet) == Accepted ? IDOK : IDCANCEL;
}

void UserPrefsSheet::OnInitDialog() {
    if (m_nFirstPage > 0 && m_nFirstPage < GetPageCount())
        SetActivePage(m_nFirstPage);
    if (QWidget* owner = parentWidget())
        move(owner->frameGeometry().center() - rect().center());
}

void UserPrefsSheet::CountInitialisedPage() {
    ++m_nInitialisedPages;
    m_nPagesToApply = m_nInitialisedPages;
}

void UserPrefsSheet::OnPageApplied() {
    if (m_nPagesToApply == m_nInitialisedPages)
        LockPainting(true);
    if (--m_nPagesToApply <= 0) {
        LockPainting(false);
        m_nPagesToApply = m_nInitialisedPages;
    }
}

void UserPrefsSheet::LockPainting(bool lock) {
    if (lock == m_bLocked)
        return;
    m_bLocked = lock;
    if (QWidget* main = shell::MainWindow()) {
        main->setUpdatesEnabled(!lock);
        if (!lock)
            main->update();
    }
}

int UserPrefsOpener::Open(QWidget* frame) {
    UserPrefsSheet sheet(frame);
    return sheet.DoModal();
}

}  // namespace dialogs
