#pragma once
// Keys held from one window into the next: a key pressed in a window that then
// loses the activation or goes away (the session ends while Space keys a
// transmit, a press opens a dialog) types nothing into the window that takes
// the keyboard after it. The program watches every key event before any widget
// sees it, remembers for each key the window its press went to, and drops the
// key's auto-repeats (and the shortcuts they would run) and its release once
// that window has been deactivated or hidden since the press. A press made in
// the window the keyboard is in now is never touched, nor is anything of a key
// whose window kept the activation: a press and release within one window (the
// focus moving between its controls included), Alt and the menu bar, and the
// modifiers work as before. What the held press itself started ends without
// the key: a held button is let go when it loses the focus, and the session's
// end lets go of every held press (shell::HeldPress).
//
// An auto-repeat is a press marked as one or, as the X server sends them, a
// release and a press of the key at the same time, which the platform does not
// always mark.

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QPointer>

class QKeyEvent;
class QWidget;

namespace app {

class StaleKeyFilter final : public QObject {
public:
    // Installs itself on the application, which must exist.
    StaleKeyFilter();
    ~StaleKeyFilter() override;
    StaleKeyFilter(const StaleKeyFilter&) = delete;
    StaleKeyFilter& operator=(const StaleKeyFilter&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Key {
        QPointer<QWidget> window;  // where its press went
        bool stale = false;        // that window lost the activation or went away since
        bool down = false;
        quint64 pressedAt = 0;  // the keyboard's times of its last press and release (0: none)
        quint64 releasedAt = 0;
    };
    // A key by its place on the keyboard where the platform says (the key code
    // changes with the modifiers between press and release), else by its code.
    static quint64 KeyId(const QKeyEvent& key);
    // The keyboard's time of the event; 0 for one made by the program (no key of
    // the keyboard named), whose times may be alike for different presses.
    static quint64 KeyboardTime(const QKeyEvent& key);
    void WindowLeft(const QWidget* window);
    // True when the key event is to be dropped.
    bool Pressed(QObject* watched, const QKeyEvent& key);
    bool Released(const QKeyEvent& key);

    QHash<quint64, Key> m_keys;
};

}  // namespace app
