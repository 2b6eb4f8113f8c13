// The link library: its queues, the message layer's fragments in both
// directions, the link's results and errors, and its two threads.

#include "console/kelcom.h"
#include "console/dcirc_array.h"
#include "link_fixture.h"
#include "tests/shell/log_capture.h"

#include <sys/resource.h>

#include <future>

using namespace linktest;
using console::Kelcom;

namespace {

// A ring of capacity n holds n + 1 elements: of 102 values pushed into capacity 100, the 101
// values 2 to 102 come back out in order.
TEST(DCircArray, AFullRingDropsItsOldestAndKeepsOrderAcrossTheWrap) {
    console::DCircArray<int> ring(10);
    ring.Resize(100);
    EXPECT_EQ(ring.GetCapacity(), 100);
    // Push returns true even on a full ring. Pushes 1 to 101 fill it, and push 102 makes room for
    // itself by discarding the value 1.
    for (int i = 1; i <= 102; ++i)
        EXPECT_TRUE(ring.Push(i));
    std::vector<int> popped;
    for (int value = 0; ring.Pop(&value);)
        popped.push_back(value);
    std::vector<int> second_to_102nd;
    for (int i = 2; i <= 102; ++i)
        second_to_102nd.push_back(i);
    EXPECT_EQ(popped, second_to_102nd);

    // Interleaved pushes and pops run the positions round the ring many times.
    console::DCircArray<int> small(3);
    std::vector<int> order;
    int next = 0;
    // Each round adds two and takes one, so the ring gains an element per round until it is full.
    // After round index 2 it holds 3, 4, 5; in the next, 6 fills it, 7 pushes out 3, and the pop
    // gives 4. From then on one value in two is lost, until the last round leaves 17, 18, 19 for
    // the drain loop.
    for (int round = 0; round < 10; ++round) {
        small.Push(next++);
        small.Push(next++);
        int value = -1;
        ASSERT_TRUE(small.Pop(&value));
        order.push_back(value);
    }
    for (int value = 0; small.Pop(&value);)
        order.push_back(value);
    // Capacity 3 holds 4: from the fourth round on, each second push drops the oldest.
    std::vector<int> expected{0, 1, 2, 4, 6, 8, 10, 12, 14, 16, 17, 18, 19};
    EXPECT_EQ(order, expected);

    // The drain loop left the ring empty, so without this element the failed Pop below would prove
    // nothing about Resize.
    small.Push(1);
    small.Resize(5);  // empties the ring
    int value = 0;
    EXPECT_FALSE(small.Pop(&value));
}

TEST(LinkEvent, APulseBeforeTheWaitIsNotLost) {
    console::LinkEvent event;
    event.Pulse();
    // A pulse is remembered until a wait takes it. The hour makes a lost pulse show as a hang
    // instead of a quick false.
    EXPECT_TRUE(event.Wait(std::chrono::hours(1)));  // returns at once
    // The first wait used up the pulse, so this one runs into its timeout and returns false.
    EXPECT_FALSE(event.Wait(std::chrono::milliseconds(1)));
}

// OnBusyPass returns true on the pass after which a sleep is due, then counts afresh. With 10,
// passes 1 to 10 give false and pass 11 true, then again pass 22. With 0 each pass sleeps, and -1
// turns the sleeping off.
TEST(BusyPassPacer, SleepsAfterIterationPlusOneBusyPasses) {
    const struct {
        int iterations;
        std::vector<int> sleepsAt;  // busy pass numbers (1-based) within 23 passes
    } cases[] = {{10, {11, 22}},
                 {0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23}},
                 {-1, {}},
                 {21, {22}}};
    for (const auto& c : cases) {
        console::BusyPassPacer pacer(c.iterations);
        std::vector<int> sleeps;
        // 23 passes reach one beyond the second sleep of the 10 case, so a count that failed to
        // restart after a sleep would show as an extra entry.
        for (int pass = 1; pass <= 23; ++pass) {
            if (pacer.OnBusyPass())
                sleeps.push_back(pass);
        }
        EXPECT_EQ(sleeps, c.sleepsAt) << c.iterations;
    }
    // An idle pass starts the count again.
    console::BusyPassPacer pacer(10);
    // Ten passes bring the pacer to the point where the next one would sleep, so the false after
    // Reset can only come from the restarted count.
    for (int i = 0; i < 10; ++i)
        EXPECT_FALSE(pacer.OnBusyPass());
    pacer.Reset();
    EXPECT_FALSE(pacer.OnBusyPass());
}

