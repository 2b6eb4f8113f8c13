#pragma once
// The rules of the supervisor access dialog without its window: the password
// check request it sends (type 28 with the kind byte 1), the text that tells a
// refused answer, and what a key of the on-screen keyboard does to the field it
// types into.
//
// The request carries the password's digest, which replays like the password
// itself: nothing here or in the dialog writes it to a log.

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace dialogs {

// The user name takes at most 12 characters, the password at most 64.
inline constexpr int kSupervisorNameChars = 12;
inline constexpr int kSupervisorPasswordChars = 64;

// The 45 bytes of the request: the low byte of each of the first 12 characters
// of userName padded with blanks, the 32-byte digest, then 1.
QByteArray BuildSupervisorAccessRequest(const QString& userName, const QByteArray& digest);

// The name keeps only characters that fit in one byte (Latin-1), since the
// request keeps the low byte of each; the others are dropped.
QString LatinOnlyName(const QString& text);

// The string id that explains a refused answer: "Wrong user account level."
// for a valid name and password of a level other than 1, "Wrong user name or
// password." otherwise; 0 when the answer grants the access.
int SupervisorRefusalTextId(bool accepted, bool valid);

// What a WM_KEYBOARDKEY message does to the target field.
struct KeyboardKeyEffect {
    enum Action {
        kNone,          // the text (possibly changed) is all
        kBeep,          // the character did not fit
        kSwitchTarget,  // the other field becomes the target
        kSubmit,        // OK runs (only while it is enabled)
    };
    Action action = kNone;
    QString text;  // the target's text afterwards
};
// kind: 1 character (character: its code unit), 2 Backspace, 3 TAB, 4 ENTER,
// 5 DEL; any other kind changes nothing.
KeyboardKeyEffect ApplyKeyboardKey(int kind, int character, const QString& text, bool passwordTarget,
                                   bool okEnabled);

}  // namespace dialogs
