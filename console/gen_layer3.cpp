/*
 * Carries whole messages over a lower layer that takes small fragments. Outgoing messages wait in
 * the send list until SendPending, called from a running Service pass, cuts them up and offers
 * them piece by piece. Incoming fragments are joined by OnFragment on the other thread, which
 * stores the finished message, counts it and pulses the owner; a Service pass then announces it
 * and TakeReceived hands it over. The owner is called with neither lock held, and each list is
 * touched only under its own lock.
 */
#include "console/gen_layer3.h"

#include "console/kelcom.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace console {

// A message of 25 bytes goes as 10 (first), 10 (middle) and 5 (last); one of 20 goes as first and
// last, since exactly 10 remaining bytes already count as the last fragment.
NextFragment FragmentAt(int total, int offset) {
    const int size = CGenLayer3::kFragmentSize;
    if (offset == 0)
        return total <= size ? NextFragment{total, kFragmentWhole} : NextFragment{size, kFragmentFirst};
    const int remaining = total - offset;
    return remaining > size ? NextFragment{size, kFragmentMiddle} : NextFragment{remaining, kFragmentLast};
}

CGenLayer3::CGenLayer3(Kelcom* owner, int maxMessageSize)
    : m_owner(owner), m_maxMessageSize(maxMessageSize > 0 ? maxMessageSize : 0) {}

LayerStatus CGenLayer3::Service(bool* idle) {
    *idle = true;
    if (!m_lower || !m_owner)
        return LayerStatus::Running;
    if (m_status && !m_status->Handled()) {
        if (m_status->Failed()) {
            // Marked handled so that the same failure is not reported again on the next pass.
            m_status->MarkHandled();
            return LayerStatus::LinkDown;
        }
        const int up = m_lower->IsUp() ? 1 : 0;
        // Only a change counts, so OnConnected runs once per rise and LinkDown is returned once
        // per fall.
        if (up != m_lastStatus) {
            m_lastStatus = up;
            if (!up)
                return LayerStatus::LinkDown;
            m_owner->OnConnected();
        }
    }
    AnnounceReceived(idle);
    SendPending();
    // m_sending belongs to this thread and needs no lock; the list is shared with QueueForSending.
    bool pending = m_sending;
    if (!pending) {
        std::lock_guard<std::mutex> lock(m_sendLock);
        pending = !m_sendList.empty();
    }
    if (pending)
        *idle = false;
    return LayerStatus::Running;
}

void CGenLayer3::AnnounceReceived(bool* idle) {
    int length = -1;
    bool more = false;
    bool missing = false;
    {
        std::lock_guard<std::mutex> lock(m_receiveLock);
        if (m_unannounced <= 0)
            return;
        // The count goes down whether or not the message is found, so that a
        // message taken out before it was announced is reported once.
        --m_unannounced;
        // Announcing marks the entry but leaves it in the list, so the search skips messages
        // announced and not yet taken.
        auto entry = std::find_if(m_receiveList.begin(), m_receiveList.end(),
                                  [](const Received& r) { return !r.announced; });
        if (entry == m_receiveList.end()) {
            missing = true;
        } else {
            entry->announced = true;
            length = static_cast<int>(entry->data.size());
            more = m_unannounced > 0;
        }
    }
    if (missing) {
        ReportError(kErrMessageMissing, 0);
        return;
    }
    // Called without the lock: the owner takes the message out with Receive.
    m_owner->OnReceive(length);
    if (more)
        *idle = false;
}

void CGenLayer3::SendPending() {
    if (!m_lower)
        return;
    while (m_lower->IsReadyToSend()) {
        if (!m_sending) {
            std::lock_guard<std::mutex> lock(m_sendLock);
            if (m_sendList.empty())
                return;
            // Moved out under the lock, so the fragments can then be sent without holding up
            // QueueForSending.
            m_outgoing = std::move(m_sendList.front());
            m_sendList.pop_front();
            m_sendOffset = 0;
            m_refusals = 0;
            m_sending = true;
        }
        const int total = static_cast<int>(m_outgoing.size());
        const NextFragment next = FragmentAt(total, m_sendOffset);
        if (m_lower->SendFragment(m_outgoing.data() + m_sendOffset, next.length, next.kind)) {
            m_refusals = 0;
            m_sendOffset += next.length;
            if (m_sendOffset >= total) {
                m_outgoing.clear();
                m_sendOffset = 0;
                m_sending = false;
                m_owner->OnMessageSent(total);
            }
            continue;
        }
        // The offset stays, so the same fragment is offered again while the lower layer is ready;
        // the third refusal in a row drops the message and the loop goes on to the next one.
        ReportError(kErrFragmentRefused, 0);
        if (++m_refusals >= kMaxFragmentOffers) {
            // Given up: the far end drops the partial message at the next first fragment.
            m_outgoing.clear();
            m_sendOffset = 0;
            m_refusals = 0;
            m_sending = false;
        }
    }
}

