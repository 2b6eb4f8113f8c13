#pragma once
// An immutable picture that draws itself stretched into any rectangle: an SVG
// file of the picture folder, or a drawing made in code. Copies share one
// picture; the empty picture draws nothing.

#include <QtCore/QRectF>
#include <QtCore/QString>

#include <functional>
#include <memory>

class QPainter;
class QSvgRenderer;

namespace pageobjects {

class Picture {
public:
    using Drawing = std::function<void(QPainter& painter, const QRectF& target)>;

    Picture() = default;  // the empty picture

    // The SVG file at path; the empty picture when the file is missing or no valid SVG.
    static Picture fromSvgFile(const QString& path);
    // SVG text held in memory; the empty picture when it is no valid SVG.
    static Picture fromSvgData(const QByteArray& svg);
    // A picture drawn by code into the target rectangle; an empty function gives the empty picture.
    static Picture fromDrawing(Drawing drawing);

    bool isNull() const { return !m_impl; }
    explicit operator bool() const { return !isNull(); }

    // Draws the picture stretched to fill target; nothing for the empty picture.
    void draw(QPainter& painter, const QRectF& target) const;
    // Draws the picture as large as fits in target, keeping its own proportions, centred;
    // a picture without proportions of its own (drawn by code) fills target.
    void drawFitted(QPainter& painter, const QRectF& target) const;

    // Both refer to the same loaded picture (or both are empty).
    bool sharesWith(const Picture& other) const { return m_impl == other.m_impl; }

private:
    struct Impl;
    explicit Picture(std::shared_ptr<const Impl> impl) : m_impl(std::move(impl)) {}
    std::shared_ptr<const Impl> m_impl;
};

}  // namespace pageobjects
