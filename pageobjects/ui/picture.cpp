// Pictures from SVG files or from code, drawn stretched into a rectangle.
#include "pageobjects/ui/picture.h"

#include <QtGui/QPainter>
#include <QtSvg/QSvgRenderer>

namespace pageobjects {

// One of the two members is set, depending on which function made the picture; draw() tests svg
// first and otherwise calls drawing.
struct Picture::Impl {
    // QSvgRenderer::render is not const, but drawing never changes what it shows.
    std::unique_ptr<QSvgRenderer> svg;
    Drawing drawing;
};

Picture Picture::fromSvgFile(const QString& path) {
    auto renderer = std::make_unique<QSvgRenderer>();
    if (path.isEmpty() || !renderer->load(path) || !renderer->isValid())
        return Picture();
    // The renderer has to stretch, because drawFitted() keeps the proportions by choosing the
    // rectangle and then relies on draw() to fill it.
    renderer->setAspectRatioMode(Qt::IgnoreAspectRatio);
    auto impl = std::make_shared<Impl>();
    impl->svg = std::move(renderer);
    return Picture(std::move(impl));
}

Picture Picture::fromSvgData(const QByteArray& svg) {
    auto renderer = std::make_unique<QSvgRenderer>();
    if (!renderer->load(svg) || !renderer->isValid())
        return Picture();
    renderer->setAspectRatioMode(Qt::IgnoreAspectRatio);
    auto impl = std::make_shared<Impl>();
    impl->svg = std::move(renderer);
    return Picture(std::move(impl));
}

Picture Picture::fromDrawing(Drawing drawing) {
    // Calling an empty std::function throws, so it is turned away here and draw() can call the
    // drawing untested.
    if (!drawing)
        return Picture();
    auto impl = std::make_shared<Impl>();
    impl->drawing = std::move(drawing);
    return Picture(std::move(impl));
}

void Picture::draw(QPainter& painter, const QRectF& target) const {
    if (!m_impl || target.isEmpty())
        return;
    // Pen, clip or transform changes made while drawing must not leak into the caller's painter.
    painter.save();
    if (m_impl->svg)
        m_impl->svg->render(&painter, target);
    else
        m_impl->drawing(painter, target);
    painter.restore();
}

void Picture::drawFitted(QPainter& painter, const QRectF& target) const {
    if (!m_impl || target.isEmpty())
        return;
    const QSizeF own = m_impl->svg ? m_impl->svg->viewBoxF().size() : QSizeF();
    if (own.isEmpty()) {
        draw(painter, target);
        return;
    }
    // For example, a 200 x 100 view box in a 50 x 50 target becomes 50 x 25, centred with 12.5
    // free above and below.
    const QSizeF size = own.scaled(target.size(), Qt::KeepAspectRatio);
    QRectF fitted(QPointF(), size);
    fitted.moveCenter(target.center());
    draw(painter, fitted);
}

}  // namespace pageobjects
