#pragma once
// The list of tab pages as the Multiple Tab Window editor changes it: add,
// rename, delete and reorder, on a copy, until OK applies the result.
//
// Each entry keeps the page it stands for (its place in the document when the
// editor opened), so two pages of the same name, or two pages whose names were
// exchanged, are still told apart when the edits are applied: names are only
// what is shown and written.

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace shell {

struct PageEditEntry {
    int page = -1;    // the document page (index when the editor opened); -1: added here
    QString oldName;  // empty for a page added here
    QString newName;  // the name shown; a page read with an empty name keeps it empty
    bool deleted = false;
    bool IsListed() const { return !deleted; }
};

// What OK does to the document: remove the deleted pages, then give the pages
// this order, names and (for page -1) create them.
struct PageEditPlan {
    struct Slot {
        int page = -1;  // -1: a new page
        QString name;
        friend bool operator==(const Slot&, const Slot&) = default;
    };
    QList<int> deleted;
    QList<Slot> order;
};

// Which of the editor's buttons are enabled.
struct PageEditButtons {
    bool add = false;
    bool remove = false;
    bool rename = false;
    bool moveUp = false;
    bool moveDown = false;
    friend bool operator==(const PageEditButtons&, const PageEditButtons&) = default;
};

enum class PageEditFocus { NameEdit, List, Other };

class PageEditEntries {
public:
    // The longest page name the editor takes.
    static constexpr int kMaxNameLength = 16;
    enum class RenameResult { Unchanged, Duplicate, Renamed };

    // One entry (i, name, name) per document page, in tab order.
    void Load(const QStringList& names);
    const QList<PageEditEntry>& Entries() const { return m_entries; }
    // The names of the listed pages (not deleted here), in list order.
    QStringList ListedNames() const;
    int ListedCount() const { return static_cast<int>(ListedNames().size()); }
    // The document page of listed item (-1 for a page added here or no such item).
    int PageOf(int item) const;

    // The listed item whose name equals name without regard to case, other than
    // item except; -1 when there is none.
    int FindListed(const QString& name, int except = -1) const;
    // name, trimmed, is not empty and no listed page has it (in any letter case).
    bool CanAdd(const QString& name) const;
    // Appends a new page named name (trimmed); false when CanAdd refuses.
    bool Add(const QString& name);
    // Gives listed item the name (trimmed). Unchanged when it is empty or exactly
    // the same; Duplicate when another listed page has it in any letter case (a
    // change of the item's own letter case is accepted).
    RenameResult Rename(int item, const QString& name);
    // Deletes listed item; a page added here leaves the list altogether.
    bool Delete(int item);
    // Moves listed item one place up or down among the listed pages (deleted
    // entries are passed over); false at the edge.
    bool Move(int item, bool up);

    PageEditPlan Plan() const;

private:
    // The entry index of listed item; -1 when there is none.
    int EntryOf(int item) const;

    QList<PageEditEntry> m_entries;
};

// The button rules of the editor, for the listed names, the name edit's text,
// where the keyboard focus is and the selected item (-1 for none); with
// keepLastPage, Delete needs at least two items and a selection.
PageEditButtons PageEditButtonStates(const QStringList& items, const QString& name, PageEditFocus focus,
                                     int selection, bool keepLastPage = true);

}  // namespace shell
