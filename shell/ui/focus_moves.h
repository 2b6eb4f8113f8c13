#pragma once
// Where the program itself moves the keyboard focus: a control disabled under
// the focus hands it on, a field shown in another's place takes it, a window
// opens with the control it chose, a key of a view passes it on. Every such
// move goes through MoveFocus.
//
// Qt's styles draw a control's focus frame only in a window whose focus the
// keyboard moved (Tab, Backtab, a mnemonic): a focus the program moves shows
// none there, and a Space typed next presses a button that does not look
// focused. So when the move answers the keyboard (the operator's latest press
// was a key's), MoveFocus marks the window as Tab does, and the control that
// gets the focus shows its frame; a window not shown yet gets the mark as it
// shows. A move that answers a click, or made while the mouse was the latest
// used, leaves the window looking as it did.

#include <QtCore/QObject>
#include <QtCore/Qt>

class QButtonGroup;
class QWidget;

namespace shell {

// Gives target the keyboard focus (with reason), and its window the focus
// frames when the latest press was a key's, unless reason is the mouse's.
void MoveFocus(QWidget* target, Qt::FocusReason reason = Qt::OtherFocusReason);

// Tab reaches the exclusive group of options at its checked one, whichever
// option had the focus last (Qt keeps the Tab stop on the option last focused,
// and on every option of a group none of which has had the focus yet); the
// arrow keys go from option to option. With none checked, each option is a Tab
// stop. It keeps so as the checked option changes.
void TabToCheckedOption(QButtonGroup* group);

// Whether the operator's latest press was a key's (false after a mouse
// button's or a touch, and while no InputKindWatcher exists).
bool LatestPressWasKey();

// Watches the program's input for LatestPressWasKey: the presses the
// operator makes (a key, a mouse button, a touch), not the events the program
// sends itself (the on-screen keyboard's keys are its clicks). The program
// makes one (app::Program), after the application object.
class InputKindWatcher final : public QObject {
public:
    InputKindWatcher();
    ~InputKindWatcher() override;
    InputKindWatcher(const InputKindWatcher&) = delete;
    InputKindWatcher& operator=(const InputKindWatcher&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace shell
