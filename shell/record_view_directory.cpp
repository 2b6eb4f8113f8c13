/*
 * Keeps one lookup table over the pages of a PageSet, plus a separate one for the Toolbar. Ensure
 * must come before the lookups, which check nothing themselves: it compares the stored generation,
 * page pointers and page count with the current ones and rebuilds everything on a difference.
 */
#include "shell/record_view_directory.h"

#include "console/resource_types.h"

namespace shell {
namespace {

// Every page of the program lives on the window thread: a plain counter does.
std::uint64_t g_layoutGeneration = 1;

}  // namespace

void NotePageLayoutChanged() {
    ++g_layoutGeneration;
}

std::uint64_t PageLayoutGeneration() {
    return g_layoutGeneration;
}

void RecordViewDirectory::Clear() {
    m_built = false;
    m_byRecord.clear();
    m_toolbarByRecord.clear();
    m_summaryLists.clear();
}

bool RecordViewDirectory::Describes(const PageSet& set) const {
    // Clear leaves the stored generation and pointers alone, so m_built is what forces the rebuild
    // after it.
    return m_built && m_generation == g_layoutGeneration && m_document == set.document &&
           m_misc == set.misc && m_toolbar == set.toolbar &&
           m_pageCount == (set.document ? set.document->PageCount() : 0);
}

bool RecordViewDirectory::Ensure(const PageSet& set) {
    if (!Describes(set))
        Rebuild(set);
    return m_indexed;
}

// Key keeps the low 16 bits of the id, so 0x10005 finds the same entries as 5. The reference holds
// only until the next rebuild or Clear.
const std::vector<RecordViewDirectory::Entry>& RecordViewDirectory::Views(int typeCode, int id) const {
    static const std::vector<Entry> kNone;
    const auto it = m_byRecord.constFind(Key(typeCode, id));
    return it == m_byRecord.cend() ? kNone : it.value();
}

const std::vector<int>& RecordViewDirectory::ToolbarViews(int typeCode, int id) const {
    static const std::vector<int> kNone;
    const auto it = m_toolbarByRecord.constFind(Key(typeCode, id));
    return it == m_toolbarByRecord.cend() ? kNone : it.value();
}

void RecordViewDirectory::AddPage(PageModelPage* page, int ordinal) {
    if (!page)
        return;
    // One page without an index makes Ensure return false for the whole set until a later rebuild,
    // though its objects are still entered.
    if (!page->ViewIndex())
        m_indexed = false;
    for (int i = 0; i < page->ObjectCount(); ++i) {
        const PageModelObject* object = page->ObjectAt(i);
        if (!object)
            continue;
        const int typeCode = object->GetObjectType();
        const Entry entry{page, ordinal, i};
        m_byRecord[Key(typeCode, object->GetObjectId())].push_back(entry);
        if (typeCode == RT_SUMMARY_LIST)
            m_summaryLists.push_back(entry);
    }
}

void RecordViewDirectory::Rebuild(const PageSet& set) {
    Clear();
    m_built = true;
    m_indexed = true;
    // Stored before the pages are walked, so a change noted during the walk leaves it behind and
    // the next Ensure rebuilds.
    m_generation = g_layoutGeneration;
    m_document = set.document;
    m_misc = set.misc;
    m_toolbar = set.toolbar;
    m_pageCount = set.document ? set.document->PageCount() : 0;
    for (int i = 0; i < m_pageCount; ++i)
        AddPage(set.document->PageAt(i), i);
    // With three document pages these have ordinals 0 to 2 and this page gets 3, so entries are
    // appended in walk order.
    AddPage(set.misc, m_pageCount);
    // Toolbar objects go only into their own table, as bare positions; its summary lists do not
    // appear in SummaryLists.
    if (set.toolbar) {
        if (!set.toolbar->ViewIndex())
            m_indexed = false;
        for (int i = 0; i < set.toolbar->ObjectCount(); ++i) {
            if (const PageModelObject* object = set.toolbar->ObjectAt(i))
                m_toolbarByRecord[Key(object->GetObjectType(), object->GetObjectId())].push_back(i);
        }
    }
}

}  // namespace shell
