#pragma once
// Small string helpers the error log and the INI parsers rest on.

#include <cstddef>
#include <cstdint>

namespace strx {

// Copies at most size-1 characters of source and always terminates; writes
// nothing when size is 0. Returns the length of source.
std::size_t strlcpy(char* destination, const char* source, std::size_t size);
std::size_t wcslcpy(wchar_t* destination, const wchar_t* source, std::size_t size);

// The last n characters of text, or the whole text when it is shorter.
const char* text_tail(const char* text, std::size_t n);
const wchar_t* text_tail(const wchar_t* text, std::size_t n);

// The value of the leading decimal digits; 0 when text does not start with a
// digit. Saturates at UINT64_MAX.
std::uint64_t parse_decimal(const char* text);
std::uint64_t parse_decimal(const wchar_t* text);

// Case-insensitive comparison of at most n characters, stopping at the end of
// either text: 0 when equal, else the difference of the upper-cased characters
// at the first mismatch.
int prefix_icompare(const char* a, const char* b, std::size_t n);
int prefix_icompare(const wchar_t* a, const wchar_t* b, std::size_t n);

}  // namespace strx
