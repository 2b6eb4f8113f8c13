#pragma once
// Which records stand on which page while the resources dialog is open, and
// what its OK does with them: the paste rules (no record twice on a page, the
// Toolbar's own rule, at most 512 distinct general I/O points), the removal
// of a record by identity, the back-end messages a change calls for and their
// order, and the diagonal placing of new page objects.

#include <QtCore/QList>
#include <QtCore/QPoint>
#include <QtCore/QSize>

#include <array>
#include <vector>

class PageObjectDbase;

namespace shell {

// The Toolbar takes function buttons, page buttons and speed-dial buttons, not
// the call director (nor channels, general I/O, lines, lists, fire amplifiers).
bool AllowedOnToolbar(const PageObjectDbase& record);

class ResourceAssignment {
public:
    static constexpr int kMaxGeneralIoPoints = 512;
    static constexpr int kGeneralIoRecords = 2048;

    // pointsInUse: the general I/O points that have views when the dialog opens.
    explicit ResourceAssignment(int pointsInUse = 0) : m_pointsInUse(pointsInUse) {}

    // How many places use general I/O point index (its views when the dialog opens).
    void SetPointUses(int index, int uses);
    int PointUses(int index) const;
    int PointsInUse() const { return m_pointsInUse; }

    // Appends a page with the records of its objects; toolbar marks the Toolbar's page.
    void AddPage(const QList<PageObjectDbase*>& records, bool toolbar = false);
    int PageCount() const { return static_cast<int>(m_pages.size()); }
    const QList<PageObjectDbase*>& Records(int page) const { return m_pages.at(page).records; }

    // Adds the clipboard's records to page, in order; answers how many were added.
    // A record already there, one the Toolbar refuses, and a new general I/O
    // point beyond the 512th are left out without a word.
    int Paste(int page, const QList<PageObjectDbase*>& clipboard);
    // True when at least one clipboard record could be added to page.
    bool CanDrop(int page, const QList<PageObjectDbase*>& clipboard) const;
    // Takes this record (not another of the same name) off page; a general I/O
    // point no longer used anywhere frees its place.
    bool Remove(int page, const PageObjectDbase* record);

private:
    struct Page {
        QList<PageObjectDbase*> records;
        bool toolbar = false;
    };
    bool Accepts(const Page& page, const PageObjectDbase& record) const;

    std::vector<Page> m_pages;
    std::array<int, kGeneralIoRecords> m_pointUses{};
    int m_pointsInUse = 0;
};

// What the back-end is told again after the assignment changed, one message
// (or a pair) per set, in this order.
enum class ShownResourceSet {
    Channel,
    Alarm,
    CallDirector,
    Phone,
    Intercom,
    MultiSelect,
    FireAmp,
    FireAmpMultiSelect
};
inline constexpr int kShownResourceSetCount = 8;

class ShownResourceFlags {
public:
    // Sets the flag of the set a record of typeCode belongs to (none for most types).
    void MarkType(int typeCode);
    void Mark(ShownResourceSet set) { m_flags[static_cast<int>(set)] = true; }
    bool IsMarked(ShownResourceSet set) const { return m_flags[static_cast<int>(set)]; }
    // The marked sets in sending order.
    std::vector<ShownResourceSet> SendOrder() const;

private:
    std::array<bool, kShownResourceSetCount> m_flags{};
};

// The message sent at once when the last view of a function of this type goes
// while it is on (all-mute 3, ring 5, supervisory 12); 0 for none.
int MessageWhenLastViewGone(int typeCode, int state);

// A live configuration update of this kind changes what the resources dialog
// shows (3, 4, 5, 9, 10, 11, 13, 19, 26, 32).
bool IsLiveUpdateKindRelevant(int kind);

// Places new objects one grid step apart diagonally: answers where an object
// of size objectMm goes on a page of size pageMm, starting from next (which
// moves on by one grid step); a coordinate that would run past the page's edge
// restarts at 0.
QPoint PlaceDiagonally(QPoint* next, QSize objectMm, QSize pageMm, int gridMm);

}  // namespace shell
