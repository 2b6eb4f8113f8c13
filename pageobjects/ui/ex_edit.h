#pragma once
// ExCEdit: a one-line edit that lets through only the typed characters of its
// allowed set (empty: all) and never those of its forbidden set, beeping at a
// refused one (and saying why, where a notice is set); it trims surrounding
// white space when it loses the focus and tells whether it holds a usable
// value (IsValid). It has no context menu.
//
// Only typed characters are filtered: text set by the program or pasted is
// taken as it is, so code that writes an edit's text into a file must quote
// or escape it. With a non-empty allowed set the control characters of
// Ctrl+C, Ctrl+V and Ctrl+X are refused too (they are typed characters).

#include "pageobjects/dialog_control_rules.h"

#include <QtWidgets/QLineEdit>

#include <functional>
#include <initializer_list>

class ExCEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit ExCEdit(QWidget* parent = nullptr);

    // With show, puts text into the edit; in both cases keeps it as the reference text.
    void SetTextAndDefault(const QString& text, bool show = true);
    QString GetDefaultText() const { return m_csDefault; }

    void SetAllowedChars(const QString& chars) { m_filter.SetAllowedChars(chars); }
    void AddAllowedRange(char16_t first, char16_t last) { m_filter.AddAllowedRange(first, last); }
    void SetAllowedRange(char16_t first, char16_t last) { m_filter.SetAllowedRange(first, last); }
    // first, then codes up to the first negative or 256+ code (callers end with -1).
    void SetForbiddenChars(char16_t first, std::initializer_list<int> more = {}) {
        m_filter.SetForbiddenChars(first, more);
    }
    const pageobjects::EditCharFilter& Filter() const { return m_filter; }

    // Whether the edit trims its text when it loses the focus (on by default).
    void SetTrimOnFocusLoss(bool on) { m_bNoTrim = !on; }

    // True when disabled, or when the text holds more than white space.
    virtual bool IsValid() const;

    // The sound of a refused character (default: the system beep).
    void SetBeep(std::function<void()> beep) { m_beep = std::move(beep); }
    // The word shown under the edit, as a tool tip, when a typed character is
    // refused; "%1" stands for the character. None by default (the beep alone).
    void SetRefusalNotice(const QString& notice) { m_refusalNotice = notice; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    pageobjects::EditCharFilter m_filter;
    QString m_csDefault;
    bool m_bNoTrim = false;
    std::function<void()> m_beep;
    QString m_refusalNotice;
};
