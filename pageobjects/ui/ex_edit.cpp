#include "pageobjects/ui/ex_edit.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QToolTip>

#include <optional>

namespace {

// The character code a key press types into an edit, if it types one:
// backspace 8, Ctrl+letter its control character (Ctrl+C = 3), otherwise the
// key's text. Navigation, Delete, Enter, Escape and Tab type nothing.
std::optional<char16_t> TypedCharCode(const QKeyEvent* event) {
    const int key = event->key();
    if (key == Qt::Key_Backspace)
        return char16_t(8);
    const Qt::KeyboardModifiers mods = event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    if (mods == Qt::ControlModifier)
        return key >= Qt::Key_A && key <= Qt::Key_Z ? std::optional<char16_t>(char16_t(key - Qt::Key_A + 1))
                                                    : std::nullopt;
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape || key == Qt::Key_Tab ||
        key == Qt::Key_Backtab)
        return std::nullopt;
    const QString text = event->text();
    if (text.isEmpty() || text[0].unicode() < 0x20 || text[0].unicode() == 0x7F)
        return std::nullopt;
    return text[0].unicode();
}

}  // namespace

ExCEdit::ExCEdit(QWidget* parent) : QLineEdit(parent), m_beep([] { QApplication::beep(); }) {
    setContextMenuPolicy(Qt::NoContextMenu);
}

void ExCEdit::SetTextAndDefault(const QString& text, bool show) {
    if (show)
        setText(text);
    m_csDefault = text;
}

bool ExCEdit::IsValid() const {
    return pageobjects::EditHoldsValue(isEnabled(), text());
}

void ExCEdit::keyPressEvent(QKeyEvent* event) {
    const std::optional<char16_t> typed = TypedCharCode(event);
    if (typed && !m_filter.Accepts(*typed)) {
        event->accept();
        if (m_beep)
            m_beep();
        if (!m_refusalNotice.isEmpty() && QChar(*typed).isPrint())
            QToolTip::showText(mapToGlobal(QPoint(0, height())), m_refusalNotice.arg(QChar(*typed)), this);
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void ExCEdit::focusOutEvent(QFocusEvent* event) {
    // Trimmed before the default handling, so editingFinished already sees the
    // trimmed text; an unchanged text is not written (no change notice).
    if (!m_bNoTrim) {
        const QString trimmed = pageobjects::TrimWhiteSpace(text());
        if (trimmed != text())
            setText(trimmed);
    }
    QLineEdit::focusOutEvent(event);
}

void ExCEdit::mousePressEvent(QMouseEvent* event) {
    // The edit never sees a right-button press.
    if (event->button() == Qt::RightButton) {
        event->accept();
        return;
    }
    QLineEdit::mousePressEvent(event);
}
