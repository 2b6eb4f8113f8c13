#pragma once
// What the page list asks of the manual paging dialog: its paging formats and
// custom codes. The paging windows implement the link (foundation/link.h);
// Formats() is null while the manual paging dialog does not exist.

#include "paging/paging_format_table.h"

namespace paging {

class PagingTablesLink {
public:
    virtual ~PagingTablesLink() = default;
    // The manual paging dialog's tables; nullptr when the dialog does not exist.
    virtual const PagingFormatTable* Formats() const { return nullptr; }
};

// The installed link's tables (nullptr without one).
const PagingFormatTable* ManualPageFormats();

}  // namespace paging
