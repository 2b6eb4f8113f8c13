#pragma once
// The dialogs open in the console's session, and the one way they all end with it.
//
// Every modal dialog joins the session for as long as it runs: DialogBase::RunModal
// joins it by itself, with the g_p... pointer it is published in, and a dialog
// that is no DialogBase (the colour chooser) runs through RunPublishedModal. So no
// dialog needs a line of its own anywhere to end with the session.
//
// The end of a session (CConsoleDoc::CloseOpenDialogs) walks its steps in order:
// a step names the pointer its dialogs are published in and their result, or runs
// an action of its own (a modeless window reset or destroyed). A dialog ends only
// after the dialogs opened inside it (children before parents); a property sheet
// is hidden before it ends (DialogBase::EndWithSession); a dialog that no step
// names ends with 2 after the steps. An ended dialog's pointer is cleared at once,
// although its modal loop returns only after the session's end has run.
//
// Every window of the session joins it when it is made (JoinSessionWindow): each
// DialogBase by itself in its constructor, a window of another kind (the on-screen
// keyboard, the help window) in its own. One still shown once the steps and the
// modal dialogs have ended is ended by its own end function (a DialogBase is
// closed, and ended by EndWithSession(2) if it stays open): a modeless window needs
// a step only to be reset or destroyed instead, or at its place in the order.
//
// A modal run is the session's alone: DialogBase hides exec() and open(), and the
// CTest Sources.EveryDialogRunsThroughTheSession (scripts/check-session-windows)
// fails on a call to them, on a Qt dialog or message box, on a modal flag, on an
// event loop or a wait that answers events, or on a top-level window other than
// the known ones, anywhere else. The drags and the popup menus run through
// shell/ui/session_loops.h.
//
// Nested loops. Every loop above the main loop (MainLoopRun) runs inside a
// handler whose window's code waits further up the stack. The program's own (a
// modal run, a drag, a menu) say when they return whether their owner and its
// session are still there; a loop of Qt's own (a scroll bar's or a spin box's
// menu, a button's menu, an item view's drag) does not, and nothing tells whose
// code waits in it. So while any nested loop runs, every window the end of a
// session deletes (DeleteAfterSessionDialogs, DestroyAfterSessionLoops) goes
// only once control is back in the main loop, and an end that runs inside a
// loop of Qt's own clears the console only once that loop has returned
// (RunOutsideForeignLoops).

#include <QtCore/QPointer>

#include <functional>
#include <span>
#include <vector>

class QDialog;
class QObject;
class QWidget;

