#include "shell/ui/splash_wnd.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>
#include <QtGui/QScreen>

CSplashWnd* CSplashWnd::c_pSplashWnd = nullptr;
bool CSplashWnd::c_bShowSplashWnd = true;

QPixmap SplashBitmap() {
    QPixmap pixmap(480, 280);
    pixmap.fill(Qt::black);
    QPainter p(&pixmap);
    QLinearGradient gradient(0, 0, 0, pixmap.height());
    gradient.setColorAt(0, QColor(0x1C, 0x2B, 0x3A));
    gradient.setColorAt(1, QColor(0x0B, 0x12, 0x1A));
    p.fillRect(pixmap.rect(), gradient);
    p.setPen(QColor(0x3C, 0xB3, 0x71));
    p.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
    p.setPen(Qt::white);
    QFont title = p.font();
    title.setPointSize(20);
    title.setBold(true);
    p.setFont(title);
    p.drawText(pixmap.rect().adjusted(0, 0, 0, -40), Qt::AlignCenter, QStringLiteral("Tavro Veyra"));
    QFont sub = p.font();
    sub.setPointSize(11);
    sub.setBold(false);
    p.setFont(sub);
    p.drawText(pixmap.rect().adjusted(0, 50, 0, 0), Qt::AlignCenter, QStringLiteral("Dispatch Console"));
    return pixmap;
}

CSplashWnd::CSplashWnd() = default;

CSplashWnd::~CSplashWnd() {
    if (c_pSplashWnd == this)
        c_pSplashWnd = nullptr;
}

void CSplashWnd::EnableSplashScreen(bool enable) {
    c_bShowSplashWnd = enable;
}

void CSplashWnd::ShowSplashScreen(QWidget* parent) {
    if (!c_bShowSplashWnd || c_pSplashWnd)
        return;
    auto* splash = new CSplashWnd;
    c_pSplashWnd = splash;
    if (!splash->Create(parent))
        delete splash;
}

bool CSplashWnd::Create(QWidget* parent) {
    m_bitmap = SplashBitmap();
    if (m_bitmap.isNull())
        return false;
    // A parent makes the splash its owned top-level window, deleted with it.
    setParent(parent ? parent->window() : nullptr, Qt::SplashScreen | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::ArrowCursor);
    setFixedSize(m_bitmap.size());
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect r(QPoint(0, 0), size());
        r.moveCenter(screen->availableGeometry().center());
        move(r.topLeft());
    }
    show();
    repaint();
    return true;
}

void CSplashWnd::HideSplashScreen() {
    if (c_pSplashWnd)
        delete c_pSplashWnd;
}

void CSplashWnd::Reset() {
    HideSplashScreen();
    c_bShowSplashWnd = true;
}

void CSplashWnd::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawPixmap(0, 0, m_bitmap);
}
