#include "shell/ui/frame_message_handlers.h"

#include "console/frame_timer_ids.h"
#include "foundation/syserrx.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "shell/page_object_drag.h"
#include "shell/shell_globals.h"
#include "shell/ui/message_box_dlg.h"
#include "shell/ui/open_dialogs.h"
#include "shell/ui/session_loops.h"

#include <QtGui/QGuiApplication>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QStatusBar>

namespace shell {

FrameMessageHandlers::FrameMessageHandlers(QWidget* frame, platform::TimerTable& timers)
    : m_frame(frame), m_timers(timers) {
    m_statusText = [frame](const QString& text) {
        if (auto* main = qobject_cast<QMainWindow*>(frame))
            main->statusBar()->showMessage(text);
    };
}

bool FrameMessageHandlers::Handle(WindowMessage& message) {
    switch (message.message()) {
        case WM_SHOWMESSAGEBOX:
            message.setResult(OnShowMessageBox(message));
            return true;
        case WM_PAGEOBJECTDRAG:
            message.setResult(OnPageObjectDrag(message));
            return true;
        case WM_LOWRESOURCES:
            message.setResult(OnLowResources());
            return true;
        default:
            return false;
    }
}

qintptr FrameMessageHandlers::OnShowMessageBox(WindowMessage& message) {
    MessageBoxDlg* box = nullptr;
    if (message.wParam() == 0) {
        box = CreateMessageBoxFromId(static_cast<int>(message.lParam()), QString(), MBX_OK, 0, nullptr);
    } else {
        // Any nonzero wParam: the text travels as the message's string payload.
        const std::optional<QString> text = message.takePayload<QString>();
        if (!TAVRO_VERIFY(text.has_value()))
            return 0;
        box = CreateMessageBox(*text, QString(), MBX_OK, 0, nullptr);
    }
    box->DoModal();
    DestroyMessageBox(box);
    return 0;
}

qintptr FrameMessageHandlers::OnPageObjectDrag(WindowMessage& message) {
    // The announcement is taken (and freed) whatever happens next.
    const std::optional<PageObjectDragData> announced = message.takePayload<PageObjectDragData>();
    if (message.wParam() == 0)
        return 1;
    // A drag belongs to a held button: once it is up (the press ended before the
    // announcement arrived) a platform drag would wait for, and eat, the next click.
    if (!(QGuiApplication::mouseButtons() & Qt::LeftButton))
        return 0;
    const QString dropText = resources::LoadString(IDS_DROP_OBJECT);
    const bool announcedDrop = g_bAllowLayoutReconfig && m_statusText;
    if (announcedDrop)
        m_statusText(dropText);
    if (announced && announced->page) {
        PageObjectDragData data = *announced;
        data.document = nullptr;  // the document joins the drag data once it exists
        // A session that ended during the drag has set the message text itself.
        if (!RunSessionDrag(m_frame, new PageObjectMimeData(data)))
            return 0;
    }
    // The drag is over: the message text goes back to "Ready." unless the drop put its own there.
    if (announcedDrop && (!m_statusTextNow || m_statusTextNow() == dropText))
        m_statusText(resources::LoadString(IDS_READY));
    return 0;
}

void FrameMessageHandlers::AskToExit() {
    MessageBoxDlg* box = CreateMessageBox(resources::LoadString(IDS_LOW_RESOURCES_SHUT_DOWN),
                                          resources::LoadString(IDS_ERROR_CAPTION), 0x2204, 0, nullptr);
    const int answer = box->DoModal();
    if (answer == IDYES && !g_pLogoutDialog)
        PostWindowMessage(m_frame, WM_COMMAND, ID_CONSOLE_LOGOUT, 0);
    DestroyMessageBox(box);
}

qintptr FrameMessageHandlers::OnLowResources() {
    if (g_bLowResources)
        return 0;
    g_bLowResources = 1;
    AskToExit();
    m_timers.SetTimer(console::kLowResourcesTimer, console::kLowResourcesPeriodMs);
    return 0;
}

void FrameMessageHandlers::OnLowResourcesTimer() {
    if (g_pLogoutDialog)
        return;
    m_timers.KillTimer(console::kLowResourcesTimer);
    AskToExit();
    m_timers.SetTimer(console::kLowResourcesTimer, console::kLowResourcesPeriodMs);
}

}  // namespace shell
