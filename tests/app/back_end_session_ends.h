#pragma once
// The three ways the back-end ends this console's session, as messages to
// dispatch through the program: a live update removing this console, the link
// lost, and message 37 disabling this console. Each makes the frame end the
// session and ask for the next login.

#include "console/console_state.h"
#include "console/enable_disable_data.h"
#include "console/msg.h"
#include "console/msg_types.h"
#include "shell/window_message.h"

#include <QtCore/QByteArray>
#include <QtCore/QEvent>
#include <QtCore/QObject>

#include <functional>
#include <initializer_list>
#include <vector>

namespace testsupport {

struct BackEndSessionEnd {
    const char* name;
    std::function<Msg()> message;
};

inline QByteArray PayloadBytes(std::initializer_list<int> bytes) {
    QByteArray out;
    for (int b : bytes)
        out.append(static_cast<char>(b));
    return out;
}

inline std::vector<BackEndSessionEnd> BackEndSessionEnds() {
    return {
        {"this console removed by a live update",
         [] {
             return Msg(COPPC_LIVE_UPDATE, PayloadBytes({3, g_ConsoleNodeId, 1}));
         }},
        {"the link lost", [] { return Msg(CABPC_LINK_WITH_COP_DOWN); }},
        {"this console disabled",
         [] {
             return Msg(COPPC_ENABLE_DISABLE, PayloadBytes({1, g_ConsoleNodeId, 0, 0, 0}));
         }},
    };
}

// Held back by a filter on the frame: the login a session's end asks for, for a
// test that logs in itself; asked says it came.
class StartLoginHeldBack : public QObject {
public:
    bool asked = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const shell::WindowMessage* message = shell::WindowMessage::from(event);
        if (message && message->message() == WM_STARTLOGIN) {
            asked = true;
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

// Message 37 enabling this console again: a console the back-end disabled
// cannot log in before (its login dialog says so, and ends to start again).
inline Msg BackEndEnablesThisConsole() {
    return Msg(COPPC_ENABLE_DISABLE, PayloadBytes({1, g_ConsoleNodeId, 0, 1, 0}));
}

// At a login: this console disabled, the back-end enables it again (the login
// ends and starts again); true when it did.
inline bool EnableThisConsoleIfDisabled() {
    if (!ThisConsoleDisabled())
        return false;
    BackEndEnablesThisConsole().Dispatch();
    return true;
}

}  // namespace testsupport
