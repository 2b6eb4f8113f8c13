#include "shell/ui/dialog_base.h"

#include "foundation/syserrx.h"
#include "shell/mnemonic_text.h"
#include "shell/ui/focus_moves.h"
#include "shell/window_message.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QWhatsThis>

namespace shell {

DialogBase::DialogBase(QWidget* parent, int helpTopic)
    : QDialog(parent), m_helpTopic(helpTopic), m_units(font()) {
    SetDialogTitleButtons(this, m_helpTopic != 0);
    // Shown modeless at the session's end, it closes as its close button closes it
    // (a popup tells its owner, which destroys it), and is hidden if it stays open.
    JoinSessionWindow(this, [](QWidget* window) {
        window->close();
        if (window->isVisible())
            static_cast<DialogBase*>(window)->EndWithSession(2);
    });
}

DialogBase::~DialogBase() {
    if (m_unpublish)
        m_unpublish();
}

void DialogBase::SetTemplateSize(int widthDu, int heightDu) {
    setFixedSize(m_units.x(widthDu), m_units.y(heightDu));
}

void DialogBase::RegisterControl(int id, QWidget* widget) {
    // One control per id: a second one would hide the first from control(id).
    TAVRO_VERIFY(m_controls.find(id) == m_controls.end());
    m_controls[id] = widget;
}

QWidget* DialogBase::FindControl(int id) const {
    const auto it = m_controls.find(id);
    return it == m_controls.end() ? nullptr : it->second.data();
}

void DialogBase::PostHelpTopic() const {
    PostToMainWindow(WM_HELPTOPIC, m_helpTopic, 0);
}

void DialogBase::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1 && m_helpTopic != 0) {
        PostHelpTopic();
        return;
    }
    if (m_plainLetterMnemonics && PressMnemonicButton(event))
        return;
    QDialog::keyPressEvent(event);
}

bool DialogBase::PressMnemonicButton(const QKeyEvent* event) {
    if (event->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier))
        return false;
    const QString typed = event->text();
    if (typed.size() != 1 || !typed[0].isLetterOrNumber())
        return false;
    // Only while the focus is on a button: anything else may want the letter.
    if (QWidget* focus = focusWidget(); focus && !qobject_cast<QAbstractButton*>(focus))
        return false;
    const QChar letter = typed[0].toLower();
    for (QAbstractButton* button : findChildren<QAbstractButton*>()) {
        if (button->isVisible() && button->isEnabled() && MnemonicOf(button->text()).toLower() == letter) {
            shell::MoveFocus(button, Qt::ShortcutFocusReason);
            button->click();
            return true;
        }
    }
    return false;
}

bool DialogBase::event(QEvent* event) {
    // The caption's help button.
    if (event->type() == QEvent::EnterWhatsThisMode && m_helpTopic != 0) {
        QWhatsThis::leaveWhatsThisMode();
        PostHelpTopic();
        return true;
    }
    return QDialog::event(event);
}

namespace {

// Some window managers draw a minimise button on every window whatever the
// window asks for, and minimise a dialog together with the window it belongs to.
// A modal dialog minimised so would leave the console hidden or frozen behind
// it: it comes back at once, with its owner.
class ModalMinimiseRefusal : public QObject {
public:
    static constexpr const char* kName = "ModalMinimiseRefusal";

    explicit ModalMinimiseRefusal(QWidget* window) : QObject(window) {
        setObjectName(QLatin1String(kName));
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* window = qobject_cast<QWidget*>(watched);
        if (event->type() == QEvent::WindowStateChange && window && window->isModal() &&
            window->isMinimized()) {
            QTimer::singleShot(0, window, [shown = QPointer<QWidget>(window)] {
                if (!shown || !shown->isMinimized() || !shown->isModal())
                    return;
                shown->setWindowState(shown->windowState() & ~Qt::WindowMinimized);
                shown->show();
                shown->raise();
                shown->activateWindow();
            });
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

void SetDialogTitleButtons(QWidget* window, bool help) {
    // Customised: the window manager shows only the buttons named here. The
    // window's type stays what it is (the flags are written out, not kept in a
    // variable, so that scripts/check-session-windows sees every window type set).
    window->setWindowFlags(
        (window->windowFlags() &
         ~(Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint | Qt::WindowContextHelpButtonHint |
           Qt::WindowFullscreenButtonHint | Qt::WindowShadeButtonHint)) |
        Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    window->setWindowFlag(Qt::WindowContextHelpButtonHint, help);
    if (!window->findChild<QObject*>(QLatin1String(ModalMinimiseRefusal::kName), Qt::FindDirectChildrenOnly))
        new ModalMinimiseRefusal(window);
}

void MoveIntoGroup(QWidget* control, QWidget* group) {
    const QPoint at = control->pos() - group->pos();
    control->setParent(group);
    control->move(at);
}

}  // namespace shell
