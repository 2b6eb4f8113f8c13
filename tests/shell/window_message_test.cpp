/*
 * Checks how window messages are posted, sent and answered between objects and threads, and who
 * frees what they carry. Receiver records each message and answers with the sum of its two
 * parameters, so a test can see order, thread and result. Posted messages wait until the test
 * delivers them with sendPostedEvents or processEvents, and sent ones are handled before the call
 * returns. Tracked counts its own destruction to show when a payload is freed.
 */
#include "shell/window_message.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QThread>

#include <atomic>
#include <memory>
#include <vector>

namespace {

// Records the window messages it receives and answers each with wParam + lParam.
class Receiver : public QObject {
public:
    struct Seen {
        unsigned message;
        qintptr wParam, lParam;
        std::optional<QString> text;
        Qt::HANDLE thread;
    };
    // Filled by event in the order of delivery, which can differ from the order of posting when a
    // message is sent in between.
    std::vector<Seen> seen;

    // Taking the payload as QString moves the text out of the event, or gives an empty optional
    // when it carries another type. The result is set before returning so that a waiting sender
    // can read it. Other events go on to QObject, whose own handling would be lost otherwise.
    bool event(QEvent* e) override {
        if (auto* m = shell::WindowMessage::from(e)) {
            seen.push_back({m->message(), m->wParam(), m->lParam(), m->takePayload<QString>(),
                            QThread::currentThreadId()});
            m->setResult(m->wParam() + m->lParam());
            return true;
        }
        return QObject::event(e);
    }
};

// A payload that counts its own destruction.
struct Tracked {
    std::shared_ptr<std::atomic<int>> freed;
    Tracked(std::shared_ptr<std::atomic<int>> f) : freed(std::move(f)) {}
    // Moving leaves the source's pointer null, and the destructor skips a null one, so temporaries
    // moved into a payload are not counted. One Tracked adds one to the counter however often it
    // is moved.
    Tracked(Tracked&& o) noexcept : freed(std::move(o.freed)) {}
    ~Tracked() {
        if (freed)
            ++*freed;
    }
};

// Pins each constant to its number, so an accidental change shows up here. The numbers have gaps,
// such as 0x847A followed by 0x847C, and cannot be found by counting on. A failure prints the two
// numbers and not the name of the constant.
TEST(WindowMessage, NumbersOfTheTable) {
    const std::pair<unsigned, unsigned> table[] = {{WM_BUTTONPRESSED, 0x8403},
                                                   {WM_BUTTONRELEASED, 0x8404},
                                                   {WM_CHILDSETFOCUS, 0x8405},
                                                   {WM_CHILDKILLFOCUS, 0x8406},
                                                   {WM_LOWRESOURCES, 0x8407},
                                                   {WM_PAGEOBJECTDRAG, 0x8414},
                                                   {WM_DOCKLETRESIZED, 0x8416},
                                                   {WM_DOCKLETCHANGED, 0x8417},
                                                   {WM_CREATEDOCKINGBARS, 0x8466},
                                                   {WM_SHOWMESSAGEBOX, 0x8467},
                                                   {WM_STARTLOGIN, 0x8468},
                                                   {WM_LINKDATA, 0x8469},
                                                   {WM_SPEEDDIAL_LIST_NOTIFY, 0x846A},
                                                   {WM_LINKDISCONNECTED, 0x846D},
                                                   {WM_POPUPCLOSED, 0x846E},
                                                   {WM_CLOSEFRAME, 0x846F},
                                                   {WM_UPDATEREMOVEBUTTON, 0x8470},
                                                   {WM_UPDATETABINDICATORS, 0x8471},
                                                   {WM_KEYBOARDKEY, 0x8472},
                                                   {WM_LINKCONNECTED, 0x8473},
                                                   {WM_LOGINFILESELCHECK, 0x8474},
                                                   {WM_FILEDLGSELCHECK, 0x8475},
                                                   {WM_CHECKLISTCLICK, 0x8476},
                                                   {WM_ACTLOGREQUEST, 0x8477},
                                                   {WM_FORCELOGOUT, 0x8479},
                                                   {WM_HELPTOPIC, 0x847A},
                                                   {WM_SUMMARYLISTCLICK, 0x847C},
                                                   {WM_RECEIVERLISTCLICK, 0x847D},
                                                   {WM_LIVEUPDATE_ADDED, 0x847E},
                                                   {WM_LIVEUPDATE_REMOVED, 0x847F},
                                                   {WM_LIVEUPDATE_CHANGED, 0x8480},
                                                   {WM_LOADINGDONE, 0x8481},
                                                   {WM_SPEEDDIAL_ENTRY_LOADED, 0x8482},
                                                   {WM_SPEEDDIAL_TAB_LOADED, 0x8483},
                                                   {WM_TREVIKEYPADCHAR, 0x8484},
                                                   {WM_LINKEXPRESSDATA, 0x84C8},
                                                   {WM_PAGE_BUTTON_PRESSED, 0x84C9},
                                                   {WM_REPOSITIONBARS, 0x84CA},
                                                   {WM_LOGINDLG_NOTIFY, 0x0403},
                                                   {WM_SETMESSAGESTRING, 0x0362}};
    for (const auto& [actual, expected] : table)
        EXPECT_EQ(actual, expected);
}

// The message posted first arrives second: the send overtakes it and returns 77 + 3 = 80 while the
// post is still queued. With a null target, posting reports false and sending returns 0.
TEST(WindowMessage, PostIsQueuedAndSendIsImmediateWithResult) {
    Receiver r;
    ASSERT_TRUE(shell::PostWindowMessage(&r, WM_STARTLOGIN, 0, 0));
    EXPECT_TRUE(r.seen.empty());
    EXPECT_EQ(shell::SendWindowMessage(&r, WM_HELPTOPIC, 77, 3), 80);
    ASSERT_EQ(r.seen.size(), 1u);
    EXPECT_EQ(r.seen[0].message, WM_HELPTOPIC);
    // Delivers what is queued for this receiver without running an event loop.
    QCoreApplication::sendPostedEvents(&r);
    ASSERT_EQ(r.seen.size(), 2u);
    EXPECT_EQ(r.seen[1].message, WM_STARTLOGIN);
    EXPECT_FALSE(shell::PostWindowMessage(nullptr, WM_STARTLOGIN));
    EXPECT_EQ(shell::SendWindowMessage(nullptr, WM_STARTLOGIN), 0);
}

// The worker has finished before anything is delivered, so all 100 messages are waiting at once
// and seen is touched by the test's thread alone. Message i carries i both as wParam and as text,
// which shows that order and payloads stay matched.
TEST(WindowMessage, PostFromWorkerThreadsArrivesOnTheReceiversThreadInOrder) {
    Receiver r;
    std::unique_ptr<QThread> worker(QThread::create([&r] {
        for (int i = 0; i < 100; ++i)
            shell::PostWindowMessage(&r, WM_LINKDATA, i, 0, shell::MakePayload(QString::number(i)));
    }));
    worker->start();
    worker->wait();
    QCoreApplication::sendPostedEvents(&r);
    ASSERT_EQ(r.seen.size(), 100u);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(r.seen[i].wParam, i);
        EXPECT_EQ(r.seen[i].text, QString::number(i));
        EXPECT_EQ(r.seen[i].thread, QThread::currentThreadId());
    }
}

