#pragma once
// A lower layer for the link's tests whose far end is the test itself: what the
// far end writes arrives through the layer's own worker thread, cut into
// fragments as a message layer cuts them; what the link sends is recorded.
// It can be told to go down, to fail, and to hang in its send call until it is
// interrupted.

#include "console/link_lower_layer.h"

#include <QtCore/QByteArray>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <mutex>
#include <thread>
#include <vector>

namespace testsupport {

// A frame or message from a list of byte values.
inline QByteArray LinkBytes(std::initializer_list<int> values) {
    QByteArray bytes;
    for (int v : values)
        bytes.append(static_cast<char>(v));
    return bytes;
}

class LoopbackLowerLayer : public console::LinkLowerLayer {
public:
    struct Fragment {
        QByteArray data;
        int kind;
        bool operator==(const Fragment&) const = default;
    };

    LoopbackLowerLayer() = default;
    ~LoopbackLowerLayer() override;

    // ---- The far end
    // A whole message, as fragments of 10 bytes (kinds 0-3).
    void WriteMessage(const QByteArray& message);
    // One raw fragment of any kind and length.
    void WriteFragment(const QByteArray& data, int kind);
    void WriteExpressData(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2);
    void SetUp(bool up);
    // The transport reports a failure through its status record.
    void Fail();
    // The next count fragments offered are refused.
    void RefuseSends(int count);
    // From now on SendFragment hangs until Interrupt.
    void HangInSend();
    // Waits until a send hangs; false after timeout.
    bool WaitUntilHanging(std::chrono::milliseconds timeout);
    // Waits until the worker has delivered everything written so far.
    bool WaitUntilDelivered(std::chrono::milliseconds timeout);
    std::vector<Fragment> Sent() const;
    bool Interrupted() const;

    // ---- LinkLowerLayer
    bool Open(std::shared_ptr<console::LinkPort> port) override;
    bool IsUp() override;
    bool IsReadyToSend() override;
    bool SendFragment(const std::uint8_t* data, int length, int kind) override;
    void Interrupt() override;
    bool WaitFinished(std::chrono::milliseconds timeout) override;

private:
    void Deliver(std::function<void(console::LinkPort&)> item);
    void Worker();

    mutable std::mutex m_lock;
    std::condition_variable m_changed;
    std::deque<std::function<void(console::LinkPort&)>> m_inbox;
    std::shared_ptr<console::LinkPort> m_port;
    std::thread m_worker;
    std::vector<Fragment> m_sent;
    bool m_up = true;
    bool m_interrupted = false;
    int m_refuse = 0;
    bool m_hangInSend = false;
    bool m_hanging = false;
    bool m_busy = false;
    bool m_finished = false;
};

}  // namespace testsupport
