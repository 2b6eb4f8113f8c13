#pragma once
// What the X server can tell the key filter (app/key_filter.h) of the keyboard,
// asked for on the program's own X connection (Qt's):
// - XKB's detectable auto-repeat, a flag of the connection: the server sends a
//   held key's repeats as presses alone, with no release before each, so every
//   release it sends is the key's real one;
// - XInput 2's raw key presses, selected on the root window: the server
//   reports each press of a key on the keyboard, whichever window or program
//   has the keyboard, before the press event that goes to the focus; an
//   auto-repeat is no such press. A key event sent by another client
//   (SendEvent) is reported as it comes, being no repeat either.
// Only when the server grants both does the filter decide by them
// (KeyFilter::SetServerReportsPresses); otherwise, and where the program runs
// on no X server (or was built without the X libraries), it holds an unmarked
// release back as before. At their end both are taken back.

#include <QtCore/QtGlobal>

#include <memory>

namespace app {

// Where the reports go: the key filter.
class KeyReportSink {
public:
    // Whether the server sends repeats as presses alone and reports each press.
    virtual void SetServerReportsPresses(bool reports) = 0;
    // A press of the key at its place on the keyboard (the X key code), at the
    // keyboard's time, before the press event comes.
    virtual void ServerPressed(quint32 scanCode, quint64 time) = 0;

protected:
    ~KeyReportSink() = default;
};

// Taken back when it goes.
class ServerKeyReports {
public:
    virtual ~ServerKeyReports() = default;
};

// The reports started for sink, or null where the server gives them not.
std::unique_ptr<ServerKeyReports> StartServerKeyReports(KeyReportSink& sink);

}  // namespace app
