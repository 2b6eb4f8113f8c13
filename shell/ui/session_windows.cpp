#include "shell/ui/session_windows.h"

#include "shell/ui/dialog_base.h"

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
    const int result = dialog.exec();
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

bool SessionWindowInUse(const QWidget* window) {
    return window && (RunsDialogInside(window) || IsSessionWindowBusy(window));
}

void DestroyAfterSessionLoops(QWidget* window, std::function<void()> destroy) {
    if (!destroy)
        return;
    WindowsToDelete().push_back({window, std::move(destroy)});
    DeleteWindowsNoLongerInUse();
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
