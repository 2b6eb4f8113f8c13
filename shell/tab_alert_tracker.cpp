/*
 * Counts, per tab, the lit objects that ring or are in emergency, and sends the document a new
 * indicator when the answer changes. Update either lets Rebuild refill m_watched and the counts
 * from the pages, or asks CurrentState about each watched record and shifts the counts by the
 * difference. TabState reduces the counts to two bits; ShowTab draws from m_states and m_inputs,
 * so both must be set before it is called.
 */
#include "shell/tab_alert_tracker.h"

#include "shell/view_router.h"

#include <QtCore/QHash>

namespace shell {

// A field added to TabAlertInputs must be compared here too, or a change in it would leave old
// indicators on the tabs.
bool TabAlertInputs::operator==(const TabAlertInputs& other) const {
    return layoutGeneration == other.layoutGeneration && document == other.document &&
           pageCount == other.pageCount && recordListRevision == other.recordListRevision &&
           visibleChannels == other.visibleChannels && visibleLines == other.visibleLines &&
           visibleSummaryLists == other.visibleSummaryLists &&
           settings.channelEmergencyOnTab == other.settings.channelEmergencyOnTab &&
           settings.phoneRingingOnTab == other.settings.phoneRingingOnTab &&
           menuItemsSize == other.menuItemsSize && buttonFace == other.buttonFace;
}

void TabAlertTracker::Clear() {
    m_valid = false;
    m_watched.clear();
    m_ringing.clear();
    m_emergency.clear();
    m_states.clear();
}

bool TabAlertTracker::CurrentState(const Watched& watched, int* state) {
    const PageObjectDbase* record = watched.record;
    // A null record skips this check and is rated as absent below; a mismatch leaves *state
    // untouched.
    if (record && (record->GetId() != watched.id || record->GetTypeCode() != watched.typeCode))
        return false;
    // As GetRecord: only a present record counts.
    *state = ResourceDbase::PageObjectAlertState(watched.typeCode,
                                                 record && record->IsPresent() ? record : nullptr);
    return true;
}

int TabAlertTracker::TabState(int tab) const {
    const auto i = static_cast<std::size_t>(tab);
    // Only zero or non-zero matters: 3 ringing and 1 in emergency give 3, and one line fewer
    // ringing still gives 3.
    return (m_emergency[i] > 0 ? 2 : 0) | (m_ringing[i] > 0 ? 1 : 0);
}

void TabAlertTracker::ShowTab(int tab) {
    m_inputs.document->SetTabIndicator(tab, MakeTabIndicator(m_states[static_cast<std::size_t>(tab)],
                                                             m_inputs.menuItemsSize, m_inputs.buttonFace));
}

void TabAlertTracker::Rebuild(const TabAlertInputs& inputs) {
    Clear();
    m_inputs = inputs;
    DocumentPages* document = inputs.document;
    const auto tabCount = static_cast<std::size_t>(inputs.pageCount > 0 ? inputs.pageCount : 0);
    m_ringing.assign(tabCount, 0);
    m_emergency.assign(tabCount, 0);
    m_states.assign(tabCount, 0);

    // Holds indexes into m_watched, which stay good while the vector grows; pointers to its
    // elements would not.
    QHash<quint64, std::size_t> byRecord;
    for (int tab = 0; tab < inputs.pageCount; ++tab) {
        const PageModelPage* page = document->PageAt(tab);
        for (int i = 0; page && i < page->ObjectCount(); ++i) {
            const PageModelObject* object = page->ObjectAt(i);
            if (!object)
                continue;
            const int typeCode = object->GetObjectType();
            const int id = object->GetObjectId();
            if (!ResourceDbase::CountsForPageAlert(typeCode, id, inputs.visibleChannels, inputs.visibleLines,
                                                   inputs.visibleSummaryLists, inputs.settings))
                continue;
            // Type 2 with id 5 gives 0x0000000200000005. The id passes through quint32 because a
            // negative one would otherwise spread its sign bits over the type.
            const quint64 key =
                (static_cast<quint64>(static_cast<quint32>(typeCode)) << 32) | static_cast<quint32>(id);
            auto found = byRecord.constFind(key);
            if (found == byRecord.cend()) {
                found = byRecord.insert(key, m_watched.size());
                Watched watched;
                watched.typeCode = typeCode;
                watched.id = id;
                watched.record = g_resourceDbase.FindRecord(typeCode, id);
                m_watched.push_back(std::move(watched));
            }
            // Two objects on one page showing the same record add the tab twice, so its count
            // rises and later falls by 2.
            m_watched[found.value()].tabs.push_back(tab);
        }
    }
    for (Watched& watched : m_watched) {
        CurrentState(watched, &watched.state);
        for (const int tab : watched.tabs) {
            const auto t = static_cast<std::size_t>(tab);
            m_ringing[t] += watched.state & 1;
            m_emergency[t] += (watched.state >> 1) & 1;
        }
    }
    for (int tab = 0; tab < inputs.pageCount; ++tab) {
        m_states[static_cast<std::size_t>(tab)] = TabState(tab);
        ShowTab(tab);
    }
    m_valid = true;
}

void TabAlertTracker::Update(const TabAlertInputs& inputs, bool pagesReportChanges) {
    if (!inputs.document)
        return;
    if (!pagesReportChanges || !m_valid || !(inputs == m_inputs)) {
        Rebuild(inputs);
        // Leaving the result invalid makes the next call walk again even if its inputs are equal.
        if (!pagesReportChanges)
            m_valid = false;
        return;
    }
    std::vector<int> touched;
    for (Watched& watched : m_watched) {
        int state = 0;
        if (!CurrentState(watched, &state)) {
            // Some counts may have moved already, but Rebuild starts them afresh. It also replaces
            // the vector this loop runs over, so the loop must end here.
            Rebuild(inputs);
            return;
        }
        if (state == watched.state)
            continue;
        // Each difference is -1, 0 or 1: from ringing (1) to emergency (2), ringing gets -1 and
        // emergency +1.
        const int ringing = (state & 1) - (watched.state & 1);
        const int emergency = ((state >> 1) & 1) - ((watched.state >> 1) & 1);
        watched.state = state;
        for (const int tab : watched.tabs) {
            const auto t = static_cast<std::size_t>(tab);
            m_ringing[t] += ringing;
            m_emergency[t] += emergency;
            touched.push_back(tab);
        }
    }
    // Waiting until all counts have moved avoids a redraw when one record goes dark as another
    // lights the same tab. A tab listed twice is skipped the second time.
    for (const int tab : touched) {
        const int state = TabState(tab);
        if (state == m_states[static_cast<std::size_t>(tab)])
            continue;
        m_states[static_cast<std::size_t>(tab)] = state;
        ShowTab(tab);
    }
}

}  // namespace shell
