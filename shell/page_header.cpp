/*
 * Writes and reads the header lines of tab pages and dock pages through the line interfaces. Both
 * readers expect the section line to be consumed already and leave the file just after the last
 * line they took, where the objects' lines follow. Tab headers are read by position, dock headers
 * by key.
 */
#include "shell/page_header.h"

#include "foundation/c_scan.h"
#include "shell/page_coordinate_scaler.h"

namespace pageheader {

TabPageHeader ReadTabPageHeader(TextLineReader& file) {
    TabPageHeader header;
    QString line;
    if (file.ReadString(line))
        header.name = line;
    if (file.ReadString(line)) {
        qsizetype pos = 0;
        // The word is skipped, not compared with ZOOM: for "ZOOM 150" pos ends up behind the word
        // and the number scan gives 150. If either scan fails, the preset 100 stays.
        if (cscan::ScanWord(line, &pos, 80)) {
            if (const auto zoom = cscan::ScanInt(line, &pos))
                header.zoom = PageCoordinateScaler::ClampZoom(*zoom);
        }
    }
    return header;
}

void WriteTabPageHeader(TextLineWriter& file, const QString& name, int zoom) {
    file.WriteString(QStringLiteral("[BEGIN_PAGE_0 - %1]\n").arg(kTabPageSectionId));
    file.WriteString(name + u'\n');
    file.WriteString(QStringLiteral("ZOOM %1\n").arg(zoom));
}

QString DockPageSectionLine(DockPageKind kind) {
    return kind == DockPageKind::Toolbar
               ? QStringLiteral("[BEGIN_TOOLBAR_0 - %1]").arg(kToolbarSectionId)
               : QStringLiteral("[BEGIN_MISCELLANEOUS_WINDOW_0 - %1]").arg(kMiscellaneousWindowSectionId);
}

void WriteDockPage(TextLineWriter& file, const QString& sectionLine, const QString& name, int zoom,
                   const std::function<void(TextLineWriter&)>& writeObjects) {
    file.WriteString(sectionLine + u'\n');
    file.WriteString(QStringLiteral("NAME %1\n").arg(name));
    file.WriteString(QStringLiteral("ZOOM %1\n").arg(zoom));
    file.WriteString(QStringLiteral("[END HEADER]\n"));
    // Calling an empty std::function would throw, so a page without a writer gets a header and an
    // end line only.
    if (writeObjects)
        writeObjects(file);
    file.WriteString(QStringLiteral("[END DOCKABLE PAGE]\n\n"));
}

DockPageHeader ReadDockPageHeader(TextLineReader& file) {
    DockPageHeader header;
    QString line;
    while (file.ReadString(line)) {
        if (line == QLatin1String("[END HEADER]")) {
            header.endFound = true;
            break;
        }
        // Only the first blank splits, so "NAME Main Page" gives the value "Main Page" with its
        // inner blank kept.
        const qsizetype blank = line.indexOf(u' ');
        const QString key = blank < 0 ? QString() : line.left(blank);
        const QString value = blank < 0 ? line : line.mid(blank + 1);
        if (key == QLatin1String("NAME")) {
            header.name = value;
        } else if (key == QLatin1String("ZOOM")) {
            const auto zoom = cscan::ScanInt(value);
            header.zoom = zoom ? PageCoordinateScaler::ClampZoom(*zoom) : 100;
        } else {
            // A line without a blank, even an empty one, ends here with an empty key. The optional
            // is still set, so test has_value(), not the text. The line itself is already
            // consumed.
            header.invalidKey = key;
            break;
        }
    }
    return header;
}

}  // namespace pageheader
