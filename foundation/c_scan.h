#pragma once
// Scanning of numbers and words the way the C library's scanf conversions
// "%i" and "%s" do, for the configuration file's value lines.

#include <QtCore/QString>
#include <QtCore/QStringView>

#include <cstdint>
#include <optional>

namespace cscan {

// "%i" at *pos: leading white space skipped, an optional sign, then a
// hexadecimal number after "0x"/"0X", an octal one after a leading "0", else
// a decimal one. On success *pos is moved behind the number. A value beyond
// the int range is saturated, and *saturated (when given) tells so.
std::optional<int> ScanInt(QStringView text, qsizetype* pos, bool* saturated = nullptr);

// "%u" (base 10) or "%x" (base 16, an optional "0x" prefix) at *pos: leading
// white space skipped, an optional sign, digits; a negative number wraps
// around as the C library's does ("-1" is 4294967295), a number beyond 32 bits
// is saturated. On success *pos is moved behind the number.
std::optional<std::uint32_t> ScanUnsigned(QStringView text, qsizetype* pos, int base = 10);

// "%<maxChars>s" at *pos: leading white space skipped, then up to maxChars
// characters that are not white space (at least one). *pos moves behind them.
std::optional<QString> ScanWord(QStringView text, qsizetype* pos, int maxChars);

// Whole-text convenience form of "%i".
inline std::optional<int> ScanInt(QStringView text) {
    qsizetype pos = 0;
    return ScanInt(text, &pos);
}

}  // namespace cscan
