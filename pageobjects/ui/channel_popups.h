#pragma once
// What the channel control asks of the windows it opens but may not include:
// the channel features popup and the keypad popups (built where the channel
// dialogs are), and whether the console session is being ended (the frame).
// Links (foundation/link.h): with none installed nothing opens.
//
// A popup is a window that the owner control parents and destroys. It keeps
// the position pointer given at its creation, writes its place there and, when
// it closes, posts WM_POPUPCLOSED to the owner (reopen flags in wParam, left |
// top << 16 in lParam).

#include "shell/ui/session_windows.h"

#include <QtCore/QPoint>
#include <QtCore/QPointer>
#include <QtCore/QRect>
#include <QtWidgets/QWidget>

class ChannelObjectDbase;

namespace pageobjects {

// wParam flags of WM_POPUPCLOSED: reopen as the keypad, or as the keypad for one opening.
inline constexpr unsigned kPopupReopenKeypad = 0x10000;
inline constexpr unsigned kPopupReopenKeypadOnce = 0x20000;

// Ends a popup that reported its closing. It is hidden at once, so that the
// activation has left it before a window that replaces it opens: a window
// manager that moves the activation on from a popup destroyed later takes it
// from the new window, which then closes as deactivated. The object goes once
// the events under way have returned, and, while a nested loop runs that its
// code may wait in (Qt's own menu of its scroll bar), once control is back in
// the main loop (shell/ui/session_windows.h).
inline void DestroyClosedPopup(QPointer<QWidget>& popup) {
    if (!popup)
        return;
    shell::HideAndDeleteAfterSessionDialogs(popup);
    popup = nullptr;
}

// Where a channel popup opens: the remembered position (INT_MAX, INT_MAX: not
// placed yet; the popup writes its place there), the owner's window rectangle
// in screen coordinates, and whether this opening places it the first time.
struct ChannelPopupPlace {
    ChannelObjectDbase* record = nullptr;
    QPoint* position = nullptr;
    QRect ownerRect;
    bool firstPlacement = false;
};

class ChannelFeaturesPopupLink {
public:
    virtual ~ChannelFeaturesPopupLink() = default;
    // Creates and shows the features popup as a window of owner; null when it
    // cannot be created.
    virtual QWidget* CreateFeaturesPopup(const ChannelPopupPlace& place, QWidget* owner) {
        (void)place;
        (void)owner;
        return nullptr;
    }
    // The channel changed: refresh one feature row, or the volume, of popup.
    virtual void UpdateFeatureRow(QWidget* popup, int row) {
        (void)popup;
        (void)row;
    }
    virtual void UpdateVolume(QWidget* popup) { (void)popup; }
};

class ChannelKeypadLink {
public:
    virtual ~ChannelKeypadLink() = default;
    // Creates and shows the keypad of a mobile radio or of a Trevi channel as a
    // window of owner; null when it cannot be created.
    virtual QWidget* CreateKeypadMobile(const ChannelPopupPlace& place, QWidget* owner) {
        (void)place;
        (void)owner;
        return nullptr;
    }
    virtual QWidget* CreateKeypadTrevi(const ChannelPopupPlace& place, QWidget* owner) {
        (void)place;
        (void)owner;
        return nullptr;
    }
};

class FrameSessionLink {
public:
    virtual ~FrameSessionLink() = default;
    // The console session is being ended (popups are not reopened then).
    virtual bool IsEndingSession() { return false; }
};

}  // namespace pageobjects
