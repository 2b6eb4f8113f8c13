#pragma once
// The page list file "pagelist.pag": UTF-16 text with a byte-order mark and
// CR LF line ends in the page list folder. Sections "[<word> - <number>]":
// 2802 a tab (entry lines of nine quoted fields, group sections 2826 inside),
// 3225 the paging mode; the older tab layouts 2800 and 2801 and the group
// layout 2825 are read too, and a file holding them is written again at once.

#include "foundation/text_lines.h"
#include "paging/page_list.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <optional>

namespace paging {

// Section numbers (PageListSection).
enum PageListSection : int {
    kSectionTab0 = 2800,
    kSectionTab1 = 2801,
    kSectionTab2 = 2802,
    kSectionGroup0 = 2825,
    kSectionGroup1 = 2826,
    kSectionPagingMode = 3225,
};

// The number of a header line "[<word> - <number>]" read as "[%s - %i]" reads
// it; none when the line is not such a header.
std::optional<int> PageListSectionNumber(const QString& line);

struct PageListReadResult {
    bool oldLayout = false;  // a 2800 or 2801 tab was read: write the file again
};

// Reads the file's lines into list, which is emptied first (its slots are
// kept: every entry read takes its button again). Bad lines are skipped; the
// missing or unreadable value lines are reported to the log sink.
PageListReadResult ReadPageList(TextLineReader& file, PageList& list);

// The whole file in the current layout, lines ended by "\n".
QString PageListText(const PageList& list);
// The same as the file's bytes: UTF-16 little-endian, byte-order mark, CR LF.
QByteArray PageListFileBytes(const PageList& list);

// The file's path: the page list folder and the name of string 179.
QString PageListFilePath();

}  // namespace paging
