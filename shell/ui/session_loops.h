#pragma once
// The nested loops of the session: a drag and a popup menu. Each runs an event
// loop of its own inside the handler that starts it, and the program's events
// (the back-end's messages among them) are answered in it, so the session may
// end before it returns. Every drag and every popup menu that waits for its
// choice runs here and nowhere else: the CTest Sources.EveryDialogRunsThroughTheSession
// (scripts/check-session-windows) fails on a QDrag, or on a QDrag's or a QMenu's
// exec, anywhere else.
//
// A loop runs for its owner, the window whose code waits in it. While it runs
// the owner is busy (SessionWindowBusy): a window the session's end destroys
// while one of its loops runs goes only after the loop has returned (the patch
// windows, DeleteAfterSessionDialogs, SessionWindowInUse). The session's end
// ends every loop (EndSessionLoops: the drag is cancelled, the menu closed), and
// each answers, once it has returned, whether its owner and its session are
// still there. When they are not, the caller touches nothing of its own (its
// object may be gone: a page object goes with its page at once, because its
// records may go with the session too) and returns.

#include <QtCore/QPoint>

#include <functional>

class QAction;
class QMenu;
class QMimeData;
class QPixmap;
class QWidget;

namespace shell {

// Runs the platform's drag of data (the drag takes it) from owner, as a move;
// moveCursor, when not null, is the picture under the pointer while the move is
// allowed. True when the owner and its session are still there afterwards.
[[nodiscard]] bool RunSessionDrag(QWidget* owner, QMimeData* data, const QPixmap* moveCursor = nullptr);

// What a popup menu run for its owner came back to.
struct SessionMenuAnswer {
    // The owner and its session are still there.
    bool cameBack = false;
    // The action chosen (null: none); always null when the owner did not come back.
    QAction* chosen = nullptr;
};

// Runs menu at the global point at, until it closes, for owner.
[[nodiscard]] SessionMenuAnswer RunSessionMenu(QWidget* owner, QMenu& menu, QPoint at);

// The step of the session's end that ends every loop still running: the drags
// are cancelled, the menus closed (and any other popup that is open). Each
// returns once the end has run.
void EndSessionLoops();

// A test's stand-in for the platform's loops: it runs in their place with what
// they would run, a drag's owner and data (deleted after it) or a menu's owner,
// the menu and its point, and answers the action chosen in the menu (for a drag,
// null). A null script puts the platform's loops back.
struct NestedLoop {
    QWidget* owner = nullptr;
    QMimeData* data = nullptr;  // a drag's
    QMenu* menu = nullptr;      // a menu's
    QPoint at;                  // the menu's point
};
using NestedLoopScript = std::function<QAction*(const NestedLoop& loop)>;
void SetNestedLoopScript(NestedLoopScript script);

}  // namespace shell
