/*
 * Converts between UTF-16 text and single bytes with one 32-entry table, indexed to decode and
 * searched to encode. Encoding joins surrogate pairs first, then looks up each character and
 * writes the default character where no byte exists.
 */
#include "platform/cp1252.h"

namespace platform {
namespace {

// Characters of the bytes 0x80..0x9F; the unassigned bytes keep their own value.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

}  // namespace

char16_t Cp1252CharOf(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F)
        return kHighControls[byte - 0x80];
    return char16_t(byte);
}

// U+20AC lies outside both direct ranges and is found at entry 0, giving 0x80; U+0080 is in no
// entry and gives -1.
int Cp1252ByteOf(char32_t ch) {
    if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF))
        return int(ch);
    for (int i = 0; i < 32; ++i) {
        if (kHighControls[i] == ch)
            return 0x80 + i;
    }
    return -1;
}

QByteArray Cp1252FromUtf16(const char16_t* text, qsizetype count, bool* usedDefault) {
    if (usedDefault)
        *usedDefault = false;
    QByteArray out;
    if (!text)
        return out;
    // Only a negative count stops at a NUL; with a given count, a NUL inside the text is encoded
    // as a zero byte.
    if (count < 0) {
        count = 0;
        while (text[count])
            ++count;
    }
    out.reserve(count);
    for (qsizetype i = 0; i < count; ++i) {
        const char16_t unit = text[i];
        char32_t ch = unit;
        if (QChar::isHighSurrogate(unit) && i + 1 < count && QChar::isLowSurrogate(text[i + 1])) {
            ch = QChar::surrogateToUcs4(unit, text[i + 1]);
            ++i;
        }
        const int byte = (QChar::isSurrogate(ch)) ? -1 : Cp1252ByteOf(ch);
        if (byte < 0) {
            out.append(kCp1252DefaultChar);
            if (usedDefault)
                *usedDefault = true;
        } else {
            out.append(char(byte));
        }
    }
    return out;
}

QByteArray Cp1252FromQString(const QString& text, bool* usedDefault) {
    return Cp1252FromUtf16(reinterpret_cast<const char16_t*>(text.utf16()), text.size(), usedDefault);
}

QString Cp1252ToQString(const QByteArray& bytes) {
    QString out;
    out.reserve(bytes.size());
    for (char c : bytes)
        out.append(QChar(Cp1252CharOf(static_cast<unsigned char>(c))));
    return out;
}

}  // namespace platform
