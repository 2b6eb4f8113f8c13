#include "paging/ui/keypad_typing.h"

#include <QtCore/QObject>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <utility>

namespace paging {

namespace {

class KeypadTypingFilter final : public QObject {
public:
    KeypadTypingFilter(QLineEdit* field, std::vector<QPushButton*> keys, QPushButton* back)
        : QObject(field), m_keys(std::move(keys)), m_back(back) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const auto* key = static_cast<const QKeyEvent*>(event);
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return false;
        if (key->key() == Qt::Key_Backspace) {
            Press(m_back);
            return true;
        }
        const QString text = key->text();
        if (text.size() != 1 || !text[0].isPrint())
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

void TypeOnKeypad(QLineEdit* field, std::vector<QPushButton*> keys, QPushButton* back) {
    field->installEventFilter(new KeypadTypingFilter(field, std::move(keys), back));
}

}  // namespace paging
