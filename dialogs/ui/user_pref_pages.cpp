// The up-down control and the base of the user preference pages.
#include "dialogs/ui/user_pref_pages.h"

#include "dialogs/ui/user_prefs_sheet.h"
#include "foundation/link.h"
#include "shell/console_doc_link.h"

#include <QtCore/QMetaMethod>
#include <QtCore/QRegularExpression>
#include <QtGui/QKeyEvent>
#include <QtGui/QRegularExpressionValidator>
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
    // The position follows what is typed into the buddy, so that the arrows step
    // from the number shown; a number outside the range leaves it where it was.
    // Only digits go in (typed or pasted), and Up and Down step as the arrows.
    if (m_pBuddy) {
        connect(m_pBuddy, &QLineEdit::textChanged, this, &UpDownCtrl::FollowBuddy);
        m_pBuddy->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_pBuddy));
        m_pBuddy->installEventFilter(this);
    }
}

bool UpDownCtrl::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_pBuddy && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        if (plain && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
            // Held, the key steps faster as a held arrow does.
            if (!key->isAutoRepeat())
                m_held.start();
            Step(key->key() == Qt::Key_Up ? +1 : -1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void UpDownCtrl::FollowBuddy(const QString& text) {
    bool ok = false;
    const int typed = text.trimmed().toInt(&ok, 10);
    if (ok && typed >= m_lower && typed <= m_upper)
        m_pos = typed;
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

UserPrefPage::UserPrefPage(int templateId, const QString& caption)
    : shell::PropertyPage(templateId, caption) {}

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

}  // namespace dialogs
