#include "shell/ui/caption_width.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLayout>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// A title bar is about one and a half lines of its font high, and its icon
// and each of its buttons about as wide as the bar is high.
constexpr double kCaptionButtonLines = 1.5;
// A side of the bar holds up to three buttons (minimise, maximise, close; a
// window manager may show all three on a dialog, as openbox does) and the
// other the window's icon, and a window manager that centres the caption
// (openbox does) keeps the fuller side's room on both: six buttons' room.
constexpr int kCaptionButtons = 6;
// The frame's edges beside a window, on each side.
constexpr int kFrameEdge = 10;

}  // namespace

namespace shell {

int CaptionWidth(const QString& caption) {
    // The font the platform gives title bars (Qt's message box measures its
    // caption in it too), or the application's where it gives none.
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const QFontMetricsF metrics(font);
    const double buttons = kCaptionButtons * kCaptionButtonLines * metrics.height();
    return static_cast<int>(std::ceil(metrics.horizontalAdvance(caption) + buttons));
}

int WorkAreaWidth(const QWidget* parent) {
    const QWidget* over = parent ? parent->window() : nullptr;
    const QScreen* screen = over ? over->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return std::numeric_limits<int>::max();
    return std::max(0, screen->availableGeometry().width() - 2 * kFrameEdge);
}

int WidthForCaption(int width, const QString& caption, const QWidget* parent) {
    return std::max(width, std::min(CaptionWidth(caption), WorkAreaWidth(parent)));
}

QSpacerItem* NewCaptionRow(const QString& caption, const QWidget* parent, const QLayout* layout) {
    const QMargins margins = layout->contentsMargins();
    const int width = std::max(0, WidthForCaption(0, caption, parent) - margins.left() - margins.right());
    return new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
}

}  // namespace shell
