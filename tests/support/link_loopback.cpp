#include "tests/support/link_loopback.h"

#include "console/gen_layer3.h"

namespace testsupport {

LoopbackLowerLayer::~LoopbackLowerLayer() {
    Interrupt();
    if (m_worker.joinable())
        m_worker.join();
}

void LoopbackLowerLayer::Deliver(std::function<void(console::LinkPort&)> item) {
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_inbox.push_back(std::move(item));
    }
    m_changed.notify_all();
}

void LoopbackLowerLayer::WriteMessage(const QByteArray& message) {
    const int total = static_cast<int>(message.size());
    int offset = 0;
    do {
        const console::NextFragment next = console::FragmentAt(total, offset);
        WriteFragment(message.mid(offset, next.length), next.kind);
        offset += next.length;
    } while (offset < total);
}

void LoopbackLowerLayer::WriteFragment(const QByteArray& data, int kind) {
    Deliver([data, kind](console::LinkPort& port) {
        port.OnFragment(reinterpret_cast<const std::uint8_t*>(data.constData()),
                        static_cast<int>(data.size()), kind);
    });
}

void LoopbackLowerLayer::WriteExpressData(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2) {
    Deliver([b0, b1, b2](console::LinkPort& port) {
        port.PushExpressData(console::ExpressData{{b0, b1, b2}});
    });
}

void LoopbackLowerLayer::SetUp(bool up) {
    std::lock_guard<std::mutex> lock(m_lock);
    m_up = up;
}

void LoopbackLowerLayer::Fail() {
    Deliver([](console::LinkPort& port) { port.SetFailed(); });
}

void LoopbackLowerLayer::RefuseSends(int count) {
    std::lock_guard<std::mutex> lock(m_lock);
    m_refuse = count;
}

void LoopbackLowerLayer::HangInSend() {
    std::lock_guard<std::mutex> lock(m_lock);
    m_hangInSend = true;
}

bool LoopbackLowerLayer::WaitUntilHanging(std::chrono::milliseconds timeout) {
    std::unique_lock<std::mutex> lock(m_lock);
    return m_changed.wait_for(lock, timeout, [this] { return m_hanging; });
}

bool LoopbackLowerLayer::WaitUntilDelivered(std::chrono::milliseconds timeout) {
    std::unique_lock<std::mutex> lock(m_lock);
    return m_changed.wait_for(lock, timeout, [this] { return m_inbox.empty() && !m_busy; });
}

std::vector<LoopbackLowerLayer::Fragment> LoopbackLowerLayer::Sent() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_sent;
}

bool LoopbackLowerLayer::Interrupted() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_interrupted;
}

bool LoopbackLowerLayer::Open(std::shared_ptr<console::LinkPort> port) {
    std::lock_guard<std::mutex> lock(m_lock);
    if (m_worker.joinable() || m_interrupted)
        return false;
    m_port = std::move(port);
    m_worker = std::thread([this] { Worker(); });
    return true;
}

void LoopbackLowerLayer::Worker() {
    std::unique_lock<std::mutex> lock(m_lock);
    for (;;) {
        m_changed.wait(lock, [this] { return m_interrupted || !m_inbox.empty(); });
        if (m_interrupted)
            break;
        std::function<void(console::LinkPort&)> item = std::move(m_inbox.front());
        m_inbox.pop_front();
        m_busy = true;
        lock.unlock();
        item(*m_port);
        lock.lock();
        m_busy = false;
        m_changed.notify_all();
    }
    m_finished = true;
    m_changed.notify_all();
}

bool LoopbackLowerLayer::IsUp() {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_up && !m_interrupted;
}

bool LoopbackLowerLayer::IsReadyToSend() {
    return IsUp();
}

bool LoopbackLowerLayer::SendFragment(const std::uint8_t* data, int length, int kind) {
    std::unique_lock<std::mutex> lock(m_lock);
    if (m_hangInSend) {
        m_hanging = true;
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return m_interrupted; });
        m_hanging = false;
        return false;
    }
    if (m_interrupted)
        return false;
    if (m_refuse > 0) {
        --m_refuse;
        return false;
    }
    m_sent.push_back({QByteArray(reinterpret_cast<const char*>(data), length), kind});
    return true;
}

void LoopbackLowerLayer::Interrupt() {
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_interrupted = true;
    }
    m_changed.notify_all();
}

bool LoopbackLowerLayer::WaitFinished(std::chrono::milliseconds timeout) {
    std::unique_lock<std::mutex> lock(m_lock);
    if (!m_worker.joinable())
        return true;
    if (!m_changed.wait_for(lock, timeout, [this] { return m_finished; }))
        return false;
    std::thread worker = std::move(m_worker);
    lock.unlock();
    worker.join();
    return true;
}

}  // namespace testsupport
