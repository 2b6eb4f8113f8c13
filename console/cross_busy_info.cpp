#include "console/cross_busy_info.h"

#include <algorithm>

CrossBusyInfo* g_CrossBusyInfo = nullptr;

CrossBusyInfo::CrossBusyInfo() : m_entries(kMaxEntries), m_matrix(std::size_t(128) * 128 * 16, 0) {
    ClearList();
}

void CrossBusyInfo::ClearList() {
    m_count = 0;
    for (auto& entry : m_entries)
        entry = Entry{0xFF, 0xFF, 0xFF, 0xFF};
}

void CrossBusyInfo::AddPair(int a, int b, int c, int d) {
    if (!ValidPair(a, b) || !ValidPair(c, d) || m_count >= kMaxEntries)
        return;
    m_entries[m_count++] = Entry{std::uint8_t(a), std::uint8_t(b), std::uint8_t(c), std::uint8_t(d)};
}

void CrossBusyInfo::ClearMatrix() {
    std::fill(m_matrix.begin(), m_matrix.end(), std::uint16_t(0));
}

void CrossBusyInfo::SetCrossBusy(int a, int b, int c, int d) {
    if (!ValidPair(a, b) || !ValidPair(c, d))
        return;
    Word(a, c, b) |= std::uint16_t(1u << d);
    Word(c, a, d) |= std::uint16_t(1u << b);
}

void CrossBusyInfo::ClearCrossBusy(int a, int b, int c, int d) {
    if (!ValidPair(a, b) || !ValidPair(c, d))
        return;
    Word(a, c, b) &= std::uint16_t(~(1u << d));
    Word(c, a, d) &= std::uint16_t(~(1u << b));
}

bool CrossBusyInfo::IsCrossBusy(int a, int b, int c, int d) const {
    if (!ValidPair(a, b) || !ValidPair(c, d))
        return false;
    return (Word(a, c, b) >> d) & 1u;
}

void CrossBusyInfo::RebuildMatrix() {
    ClearMatrix();
    for (int i = 0; i < m_count; ++i) {
        const Entry& e = m_entries[std::size_t(i)];
        SetCrossBusy(e.a, e.b, e.c, e.d);
    }
}
