/*
 * Base widget for the objects on a page: it keeps a position in millimetres, starts drags and
 * offers font-fitting helpers. SetLogicalPosition converts millimetres to pixels at the zoom of
 * the parent page. The mouse handlers share m_dragFrom, which is set while a left press may still
 * become a drag. ShrinkFontToFit works through GetLogFont and CreateFontIndirect, which translate
 * between a QFont and a width and height in pixels.
 */
#include "shell/ui/page_object.h"

#include "foundation/syserrx.h"
#include "shell/page_coordinate_scaler.h"
#include "shell/page_object_drag.h"
#include "shell/ui/resource_page.h"
#include "shell/window_message.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>

namespace {

// Failed font operations are logged under the page-object module's name and lines.
constexpr char kSource[] = "Pageobj";

void LogFontFailure(unsigned line, const char* text) {
    syserr::Log(kSource, line, QString::fromLatin1(text));
}

QSize TextExtent(const QFont& font, const QString& text) {
    const QFontMetrics metrics(font);
    return QSize(metrics.horizontalAdvance(text), metrics.height());
}

// The average character width of the font at its natural width.
int NaturalWidth(QFont font) {
    font.setStretch(QFont::AnyStretch);
    // At least 1, because CreateFontIndirect divides by this value.
    return std::max(1, QFontMetrics(font).averageCharWidth());
}

}  // namespace

PageObject::PageObject(QWidget* parent) : QWidget(parent) {}

PageObject::~PageObject() = default;

QColor PageObject::GetBackColor() const {
    return QApplication::palette().color(QPalette::Button);
}

QColor PageObject::GetAltColor() const {
    return QApplication::palette().color(QPalette::Button);
}

ResourcePage* PageObject::Page() const {
    return qobject_cast<ResourcePage*>(parentWidget());
}

// Gives no zoom when the parent is not a ResourcePage, which lets the scaler tell that case from a
// real zoom.
std::optional<int> PageObject::PageZoom() const {
    if (const ResourcePage* page = Page())
        return page->GetZoom();
    return std::nullopt;
}

void PageObject::SetLogicalPosition(QPoint mm) {
    m_position = mm;
    QPoint pixels = mm;
    if (TAVRO_VERIFY(g_pPageScaler))
        g_pPageScaler->MmToPixelsForObject(PageZoom(), pixels);
    move(pixels);
    update();
}

void PageObject::StartDrag() {
    // Posted rather than run here, so the mouse handler returns before the drag is dealt with.
    shell::PostToMainWindow(WM_PAGEOBJECTDRAG, 1, 0,
                            shell::MakePayload(shell::PageObjectDragData{this, parentWidget(), nullptr}));
}

void PageObject::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        ArmDrag(event->position().toPoint());
    QWidget::mousePressEvent(event);
}

void PageObject::mouseMoveEvent(QMouseEvent* event) {
    // The release may have gone elsewhere; a move without the left button disarms the drag.
    if (m_dragFrom && !(event->buttons() & Qt::LeftButton))
        m_dragFrom.reset();
    if (m_dragFrom &&
        (event->position().toPoint() - *m_dragFrom).manhattanLength() >= QApplication::startDragDistance()) {
        // Disarmed before starting, so one press starts at most one drag.
        m_dragFrom.reset();
        StartDrag();
    }
    QWidget::mouseMoveEvent(event);
}

void PageObject::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        m_dragFrom.reset();
    QWidget::mouseReleaseEvent(event);
}

void PageObject::paintEvent(QPaintEvent* event) {
    Q_UNUSED(event);
    QPainter painter(this);
    painter.fillRect(rect(), GetBackColor());
}

bool PageObject::GetLogFont(const QFont& font, LogicalFontSize* size) {
    int height = font.pixelSize();
    // pixelSize() is -1 for a font set in points; the height then comes from its metrics.
    if (height <= 0)
        height = QFontMetrics(font).height();
    if (height <= 0)
        return false;
    // A font made with a width keeps it, also when it equals the natural one
    // (stretch 100); only a font without one reads as width 0.
    int width = 0;
    // Adding 50 rounds to the nearest pixel: natural width 7 at stretch 110 gives 820 / 100 = 8.
    if (font.stretch() != QFont::AnyStretch)
        width = (NaturalWidth(font) * font.stretch() + 50) / 100;
    *size = LogicalFontSize{width, height};
    return true;
}

bool PageObject::CreateFontIndirect(const QFont& base, const LogicalFontSize& size, QFont* out) {
    if (size.height < 1)
        return false;
    QFont font = base;
    font.setPixelSize(size.height);
    if (size.width <= 0) {
        font.setStretch(QFont::AnyStretch);
    } else {
        // Measured after the new pixel size is set, since the natural width depends on the height.
        // A width of 12 over a natural 8 gives stretch 150.
        const int natural = NaturalWidth(font);
        font.setStretch(std::clamp(size.width * 100 / natural, 1, 4000));
    }
    *out = font;
    return true;
}

// Returns true if the text fits already, leaving fitted untouched. False means the size was
// reduced, and fitted then receives the last size tried.
bool PageObject::ShrinkFontToFit(const QFont& font, const QString& text, bool byWidth, QSize available,
                                 LogicalFontSize* fitted) {
    const auto tooLarge = [&](const QSize& extent) {
        return byWidth ? extent.width() > available.width() : extent.height() > available.height();
    };
    if (!tooLarge(TextExtent(font, text)))
        return true;

    LogicalFontSize logical;
    if (!GetLogFont(font, &logical))
        LogFontFailure(300, "Assertion failure: font->GetLogFont (&logfont)");
    QFont working = font;
    if (!CreateFontIndirect(font, logical, &working))
        LogFontFailure(302, "Assertion failure: fontTemp->CreateFontIndirect (&logfont)");

    QSize extent;
    do {
        if (!GetLogFont(working, &logical))
            LogFontFailure(306, "Assertion failure: fontTemp->GetLogFont (&logfont)");
        if (byWidth)
            --logical.width;
        else
            --logical.height;
        // Each try starts from the original font, so only the size differs between steps. The loop
        // also ends when width or height is down to 1, so the last size may still be too large.
        if (!CreateFontIndirect(font, logical, &working))
            LogFontFailure(313, "Assertion failure: fontTemp->CreateFontIndirect (&logfont)");
        extent = TextExtent(working, text);
    } while (logical.width > 1 && logical.height > 1 && tooLarge(extent));

    if (fitted)
        *fitted = logical;
    return false;
}
