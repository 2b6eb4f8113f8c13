/*
 * Keeps recent pairs newest first without duplicates; the readers and Push all cap the length by
 * g_LastPttId.
 */
#include "console/unit_id_queue.h"

#include "console/console_state.h"

#include <algorithm>

unsigned UnitIdQueue::GetCount() const {
    // Push trims only when called, so a setting lowered since then is honoured here: 8 stored and
    // 5 set gives 5.
    return std::min<unsigned>(static_cast<unsigned>(m_entries.size()), g_LastPttId);
}

const UnitIdQueue::Entry& UnitIdQueue::GetAt(unsigned n) const {
    static const Entry kEmpty;
    return n < GetCount() ? m_entries[n] : kEmpty;
}

void UnitIdQueue::Push(const QString& unitId, const QString& label) {
    const Entry entry(unitId, label);
    if (!m_entries.empty() && m_entries.front() == entry)
        return;
    auto it = std::find(m_entries.begin(), m_entries.end(), entry);
    if (it != m_entries.end())
        m_entries.erase(it);
    m_entries.push_front(entry);
    while (m_entries.size() > g_LastPttId)
        m_entries.pop_back();
}
