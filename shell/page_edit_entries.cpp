/*
 * Holds an editable copy of a list of pages and turns it into a plan of the pages to keep, add and
 * delete. Load fills it, the edits change it and Plan reads the outcome. Callers name an entry by
 * its position among the listed ones, which EntryOf turns into an index in m_entries.
 */
#include "shell/page_edit_entries.h"

namespace shell {

void PageEditEntries::Load(const QStringList& names) {
    m_entries.clear();
    // Each entry keeps the index its page had in names through later moves and renames, so Plan
    // can still refer to it.
    for (int i = 0; i < names.size(); ++i)
        m_entries.append({i, names[i], names[i], false});
}

QStringList PageEditEntries::ListedNames() const {
    QStringList names;
    for (const PageEditEntry& entry : m_entries) {
        if (entry.IsListed())
            names << entry.newName;
    }
    return names;
}

int PageEditEntries::EntryOf(int item) const {
    if (item < 0)
        return -1;
    int listed = 0;
    for (int i = 0; i < m_entries.size(); ++i) {
        if (!m_entries[i].IsListed())
            continue;
        // Only listed entries are counted: with A, an unlisted B and C, item 1 is C at index 2.
        if (listed++ == item)
            return i;
    }
    return -1;
}

int PageEditEntries::PageOf(int item) const {
    const int entry = EntryOf(item);
    return entry < 0 ? -1 : m_entries[entry].page;
}

int PageEditEntries::FindListed(const QString& name, int except) const {
    const QStringList names = ListedNames();
    for (int i = 0; i < names.size(); ++i) {
        // Both except and the result are positions among the listed names, not indexes in
        // m_entries.
        if (i != except && names[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

bool PageEditEntries::CanAdd(const QString& name) const {
    const QString trimmed = name.trimmed();
    return !trimmed.isEmpty() && trimmed.size() <= kMaxNameLength && FindListed(trimmed) < 0;
}

bool PageEditEntries::Add(const QString& name) {
    if (!CanAdd(name))
        return false;
    // Page -1 marks an entry that did not come from Load.
    m_entries.append({-1, QString(), name.trimmed(), false});
    return true;
}

PageEditEntries::RenameResult PageEditEntries::Rename(int item, const QString& name) {
    const int entry = EntryOf(item);
    // A name that is too long is cut here, while CanAdd refuses it.
    const QString trimmed = name.trimmed().left(kMaxNameLength);
    if (entry < 0 || trimmed.isEmpty() || trimmed == m_entries[entry].newName)
        return RenameResult::Unchanged;
    // The item itself is left out, so changing "main" to "Main" is a rename and not a duplicate.
    if (FindListed(trimmed, item) >= 0)
        return RenameResult::Duplicate;
    m_entries[entry].newName = trimmed;
    return RenameResult::Renamed;
}

bool PageEditEntries::Delete(int item) {
    const int entry = EntryOf(item);
    if (entry < 0)
        return false;
    // An added entry can go at once; a loaded one has to stay, marked, so that Plan can report its
    // page as deleted.
    if (m_entries[entry].page < 0)
        m_entries.removeAt(entry);
    else
        m_entries[entry].deleted = true;
    return true;
}

bool PageEditEntries::Move(int item, bool up) {
    const int from = EntryOf(item);
    // The neighbour is the next listed entry, so the swap passes over unlisted ones between them.
    // Beyond either end there is none and nothing moves.
    const int to = EntryOf(up ? item - 1 : item + 1);
    if (from < 0 || to < 0)
        return false;
    m_entries.swapItemsAt(from, to);
    return true;
}

PageEditPlan PageEditEntries::Plan() const {
    PageEditPlan plan;
    for (const PageEditEntry& entry : m_entries) {
        if (entry.IsListed())
            plan.order.append({entry.page, entry.newName});
        else if (entry.page >= 0)
            plan.deleted.append(entry.page);
    }
    return plan;
}

PageEditButtons PageEditButtonStates(const QStringList& items, const QString& name, PageEditFocus focus,
                                     int selection, bool keepLastPage) {
    const QString trimmed = name.trimmed();
    bool listed = false;
    for (const QString& item : items)
        listed = listed || item.compare(trimmed, Qt::CaseInsensitive) == 0;
    const int count = static_cast<int>(items.size());

    PageEditButtons buttons;
    buttons.add = !trimmed.isEmpty() && !listed && focus == PageEditFocus::NameEdit;
    // A name that is already listed enables these buttons even while the focus is elsewhere.
    if (focus == PageEditFocus::List || listed) {
        buttons.remove = true;
        buttons.rename = true;
        buttons.moveUp = selection > 0;
        buttons.moveDown = selection >= 0 && selection < count - 1;
    }
    // Removal then needs a selection and at least two items, so the last one stays.
    if (keepLastPage)
        buttons.remove = buttons.remove && count >= 2 && selection >= 0;
    return buttons;
}

}  // namespace shell
