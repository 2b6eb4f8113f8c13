#include "shell/ui/console_status_bar.h"

#include "resources/string_table.h"
#include "shell/status_bar_panes.h"
#include "shell/ui/color_ref.h"

#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>

#include <algorithm>

namespace shell {

bool StatusTimeIndicator::Create() {
    if (m_bCreated)
        return true;  // the clock may have shown a time before the panes were made
    if (!m_bar)
        return false;
    m_window = new QLabel(m_bar);
    m_window->setObjectName(QStringLiteral("clock"));
    m_window->setAlignment(Qt::AlignCenter);
    QFont font = m_window->font();
    font.setPixelSize(10);  // the clock's small font, so the time fits its pane
    m_window->setFont(font);
    m_bCreated = 1;
    return true;
}

void StatusTimeIndicator::SetText(const QString& text) {
    if (!m_bCreated && !Create())
        return;
    m_window->setText(text);
}

ConsoleStatusBar::ConsoleStatusBar(QWidget* frame)
    : QStatusBar(frame), m_frame(frame), m_time(this), m_callerId(this), m_beep([] {
          QApplication::beep();
      }) {
    setObjectName(QStringLiteral("statusBar%1").arg(kStatusBarId));
    setSizeGripEnabled(false);
}

ConsoleStatusBar::~ConsoleStatusBar() = default;

bool ConsoleStatusBar::CreatePanes() {
    if (!m_frame)
        return false;
    if (HasPanes())
        return true;
    const auto& rows = StatusBarPanes();
    for (int i = 0; i < kStatusPaneCount; ++i) {
        const StatusPaneInfo& row = rows[i];
        QLabel* pane = nullptr;
        if (i == kStatusClockPane) {
            m_time.Create();
            pane = m_time.window();
        } else if (i == kStatusCallerIdPane) {
            m_callerId.Create();
            pane = m_callerId.window();
        } else {
            pane = new QLabel(this);
            if (row.textId)
                pane->setText(resources::LoadString(row.textId));
        }
        pane->setObjectName(QStringLiteral("pane%1").arg(i));
        if (!row.noBorders && !row.stretch) {
            pane->setFrameShape(QFrame::Panel);
            pane->setFrameShadow(QFrame::Sunken);
        }
        if (!row.stretch) {
            // The table's width, or wider when this font needs it for the pane's text.
            const int textWidth =
                i == kStatusCallerIdPane ? pane->minimumWidth() + 2 * pane->frameWidth()
                : pane->text().isEmpty()
                    ? 0
                    : pane->fontMetrics().horizontalAdvance(pane->text()) + 2 * pane->frameWidth() + 4;
            pane->setFixedWidth(std::max(row.width, textWidth));
        }
        if (i == kStatusClearPane)
            pane->setAlignment(Qt::AlignCenter);
        m_panes[i] = pane;
        if (row.stretch)
            addWidget(pane, 1);  // the framework's prompts cover this pane only
        else
            addPermanentWidget(pane);
    }
    SetPaneColor(kStatusClearPane, kClearPaneColour);
    update();
    return true;
}

QLabel* ConsoleStatusBar::Pane(int pane) const {
    return (pane >= 0 && pane < kStatusPaneCount) ? m_panes[pane] : nullptr;
}

QString ConsoleStatusBar::PaneText(int pane) const {
    QLabel* label = Pane(pane);
    return label ? label->text() : QString();
}

void ConsoleStatusBar::SetMessageText(const QString& text, bool beep) {
    if (beep && m_beep)
        m_beep();
    if (QLabel* pane = Pane(kStatusLinePane))
        pane->setText(text);
}

void ConsoleStatusBar::SetCallerIdText(bool ok, const QString& text) {
    m_callerId.SetStatus(ok, text);
}

void ConsoleStatusBar::SetTimeText(const QString& text) {
    m_time.SetText(text);
}

void ConsoleStatusBar::SetErrorText(const QString& text) {
    SetPaneColor(kStatusErrorPane, ErrorPaneColour(!text.isEmpty()));
    if (QLabel* pane = Pane(kStatusErrorPane))
        pane->setText(text);
}

bool ConsoleStatusBar::SetIndicator(int index, bool on) {
    const int pane = LinkSensePane(index);
    if (pane < 0)
        return false;
    SetPaneColor(pane, LinkSenseColour(index, on));
    return true;
}

void ConsoleStatusBar::SetPaneColor(int pane, std::optional<ColorRef> colour) {
    QLabel* label = Pane(pane);
    if (!label)
        return;
    m_colours[pane] = colour;
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, colour ? ToQColor(*colour) : this->palette().color(QPalette::Button));
    if (colour)
        palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    label->setAutoFillBackground(colour.has_value());
    label->update();
}

std::optional<ColorRef> ConsoleStatusBar::PaneColor(int pane) const {
    return (pane >= 0 && pane < kStatusPaneCount) ? m_colours[pane] : std::nullopt;
}

int ConsoleStatusBar::HitTestPane(const QPoint& globalPoint) const {
    for (int i = 0; i < kStatusPaneCount; ++i) {
        QLabel* pane = m_panes[i];
        if (pane && pane->isVisible() && pane->rect().contains(pane->mapFromGlobal(globalPoint)))
            return i;
    }
    return -1;
}

void ConsoleStatusBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton &&
        HitTestPane(event->globalPosition().toPoint()) == kStatusClearPane) {
        emit clearClicked();
        event->accept();
        return;
    }
    QStatusBar::mousePressEvent(event);
}

}  // namespace shell