TEST_F(LinkTest, RegistryValuesSetTheSessionThreadOrItsDefaultsHold) {
    {
        // The registry store is still empty here, so these are the built-in defaults.
        RecordingLink link(Options(true));
        EXPECT_EQ(link.IterationCount(), 10);
        EXPECT_EQ(link.SessionThreadPriority(), 1);  // above normal; applied only where allowed
        EXPECT_NE(link.SessionThreadId(), 0);
    }
    const QString key = QString::fromLatin1(console::kKelcomRegistryKey);
    ASSERT_EQ(registry.writeNumber(key, QStringLiteral("SessionThreadIteration"), 4),
              platform::RegStatus::Ok);
    // -1 (below normal) as the registry's unsigned number; lowering a priority is always allowed.
    ASSERT_EQ(registry.writeNumber(key, QStringLiteral("SessionThreadPriority"), 0xFFFFFFFFu),
              platform::RegStatus::Ok);
    {
        // A new link is built in each block because the values written above have to be picked up
        // by its construction.
        RecordingLink link(Options(true));
        EXPECT_EQ(link.IterationCount(), 4);
        EXPECT_EQ(link.SessionThreadPriority(), -1);
        EXPECT_TRUE(link.SessionThreadPriorityApplied());
        errno = 0;
        // Linux keeps a nice value per thread, so PRIO_PROCESS with the session thread's id reads
        // that thread alone. Priority -1 becomes nice 5; a larger nice value means less processor
        // time.
        EXPECT_EQ(getpriority(PRIO_PROCESS, static_cast<id_t>(link.SessionThreadId())), 5);
    }
    // A value far below idle is the lowest priority, not a wrapped-around high one.
    ASSERT_EQ(registry.writeNumber(key, QStringLiteral("SessionThreadPriority"), 0x80000000u),
              platform::RegStatus::Ok);
    {
        // 0x80000000 read as a signed 32-bit number is -2147483648, which cannot even be negated
        // in an int. The result is held at nice 19, the weakest level Linux has.
        RecordingLink link(Options(true));
        EXPECT_TRUE(link.SessionThreadPriorityApplied());
        errno = 0;
        EXPECT_EQ(getpriority(PRIO_PROCESS, static_cast<id_t>(link.SessionThreadId())), 19);
    }
    // A damaged store is not used.
    ASSERT_TRUE(testsupport::writeFile(registry.filePath(), "TavroRegistry 1\nnonsense\n"));
    // The store held 4 and a low priority a moment ago. Getting 10 and 1 back shows that an
    // unreadable file means defaults for both values, not leftovers.
    RecordingLink link(Options());
    EXPECT_EQ(link.IterationCount(), 10);
    EXPECT_EQ(link.SessionThreadPriority(), 1);
    EXPECT_EQ(link.SessionThreadId(), 0);  // built without a thread
}

