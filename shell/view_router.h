#pragma once
// The view refresh: the fan-out of a record change to every page object bound to
// the record, on the document's pages, the Miscellaneous Window's page and the
// Toolbar's page, with the summary and receiver list rules; the removal and
// repainting of the objects bound to a record; the walks over all objects; and
// the page-tab alert indicators. The main frame owns one router and gives it the
// pages to walk through a PageSet provider. A record change looks up its objects
// in one directory across all pages (RecordViewDirectory) instead of walking the
// pages; pages that keep no index of their own are walked in full.

#include "shell/page_model.h"
#include "shell/record_view_directory.h"
#include "shell/tab_alert_tracker.h"

#include <QtCore/QByteArray>

#include <functional>
#include <vector>

namespace shell {

// The records the operator can see now, as byte lists of ids by kind.
struct VisibleRecords {
    QByteArray channels;
    QByteArray lines;
    QByteArray intercoms;
    QByteArray summaryLists;
    QByteArray receiverLists;
};

// The tab picture for an alert state (0-3) and the menu-items size setting.
int TabIndicatorBitmap(int alertState, int menuItemsSize);
// The whole indicator of a tab: picture, placement words and colour pairs.
TabIndicator MakeTabIndicator(int alertState, int menuItemsSize, ColorRef buttonFace);

class ViewRouter {
public:
    using PageSetProvider = std::function<PageSet()>;
    using ObjectCallback = std::function<bool(PageModelObject*)>;

    explicit ViewRouter(PageSetProvider pages);

    void UpdateViews(int index, int typeCode, int changeCode, int extra);
    static void UpdatePageViews(PageModelPage* page, int index, int typeCode, int changeCode, int extra);

    // Removes every object bound to the record (id compared as its low 16 bits)
    // from every page; for a channel also takes it out of the lists.
    void RemovePageObjects(int index, int typeCode);
    void InvalidatePageObjects(int index, int typeCode);
    void InvalidateCurrentPage();
    void RemoveChannelFromLists(int channel);
    // After a configuration was read: the views of disabled records go.
    void RemoveDisabledResourceViews();

    static bool ForEachObjectOnPage(PageModelPage* page, const ObjectCallback& callback);
    bool ForEachPageObject(const ObjectCallback& callback);

    VisibleRecords CollectTabIndicatorStates() const;
    // Brings every tab's alert state and indicator up to date: the tabs show
    // what ComputeTabAlertStates gives, while a status message costs the same
    // however many pages there are (TabAlertTracker).
    void OnUpdateTabIndicators(ColorRef buttonFace);
    // Every tab's alert state by walking every object of every page.
    std::vector<int> ComputeTabAlertStates() const;

private:
    // UpdateViews through the directory, in the walk order of the full walk.
    void UpdateIndexedViews(int index, int typeCode, int changeCode, int extra);

    PageSetProvider m_pages;
    RecordViewDirectory m_directory;
    TabAlertTracker m_tabAlerts;
};

}  // namespace shell
