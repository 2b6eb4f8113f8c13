#pragma once
// CslKelcom: the console's link adapter. The link's callbacks arrive on its
// session thread; the adapter turns each into a call queued for the main frame
// on the user-interface thread, the bytes travelling by value, and touches no
// console state there. On the user-interface thread it turns a received frame
// (type byte, payload length byte, payload) into a message and dispatches it.
//
// The link parameters the connection messages learn (maximum message lengths,
// compatibility flags, start retries) live in g_LinkParameters; the adapter's
// operations on them read and write that one block.

#include "console/kelcom.h"
#include "console/link_frame_target.h"
#include "console/msg.h"

#include <QtCore/QByteArray>

#include <cstdint>
#include <optional>

namespace console {

class CslKelcom : public Kelcom {
public:
    static constexpr int kMaxFrameLength = 191;
    static constexpr int kMaxPayload = 189;

    // target (not owned) must outlive the adapter.
    explicit CslKelcom(LinkFrameTarget& target, const KelcomOptions& options = {});
    ~CslKelcom() override;

    // ---- Session thread
    void OnReceive(int length) override;
    void OnConnected() override;
    void OnDisconnected() override;
    void OnExpressData(std::uint32_t packed) override;

    // ---- User-interface thread
    // The main frame's WM_LINKDATA: dispatches the message in the frame's first
    // length bytes (a frame shorter than 2 bytes is dropped).
    void OnFrameReceived(int length, const QByteArray& frame);
    // The message in a frame: the type byte, and a payload of the length byte's
    // count, at most 189 bytes and never beyond the frame. None below 2 bytes.
    static std::optional<Msg> FrameToMsg(int length, const QByteArray& frame);

    // The smaller of the CAB and COP maximum message lengths (48 until both are known).
    std::uint8_t GetMaxMessageLength() const;
    // True once 3 retries were counted; otherwise counts one and returns false.
    bool CountStartRetry();
    void ResetStartRetries();

private:
    LinkFrameTarget& m_target;
};

}  // namespace console
