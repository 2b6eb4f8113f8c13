#pragma once
// What the page list's edit mode changes beyond one entry: deleting an
// individual entry takes it out of the groups that page it.

#include "paging/page_list.h"

namespace paging {

// In every group of every tab, the last member naming the entry (tab id, entry
// id) is removed and the group validated again. The number of groups changed.
int RemoveEntryFromGroups(PageList& list, int tabId, int pageId);

}  // namespace paging
