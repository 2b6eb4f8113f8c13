#include "shell/ui/session_windows.h"

#include "shell/ui/dialog_base.h"

#include <QtCore/QAbstractEventDispatcher>
#include <QtCore/QCoreApplication>
#include <QtCore/QThread>
#include <QtWidgets/QDialog>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <iterator>
#include <utility>

namespace shell {
namespace {

constexpr int kSessionDialogDefaultResult = 2;

struct SessionMember {
    unsigned long long run = 0;
    QPointer<QDialog> dialog;
    const void* published = nullptr;
    std::function<void()> unpublish;
    bool ended = false;
};

// The joined dialogs, in the order they joined; each leaves when its run returns.
std::vector<SessionMember>& SessionMembers() {
    static std::vector<SessionMember> members;
    return members;
}

// The steps of the session's end that is running now (their results), or none.
std::span<const SessionEndStep>& RunningSteps() {
    static std::span<const SessionEndStep> steps;
    return steps;
}

// How many sessions have ended: a ticket names the count at the time it was taken.
unsigned long long& EndedSessions() {
    static unsigned long long ended = 0;
    return ended;
}

// A window waiting for the code running inside it to return before it goes, and
// how it goes (empty: deleteLater).
struct WindowToDelete {
    QPointer<QWidget> window;
    std::function<void()> destroy;
};

std::vector<WindowToDelete>& WindowsToDelete() {
    static std::vector<WindowToDelete> windows;
    return windows;
}

// ---- Loop levels

// The main loop's level: 0 while none runs (a test answers the events by hand).
int& MainLoopLevel() {
    static int level = 0;
    return level;
}

// The loop level at which each of the program's own nested loops was started, innermost last.
std::vector<int>& OwnLoopEntryLevels() {
    static std::vector<int> levels;
    return levels;
}

int CurrentLoopLevel() {
    return QThread::currentThread()->loopLevel();
}

void DeleteWindowsNoLongerInUse();

// Work waiting for control to come back outside the loops of Qt's own.
struct WaitingWork {
    QPointer<QObject> context;
    std::function<void()> work;
};

// Watches every turn of the event loop (whichever loop runs) while something
// waits for control to come back: the windows to delete, once in the main loop,
// and the work waiting outside the loops of Qt's own. Nothing else tells when a
// loop the program did not start has returned.
class LoopReturnWatch final : public QObject {
public:
    static LoopReturnWatch* Instance() {
        static QPointer<LoopReturnWatch> watch;
        if (!watch && QCoreApplication::instance())
            watch = new LoopReturnWatch(QCoreApplication::instance());
        return watch;
    }

    void WaitForMainLoop() {
        m_windowsWait = true;
        Arm();
    }
    void Add(WaitingWork waiting) {
        m_work.push_back(std::move(waiting));
        Arm();
    }

private:
    explicit LoopReturnWatch(QObject* parent) : QObject(parent) {}

    void Arm() {
        if (m_armed)
            return;
        QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(thread());
        if (!dispatcher)
            return;
        m_armed = true;
        connect(dispatcher, &QAbstractEventDispatcher::awake, this, &LoopReturnWatch::Check);
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &LoopReturnWatch::Check);
    }
    void Disarm() {
        if (!m_armed)
            return;
        m_armed = false;
        if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(thread()))
            dispatcher->disconnect(this);
    }
    // A turn of some loop begins: what waits for this loop level goes on.
    void Check() {
        if (m_windowsWait && !InsideNestedLoop()) {
            m_windowsWait = false;
            DeleteWindowsNoLongerInUse();
        }
        if (!m_work.empty() && !InsideForeignLoop()) {
            // Each goes on from an event of its own, posted here, outside the dispatcher's signal.
            for (WaitingWork& waiting : std::exchange(m_work, {})) {
                if (!waiting.context)
                    continue;
                QObject* const context = waiting.context;
                QMetaObject::invokeMethod(
                    context,
                    [context, work = std::move(waiting.work)]() mutable {
                        RunOutsideForeignLoops(context, std::move(work));
                    },
                    Qt::QueuedConnection);
            }
        }
        if (!m_windowsWait && m_work.empty())
            Disarm();
    }

    bool m_armed = false;
    bool m_windowsWait = false;
    std::vector<WaitingWork> m_work;
};

// Runs destroy once the events under way have returned, as deleteLater does.
void DestroyLater(std::function<void()> destroy) {
    auto* carrier = new QObject;
    QObject::connect(carrier, &QObject::destroyed, [destroy = std::move(destroy)] { destroy(); });
    carrier->deleteLater();
}

// The windows of the session, in the order they were made, each with its end.
struct SessionWindow {
    QPointer<QWidget> window;
    void (*end)(QWidget*) = nullptr;
};

std::vector<SessionWindow>& SessionWindows() {
    static std::vector<SessionWindow> windows;
    return windows;
}

