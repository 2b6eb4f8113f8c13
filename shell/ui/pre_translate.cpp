#include "shell/ui/pre_translate.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QWidget>

namespace shell {

namespace {

class WindowPreTranslateFilter final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        return WalkPreTranslateTree(static_cast<QWidget*>(watched), static_cast<QKeyEvent*>(event));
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