// The kind tells the receiver where a fragment belongs: 0 is a whole message, 1 the first part, 2
// a middle one, 3 the last. 25 bytes become 10, 10 and 5 with kinds 1, 2, 3. An exact multiple
// such as 20 ends with a full last fragment, not with an extra empty one.
TEST_F(LinkTest, OutgoingMessagesAreCutIntoFragmentsOfTenBytes) {
    const struct {
        int length;
        std::vector<std::pair<int, int>> fragments;  // (length, kind)
    } cases[] = {
        {1, {{1, 0}}},
        {10, {{10, 0}}},
        {11, {{10, 1}, {1, 3}}},
        {20, {{10, 1}, {10, 3}}},
        {25, {{10, 1}, {10, 2}, {5, 3}}},
    };
    for (const auto& c : cases) {
        // A new loopback for each case, so that Sent() lists the fragments of this message only.
        // AttachedLink uses whichever loopback the fixture holds when it is called.
        loopback = std::make_shared<testsupport::LoopbackLowerLayer>();
        auto link = AttachedLink();
        const QByteArray message = Counting(c.length, 1);
        ASSERT_EQ(link->Send(reinterpret_cast<const std::uint8_t*>(message.constData()), c.length),
                  Kelcom::kOk);
        // This link has no session thread, so the test has to run the passes that carry the queued
        // message down.
        link->RunUntilIdle();
        QByteArray joined;
        std::vector<std::pair<int, int>> fragments;
        for (const auto& f : loopback->Sent()) {
            fragments.emplace_back(f.data.size(), f.kind);
            joined += f.data;
        }
        EXPECT_EQ(fragments, c.fragments) << c.length;
        EXPECT_EQ(joined, message);
        // Completion is reported once per message with its full length, not once per fragment.
        EXPECT_EQ(link->sent, std::vector<int>{c.length});
    }
    // The longest message, and the limits of Send.
    loopback = std::make_shared<testsupport::LoopbackLowerLayer>();
    auto link = AttachedLink();
    const QByteArray longest = Counting(192);
    const auto* data = reinterpret_cast<const std::uint8_t*>(longest.constData());
    // 191 is the size RecordingLink passes to Kelcom. Send takes 1 to 191 bytes from a non-null
    // buffer and refuses the rest at once, before anything is queued: the 20 fragments counted
    // below are 19 of ten bytes and one of a single byte, all from the accepted message.
    EXPECT_EQ(link->Send(data, 192), Kelcom::kErrBadBuffer);
    EXPECT_EQ(link->Send(data, 0), Kelcom::kErrBadBuffer);
    EXPECT_EQ(link->Send(nullptr, 5), Kelcom::kErrBadBuffer);
    EXPECT_EQ(link->Send(data, 191), Kelcom::kOk);
    link->RunUntilIdle();
    EXPECT_EQ(loopback->Sent().size(), 20u);
    link->Stop();
    EXPECT_EQ(link->Send(data, 5), Kelcom::kErrNotAttached);
}

TEST_F(LinkTest, ARefusedFragmentIsOfferedAgainAFewTimesThenItsMessageIsGivenUp) {
    for (int refusals : {2, 3}) {
        loopback = std::make_shared<testsupport::LoopbackLowerLayer>();
        auto link = AttachedLink();
        // The refusals all fall on the first fragment of the first message, because a later
        // fragment is not offered until the one before it has been taken.
        loopback->RefuseSends(refusals);
        const QByteArray first = Counting(25), second = Counting(4, 50);
        link->Send(reinterpret_cast<const std::uint8_t*>(first.constData()), 25);
        link->Send(reinterpret_cast<const std::uint8_t*>(second.constData()), 4);
        link->RunUntilIdle();
        // Each refused offer is reported, including those that a later offer makes good.
        EXPECT_EQ(link->errors, std::vector<int>(refusals, console::kErrFragmentRefused)) << refusals;
        std::vector<int> kinds;
        for (const auto& f : loopback->Sent())
            kinds.push_back(f.kind);
        if (refusals < console::CGenLayer3::kMaxFragmentOffers) {
            // Below the limit nothing is lost or reordered: the 25 bytes go out as kinds 1, 2, 3,
            // and the second message follows whole as kind 0.
            EXPECT_EQ(kinds, (std::vector<int>{1, 2, 3, 0}));
            EXPECT_EQ(link->sent, (std::vector<int>{25, 4}));
        } else {
            // Giving up drops the remaining fragments too. Had the middle and last parts still
            // gone out, the far end would have got pieces without a first one. The given-up
            // message gets no OnMessageSent, and the next message is unaffected.
            EXPECT_EQ(kinds, std::vector<int>{0});  // the first message was given up
            EXPECT_EQ(link->sent, std::vector<int>{4});
        }
    }
}

