#include "paging/ui/keypad_typing.h"

#include "paging/paging_format_table.h"

#include <QtCore/QObject>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QAbstractSpinBox>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTextEdit>

#include <utility>

namespace paging {

namespace {

class KeypadTypingFilter final : public QObject {
public:
    KeypadTypingFilter(QWidget* dialog, std::vector<QPushButton*> keys, QPushButton* back)
        : QObject(dialog), m_keys(std::move(keys)), m_back(back) {}

protected:
    // Watches the dialog and every control in it: a keypad character or
    // Backspace is taken before the control with the focus sees it (a read-only
    // field would keep Backspace, the tabs and buttons drop the rest), unless
    // that control takes typed characters itself; what such a control leaves
    // goes on to its parent, and is taken there. Every other key is the
    // control's.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType() ||
            TakesTypedText(static_cast<QWidget*>(watched)))
            return QObject::eventFilter(watched, event);
        const auto* key = static_cast<const QKeyEvent*>(event);
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return false;
        if (key->key() == Qt::Key_Backspace) {
            Press(m_back);
            return true;
        }
        // Only the keypad's characters are the keypad's: Space presses the focused
        // button or check box, and any other key goes to the control too.
        const QString text = key->text();
        if (text.size() != 1 || !KeypadCharacters().contains(text, Qt::CaseInsensitive))
            return false;
        QPushButton* pressed = nullptr;
        for (QPushButton* button : m_keys) {
            if (!button->text().isEmpty() && button->text().compare(text, Qt::CaseInsensitive) == 0)
                pressed = button;
        }
        Press(pressed);
        return true;
    }

private:
    static bool TakesTypedText(const QWidget* widget) {
        if (const auto* edit = qobject_cast<const QLineEdit*>(widget))
            return !edit->isReadOnly();
        if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(widget))
            return !spin->isReadOnly();
        if (const auto* text = qobject_cast<const QTextEdit*>(widget))
            return !text->isReadOnly();
        if (const auto* plain = qobject_cast<const QPlainTextEdit*>(widget))
            return !plain->isReadOnly();
        // A drop-down list and a list search their items for what is typed.
        return qobject_cast<const QComboBox*>(widget) || qobject_cast<const QAbstractItemView*>(widget);
    }

    static void Press(QPushButton* button) {
        if (button && button->isEnabled())
            button->click();
        else
            QApplication::beep();
    }

    std::vector<QPushButton*> m_keys;
    QPushButton* m_back;
};

}  // namespace

void TypeOnKeypad(QWidget* dialog, std::vector<QPushButton*> keys, QPushButton* back) {
    auto* filter = new KeypadTypingFilter(dialog, std::move(keys), back);
    dialog->installEventFilter(filter);
    for (QWidget* control : dialog->findChildren<QWidget*>())
        control->installEventFilter(filter);
}

}  // namespace paging
