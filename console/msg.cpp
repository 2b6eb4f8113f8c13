#include "console/msg.h"

namespace {
MsgBackEnd* g_backEnd = nullptr;
}

void SetMsgBackEnd(MsgBackEnd* backEnd) {
    g_backEnd = backEnd;
}

MsgBackEnd* GetMsgBackEnd() {
    return g_backEnd;
}

void Msg::Send() const {
    if (g_backEnd)
        g_backEnd->ReceiveFromPc(*this);
}

void Msg::Dispatch(const Msg&) {
    // The incoming class table is not wired yet.
}
