// The X server's reports of the keyboard (app/server_key_reports.h), on Qt's
// own connection to it.
#include "app/server_key_reports.h"

#include <QtGui/qguiapplication_platform.h>
#include <QtCore/QAbstractNativeEventFilter>
#include <QtCore/QByteArray>
#include <QtCore/QCoreApplication>
#include <QtGui/QGuiApplication>

#include <cstdlib>
#include <memory>

// xkb.h names a structure field "explicit".
#define explicit explicit_field
#include <xcb/xcb.h>
#include <xcb/xinput.h>
#include <xcb/xkb.h>
#undef explicit

namespace app {

namespace {

template <class T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

// Turns XKB's detectable auto-repeat on or off for the connection; true when it
// is then as asked.
bool SetDetectableAutoRepeat(xcb_connection_t* connection, bool on) {
    const uint32_t flag = XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT;
    const Reply<xcb_xkb_per_client_flags_reply_t> reply(
        xcb_xkb_per_client_flags_reply(
            connection,
            xcb_xkb_per_client_flags(connection, XCB_XKB_ID_USE_CORE_KBD, flag, on ? flag : 0, 0, 0, 0),
            nullptr),
        &std::free);
    return reply && (reply->supported & flag) && ((reply->value & flag) != 0) == on;
}

// Selects (or no longer selects) the raw key presses of the master keyboards on
// the root window; true when the server took the request.
bool SelectRawKeyPresses(xcb_connection_t* connection, xcb_window_t root, bool on) {
    struct {
        xcb_input_event_mask_t head;
        uint32_t mask;
    } select{{XCB_INPUT_DEVICE_ALL_MASTER, 1}, on ? uint32_t{XCB_INPUT_XI_EVENT_MASK_RAW_KEY_PRESS} : 0};
    xcb_generic_error_t* error =
        xcb_request_check(connection, xcb_input_xi_select_events_checked(connection, root, 1, &select.head));
    std::free(error);
    return error == nullptr;
}

class X11KeyReports final : public ServerKeyReports, public QAbstractNativeEventFilter {
public:
    X11KeyReports(KeyReportSink& sink, xcb_connection_t* connection, xcb_window_t root, uint8_t xinput)
        : m_sink(sink), m_connection(connection), m_root(root), m_xinput(xinput) {
        m_sink.SetServerReportsPresses(true);
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~X11KeyReports() override {
        if (QCoreApplication* application = QCoreApplication::instance())
            application->removeNativeEventFilter(this);
        m_sink.SetServerReportsPresses(false);
        SetDetectableAutoRepeat(m_connection, false);
        SelectRawKeyPresses(m_connection, m_root, false);
    }
    X11KeyReports(const X11KeyReports&) = delete;
    X11KeyReports& operator=(const X11KeyReports&) = delete;

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        const uint8_t kind = event->response_type & 0x7F;
        if (kind == XCB_GE_GENERIC) {
            const auto* generic = reinterpret_cast<const xcb_ge_generic_event_t*>(event);
            if (generic->extension != m_xinput || generic->event_type != XCB_INPUT_RAW_KEY_PRESS)
                return false;
            const auto* raw = reinterpret_cast<const xcb_input_raw_key_press_event_t*>(event);
            m_sink.ServerPressed(raw->detail, raw->time);
            return true;  // selected by no one else on this connection
        }
        if (kind == XCB_KEY_PRESS && (event->response_type & 0x80) != 0) {
            // Sent by another client: no raw press comes for it, nor is it a repeat.
            const auto* press = reinterpret_cast<const xcb_key_press_event_t*>(event);
            m_sink.ServerPressed(press->detail, press->time);
        }
        return false;
    }

private:
    KeyReportSink& m_sink;
    xcb_connection_t* m_connection;
    xcb_window_t m_root;
    uint8_t m_xinput;
};

}  // namespace

std::unique_ptr<ServerKeyReports> StartServerKeyReports(KeyReportSink& sink) {
    auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    auto* x11 = application ? application->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection || xcb_connection_has_error(connection))
        return nullptr;
    // XInput 2.1 or later reports raw events whatever grab is active. Qt asks
    // for 2.2 on the connection; a client asks for no other version after that.
    const xcb_query_extension_reply_t* xinput = xcb_get_extension_data(connection, &xcb_input_id);
    if (!xinput || !xinput->present)
        return nullptr;
    const Reply<xcb_input_xi_query_version_reply_t> version(
        xcb_input_xi_query_version_reply(connection, xcb_input_xi_query_version(connection, 2, 2), nullptr),
        &std::free);
    if (!version || version->major_version != 2 || version->minor_version < 1)
        return nullptr;
    // XKB's use is Qt's already (its keymap); asking again changes nothing.
    const Reply<xcb_xkb_use_extension_reply_t> xkb(
        xcb_xkb_use_extension_reply(connection, xcb_xkb_use_extension(connection, 1, 0), nullptr),
        &std::free);
    if (!xkb || !xkb->supported)
        return nullptr;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    if (!SelectRawKeyPresses(connection, root, true))
        return nullptr;
    if (!SetDetectableAutoRepeat(connection, true)) {
        SelectRawKeyPresses(connection, root, false);
        return nullptr;
    }
    return std::make_unique<X11KeyReports>(sink, connection, root, xinput->major_opcode);
}

}  // namespace app
