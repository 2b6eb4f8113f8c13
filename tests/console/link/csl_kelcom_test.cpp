// The link adapter: frames to messages, the link parameters it answers for, and
// its callbacks, which reach the user-interface thread only as queued calls.

#include "console/csl_kelcom.h"
#include "console/link_parameters.h"
#include "console/msg.h"
#include "foundation/link.h"
#include "link_fixture.h"

#include <functional>
#include <optional>
#include <thread>

using namespace linktest;
using console::CslKelcom;

namespace {

const auto Frame = testsupport::LinkBytes;

TEST(CslKelcomFrames, TypeAndPayloadComeFromTheFrameAndNeverFromBeyondIt) {
    QByteArray long191 = Frame({25, 200});
    long191 += Counting(189);
    const struct {
        const char* name;
        QByteArray frame;
        int length;
        std::optional<QByteArray> payload;  // type 25 unless none
    } cases[] = {
        {"exact", Frame({25, 3, 0, 5, 1}), 5, Frame({0, 5, 1})},
        {"length byte above 189", long191, 191, Counting(189)},
        {"length byte beyond the frame", Frame({25, 10, 1, 2}), 4, Frame({1, 2})},
        {"empty payload", Frame({25, 0, 9}), 3, QByteArray()},
        {"frame length shorter than the buffer", Frame({25, 3, 0, 5, 1}), 3, Frame({0})},
        {"frame length longer than the buffer", Frame({25, 3, 0}), 40, Frame({0})},
        {"one byte", Frame({25}), 1, std::nullopt},
        {"no bytes", QByteArray(), 0, std::nullopt},
        {"negative length", Frame({25, 1, 1}), -3, std::nullopt},
    };
    for (const auto& c : cases) {
        const std::optional<Msg> message = CslKelcom::FrameToMsg(c.length, c.frame);
        ASSERT_EQ(message.has_value(), c.payload.has_value()) << c.name;
        if (message) {
            EXPECT_EQ(message->Type(), 25) << c.name;
            EXPECT_EQ(message->Payload(), *c.payload) << c.name;
        }
    }
}

// Records what the adapter queues; the adapter's calls may come from any thread.
class RecordingTarget : public console::LinkFrameTarget {
public:
    void PostLinkData(int length, const QByteArray& frame) override { Add("data " + Hex(frame, length)); }
    void PostLinkConnected() override { Add("connected"); }
    void PostLinkDisconnected() override { Add("disconnected"); }
    void PostLinkExpressData(const QByteArray& record) override { Add("express " + Hex(record, 3)); }
    std::vector<std::string> Posts() {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_posts;
    }

private:
    static std::string Hex(const QByteArray& bytes, int length) {
        return std::to_string(length) + ":" + bytes.toHex().toStdString();
    }
    void Add(std::string post) {
        std::lock_guard<std::mutex> lock(m_lock);
        m_posts.push_back(std::move(post));
    }
    std::mutex m_lock;
    std::vector<std::string> m_posts;
};

// Records each dispatched message and the thread that dispatched it.
class ThreadRecordingObserver : public MsgDispatchObserver {
public:
    void OnDispatch(const Msg& m) override {
        dispatched.push_back({m.Type(), m.Payload()});
        threads.push_back(std::this_thread::get_id());
    }
    std::vector<std::pair<int, QByteArray>> dispatched;
    std::vector<std::thread::id> threads;
};

class CslKelcomTest : public LinkTest {
protected:
    void SetUp() override { ResetLinkParametersForTests(); }
    void TearDown() override { ResetLinkParametersForTests(); }
    ThreadRecordingObserver observer;
    tavro::ScopedLink<MsgDispatchObserver> observerInstalled{&observer};
    std::vector<std::pair<int, QByteArray>>& dispatched = observer.dispatched;
    std::vector<std::thread::id>& dispatchThreads = observer.threads;
    RecordingTarget target;
};

TEST_F(CslKelcomTest, ReceivedFrameIsDispatchedAsItsMessage) {
    CslKelcom adapter(target, Options());
    adapter.OnFrameReceived(5, Frame({25, 3, 0, 5, 1}));
    adapter.OnFrameReceived(1, Frame({25}));  // dropped
    ASSERT_EQ(dispatched.size(), 1u);
    EXPECT_EQ(dispatched[0].first, COPPC_CHANNEL);
    EXPECT_EQ(dispatched[0].second, Frame({0, 5, 1}));
}

TEST_F(CslKelcomTest, LinkParametersAreTheConsolesOneBlock) {
    CslKelcom adapter(target, Options());
    EXPECT_EQ(adapter.GetMaxMessageLength(), 48);
    g_LinkParameters.copMaxMessageLength = 191;  // as the COP's capability answer writes it
    EXPECT_EQ(adapter.GetMaxMessageLength(), 48);
    g_LinkParameters.cabMaxMessageLength = 120;
    EXPECT_EQ(adapter.GetMaxMessageLength(), 120);

    std::vector<bool> answers;
    for (int i = 0; i < 5; ++i)
        answers.push_back(adapter.CountStartRetry());
    EXPECT_EQ(answers, (std::vector<bool>{false, false, false, true, true}));
    EXPECT_EQ(g_LinkParameters.startRetryCount, 3);
    g_LinkParameters.ResetStartRetries();  // the link reset
    EXPECT_FALSE(adapter.CountStartRetry());
    adapter.ResetStartRetries();
    EXPECT_EQ(g_LinkParameters.startRetryCount, 0);
}

TEST_F(CslKelcomTest, CallbacksQueueTheFrameTheLinkStateAndExpressData) {
    CslKelcom adapter(target, Options());
    ASSERT_TRUE(adapter.Attach(loopback));
    loopback->WriteMessage(Frame({25, 3, 0, 5, 1}));
    loopback->WriteMessage(Frame({7}));  // shorter than a frame: taken out and dropped
    loopback->WriteMessage(Frame({26, 3, 1, 2, 3}));
    loopback->WriteExpressData(0x85, 0x80, 0x00);
    ASSERT_TRUE(loopback->WaitUntilDelivered(5s));
    for (int i = 0; i < 10; ++i)
        adapter.RunSessionPass();
    loopback->SetUp(false);
    adapter.RunSessionPass();
    // Each pass announces one message, then takes the express item.
    EXPECT_EQ(target.Posts(), (std::vector<std::string>{"connected", "data 5:1903000501", "express 3:858000",
                                                        "data 5:1a03010203", "disconnected"}));
    EXPECT_TRUE(dispatched.empty());  // nothing is dispatched on the link's side
}

// The main frame's part: the adapter's calls wait in an inbox that the
// user-interface thread empties, as its event loop takes posted messages.
// (The frame's own posting through Qt is tested with the frame; Qt's event
// queue is not visible to ThreadSanitizer, which runs these tests.)
class InboxTarget : public console::LinkFrameTarget {
public:
    void PostLinkData(int length, const QByteArray& frame) override {
        Post([this, length, frame] { adapter->OnFrameReceived(length, frame); });
    }
    void PostLinkConnected() override {}
    void PostLinkDisconnected() override {}
    void PostLinkExpressData(const QByteArray& record) override {
        Post([this, record] { express.push_back(record); });
    }
    // Runs the posted calls on this thread until done() holds (at most about 5 s).
    template <class F>
    bool DeliverUntil(F done) {
        for (int i = 0; i < 5000 && !done(); ++i) {
            std::vector<std::function<void()>> calls;
            {
                std::lock_guard<std::mutex> lock(m_lock);
                calls.swap(m_inbox);
            }
            for (const auto& call : calls)
                call();
            std::this_thread::sleep_for(1ms);
        }
        return done();
    }
    CslKelcom* adapter = nullptr;
    std::vector<QByteArray> express;

private:
    void Post(std::function<void()> call) {
        std::lock_guard<std::mutex> lock(m_lock);
        m_inbox.push_back(std::move(call));
    }
    std::mutex m_lock;
    std::vector<std::function<void()>> m_inbox;
};

// The adapter with its errors recorded (the console's adapter ignores them).
class ErrorRecordingAdapter : public CslKelcom {
public:
    using CslKelcom::CslKelcom;
    ~ErrorRecordingAdapter() override { EndSession(); }
    void OnError(int code, int) override {
        std::lock_guard<std::mutex> lock(m_lock);
        m_errors.push_back(code);
    }
    std::vector<int> Errors() {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_errors;
    }

private:
    std::mutex m_lock;
    std::vector<int> m_errors;
};

TEST_F(CslKelcomTest, FramesFromTheFarEndAreDispatchedOnTheUserInterfaceThread) {
    InboxTarget frame;
    ErrorRecordingAdapter adapter(frame, Options(true));
    frame.adapter = &adapter;
    ASSERT_TRUE(adapter.Attach(loopback));

    QByteArray status = Frame({25, 30, 0, 5});  // a frame longer than one fragment
    status += Counting(28);
    loopback->WriteMessage(status);
    loopback->WriteExpressData(0x85, 0x80, 0x00);
    ASSERT_TRUE(frame.DeliverUntil([&] { return dispatched.size() == 1 && frame.express.size() == 1; }));
    EXPECT_EQ(dispatched[0].first, COPPC_CHANNEL);
    EXPECT_EQ(dispatched[0].second, status.mid(2));
    EXPECT_EQ(dispatchThreads[0], std::this_thread::get_id());
    EXPECT_NE(adapter.SessionThreadId(), 0);
    EXPECT_EQ(frame.express[0], Frame({0x85, 0x80, 0x00}));

    // Overlong and stray fragments: error 8197 and nothing else.
    loopback->WriteFragment(Counting(100), console::kFragmentFirst);
    loopback->WriteFragment(Counting(100), console::kFragmentMiddle);
    loopback->WriteFragment(Counting(5), console::kFragmentLast);
    ASSERT_TRUE(frame.DeliverUntil([&] { return adapter.Errors().size() == 2; }));
    loopback->WriteMessage(Frame({25, 1, 9}));  // the link still works afterwards
    ASSERT_TRUE(frame.DeliverUntil([&] { return dispatched.size() == 2; }));
    EXPECT_EQ(dispatched[1].second, Frame({9}));
    EXPECT_EQ(adapter.Errors(), (std::vector<int>{console::kErrFragmentLost, console::kErrFragmentLost}));
    EXPECT_EQ(dispatchThreads[1], std::this_thread::get_id());
}

}  // namespace
