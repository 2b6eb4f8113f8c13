#pragma once
// Where the console's modeless windows open: Manual Page, Page List, Speed Dial,
// the patch windows, the demonstration dialog, Caller ID, Non-Visible Resources
// and the help window. Each shows itself through ShowModeless (or PlaceModeless
// just before it shows itself), so the rule below is kept here alone.
//
// The first time in a session a window opens centred on its owner's window (on
// the screen's work area without one) when no other modeless window is open;
// with others open it opens where it covers the least of them, beside them
// where the screen has room, else over a corner that leaves their controls
// (buttons, each tab of a tab bar, fields, lists, check and combo boxes) in
// sight where one does, nearest that centre (shell/modeless_place.h). A
// window the dispatcher moved opens where it was left for the rest of the
// session: the end of the session (a step of kSessionEndSteps) forgets every
// such place at once, so the next session centres them again. Every place is
// kept inside the work area of its screen. A window already shown stays where
// it is.
//
// A window is known by its object name, or its class when it has none: one
// destroyed when it closes (a patch window) finds its place again when it is
// made anew, and windows of one class that open side by side need names.

class QWidget;

namespace shell {

// Moves window, hidden, to its opening place (it is not shown); nothing for a
// window already shown.
void PlaceModeless(QWidget* window);
// PlaceModeless, then shows the window, raises and activates it.
void ShowModeless(QWidget* window);
// Forgets the places the dispatcher moved the windows to: each opens at its
// first place again.
void ForgetModelessPlaces();

}  // namespace shell
