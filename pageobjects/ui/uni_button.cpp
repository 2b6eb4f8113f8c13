/*
 * Draws and tracks a push button cut to a span region. The functions that set a shape end in
 * TakeRegion, which keeps the region in button coordinates and marks the state faces stale.
 * Changes of colour, font or palette also only set m_bStale; the next paintEvent renders the faces
 * again and copies the one CurrentState picks. Mouse moves drive m_bHover, while OnPress and
 * OnRelease drive m_bPushed, which freezes hover in between.
 */
#include "pageobjects/ui/uni_button.h"

#include "pageobjects/ui/frame_colours.h"
#include "shell/ui/color_ref.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QRegion>
#include <QtWidgets/QApplication>

using pageobjects::GdiRect;
using pageobjects::SpanRegion;
using pageobjects::UniButtonState;

CUniButton::CUniButton(bool ownState, QWidget* parent) : HoldOffButton(ownState, parent) {
    const ColorRef face = shell::FromQColor(palette().color(QPalette::Button));
    m_colours = pageobjects::MakeUniButtonColours(face, face, face, face);
    m_colours.focus = face;  // until colours are set, every state shows the face
    // Without tracking Qt sends moves only while a mouse button is held, and mouseMoveEvent could
    // not turn hover on.
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover, false);
}

CUniButton::~CUniButton() = default;

bool CUniButton::Create(const QString& caption, int x, int y, const SpanRegion& region, int controlId,
                        int edgeWidth, ColorRef normal, ColorRef pressed, ColorRef hover, ColorRef disabled) {
    // Storing the edge width and colours does not mark the faces stale here; TakeRegion does that
    // at the end of CreateWithRegion.
    m_nEdgeWidth = edgeWidth;
    m_colours = pageobjects::MakeUniButtonColours(normal, pressed, hover, disabled);
    return CreateWithRegion(caption, x, y, region, controlId);
}

bool CUniButton::CreateWithRegion(const QString& caption, int x, int y, const SpanRegion& region,
                                  int controlId) {
    setText(caption);
    setControlId(controlId);
    const GdiRect box = region.BoundingRect();
    // The shape goes to the origin and the window takes over the offset: a box at (40, 10) created
    // with x = 5, y = 5 is shifted by (-40, -10), and the window stands at (45, 15).
    TakeRegion(region.Translated(-box.left, -box.top));
    setGeometry(box.translated(x, y).toQRect());
    return true;
}

void CUniButton::SetButtonRegion(const SpanRegion& region) {
    const GdiRect box = region.BoundingRect();
    setGeometry(box.toQRect());
    TakeRegion(region.Translated(-box.left, -box.top));
    update();
}

void CUniButton::TakeRegion(const SpanRegion& region) {
    m_hRegion = region;
    const GdiRect box = region.BoundingRect();
    // Whole-pixel centre, used to place the caption: a shape 25 wide and 14 high at the origin
    // gives (12, 7).
    m_nCentreX = box.left + box.width() / 2;
    m_nCentreY = box.top + box.height() / 2;
    m_bStale = true;
    // The window is cut to the shape: outside it the button neither draws nor
    // takes the mouse. (An empty shape leaves a window of no size.)
    setMask(pageobjects::ToQRegion(region));
}

void CUniButton::SetPicture(const pageobjects::Picture& picture) {
    m_hPicture = picture;
    update();
}

void CUniButton::SetStateColours(ColorRef normal, ColorRef pressed, ColorRef hover, ColorRef disabled) {
    m_colours = pageobjects::MakeUniButtonColours(normal, pressed, hover, disabled);
    m_bStale = true;
    update();
}

bool CUniButton::OnPress() {
    // A press the base turns down leaves m_bPushed as it was, so hover is not frozen by it.
    if (!HoldOffButton::OnPress())
        return false;
    m_bPushed = true;
    return true;
}

