#pragma once
// Input through the X server, as a person's arrives: xdotool's XTest requests move
// the real pointer and press real buttons and keys, so the platform's own handling
// (its drag loop, the window manager's stacking and focus) sees them. Each call
// returns once the server has the request; the program then reads the events in
// its own time, so callers wait for what they expect with a bound.

#include <QtCore/QPoint>
#include <QtCore/QProcess>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtWidgets/QApplication>

namespace xinput {

inline bool Xdotool(const QStringList& arguments) {
    // The program's requests to the server go out before xdotool's input arrives.
    QApplication::processEvents();
    return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}

inline QStringList MoveArguments(QPoint global) {
    // Not --sync: it waits for ever when the pointer is there already. The server
    // takes the requests in order, so what follows happens at the new place.
    return {QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y())};
}

// Moves the pointer there and clicks at once: a tap.
inline bool Tap(QPoint global) {
    return Xdotool(MoveArguments(global) + QStringList{QStringLiteral("click"), QStringLiteral("1")});
}

inline bool MoveTo(QPoint global) {
    return Xdotool(MoveArguments(global));
}

inline bool Press(QPoint global) {
    return Xdotool(MoveArguments(global) + QStringList{QStringLiteral("mousedown"), QStringLiteral("1")});
}

inline bool Release() {
    return Xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
}

// A person's drag: press at from, move in steps to to, release. It runs beside the
// program (the platform's drag loop takes the events while it runs), so the caller
// waits for its outcome; the process is returned for the caller to wait for too.
inline QProcess* StartDrag(QPoint from, QPoint to, QObject* parent) {
    QStringList arguments =
        MoveArguments(from) + QStringList{QStringLiteral("mousedown"), QStringLiteral("1")};
    constexpr int kSteps = 6;
    for (int step = 1; step <= kSteps; ++step) {
        const QPoint at = from + (to - from) * step / kSteps;
        arguments << QStringLiteral("sleep") << QStringLiteral("0.05") << MoveArguments(at);
    }
    arguments << QStringLiteral("sleep") << QStringLiteral("0.05") << QStringLiteral("mouseup")
              << QStringLiteral("1");
    auto* process = new QProcess(parent);
    process->start(QStringLiteral("xdotool"), arguments);
    return process;
}

// A key by its X name ("Escape", "shift+F10").
inline bool Key(const QString& name) {
    return Xdotool({QStringLiteral("key"), name});
}

// The client windows bottom to top, as the window manager stacks them.
inline QList<quint64> Stacking() {
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"),
                {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")});
    QList<quint64> windows;
    if (!xprop.waitForFinished(5000))
        return windows;
    const QString text = QString::fromLatin1(xprop.readAllStandardOutput());
    const qsizetype hash = text.indexOf(QLatin1Char('#'));
    if (hash < 0)
        return windows;
    for (const QString& id : text.mid(hash + 1).split(QLatin1Char(','), Qt::SkipEmptyParts))
        windows << id.trimmed().toULongLong(nullptr, 16);
    return windows;
}

}  // namespace xinput
