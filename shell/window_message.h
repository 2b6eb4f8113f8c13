#pragma once
// Private window messages between the console's windows and from worker threads
// to the user-interface thread.
//
// A window message is one QEvent type (WindowMessage) carrying the message
// number, wParam and lParam. Posting is queued and safe from any thread; sending
// runs the receiver's handler before returning (blocking when the receiver lives
// on another thread). A heap object that travels with a message is the event's
// payload: it belongs to the receiver, which takes it with takePayload(); one
// that is never delivered (receiver gone) is freed with the event.
//
// Receivers override QObject::event() and pick the messages out with
// WindowMessage::from(event).

#include "console/config_windows_link.h"

#include <QtCore/QEvent>
#include <QtCore/QObject>
#include <QtCore/QtGlobal>

#include <memory>
#include <optional>
#include <utility>

// Framework messages that travel the same way.
inline constexpr unsigned WM_COMMAND = 0x0111;           // wParam: command id
inline constexpr unsigned WM_SETMESSAGESTRING = 0x0362;  // wParam: string id of a status text
inline constexpr unsigned WM_USER = 0x0400;

// The console's own messages, 0x8400-0x84FF.
inline constexpr unsigned WM_BUTTONPRESSED = 0x8403;
inline constexpr unsigned WM_BUTTONRELEASED = 0x8404;
inline constexpr unsigned WM_CHILDSETFOCUS = 0x8405;
inline constexpr unsigned WM_CHILDKILLFOCUS = 0x8406;
inline constexpr unsigned WM_LOWRESOURCES = 0x8407;
inline constexpr unsigned WM_PAGEOBJECTDRAG = 0x8414;
inline constexpr unsigned WM_DOCKLETRESIZED = 0x8416;
inline constexpr unsigned WM_DOCKLETCHANGED = 0x8417;
inline constexpr unsigned WM_CREATEDOCKINGBARS = 0x8466;
inline constexpr unsigned WM_SHOWMESSAGEBOX = 0x8467;
inline constexpr unsigned WM_STARTLOGIN = 0x8468;
inline constexpr unsigned WM_LINKDATA = 0x8469;
inline constexpr unsigned WM_SPEEDDIAL_LIST_NOTIFY = 0x846A;
inline constexpr unsigned WM_LINKDISCONNECTED = 0x846D;
inline constexpr unsigned WM_POPUPCLOSED = 0x846E;
inline constexpr unsigned WM_CLOSEFRAME = 0x846F;
inline constexpr unsigned WM_UPDATEREMOVEBUTTON = 0x8470;
inline constexpr unsigned WM_UPDATETABINDICATORS = 0x8471;
inline constexpr unsigned WM_KEYBOARDKEY = 0x8472;
inline constexpr unsigned WM_LINKCONNECTED = 0x8473;
inline constexpr unsigned WM_LOGINFILESELCHECK = 0x8474;
inline constexpr unsigned WM_FILEDLGSELCHECK = 0x8475;
inline constexpr unsigned WM_CHECKLISTCLICK = 0x8476;
inline constexpr unsigned WM_ACTLOGREQUEST = 0x8477;
inline constexpr unsigned WM_FORCELOGOUT = 0x8479;
inline constexpr unsigned WM_HELPTOPIC = 0x847A;
inline constexpr unsigned WM_SUMMARYLISTCLICK = 0x847C;
inline constexpr unsigned WM_RECEIVERLISTCLICK = 0x847D;
// The live-update notices are numbered where the back-end's messages post them.
inline constexpr unsigned WM_LIVEUPDATE_ADDED = console::kLiveUpdateAdded;
inline constexpr unsigned WM_LIVEUPDATE_REMOVED = console::kLiveUpdateRemoved;
inline constexpr unsigned WM_LIVEUPDATE_CHANGED = console::kLiveUpdateChanged;
inline constexpr unsigned WM_LOADINGDONE = 0x8481;
inline constexpr unsigned WM_SPEEDDIAL_ENTRY_LOADED = 0x8482;
inline constexpr unsigned WM_SPEEDDIAL_TAB_LOADED = 0x8483;
inline constexpr unsigned WM_TREVIKEYPADCHAR = 0x8484;
inline constexpr unsigned WM_LINKEXPRESSDATA = 0x84C8;
inline constexpr unsigned WM_PAGE_BUTTON_PRESSED = 0x84C9;
inline constexpr unsigned WM_REPOSITIONBARS = 0x84CA;

