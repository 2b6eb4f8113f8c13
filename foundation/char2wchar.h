#pragma once
// Conversions between wide text and 8-bit text.
//
// Wide text here is wchar_t (32-bit on Linux, one character per element) for
// the printf-style log entries, and UTF-16 (QString, char16_t) for the
// program's strings.

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <cstddef>
#include <string>

// Conversion of the "C" locale: every character up to 255 becomes the byte of
// the same value; any character above 255 makes the conversion fail.
// True and the converted text, or false (out unchanged).
bool wchar_to_mbchar(const wchar_t* text, std::string* out);
bool wchar_to_mbchar(const QString& text, QByteArray* out);

// Converts with wchar_to_mbchar and copies the result with its terminator into
// buffer when it holds at most size-1 bytes. A longer result is reported as
// "Failed to copy string", the buffer becomes the empty text and the result is
// false. A failed conversion gives false and leaves the buffer unchanged.
bool wchar_to_mbchar_buf(const wchar_t* text, char* buffer, std::size_t size);

// Converts count UTF-16 code units of text (count < 0: up to its terminator)
// with the ANSI code page, Windows-1252 (platform/cp1252.h: characters it lacks
// become '?'), and copies the result with its terminator into destination.
// The converted text must stay below 1024 bytes and fit destination (size in
// bytes, terminator included); otherwise destination becomes the empty text
// (when size > 0) and the result is false.
bool wide_to_narrow(char* destination, std::size_t size, const char16_t* text, qsizetype count);
bool wide_to_narrow(char* destination, std::size_t size, const QString& text);
