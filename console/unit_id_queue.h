#pragma once
// The unit IDs received most recently on a channel, newest first, each with a
// label. How many count is the setting LAST_PTT_ID (g_LastPttId, 0-10).

#include <QtCore/QString>

#include <deque>
#include <utility>

class UnitIdQueue {
public:
    using Entry = std::pair<QString, QString>;  // unit-ID text, label

    // The smaller of the stored entries and the setting.
    unsigned GetCount() const;
    // Entry n (0 newest); an empty entry past GetCount().
    const Entry& GetAt(unsigned n) const;
    // Moves (unitId, label) to the front, then trims to the setting.
    void Push(const QString& unitId, const QString& label);
    void Clear() { m_entries.clear(); }

private:
    std::deque<Entry> m_entries;
};
