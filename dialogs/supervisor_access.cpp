#include "dialogs/supervisor_access.h"

#include "console/login_request.h"
#include "resources/string_ids.h"

namespace dialogs {

QByteArray BuildSupervisorAccessRequest(const QString& userName, const QByteArray& digest) {
    return console::BuildLoginRequest(userName, digest, console::kLoginKindPasswordCheck);
}

QString LatinOnlyName(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c.unicode() <= 0xFF)
            out += c;
    }
    return out;
}

int SupervisorRefusalTextId(bool accepted, bool valid) {
    if (accepted)
        return 0;
    return valid ? IDS_WRONG_ACCOUNT_LEVEL : IDS_WRONG_NAME_OR_PASSWORD;
}

KeyboardKeyEffect ApplyKeyboardKey(int kind, int character, const QString& text, bool passwordTarget,
                                   bool okEnabled) {
    KeyboardKeyEffect effect;
    effect.text = text;
    switch (kind) {
        case 1: {
            const QChar c(char16_t(character & 0xFFFF));
            const bool fits = passwordTarget ? text.size() < kSupervisorPasswordChars
                                             : text.size() < kSupervisorNameChars && c.unicode() <= 0xFF;
            if (fits)
                effect.text = text + c;
            else
                effect.action = KeyboardKeyEffect::kBeep;
            break;
        }
        case 2:
            effect.text.chop(1);
            break;
        case 3:
            effect.action = KeyboardKeyEffect::kSwitchTarget;
            break;
        case 4:
            if (okEnabled)
                effect.action = KeyboardKeyEffect::kSubmit;
            break;
        case 5:
            effect.text.clear();
            break;
        default:
            break;
    }
    return effect;
}

}  // namespace dialogs
