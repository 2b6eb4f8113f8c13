/*
 * Keeps the digits dialled on each telephone line and sounds the key tones. A key press runs from
 * PlayKeyTone through AppendDigit to SetText, which stores and reports the whole text; the tone
 * starts only if that chain succeeds.
 */
#include "simulator/dialled_digits.h"

#include "simulator/sound_table.h"

namespace TavroDemoCOPSimulator {

DialledDigits::DialledDigits(const TelephoneLineQuery& lines, DeliverToPcFn deliver)
    : m_lines(lines), m_deliver(std::move(deliver)) {}

QString DialledDigits::GetText(int line) const {
    if (line < 0 || line >= kLineCount)
        return {};
    return m_texts[static_cast<std::size_t>(line)];
}

bool DialledDigits::SetText(int line, const QString& text) {
    if (line < 0 || line >= kLineCount)
        return false;
    QString& stored = m_texts[static_cast<std::size_t>(line)];
    // A 33rd digit pushes out the first.
    stored = text.size() > kMaxDigits ? text.right(kMaxDigits) : text;

    QByteArray payload;
    payload.reserve(stored.size() + 2);
    payload.append(static_cast<char>(line));
    for (QChar c : stored)
        payload.append(static_cast<char>(c.unicode() & 0xFF));
    payload.append('\0');
    if (m_deliver)
        m_deliver(kCopPcPhoneDialedDigits, payload);
    return true;
}

bool DialledDigits::AppendDigit(int code) {
    if (code < 0 || code >= kDtmfCodeCount)
        return false;
    const int line = m_lines.LineInUse();
    if (line < 0)
        return false;
    return SetText(line, GetText(line) + QLatin1Char(DtmfCharacter(code)));
}

void DialledDigits::PlayKeyTone(int code) {
    if (!AppendDigit(code))
        return;
    m_keyTone.LoadResource(DtmfWaveId(code));
    m_keyTone.Play(0, true);  // silent when the load failed
}

}  // namespace TavroDemoCOPSimulator