TEST(WindowMessage, SendFromAnotherThreadWaitsForTheHandler) {
    Receiver r;
    // Starts at -1, which the handler's answer cannot be here, so a result that was never stored
    // would show.
    std::atomic<qintptr> result{-1};
    std::unique_ptr<QThread> worker(QThread::create(
        [&r, &result] { result = shell::SendWindowMessage(&r, WM_TREVIKEYPADCHAR, '5', 1); }));
    worker->start();
    // The sender blocks until the handler has run on this thread, so a plain wait here would leave
    // both threads waiting for each other. Waiting one millisecond at a time and handling events
    // in between lets the message through.
    while (!worker->wait(1))
        QCoreApplication::processEvents();
    // The character '5' has the code 53, so the answer is 54.
    EXPECT_EQ(result.load(), '5' + 1);
    ASSERT_EQ(r.seen.size(), 1u);
    EXPECT_EQ(r.seen[0].thread, QThread::currentThreadId());
}

// The counter goes up by one in each of three cases: the receiver dies with the message still
// queued, the receiver asks for another type, and there is no receiver.
TEST(WindowMessage, PayloadIsFreedWhetherTakenOrUndelivered) {
    auto freed = std::make_shared<std::atomic<int>>(0);
    {
        // The receiver is destroyed before the posted message is delivered.
        auto* r = new Receiver;
        // The temporary Tracked dies at the end of this statement without counting, because it was
        // moved from. The payload itself waits with the queued message, hence the 0 below.
        shell::PostWindowMessage(r, WM_LINKDATA, 1, 0, shell::MakePayload(Tracked(freed)));
        EXPECT_EQ(freed->load(), 0);
        delete r;
    }
    EXPECT_EQ(freed->load(), 1);
    // A payload of another type than the receiver asks for stays with the event and dies with it.
    Receiver r;
    // The send has returned by the time the counter is read, so the event and the payload left in
    // it are already gone.
    shell::SendWindowMessage(&r, WM_LINKDATA, 1, 0, shell::MakePayload(Tracked(freed)));
    EXPECT_FALSE(r.seen[0].text.has_value());
    EXPECT_EQ(freed->load(), 2);
    // Posting to nobody frees it at once.
    EXPECT_FALSE(shell::PostWindowMessage(nullptr, WM_LINKDATA, 1, 0, shell::MakePayload(Tracked(freed))));
    EXPECT_EQ(freed->load(), 3);
}

// Expects no target at the start, so a test that registers one has to clear it again. Inside the
// block posting works as for an ordinary receiver; after it the target reads as null though
// nothing has cleared it.
TEST(WindowMessage, MainWindowTargetFollowsRegistration) {
    EXPECT_FALSE(shell::PostToMainWindow(WM_STARTLOGIN));
    {
        Receiver main;
        shell::SetMainWindowTarget(&main);
        EXPECT_TRUE(shell::PostToMainWindow(WM_STARTLOGIN));
        QCoreApplication::sendPostedEvents(&main);
        ASSERT_EQ(main.seen.size(), 1u);
        EXPECT_EQ(main.seen[0].message, WM_STARTLOGIN);
    }
    // A destroyed main window is no target, even if it never unregistered.
    EXPECT_EQ(shell::MainWindowTarget(), nullptr);
    EXPECT_FALSE(shell::PostToMainWindow(WM_STARTLOGIN));
    // Leaves the shared target empty for the tests that run after this one.
    shell::SetMainWindowTarget(nullptr);
}

}  // namespace
