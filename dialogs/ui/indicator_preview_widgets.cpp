/*
 * Draws the indicator positions and the sample pictures of a channel indicators page.
 * IndicatorPositionStatic shows one position's picture and passes mouse presses, moves and
 * releases to the page, which does the drag handling. IndicatorPreviewPicture paints either a
 * title with two or three rows or a button ellipse, using only painter calls. The setters store
 * state and ask for a repaint, and the drawing is done in paintEvent.
 */
#include "dialogs/ui/indicator_preview_widgets.h"

#include "dialogs/ui/channel_indicators_page.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionFocusRect>

namespace dialogs {

IndicatorPositionStatic::IndicatorPositionStatic(ChannelIndicatorsPage* page, int position)
    : QFrame(page), m_pPage(page), m_nPosition(position) {
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
}

// Skips the repaint when the same picture is set again with the same idle flag. A null picture is
// always stored and repainted.
void IndicatorPositionStatic::SetIndicator(const pageobjects::Picture& picture, bool idle) {
    if (picture.sharesWith(m_picture) && idle == m_bIdle && !picture.isNull())
        return;
    m_picture = picture;
    m_bIdle = idle;
    update();
}

void IndicatorPositionStatic::SetHighlight(bool drawn) {
    m_bHighlight = drawn;
    update();
}

void IndicatorPositionStatic::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    m_picture.draw(painter, contentsRect());
    if (m_bHighlight) {
        // An inverting dotted rectangle, like a focus rectangle.
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        // XOR with white flips every colour bit, so the dots stand out on dark and light pictures
        // alike.
        painter.setPen(QPen(Qt::white, 1, Qt::DotLine));
        // A one-pixel outline covers one pixel more than the rectangle's width and height. In a
        // widget 40 wide it runs from pixel 1 to 38, leaving one free on each side.
        painter.drawRect(rect().adjusted(1, 1, -2, -2));
    }
}

void IndicatorPositionStatic::mousePressEvent(QMouseEvent* event) {
    // Positions 0 and 1 send no click notification: they cannot be dragged.
    if (event->button() == Qt::LeftButton && m_nPosition >= CHAN_POS_ROW1_MIDDLE) {
        // The page identifies a slot by control id, which is the first id plus the position.
        m_pPage->OnSlotClicked(kFirstPositionControl + m_nPosition);
        event->accept();
        return;
    }
    QFrame::mousePressEvent(event);
}

void IndicatorPositionStatic::mouseMoveEvent(QMouseEvent* event) {
    // Global coordinates stay meaningful to the page once the pointer has left this widget.
    m_pPage->OnDragPointerMoved(event->globalPosition().toPoint());
    QFrame::mouseMoveEvent(event);
}

void IndicatorPositionStatic::mouseReleaseEvent(QMouseEvent* event) {
    // The release of any button ends a drag attempt, including on positions that cannot start one.
    m_pPage->CancelDragAttempt();
    QFrame::mouseReleaseEvent(event);
}

IndicatorPreviewPicture::IndicatorPreviewPicture(Kind kind, QWidget* parent)
    : QWidget(parent), m_kind(kind) {}

void IndicatorPreviewPicture::SetThreeRows(bool threeRows) {
    if (threeRows == m_bThreeRows)
        return;
    m_bThreeRows = threeRows;
    update();
}

void IndicatorPreviewPicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
    if (m_kind == Kind::Title) {
        painter.setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
        painter.setBrush(QColor(0x1E, 0x2A, 0x38));
        painter.drawRoundedRect(r, 3, 3);
        const int rows = m_bThreeRows ? 3 : 2;
        const qreal rowHeight = r.height() / rows;
        QFont f = font();
        // With r 45 high and three rows, a row is 15 and the font 8 pixels; 6 is the floor for
        // very low rows.
        f.setPixelSize(std::max(6, static_cast<int>(rowHeight * 0.55)));
        painter.setFont(f);
        const QStringList texts = {QStringLiteral("CHANNEL"), QStringLiteral("Status"),
                                   QStringLiteral("Title")};
        for (int i = 0; i < rows; ++i) {
            painter.setPen(i == 0 ? QColor(0xF0, 0xF0, 0xF0) : QColor(0x9C, 0xC8, 0xF0));
            painter.drawText(QRectF(r.left(), r.top() + i * rowHeight, r.width(), rowHeight), Qt::AlignCenter,
                             texts[i]);
        }
        return;
    }
    // The mute and transmit halves of the button ellipse.
    painter.setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
    painter.setBrush(QColor(0xB8, 0xBE, 0xC4));
    painter.drawEllipse(r);
    painter.drawLine(QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.bottom()));
    painter.setBrush(QColor(0x2E, 0x9E, 0x4A));
    painter.drawEllipse(QRectF(r.left() + r.width() * 0.18, r.center().y() - 4, 8, 8));
    painter.setBrush(QColor(0xD0, 0x3A, 0x2E));
    // Subtracting the dot's own width of 8 mirrors the left dot: with r 100 wide, both lie 18 from
    // their edge.
    painter.drawEllipse(QRectF(r.right() - r.width() * 0.18 - 8, r.center().y() - 4, 8, 8));
}

}  // namespace dialogs
