#pragma once
// The main frame's status bar: the framework's message text, the console's
// message line, the caller-ID indicator, the CLEAR button, the error text, the
// fifteen link-sense lights and the clock, in the 23 panes of the pane table.

#include "console/console_state.h"  // ColorRef
#include "shell/ui/caller_id_indicator.h"

#include <QtWidgets/QStatusBar>

#include <array>
#include <functional>
#include <optional>

class QLabel;

namespace shell {

// The clock pane's window.
class StatusTimeIndicator {
public:
    explicit StatusTimeIndicator(class ConsoleStatusBar* bar) : m_bar(bar) {}
    bool Create();
    void SetText(const QString& text);
    QLabel* window() const { return m_window; }

private:
    ConsoleStatusBar* m_bar;
    QLabel* m_window = nullptr;
    int m_bCreated = 0;
};

class ConsoleStatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit ConsoleStatusBar(QWidget* frame);
    ~ConsoleStatusBar() override;

    // Builds the 23 panes; false without a frame.
    bool CreatePanes();
    bool HasPanes() const { return m_panes[0] != nullptr; }

    void SetMessageText(const QString& text, bool beep);
    void SetCallerIdText(bool ok, const QString& text);
    void SetTimeText(const QString& text);
    void SetErrorText(const QString& text);
    void SetErrorPane(const QString& text) { SetErrorText(text); }
    // Light index 0-14; false above 14 (nothing changes).
    bool SetIndicator(int index, bool on);
    // A colour of its own, or (nullopt) the button face.
    void SetPaneColor(int pane, std::optional<ColorRef> colour);
    std::optional<ColorRef> PaneColor(int pane) const;
    QString PaneText(int pane) const;
    QLabel* Pane(int pane) const;
    // The pane under a global point; -1 when none.
    int HitTestPane(const QPoint& globalPoint) const;
    StatusTimeIndicator& TimeIndicator() { return m_time; }
    CallerIdIndicator& CallerId() { return m_callerId; }

    // The default system beep; tests count it.
    void setBeeper(std::function<void()> beeper) { m_beep = std::move(beeper); }

signals:
    // The CLEAR pane was clicked.
    void clearClicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    QWidget* m_frame;
    std::array<QLabel*, 23> m_panes{};
    std::array<std::optional<ColorRef>, 23> m_colours{};
    StatusTimeIndicator m_time;
    CallerIdIndicator m_callerId;
    std::function<void()> m_beep;
};

}  // namespace shell
