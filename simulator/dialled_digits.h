#pragma once
// The digits dialled on each telephone line, as the console displays them, and
// the key tones of the operator's keypad.

#include "simulator/direct_sound.h"
#include "simulator/dtmf_services.h"

#include <QtCore/QString>

#include <array>

namespace TavroDemoCOPSimulator {

class DialledDigits {
public:
    static constexpr int kLineCount = 72;
    static constexpr int kMaxDigits = 32;

    DialledDigits(const TelephoneLineQuery& lines, DeliverToPcFn deliver);

    // The digits of a line; empty for a line outside 0-71.
    QString GetText(int line) const;
    // Stores the text (its last 32 characters) and reports it to the console
    // (type 91); false and nothing else for a line outside 0-71.
    bool SetText(int line, const QString& text);
    // Appends the character of a digit code (0-11) to the line in use.
    bool AppendDigit(int code);
    // Appends the digit and plays its tone looped until the key is released.
    void PlayKeyTone(int code);

    CDirectSound& KeyTonePlayer() { return m_keyTone; }

private:
    const TelephoneLineQuery& m_lines;
    DeliverToPcFn m_deliver;
    CDirectSound m_keyTone;
    std::array<QString, kLineCount> m_texts;
};

}  // namespace TavroDemoCOPSimulator
