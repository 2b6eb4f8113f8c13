#pragma once
// Key pre-translation: a key press is offered, before the focused widget
// sees it, to every widget from the focused one up to its window that
// implements PreTranslateTarget, innermost first; the first that answers
// true consumes it. Pages use it for the arrow keys, the multi-page view for
// Ctrl+PgUp / Ctrl+PgDn.

class QKeyEvent;
class QWidget;

namespace shell {

class PreTranslateTarget {
public:
    virtual ~PreTranslateTarget() = default;
    // True when the key press is consumed.
    virtual bool PreTranslateKeyPress(QKeyEvent* event) = 0;
};

// Installs the application-wide filter once (needs a QApplication).
void EnsurePreTranslateFilter();

// Offers event to receiver and its ancestors as the filter does; true when
// one consumed it.
bool WalkPreTranslateTree(QWidget* receiver, QKeyEvent* event);

}  // namespace shell
