#pragma once
// Splitting file text into lines for the INI parsers.

#include <QtCore/QList>

namespace ini::detail {

// Splits at LF; a last line without LF counts, an LF at the very end adds no
// empty line. The LF itself is not part of any line.
template <class Str>
QList<Str> splitLines(const Str& text) {
    QList<Str> lines;
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype lf = text.indexOf('\n', start);
        if (lf < 0)
            lf = text.size();
        lines.append(text.mid(start, lf - start));
        start = lf + 1;
    }
    return lines;
}

}  // namespace ini::detail
