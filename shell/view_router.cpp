/*
 * Carries a change of one record to the page objects that show it, and works out the alert state
 * of the page tabs. Pages are fetched anew from the provider for an operation rather than stored.
 * UpdateViews and InvalidatePageObjects use the record directory when Ensure accepts those pages,
 * and otherwise walk the document's pages, the Miscellaneous page and the Toolbar in that order.
 * Both ways of updating share UpdatePageObject and UpdateToolbarObject, so the rules for who hears
 * of a change are the same. Removing a channel also edits the list records, which sends updates
 * back through UpdateViews.
 */
#include "shell/view_router.h"

#include "console/console_state.h"
#include "console/receiver_list_dbase.h"
#include "console/resource_dbase.h"
#include "console/summary_list_dbase.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <utility>
#include <vector>

namespace shell {
namespace {

// Compares the low 16 bits of both ids, so an object id of 0x10005 matches index 5; the type must
// be equal in full. The object must not be null. UpdatePageObject, by contrast, compares the whole
// id of the record.
bool MatchesObject(const PageModelObject* object, int index, int typeCode) {
    return (object->GetObjectId() & 0xFFFF) == (index & 0xFFFF) && object->GetObjectType() == typeCode;
}

// Removes every object of page bound to (index, typeCode) that the page lets go;
// returns how many went.
int RemoveFromPage(PageModelPage* page, int index, int typeCode) {
    int removed = 0;
    for (int i = 0; i < page->ObjectCount();) {
        PageModelObject* object = page->ObjectAt(i);
        // An object the page refuses to remove is stepped over like one that does not match;
        // without that step the loop would stay on it for good.
        if (object && MatchesObject(object, index, typeCode) && page->RemoveObject(object)) {
            ++removed;
            continue;  // the next object moved into slot i
        }
        ++i;
    }
    return removed;
}

void InvalidateOnPage(PageModelPage* page, int index, int typeCode) {
    if (!page)
        return;
    for (int i = 0; i < page->ObjectCount(); ++i) {
        PageModelObject* object = page->ObjectAt(i);
        if (object && MatchesObject(object, index, typeCode))
            object->InvalidateView();
    }
}

// The positions, in list order, of the objects of page a change of (index,
// typeCode) may reach: through the page's index when it keeps one (the objects
// placed for the record and, for a channel, the summary lists), else all.
std::vector<int> RefreshCandidates(const PageModelPage& page, int index, int typeCode, bool summaryLists) {
    std::vector<int> positions;
    const PageViewIndex* viewIndex = page.ViewIndex();
    if (!viewIndex) {
        // Without an index each position is a candidate (three objects give 0, 1, 2), and the
        // update functions sort out which ones match. The max turns a negative count into an empty
        // list before the cast to size_t.
        positions.resize(static_cast<size_t>(std::max(page.ObjectCount(), 0)));
        for (size_t i = 0; i < positions.size(); ++i)
            positions[i] = static_cast<int>(i);
        return positions;
    }
    // The result is returned by value, so the caller walks a copy that stays valid even if an
    // update changes the page's index.
    const std::vector<int>& own = viewIndex->Find(page, typeCode, index);
    if (!summaryLists)
        return own;
    const std::vector<int>& lists = viewIndex->SummaryLists(page);
    positions.reserve(own.size() + lists.size());
    // Both inputs must be in ascending order for the merge to keep the page's order: own positions
    // 1 and 4 with a summary list at 2 give 1, 2, 4.
    std::merge(own.begin(), own.end(), lists.begin(), lists.end(), std::back_inserter(positions));
    return positions;
}

// Gives the change of (index, typeCode) to one object of a document or
// Miscellaneous Window page; false when no further object of the page hears of
// it (one object per page, except for channels; a receiver list ends the page).
bool UpdatePageObject(PageModelObject* object, int index, int typeCode, int changeCode, int extra) {
    PageObjectDbase* record = object ? object->GetRecord() : nullptr;
    if (!record)
        return true;
    // A summary list hears of a change to a channel it contains even though its own id and type
    // differ from the changed record's, so this must come before the id comparison. It does not
    // end the page's walk.
    if (record->GetTypeCode() == RT_SUMMARY_LIST && typeCode == RT_CHANNEL) {
        auto* list = dynamic_cast<SummaryListObjectDbase*>(record);
        if (list && list->ContainsChannel(index))
            object->OnChannelChanged(changeCode, index);
        return true;
    }
    if (record->GetId() != index || record->GetTypeCode() != typeCode)
        return true;
    // A receiver list is the one kind told through OnRecordChanged, which also gets extra; the
    // other kinds get the change code alone.
    if (typeCode == RT_RECEIVER_LIST) {
        object->OnRecordChanged(changeCode, extra);
        return false;
    }
    object->UpdateView(changeCode);
    // With two objects for the same phone line on one page, the first is updated and the second is
    // not reached; with two for the same channel, both are updated.
    return typeCode == RT_CHANNEL;
}

// The Toolbar: only its first object bound to the record hears of a change, and
// no list rules; true when object was that one.
bool UpdateToolbarObject(PageModelObject* object, int index, int typeCode, int changeCode) {
    const PageObjectDbase* record = object ? object->GetRecord() : nullptr;
    if (!record || record->GetId() != index || record->GetTypeCode() != typeCode)
        return false;
    object->UpdateView(changeCode);
    return true;
}

// Appends to what out already holds, so several pages can be gathered into one result. Ids are
// kept as their low byte, and a record shown twice is listed twice.
void CollectFromPage(const PageModelPage* page, VisibleRecords* out) {
    if (!page)
        return;
    for (int i = 0; i < page->ObjectCount(); ++i) {
        const PageModelObject* object = page->ObjectAt(i);
        if (!object)
            continue;
        const char id = static_cast<char>(object->GetObjectId() & 0xFF);
        switch (object->GetObjectType()) {
            case RT_CHANNEL:
                out->channels.append(id);
                break;
            case RT_PHONE_LINE:
                out->lines.append(id);
                break;
            case RT_ICOM_LINE:
                out->intercoms.append(id);
                break;
            case RT_SUMMARY_LIST:
                out->summaryLists.append(id);
                break;
            case RT_RECEIVER_LIST:
                out->receiverLists.append(id);
                break;
            default:
                break;
        }
    }
}

}  // namespace

int TabIndicatorBitmap(int alertState, int menuItemsSize) {
    // Rows: alert state 0-3; columns: size 1, size 2, any other size.
    static constexpr int kBitmaps[4][3] = {
        {165, 166, 162},
        {163, 164, 161},
        {187, 188, 191},
        {190, 186, 189},
    };
    // An alert state outside 0-3 falls back to the row for no alert. State 2 with size 1 is row 2,
    // column 0, so 187; state 0 with size 0 is row 0, column 2, so 162.
    const int row = (alertState >= 0 && alertState <= 3) ? alertState : 0;
    const int column = menuItemsSize == 1 ? 0 : (menuItemsSize == 2 ? 1 : 2);
    return kBitmaps[row][column];
}

TabIndicator MakeTabIndicator(int alertState, int menuItemsSize, ColorRef buttonFace) {
    TabIndicator indicator;
    indicator.alertState = alertState;
    indicator.bitmapId = TabIndicatorBitmap(alertState, menuItemsSize);
    indicator.picturePlacement1 = 7;
    indicator.picturePlacement2 = 2;
    indicator.colour2Back = buttonFace;
    indicator.colour2Text = 0;
    // The colours hold red in the lowest byte. An alert state outside 1-3 gets the plain button
    // colours, in step with the picture, which falls back to row 0 for states outside the table.
    if (alertState >= 1 && alertState <= 3) {
        indicator.colour1Back = 0x0000FF;  // red
        indicator.colour1Text = 0xFF0000;  // blue
    } else {
        indicator.colour1Back = buttonFace;
        indicator.colour1Text = 0;
    }
    return indicator;
}

// The provider is called without a check, so it must hold a callable; an empty std::function
// throws when it is called.
ViewRouter::ViewRouter(PageSetProvider pages) : m_pages(std::move(pages)) {}

void ViewRouter::UpdateViews(int index, int typeCode, int changeCode, int extra) {
    const PageSet set = m_pages();
    if (m_directory.Ensure(set)) {
        UpdateIndexedViews(index, typeCode, changeCode, extra);
        return;
    }
    // Reached when the directory cannot serve this set of pages. Each page is then searched by
    // itself, through its own index if it has one.
    if (set.document) {
        for (int i = 0; i < set.document->PageCount(); ++i)
            UpdatePageViews(set.document->PageAt(i), index, typeCode, changeCode, extra);
    }
    UpdatePageViews(set.misc, index, typeCode, changeCode, extra);
    if (set.toolbar) {
        for (const int i : RefreshCandidates(*set.toolbar, index, typeCode, false)) {
            // The positions were taken before any update ran, so they are checked against the
            // present count. They ascend, so once one is past the end the rest are too.
            if (i >= set.toolbar->ObjectCount())
                break;
            if (UpdateToolbarObject(set.toolbar->ObjectAt(i), index, typeCode, changeCode))
                break;
        }
    }
}

void ViewRouter::UpdateIndexedViews(int index, int typeCode, int changeCode, int extra) {
    using Entry = RecordViewDirectory::Entry;
    // Stands in for the summary lists when the change is not a channel's, so the merge below needs
    // no separate case.
    static const std::vector<Entry> kNone;
    // Finds the first entry whose order is greater than the given one, by binary search, so the
    // entries must be sorted by Order().
    const auto after = [](const std::vector<Entry>& entries, std::int64_t order) {
        return std::upper_bound(entries.begin(), entries.end(), order,
                                [](std::int64_t o, const Entry& e) { return o < e.Order(); });
    };
    // The objects of the record merged with the summary lists in walk order.
    // An object that changes the layout (adds or removes objects or pages)
    // makes the walk go on from where it was in the rebuilt directory, as the
    // full walk would.
    std::int64_t visited = -1;
    // The page on which UpdatePageObject said that no further object hears of the change; its
    // remaining entries are skipped. One number is enough because the walk goes page by page.
    int finishedPage = -1;
    for (bool walking = true; walking;) {
        walking = false;
        // Looked up again on each pass, because Ensure may have rebuilt the directory and left
        // earlier references and iterators stale.
        const std::vector<Entry>& own = m_directory.Views(typeCode, index);
        const std::vector<Entry>& lists = typeCode == RT_CHANNEL ? m_directory.SummaryLists() : kNone;
        auto a = after(own, visited);
        auto b = after(lists, visited);
        const std::uint64_t generation = PageLayoutGeneration();
        while (a != own.end() || b != lists.end()) {
            // Takes the entry with the lower order from the two sorted lists: own orders 3 and 9
            // with a list at 5 are visited as 3, 5, 9. The entry is copied, so it does not depend
            // on the directory while the object is being updated.
            const Entry entry =
                (b == lists.end() || (a != own.end() && a->Order() < b->Order())) ? *a++ : *b++;
            // Set before the object is told, so a walk resumed after a layout change starts behind
            // this object and does not tell it twice.
            visited = entry.Order();
            if (entry.ordinal == finishedPage)
                continue;
            if (!UpdatePageObject(entry.page->ObjectAt(entry.position), index, typeCode, changeCode, extra))
                finishedPage = entry.ordinal;
            // The iterators may not be used once the layout has changed, so the inner loop is left
            // at once. If the object at order 5 added a page, the next pass starts at the first
            // entry above 5; it runs if Ensure accepts the new pages.
            if (PageLayoutGeneration() != generation) {
                walking = m_directory.Ensure(m_pages());
                break;
            }
        }
    }
    // The updates above may have changed the pages, so both the set and the directory are brought
    // up to date before the Toolbar is searched.
    const PageSet set = m_pages();
    if (!set.toolbar || !m_directory.Ensure(set))
        return;
    // The loop ends right after the first object told, so a directory changed by that update is
    // not read further.
    for (const int i : m_directory.ToolbarViews(typeCode, index)) {
        if (UpdateToolbarObject(set.toolbar->ObjectAt(i), index, typeCode, changeCode))
            break;
    }
}

void ViewRouter::UpdatePageViews(PageModelPage* page, int index, int typeCode, int changeCode, int extra) {
    if (!page)
        return;
    for (const int i : RefreshCandidates(*page, index, typeCode, typeCode == RT_CHANNEL)) {
        if (i >= page->ObjectCount())
            break;
        if (!UpdatePageObject(page->ObjectAt(i), index, typeCode, changeCode, extra))
            return;
    }
}

// Objects go from the pages first, then a channel leaves the list records. That last step does not
// depend on an object having been found, since a list can hold a channel that no page shows.
void ViewRouter::RemovePageObjects(int index, int typeCode) {
    const PageSet set = m_pages();
    if (set.document) {
        for (int i = 0; i < set.document->PageCount(); ++i) {
            if (PageModelPage* page = set.document->PageAt(i))
                RemoveFromPage(page, index, typeCode);
        }
    }
    if (set.misc)
        RemoveFromPage(set.misc, index, typeCode);
    // The Toolbar is packed again when at least one of its objects went; the other pages keep
    // their remaining objects where they are.
    if (set.toolbar && RemoveFromPage(set.toolbar, index, typeCode) > 0)
        set.toolbar->RepackObjects();
    if (typeCode == RT_CHANNEL)
        RemoveChannelFromLists(index);
}

// Unlike UpdateViews, this has no rule of one object per page: each object found for the record is
// repainted, on the Toolbar too.
void ViewRouter::InvalidatePageObjects(int index, int typeCode) {
    const PageSet set = m_pages();
    if (m_directory.Ensure(set)) {
        // Repainting changes no list: the directory's entries stay right throughout.
        for (const RecordViewDirectory::Entry& entry : m_directory.Views(typeCode, index)) {
            if (PageModelObject* object = entry.page->ObjectAt(entry.position))
                object->InvalidateView();
        }
        if (set.toolbar) {
            for (const int i : m_directory.ToolbarViews(typeCode, index)) {
                if (PageModelObject* object = set.toolbar->ObjectAt(i))
                    object->InvalidateView();
            }
        }
        return;
    }
    if (set.document) {
        for (int i = 0; i < set.document->PageCount(); ++i)
            InvalidateOnPage(set.document->PageAt(i), index, typeCode);
    }
    InvalidateOnPage(set.misc, index, typeCode);
    InvalidateOnPage(set.toolbar, index, typeCode);
}

void ViewRouter::InvalidateCurrentPage() {
    const PageSet set = m_pages();
    if (!set.document)
        return;
    const int current = set.document->CurrentPageIndex();
    // The current index may not name a page, for instance when the document has none, and then
    // nothing is repainted.
    if (current < 0 || current >= set.document->PageCount())
        return;
    if (PageModelPage* page = set.document->PageAt(current))
        page->InvalidatePage();
}

// Works on record 0 of each list kind. A missing record or one of another class makes the cast
// give null, and that list is skipped. Views are told only if the channel was in the list, and
// after it has been taken out, so they read the shortened list.
void ViewRouter::RemoveChannelFromLists(int channel) {
    if (auto* summary =
            dynamic_cast<SummaryListObjectDbase*>(g_resourceDbase.GetRecord(RT_SUMMARY_LIST, 0))) {
        if (summary->ContainsChannel(channel)) {
            summary->RemoveChannel(channel);
            UpdateViews(0, RT_SUMMARY_LIST, 3, -1);
        }
    }
    if (auto* receivers =
            dynamic_cast<ReceiverListObjectDbase*>(g_resourceDbase.GetRecord(RT_RECEIVER_LIST, 0))) {
        if (receivers->ContainsChannel(channel)) {
            receivers->RemoveChannel(channel);
            UpdateViews(0, RT_RECEIVER_LIST, 3, -1);
        }
    }
}

// Categories are walked up to the first with an empty name, and the records of each up to the
// first null one.
void ViewRouter::RemoveDisabledResourceViews() {
    for (int category = 0; !ResourceDbase::GetCategoryName(category).isEmpty(); ++category) {
        for (int position = 0;; ++position) {
            PageObjectDbase* record = g_resourceDbase.GetRecordAt(category, position);
            if (!record)
                break;
            if (record->IsEnabled())
                continue;
            // RemovePageObjects already takes a channel out of the lists, so the second branch is
            // for a disabled channel that has no view but may still be in one.
            if (record->GetViewCount() > 0)
                RemovePageObjects(record->GetId(), record->GetTypeCode());
            else if (record->GetTypeCode() == RT_CHANNEL)
                RemoveChannelFromLists(record->GetId());
        }
    }
}

// Returns true when the walk reached the end, which includes an empty page, and false when the
// callback stopped it or when the page or callback is missing. Objects are passed on unchecked, so
// the callback must cope with null if the page can hold it.
bool ViewRouter::ForEachObjectOnPage(PageModelPage* page, const ObjectCallback& callback) {
    if (!page || !callback)
        return false;
    for (int i = 0; i < page->ObjectCount(); ++i) {
        if (!callback(page->ObjectAt(i)))
            return false;
    }
    return true;
}

bool ViewRouter::ForEachPageObject(const ObjectCallback& callback) {
    if (!callback)
        return false;
    const PageSet set = m_pages();
    if (set.document) {
        for (int i = 0; i < set.document->PageCount(); ++i) {
            // A null document page counts as a stop here and ends the whole walk, while a missing
            // Miscellaneous or Toolbar page is passed over.
            if (!ForEachObjectOnPage(set.document->PageAt(i), callback))
                return false;
        }
    }
    // A docking window without a page has nothing to walk.
    if (set.misc && !ForEachObjectOnPage(set.misc, callback))
        return false;
    if (set.toolbar && !ForEachObjectOnPage(set.toolbar, callback))
        return false;
    return true;
}

// Gathers the document's current page and, if its window is showing, the Miscellaneous page. The
// Toolbar's objects are not counted as visible.
VisibleRecords ViewRouter::CollectTabIndicatorStates() const {
    VisibleRecords visible;
    const PageSet set = m_pages();
    if (set.document) {
        const int current = set.document->CurrentPageIndex();
        if (current >= 0 && current < set.document->PageCount())
            CollectFromPage(set.document->PageAt(current), &visible);
    }
    if (set.miscVisible)
        CollectFromPage(set.misc, &visible);
    return visible;
}

void ViewRouter::OnUpdateTabIndicators(ColorRef buttonFace) {
    const PageSet set = m_pages();
    if (!set.document)
        return;
    const VisibleRecords visible = CollectTabIndicatorStates();
    // Gathers what the tabs' states and looks are worked out from, so the tracker can tell what
    // has changed since its last update. A new setting or page that affects the tabs must be
    // carried here as well.
    TabAlertInputs inputs;
    inputs.layoutGeneration = PageLayoutGeneration();
    inputs.document = set.document;
    inputs.pageCount = set.document->PageCount();
    inputs.recordListRevision = g_resourceDbase.ListRevision();
    inputs.visibleChannels = visible.channels;
    inputs.visibleLines = visible.lines;
    inputs.visibleSummaryLists = visible.summaryLists;
    inputs.settings = TabAlertSettings{g_ChannelEmergOnTab != 0, g_PhoneRingingOnTab != 0};
    inputs.menuItemsSize = static_cast<int>(g_MenuItemsSize);
    inputs.buttonFace = buttonFace;
    // The directory knows whether every page reports its changes.
    m_tabAlerts.Update(inputs, m_directory.Ensure(set));
}

std::vector<int> ViewRouter::ComputeTabAlertStates() const {
    std::vector<int> states;
    const PageSet set = m_pages();
    if (!set.document)
        return states;
    const VisibleRecords visible = CollectTabIndicatorStates();
    const TabAlertSettings settings{g_ChannelEmergOnTab != 0, g_PhoneRingingOnTab != 0};
    const DocumentPages* document = set.document;
    for (int tab = 0; tab < document->PageCount(); ++tab) {
        // A tab whose page is null still gets an entry, worked out from an empty list, so position
        // n in the result stays tab n.
        QList<PageObjectRef> refs;
        if (const PageModelPage* page = document->PageAt(tab)) {
            for (int i = 0; i < page->ObjectCount(); ++i) {
                if (const PageModelObject* object = page->ObjectAt(i))
                    refs.append({object->GetObjectType(), object->GetObjectId()});
            }
        }
        states.push_back(g_resourceDbase.GetPageAlertState(&refs, visible.channels, visible.lines,
                                                           visible.summaryLists, settings));
    }
    return states;
}

}  // namespace shell
