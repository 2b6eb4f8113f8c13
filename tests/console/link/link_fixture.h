#pragma once
// A link that records its callbacks, and a fixture that builds it over a
// private registry store, without a session thread unless a test asks for one.

#include "console/kelcom.h"
#include "platform/registry_store.h"
#include "tests/support/link_loopback.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QtCore/QByteArray>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

namespace linktest {

using namespace std::chrono_literals;

// Callbacks may come from the session thread: everything is kept under a lock.
class RecordingLink : public console::Kelcom {
public:
    explicit RecordingLink(const console::KelcomOptions& options) : Kelcom(191, options) {}
    ~RecordingLink() override { EndSession(); }

    // Takes the message out when takeOnReceive is set, as the adapter does.
    void OnReceive(int length) override {
        QByteArray message;
        if (takeOnReceive) {
            std::vector<std::uint8_t> buffer(static_cast<std::size_t>(length));
            int got = 0;
            if (Receive(buffer.data(), length, &got) == kOk)
                message = QByteArray(reinterpret_cast<const char*>(buffer.data()), got);
        }
        std::lock_guard<std::mutex> lock(m_lock);
        announced.push_back(length);
        if (!message.isEmpty())
            received.push_back(message);
        m_changed.notify_all();
    }
    void OnMessageSent(int length) override { Record(sent, length); }
    void OnConnected() override { Record(connects, 1); }
    void OnDisconnected() override { Record(disconnects, 1); }
    void OnError(int code, int value) override {
        EXPECT_EQ(value, 0);
        Record(errors, code);
    }
    void OnExpressData(std::uint32_t packed) override { Record(express, static_cast<int>(packed)); }

    // Runs passes until one is idle (the queues give one element per pass).
    void RunUntilIdle() {
        for (int i = 0; i < 1000 && !RunSessionPass(); ++i) {
        }
    }
    // Waits until done() holds, checked under the lock; false after timeout.
    template <class F>
    bool WaitFor(F done, std::chrono::milliseconds timeout = 5s) {
        std::unique_lock<std::mutex> lock(m_lock);
        return m_changed.wait_for(lock, timeout, done);
    }
    template <class T>
    T Locked(const T& field) {
        std::lock_guard<std::mutex> lock(m_lock);
        return field;
    }

    bool takeOnReceive = false;
    std::vector<int> announced, sent, connects, disconnects, errors, express;
    std::vector<QByteArray> received;

private:
    void Record(std::vector<int>& list, int value) {
        std::lock_guard<std::mutex> lock(m_lock);
        list.push_back(value);
        m_changed.notify_all();
    }
    std::mutex m_lock;
    std::condition_variable m_changed;
};

class LinkTest : public ::testing::Test {
protected:
    console::KelcomOptions Options(bool thread = false) {
        console::KelcomOptions options;
        options.registry = &registry;
        options.startSessionThread = thread;
        return options;
    }
    // A link without a session thread, attached to the loopback.
    std::unique_ptr<RecordingLink> AttachedLink() {
        auto link = std::make_unique<RecordingLink>(Options());
        EXPECT_TRUE(link->Attach(loopback));
        return link;
    }
    // The far end's fragments, delivered before the call returns.
    void Write(std::initializer_list<std::pair<QByteArray, int>> fragments) {
        for (const auto& [data, kind] : fragments)
            loopback->WriteFragment(data, kind);
        ASSERT_TRUE(loopback->WaitUntilDelivered(5s));
    }

    testsupport::TempDir dir;
    platform::RegistryStore registry{dir.file(QStringLiteral("registry"))};
    std::shared_ptr<testsupport::LoopbackLowerLayer> loopback =
        std::make_shared<testsupport::LoopbackLowerLayer>();
};

// n bytes counting up from first.
inline QByteArray Counting(int n, int first = 0) {
    QByteArray bytes;
    for (int i = 0; i < n; ++i)
        bytes.append(static_cast<char>(first + i));
    return bytes;
}

}  // namespace linktest
