/*
 * Builds the bit sets from the view counts in the resource database and sends each as one
 * kPcCopBitset message. The phone, intercom and both fire-amplifier classes take their bits in the
 * constructor, so Send repeats that snapshot even if views have opened or closed since. The other
 * classes read the database afresh on each Send. Building the phone set also writes the
 * assigned-line count, whether or not the message is ever sent.
 */
#include "console/bitset_msgs.h"

#include "console/msg.h"
#include "console/outgoing_msg_types.h"
#include "console/resource_dbase.h"
#include "console/summary_list_dbase.h"

#include <functional>

namespace {

enum BitsetKind : char {
    kPhoneKind = 1,
    kIntercomKind = 2,
    kCallDirectorKind = 4,
    kChannelKind = 5,
    kAlarmKind = 6,
    kMultiSelectKind = 9,
    kFireAmpKind = 10,
    kFireAmpMselKind = 11,
};

bool isShown(int typeCode, int id) {
    const PageObjectDbase* record = g_resourceDbase.GetRecord(typeCode, id);
    return record && record->m_nViewCount != 0;
}

// Byte 0 = kind, then one bit per record, highest bit looked up first.
QByteArray buildBitset(char kind, int bits, const std::function<bool(int)>& bitSet, int* marked = nullptr) {
    // The bit count is rounded up to whole bytes: 27 bits need 34 / 8 = 4 bytes, so the payload is
    // 5 bytes with the kind.
    QByteArray payload(1 + (bits + 7) / 8, '\0');
    payload[0] = kind;
    int count = 0;
    for (int n = bits - 1; n >= 0; --n) {
        // Record 10, for example, is bit 2 of payload[2].
        const char mask = static_cast<char>(1 << (n % 8));
        char& byte = payload[1 + n / 8];
        if (bitSet(n)) {
            byte = static_cast<char>(byte | mask);
            ++count;
        } else {
            byte = static_cast<char>(byte & ~mask);
        }
    }
    if (marked)
        *marked = count;
    return payload;
}

void sendBitset(const QByteArray& payload) {
    Msg(kPcCopBitset, payload).Send();
}

}  // namespace

PcCopPhoneBitsetMsg::PcCopPhoneBitsetMsg() {
    int marked = 0;
    m_payload = buildBitset(
        kPhoneKind, 72, [](int n) { return isShown(RT_PHONE_LINE, n); }, &marked);
    // Lines that exist but have a view count of 0 are not in this count.
    g_resourceDbase.SetAssignedLineCount(RT_PHONE_LINE, marked);
}

void PcCopPhoneBitsetMsg::Send() const {
    sendBitset(m_payload);
}

PcCopIntercomBitsetMsg::PcCopIntercomBitsetMsg()
    : m_payload(buildBitset(kIntercomKind, 36, [](int n) { return isShown(RT_ICOM_LINE, n); })) {}

void PcCopIntercomBitsetMsg::Send() const {
    sendBitset(m_payload);
}

void CallDirMsg::Send() const {
    QByteArray payload(2, '\0');
    payload[0] = kCallDirectorKind;
    payload[1] = isShown(RT_CALL_DIRECTOR, 0) ? 1 : 0;
    sendBitset(payload);
}

void PcCopChannelBitsetMsg::Send() const {
    const auto* summary =
        static_cast<const SummaryListObjectDbase*>(g_resourceDbase.GetRecord(RT_SUMMARY_LIST, 0));
    // A summary list that is on no view adds no channels, whatever it contains.
    const bool summaryShown = summary && summary->m_nViewCount != 0;
    sendBitset(buildBitset(kChannelKind, 128, [&](int n) {
        const PageObjectDbase* channel = g_resourceDbase.GetRecord(RT_CHANNEL, n);
        if (!channel)
            return false;
        return channel->m_nViewCount != 0 || (summaryShown && summary->ContainsChannel(n));
    }));
}

void PcCopAlarmBitsetMsg::Send() const {
    sendBitset(buildBitset(kAlarmKind, 32, [](int n) { return isShown(RT_ALARM, n); }));
}

void PcCopMultiSelectBitsetMsg::Send() const {
    // Bits 11 to 26 map to RT_PP_MSEL ids 0 to 15, so bit 14 stands for id 3.
    sendBitset(buildBitset(kMultiSelectKind, 27, [](int n) {
        return n <= 10 ? isShown(RT_MSEL, n) : isShown(RT_PP_MSEL, n - 11);
    }));
}

PcCopFireAmpBitSetMsg::PcCopFireAmpBitSetMsg()
    : m_payload(buildBitset(kFireAmpKind, 128, [](int n) { return isShown(RT_FIRE_AMP, n); })) {}

void PcCopFireAmpBitSetMsg::Send() const {
    sendBitset(m_payload);
}

PcCopFireAmpMSELBitSetMsg::PcCopFireAmpMSELBitSetMsg()
    : m_payload(buildBitset(kFireAmpMselKind, 4, [](int n) { return isShown(RT_FIRE_AMP_MSEL, n); })) {
    // Four records fill only the low half of byte 1; the upper four bits must stay 0.
    m_payload[1] = static_cast<char>(m_payload[1] & 0x0F);
}

void PcCopFireAmpMSELBitSetMsg::Send() const {
    sendBitset(m_payload);
}
