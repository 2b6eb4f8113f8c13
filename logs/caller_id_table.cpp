/*
 * Keeps the caller-ID rows in stored order and derives two vectors from them: the row indexes in
 * the sort in force and the A-Z folded IDs. Rows pass MakeStorable on their way in, except through
 * Insert, and each change then ends in Rebuild, which computes both vectors afresh. A row number
 * is a position in the stored rows, so one taken before an Insert or Remove may name another row
 * afterwards.
 */
#include "logs/caller_id_table.h"

#include <algorithm>
#include <numeric>

namespace {

// Length counts UTF-16 code units, so a character outside the basic plane uses two of the field's
// places.
bool StorableText(const QString& text, int length) {
    return text.size() <= length && recordset::IsStorableText(text);
}

}  // namespace

QString FoldAsciiCase(const QString& text) {
    const auto upper = [](QChar c) { return c >= u'A' && c <= u'Z'; };
    if (std::none_of(text.begin(), text.end(), upper))
        return text;  // shared, no copy
    QString folded = text;
    // Iterating the non-const copy detaches it, so the caller's text keeps its capitals.
    for (QChar& c : folded) {
        if (upper(c))
            c = QChar(c.unicode() + (u'a' - u'A'));
    }
    return folded;
}

void TrimRight(QString& text) {
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    if (end < text.size())
        text.truncate(end);
}

// Trimming comes before the length check, so a 16-character Alias followed by blanks still fits.
bool CallerIdTable::MakeStorable(CallerIDRecord& record) {
    TrimRight(record.Alias);
    TrimRight(record.Type);
    TrimRight(record.ID);
    // The low 16 bits are read as signed: 65535 becomes -1, 40000 becomes -25536, and -1 stays -1.
    record.Channel = static_cast<std::int16_t>(static_cast<std::uint16_t>(record.Channel & 0xFFFF));
    return StorableText(record.Alias, kAliasLength) && StorableText(record.Type, kTypeLength) &&
           StorableText(record.ID, kIdLength);
}

// Works on a copy, so *stored is untouched when a text is refused.
bool CallerIdTable::Storable(const CallerIDRecord& record, CallerIDRecord* stored) {
    CallerIDRecord out = record;
    if (!MakeStorable(out))
        return false;
    *stored = std::move(out);
    return true;
}

bool CallerIdTable::Append(const CallerIDRecord& record) {
    CallerIDRecord stored;
    if (!Storable(record, &stored))
        return false;
    m_rows.push_back(std::move(stored));
    Rebuild();
    return true;
}

// The list is taken by value: when a later record is refused, the earlier ones were trimmed only
// in this copy and the table keeps its rows.
bool CallerIdTable::Assign(std::vector<CallerIDRecord> records) {
    for (CallerIDRecord& record : records) {
        if (!MakeStorable(record))
            return false;
    }
    m_rows = std::move(records);
    Rebuild();
    return true;
}

bool CallerIdTable::Replace(int row, const CallerIDRecord& record) {
    CallerIDRecord stored;
    // The range test stands first, so the cast to an unsigned index below never sees a negative
    // row.
    if (row < 0 || row >= Count() || !Storable(record, &stored))
        return false;
    m_rows[static_cast<std::size_t>(row)] = std::move(stored);
    Rebuild();
    return true;
}

void CallerIdTable::Insert(int row, const CallerIDRecord& record) {
    // A negative row inserts at the front, one past the end appends.
    m_rows.insert(m_rows.begin() + std::clamp(row, 0, Count()), record);
    Rebuild();
}

void CallerIdTable::Remove(int row) {
    if (row < 0 || row >= Count())
        return;
    m_rows.erase(m_rows.begin() + row);
    Rebuild();
}

// Walks the order in force, so if two rows share a RecordId, the one sorted first is found. The
// result is an index into Rows(), not a position in Order().
int CallerIdTable::FindById(std::int64_t id) const {
    for (int row : m_order) {
        if (m_rows[static_cast<std::size_t>(row)].RecordId == id)
            return row;
    }
    return -1;
}

