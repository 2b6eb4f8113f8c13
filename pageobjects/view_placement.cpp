#include "pageobjects/view_placement.h"

#include "console/resource_dbase.h"
#include "foundation/c_scan.h"

namespace pageobjects {
namespace {

// One "%i" conversion at *pos; a number that does not fit an int binds nothing.
std::optional<int> scanInt(const QString& text, qsizetype* pos) {
    bool saturated = false;
    const std::optional<int> value = cscan::ScanInt(text, pos, &saturated);
    if (saturated)
        return std::nullopt;
    return value;
}

}  // namespace

std::optional<std::vector<int>> ScanPlacementNumbers(const QString& line, int count) {
    std::vector<int> numbers;
    qsizetype pos = 0;
    for (int n = 0; n < count; ++n) {
        const auto value = scanInt(line, &pos);
        if (!value)
            return std::nullopt;
        numbers.push_back(*value);
    }
    return numbers;
}

std::optional<Placement> ParsePlacementLine(const QString& line) {
    qsizetype pos = 0;
    const auto number = scanInt(line, &pos);
    if (!number)
        return std::nullopt;
    const auto x = scanInt(line, &pos);
    if (!x)
        return std::nullopt;
    const auto y = scanInt(line, &pos);
    if (!y)
        return std::nullopt;
    return Placement{*number, QPoint(*x, *y)};
}

QString FormatPlacementLine(const Placement& placement) {
    return QStringLiteral("%1 %2 %3\n")
        .arg(placement.objectNumber)
        .arg(placement.positionMm.x())
        .arg(placement.positionMm.y());
}

QString FormatSectionHeader(const QString& headerFormat, int sectionKind) {
    QString header = headerFormat;
    const qsizetype at = header.indexOf(QStringLiteral("%i"));
    if (at >= 0)
        header.replace(at, 2, QString::number(sectionKind));
    return header;
}

PageObjectDbase* ReadPlacement(TextLineReader& file, int typeCode, Placement* placement) {
    QString line;
    if (!file.ReadString(line))
        return nullptr;
    const auto scanned = ParsePlacementLine(line.left(kPlacementLineMax));
    if (!scanned)
        return nullptr;
    if (placement)
        *placement = *scanned;
    // The record lookup takes a 16-bit id.
    if (scanned->objectNumber < 0 || scanned->objectNumber > 0xFFFF)
        return nullptr;
    return g_resourceDbase.GetRecord(typeCode, scanned->objectNumber);
}

void WritePlacement(TextLineWriter& file, const QString& sectionHeader, const Placement& placement) {
    file.WriteString(sectionHeader);
    file.WriteString(FormatPlacementLine(placement));
}

}  // namespace pageobjects
