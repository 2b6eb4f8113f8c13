#include "shell/ui/pre_translate.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QWidget>

namespace shell {

namespace {

// Alt with a letter reaches a text field only when no mnemonic or shortcut took
// it (a greyed button's, say): it is a key that did nothing, not text. Qt's text
// fields would type the letter; the exact classes only, since a control made
// from one may read Alt keys itself (the shortcut dialog's hot-key control).
bool IsStrayAltLetter(const QWidget* receiver, const QKeyEvent& key) {
    const Qt::KeyboardModifiers modifiers = key.modifiers();
    if (!(modifiers & Qt::AltModifier) || (modifiers & (Qt::ControlModifier | Qt::MetaModifier)) ||
        key.text().isEmpty() || !key.text().at(0).isPrint())
        return false;
    const QMetaObject* type = receiver->metaObject();
    return type == &QLineEdit::staticMetaObject || type == &QTextEdit::staticMetaObject ||
           type == &QPlainTextEdit::staticMetaObject;
}

class WindowPreTranslateFilter final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        auto* key = static_cast<QKeyEvent*>(event);
        if (IsStrayAltLetter(widget, *key)) {
            QApplication::beep();
            return true;
        }
        return WalkPreTranslateTree(widget, key);
    }
};

}  // namespace

bool WalkPreTranslateTree(QWidget* receiver, QKeyEvent* event) {
    for (QWidget* w = receiver; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        if (auto* target = dynamic_cast<PreTranslateTarget*>(w)) {
            if (target->PreTranslateKeyPress(event))
                return true;
        }
    }
    return false;
}

void EnsurePreTranslateFilter() {
    static WindowPreTranslateFilter* filter = nullptr;
    QCoreApplication* app = QCoreApplication::instance();
    if (filter || !app)
        return;
    filter = new WindowPreTranslateFilter(app);
    app->installEventFilter(filter);
}

}  // namespace shell
