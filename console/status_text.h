#pragma once
// The status texts that the back-end names by index (the status-text table of the
// configuration document), and how a message's value goes into them.

#include <QtCore/QString>

#include <array>

namespace console {

inline constexpr int kStatusTextCount = 48;
// String id of each status text index.
extern const std::array<int, kStatusTextCount> kStatusTextIds;
// The string id of a status text index; beyond the table, the blank text.
int StatusTextId(int index);

// The text of the status text index with its argument: the text "uses same
// transmitter" takes the trimmed name of channel record `value` (empty when
// absent); every other text takes `number` in its numeric field.
QString FormatStatusText(int index, int value, int number);

// Puts the argument into the first printf-style field of a text (%d, %i, %s with
// flags, width and precision); "%%" is a percent sign, later fields are left out.
// The format comes from a string table and is never handed to printf.
QString FillFirstField(const QString& format, const QString& argument);

}  // namespace console
