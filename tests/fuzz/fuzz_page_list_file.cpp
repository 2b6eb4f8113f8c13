// Reads arbitrary bytes as the page list file, validates the list against the
// demonstration paging formats, writes it and reads what was written: the
// second read must give the list of the first.

#include "console/resource_dbase.h"
#include "foundation/link.h"
#include "foundation/stdiofileex.h"
#include "paging/page_list.h"
#include "paging/page_list_file.h"
#include "paging/paging_format_table.h"
#include "paging/paging_tables_link.h"
#include "resources/string_table.h"
#include "tests/fuzz/fuzz_files.h"

#include <QtCore/QFile>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// Formats() hands out the address of the member table, so the object has to outlive every use made
// through the installed link.
struct DemoTables : paging::PagingTablesLink {
    const paging::PagingFormatTable* Formats() const override { return &table; }
    paging::PagingFormatTable table;
};

// Fills the list from the file at path. A failed open aborts, so an unreadable file can't pass for
// an empty list.
void ReadFile(const QString& path, paging::PageList& list) {
    CStdioFileEx file;
    if (!file.Open(path, CStdioFileEx::modeRead | CStdioFileEx::typeText))
        std::abort();
    StdioFileLineReader lines(file);
    paging::ReadPageList(lines, list);
}

}  // namespace

// libFuzzer calls this once before the first input, so all inputs share these tables; they are
// static because the link keeps pointing at them after the return.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static DemoTables tables;
    int index = 0;
    for (const paging::DemoPagingFormat& format : paging::DemoPagingFormats())
        tables.table.SetPagingFormat(index++, resources::LoadString(format.nameId), format.kind,
                                     format.subKind, format.value, paging::kDemoOption);
    for (int n = 0; n < paging::kDemoCustomCodeCount; ++n)
        tables.table.SetCustomCode(n, paging::DemoCustomCode(n), paging::kDemoOption);
    tavro::InstallLink<paging::PagingTablesLink>(&tables);
    g_resourceDbase.CreateDefaultResources();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    paging::PageList first;
    ReadFile(fuzzfiles::Write("pagelist.pag", data, size), first);
    // Runs before the bytes are made, so both lists are compared in their revalidated state.
    first.RevalidatePageList();
    const QByteArray bytes = paging::PageListFileBytes(first);
    const QString written = fuzzfiles::Path("written.pag");
    {
        // The inner scope closes the file, which flushes Qt's write buffer before ReadFile opens
        // the same path. A failed or short write ends the input without a verdict.
        QFile file(written);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            return 0;
    }
    paging::PageList second;
    ReadFile(written, second);
    second.RevalidatePageList();
    if (paging::PageListText(second) != paging::PageListText(first))
        std::abort();
    // The bounds come from the first list alone, so indexing the second relies on the text
    // comparison above.
    for (int t = 0; t < first.TabCount(); ++t) {
        for (size_t p = 0; p < first.GetTabs()[t]->m_Pages.size(); ++p) {
            // An entry invalid in both lists passes; only a flag that differs after the round trip
            // aborts.
            if (first.EntryAt(t, static_cast<int>(p))->m_bValid !=
                second.EntryAt(t, static_cast<int>(p))->m_bValid)
                std::abort();
        }
    }
    // The page-button records of this input go.
    first.FreeAllPageButtons();
    second.FreeAllPageButtons();
    return 0;
}
