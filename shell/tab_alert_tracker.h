#pragma once
// The page tabs' alert indicators kept up to date without walking every page
// for every status message.
//
// A tab's alert state is what ResourceDbase::GetPageAlertState makes of its
// page's objects: the records they show (a channel in emergency, a ringing
// line, a summary list holding a channel in emergency), leaving out what is in
// view. The tracker walks every page once and notes, for each record that can
// light a tab, the tabs that show it and whether it lights them now; each tab
// counts its lit objects. A later update looks at those records only: the ones
// whose answer changed move their tabs' counts, and only a tab whose state
// changed gets its indicator again. Everything else the states depend on (the
// pages' objects, what is in view, the two settings, the menu-items size, the
// button-face colour, the records in the database) is compared each time; any
// difference walks every page again, as does a page that does not report its
// changes. So the tabs always show what a walk over every page would give.

#include "console/resource_dbase.h"
#include "shell/page_model.h"

#include <QtCore/QByteArray>

#include <cstdint>
#include <vector>

namespace shell {

// What the tab states depend on besides the records: the pages (as their
// layout generation), the ids in view and the display settings.
struct TabAlertInputs {
    std::uint64_t layoutGeneration = 0;
    DocumentPages* document = nullptr;
    int pageCount = 0;
    std::uint64_t recordListRevision = 0;
    QByteArray visibleChannels;
    QByteArray visibleLines;
    QByteArray visibleSummaryLists;
    TabAlertSettings settings;
    int menuItemsSize = 0;
    ColorRef buttonFace = 0;

    bool operator==(const TabAlertInputs& other) const;
};

class TabAlertTracker {
public:
    // Brings every tab of inputs.document up to date. pagesReportChanges:
    // every page tells the layout generation of its changes; when false every
    // page is walked each time.
    void Update(const TabAlertInputs& inputs, bool pagesReportChanges);
    // Forgets everything: the next update walks every page.
    void Clear();

private:
    // One record that can light the tabs that show it.
    struct Watched {
        int typeCode = 0;
        int id = 0;
        PageObjectDbase* record = nullptr;  // FindRecord's answer at the last walk
        int state = 0;                      // PageObjectAlertState now
        std::vector<int> tabs;              // one entry per object showing it
    };

    void Rebuild(const TabAlertInputs& inputs);
    // The record's contribution now; false when the record found at the last
    // walk no longer answers to its (type, id).
    static bool CurrentState(const Watched& watched, int* state);
    int TabState(int tab) const;
    void ShowTab(int tab);

    bool m_valid = false;
    TabAlertInputs m_inputs;
    std::vector<Watched> m_watched;
    // Per tab: how many of its objects ring (bit 0) and are in emergency (bit 1).
    std::vector<int> m_ringing;
    std::vector<int> m_emergency;
    std::vector<int> m_states;
};

}  // namespace shell
