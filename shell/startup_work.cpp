#include "shell/startup_work.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtCore/QTimer>

#include <deque>
#include <utility>

namespace shell {
namespace {

struct StartupWorkItem {
    bool owned = false;
    QPointer<QObject> owner;
    std::function<void()> work;
};

struct StartupWorkQueue {
    std::deque<StartupWorkItem> items;
    bool held = false;
    bool idleTurnPosted = false;
    // Counts resets, so that a turn posted before one does nothing.
    unsigned generation = 0;
};

StartupWorkQueue& StartupQueue() {
    static StartupWorkQueue queue;
    return queue;
}

// Takes the first piece off the queue and runs it; false when the queue was empty.
bool RunFirstStartupWork() {
    StartupWorkQueue& queue = StartupQueue();
    if (queue.items.empty())
        return false;
    StartupWorkItem item = std::move(queue.items.front());
    queue.items.pop_front();
    if ((!item.owned || item.owner) && item.work)
        item.work();
    return true;
}

void PostStartupWorkTurn() {
    StartupWorkQueue& queue = StartupQueue();
    QCoreApplication* app = QCoreApplication::instance();
    if (queue.idleTurnPosted || !app)
        return;
    queue.idleTurnPosted = true;
    const unsigned generation = queue.generation;
    QTimer::singleShot(0, app, [generation] {
        StartupWorkQueue& now = StartupQueue();
        if (now.generation != generation)
            return;
        now.idleTurnPosted = false;
        if (!now.held)
            return;
        RunFirstStartupWork();
        if (now.items.empty())
            now.held = false;
        else
            PostStartupWorkTurn();
    });
}

}  // namespace

void HoldStartupWork() {
    StartupQueue().held = true;
}

void DeferStartupWork(QObject* owner, std::function<void()> work) {
    StartupWorkQueue& queue = StartupQueue();
    if (!queue.held) {
        if (work)
            work();
        return;
    }
    queue.items.push_back({owner != nullptr, owner, std::move(work)});
}

void RunStartupWorkWhenIdle() {
    StartupWorkQueue& queue = StartupQueue();
    if (queue.held && !queue.items.empty())
        PostStartupWorkTurn();
}

void CompleteStartupWork() {
    StartupWorkQueue& queue = StartupQueue();
    // Still held while it runs: work asked for on the way goes behind the rest.
    while (RunFirstStartupWork()) {
    }
    queue.held = false;
}

bool StartupWorkPending() {
    return !StartupQueue().items.empty();
}

void DropStartupWork(QObject* owner) {
    std::deque<StartupWorkItem>& items = StartupQueue().items;
    for (auto it = items.begin(); it != items.end();) {
        if (it->owned && it->owner == owner)
            it = items.erase(it);
        else
            ++it;
    }
}

void ResetStartupWork() {
    StartupWorkQueue& queue = StartupQueue();
    queue.items.clear();
    queue.held = false;
    queue.idleTurnPosted = false;
    ++queue.generation;
}

}  // namespace shell
