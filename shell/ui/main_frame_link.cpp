// The main frame's side of the back-end link: the link adapter's calls from its
// session thread become window messages, and a received frame goes back to the
// adapter on the user-interface thread.
#include "console/csl_kelcom.h"
#include "shell/ui/main_frame.h"
#include "shell/window_message.h"

namespace shell {

console::CslKelcom& CMainFrame::LinkAdapter() {
    return *m_link;
}

void CMainFrame::OnLinkData(int length, const QByteArray& frame) {
    m_link->OnFrameReceived(length, frame);
}

void CMainFrame::PostLinkExpressData(const QByteArray& record) {
    PostWindowMessage(this, WM_LINKEXPRESSDATA, 0, 0, MakePayload(record));
}

void CMainFrame::PostLinkData(int length, const QByteArray& frame) {
    PostWindowMessage(this, WM_LINKDATA, length, 0, MakePayload(frame));
}

void CMainFrame::PostLinkConnected() {
    PostWindowMessage(this, WM_LINKCONNECTED);
}

void CMainFrame::PostLinkDisconnected() {
    PostWindowMessage(this, WM_LINKDISCONNECTED);
}

}  // namespace shell
