#pragma once
// Keys as the platform delivers them to the window that has the keyboard, with
// the keyboard's place of the key and times: a key held down repeats as a release and a press at one
// time, marked as repeats when the platform recognises them and not marked as
// the X server's often arrive (scripts/x11-test shows the real ones), or as
// presses only (the X server with detectable auto-repeat, which reports each
// real press to the key filter before its event: ReportPressesTo).

#include "app/key_filter.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QString>
#include <QtGui/QKeyEvent>
#include <QtGui/QWindow>
#include <QtTest/QTest>

namespace testsupport {

class PlatformKeys {
public:
    explicit PlatformKeys(Qt::Key key)
        : m_key(key), m_text(key == Qt::Key_Space ? QStringLiteral(" ") : QString()) {}
    PlatformKeys(Qt::Key key, const QString& text) : m_key(key), m_text(text) {}

    // Each press of the key from now on reported to filter first, as the X
    // server reports a real press (not a repeat); null: none reported.
    void ReportPressesTo(app::KeyFilter* filter) { m_server = filter; }

    void Press(QWindow* window) {
        const quint64 at = Next();
        if (m_server)
            m_server->ServerPressed(ScanCode(), at);
        Send(window, QEvent::KeyPress, at, false);
    }
    void Release(QWindow* window) { Send(window, QEvent::KeyRelease, Next(), false); }
    // The key still held: times repeats, each a release and a press at one time.
    void Repeat(QWindow* window, int times, bool marked) {
        for (int i = 0; i < times; ++i) {
            const quint64 at = Next();
            Send(window, QEvent::KeyRelease, at, marked);
            Send(window, QEvent::KeyPress, at, marked);
        }
    }
    // The ways a held key repeats, each a number of times with the event loop
    // running between them as the keyboard's repeat interval lets it.
    enum class Pattern { Marked, Unmarked, PressesOnly };
    void Repeat(QWindow* window, int times, Pattern pattern) {
        for (int i = 0; i < times; ++i) {
            if (pattern == Pattern::PressesOnly)
                Send(window, QEvent::KeyPress, Next(), false);
            else
                Repeat(window, 1, pattern == Pattern::Marked);
            QTest::qWait(kRepeatIntervalMs);
        }
    }
    // The filter's server as the pattern has it: presses only come from one that
    // reports each real press (the filter is told so, and the presses reported),
    // the other patterns from one that sends pairs.
    void UseServerOf(app::KeyFilter& filter, Pattern pattern) {
        const bool reports = pattern == Pattern::PressesOnly;
        filter.SetServerReportsPresses(reports);
        m_server = reports ? &filter : nullptr;
    }
    // Long enough for a release held back to go out (or its press to take it back).
    static void Settle() { QTest::qWait(kRepeatIntervalMs); }
    static constexpr int kRepeatIntervalMs = 25;
    // The keyboard's clock moves on by ms before the next event.
    static void Pass(quint64 ms) { Clock() += ms; }

private:
    // One clock for all: a key's times never repeat.
    static quint64& Clock() {
        static quint64 time = 1000000000;  // apart from the times of QTest's events
        return time;
    }
    static quint64 Next() { return Clock() += 40; }
    void Send(QWindow* window, QEvent::Type type, quint64 at, bool marked) {
        QKeyEvent event(type, m_key, Qt::NoModifier, ScanCode(), 0, 0, m_text, marked);
        event.setTimestamp(at);
        QCoreApplication::sendEvent(window, &event);
    }

    // The key's place on the keyboard, as the platform names it.
    quint32 ScanCode() const { return 8 + (static_cast<quint32>(m_key) & 0xFF); }
    Qt::Key m_key;
    QString m_text;
    app::KeyFilter* m_server = nullptr;
};

}  // namespace testsupport