// The caller holds m_receiveLock. The buffer keeps its size for the next message.
void CGenLayer3::CloseReassembly() {
    m_reassembled = 0;
    m_reassemblyOpen = false;
}

// The caller holds m_receiveLock. When memory runs out this reports 8197 itself and stores
// nothing, so OnFragment compares the list size to learn the outcome. The count rises only once
// the entry is in the list.
void CGenLayer3::StoreReceived(const std::uint8_t* data, int length) {
    try {
        Received entry;
        entry.data.assign(data, data + length);
        m_receiveList.push_back(std::move(entry));
    } catch (const std::bad_alloc&) {
        ReportError(kErrFragmentLost, 0);
        return;
    }
    ++m_unannounced;
}

void CGenLayer3::OnFragment(const std::uint8_t* data, int length, int kind) {
    if (kind < kFragmentWhole || kind > kFragmentLast)
        return;
    bool stored = false;
    bool lost = false;
    {
        std::lock_guard<std::mutex> lock(m_receiveLock);
        if (length < 0 || (length > 0 && !data)) {
            lost = true;
        } else if (kind == kFragmentWhole) {
            // A new whole or first fragment abandons a message still being joined, without an
            // error report.
            CloseReassembly();
            if (length > m_maxMessageSize) {
                lost = true;
            } else {
                const std::size_t before = m_receiveList.size();
                StoreReceived(data, length);
                stored = m_receiveList.size() > before;
            }
        } else if (kind == kFragmentFirst) {
            CloseReassembly();
            if (length > m_maxMessageSize) {
                lost = true;
            } else {
                if (m_reassembly.empty())
                    m_reassembly.resize(static_cast<std::size_t>(m_maxMessageSize));
                std::copy_n(data, length, m_reassembly.begin());
                m_reassembled = length;
                m_reassemblyOpen = true;
            }
        } else if (!m_reassemblyOpen || length > m_maxMessageSize - m_reassembled) {
            // A middle or last fragment without a first one, or a message grown too long.
            CloseReassembly();
            lost = true;
        } else {
            // With a maximum of 25 and 20 bytes joined, a fragment of 5 still fits, while one of 6
            // has taken the branch above and lost the message.
            std::copy_n(data, length, m_reassembly.begin() + m_reassembled);
            m_reassembled += length;
            if (kind == kFragmentLast) {
                const std::size_t before = m_receiveList.size();
                StoreReceived(m_reassembly.data(), m_reassembled);
                stored = m_receiveList.size() > before;
                CloseReassembly();
            }
        }
    }
    if (lost)
        ReportError(kErrFragmentLost, 0);
    // Pulsed outside the lock, so a woken thread can take m_receiveLock at once.
    if (stored && m_owner)
        m_owner->PulseEvent();
}

void CGenLayer3::Reset() {
    {
        std::lock_guard<std::mutex> lock(m_receiveLock);
        m_receiveList.clear();
        m_unannounced = 0;
        m_reassembly.clear();
        m_reassembly.shrink_to_fit();
        CloseReassembly();
    }
    {
        std::lock_guard<std::mutex> lock(m_sendLock);
        m_sendList.clear();
    }
    // The outgoing message has no lock of its own, so Reset must not overlap a Service pass.
    m_outgoing.clear();
    m_sendOffset = 0;
    m_refusals = 0;
    m_sending = false;
    // Back to down, so the next pass that finds the lower layer up counts it as a change and can
    // call OnConnected again.
    m_lastStatus = 0;
}

void CGenLayer3::ReportError(int code, int value) {
    if (m_errorQueue)
        m_errorQueue->Push(tag_KelcomError{code, value});
}

bool CGenLayer3::QueueForSending(const std::uint8_t* data, int length) {
    if (!data || length <= 0 || length > m_maxMessageSize)
        return false;
    std::lock_guard<std::mutex> lock(m_sendLock);
    m_sendList.emplace_back(data, data + length);
    return true;
}

int CGenLayer3::TakeReceived(std::uint8_t* buffer, int size, int* length) {
    std::lock_guard<std::mutex> lock(m_receiveLock);
    // Empty messages at the head are discarded; the next one is taken, so that
    // each announcement still finds its own message.
    while (!m_receiveList.empty() && m_receiveList.front().data.empty())
        m_receiveList.pop_front();
    if (m_receiveList.empty())
        return Kelcom::kErrNoMessage;
    Received& head = m_receiveList.front();
    const int n = static_cast<int>(head.data.size());
    // The message stays at the head, so the caller can try again with a larger buffer.
    if (n > size)
        return Kelcom::kErrBufferTooSmall;
    std::memcpy(buffer, head.data.data(), static_cast<std::size_t>(n));
    if (length)
        *length = n;
    m_receiveList.pop_front();
    return Kelcom::kOk;
}

}  // namespace console