// The destroyed windows leave the list.
void ForgetDestroyedSessionWindows() {
    auto& windows = SessionWindows();
    windows.erase(std::remove_if(windows.begin(), windows.end(),
                                 [](const SessionWindow& joined) { return joined.window.isNull(); }),
                  windows.end());
}

// Ends the windows of the session still shown, newest first (a window opened from
// another before it).
void EndShownSessionWindows() {
    ForgetDestroyedSessionWindows();
    const auto& windows = SessionWindows();
    const std::vector<SessionWindow> shown(windows.rbegin(), windows.rend());
    for (const SessionWindow& joined : shown) {
        if (joined.window && joined.window->isWindow() && joined.window->isVisible())
            joined.end(joined.window);
    }
}

// The windows of the busy scopes that have not ended, once per scope: the
// address the scope compares, and the window while it exists.
struct BusyWindow {
    const QWidget* address = nullptr;
    QPointer<const QWidget> window;
};

std::vector<BusyWindow>& BusySessionWindows() {
    static std::vector<BusyWindow> windows;
    return windows;
}

bool IsInside(const QObject* inner, const QObject* outer) {
    for (const QObject* parent = inner->parent(); parent; parent = parent->parent()) {
        if (parent == outer)
            return true;
    }
    return false;
}

// window, or a window inside it, is busy.
bool IsSessionWindowBusy(const QWidget* window) {
    const auto& busy = BusySessionWindows();
    return std::any_of(busy.begin(), busy.end(), [window](const BusyWindow& scope) {
        return scope.window && (scope.window == window || IsInside(scope.window, window));
    });
}

SessionMember* FindMember(const QDialog* dialog) {
    for (SessionMember& member : SessionMembers()) {
        if (member.dialog == dialog)
            return &member;
    }
    return nullptr;
}

int ResultFor(const void* published) {
    if (published) {
        for (const SessionEndStep& step : RunningSteps()) {
            if (!step.run && step.published == published)
                return step.result;
        }
    }
    return kSessionDialogDefaultResult;
}

// The joined dialogs still to end, newest first (the innermost of a chain first).
std::vector<QPointer<QDialog>> DialogsToEnd() {
    std::vector<QPointer<QDialog>> dialogs;
    for (const SessionMember& member : SessionMembers()) {
        if (member.dialog && !member.ended)
            dialogs.push_back(member.dialog);
    }
    std::reverse(dialogs.begin(), dialogs.end());
    return dialogs;
}

void EndInside(const QObject* owner);

void EndMember(QDialog* dialog, int result) {
    SessionMember* member = FindMember(dialog);
    if (!member || member->ended)
        return;
    member->ended = true;
    // The member may move while dialogs end: what is needed of it is taken now.
    std::function<void()> unpublish = member->unpublish;
    EndInside(dialog);
    // A dialog it runs that never joined (one of Qt's own) ends first too.
    for (QDialog* child : dialog->findChildren<QDialog*>()) {
        if (child->isVisible() && !FindMember(child))
            child->done(QDialog::Rejected);
    }
    if (auto* base = qobject_cast<DialogBase*>(dialog))
        base->EndWithSession(result);
    else
        dialog->done(result);
    if (unpublish)
        unpublish();
}

bool RunsDialogInside(const QObject* owner) {
    for (const SessionMember& member : SessionMembers()) {
        if (member.dialog && IsInside(member.dialog, owner))
            return true;
    }
    return false;
}

void DeleteWindowsNoLongerInUse() {
    auto& windows = WindowsToDelete();
    if (windows.empty())
        return;
    // Inside a nested loop nothing goes: a loop of Qt's own does not say whose
    // code waits in it. The windows go once control is back in the main loop.
    if (InsideNestedLoop()) {
        if (LoopReturnWatch* watch = LoopReturnWatch::Instance())
            watch->WaitForMainLoop();
        return;
    }
    // What a deletion runs may ask for another: the list is walked by index.
    for (std::size_t i = 0; i < windows.size();) {
        QWidget* window = windows[i].window;
        if (window && SessionWindowInUse(window)) {
            ++i;
            continue;
        }
        WindowToDelete done = std::move(windows[i]);
        windows.erase(windows.begin() + static_cast<std::ptrdiff_t>(i));
        if (done.destroy)
            DestroyLater(std::move(done.destroy));
        else if (window)
            window->deleteLater();
    }
}

void EndInside(const QObject* owner) {
    for (const QPointer<QDialog>& dialog : DialogsToEnd()) {
        if (dialog && IsInside(dialog, owner)) {
            const SessionMember* member = FindMember(dialog);
            EndMember(dialog, ResultFor(member ? member->published : nullptr));
        }
    }
}

}  // namespace

