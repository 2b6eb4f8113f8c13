/*
 * Keeps cross-busy relations in two forms: a list that AddPair fills, and a bit matrix that
 * IsCrossBusy reads. RebuildMatrix alone carries the list into the matrix, so an added entry has
 * no effect on queries until it runs. It starts from a cleared matrix, so relations set directly
 * with SetCrossBusy and absent from the list are lost.
 */
#include "console/cross_busy_info.h"

#include <cstdlib>
#include <new>

CrossBusyInfo* g_CrossBusyInfo = nullptr;

CrossBusyInfo::CrossBusyInfo() : m_entries(kMaxEntries) {
    ClearList();
    ClearMatrix();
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
    // A fresh zeroed block: the system hands it over as untouched zero pages, so a
    // clear matrix costs no writes (it is half a megabyte, and mostly stays clear).
    m_matrix.reset(static_cast<std::uint16_t*>(std::calloc(kMatrixWords, sizeof(std::uint16_t))));
    if (!m_matrix)
        throw std::bad_alloc();
}

void CrossBusyInfo::SetCrossBusy(int a, int b, int c, int d) {
    if (!ValidPair(a, b) || !ValidPair(c, d))
        return;
    // Both directions are written so that a query may name the pairs in either order. For (2, 3)
    // with (5, 7), word [2][5][3] gets bit 7 and word [5][2][7] gets bit 3.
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
