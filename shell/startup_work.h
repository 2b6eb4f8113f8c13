#pragma once
// Start-up work that builds windows nobody can see or reach until the login is
// answered: the main frame's menus with their pictures and its tab pictures,
// its keyboard shortcuts, the listing of the page-object picture folder, the
// activity log's window, the hidden paging dialogs, the patch windows and the
// docking windows. While the application's start-up holds it back, each
// piece is queued in the order it is asked for; the queue runs once the login
// window is on the screen, one piece per turn of the event loop, and whatever
// is still queued when the login's OK is pressed (or the main frame is shown)
// runs at once, in order, before the OK is answered. Outside that hold (tests that assemble the
// frame themselves, every later login) work runs when it is asked for.

#include <functional>

class QObject;

namespace shell {

// From now on work is queued (the application's start-up, before the main frame is made).
void HoldStartupWork();
// Runs work now, or while start-up work is held back queues it behind what was
// asked for before. Queued work whose owner (when one is given) is gone when its
// turn comes is skipped.
void DeferStartupWork(QObject* owner, std::function<void()> work);
// The login window has been painted: the queue runs from the event loop, one
// piece per turn, and the hold ends when it is empty.
void RunStartupWorkWhenIdle();
// Runs everything queued now, in order (also what the queued work asks for),
// and ends the hold: nothing may need what it builds before this returns.
void CompleteStartupWork();
// Whether start-up work waits in the queue.
bool StartupWorkPending();
// Drops the queued work of owner (its window closes before the work ran).
void DropStartupWork(QObject* owner);
// Drops every queued piece and ends the hold (the end of start-up, and the
// globals' reset).
void ResetStartupWork();

}  // namespace shell
