#pragma once
// One index of the page objects of every page the view refresh walks, by the
// record they were placed for, so that a record change reaches its objects
// without visiting the pages that hold none of them: what a status message
// costs then follows the record's own objects, not the size of the
// configuration.
//
// The directory rebuilds itself on the first lookup after anything it indexes
// changed. Every change of a page's object list (through the page's
// PageViewIndex), every page made or destroyed and every change of the
// document's page list bumps one layout generation (NotePageLayoutChanged); the
// directory compares it, and the page set it was built over, before each use.

#include "shell/page_model.h"

#include <QtCore/QHash>

#include <cstdint>
#include <vector>

namespace shell {

// Pages or their objects were added, removed or reordered.
void NotePageLayoutChanged();
std::uint64_t PageLayoutGeneration();

class RecordViewDirectory {
public:
    // One object: its page, the page's place in walk order (document pages
    // from 0, then the Miscellaneous Window's page) and its position on the page.
    struct Entry {
        PageModelPage* page = nullptr;
        int ordinal = 0;
        int position = 0;
        // Walk order: by page, then by position.
        std::int64_t Order() const { return (static_cast<std::int64_t>(ordinal) << 32) | position; }
    };

    // Makes the directory describe set, rebuilding it when the layout changed
    // since it was built. False when a page of the set keeps no index of its
    // own (its changes go unreported): the caller walks the pages then.
    bool Ensure(const PageSet& set);
    // Forgets everything; the next Ensure rebuilds.
    void Clear();

    // The objects placed for (typeCode, id), id compared as its low 16 bits, on
    // the document's pages and the Miscellaneous Window's page, in walk order.
    const std::vector<Entry>& Views(int typeCode, int id) const;
    // The summary list objects on those pages, in walk order.
    const std::vector<Entry>& SummaryLists() const { return m_summaryLists; }
    // The positions on the Toolbar's page of the objects placed for (typeCode, id).
    const std::vector<int>& ToolbarViews(int typeCode, int id) const;

private:
    static quint64 Key(int typeCode, int id) {
        return (static_cast<quint64>(static_cast<quint32>(typeCode)) << 32) |
               static_cast<quint32>(id & 0xFFFF);
    }
    bool Describes(const PageSet& set) const;
    void Rebuild(const PageSet& set);
    void AddPage(PageModelPage* page, int ordinal);

    bool m_built = false;
    bool m_indexed = false;
    std::uint64_t m_generation = 0;
    DocumentPages* m_document = nullptr;
    int m_pageCount = 0;
    PageModelPage* m_misc = nullptr;
    PageModelPage* m_toolbar = nullptr;
    QHash<quint64, std::vector<Entry>> m_byRecord;
    QHash<quint64, std::vector<int>> m_toolbarByRecord;
    std::vector<Entry> m_summaryLists;
};

}  // namespace shell
