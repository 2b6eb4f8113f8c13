#include "pageobjects/dialog_control_rules.h"

namespace pageobjects {

int CellToolId(int row, int column) {
    return ((row << 10) | (column & 0x3FF)) + 1;
}

bool CellOfToolId(int toolId, int* row, int* column) {
    if (toolId <= 0)
        return false;
    *row = (toolId - 1) >> 10;
    *column = (toolId - 1) & 0x3FF;
    return true;
}

QString CellTipText(const QString& cellText) {
    return cellText.left(kCellTipMaxChars);
}

int OrderedInsertPosition(int count, const ItemDataAt& dataAt, quint32 value) {
    int hi = count - 1;
    if (hi < 0)
        return 0;
    if (value > dataAt(0) && value < dataAt(hi)) {
        int lo = 0;
        int mid = hi / 2;
        while (lo < hi) {
            const quint32 at = dataAt(mid);
            if (at == value)
                return mid;
            if (value > at)
                lo = mid + 1;
            else
                hi = mid;
            mid = (hi + lo) / 2;
        }
        return mid;
    }
    return value <= dataAt(0) ? 0 : -1;
}

int FindItemDataIndex(int count, const ItemDataAt& dataAt, quint32 value) {
    for (int i = 0; i < count; ++i) {
        const quint32 at = dataAt(i);
        if (at == 0xFFFFFFFFu)
            return -1;
        if (at == value)
            return i;
    }
    return -1;
}

void EditCharFilter::AddAllowedRange(char16_t first, char16_t last) {
    for (char32_t c = first; c <= last; ++c)
        m_allowed.append(QChar(static_cast<char16_t>(c)));
}

void EditCharFilter::SetAllowedRange(char16_t first, char16_t last) {
    m_allowed.clear();
    AddAllowedRange(first, last);
}

void EditCharFilter::SetForbiddenChars(char16_t first, std::initializer_list<int> more) {
    m_forbidden.clear();
    if (first >= 256)
        return;
    m_forbidden.append(QChar(first));
    for (int code : more) {
        if (code < 0 || code >= 256)
            break;
        m_forbidden.append(QChar(static_cast<char16_t>(code)));
    }
}

namespace {
bool InSetByLowBits(const QString& set, char16_t k) {
    for (QChar c : set)
        if ((c.unicode() & 0x7F) == k)
            return true;
    return false;
}
}  // namespace

bool EditCharFilter::Accepts(char16_t k) const {
    if (!m_allowed.isEmpty() && k != kBackspace && !InSetByLowBits(m_allowed, k))
        return false;
    return !InSetByLowBits(m_forbidden, k);
}

QString TrimWhiteSpace(const QString& text) {
    qsizetype end = text.size();
    while (end > 0 && text[end - 1].isSpace())
        --end;
    qsizetype start = 0;
    while (start < end && text[start].isSpace())
        ++start;
    return text.mid(start, end - start);
}

bool EditHoldsValue(bool enabled, const QString& text) {
    return !enabled || !TrimWhiteSpace(text).isEmpty();
}

int CompareTextNoCase(const QString& a, const QString& b, bool ascending) {
    return ascending ? QString::compare(a, b, Qt::CaseInsensitive)
                     : QString::compare(b, a, Qt::CaseInsensitive);
}

}  // namespace pageobjects