TEST_F(LinkTest, FragmentsAreReassembledIntoOneMessageAnnouncedOnce) {
    auto link = AttachedLink();
    const QByteArray message = Counting(25, 7);
    Write({{message.left(10), 1}, {message.mid(10, 10), 2}, {message.mid(20), 3}});
    link->RunUntilIdle();
    EXPECT_EQ(link->announced, std::vector<int>{25});
    EXPECT_TRUE(link->errors.empty());

    std::uint8_t small[10];
    int length = -1;
    // A buffer that is too small leaves both the message and the length variable untouched, so the
    // caller can try again with a larger one.
    EXPECT_EQ(link->Receive(small, 10, &length), Kelcom::kErrBufferTooSmall);
    EXPECT_EQ(length, -1);
    std::uint8_t buffer[191];
    ASSERT_EQ(link->Receive(buffer, 191, &length), Kelcom::kOk);  // the message was kept
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(buffer), length), message);
    // The successful Receive removed the message, so the same call now finds nothing.
    EXPECT_EQ(link->Receive(buffer, 191, &length), Kelcom::kErrNoMessage);
    EXPECT_EQ(link->Receive(nullptr, 191, &length), Kelcom::kErrBadBuffer);
    EXPECT_EQ(link->Receive(buffer, 0, &length), Kelcom::kErrBadBuffer);

    // Announced once: later passes find nothing more.
    link->RunUntilIdle();
    EXPECT_EQ(link->announced, std::vector<int>{25});
    link->Stop();
    EXPECT_EQ(link->Receive(buffer, 191, &length), Kelcom::kErrNotAttached);
}

// A first fragment opens a partial message, later ones extend it, and a last one completes it. An
// overlong piece throws the partial message away, so the fragments after it are strays in turn.
// That is why 100 + 100 bytes plus a last fragment give two reports, while 100 + 90 + 2, too long
// only at the very end, gives one. A whole message replaces a partial one without a report; the
// single report in that case belongs to the last fragment that follows. Unknown kinds are ignored
// without an error.
TEST_F(LinkTest, StrayAndOverlongFragmentsAreDroppedWithError8197) {
    const QByteArray ten = Counting(10);
    const struct {
        const char* name;
        std::vector<std::pair<QByteArray, int>> fragments;
        std::vector<int> messages;  // lengths received, in order
        int lost;                   // 8197 reports
    } cases[] = {
        {"middle without a first", {{ten, 2}}, {}, 1},
        {"last without a first", {{ten, 3}}, {}, 1},
        {"last after a complete message", {{ten, 1}, {Counting(5), 3}, {Counting(5), 3}}, {15}, 1},
        {"whole message ends a partial one", {{ten, 1}, {Counting(4), 0}, {ten, 3}}, {4}, 1},
        {"first of 192 bytes", {{Counting(192), 1}, {ten, 3}}, {}, 2},
        {"whole message of 192 bytes", {{Counting(192), 0}}, {}, 1},
        {"grown to 200 bytes", {{Counting(100), 1}, {Counting(100), 2}, {ten, 3}}, {}, 2},
        {"exactly 191 bytes", {{Counting(100), 1}, {Counting(90), 2}, {Counting(1), 3}}, {191}, 0},
        {"one byte too many", {{Counting(100), 1}, {Counting(90), 2}, {Counting(2), 3}}, {}, 1},
        {"unknown kinds", {{ten, 4}, {ten, -1}, {ten, 255}}, {}, 0},
        {"empty whole message", {{QByteArray(), 0}, {Counting(3), 0}}, {3}, 0},
    };
    for (const auto& c : cases) {
        loopback = std::make_shared<testsupport::LoopbackLowerLayer>();
        auto link = AttachedLink();
        // Each message is taken out inside its own OnReceive, so received shows them one by one in
        // order of arrival.
        link->takeOnReceive = true;
        for (const auto& [data, kind] : c.fragments)
            loopback->WriteFragment(data, kind);
        // The loopback delivers from its own thread. Running passes before it is done could find
        // the queues idle too early.
        ASSERT_TRUE(loopback->WaitUntilDelivered(5s));
        link->RunUntilIdle();
        std::vector<int> lengths;
        for (const QByteArray& m : link->received)
            lengths.push_back(static_cast<int>(m.size()));
        EXPECT_EQ(lengths, c.messages) << c.name;
        EXPECT_EQ(link->errors, std::vector<int>(c.lost, console::kErrFragmentLost)) << c.name;
    }
}