bool CUniButton::OnRelease() {
    if (!HoldOffButton::OnRelease())
        return false;
    m_bPushed = false;
    return true;
}

// --- hover ---------------------------------------------------------------------------

bool CUniButton::IsMouseOver(const QPoint& point) const {
    // The widget of this window under the point (shapes respected) is this button.
    const QWidget* top = window();
    // childAt looks only at children and never returns the window itself, so a button that is its
    // own window tests its region instead. For a child button, a sibling lying on top of it wins.
    const bool over = top == this ? m_hRegion.Contains(point) : top->childAt(mapTo(top, point)) == this;
    return over && (m_bTrackAlways || QApplication::activeWindow() != nullptr);
}

void CUniButton::SetHover(bool hover) {
    // Moves arrive in quick succession; only a real change of hover costs a repaint.
    if (hover == m_bHover)
        return;
    m_bHover = hover;
    update();
}

void CUniButton::mouseMoveEvent(QMouseEvent* event) {
    if (!m_bPushed)
        SetHover(IsMouseOver(event->position().toPoint()));
    HoldOffButton::mouseMoveEvent(event);
}

void CUniButton::leaveEvent(QEvent* event) {
    // A pushed button keeps its hover state until it is released.
    if (!m_bPushed)
        SetHover(false);
    HoldOffButton::leaveEvent(event);
}

void CUniButton::focusOutEvent(QFocusEvent* event) {
    // Once focus is gone the release may not be reported here, and a flag left set would keep
    // hover frozen.
    m_bPushed = false;
    HoldOffButton::focusOutEvent(event);
}

// Only the rendered faces are dropped; the state colours in m_colours stay as they were set.
void CUniButton::changeEvent(QEvent* event) {
    // The faces carry the system colours of the edge and the caption's font.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange)
        m_bStale = true;
    HoldOffButton::changeEvent(event);
}

void CUniButton::hideEvent(QHideEvent* event) {
    // A hidden button (its page is not shown) keeps no faces: they are drawn
    // again when it is next painted. With every page of a large configuration
    // shown once, faces kept for hidden pages were most of the program's memory.
    m_stateBitmaps = {};
    // Must go together with the clearing above: with the flag unset, paintEvent would find null
    // images and draw no face.
    m_bStale = true;
    HoldOffButton::hideEvent(event);
}

// Qt asks this before it treats a mouse press as a click on the button; the shape decides, not the
// bounding rectangle.
bool CUniButton::hitButton(const QPoint& pos) const {
    return m_hRegion.Contains(pos);
}

// --- drawing -------------------------------------------------------------------------

UniButtonState CUniButton::CurrentState() const {
    // The pressed face follows Qt's isDown(), not m_bPushed, which serves only to freeze hover.
    return pageobjects::ChooseUniButtonState(!isEnabled(), isDown(), m_bHover, hasFocus());
}

// Renders a face for every state at the button's current size, stored at the index paintEvent
// reads by state. Needs the final geometry and region, which is why it runs from paintEvent and
// not from the setters.
void CUniButton::BuildStateBitmaps() {
    for (int s = 0; s < pageobjects::kUniButtonStateCount; ++s) {
        const auto state = static_cast<UniButtonState>(s);
        const pageobjects::UniButtonRendering how = pageobjects::RenderingOf(state);
        m_stateBitmaps[static_cast<std::size_t>(s)] =
            RenderStateBitmap(m_colours.Of(state), how.enabled, how.pressed);
    }
    m_bStale = false;
    ++m_renderCount;
}

