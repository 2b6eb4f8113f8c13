#pragma once
// The transport below the link's message layer, and the port through which it
// reaches the link.
//
// A lower layer carries fragments (up to 10 bytes, kinds 0-3, see gen_layer3.h)
// to and from the back-end's audio box. Kelcom::Attach opens it with a port;
// the lower layer delivers what it receives through the port, from its own
// worker thread if it has one. Kelcom::Stop interrupts it, cuts the port off
// (after which deliveries are dropped), and waits for its worker to end.
//
// Contract for implementations: every operation may be called from the session
// thread while Interrupt is called from another thread; after Interrupt every
// blocking call returns at once, IsUp and IsReadyToSend answer false and
// SendFragment refuses.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>

namespace console {

class Kelcom;

// Three bytes of express data (the link-sense record).
struct ExpressData {
    std::uint8_t bytes[3] = {0, 0, 0};
};

class LinkPort {
public:
    explicit LinkPort(Kelcom* link) : m_link(link) {}

    // A received fragment for the message layer.
    void OnFragment(const std::uint8_t* data, int length, int kind);
    void PushLayerEvent(std::uint32_t event);
    void PushExpressData(const ExpressData& data);
    void ReportError(int code, int value);
    // The status record's error flag: the transport failed; the link goes down.
    void SetFailed() { m_failed.store(true); }

    bool Failed() const { return m_failed.load(); }
    // The handled mark: the link has acted on the lower layer's state (under the session lock).
    bool Handled() const { return m_handled; }
    void MarkHandled() { m_handled = true; }
    void ClearHandled() { m_handled = false; }
    // Deliveries after this are dropped; waits for one in progress.
    void CutOff();

private:
    std::mutex m_lock;
    Kelcom* m_link;
    std::atomic<bool> m_failed{false};
    bool m_handled = false;
};

class LinkLowerLayer {
public:
    virtual ~LinkLowerLayer() = default;
    // Starts the transport; received fragments, express data, layer events and
    // errors go to port. False when it cannot start (nothing is attached then).
    virtual bool Open(std::shared_ptr<LinkPort> port) = 0;
    virtual bool IsUp() = 0;
    virtual bool IsReadyToSend() = 0;
    // Offers one fragment; true when the transport accepted it.
    virtual bool SendFragment(const std::uint8_t* data, int length, int kind) = 0;
    // Makes every blocking call return and asks the worker thread to end; any thread.
    virtual void Interrupt() = 0;
    // Waits at most timeout for the worker thread (if any) to end; true when none runs.
    virtual bool WaitFinished(std::chrono::milliseconds timeout) = 0;
};

}  // namespace console
