/*
 * Gives a widget the keyboard focus and, when the operator's latest press was a key, sets the
 * window attribute that makes styles draw focus frames. An application-wide event filter records
 * the kind of each press in a file-level flag, which MoveFocus reads through LatestPressWasKey. A
 * visible window is marked at once, a hidden one through a short-lived child filter that waits for
 * its Show event. TabToCheckedOption stands apart from this and only edits the options' focus
 * policies.
 */
#include "shell/ui/focus_moves.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QTimer>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QWidget>

namespace shell {
namespace {

// The watcher there is, and what the latest press was.
InputKindWatcher* g_inputKindWatcher = nullptr;
bool g_latestPressWasKey = false;

constexpr char kFramesAtShowName[] = "tavroFocusFramesAtShow";

// Showing a window takes its mark away: one not shown yet gets it as it shows,
// when that comes in this turn of the event loop (its opening, which the move
// was made for), not at some later showing.
class FocusFramesAtShow final : public QObject {
public:
    explicit FocusFramesAtShow(QWidget* window) : QObject(window) {
        setObjectName(QLatin1String(kFramesAtShowName));
        window->installEventFilter(this);
        // With this as the timer's context, the call is dropped if the Show event has already had
        // the filter deleted.
        QTimer::singleShot(0, this, [this] { deleteLater(); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched == parent()) {
            auto* window = static_cast<QWidget*>(watched);
            window->setAttribute(Qt::WA_KeyboardFocusChange);
            deleteLater();
        }
        return QObject::eventFilter(watched, event);
    }
};

void ShowFocusFrames(QWidget* window) {
    if (window->isVisible()) {
        window->setAttribute(Qt::WA_KeyboardFocusChange);
        // The control may already have the focus, so setting the attribute alone would not repaint
        // it.
        if (QWidget* focus = window->focusWidget())
            focus->update();
    } else if (!window->findChild<QObject*>(QLatin1String(kFramesAtShowName), Qt::FindDirectChildrenOnly)) {
        // The window owns the filter; its object name keeps a second move before the showing from
        // adding another.
        new FocusFramesAtShow(window);
    }
}

}  // namespace

void MoveFocus(QWidget* target, Qt::FocusReason reason) {
    if (!target)
        return;
    target->setFocus(reason);
    if (reason != Qt::MouseFocusReason && LatestPressWasKey())
        ShowFocusFrames(target->window());
}

void TabToCheckedOption(QButtonGroup* group) {
    if (!group)
        return;
    const auto keepStop = [group] {
        const bool anyChecked = group->checkedButton() != nullptr;
        for (QAbstractButton* option : group->buttons()) {
            const Qt::FocusPolicy policy = option->focusPolicy();
            const bool stop = !anyChecked || option->isChecked();
            // Only the Tab bit changes: with the second of three StrongFocus options checked, the
            // first and third still take the focus by click.
            option->setFocusPolicy(stop ? Qt::FocusPolicy(policy | Qt::TabFocus)
                                        : Qt::FocusPolicy(policy & ~Qt::TabFocus));
        }
    };
    keepStop();
    // Options added to the group later are adjusted only at the next toggle.
    QObject::connect(group, &QButtonGroup::buttonToggled, group, keepStop);
}

bool LatestPressWasKey() {
    return g_inputKindWatcher && g_latestPressWasKey;
}

InputKindWatcher::InputKindWatcher() {
    g_inputKindWatcher = this;
    g_latestPressWasKey = false;
    QCoreApplication::instance()->installEventFilter(this);
}

InputKindWatcher::~InputKindWatcher() {
    // The application object may already be gone when the watcher is destroyed.
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(this);
    if (g_inputKindWatcher == this)
        g_inputKindWatcher = nullptr;
    g_latestPressWasKey = false;
}

bool InputKindWatcher::eventFilter(QObject* watched, QEvent* event) {
    // Events sent from within the program are not spontaneous and leave the flag alone.
    if (event->spontaneous()) {
        switch (event->type()) {
            case QEvent::KeyPress:
                g_latestPressWasKey = true;
                break;
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
            case QEvent::NonClientAreaMouseButtonPress:
            case QEvent::TouchBegin:
            case QEvent::TabletPress:
                g_latestPressWasKey = false;
                break;
            default:
                break;
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace shell
