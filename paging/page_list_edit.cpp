/*
 * Searches the groups backwards for the tab and entry id pair, erases the one match in place and
 * has the list validate the group again.
 */
#include "paging/page_list_edit.h"

#include <algorithm>

namespace paging {

int RemoveEntryFromGroups(PageList& list, int tabId, int pageId) {
    int changed = 0;
    const CGroupPageData gone{pageId, tabId};
    for (const auto& tab : list.GetTabs()) {
        for (const auto& entry : tab->m_Pages) {
            if (entry->m_bIndividual)
                continue;
            auto& members = entry->m_GroupMembers;
            const auto last = std::find(members.rbegin(), members.rend(), gone);
            if (last == members.rend())
                continue;
            // base() of a reverse iterator points one element further on: for a match at index 2
            // it gives 3, so the iterator is advanced first.
            members.erase(std::next(last).base());
            list.ValidateGroupPage(entry.get());
            ++changed;
        }
    }
    return changed;
}

}  // namespace paging
