#pragma once
// The program's one filter of the keyboard, installed on the application so that
// it sees every key event before any widget does. It decides which press is an
// auto-repeat and which release is real (platform::KeyStrokes) and hands the
// controls the keyboard as they expect it: a press, its repeats marked as
// repeats, one release when the key is let go. Every control held by a key
// asks the event's repeat mark; a release it gets is the key's real one.
//
// - On an X server that grants it (app/server_key_reports.h), the server sends
//   a held key's repeats as presses alone and reports each press of a key on
//   the keyboard: every release is real and goes out at once, and a press the
//   server did not report is a repeat and goes on marked, however late.
// - Elsewhere a repeat's release (marked, or a release the press of the same
//   key at its time follows) reaches no control; a repeat's press not marked
//   goes on marked. A release not marked waits until the next event of the
//   keyboard or the mouse, or a few milliseconds, tell whether its press
//   follows; it then goes where it was going, or nowhere.
// - A key held from one window into another (the session ends while Space keys
//   a transmit) types nothing there: its repeats, the shortcuts they would run
//   and its release are dropped once the window its press went to has been
//   deactivated or hidden. A new press is always taken.
// What a held press started ends without the key: a held button is let go when
// it loses the focus, and the session's end lets go of every held press
// (shell::HeldPress).

#include "app/server_key_reports.h"
#include "platform/key_strokes.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QTimer>

#include <memory>
#include <vector>

class QKeyEvent;

namespace app {

class KeyFilter final : public QObject, public KeyReportSink {
public:
    // Installs itself on the application, which must exist.
    KeyFilter();
    ~KeyFilter() override;
    KeyFilter(const KeyFilter&) = delete;
    KeyFilter& operator=(const KeyFilter&) = delete;

    // What the platform's server tells of the keyboard (on X11 the reports of
    // app/server_key_reports.h; tests tell it too): whether it sends repeats as
    // presses alone and reports each press of a key on the keyboard, and such a
    // press, by the key's place on the keyboard and its time, before its event.
    void SetServerReportsPresses(bool reports) override;
    bool ServerReportsPresses() const;
    void ServerPressed(quint32 scanCode, quint64 time) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static quint64 KeyAt(quint32 scanCode);
    static platform::KeyStrokes::Stroke StrokeOf(const QKeyEvent& key);
    // True when the event is to be dropped.
    bool Pressed(QObject* watched, QKeyEvent& key);
    bool Released(QObject* watched, const QKeyEvent& key);
    // The held release goes where it was going, now: it was real.
    void DeliverHeldRelease();
    // Sends an event of the filter's own making, which it lets through.
    void SendOwn(QObject* receiver, QKeyEvent& event);

    platform::KeyStrokes m_strokes;
    // The release held back, and where it was going.
    std::unique_ptr<QKeyEvent> m_heldRelease;
    QPointer<QObject> m_heldReceiver;
    quint64 m_heldNumber = 0;  // tells a late wake-up from the wait of a newer release
    QTimer m_releaseWait;
    std::vector<const QEvent*> m_own;  // the filter's own events being delivered
    // The X server's reports, while the program has them; gone first.
    std::unique_ptr<ServerKeyReports> m_serverReports;
};

}  // namespace app
