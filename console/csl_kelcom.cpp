/*
 * Carries link traffic from the session callbacks to message dispatch in two steps. OnReceive
 * fetches the bytes and posts them to the target; OnFrameReceived later has FrameToMsg cut one
 * message out of the frame and dispatches it. Connection changes and express data are posted too,
 * without becoming a Msg here.
 */
#include "console/csl_kelcom.h"

#include "console/link_parameters.h"

#include <algorithm>
#include <vector>

namespace console {

CslKelcom::CslKelcom(LinkFrameTarget& target, const KelcomOptions& options)
    : Kelcom(kMaxFrameLength, options), m_target(target) {}

CslKelcom::~CslKelcom() {
    // No callback may reach the target once the adapter is going.
    EndSession();
}

void CslKelcom::OnReceive(int length) {
    if (length <= 0)
        return;
    std::vector<std::uint8_t> buffer(static_cast<std::size_t>(length));
    int received = 0;
    if (Receive(buffer.data(), length, &received) != kOk || received < 2)
        return;
    const QByteArray frame(reinterpret_cast<const char*>(buffer.data()), received);
    // Only the posted length is capped at 191. The array keeps all received bytes, and FrameToMsg
    // works with the smaller of the two.
    m_target.PostLinkData(std::min(received, kMaxFrameLength), frame);
}

void CslKelcom::OnConnected() {
    m_target.PostLinkConnected();
}

void CslKelcom::OnDisconnected() {
    m_target.PostLinkDisconnected();
}

void CslKelcom::OnExpressData(std::uint32_t packed) {
    // The low byte goes first: 0x00030201 is posted as 1, 2, 3. The top byte is dropped.
    const char record[3] = {static_cast<char>(packed & 0xFF), static_cast<char>((packed >> 8) & 0xFF),
                            static_cast<char>((packed >> 16) & 0xFF)};
    m_target.PostLinkExpressData(QByteArray(record, 3));
}

std::optional<Msg> CslKelcom::FrameToMsg(int length, const QByteArray& frame) {
    const int available = std::min(length, static_cast<int>(frame.size()));
    if (available < 2)
        return std::nullopt;
    const auto type = static_cast<std::uint8_t>(frame[0]);
    // The length byte is read as unsigned, so 200 does not turn negative. With 10 bytes available
    // and a length byte of 20, the payload is cut to 8.
    const int payload =
        std::min({static_cast<int>(static_cast<std::uint8_t>(frame[1])), kMaxPayload, available - 2});
    return Msg(type, frame.mid(2, payload));
}

void CslKelcom::OnFrameReceived(int length, const QByteArray& frame) {
    if (const std::optional<Msg> message = FrameToMsg(length, frame))
        message->Dispatch();
}

std::uint8_t CslKelcom::GetMaxMessageLength() const {
    return g_LinkParameters.GetMaxMessageLength();
}

bool CslKelcom::CountStartRetry() {
    return g_LinkParameters.CountStartRetry();
}

void CslKelcom::ResetStartRetries() {
    g_LinkParameters.ResetStartRetries();
}

}  // namespace console
