#pragma once
// The keyboard as the console's controls take it: a key's press, its
// auto-repeats as presses marked as repeats, and one release when the key is
// really let go. A control held by a key (a transmit, a keypad digit, a line
// key) acts once from the press to that release.
//
// The platform does not always say so. KeyStrokes decides which press is a
// repeat and which release is real, by what the platform's server tells
// (Server):
// - Presses reported (the X server with detectable auto-repeat and raw key
//   events): a held key repeats as presses alone, so every release is real and
//   goes out at once; and the server reports each press of a key on the
//   keyboard, whichever window or program has the keyboard. A press is new
//   exactly when the server reported the key's press at its keyboard time;
//   every other press is a repeat, however late it comes.
// - Pairs (any other platform): a held key repeats as a release and a press
//   at one keyboard time, which the platform marks as repeats only when it has
//   read the press by the time it hands on the release (on X11 a busy machine
//   often has not). A release that may be a repeat's is held back until the
//   press of the same key at the same time (a repeat: the release never
//   happened) or anything else of the keyboard or the mouse (it was real)
//   comes, or until a few milliseconds have passed (it was real). The caller
//   keeps the held event and delivers it when told. A press at another time is
//   new: two taps stay two, and a key whose release went to another program is
//   taken again at its next press.
//
// It also keeps a key held from one window into the next out of that one: once
// the window a key's press went to is deactivated or hidden, the key's repeats
// and its release are dropped, so Space held on a transmit when the session
// ends types nothing into the login window. A repeat of a key whose press the
// program never had (held down from another program) is dropped too. A new
// press is always taken.
//
// Keys made by the program (no keyboard time) are taken as they are: their
// presses are repeats only when marked, their releases are never held.
//
// No widget: the caller names keys and windows by numbers.

#include <QtCore/QHash>
#include <QtCore/QtGlobal>

#include <deque>
#include <optional>
#include <utility>

namespace platform {

class KeyStrokes {
public:
    using Window = quintptr;  // a top-level window, 0 for none

    // How long a release waits for its repeat's press (ms), where the server
    // sends pairs. The press follows its release at once from the server;
    // measured on a machine with every core busy, it reached the program at
    // most 2.5 ms after the release.
    static constexpr int kReleaseWaitMs = 8;
    // How long a reported press is kept for its event (ms of the keyboard's
    // clock), and how many at most: the server reports the presses of keys typed
    // into other programs too, whose events never come here.
    static constexpr quint64 kReportKeptMs = 60000;
    static constexpr size_t kReportsKept = 4096;

    enum class Server {
        Pairs,            // repeats as a release and a press at one time
        PressesReported,  // repeats as presses alone; every keyboard press reported
    };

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

    // Pairs until told otherwise. A release held when the server changes is
    // left for the caller to deliver (HeldReleaseGoesFirst answers true).
    void SetServer(Server server) { m_server = server; }
    Server CurrentServer() const { return m_server; }
    // The server reports that the key was pressed on the keyboard at time; its
    // press event comes later (PressesReported).
    void PressReported(quint64 key, quint64 time);

    // A press reaching window. A press is asked about again at each of its
    // receivers (its shortcut's check, the platform's window, the widget with
    // the focus): a keyboard press is known again by its time and gets the same
    // answer. A press of the key whose release is held, at its time, takes that
    // release back.
    Press Pressed(const Stroke& stroke, Window window);
    Release Released(const Stroke& stroke);

    // True when a release is held and the event that comes now (a press when
    // press, else a release) is no press that takes it back: the held release
    // was real and goes out first. Before a mouse button or a window's leaving
    // the caller delivers it as well.
    bool HeldReleaseGoesFirst(const Stroke& next, bool press) const;
    // The key whose release is held, if any.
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

    bool IsRepeat(const Key* key, const Stroke& stroke) const;
    bool WasReported(const Stroke& stroke) const;
    static Press Answer(Key& key, const Stroke& stroke, Press answer);

    Server m_server = Server::Pairs;
    QHash<quint64, Key> m_keys;
    std::optional<quint64> m_heldKey;
    // The reported presses (key, time) kept, oldest first.
    std::deque<std::pair<quint64, quint64>> m_reported;
};

}  // namespace platform
