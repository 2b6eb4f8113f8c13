// Deleting an individual entry takes it out of the groups that page it.
#include "paging/page_list_edit.h"

#include <gtest/gtest.h>

using namespace paging;

namespace {

CPageData* AddGroup(CPageTabData* tab, int id, std::vector<CGroupPageData> members) {
    auto group = std::make_unique<CPageData>();
    group->m_iPageID = id;
    group->m_bIndividual = false;
    group->m_bValid = true;
    group->m_GroupMembers = std::move(members);
    tab->m_Pages.push_back(std::move(group));
    return tab->m_Pages.back().get();
}

}  // namespace

TEST(PageListEdit, RemovesTheLastMatchingMemberOfEveryGroupAndValidatesIt) {
    PageList list;
    CPageTabData* first = list.AppendTab(QStringLiteral("A"), 7);
    CPageTabData* second = list.AppendTab(QStringLiteral("B"), 8);
    // Members are {entry id, tab id}: the deleted entry is entry 1 of tab 7.
    CPageData* twice = AddGroup(first, 10, {{1, 7}, {2, 7}, {1, 7}, {3, 7}});
    CPageData* other = AddGroup(first, 11, {{1, 8}, {2, 7}});
    CPageData* only = AddGroup(second, 12, {{1, 7}});

    EXPECT_EQ(RemoveEntryFromGroups(list, 7, 1), 2);
    EXPECT_EQ(twice->m_GroupMembers, (std::vector<CGroupPageData>{{1, 7}, {2, 7}, {3, 7}}));
    // Entry 1 of the other tab is another entry.
    EXPECT_EQ(other->m_GroupMembers, (std::vector<CGroupPageData>{{1, 8}, {2, 7}}));
    EXPECT_TRUE(only->m_GroupMembers.empty());
    EXPECT_FALSE(only->m_bValid) << "a group left without members is invalid";
    EXPECT_TRUE(other->m_bValid) << "a group that did not change is not validated again";
}
