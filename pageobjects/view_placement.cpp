#include "pageobjects/view_placement.h"

#include "console/resource_dbase.h"

#include <limits>

namespace pageobjects {
namespace {

bool isSpace(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f';
}

int digitValue(QChar c) {
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    return 99;
}

// One "%i" conversion at *pos; advances *pos past it.
std::optional<int> scanInt(const QString& text, qsizetype* pos) {
    qsizetype i = *pos;
    while (i < text.size() && isSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    int base = 10;
    if (i < text.size() && text[i] == u'0') {
        if (i + 2 < text.size() && (text[i + 1] == u'x' || text[i + 1] == u'X') &&
            digitValue(text[i + 2]) < 16) {
            base = 16;
            i += 2;
        } else {
            base = 8;
        }
    }
    const qsizetype start = i;
    long long value = 0;
    constexpr long long kLimit = static_cast<long long>(std::numeric_limits<int>::max()) + 1;
    while (i < text.size() && digitValue(text[i]) < base) {
        value = value * base + digitValue(text[i]);
        if (value > kLimit)
            return std::nullopt;  // does not fit an int
        ++i;
    }
    if (i == start)
        return std::nullopt;
    if (negative)
        value = -value;
    if (value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min())
        return std::nullopt;
    *pos = i;
    return static_cast<int>(value);
}

}  // namespace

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
