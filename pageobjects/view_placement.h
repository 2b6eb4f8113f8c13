#pragma once
// How a page-object view is stored in the console configuration file: its
// section header line (the view's header format with its section kind), then
// its placement line "<object number> <x> <y>" (x and y in page millimetres).

#include "foundation/text_lines.h"

#include <QtCore/QPoint>
#include <QtCore/QString>

#include <optional>
#include <vector>

class PageObjectDbase;

namespace pageobjects {

// A placement line holds at most this many characters; the rest is not read.
inline constexpr int kPlacementLineMax = 79;

struct Placement {
    int objectNumber = 0;
    QPoint positionMm;
    friend bool operator==(const Placement&, const Placement&) = default;
};

// Three integers as the line was always scanned ("%i %i %i"): whitespace before
// each, an optional sign, decimal, or hexadecimal after "0x", or octal after a
// leading 0; anything after the third number is ignored. Nothing when fewer than
// three numbers are found or one does not fit an int.
std::optional<Placement> ParsePlacementLine(const QString& line);

// count integers scanned like the three above (the longer placement lines of
// the list views); nothing when fewer are found or one does not fit an int.
std::optional<std::vector<int>> ScanPlacementNumbers(const QString& line, int count);

// "<object number> <x> <y>\n".
QString FormatPlacementLine(const Placement& placement);

// The header format with its %i filled in by sectionKind ("[DB_ALARM_0 - %i]\n" -> "[DB_ALARM_0 - 250]\n").
QString FormatSectionHeader(const QString& headerFormat, int sectionKind);

// Reads the next line (at most kPlacementLineMax characters of it) and finds the
// present record of typeCode that it names. *placement gets what the line said
// when it could be scanned. Null when the line is missing, does not scan, or
// names no present record.
PageObjectDbase* ReadPlacement(TextLineReader& file, int typeCode, Placement* placement = nullptr);

// Writes the section header, then the placement line.
void WritePlacement(TextLineWriter& file, const QString& sectionHeader, const Placement& placement);

}  // namespace pageobjects
