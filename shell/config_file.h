#pragma once
// The console configuration file: its header, its parse loop and its writer,
// without windows. The pages and their objects are reached through a small
// sink that the document implements with real pages (and tests and the fuzz
// target with recording or placement-only ones); the records and the settings
// read and write their own sections.
//
// The file is UTF-16 LE text with a byte-order mark and CR LF line ends.

#include "foundation/replace_files_together.h"
#include "foundation/text_lines.h"
#include "shell/page_header.h"

#include <QtCore/QByteArray>
#include <QtCore/QRect>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <set>

namespace shell {

// The page side of the reader.
class ConfigPageSink {
public:
    virtual ~ConfigPageSink() = default;
    // Section 0: adds a tab page that reads its name and zoom lines and becomes
    // the current page. False when no page could be added (no current page then).
    virtual bool BeginTabPage(TextLineReader& file) = 0;
    // Sections 25 and 50: when that docking page exists it reads its header
    // lines and becomes the current page (true); false when it does not exist.
    virtual bool BeginDockPage(pageheader::DockPageKind kind, TextLineReader& file) = 0;
    // "[END PAGE]" or "[END DOCKABLE PAGE]": the current page ends.
    virtual void EndPage() {}
    // A page-object section on the current page: the sink creates the view of
    // the id, lets it read its lines and keeps or destroys it. False when no
    // view class exists for the id (its head is then ignored).
    virtual bool ObjectSection(int sectionId, TextLineReader& file) = 0;
};

// What the header of a file said.
struct ConfigFileHeader {
    bool found = false;
    QRect normalRect;  // "SIZE left top right bottom", as left, top, right and bottom
    QString state;     // "NORMAL" or "MAXIMIZED" (the line as it stood)
};

struct ConfigReadResult {
    ConfigFileHeader header;
    // Page-object ids that had no view class, each once.
    std::set<int> unknownObjectIds;
};

// The parse loop over a file opened for reading (rewound).
ConfigReadResult ReadConfiguration(TextLineReader& file, ConfigPageSink& pages);

// Where a file whose header was accepted turns out cut off: the number of its
// last line (1-based) when it ends inside a page or before its settings (which
// the writer puts last); 0 when it is whole. No console is built from such a file.
int ConfigCutOffLine(const QStringList& lines);

// Whether the first five lines make a configuration file header (string 964
// or string 167), the version digits and size values not compared.
bool CheckHeader(TextLineReader& file);

// The window side of the writer.
class ConfigWriteSource {
public:
    virtual ~ConfigWriteSource() = default;
    virtual QRect NormalRect() const = 0;  // left, top, right, bottom as a QRect's edges
    virtual bool IsMaximized() const = 0;
    // Each tab page's block, in document order.
    virtual void WriteTabPages(TextLineWriter& file) = 0;
    // The Miscellaneous Window's and the Toolbar's blocks, those that exist.
    virtual void WriteDockPages(TextLineWriter& file) = 0;
};

// The whole file's text ("\n" line ends), in the writer's order.
QString ConfigurationText(ConfigWriteSource& source);
// The text as the file's bytes: byte-order mark, UTF-16 LE, CR LF.
QByteArray ConfigurationFileBytes(const QString& text);

// Writes the configuration to path in one step (a temporary file in the same
// folder renamed over it, the old file's permissions kept; a new file is
// readable and writable by its owner only; ReplaceFilesTogether). False, with
// the old file unchanged, when path exists but may not be written, or when the
// write fails; *error then says why.
bool WriteConfigurationFile(const QString& path, ConfigWriteSource& source, QString* error = nullptr);
// What the error log says of a file that a save did not write, and why.
QString FileNotWrittenText(const QString& path, const FilesReplaced& result);

// The section head's id of a line: "[" + a word of at most 80 characters
// without white space + " - " + an integer ("%i"); nothing for other lines.
std::optional<int> SectionHeadId(const QString& line);

}  // namespace shell
