/*
 * Keeps an ordered list of pages, which it owns and deletes, and mirrors it in the tabs of a view
 * found anew among the attached views on each use. AddPage and RemovePage change list and tabs
 * together, while InsertPage and SwapPages change the list alone and RebuildTabs then makes the
 * tabs follow its order. Changes to the list are reported through NotePageLayoutChanged.
 */
#include "shell/ui/multiple_page_doc.h"

#include "shell/record_view_directory.h"

#include "shell/ui/multiple_page_view.h"
#include "shell/ui/resource_page.h"

CMultiplePageDoc::CMultiplePageDoc() = default;

CMultiplePageDoc::~CMultiplePageDoc() {
    RemoveAllPages();
}

// The target alone decides; a null target refuses the drop.
bool CMultiplePageDoc::CanDropPageObject(PageObject* object, ResourcePage* target, ResourcePage* source) {
    Q_UNUSED(object);
    Q_UNUSED(source);
    return target && target->IsDropTarget();
}

PageObject* CMultiplePageDoc::DropPageObject(PageObject* object, ResourcePage* target, ResourcePage* source) {
    Q_UNUSED(object);
    Q_UNUSED(target);
    Q_UNUSED(source);
    return nullptr;
}

PageObject* CMultiplePageDoc::DropPageObjectAt(PageObject* object, ResourcePage* target, ResourcePage* source,
                                               int xMm, int yMm) {
    Q_UNUSED(object);
    Q_UNUSED(target);
    Q_UNUSED(source);
    Q_UNUSED(xMm);
    Q_UNUSED(yMm);
    return nullptr;
}

// An index outside the list gives null, as value() returns a default-made pointer.
shell::PageModelPage* CMultiplePageDoc::PageAt(int index) const {
    return m_pages.value(index);
}

void CMultiplePageDoc::SetTabIndicator(int tab, const shell::TabIndicator& indicator) {
    if (CMultiplePageView* view = GetTabView())
        view->SetTabIndicator(tab, indicator);
}

void CMultiplePageDoc::AddView(QObject* view) {
    if (view && !m_views.contains(view))
        m_views.append(view);
}

void CMultiplePageDoc::RemoveView(QObject* view) {
    m_views.removeAll(view);
}

// Entries are QPointers, so a view destroyed without RemoveView reads as null here and is skipped.
CMultiplePageView* CMultiplePageDoc::GetTabView() const {
    QObject* last = nullptr;
    for (const QPointer<QObject>& view : m_views) {
        if (!view)
            continue;
        if (auto* tabView = qobject_cast<CMultiplePageView*>(view.data()))
            return tabView;
        last = view;
    }
    return qobject_cast<CMultiplePageView*>(last);
}

TabPage* CMultiplePageDoc::GetFirstPage() {
    m_cursor = 0;
    return GetNextPage();
}

// The cursor belongs to the document, so two walks cannot be nested. With two pages, GetFirstPage
// gives page 0, then this gives page 1, then null.
TabPage* CMultiplePageDoc::GetNextPage() {
    if (m_cursor < 0 || m_cursor >= m_pages.size())
        return nullptr;
    return m_pages.at(m_cursor++);
}

void CMultiplePageDoc::SetCurrentPage(TabPage* page) {
    if (page) {
        if (CMultiplePageView* view = GetTabView())
            view->SelectTab(page->GetTabIndex(), true);
    }
    m_pCurrentPage = page;
}

// Needs an attached tab view, since the view makes the page; without one nothing is added.
TabPage* CMultiplePageDoc::AddPage(const QString& name) {
    CMultiplePageView* view = GetTabView();
    if (!view)
        return nullptr;
    TabPage* page = view->AddTab(name);
    if (!page)
        return nullptr;
    page->SetDocument(this);
    m_pages.append(page);
    shell::NotePageLayoutChanged();
    // The page is already appended, so its index is size minus one: the third page gets 2.
    page->SetTabIndex(static_cast<int>(m_pages.size() - 1));
    if (m_pages.size() == 1)
        SetCurrentPage(page);
    return page;
}

bool CMultiplePageDoc::RemovePage(TabPage* page) {
    // The first other page in the list takes over before the deletion, so m_pCurrentPage never
    // keeps the deleted page; with no other page it becomes null.
    if (page && page == m_pCurrentPage) {
        TabPage* next = nullptr;
        for (TabPage* other : m_pages) {
            if (other != page) {
                next = other;
                break;
            }
        }
        SetCurrentPage(next);
    }
    if (!page || !m_pages.contains(page))
        return false;
    m_pages.removeAll(page);
    shell::NotePageLayoutChanged();
    if (CMultiplePageView* view = GetTabView())
        view->DeleteTab(page->GetTabIndex());
    delete page;
    return true;
}

// The document takes ownership. A negative index or one past the end appends: 5 in a list of three
// puts the page fourth.
void CMultiplePageDoc::InsertPage(int index, TabPage* page) {
    if (!page || m_pages.contains(page))
        return;
    page->SetDocument(this);
    if (index < 0 || index >= m_pages.size())
        m_pages.append(page);
    else
        m_pages.insert(index, page);
    shell::NotePageLayoutChanged();
}

void CMultiplePageDoc::SwapPages(int a, int b) {
    if (a >= 0 && b >= 0 && a < m_pages.size() && b < m_pages.size()) {
        m_pages.swapItemsAt(a, b);
        shell::NotePageLayoutChanged();
    }
}

void CMultiplePageDoc::RebuildTabs() {
    CMultiplePageView* view = GetTabView();
    if (!view)
        return;
    // Adding the first tab activates its page; the current page is kept aside.
    TabPage* const current = m_pages.contains(m_pCurrentPage) ? m_pCurrentPage : m_pages.value(0);
    const CMultiplePageView::TabBatch batch(view);
    view->RefreshTabs();
    for (TabPage* page : m_pages) {
        view->AddTabForPage(page, page->GetName());
        // Each page is hidden so that only the current one is shown at the end.
        page->hide();
    }
    if (!current) {
        m_pCurrentPage = nullptr;
        return;
    }
    SetCurrentPage(current);
    current->show();
}

void CMultiplePageDoc::RemoveAllPages() {
    // The list is emptied before the pages are deleted, so code run by their destructors finds no
    // half-deleted page in it.
    const QList<TabPage*> pages = m_pages;
    m_pages.clear();
    shell::NotePageLayoutChanged();
    m_pCurrentPage = nullptr;
    qDeleteAll(pages);
}
