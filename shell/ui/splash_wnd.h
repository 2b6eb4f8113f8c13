#pragma once
// The splash window that covers start-up and login: a borderless picture
// centred on the desktop, the owner of the login window that stands on it. One
// exists at a time, published in c_pSplashWnd.

#include <QtGui/QPixmap>
#include <QtWidgets/QWidget>

class CSplashWnd : public QWidget {
public:
    // Whether splash screens are allowed; set once by the application object.
    static void EnableSplashScreen(bool enable);
    // Shows the splash over parent (may be null) unless not allowed or already shown.
    static void ShowSplashScreen(QWidget* parent);
    // Destroys the splash, unless a dialog it owns is still there.
    static void HideSplashScreen();
    static CSplashWnd* Current() { return c_pSplashWnd; }
    // Hides any splash and allows splash screens again (tests).
    static void Reset();

    ~CSplashWnd() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CSplashWnd();
    bool Create(QWidget* parent);

    QPixmap m_bitmap;
    static CSplashWnd* c_pSplashWnd;
    static bool c_bShowSplashWnd;
};

// The splash picture, drawn in code; a null pixmap means no splash.
QPixmap SplashBitmap();
