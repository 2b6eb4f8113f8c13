#include "shell/ui/splash_wnd.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QGuiApplication>
#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>
#include <QtGui/QScreen>
#include <QtWidgets/QDialog>

#include <algorithm>

CSplashWnd* CSplashWnd::c_pSplashWnd = nullptr;
bool CSplashWnd::c_bShowSplashWnd = true;

QPixmap SplashBitmap() {
    // The login window stands over the middle of the splash (both are centred on
    // the screen), so the texts stand in the band above it, which stays in sight
    // also while the login window lists the configurations.
    constexpr int kWidth = 640;
    constexpr int kHeight = 480;
    constexpr int kTextBand = 60;
    QPixmap pixmap(kWidth, kHeight);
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
    QFont sub = p.font();
    sub.setPointSize(11);
    sub.setBold(false);
    const int titleHeight = QFontMetrics(title).height();
    const int subHeight = QFontMetrics(sub).height();
    const int top = std::max(0, (kTextBand - titleHeight - subHeight) / 2);
    p.setFont(title);
    p.drawText(QRect(0, top, kWidth, titleHeight), Qt::AlignCenter, QStringLiteral("Tavro Veyra"));
    p.setFont(sub);
    p.drawText(QRect(0, top + titleHeight, kWidth, subHeight), Qt::AlignCenter,
               QStringLiteral("Dispatch Console"));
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
    // The login window stands on the splash: while one it owns is still there,
    // the end of the login that runs it takes the splash away, never this call,
    // which would take the window with it.
    if (c_pSplashWnd && !c_pSplashWnd->findChild<QDialog*>(QString(), Qt::FindDirectChildrenOnly))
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
