#pragma once
// The keyboard as the console's controls take it: a key's press, its
// auto-repeats as presses marked as repeats, and one release when the key is
// really let go. A control held by a key (a transmit, a keypad digit, a line
// key) acts once from the press to that release.
//
// The platform does not always say so. On X11 a held key repeats as a release
// and a press at one time, which Qt marks as repeats only when it has read the
// press by the time it hands on the release (a busy machine often has not); a
// server with detectable auto-repeat sends presses only. KeyStrokes decides,
// from the order and the keyboard's times of the events, which press is a
// repeat and which release is real: a release that may be a repeat's is held
// back until the press of the same key (a repeat: the release never happened)
// or anything else of the keyboard or the mouse (it was real) comes, or until
// a few milliseconds have passed (it was real). The caller keeps the held event
// and delivers it when told.
//
// It also keeps a key held from one window into the next out of that one: once
// the window a key's press went to is deactivated or hidden, the key's repeats
// and its release are dropped, so Space held on a transmit when the session
// ends types nothing into the login window. A new press is always taken.
//
// Keys made by the program (no keyboard time) are taken as they are: their
// presses are repeats only when marked, their releases are never held.
//
// No widget: the caller names keys and windows by numbers.

#include <QtCore/QHash>
#include <QtCore/QtGlobal>

#include <optional>

namespace platform {

class KeyStrokes {
public:
    using Window = quintptr;  // a top-level window, 0 for none

    // How long a release waits for its repeat's press (ms). The press follows its
    // release at once from the server; measured on a machine with every core
    // busy, it reached the program at most 2.5 ms after the release.
    static constexpr int kReleaseWaitMs = 8;
    // The longest a held key goes between two presses of a server that sends
    // presses only (the keyboard's repeat delay); a press of a key thought down
    // that comes later is a new one, whose release went to another program.
    static constexpr quint64 kRepeatGapMs = 1100;

    struct Stroke {
        quint64 key = 0;      // the key: its place on the keyboard where known, else its code
        quint64 time = 0;     // the keyboard's time in ms; 0 for a key made by the program
        bool marked = false;  // the platform marked it as an auto-repeat
    };

    enum class Press {
        New,      // a new press, for the window it reaches
        Repeat,   // an auto-repeat of the held key: it goes on marked as one
        Dropped,  // an auto-repeat of a key whose window was left: dropped with its shortcut
    };
    enum class Release {
        Deliver,  // the key's real release
        Hold,     // maybe a repeat's: the caller keeps it until ReleaseHeld or a press takes it back
        Drop,     // a repeat's release, or the release of a key whose window was left
    };

    // A press reaching window. A press is asked about again at each of its
    // receivers (its shortcut's check, the platform's window, the widget with
    // the focus): a keyboard press is known again by its time and gets the same
    // answer. A press of the key whose release is held takes that release back.
    Press Pressed(const Stroke& stroke, Window window);
    Release Released(const Stroke& stroke);

    // The key whose release is held, if any. Before any other key's event, a
    // mouse button or a window's leaving, the caller delivers the held release.
    std::optional<quint64> HeldKey() const;
    // The held release was real: the key is up. False when none is held.
    bool ReleaseHeld();

    // The window was deactivated or hidden: the keys pressed in it (and those
    // held since before any window had them) are stale until pressed anew, and
    // a release held for one of them is dropped (HeldKey then answers none).
    void WindowLeft(Window window);

private:
    struct Key {
        Window window = 0;  // where its press went
        bool stale = false;
        bool down = false;
        quint64 pressedAt = 0;      // keyboard time of its last press or repeat
        quint64 releasedAt = 0;     // keyboard time of its last release
        Press answer = Press::New;  // the answer given to that press
    };

    Press Answer(Key& key, const Stroke& stroke, Press answer);

    QHash<quint64, Key> m_keys;
    std::optional<quint64> m_heldKey;
};

}  // namespace platform
