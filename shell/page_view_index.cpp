/*
 * Maps a record's type and id to the positions of its objects on one page, built lazily. Find and
 * SummaryLists first call Refresh, which walks the page only while m_valid is false; Invalidate
 * clears that flag, and Appended extends a built index in place.
 */
#include "shell/page_view_index.h"

#include "console/resource_types.h"
#include "shell/page_model.h"
#include "shell/record_view_directory.h"

namespace shell {

PageViewIndex::PageViewIndex() {
    NotePageLayoutChanged();
}

PageViewIndex::~PageViewIndex() {
    NotePageLayoutChanged();
}

void PageViewIndex::Invalidate() {
    m_valid = false;
    NotePageLayoutChanged();
}

void PageViewIndex::Appended(const PageModelPage& page, int position) {
    // Counted even when this index is not built, because the directory across pages holds its own
    // positions.
    NotePageLayoutChanged();
    // Appending keeps every position in order, so a built index follows it.
    if (m_valid)
        Add(page, position);
}

// The reference points into the index or to the shared empty list; do not keep it across a page
// change, since a rebuild or an append can move or clear the vector.
const std::vector<int>& PageViewIndex::Find(const PageModelPage& page, int typeCode, int id) const {
    static const std::vector<int> kNone;
    Refresh(page);
    const auto it = m_byRecord.constFind(Key(typeCode, id));
    return it == m_byRecord.cend() ? kNone : it.value();
}

const std::vector<int>& PageViewIndex::SummaryLists(const PageModelPage& page) const {
    Refresh(page);
    return m_summaryLists;
}

void PageViewIndex::Add(const PageModelPage& page, int position) const {
    const PageModelObject* object = page.ObjectAt(position);
    if (!object)
        return;
    // A bound object's placement is its record's type and id.
    const int typeCode = object->GetObjectType();
    m_byRecord[Key(typeCode, object->GetObjectId())].push_back(position);
    if (typeCode == RT_SUMMARY_LIST)
        m_summaryLists.push_back(position);
}

void PageViewIndex::Refresh(const PageModelPage& page) const {
    if (m_valid)
        return;
    m_byRecord.clear();
    m_summaryLists.clear();
    // Rising positions keep each list in page order without sorting.
    for (int i = 0; i < page.ObjectCount(); ++i)
        Add(page, i);
    m_valid = true;
}

}  // namespace shell
