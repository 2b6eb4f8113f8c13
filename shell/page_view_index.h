#pragma once
// A page's objects indexed by the record they were placed for, so that a record
// change reaches its own objects without walking the whole page. The page owns
// the index and tells it when its list changes; the index rebuilds itself from
// the page on the first lookup after a change. Each change also counts as a
// change of the layout for the directory across all pages.

#include <QtCore/QHash>

#include <vector>

namespace shell {

class PageModelPage;

class PageViewIndex {
public:
    // A page comes and goes with its index: both change the layout the view
    // refresh walks (see record_view_directory.h).
    PageViewIndex();
    ~PageViewIndex();
    PageViewIndex(const PageViewIndex&) = delete;
    PageViewIndex& operator=(const PageViewIndex&) = delete;

    // The list changed in a way the index cannot follow (removal, reordering,
    // an object placed for another record): rebuild on the next lookup.
    void Invalidate();
    // The object at position was appended to the list.
    void Appended(const PageModelPage& page, int position);

    // Positions in list order of the objects placed for (typeCode, id), and of
    // the objects placed for a summary list.
    const std::vector<int>& Find(const PageModelPage& page, int typeCode, int id) const;
    const std::vector<int>& SummaryLists(const PageModelPage& page) const;

private:
    static quint64 Key(int typeCode, int id) {
        return (static_cast<quint64>(static_cast<quint32>(typeCode)) << 32) | static_cast<quint32>(id);
    }
    void Add(const PageModelPage& page, int position) const;
    void Refresh(const PageModelPage& page) const;

    mutable bool m_valid = false;
    mutable QHash<quint64, std::vector<int>> m_byRecord;
    mutable std::vector<int> m_summaryLists;
};

}  // namespace shell
