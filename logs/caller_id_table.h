#pragma once
// The working table of the caller-ID database: the rows in their stored order
// (file order; an added row goes to the end), and the order in force, which is
// the stored order until a sort is set and then that sort, rebuilt after every
// change. Texts are kept as they read back from the file: trailing white space
// removed. Channel is kept as the signed 16-bit value the file stores.

#include "logs/caller_id_types.h"
#include "logs/recordset_xml.h"

#include <QtCore/QString>

#include <vector>

class CallerIdTable {
public:
    enum class Sort {
        Stored,
        ChannelTypeId,  // "Channel ASC, Type ASC, ID ASC"
        TypeIdChannel,  // "Type ASC, ID ASC, Channel ASC"
    };

    // Declared lengths of the text fields.
    static constexpr int kAliasLength = 16;
    static constexpr int kTypeLength = 16;
    static constexpr int kIdLength = 25;

    // Rows in stored order.
    const std::vector<CallerIDRecord>& Rows() const { return m_rows; }
    int Count() const { return static_cast<int>(m_rows.size()); }
    // Row indexes in the order in force.
    const std::vector<int>& Order() const { return m_order; }
    // The IDs of the rows (stored order) with A-Z folded, for finding rows by ID.
    const std::vector<QString>& FoldedIds() const { return m_foldedIds; }

    void SetSort(Sort sort);
    Sort GetSort() const { return m_sort; }

    // The row as the table stores it: texts without trailing white space,
    // Channel cut to 16 bits. False when a text is longer than its field or
    // holds a character the file cannot store.
    static bool Storable(const CallerIDRecord& record, CallerIDRecord* stored);
    // The same in place; false (the record changed partly) when not storable.
    static bool MakeStorable(CallerIDRecord& record);

    // False (nothing changed) when the record is not storable.
    bool Append(const CallerIDRecord& record);
    // Replaces every row; false (nothing changed) when one is not storable.
    bool Assign(std::vector<CallerIDRecord> records);
    bool Replace(int row, const CallerIDRecord& record);
    void Insert(int row, const CallerIDRecord& record);  // a row known to be storable
    void Remove(int row);
    // The row whose RecordId is id, or -1.
    int FindById(std::int64_t id) const;

    // The file's document of this table: the five fields and every row.
    recordset::Document ToDocument() const;

private:
    void Rebuild();

    std::vector<CallerIDRecord> m_rows;
    std::vector<int> m_order;
    std::vector<QString> m_foldedIds;
    Sort m_sort = Sort::Stored;
};

// A to Z turned into a to z; no other character changes.
QString FoldAsciiCase(const QString& text);
// Removes trailing white space in place.
void TrimRight(QString& text);
