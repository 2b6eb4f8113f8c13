/*
 * Keeps one colour record per row position in a vector that has to grow and shrink in step with
 * the list's rows; the system colours are fetched again at each insert or reset, so earlier rows
 * keep the colours they were given.
 */
#include "pageobjects/row_colours.h"

namespace pageobjects {

RowColours::RowColours(std::function<RowColourSet()> systemDefaults)
    : m_systemDefaults(std::move(systemDefaults)) {}

void RowColours::Insert(int index) {
    // A negative index appends too, so the insert position stays between begin() and end().
    const int at = index < 0 || index > Count() ? Count() : index;
    m_rows.insert(m_rows.begin() + at, m_systemDefaults());
}

void RowColours::Remove(int index) {
    if (Has(index))
        m_rows.erase(m_rows.begin() + index);
}

std::optional<RowColourSet> RowColours::Get(int row) const {
    if (!Has(row))
        return std::nullopt;
    return m_rows[static_cast<size_t>(row)];
}

bool RowColours::SetText(int row, ColorRef colour) {
    if (!Has(row))
        return false;
    m_rows[static_cast<size_t>(row)].text = colour;
    return true;
}

bool RowColours::SetBackground(int row, ColorRef colour) {
    if (!Has(row))
        return false;
    m_rows[static_cast<size_t>(row)].background = colour;
    return true;
}

bool RowColours::SetDefaults(int row) {
    if (!Has(row))
        return false;
    m_rows[static_cast<size_t>(row)] = m_systemDefaults();
    return true;
}

}  // namespace pageobjects