namespace shell {

// One step of a session's end.
struct SessionEndStep {
    // The dialogs published in this g_p... pointer (its address) end here, with result.
    const void* published = nullptr;
    int result = 2;
    // Or, when set, this runs in place of ending dialogs.
    void (*run)() = nullptr;
};

// Runs dialog modally as a member of the session and answers exec()'s result.
// published: the address of the g_p... pointer that points to the dialog while it
// runs (null: none); unpublish clears that pointer when the session ends the dialog.
int RunModalInSession(QDialog& dialog, const void* published = nullptr, std::function<void()> unpublish = {});

// The same for a dialog that is no DialogBase: openPointer points to it while it runs.
template <class P>
int RunPublishedModal(QDialog& dialog, P*& openPointer) {
    P* const published = &dialog;
    openPointer = published;
    const auto unpublish = [&openPointer, published] {
        if (openPointer == published)
            openPointer = nullptr;
    };
    const int result = RunModalInSession(dialog, &openPointer, unpublish);
    unpublish();
    return result;
}

// Ends every dialog of the session as steps say, then every window of the
// session still shown (see the top of this file).
void EndSessionDialogs(std::span<const SessionEndStep> steps);
// window is a window of the session until it is destroyed; end ends it when the
// session ends with window still shown.
void JoinSessionWindow(QWidget* window, void (*end)(QWidget* window));
// Ends every dialog of the session opened inside owner (a descendant of it),
// innermost first, each with result 2: a window that stays alive over the end of
// a session (the paging dialogs) lets its editors go before it resets.
void EndSessionDialogsInside(const QObject* owner);
// Deletes window (deleteLater) once it is no longer in use (SessionWindowInUse):
// a modeless window the end of a session destroys may be running an ended
// dialog's modal loop, a drag or a menu (shell/ui/session_loops.h), a loop of
// Qt's own, or a wait that answers the program's events, further up the stack,
// which must return first.
void DeleteAfterSessionDialogs(QWidget* window);
// The same for a window published in a g_p... pointer: the pointer is cleared and
// the window hidden at once, and it goes as DeleteAfterSessionDialogs says.
void HideAndDeleteAfterSessionDialogs(QWidget* window);
template <class W>
void DeletePublishedAfterSessionDialogs(W*& published) {
    W* const window = published;
    published = nullptr;
    HideAndDeleteAfterSessionDialogs(window);
}
// Whether code of window, or of a window inside it, may wait further up the
// stack: a dialog of the session runs inside it, it is busy (SessionWindowBusy),
// or a nested loop runs (InsideNestedLoop: whose code waits in it is not known).
bool SessionWindowInUse(const QWidget* window);
// Runs destroy once window is no longer in use and control is back in the main
// loop, after the events under way have returned (as deleteLater does), also
// when window has gone meanwhile: for an object that owns its window and goes
// with it (a patch window's patch).
void DestroyAfterSessionLoops(QWidget* window, std::function<void()> destroy);

// The scope runs the application's main loop (CConsoleApp::Run): the loop level
// inside it is the main loop's. Without one (a test's events answered by hand)
// the main loop's level is 0, outside every loop.
class MainLoopRun {
public:
    MainLoopRun();
    ~MainLoopRun();
    MainLoopRun(const MainLoopRun&) = delete;
    MainLoopRun& operator=(const MainLoopRun&) = delete;

private:
    int m_outer;
};
// The scope runs a nested loop of the program's own at the next loop level (a
// modal run, a drag, a menu): the end of a session inside it is no end inside a
// loop of Qt's own.
class OwnNestedLoop {
public:
    OwnNestedLoop();
    ~OwnNestedLoop();
    OwnNestedLoop(const OwnNestedLoop&) = delete;
    OwnNestedLoop& operator=(const OwnNestedLoop&) = delete;
};
// The code runs inside a nested loop: the loop level is above the main loop's.
bool InsideNestedLoop();
// The code runs inside a nested loop the program did not start itself: the loops
// above the main loop outnumber the program's own.
bool InsideForeignLoop();
// Runs work at once, or, inside a loop of Qt's own, once control is back outside
// every such loop (from a posted event of context); dropped when context has gone.
void RunOutsideForeignLoops(QObject* context, std::function<void()> work);

// Marks window busy for the scope's life: one of its handlers waits while the
// program's events are answered (a call to the caller-ID server, a drag, a
// menu), and the end of a session may come in that wait. A window
// DeleteAfterSessionDialogs destroys then goes once the outermost of its busy
// scopes (and of those of the windows inside it) has ended, from the frame of
// that handler. Held at the top of every handler that may wait.
class SessionWindowBusy {
public:
    explicit SessionWindowBusy(QWidget* window);
    ~SessionWindowBusy();
    SessionWindowBusy(const SessionWindowBusy&) = delete;
    SessionWindowBusy& operator=(const SessionWindowBusy&) = delete;

private:
    const QWidget* m_window;  // compared only: the window may go during the scope
};
// The dialogs of the session not yet ended, in the order they joined.
std::vector<QDialog*> OpenSessionDialogs();

// The session as the code running inside it sees it. Code that waits while the
// program's events are answered (a modal run, a loading dialog, a message box,
// a processEvents loop) takes a ticket before it starts and asks it after every
// wait: the end of a session may come in the wait, and then the code goes no
// further. It builds, sends and writes nothing more, and returns so that every
// caller up the stack, each with a ticket of its own, returns too. The end of a
// session (EndSessionDialogs) ends every ticket taken before it.
class SessionTicket {
public:
    SessionTicket();
    // The session this ticket was taken in has ended since.
    bool Ended() const;

private:
    unsigned long long m_session;
};

}  // namespace shell
