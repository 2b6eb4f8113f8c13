#include "modal_driver.h"

#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

namespace testsupport {
namespace {

void tryRun(std::function<void(QWidget*)> action, int attemptsLeft) {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal && attemptsLeft > 0) {
        QTimer::singleShot(0, [action, attemptsLeft] { tryRun(action, attemptsLeft - 1); });
        return;
    }
    if (modal)
        action(modal);
}

}  // namespace

void WhenModal(std::function<void(QWidget*)> action) {
    QTimer::singleShot(0, [action] { tryRun(action, 100); });
}

void PressKey(QWidget* dialog, Qt::Key key) {
    QWidget* target = dialog->focusWidget() ? dialog->focusWidget() : dialog;
    QTest::keyClick(target, key);
}

void PressKeyInModal(Qt::Key key) {
    WhenModal([key](QWidget* dialog) { PressKey(dialog, key); });
}

}  // namespace testsupport
