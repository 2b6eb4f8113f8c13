/*
 * Builds channel volume and patch messages and sends them through Msg. The volume request walks a
 * range of channel ids, packs an id and a volume byte for each record that exists, and splits the
 * run over as many messages as the shorter of two length limits demands. The patch message keeps
 * its values as single bytes, and each of its send methods picks those its sub-code needs.
 */
#include "console/pc_cop_msgs.h"

#include "console/channel_object_dbase.h"
#include "console/msg.h"
#include "console/outgoing_msg_types.h"
#include "console/resource_dbase.h"

#include <algorithm>

namespace {
constexpr char kVolumeRequestSubCode = 3;
// Bytes 0 to 2 hold the sub-code, the last channel id in this message and the request kind; the
// pairs follow.
constexpr int kFirstPairPosition = 3;
}  // namespace

PcCopChannelVolumeRequestMsg::PcCopChannelVolumeRequestMsg(int requestKind, int firstChannelId,
                                                           int cabMaxMessageLength, int copMaxMessageLength)
    : m_nRequestKind(requestKind),
      m_nFirstChannel(firstChannelId),
      m_nChannelCount(requestKind == 1 ? 128 : 1) {
    // A small reported length must not leave the buffer too short for one pair.
    const int cab = std::clamp(cabMaxMessageLength, kMinMaxMessageLength, kMaxMaxMessageLength);
    const int cop = std::clamp(copMaxMessageLength, kMinMaxMessageLength, kMaxMaxMessageLength);
    m_nBufferLength = std::min(cab, cop) - 2;
}

void PcCopChannelVolumeRequestMsg::Send() const {
    const int length = m_nBufferLength;
    auto freshBuffer = [&] {
        QByteArray buffer(length, '\0');
        buffer[0] = kVolumeRequestSubCode;
        buffer[2] = static_cast<char>(m_nRequestKind);
        return buffer;
    };
    QByteArray buffer = freshBuffer();
    int p = kFirstPairPosition;
    bool pending = false;
    int last = 0;
    for (int i = m_nFirstChannel; i < m_nFirstChannel + m_nChannelCount; ++i) {
        const auto* channel =
            static_cast<const ChannelObjectDbase*>(g_resourceDbase.GetRecord(RT_CHANNEL, i));
        if (!channel)
            continue;
        buffer[p] = static_cast<char>(i);
        buffer[p + 1] = static_cast<char>(channel->GetVolume());
        last = i;
        // Another pair would need bytes p + 2 and p + 3. With length 8, pairs go in at 3 and 5;
        // then 5 + 3 is not below 8, so the message leaves with 7 bytes.
        if (p + 3 < length) {
            p += 2;
            pending = true;
        } else {
            buffer[1] = static_cast<char>(i);
            buffer.truncate(p + 2);
            Msg(kPcCopChannelCommand, buffer).Send();
            buffer = freshBuffer();
            p = kFirstPairPosition;
            pending = false;
        }
    }
    // False when the range held no record or the last pair filled its message, so no message goes
    // out without pairs.
    if (pending) {
        buffer[1] = static_cast<char>(last);
        // Here p is already past the last pair; in the loop's send it still points at that pair,
        // hence p + 2 there.
        buffer.truncate(p);
        Msg(kPcCopChannelCommand, buffer).Send();
    }
}

PcCopPatchMsg::PcCopPatchMsg(int patch, int memberKind, int memberIndex, int transmit)
    : m_nPatch(static_cast<std::uint8_t>(patch)),
      m_nMemberKind(static_cast<std::uint8_t>(memberKind)),
      m_nMemberIndex(static_cast<std::uint8_t>(memberIndex)),
      m_nTransmit(static_cast<std::uint8_t>(transmit)) {}

namespace {
void sendPatch(std::initializer_list<std::uint8_t> bytes) {
    QByteArray payload;
    for (std::uint8_t b : bytes)
        payload.append(static_cast<char>(b));
    Msg(kPcCopPatch, payload).Send();
}
}  // namespace

void PcCopPatchMsg::SendTransmit() const {
    sendPatch({0, m_nPatch, m_nTransmit});
}

void PcCopPatchMsg::SendActivate() const {
    sendPatch({1, m_nPatch});
}

void PcCopPatchMsg::SendAddMember() const {
    sendPatch({2, m_nPatch, 1, m_nMemberKind, m_nMemberIndex});
}

void PcCopPatchMsg::SendRemoveMember() const {
    sendPatch({2, m_nPatch, 0, m_nMemberKind, m_nMemberIndex});
}
