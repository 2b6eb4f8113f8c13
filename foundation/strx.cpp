/*
 * Bounded copying, tail selection, decimal parsing and case-insensitive comparison of
 * zero-terminated text. Each algorithm is written once as a template over the character type, and
 * the public char and wchar_t overloads forward to it. Nothing is allocated and no state is kept;
 * text pointers are read without a null check.
 */
#include "foundation/strx.h"

#include <cstring>
#include <cwchar>
#include <limits>

namespace strx {
namespace {

template <typename Ch>
std::size_t length(const Ch* text) {
    std::size_t n = 0;
    while (text[n])
        ++n;
    return n;
}

template <typename Ch>
std::size_t copyBounded(Ch* destination, const Ch* source, std::size_t size) {
    const std::size_t sourceLength = length(source);
    if (size == 0)
        return sourceLength;
    // One element is held back for the terminator. With size 4 and source "abcdef", n is 3, the
    // copy is "abc" and the result 6, so a result of size or more means the text was cut.
    const std::size_t n = sourceLength < size - 1 ? sourceLength : size - 1;
    for (std::size_t i = 0; i < n; ++i)
        destination[i] = source[i];
    destination[n] = Ch(0);
    return sourceLength;
}

template <typename Ch>
const Ch* tail(const Ch* text, std::size_t n) {
    const std::size_t len = length(text);
    // The result points into text and lives only as long as it does.
    return len > n ? text + (len - n) : text;
}

template <typename Ch>
std::uint64_t decimal(const Ch* text) {
    std::uint64_t value = 0;
    constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
    for (; *text >= Ch('0') && *text <= Ch('9'); ++text) {
        const unsigned digit = unsigned(*text - Ch('0'));
        // Tested before multiplying, so the product cannot wrap. Once value is kMax the test holds
        // for further digits too, and the result stays saturated.
        if (value > (kMax - digit) / 10)
            value = kMax;
        else
            value = value * 10 + digit;
    }
    return value;
}

// Upper-casing of the "C" locale: ASCII letters only.
template <typename Ch>
long upper(Ch c) {
    const long v = long(c);
    return (v >= 'a' && v <= 'z') ? v - ('a' - 'A') : v;
}

template <typename Ch>
int icompare(const Ch* a, const Ch* b, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        const long ca = upper(a[i]);
        const long cb = upper(b[i]);
        if (ca != cb)
            return int(ca - cb);
        // Both characters are equal here, so a zero ends both texts; going on would read past the
        // terminators.
        if (ca == 0)
            break;
    }
    return 0;
}

}  // namespace

std::size_t strlcpy(char* d, const char* s, std::size_t size) {
    return copyBounded(d, s, size);
}
std::size_t wcslcpy(wchar_t* d, const wchar_t* s, std::size_t size) {
    return copyBounded(d, s, size);
}
const char* text_tail(const char* text, std::size_t n) {
    return tail(text, n);
}
const wchar_t* text_tail(const wchar_t* text, std::size_t n) {
    return tail(text, n);
}
std::uint64_t parse_decimal(const char* text) {
    return decimal(text);
}
std::uint64_t parse_decimal(const wchar_t* text) {
    return decimal(text);
}
int prefix_icompare(const char* a, const char* b, std::size_t n) {
    // As unsigned char, bytes above 127 compare greater than ASCII even where plain char is
    // signed.
    return icompare(reinterpret_cast<const unsigned char*>(a), reinterpret_cast<const unsigned char*>(b), n);
}
int prefix_icompare(const wchar_t* a, const wchar_t* b, std::size_t n) {
    return icompare(a, b, n);
}

}  // namespace strx
