#include "shell/ui/tab_wnd_ex.h"

#include "shell/ui/focus_moves.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QTabBar>

namespace {

// The sibling widget after w in its parent's child order, or nullptr.
QWidget* nextSibling(QWidget* w) {
    QObject* parent = w ? w->parent() : nullptr;
    if (!parent)
        return nullptr;
    const QObjectList& children = parent->children();
    const qsizetype index = children.indexOf(w);
    for (qsizetype i = index + 1; i >= 1 && i < children.size(); ++i) {
        if (QWidget* candidate = qobject_cast<QWidget*>(children[i]); candidate && !candidate->isWindow())
            return candidate;
    }
    return nullptr;
}

// The last widget of page's tab order that takes focus by Tab, or nullptr.
QWidget* lastFocusable(QWidget* page) {
    QWidget* last = nullptr;
    for (QWidget* w = page->nextInFocusChain(); w && w != page; w = w->nextInFocusChain()) {
        if (!page->isAncestorOf(w))
            break;
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(page))
            last = w;
    }
    return last;
}

}  // namespace

SEC3DTabWndEx::SEC3DTabWndEx(QWidget* parent) : QTabWidget(parent) {
    m_focusConnection = connect(qApp, &QApplication::focusChanged, this,
                                [this](QWidget* old, QWidget* now) { onFocusChanged(old, now); });
}

SEC3DTabWndEx::~SEC3DTabWndEx() {
    disconnect(m_focusConnection);
}

void SEC3DTabWndEx::onFocusChanged(QWidget* old, QWidget* now) {
    // The tab window itself (or its tab bar, its focus proxy) got the focus from outside.
    if ((now == this || now == tabBar()) && !(old && (old == this || isAncestorOf(old))))
        OnSetFocus(old);
}

void SEC3DTabWndEx::OnSetFocus(QWidget* oldWindow) {
    QWidget* next = nextSibling(this);
    if (next && nextSibling(next) && oldWindow && next == oldWindow && currentWidget()) {
        QWidget* page = currentWidget();
        if (QWidget* last = lastFocusable(page)) {
            shell::MoveFocus(last, Qt::BacktabFocusReason);
            return;
        }
        shell::MoveFocus(page, Qt::BacktabFocusReason);
        return;
    }
    shell::MoveFocus(tabBar());
}
