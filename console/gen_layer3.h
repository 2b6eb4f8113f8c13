#pragma once
// The link's message layer. CGenLayer3 cuts each outgoing message into
// fragments of at most 10 bytes for the lower layer and reassembles incoming
// fragments into whole messages, which wait in the receive list until the
// application takes them out (Kelcom::Receive).
//
// Fragment kinds: 0 a whole message, 1 the first fragment, 2 a middle one,
// 3 the last. A message of at most 10 bytes travels as one kind-0 fragment; a
// longer one as kind 1, kind 2 while more than 10 bytes remain, then kind 3.
//
// Threads: OnFragment runs on the lower layer's thread; Service, and with it
// SendPending, on the session thread under the link's session lock. The receive
// side (reassembly, receive list, count of messages not yet announced) has one
// lock, the send list another.

#include "console/dcirc_array.h"
#include "console/link_lower_layer.h"

#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

namespace console {

// An error of the link's layers, as the session thread hands it to Kelcom::OnError.
struct tag_KelcomError {
    int code = 0;
    int value = 0;
};
// An event of the lower layer, handed to Kelcom::OnLayerEvent.
struct tag_LayerEvent {
    std::uint32_t event = 0;
};

enum FragmentKind : int {
    kFragmentWhole = 0,
    kFragmentFirst = 1,
    kFragmentMiddle = 2,
    kFragmentLast = 3,
};

// Error codes the message layer reports (value 0 each).
enum LinkErrorCode : int {
    kErrFragmentRefused = 8196,  // the lower layer refused a fragment
    kErrFragmentLost = 8197,     // an incoming fragment or message could not be stored
    kErrMessageMissing = 8198,   // a counted message was not found to announce
};

// What the session thread does after a Service call.
enum class LayerStatus {
    Running,
    LinkDown,  // the lower layer went down or failed: stop the link, then OnDisconnected
};

// The next fragment of a message of total bytes whose first offset bytes are sent.
struct NextFragment {
    int length;
    int kind;
};
NextFragment FragmentAt(int total, int offset);

class CLayer3 {
public:
    virtual ~CLayer3() = default;
    virtual LayerStatus Service(bool* idle) = 0;
    virtual void OnFragment(const std::uint8_t* data, int length, int kind) = 0;

    void SetQueues(DCircArray<tag_KelcomError>* errors, DCircArray<tag_LayerEvent>* events) {
        m_errorQueue = errors;
        m_eventQueue = events;
    }
    // The lower layer and its status record (both null: detached). Not owned.
    void SetLowerLayer(LinkLowerLayer* lower, LinkPort* status) {
        m_lower = lower;
        m_status = status;
    }

protected:
    DCircArray<tag_KelcomError>* m_errorQueue = nullptr;
    DCircArray<tag_LayerEvent>* m_eventQueue = nullptr;
    LinkLowerLayer* m_lower = nullptr;
    LinkPort* m_status = nullptr;
};

class CGenLayer3 final : public CLayer3 {
public:
    static constexpr int kFragmentSize = 10;
    // How often one fragment is offered before its message is given up.
    static constexpr int kMaxFragmentOffers = 3;

    CGenLayer3(Kelcom* owner, int maxMessageSize);

    // One pass for the session thread: follows the lower layer up and down,
    // announces the oldest received message not yet announced (OnReceive), and
    // sends what is pending. *idle is cleared when there was work.
    LayerStatus Service(bool* idle) override;
    // A fragment from the lower layer. A message that would exceed the maximum
    // message size is dropped, as is a middle or last fragment without a first
    // one; both report 8197.
    void OnFragment(const std::uint8_t* data, int length, int kind) override;
    // Offers pending fragments while the lower layer is ready.
    void SendPending();
    // Frees every queued, partial and outgoing message; clears the send state.
    void Reset();
    void ReportError(int code, int value);

    // Queues an outgoing message (1 to the maximum message size bytes).
    bool QueueForSending(const std::uint8_t* data, int length);
    // The oldest complete received message (see Kelcom::Receive for the results).
    int TakeReceived(std::uint8_t* buffer, int size, int* length);
    int MaxMessageSize() const { return m_maxMessageSize; }

private:
    struct Received {
        std::vector<std::uint8_t> data;
        bool announced = false;
    };
    void AnnounceReceived(bool* idle);
    void CloseReassembly();
    void StoreReceived(const std::uint8_t* data, int length);

    Kelcom* m_owner;
    const int m_maxMessageSize;

    // Receive side (m_receiveLock).
    std::mutex m_receiveLock;
    std::vector<std::uint8_t> m_reassembly;  // maximum-message-size bytes once allocated
    int m_reassembled = 0;
    bool m_reassemblyOpen = false;
    std::deque<Received> m_receiveList;
    int m_unannounced = 0;

    // Send side: the list under m_sendLock; the message being sent belongs to the session thread.
    std::mutex m_sendLock;
    std::deque<std::vector<std::uint8_t>> m_sendList;
    std::vector<std::uint8_t> m_outgoing;
    int m_sendOffset = 0;
    int m_refusals = 0;
    bool m_sending = false;
    int m_lastStatus = 0;  // the lower layer was up (1) or down (0) at the last look
};

}  // namespace console
