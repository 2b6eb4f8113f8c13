#pragma once
// Kelcom: the link to the back-end's audio box. It owns the message layer
// (CGenLayer3), three queues that carry errors, layer events and express data
// to the session thread, and the session thread, which services the layer and
// makes the callbacks below. The application derives from Kelcom.
//
// The session thread lives from construction to destruction. Without a lower
// layer (the transport, link_lower_layer.h) it wakes every 200 ms, or when its
// event is pulsed, and finds nothing to do. Attach() opens a lower layer; Stop()
// interrupts and releases it, leaving the link idle again.
//
// Registry ("Software\Quenby\Kelcom"): "SessionThreadIteration" (default 10):
// while traffic flows the thread sleeps 10 ms after every iteration + 1 busy
// passes (never when negative); "SessionThreadPriority" (default 1, above
// normal): the thread's priority on the Windows scale -15..15, applied as a nice
// value when the system allows it.
//
// A derived class whose callbacks use its own members calls EndSession() in its
// destructor, so that no callback runs while it is being destroyed.

#include "console/dcirc_array.h"
#include "console/gen_layer3.h"
#include "console/link_event.h"
#include "console/link_lower_layer.h"

#include <QtCore/QString>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <future>
#include <memory>
#include <mutex>
#include <thread>

namespace platform {
class RegistryStore;
}

namespace console {

inline constexpr char kKelcomRegistryKey[] = "Software\\Quenby\\Kelcom";

// Reads a number value of the link's registry key into *value; 0 when read,
// otherwise the store's status (platform::RegStatus) as a nonzero code.
int ReadKelcomRegistryDword(const platform::RegistryStore& registry, const QString& name,
                            std::uint32_t* value);

// Counts the session thread's busy passes: after iterationCount + 1 of them
// in a row the thread sleeps; a negative count never sleeps.
class BusyPassPacer {
public:
    explicit BusyPassPacer(int iterationCount) : m_iterationCount(iterationCount) {}
    // One more busy pass: true when the thread sleeps now.
    bool OnBusyPass() {
        if (m_iterationCount < 0 || ++m_passes <= m_iterationCount)
            return false;
        m_passes = 0;
        return true;
    }
    // An idle pass ends the run.
    void Reset() { m_passes = 0; }

private:
    int m_iterationCount;
    int m_passes = 0;
};

struct KelcomOptions {
    // The registry store to read; null: the machine's store.
    const platform::RegistryStore* registry = nullptr;
    // False: no session thread; the owner runs its passes with RunSessionPass (tests).
    bool startSessionThread = true;
    // The longest idle wait of the session thread.
    std::chrono::milliseconds idleWait{200};
};

class Kelcom {
public:
    static constexpr int kQueueCapacity = 100;
    static constexpr int kDefaultIterationCount = 10;
    static constexpr int kDefaultThreadPriority = 1;
    static constexpr std::chrono::milliseconds kBusySleep{10};
    // How long Stop waits for a lower layer's worker, and the destructor for the session thread.
    static constexpr std::chrono::milliseconds kEndWait{80 * 50};

    // Receive (and Send) results.
    static constexpr int kOk = 0;
    static constexpr int kErrNoLayer = -10002;
    static constexpr int kErrNotAttached = -10008;
    static constexpr int kErrNoMessage = -10009;
    static constexpr int kErrBufferTooSmall = -10010;
    static constexpr int kErrBadBuffer = -10017;

    explicit Kelcom(int maxMessageSize, const KelcomOptions& options = {});
    virtual ~Kelcom();
    Kelcom(const Kelcom&) = delete;
    Kelcom& operator=(const Kelcom&) = delete;

    // Opens lower and attaches it to the message layer. False when a lower
    // layer is attached already or lower does not open.
    bool Attach(std::shared_ptr<LinkLowerLayer> lower);
    // Detaches and releases the lower layer: interrupts it, empties the message
    // layer, wakes the session thread and waits up to 4 s for the lower layer's
    // worker. A worker that does not end is logged and its lower layer kept
    // alive until it has. Returns 0.
    int Stop();
    // Queues an outgoing message: 0, kErrNotAttached, or kErrBadBuffer for no
    // data or a length outside 1 to the maximum message size.
    int Send(const std::uint8_t* data, int length);
    // Copies the oldest complete received message into buffer and sets
    // *length: kOk, kErrNotAttached, kErrBadBuffer (no buffer or size <= 0),
    // kErrNoMessage (empty messages at the head are discarded), or
    // kErrBufferTooSmall (the message stays).
    int Receive(std::uint8_t* buffer, int size, int* length);

    // ---- Callbacks, on the session thread; the base does nothing.
    // A complete message of length bytes is waiting (take it with Receive).
    virtual void OnReceive(int length) { (void)length; }
    // The last fragment of a message of length bytes was accepted.
    virtual void OnMessageSent(int length) { (void)length; }
    virtual void OnConnected() {}
    virtual void OnDisconnected() {}
    virtual void OnError(int code, int value) {
        (void)code;
        (void)value;
    }
    virtual void OnLayerEvent(std::uint32_t event) { (void)event; }
    // Three bytes packed as byte 0 + byte 1 x 256 + byte 2 x 65536.
    virtual void OnExpressData(std::uint32_t packed) { (void)packed; }

    // ---- What the layers and the lower layer's port use.
    void PulseEvent() { m_event.Pulse(); }
    CGenLayer3& MessageLayer() { return *m_layer; }
    void PushLayerEvent(std::uint32_t event) { m_eventQueue.Push(tag_LayerEvent{event}); }
    void PushExpressData(const ExpressData& data) { m_expressQueue.Push(data); }

    int MaxMessageSize() const { return m_maxMessageSize; }
    int IterationCount() const { return m_iterationCount; }
    // The priority asked for, and whether the system applied it.
    int SessionThreadPriority() const { return m_priority; }
    bool SessionThreadPriorityApplied() const { return m_priorityApplied; }
    // The session thread's system thread id (0 without a session thread).
    long SessionThreadId() const { return m_sessionTid; }

    // One pass of the session thread without its waits: services the message
    // layer and takes at most one element from each queue. True when idle.
    // For a link built without a session thread.
    bool RunSessionPass();

protected:
    // Ends the session thread: clears the running flag, stops the link and
    // waits for the thread. Idempotent.
    void EndSession();

private:
    void SessionThread();
    void StopLink(const LinkPort* onlyThisPort);

    const int m_maxMessageSize;
    const std::chrono::milliseconds m_idleWait;
    int m_iterationCount = kDefaultIterationCount;
    int m_priority = kDefaultThreadPriority;
    bool m_priorityApplied = false;
    long m_sessionTid = 0;

    std::atomic<bool> m_running{true};
    LinkEvent m_event;
    DCircArray<tag_KelcomError> m_errorQueue;
    DCircArray<tag_LayerEvent> m_eventQueue;
    DCircArray<ExpressData> m_expressQueue;
    std::unique_ptr<CGenLayer3> m_layer;

    // Written under both locks, read under either.
    std::mutex m_stopLock;     // taken first
    std::mutex m_sessionLock;  // taken second; held while the session thread services the layer
    std::shared_ptr<LinkLowerLayer> m_lower;
    std::shared_ptr<LinkPort> m_port;  // the status record
    // Whether a lower layer is attached, for Send and Receive, which the
    // callbacks call while the session lock is held.
    std::atomic<bool> m_attached{false};

    std::thread m_sessionThread;
    std::future<void> m_sessionExit;  // ready when the session thread has left its loop
    std::mutex m_endLock;
    bool m_sessionEnded = false;
};

}  // namespace console
