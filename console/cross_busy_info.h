#pragma once
// Which (channel, index) pairs are cross-busy with each other.
//
// The back-end sends the relations as a list of entries (a, b, c, d), possibly
// over several messages; the list is turned into the relation matrix once it is
// complete (RebuildMatrix). A pair (a, b) is valid when a is below 128 and b is
// at most 15; anything else is ignored by the setters and reads as false. The
// relation is symmetric: (a, b) with (c, d) is also (c, d) with (a, b).

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

class CrossBusyInfo {
public:
    static constexpr int kMaxEntries = 10000;

    struct Entry {
        std::uint8_t a, b, c, d;
    };

    CrossBusyInfo();
    virtual ~CrossBusyInfo() = default;

    // Entry count 0; every entry byte 0xFF. The matrix is not touched.
    void ClearList();
    // Appends the entry when both pairs are valid and the list is not full.
    void AddPair(int a, int b, int c, int d);
    void ClearMatrix();
    void SetCrossBusy(int a, int b, int c, int d);
    void ClearCrossBusy(int a, int b, int c, int d);
    bool IsCrossBusy(int a, int b, int c, int d) const;
    // Clears the matrix and sets the relation of every held entry, in list order.
    void RebuildMatrix();

    int EntryCount() const { return m_count; }
    // Entry i of the list (entries past the count hold 0xFF bytes); i must be below kMaxEntries.
    Entry EntryAt(int i) const { return m_entries[static_cast<std::size_t>(i)]; }

private:
    static bool ValidPair(int a, int b) { return a >= 0 && a < 128 && b >= 0 && b <= 15; }
    std::uint16_t& Word(int a, int c, int b) {
        return m_matrix[(std::size_t(a) * 128 + std::size_t(c)) * 16 + std::size_t(b)];
    }
    std::uint16_t Word(int a, int c, int b) const {
        return m_matrix[(std::size_t(a) * 128 + std::size_t(c)) * 16 + std::size_t(b)];
    }

    static constexpr std::size_t kMatrixWords = std::size_t(128) * 128 * 16;
    struct FreeBlock {
        void operator()(std::uint16_t* block) const { std::free(block); }
    };

    std::uint16_t m_count = 0;
    std::vector<Entry> m_entries;
    // [a][c][b], bit d; kMatrixWords words from calloc.
    std::unique_ptr<std::uint16_t[], FreeBlock> m_matrix;
};

// The table the main frame creates and keeps for the life of the process (null before).
extern CrossBusyInfo* g_CrossBusyInfo;
