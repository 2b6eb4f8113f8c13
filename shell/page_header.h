#pragma once
// Page headers in the configuration file.
//
// A tab page is stored as its section head "[BEGIN_PAGE_0 - 0]", a line with
// the page name and a line "ZOOM <percent>", then its objects and "[END PAGE]".
//
// A dock page (the Miscellaneous Window's or the Toolbar's page) is stored as
// a block:
//   [BEGIN_MISCELLANEOUS_WINDOW_0 - 25]   or   [BEGIN_TOOLBAR_0 - 50]
//   NAME <name>
//   ZOOM <percent>
//   [END HEADER]
//   <each page object's own lines>
//   [END DOCKABLE PAGE]
//   <empty line>
//
// Zoom values read from a file are clamped to the program's zoom range
// (PageCoordinateScaler::ClampZoom), so a zoom of 0 cannot reach a division.

#include "shell/page_text_lines.h"

#include <QtCore/QString>

#include <functional>
#include <optional>

namespace pageheader {

inline constexpr int kTabPageSectionId = 0;
inline constexpr int kMiscellaneousWindowSectionId = 25;
inline constexpr int kToolbarSectionId = 50;
// Shown (string id) when a dock page header holds a line of an unknown key.

// What a tab page header gave: the name when its line could be read, and
// the zoom (100 when the zoom line is missing or holds no number).
struct TabPageHeader {
    std::optional<QString> name;
    int zoom = 100;
};

// Reads the two lines after the head: the name line, then a line scanned
// as "%s %i" (a word of at most 80 characters, then the zoom).
TabPageHeader ReadTabPageHeader(TextLineReader& file);

// Writes the head, the name line and the zoom line of a tab page.
void WriteTabPageHeader(TextLineWriter& file, const QString& name, int zoom);

enum class DockPageKind { MiscellaneousWindow, Toolbar };

// "[BEGIN_MISCELLANEOUS_WINDOW_0 - 25]" or "[BEGIN_TOOLBAR_0 - 50]".
QString DockPageSectionLine(DockPageKind kind);

// Writes a dock page block; writeObjects writes the page objects' lines in
// the page's list order (it may be empty).
void WriteDockPage(TextLineWriter& file, const QString& sectionLine, const QString& name, int zoom,
                   const std::function<void(TextLineWriter&)>& writeObjects);

// What a dock page header gave. The caller applies a name and a zoom that
// were read (and recalculates the object layouts after a zoom), shows the
// message box "Invalid Page Header !" (string 9018, OK button) when
// invalidKey is set, and re-lays out a floating bar's frame when endFound.
struct DockPageHeader {
    std::optional<QString> name;
    std::optional<int> zoom;
    // The unknown key that stopped the reading, when one did.
    std::optional<QString> invalidKey;
    // "[END HEADER]" was reached (not the end of the file or an invalid key).
    bool endFound = false;
};

// Reads lines up to "[END HEADER]" (exact, case-sensitive) or the end of the
// file. Each line is split at its first blank into key and value (no blank:
// an empty key and the whole line as value). "NAME" sets the name, "ZOOM"
// the zoom (scanned with "%i", 100 when it holds no number); any other key
// stops the reading.
DockPageHeader ReadDockPageHeader(TextLineReader& file);

}  // namespace pageheader