TEST_F(LinkTest, MessageTakenOutBeforeItsAnnouncementIsReportedOnceAs8198) {
    auto link = AttachedLink();
    Write({{Counting(3), 0}});
    std::uint8_t buffer[191];
    int length = 0;
    // The message can be read as soon as its fragments are in, while its announcement still waits
    // for a session pass. That pass then finds no message to announce and reports the error in
    // place of calling OnReceive.
    ASSERT_EQ(link->Receive(buffer, 191, &length), Kelcom::kOk);
    link->RunUntilIdle();
    link->RunUntilIdle();
    EXPECT_TRUE(link->announced.empty());
    EXPECT_EQ(link->errors, std::vector<int>{console::kErrMessageMissing});
}

TEST_F(LinkTest, LinkFollowsItsLowerLayerUpAndDown) {
    auto link = AttachedLink();
    link->RunUntilIdle();
    EXPECT_EQ(link->connects.size(), 1u);
    Write({{Counting(4), 0}});  // waiting when the link goes down

    loopback->SetUp(false);
    // The link learns that its transport is down during a session pass, not from a call.
    link->RunUntilIdle();
    EXPECT_EQ(link->disconnects.size(), 1u);
    EXPECT_TRUE(loopback->Interrupted());
    std::uint8_t buffer[191];
    int length = 0;
    // The four bytes that were waiting can no longer be read, as the link has already detached
    // itself.
    EXPECT_EQ(link->Receive(buffer, 191, &length), Kelcom::kErrNotAttached);

    // Attached again: nothing of the old link is left.
    loopback = std::make_shared<testsupport::LoopbackLowerLayer>();
    ASSERT_TRUE(link->Attach(loopback));
    EXPECT_FALSE(link->Attach(std::make_shared<testsupport::LoopbackLowerLayer>()));  // one at a time
    link->RunUntilIdle();
    // kErrNoMessage, not the four bytes from before: the receive queue does not outlive its
    // connection.
    EXPECT_EQ(link->Receive(buffer, 191, &length), Kelcom::kErrNoMessage);
    EXPECT_EQ(link->connects.size(), 2u);

    // A failure reported by the transport takes the link down once.
    loopback->Fail();
    ASSERT_TRUE(loopback->WaitUntilDelivered(5s));
    link->RunUntilIdle();
    link->RunUntilIdle();
    // One disconnect from the first half and one for this failure; the second round of passes adds
    // none.
    EXPECT_EQ(link->disconnects.size(), 2u);
}

TEST_F(LinkTest, QueuesGiveOneElementOfEachKindPerPass) {
    auto link = AttachedLink();
    // Uses up the connect notice first, so the passes below have only these three elements to
    // handle.
    link->RunUntilIdle();
    loopback->WriteExpressData(0x85, 0x80, 0x00);
    loopback->WriteExpressData(0x01, 0x02, 0x03);
    loopback->WriteFragment(Counting(10), 2);  // an error
    ASSERT_TRUE(loopback->WaitUntilDelivered(5s));
    // RunSessionPass returns true only when it found nothing to do. The first pass takes one
    // express element and one error, the second the remaining express element, the third is idle.
    // The three express bytes are packed with the first one lowest: 0x01, 0x02, 0x03 become
    // 0x030201.
    EXPECT_FALSE(link->RunSessionPass());
    EXPECT_EQ(link->express, std::vector<int>{0x8085});
    EXPECT_EQ(link->errors, std::vector<int>{console::kErrFragmentLost});
    EXPECT_FALSE(link->RunSessionPass());
    EXPECT_EQ(link->express, (std::vector<int>{0x8085, 0x030201}));
    EXPECT_TRUE(link->RunSessionPass());
}

