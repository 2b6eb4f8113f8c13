#include "shell/ui/session_loops.h"

#include "shell/ui/session_windows.h"

#include <QtCore/QMimeData>
#include <QtCore/QPointer>
#include <QtGui/QDrag>
#include <QtGui/QPixmap>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace shell {
namespace {

NestedLoopScript& Script() {
    static NestedLoopScript script;
    return script;
}

// A loop running now: a drag (no menu) or a menu.
struct RunningLoop {
    unsigned long long serial = 0;
    QPointer<QMenu> menu;
    bool platformDrag = false;
};

std::vector<RunningLoop>& RunningLoops() {
    static std::vector<RunningLoop> loops;
    return loops;
}

// One loop for its scope: listed among the running loops, its owner busy, and
// the session it started in remembered.
class LoopScope {
public:
    LoopScope(QWidget* owner, QMenu* menu, bool platformDrag) : m_owner(owner), m_busy(owner) {
        static unsigned long long serials = 0;
        m_serial = ++serials;
        RunningLoops().push_back({m_serial, menu, platformDrag});
    }
    ~LoopScope() {
        auto& loops = RunningLoops();
        loops.erase(std::remove_if(loops.begin(), loops.end(),
                                   [this](const RunningLoop& loop) { return loop.serial == m_serial; }),
                    loops.end());
    }
    LoopScope(const LoopScope&) = delete;
    LoopScope& operator=(const LoopScope&) = delete;

    bool CameBack() const { return m_owner && !m_session.Ended(); }

private:
    const OwnNestedLoop m_ownLoop;
    const SessionTicket m_session;
    const QPointer<QWidget> m_owner;
    // Ends after the scope has left the list: a window that waited for it may go then.
    const SessionWindowBusy m_busy;
    unsigned long long m_serial = 0;
};

}  // namespace

bool RunSessionDrag(QWidget* owner, QMimeData* data, const QPixmap* moveCursor) {
    const bool platform = !Script();
    const LoopScope loop(owner, nullptr, platform);
    if (!platform) {
        const std::unique_ptr<QMimeData> owned(data);
        Script()(NestedLoop{owner, data, nullptr, {}});
    } else {
        auto* drag = new QDrag(owner);
        drag->setMimeData(data);
        if (moveCursor)
            drag->setDragCursor(*moveCursor, Qt::MoveAction);
        drag->exec(Qt::MoveAction);
    }
    return loop.CameBack();
}

SessionMenuAnswer RunSessionMenu(QWidget* owner, QMenu& menu, QPoint at) {
    const QPointer<QMenu> alive(&menu);
    const LoopScope loop(owner, &menu, false);
    QAction* const chosen = Script() ? Script()(NestedLoop{owner, nullptr, &menu, at}) : menu.exec(at);
    if (!loop.CameBack())
        return {};
    return {true, alive ? chosen : nullptr};
}

void EndSessionLoops() {
    std::vector<RunningLoop> running = RunningLoops();
    std::reverse(running.begin(), running.end());
    for (const RunningLoop& loop : running) {
        if (loop.platformDrag)
            QDrag::cancel();
        else if (loop.menu)
            loop.menu->close();
    }
    // A popup no loop of ours runs (a menu of the menu bar, a combo box's list)
    // closes too; each close takes one off, and a popup that stays open ends the walk.
    while (QWidget* popup = QApplication::activePopupWidget()) {
        popup->close();
        if (QApplication::activePopupWidget() == popup)
            break;
    }
}

void SetNestedLoopScript(NestedLoopScript script) {
    Script() = std::move(script);
}

}  // namespace shell
