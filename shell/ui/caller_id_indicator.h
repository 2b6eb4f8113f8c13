#pragma once
// The caller-ID pane of the status bar: a small picture, a server tower on red
// (the feature does not work) or on green (it works), with a balloon tip
// titled "Caller ID Status" that explains the state. Until SetStatus is first
// called it shows no picture and its tip has no text. Nothing sets a status yet.

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QTimer>
#include <QtGui/QPixmap>

class QEvent;
class QFrame;
class QLabel;

namespace shell {

class ConsoleStatusBar;

class CallerIdIndicator : public QObject {
    Q_OBJECT
public:
    static constexpr int kTipWidth = 200;
    static constexpr int kTipDelayMs = 750;
    static constexpr int kTipShowMs = 8000;

    explicit CallerIdIndicator(ConsoleStatusBar* statusBar);
    ~CallerIdIndicator() override;

    // Makes the pane window (14 x 16) and its tip; false without a status bar.
    bool Create();
    bool IsCreated() const { return m_bCreated; }
    QLabel* window() const { return m_pWindow; }

    // Passes a mouse event over the pane to the tip: every mouse event but
    // double clicks. Always true.
    bool RelayEvent(const QEvent* event);
    // good: the green picture and an information icon in the tip; otherwise
    // the red picture and a warning icon. text becomes the tip's text.
    void SetStatus(bool good, const QString& text);

    bool IsGood() const { return m_bGood; }
    QString TipTitle() const { return m_csTitle; }
    QString TipText() const { return m_csText; }
    // The tip window while it is shown, else null.
    QFrame* VisibleTip() const;
    // The number of mouse events the tip received.
    int RelayedEvents() const { return m_nRelayed; }
    // Shows the tip now (the end of its initial delay).
    void ShowTip();

    // The two pictures (16 x 14): the tower on red, and on green.
    static QPixmap FailedPicture();
    static QPixmap GoodPicture();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void HideTip();

    ConsoleStatusBar* m_pStatusBar;
    QLabel* m_pWindow = nullptr;
    QFrame* m_pTip = nullptr;
    QLabel* m_pTipIcon = nullptr;
    QLabel* m_pTipTitle = nullptr;
    QLabel* m_pTipText = nullptr;
    QTimer m_showTimer;
    QTimer m_hideTimer;
    bool m_bCreated = false;
    bool m_bHasStatus = false;
    bool m_bGood = false;
    int m_nRelayed = 0;
    QString m_csTitle;
    QString m_csText;
};

}  // namespace shell