QImage CUniButton::RenderStateBitmap(ColorRef colour, bool enabled, bool pressed) {
    // A button of no size gets null images, which paintEvent skips.
    if (width() <= 0 || height() <= 0)
        return QImage();
    QImage image(size(), QImage::Format_RGB32);
    // The format has no alpha, so pixels outside the shape stay black; paintEvent clips to the
    // region when it copies the face.
    image.fill(Qt::black);
    QPainter painter(&image);
    const QColor face = shell::ToQColor(colour);
    for (const GdiRect& r : m_hRegion.Rects())
        painter.fillRect(r.toQRect(), face);
    if (m_hPicture.isNull())
        DrawCaption(painter, enabled, pressed);
    // Drawn last, so the edge lies over the face colour and over a caption that reaches it.
    DrawRegionFrame(painter, m_hRegion, pressed);
    return image;
}

void CUniButton::DrawRegionFrame(QPainter& painter, const SpanRegion& region, bool pressed) {
    FillBands(painter, region, pageobjects::UniButtonBands(m_nEdgeWidth, pressed));
}

void CUniButton::FillBands(QPainter& painter, const SpanRegion& shape,
                           const std::vector<pageobjects::EdgeBand>& bands) const {
    for (const pageobjects::BandRegion& band : pageobjects::EdgeBandRegions(shape, bands)) {
        // Band colours come from the palette, one reason why a palette change makes the faces
        // stale.
        const QColor colour = pageobjects::FrameQColor(palette(), band.colour);
        for (const GdiRect& r : band.region.Rects())
            painter.fillRect(r.toQRect(), colour);
    }
}

void CUniButton::DrawCaption(QPainter& painter, bool enabled, bool pressed) const {
    const QString caption = text();
    if (caption.isEmpty())
        return;
    // Crisp glyphs, so that the embossed caption shows both of its colours.
    QFont captionFont = font();
    captionFont.setStyleStrategy(QFont::NoAntialias);
    painter.setFont(captionFont);
    const QFontMetrics metrics(captionFont);
    int x = m_nCentreX;
    // y is the bottom of the text line: with the centre at (20, 15) and a font height of 12 the
    // line spans 9 to 21. Pressed with an edge width of 2, it moves to x = 22 and bottom 23.
    int y = m_nCentreY + metrics.height() / 2;
    if (pressed) {
        x += m_nEdgeWidth;
        y += m_nEdgeWidth;
    }
    // Centred on x, its bottom on y.
    auto draw = [&](int px, int py, const QColor& colour) {
        painter.setPen(colour);
        // The box is twice the larger width, so a caption wider than the button is still centred
        // and not cut by drawText: a button 40 wide with a caption of 55 gets a box of 110
        // starting at px - 55.
        const int half = std::max(width(), metrics.horizontalAdvance(caption));
        painter.drawText(QRect(px - half, py - metrics.height(), 2 * half, metrics.height()),
                         Qt::AlignHCenter | Qt::AlignBottom, caption);
    };
    if (enabled) {
        draw(x, y, palette().color(QPalette::ButtonText));
    } else {
        // Embossed: highlight one pixel down and right, shadow on top.
        draw(x + 1, y + 1, palette().color(QPalette::Light));
        draw(x, y, palette().color(QPalette::Dark));
    }
}

void CUniButton::paintEvent(QPaintEvent*) {
    if (m_bStale)
        BuildStateBitmaps();
    QPainter painter(this);
    const QImage& face = m_stateBitmaps[static_cast<std::size_t>(CurrentState())];
    painter.setClipRegion(pageobjects::ToQRegion(m_hRegion));
    if (!face.isNull())
        painter.drawImage(0, 0, face);
    painter.setClipping(false);
    // The picture is not part of the stored faces but drawn over them on each paint, so its
    // pressed shift is applied here and a new picture needs no rendering of the faces.
    // AdjustContentRect lets a derived button move or shrink it; an empty result draws nothing.
    if (!m_hPicture.isNull()) {
        GdiRect content = AdjustContentRect(GdiRect::fromQRect(rect()));
        if (isDown())
            content = content.translated(pageobjects::kPressedContentShift.x(),
                                         pageobjects::kPressedContentShift.y());
        if (!content.isEmpty())
            m_hPicture.draw(painter, QRectF(content.toQRect()));
    }
}
