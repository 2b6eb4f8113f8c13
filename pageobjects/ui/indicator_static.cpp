/*
 * Draws one picture inside a sunken frame, either filling the frame or fitted to its own
 * proportions.
 */
#include "pageobjects/ui/indicator_static.h"

#include <QtGui/QPainter>

IndicatorStatic::IndicatorStatic(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Its own face under the picture, not the page object's background.
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
    // An explicit hide keeps Qt from showing the indicator together with its parent; the owner
    // calls show() once there is a picture.
    hide();
}

void IndicatorStatic::SetPicture(const pageobjects::Picture& picture) {
    m_picture = picture;
    update();
}

void IndicatorStatic::SetKeepProportions(bool keep) {
    if (m_keepProportions == keep)
        return;
    m_keepProportions = keep;
    update();
}

void IndicatorStatic::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    // Without a picture the frame and its face remain visible.
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    if (m_keepProportions)
        m_picture.drawFitted(painter, QRectF(contentsRect()));
    else
        m_picture.draw(painter, QRectF(contentsRect()));
}
