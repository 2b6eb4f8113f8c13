/*
 * Shows the caller-ID state as a coloured picture in a status-bar pane and explains it in a
 * balloon when the mouse rests there. SetStatus calls Create on first use, then fills the pane and
 * the tip's labels. The pane's events pass through eventFilter to RelayEvent, which starts
 * m_showTimer; its timeout shows the tip and starts m_hideTimer. A button press, the mouse leaving
 * or the second timeout hides the tip again.
 */
#include "shell/ui/caller_id_indicator.h"

#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "shell/ui/console_status_bar.h"

#include <QtGui/QCursor>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QStyle>

namespace shell {

namespace {

constexpr int kPictureWidth = 16;
constexpr int kPictureHeight = 14;

// A grey server tower with two drive slots and a light, on a coloured ground.
QPixmap TowerPicture(const QColor& ground) {
    QPixmap pixmap(kPictureWidth, kPictureHeight);
    pixmap.fill(ground);
    QPainter painter(&pixmap);
    painter.setPen(QColor(40, 40, 40));
    painter.setBrush(QColor(192, 192, 192));
    // The outline adds a pixel to the right and below, so the tower covers x 5 to 11 and y 1 to
    // 12, inside the 16 x 14 picture.
    painter.drawRect(5, 1, 6, 11);
    painter.setPen(QColor(90, 90, 90));
    painter.drawLine(6, 3, 9, 3);
    painter.drawLine(6, 5, 9, 5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255));
    // With no pen the rectangle fills exactly one pixel.
    painter.drawRect(8, 9, 1, 1);
    return pixmap;
}

bool IsRelayedMouseEvent(QEvent::Type type) {
    switch (type) {
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::Wheel:
            return true;
        default:
            return false;  // double clicks included
    }
}

}  // namespace

// The "not initialized" text is what TipText returns before the first SetStatus; it is not put in
// the tip's label.
CallerIdIndicator::CallerIdIndicator(ConsoleStatusBar* statusBar)
    : m_pStatusBar(statusBar),
      m_csTitle(resources::LoadString(IDS_CALLER_ID_STATUS)),
      m_csText(resources::LoadString(IDS_NOT_INITIALIZED)) {
    m_showTimer.setSingleShot(true);
    m_showTimer.setInterval(kTipDelayMs);
    m_hideTimer.setSingleShot(true);
    m_hideTimer.setInterval(kTipShowMs);
    connect(&m_showTimer, &QTimer::timeout, this, &CallerIdIndicator::ShowTip);
    connect(&m_hideTimer, &QTimer::timeout, this, &CallerIdIndicator::HideTip);
}

CallerIdIndicator::~CallerIdIndicator() {
    // The tip has no parent to delete it, whereas the pane belongs to the status bar.
    delete m_pTip;
}

QPixmap CallerIdIndicator::FailedPicture() {
    return TowerPicture(QColor(220, 24, 24));
}

QPixmap CallerIdIndicator::GoodPicture() {
    return TowerPicture(QColor(24, 170, 48));
}

bool CallerIdIndicator::Create() {
    if (!m_pStatusBar)
        return false;
    // A repeated call keeps the existing pane and tip.
    if (m_bCreated)
        return true;
    m_pWindow = new QLabel(m_pStatusBar);
    m_pWindow->setObjectName(QStringLiteral("callerIdIndicator"));
    m_pWindow->setAlignment(Qt::AlignCenter);
    m_pWindow->setMinimumSize(14, 16);
    // Without tracking, Qt reports moves only while a button is held, and hovering would never
    // start the tip's delay.
    m_pWindow->setMouseTracking(true);
    m_pWindow->installEventFilter(this);

    // The balloon: a title with its icon over the text, at most 200 pixels wide.
    m_pTip = new QFrame(nullptr, Qt::ToolTip | Qt::FramelessWindowHint);
    m_pTip->setObjectName(QStringLiteral("callerIdTip"));
    m_pTip->setFrameShape(QFrame::Box);
    m_pTip->setMaximumWidth(kTipWidth);
    m_pTip->setBackgroundRole(QPalette::ToolTipBase);
    m_pTip->setAutoFillBackground(true);
    auto* layout = new QGridLayout(m_pTip);
    layout->setContentsMargins(6, 4, 6, 6);
    m_pTipIcon = new QLabel(m_pTip);
    m_pTipTitle = new QLabel(m_pTip);
    QFont bold = m_pTipTitle->font();
    bold.setBold(true);
    m_pTipTitle->setFont(bold);
    m_pTipTitle->setTextFormat(Qt::PlainText);
    m_pTipText = new QLabel(m_pTip);
    m_pTipText->setTextFormat(Qt::PlainText);
    m_pTipText->setWordWrap(true);
    layout->addWidget(m_pTipIcon, 0, 0);
    layout->addWidget(m_pTipTitle, 0, 1);
    layout->addWidget(m_pTipText, 1, 0, 1, 2);
    m_bCreated = true;
    return true;
}

bool CallerIdIndicator::RelayEvent(const QEvent* event) {
    if (!m_bCreated || !event || !IsRelayedMouseEvent(event->type()))
        return true;
    ++m_nRelayed;
    if (event->type() == QEvent::MouseButtonPress) {
        HideTip();
    } else if (event->type() == QEvent::MouseMove && !VisibleTip() && m_bHasStatus) {
        // Starting a running timer restarts it, so the mouse must rest for the whole delay: moves
        // at 0 and 500 ms bring the tip at 1250 ms.
        m_showTimer.start();
    }
    return true;
}

void CallerIdIndicator::SetStatus(bool good, const QString& text) {
    // Without a status bar the new status is dropped, and IsGood and TipText keep their old
    // answers.
    if (!m_bCreated && !Create())
        return;
    m_bHasStatus = true;
    m_bGood = good;
    m_csText = text;
    m_pWindow->setPixmap(good ? GoodPicture() : FailedPicture());
    const QStyle::StandardPixmap icon =
        good ? QStyle::SP_MessageBoxInformation : QStyle::SP_MessageBoxWarning;
    m_pTipIcon->setPixmap(QApplication::style()->standardIcon(icon).pixmap(16, 16));
    m_pTipTitle->setText(m_csTitle);
    m_pTipText->setText(m_csText);
    // A tip already on screen is resized for its new text; it is placed afresh only at the next
    // ShowTip.
    if (VisibleTip())
        m_pTip->adjustSize();
}

QFrame* CallerIdIndicator::VisibleTip() const {
    return m_pTip && m_pTip->isVisible() ? m_pTip : nullptr;
}

void CallerIdIndicator::ShowTip() {
    if (!m_bCreated || !m_bHasStatus)
        return;
    // The size must be settled first, because the height places the tip above the pane: with the
    // pane's top at y 700 and a height of 50, the tip goes to y 648.
    m_pTip->adjustSize();
    const QPoint below = m_pWindow->mapToGlobal(QPoint(0, 0));
    m_pTip->move(below.x(), below.y() - m_pTip->height() - 2);
    m_pTip->show();
    m_hideTimer.start();
}

void CallerIdIndicator::HideTip() {
    // Stopping the pending delay too keeps the tip from appearing after the mouse has left.
    m_showTimer.stop();
    m_hideTimer.stop();
    if (m_pTip)
        m_pTip->hide();
}

bool CallerIdIndicator::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_pWindow) {
        if (event->type() == QEvent::Leave)
            HideTip();
        else
            RelayEvent(event);
    }
    // The base class returns false, so the pane still receives the events seen here.
    return QObject::eventFilter(watched, event);
}

}  // namespace shell
