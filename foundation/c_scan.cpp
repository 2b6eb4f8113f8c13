#include "foundation/c_scan.h"

#include <climits>
#include <cstdint>

namespace cscan {

namespace {

// The C locale's white space: blank, tab, line feed, vertical tab, form feed, carriage return.
bool IsCSpace(QChar c) {
    const char16_t u = c.unicode();
    return u == u' ' || (u >= u'\t' && u <= u'\r');
}

int DigitValue(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return 99;
}

void SkipSpace(QStringView text, qsizetype& i) {
    while (i < text.size() && IsCSpace(text[i]))
        ++i;
}

}  // namespace

std::optional<int> ScanInt(QStringView text, qsizetype* pos, bool* saturated) {
    if (saturated)
        *saturated = false;
    qsizetype i = *pos;
    SkipSpace(text, i);
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    int base = 10;
    if (i < text.size() && text[i] == u'0') {
        if (i + 2 < text.size() && (text[i + 1] == u'x' || text[i + 1] == u'X') &&
            DigitValue(text[i + 2]) < 16) {
            base = 16;
            i += 2;
        } else {
            base = 8;
        }
    }
    const qsizetype digitsStart = i;
    std::int64_t value = 0;
    while (i < text.size() && DigitValue(text[i]) < base) {
        if (value <= std::int64_t{INT_MAX} + 1)
            value = value * base + DigitValue(text[i]);
        ++i;
    }
    if (i == digitsStart)
        return std::nullopt;
    if (negative)
        value = -value;
    *pos = i;
    if (value > INT_MAX || value < INT_MIN) {
        if (saturated)
            *saturated = true;
        return value > INT_MAX ? INT_MAX : INT_MIN;
    }
    return static_cast<int>(value);
}

std::optional<std::uint32_t> ScanUnsigned(QStringView text, qsizetype* pos, int base) {
    qsizetype i = *pos;
    SkipSpace(text, i);
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    if (base == 16 && i + 2 < text.size() && text[i] == u'0' &&
        (text[i + 1] == u'x' || text[i + 1] == u'X') && DigitValue(text[i + 2]) < 16)
        i += 2;
    const qsizetype digitsStart = i;
    std::uint64_t value = 0;
    while (i < text.size() && DigitValue(text[i]) < base) {
        if (value <= UINT32_MAX)
            value =
                value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(DigitValue(text[i]));
        ++i;
    }
    if (i == digitsStart)
        return std::nullopt;
    *pos = i;
    if (value > UINT32_MAX)
        return UINT32_MAX;
    const auto result = static_cast<std::uint32_t>(value);
    return negative ? static_cast<std::uint32_t>(0u - result) : result;
}

std::optional<QString> ScanWord(QStringView text, qsizetype* pos, int maxChars) {
    qsizetype i = *pos;
    SkipSpace(text, i);
    const qsizetype start = i;
    while (i < text.size() && i - start < maxChars && !IsCSpace(text[i]))
        ++i;
    if (i == start)
        return std::nullopt;
    *pos = i;
    return text.mid(start, i - start).toString();
}

}  // namespace cscan
