#pragma once
// The colours of a self-drawn list's rows. Colours belong to row positions:
// an inserted row gets a record at its index, a deleted row's record goes, and
// rows moved by a later sort keep the colours of the positions they land on.

#include "console/console_state.h"  // ColorRef

#include <functional>
#include <optional>
#include <vector>

namespace pageobjects {

// One row's colours, in this order.
struct RowColourSet {
    ColorRef text = 0;
    ColorRef background = 0;
    ColorRef frame = 0;
    ColorRef selectedText = 0;
    ColorRef selectedBackground = 0;
    ColorRef selectedFrame = 0;
};

class RowColours {
public:
    // The colours a row gets: the system colours of the moment (window text,
    // window, window, highlight text, highlight, highlight).
    explicit RowColours(std::function<RowColourSet()> systemDefaults);

    int Count() const { return static_cast<int>(m_rows.size()); }

    // A row inserted at index (past the end: appended); the rows behind move down.
    void Insert(int index);
    // Removes the record at index; an index outside the array is ignored.
    void Remove(int index);
    void Clear() { m_rows.clear(); }

    // Nothing for a row outside the array.
    std::optional<RowColourSet> Get(int row) const;
    bool SetText(int row, ColorRef colour);
    bool SetBackground(int row, ColorRef colour);
    // All six colours back to the system colours of the moment.
    bool SetDefaults(int row);

private:
    bool Has(int row) const { return row >= 0 && row < Count(); }

    std::function<RowColourSet()> m_systemDefaults;
    std::vector<RowColourSet> m_rows;
};

}  // namespace pageobjects