TEST_F(LinkTest, SessionThreadCarriesMessagesBothWays) {
    RecordingLink link(Options(true));
    link.takeOnReceive = true;
    ASSERT_TRUE(link.Attach(loopback));
    const QByteArray in = Counting(37, 3);
    loopback->WriteMessage(in);
    loopback->WriteMessage(Counting(2));
    // The condition reads the list directly because WaitFor already holds the lock; calling Locked
    // in here would lock the same mutex twice. Outside WaitFor, Locked is needed, as the session
    // thread may be adding to the lists.
    ASSERT_TRUE(link.WaitFor([&] { return link.received.size() == 2; }));
    EXPECT_EQ(link.Locked(link.received)[0], in);

    const QByteArray out = Counting(12);
    ASSERT_EQ(link.Send(reinterpret_cast<const std::uint8_t*>(out.constData()), 12), Kelcom::kOk);
    ASSERT_TRUE(link.WaitFor([&] { return link.sent.size() == 1; }));
    // 12 bytes go out as fragments of 10 and 2.
    EXPECT_EQ(loopback->Sent().size(), 2u);
    EXPECT_EQ(link.Locked(link.connects).size(), 1u);
}

TEST_F(LinkTest, StopReturnsWhileTheLowerLayerHangsInACall) {
    RecordingLink link(Options(true));
    ASSERT_TRUE(link.Attach(loopback));
    loopback->HangInSend();
    const QByteArray out = Counting(5);
    link.Send(reinterpret_cast<const std::uint8_t*>(out.constData()), 5);
    ASSERT_TRUE(loopback->WaitUntilHanging(5s));  // the session thread holds its lock in the call

    // Stop runs on another thread so that the test can put a limit on it. It has to interrupt the
    // transport to get the session thread out of the hanging call.
    auto stopped = std::async(std::launch::async, [&] { return link.Stop(); });
    ASSERT_EQ(stopped.wait_for(4s), std::future_status::ready);
    EXPECT_EQ(stopped.get(), 0);
    EXPECT_TRUE(loopback->Interrupted());
    // A timeout of zero does not wait, so true means the worker was gone before Stop returned.
    EXPECT_TRUE(loopback->WaitFinished(0ms));  // its worker has ended
    EXPECT_EQ(link.Send(reinterpret_cast<const std::uint8_t*>(out.constData()), 5), Kelcom::kErrNotAttached);
}

// A transport whose worker thread does not end when asked.
class StuckLowerLayer : public console::LinkLowerLayer {
public:
    bool Open(std::shared_ptr<console::LinkPort>) override { return true; }
    bool IsUp() override { return false; }
    bool IsReadyToSend() override { return false; }
    bool SendFragment(const std::uint8_t*, int, int) override { return false; }
    void Interrupt() override {}
    // Answers from the flag without using up the timeout, so the test decides when the worker
    // counts as ended.
    bool WaitFinished(std::chrono::milliseconds) override { return finished; }
    std::atomic<bool> finished{false};
};

TEST_F(LinkTest, ALowerLayerThatDoesNotEndIsLoggedAndKeptAlive) {
    auto stuck = std::make_shared<StuckLowerLayer>();
    RecordingLink link(Options());
    ASSERT_TRUE(link.Attach(stuck));
    const QString log = CaptureSysErrLog([&] { link.Stop(); });
    EXPECT_TRUE(log.contains(QStringLiteral("did not end"))) << log.toStdString();
    // One reference is the test's own, the other the link's. Releasing it now could destroy the
    // object under a worker that still uses it.
    EXPECT_GT(stuck.use_count(), 1);  // still held for its worker

    // Once it has ended, the next stop lets it go.
    stuck->finished = true;
    auto other = std::make_shared<testsupport::LoopbackLowerLayer>();
    // A second transport is attached so that there is something to stop; that Stop also looks
    // again at the one left over.
    ASSERT_TRUE(link.Attach(other));
    link.Stop();
    EXPECT_EQ(stuck.use_count(), 1);
}

TEST_F(LinkTest, AnIdleLinkEndsAtOnceWhenDestroyed) {
    console::KelcomOptions options = Options(true);
    options.idleWait = std::chrono::hours(1);  // only the destructor's wake-up ends the wait
    auto link = std::make_unique<RecordingLink>(options);
    ASSERT_TRUE(link->Attach(loopback));
    // Stop only detaches the transport. The session thread lives on, idle in its one-hour wait,
    // until the link is destroyed.
    link->Stop();
    auto destroyed = std::async(std::launch::async, [&] { link.reset(); });
    EXPECT_EQ(destroyed.wait_for(10s), std::future_status::ready);
}

}  // namespace