int RunModalInSession(QDialog& dialog, const void* published, std::function<void()> unpublish) {
    static unsigned long long runs = 0;
    const unsigned long long run = ++runs;
    SessionMembers().push_back({run, QPointer<QDialog>(&dialog), published, std::move(unpublish), false});
    int result = 0;
    {
        const OwnNestedLoop ownLoop;
        result = dialog.exec();
    }
    auto& members = SessionMembers();
    members.erase(std::remove_if(members.begin(), members.end(),
                                 [run](const SessionMember& member) { return member.run == run; }),
                  members.end());
    DeleteWindowsNoLongerInUse();
    return result;
}

void EndSessionDialogs(std::span<const SessionEndStep> steps) {
    // Whatever waits further up the stack finds its session ended once it returns.
    ++EndedSessions();
    const std::span<const SessionEndStep> outer = std::exchange(RunningSteps(), steps);
    for (const SessionEndStep& step : steps) {
        if (step.run) {
            step.run();
            continue;
        }
        for (const QPointer<QDialog>& dialog : DialogsToEnd()) {
            const SessionMember* member = dialog ? FindMember(dialog) : nullptr;
            if (member && member->published == step.published)
                EndMember(dialog, step.result);
        }
    }
    // The dialogs no step names.
    for (const QPointer<QDialog>& dialog : DialogsToEnd()) {
        if (dialog)
            EndMember(dialog, kSessionDialogDefaultResult);
    }
    EndShownSessionWindows();
    RunningSteps() = outer;
}

void JoinSessionWindow(QWidget* window, void (*end)(QWidget* window)) {
    if (!window || !end)
        return;
    ForgetDestroyedSessionWindows();
    SessionWindows().push_back({window, end});
}

void EndSessionDialogsInside(const QObject* owner) {
    if (owner)
        EndInside(owner);
}

void DeleteAfterSessionDialogs(QWidget* window) {
    if (!window)
        return;
    WindowsToDelete().push_back({window, {}});
    DeleteWindowsNoLongerInUse();
}

void HideAndDeleteAfterSessionDialogs(QWidget* window) {
    if (!window)
        return;
    window->hide();
    DeleteAfterSessionDialogs(window);
}

bool SessionWindowInUse(const QWidget* window) {
    return window && (InsideNestedLoop() || RunsDialogInside(window) || IsSessionWindowBusy(window));
}

void DestroyAfterSessionLoops(QWidget* window, std::function<void()> destroy) {
    if (!destroy)
        return;
    WindowsToDelete().push_back({window, std::move(destroy)});
    DeleteWindowsNoLongerInUse();
}

MainLoopRun::MainLoopRun() : m_outer(MainLoopLevel()) {
    MainLoopLevel() = CurrentLoopLevel() + 1;
}

MainLoopRun::~MainLoopRun() {
    MainLoopLevel() = m_outer;
}

OwnNestedLoop::OwnNestedLoop() {
    OwnLoopEntryLevels().push_back(CurrentLoopLevel());
}

OwnNestedLoop::~OwnNestedLoop() {
    OwnLoopEntryLevels().pop_back();
}

bool InsideNestedLoop() {
    return CurrentLoopLevel() > MainLoopLevel();
}

bool InsideForeignLoop() {
    const int level = CurrentLoopLevel();
    const int main = MainLoopLevel();
    if (level <= main)
        return false;
    // An own loop counts once it runs (a test's stand-in for a drag may run none).
    const auto& own = OwnLoopEntryLevels();
    const auto running = std::count_if(own.begin(), own.end(),
                                       [level, main](int entry) { return entry >= main && entry < level; });
    return level - main > running;
}

void RunOutsideForeignLoops(QObject* context, std::function<void()> work) {
    if (!context || !work)
        return;
    if (!InsideForeignLoop()) {
        work();
        return;
    }
    if (LoopReturnWatch* watch = LoopReturnWatch::Instance())
        watch->Add({context, std::move(work)});
}

SessionWindowBusy::SessionWindowBusy(QWidget* window) : m_window(window) {
    BusySessionWindows().push_back({window, window});
}

SessionWindowBusy::~SessionWindowBusy() {
    auto& busy = BusySessionWindows();
    // The scope's own entry: the last one of its window (scopes end innermost first).
    const auto it = std::find_if(busy.rbegin(), busy.rend(),
                                 [this](const BusyWindow& scope) { return scope.address == m_window; });
    if (it != busy.rend())
        busy.erase(std::next(it).base());
    DeleteWindowsNoLongerInUse();
}

std::vector<QDialog*> OpenSessionDialogs() {
    std::vector<QDialog*> open;
    for (const SessionMember& member : SessionMembers()) {
        if (member.dialog && !member.ended)
            open.push_back(member.dialog);
    }
    return open;
}

SessionTicket::SessionTicket() : m_session(EndedSessions()) {}

bool SessionTicket::Ended() const {
    return m_session != EndedSessions();
}

}  // namespace shell
