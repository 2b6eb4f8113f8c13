#pragma once
// Window-free rules of the page-button view: the picture and the button's
// enabling by the record's state and the slot's validity, and what a click
// does given the page-list and manual paging dialogs' state.

#include "pageobjects/page_object_pictures.h"

#include <QtCore/QByteArray>

#include <optional>

namespace pageobjects {

// The change codes of a page-button record (type code 167).
enum PageButtonUpdateCode : int {
    PAGEBTN_UPD_BACKGROUND = 0,
    PAGEBTN_UPD_TITLE = 1,
    PAGEBTN_UPD_LABEL = 2,
    PAGEBTN_UPD_PICTURE = 3,
    PAGEBTN_UPD_ALL = 255,
};

// The record's states.
enum PageButtonState : int {
    kPageButtonReady = 0,
    kPageButtonReadySafety = 1,
    kPageButtonTransmit = 2,
    kPageButtonTalk = 3,
    kPageButtonError = 4,
};

// The error picture's time, on the view's timer 19.
inline constexpr unsigned kPageButtonErrorTimer = 19;
inline constexpr unsigned kPageButtonErrorMs = 2000;

// The view's string ids.
inline constexpr int kPageButtonBusyText = 222;    // "Please wait while prior paging requests ..."
inline constexpr int kPageButtonSafetyText = 223;  // "Verifying safety button state. ... %s to abort."
inline constexpr int kPageButtonCaption = 224;     // "Single Button Page"

// What the button shows in a state. A state without a picture changes nothing.
struct PageButtonLook {
    enum class Enable { Keep, Enable, Disable };
    PageObjectPictureId picture;
    Enable enable = Enable::Keep;
    bool startErrorTimer = false;
};
std::optional<PageButtonLook> PageButtonLookFor(int state, bool slotValid);

// What a click on the button of slot does.
enum class PageButtonClick {
    Abort,         // its own page runs: the page list's Abort
    Busy,          // other paging runs: the error picture and the busy text
    VerifySafety,  // a safety entry: ask the back-end first
    Page,          // the page list pages the slot's entry
};
PageButtonClick PageButtonClickAction(int slot, int activeButton, int listPagingState, int manualPagingState,
                                      bool safety);

// The payload of the safety check (type 67): [slot high byte, slot low byte].
QByteArray PageButtonSafetyPayload(int slot);

}  // namespace pageobjects