void CallerIdTable::SetSort(Sort sort) {
    m_sort = sort;
    Rebuild();
}

void CallerIdTable::Rebuild() {
    // The folded IDs are rebuilt before the early return below because FoldedIds() must match the
    // rows under Stored too.
    m_foldedIds.clear();
    m_foldedIds.reserve(m_rows.size());
    for (const CallerIDRecord& row : m_rows)
        m_foldedIds.push_back(FoldAsciiCase(row.ID));
    m_order.resize(m_rows.size());
    // Starting from 0, 1, 2... lets the stable sorts below leave fully equal rows in stored order.
    std::iota(m_order.begin(), m_order.end(), 0);
    if (m_sort == Sort::Stored)
        return;
    // Type and ID compare by UTF-16 code units after A-Z folding; Channel as a number.
    struct Key {
        QString type, id;
        int channel;
    };
    // Folding once per row here spares the comparisons from folding both texts each time.
    std::vector<Key> keys;
    keys.reserve(m_rows.size());
    for (const CallerIDRecord& row : m_rows)
        keys.push_back({FoldAsciiCase(row.Type), QString(), row.Channel});
    for (std::size_t i = 0; i < keys.size(); ++i)
        keys[i].id = m_foldedIds[i];
    // Returns negative, zero or positive. IDs compare as text, so "10" comes before "9".
    auto texts = [&](int a, int b) -> int {
        const Key& ka = keys[static_cast<std::size_t>(a)];
        const Key& kb = keys[static_cast<std::size_t>(b)];
        if (const int c = ka.type.compare(kb.type))
            return c;
        if (const int c = ka.id.compare(kb.id))
            return c;
        // Case variants sort by their exact text, so that rows equal to the
        // letter stand together (the check's duplicate runs rely on it).
        const CallerIDRecord& ra = m_rows[static_cast<std::size_t>(a)];
        const CallerIDRecord& rb = m_rows[static_cast<std::size_t>(b)];
        if (const int c = ra.Type.compare(rb.Type))
            return c;
        return ra.ID.compare(rb.ID);
    };
    // Compared as numbers, so 2 comes before 10, and -1 (every channel) before channel 0.
    auto channels = [&](int a, int b) {
        const int ca = keys[static_cast<std::size_t>(a)].channel;
        const int cb = keys[static_cast<std::size_t>(b)].channel;
        return ca < cb ? -1 : (ca > cb ? 1 : 0);
    };
    if (m_sort == Sort::ChannelTypeId) {
        std::stable_sort(m_order.begin(), m_order.end(), [&](int a, int b) {
            const int c = channels(a, b);
            return c != 0 ? c < 0 : texts(a, b) < 0;
        });
    } else {
        // Channel decides only between rows whose Type and ID are equal to the letter: "a1" on 1,
        // "A1" on 2 and "a1" on 3 come out as "A1" 2, "a1" 1, "a1" 3.
        std::stable_sort(m_order.begin(), m_order.end(), [&](int a, int b) {
            const int c = texts(a, b);
            return c != 0 ? c < 0 : channels(a, b) < 0;
        });
    }
}

recordset::Document CallerIdTable::ToDocument() const {
    recordset::Document document;
    document.fields = {
        {QStringLiteral("RecordId"), QStringLiteral("i8"), -1, true},
        {QStringLiteral("Alias"), QStringLiteral("string"), kAliasLength, true},
        {QStringLiteral("Type"), QStringLiteral("string"), kTypeLength, true},
        {QStringLiteral("ID"), QStringLiteral("string"), kIdLength, true},
        {QStringLiteral("Channel"), QStringLiteral("int"), -1, true},
    };
    document.rows.reserve(m_rows.size());
    // Writes the stored order, not the sorted one, so choosing a sort leaves the file's row order
    // alone. The values must follow the order of the fields above.
    for (const CallerIDRecord& row : m_rows) {
        document.rows.push_back(
            {QString::number(row.RecordId), row.Alias, row.Type, row.ID, QString::number(row.Channel)});
    }
    return document;
}
