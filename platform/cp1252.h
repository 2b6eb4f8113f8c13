#pragma once
// Windows-1252 ("ANSI" code page of the console) conversion.
//
// Encoding follows WideCharToMultiByte(1252, 0, ...) with the code page's
// default character:
//  - U+0000..U+007F and U+00A0..U+00FF map to the byte of the same value;
//  - the 27 characters Windows-1252 places at 0x80..0x9F (euro sign, curly
//    quotes, dashes, S/Z with caron, ...) map to their bytes;
//  - U+0081, U+008D, U+008F, U+0090 and U+009D map to the bytes of the same
//    value (Windows' table keeps those five C1 controls);
//  - every other character becomes the default character '?' (0x3F): the
//    remaining C1 controls U+0080..U+009F, every character above U+00FF
//    without a Windows-1252 byte, a surrogate pair (one '?' for the pair,
//    as it is one character), and an unpaired surrogate (one '?').
//  No "best fit" substitution is made (U+0100 gives '?', not 'A').
//
// Decoding is the inverse table: every byte maps to exactly one character,
// the five unassigned bytes 0x81, 0x8D, 0x8F, 0x90, 0x9D to U+0081 etc.

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace platform {

inline constexpr char kCp1252DefaultChar = '?';

// Encodes count UTF-16 code units starting at text (count < 0: up to the
// first NUL). Sets *usedDefault (when given) when any character became '?'.
QByteArray Cp1252FromUtf16(const char16_t* text, qsizetype count, bool* usedDefault = nullptr);
QByteArray Cp1252FromQString(const QString& text, bool* usedDefault = nullptr);

// The byte of one character, or -1 when Windows-1252 has none for it.
int Cp1252ByteOf(char32_t ch);

// Decodes Windows-1252 bytes.
QString Cp1252ToQString(const QByteArray& bytes);
char16_t Cp1252CharOf(unsigned char byte);

}  // namespace platform
