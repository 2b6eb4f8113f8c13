/*
 * Opens the keypad popups and forwards display updates to them. Each open call picks a dialog
 * class and hands its arguments to one shared template, which constructs the dialog and then
 * creates its window. The caller gets either a popup whose window exists or null. The two update
 * calls take a plain widget and act only if it is a line keypad.
 */
#include "dialogs/ui/keypad_popups.h"

#include "dialogs/ui/custom_keypad_dialogs.h"

namespace dialogs {

namespace {

// Creates the popup; the object is deleted again when its window cannot be made.
template <class Dialog, class Record>
QWidget* Open(Record* record, const QPoint* position, const QRect& ownerRect, bool firstPlacement,
              QWidget* owner) {
    auto* popup = new Dialog(record, position, &ownerRect, firstPlacement, owner);
    if (!popup->Create(Dialog::IDD, owner)) {
        // The caller learns of the failure only through the null result, so it must test the
        // pointer.
        delete popup;
        return nullptr;
    }
    return popup;
}

}  // namespace

QWidget* KeypadPopups::CreateKeypadMobile(const pageobjects::ChannelPopupPlace& place, QWidget* owner) {
    return Open<CustomKeypadDialogMobile>(place.record, place.position, place.ownerRect, place.firstPlacement,
                                          owner);
}

QWidget* KeypadPopups::CreateKeypadTrevi(const pageobjects::ChannelPopupPlace& place, QWidget* owner) {
    return Open<CustomKeypadDialogTrevi>(place.record, place.position, place.ownerRect, place.firstPlacement,
                                         owner);
}

QWidget* KeypadPopups::OpenLineKeypad(TelephoneObjectDbase* line, QPoint* position, const QRect& ownerRect,
                                      bool firstPlacement, QWidget* owner) {
    return Open<CustomKeypadDialogLine>(line, position, ownerRect, firstPlacement, owner);
}

void KeypadPopups::UpdateFunctionKeys(QWidget* keypad) {
    // The cast gives null for a null pointer or another kind of keypad, and the call then does
    // nothing.
    if (auto* line = qobject_cast<CustomKeypadDialogLine*>(keypad))
        line->UpdateFunctionKeys();
}

void KeypadPopups::UpdateNumberDisplay(QWidget* keypad) {
    if (auto* line = qobject_cast<CustomKeypadDialogLine*>(keypad))
        line->UpdateNumberDisplay();
}

}  // namespace dialogs