// Sent to the open login dialog after each configuration or status message.
inline constexpr unsigned WM_LOGINDLG_NOTIFY = WM_USER + 3;

// Command ids posted with WM_COMMAND.
inline constexpr int ID_CONSOLE_LOAD = 57605;
inline constexpr int ID_CONSOLE_SAVE = 57606;
inline constexpr int ID_CONSOLE_SAVE_AS = 57607;
inline constexpr int ID_CONSOLE_LOGOUT = 57611;
inline constexpr int ID_APP_ABOUT = 57664;
// The page editing commands, registered where the program is assembled.
inline constexpr int ID_EDIT_MULTIPLE_TAB_WINDOW = 32771;
inline constexpr int ID_EDIT_RESOURCES = 32772;
inline constexpr int ID_VIEW_NON_VISIBLE_RESOURCES = 32884;

namespace shell {

// Base of every heap object carried by a window message.
class WindowMessagePayload {
public:
    virtual ~WindowMessagePayload() = default;
};

template <class T>
class PayloadOf final : public WindowMessagePayload {
public:
    explicit PayloadOf(T v) : value(std::move(v)) {}
    T value;
};

template <class T>
std::unique_ptr<WindowMessagePayload> MakePayload(T value) {
    return std::make_unique<PayloadOf<T>>(std::move(value));
}

class WindowMessage final : public QEvent {
public:
    static QEvent::Type eventType();
    // The window message in event, or nullptr when event is something else.
    static WindowMessage* from(QEvent* event);

    WindowMessage(unsigned message, qintptr wParam, qintptr lParam,
                  std::unique_ptr<WindowMessagePayload> payload = {});
    ~WindowMessage() override;

    unsigned message() const { return m_message; }
    qintptr wParam() const { return m_wParam; }
    qintptr lParam() const { return m_lParam; }
    bool hasPayload() const { return m_payload != nullptr; }

    // Hands the payload to the receiver when it holds a T; nothing otherwise.
    template <class T>
    std::optional<T> takePayload() {
        auto* typed = dynamic_cast<PayloadOf<T>*>(m_payload.get());
        if (!typed)
            return std::nullopt;
        std::optional<T> out(std::move(typed->value));
        m_payload.reset();
        return out;
    }

    // The handler's answer, returned by SendWindowMessage.
    qintptr result() const { return m_result; }
    void setResult(qintptr result) { m_result = result; }

private:
    unsigned m_message;
    qintptr m_wParam;
    qintptr m_lParam;
    qintptr m_result = 0;
    std::unique_ptr<WindowMessagePayload> m_payload;
};

// Queues the message for target; safe from any thread. False (and the payload
// freed) when there is no target.
bool PostWindowMessage(QObject* target, unsigned message, qintptr wParam = 0, qintptr lParam = 0,
                       std::unique_ptr<WindowMessagePayload> payload = {});

// Runs target's handler now and returns its result. From another thread the
// caller waits until the target's thread has handled it. 0 when there is no target.
qintptr SendWindowMessage(QObject* target, unsigned message, qintptr wParam = 0, qintptr lParam = 0,
                          std::unique_ptr<WindowMessagePayload> payload = {});

// The application's main window as a message target. The main window registers
// itself when created and clears the registration before it is destroyed; any
// thread may post to it.
void SetMainWindowTarget(QObject* mainWindow);
QObject* MainWindowTarget();
bool PostToMainWindow(unsigned message, qintptr wParam = 0, qintptr lParam = 0,
                      std::unique_ptr<WindowMessagePayload> payload = {});

}  // namespace shell
