// Page headers and page-object placement lines on arbitrary text (one line per
// LF): the tab and dock page headers read from the lines, each line scanned as
// a placement, and a placement that scans formats back to the same placement.

#include "pageobjects/view_placement.h"
#include "shell/page_header.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QStringList lines = text.split(QLatin1Char('\n'));

    StringListLineReader tab(lines);
    pageheader::ReadTabPageHeader(tab);
    StringListLineReader dock(lines);
    pageheader::ReadDockPageHeader(dock);

    for (const QString& line : lines) {
        const std::optional<pageobjects::Placement> placement = pageobjects::ParsePlacementLine(line);
        if (placement &&
            pageobjects::ParsePlacementLine(pageobjects::FormatPlacementLine(*placement)) != placement)
            std::abort();
    }
    StringListLineReader placements(lines);
    for (int type = 0; type < 4; ++type)
        pageobjects::ReadPlacement(placements, type);
    return 0;
}
