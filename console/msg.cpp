/*
 * Carries messages between the console and its back-end. Outgoing ones pass a size check and go to
 * the installed back-end. Incoming ones pass the same check, are shown to the observer, become a
 * handler object chosen by type, and are processed if their length fits. The handler is built
 * before that length check, so its constructor cannot count on the length.
 */
#include "console/msg.h"

#include "console/console_state.h"
#include "console/incoming_factory.h"
#include "console/login_dialog_link.h"
#include "foundation/link.h"
#include "foundation/syserrx.h"

#include <cstring>

namespace {
bool PayloadFits(const Msg& message, const char* direction) {
    if (message.Length() <= Msg::kMaxPayload)
        return true;
    TAVRO_LOG(QStringLiteral("%1 message of type %2 refused: payload of %3 bytes is longer than %4")
                  .arg(QLatin1String(direction))
                  .arg(message.Type())
                  .arg(message.Length())
                  .arg(Msg::kMaxPayload));
    return false;
}
}  // namespace

Msg::Msg(std::uint8_t type, const void* data, int length) : m_type(type) {
    SetPayload(data, length);
}

void Msg::SetPayload(const void* data, int length) {
    m_payload.clear();
    if (!data || length <= 0)
        return;
    m_payload = QByteArray(static_cast<const char*>(data), length);
}

bool Msg::CopyPayload(std::uint8_t* buffer) const {
    if (Length() > kCopySize)
        return false;
    if (Length() > 0)
        std::memcpy(buffer, m_payload.constData(), static_cast<std::size_t>(Length()));
    return true;
}

void Msg::Send() const {
    if (!PayloadFits(*this, "Outgoing"))
        return;
    tavro::Link<MsgBackEnd>().ReceiveFromPc(*this);
}

void Msg::Dispatch() const {
    if (!PayloadFits(*this, "Incoming"))
        return;
    tavro::Link<MsgDispatchObserver>().OnDispatch(*this);

    std::uint8_t copy[kCopySize] = {};
    // A payload over 28 bytes is not cut to fit: the copy stays all zeros and the flag tells the
    // factory so.
    const bool copied = CopyPayload(copy);

    std::unique_ptr<CGMsgVirtual> incoming = CreateIncomingMsg(*this, copy, copied);
    if (!incoming)
        return;

    // The progress step is decided before processing, which may change the state.
    const MsgProgress progress = InboundMsgProgress(Type());
    const bool step =
        progress == MsgProgress::Always || (progress == MsgProgress::Download && g_ConfigState == 1);

    // A payload of the wrong length is dropped unread (the progress still steps).
    if (InboundLengthFits(Type(), Length()))
        incoming->Process();
    // Destroys the handler before the progress bar moves, so nothing it holds outlives the
    // processing.
    incoming.reset();

    if (step) {
        tavro::Link<console::LoginDialogLink>().StepProgress();
    }
}
