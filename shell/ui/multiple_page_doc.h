#pragma once
// The document base that owns the ordered list of tab pages and knows the
// current one. The console document derives from it and decides what may be
// dropped where (CanDropPageObject / DropPageObject / DropPageObjectAt).

#include "shell/page_model.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

class CMultiplePageView;
class PageObject;
class ResourcePage;
class TabPage;

class CMultiplePageDoc : public QObject, public shell::DocumentPages {
    Q_OBJECT
public:
    CMultiplePageDoc();
    ~CMultiplePageDoc() override;

    // Drops: the base accepts what the target page accepts and places nothing.
    virtual bool CanDropPageObject(PageObject* object, ResourcePage* target, ResourcePage* source);
    virtual PageObject* DropPageObject(PageObject* object, ResourcePage* target, ResourcePage* source);
    virtual PageObject* DropPageObjectAt(PageObject* object, ResourcePage* target, ResourcePage* source,
                                         int xMm, int yMm);

    // The views of the document (not owned); the tab view is the first that
    // is a CMultiplePageView, else the last view, else none.
    void AddView(QObject* view);
    void RemoveView(QObject* view);
    CMultiplePageView* GetTabView() const;

    // Iteration in tab order through the document's cursor (not nestable).
    TabPage* GetFirstPage();
    TabPage* GetNextPage();
    const QList<TabPage*>& Pages() const { return m_pages; }
    int PageCount() const override { return static_cast<int>(m_pages.size()); }
    // The page model's view of the pages: page i, the current page's index
    // (-1 for none), and the alert indicator shown on tab i.
    shell::PageModelPage* PageAt(int index) const override;
    int CurrentPageIndex() const override { return static_cast<int>(m_pages.indexOf(m_pCurrentPage)); }
    void SetTabIndicator(int tab, const shell::TabIndicator& indicator) override;

    TabPage* GetCurrentPage() const { return m_pCurrentPage; }
    // Selects the page's tab first (not for none), then stores it.
    void SetCurrentPage(TabPage* page);
    // Stores the current page without touching the tabs (the view's tab change).
    void StoreCurrentPage(TabPage* page) { m_pCurrentPage = page; }

    // Asks the view for a page with a tab, appends it with tab index
    // (count - 1), and makes it current when it is the only page. Nullptr
    // when there is no tab view.
    TabPage* AddPage(const QString& name);
    // False when the page is not on the list. A current page hands over to
    // the first of the others first; the page's tab is deleted and the page
    // too. The other pages' tab indexes are left as they are.
    bool RemovePage(TabPage* page);
    // Puts page (not yet on the list) at index, or last when the list holds
    // index or fewer pages; its tab is left to the caller.
    void InsertPage(int index, TabPage* page);
    // Exchanges the places of pages a and b in the list; the tabs are left to the caller.
    void SwapPages(int a, int b);
    // Removes every tab, adds one for each page in order with the pages hidden,
    // and shows the current page again (the first when there is none).
    void RebuildTabs();
    // Deletes every page; no current page. The tabs are left to the caller.
    void RemoveAllPages();

private:
    QList<TabPage*> m_pages;
    qsizetype m_cursor = 0;
    TabPage* m_pCurrentPage = nullptr;
    QList<QPointer<QObject>> m_views;
};
