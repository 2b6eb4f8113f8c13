#pragma once
// The main window's view: a tab strip whose pages are the document's tab
// pages. It creates and removes tabs for the document, switches tabs with
// Ctrl+PgUp / Ctrl+PgDn, activates the page of the selected tab and makes it
// the document's current page.
//
// Each tab carries the page's name as its text and, left of it, its one-based
// number at the time it was added.

#include "shell/page_model.h"
#include "shell/ui/pre_translate.h"
#include "shell/ui/resource_page.h"

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

class CMultiplePageDoc;
class PageTabBar;
class QLabel;
class QTabBar;
class TabPage;

class CMultiplePageView : public QWidget, public shell::PreTranslateTarget {
    Q_OBJECT
public:
    // The tab strip's control id.
    static constexpr int kTabControlId = 64827;

    explicit CMultiplePageView(QWidget* parent = nullptr);
    ~CMultiplePageView() override;

    // Attaches the view to its document (registers it as one of its views).
    void SetDocument(CMultiplePageDoc* document);
    CMultiplePageDoc* GetDocument() const { return m_pDocument; }

    // A new page with a tab named name; the first tab's page is activated.
    // The caller sets the page's tab index.
    TabPage* AddTab(const QString& name);
    // A tab for an existing page; the page takes the new index.
    void AddTabForPage(TabPage* page, const QString& name);
    // Deletes the tab; -1 when the index is not below the tab count.
    int DeleteTab(int index);
    TabPage* GetTabPage(int index) const;
    int GetTabCount() const;
    // Removes all tabs.
    void RefreshTabs();
    // Many tabs added or removed at once (a configuration loaded, the tabs
    // rebuilt): the tab bar lays its tabs out once, at the end of the batch,
    // instead of once per tab. Batches nest.
    void BeginTabBatch();
    void EndTabBatch();
    class TabBatch {
    public:
        explicit TabBatch(CMultiplePageView* view) : m_view(view) {
            if (m_view)
                m_view->BeginTabBatch();
        }
        ~TabBatch() { End(); }
        // Ends the batch before the scope does; later calls do nothing.
        void End() {
            if (m_view)
                m_view->EndTabBatch();
            m_view = nullptr;
        }
        TabBatch(const TabBatch&) = delete;
        TabBatch& operator=(const TabBatch&) = delete;

    private:
        QPointer<CMultiplePageView> m_view;
    };
    void SelectTab(int index, bool activate = true);
    void SetTabText(int index, const QString& text);
    // The tab's number text (one-based, given when the tab was added).
    QString GetTabNumberText(int index) const;
    int GetCurrentTab() const;
    // The tab's alert indicator: stored, its picture shown on the tab, and its
    // second colour pair's text colour given to the tab text while an alert is shown.
    void SetTabIndicator(int index, const shell::TabIndicator& indicator);
    shell::TabIndicator GetTabIndicator(int index) const;

    QTabBar* TabBar() const;
    // The area the pages fill, in this view's coordinates.
    QRect PageArea() const;

    bool PreTranslateKeyPress(QKeyEvent* event) override;

    // Dialog-style focus move inside the view: with direct set, target gets
    // the focus; otherwise the focus goes to the next (or, with previous set,
    // the previous) tab-stop control after the focused one, wrapping around.
    // Always returns 1, as the window message does.
    int NextDlgCtl(QWidget* target, bool previous, bool direct);

protected:
    // After the selection changed: the new tab's page is activated, becomes
    // the document's current page, and gets its focus back.
    virtual void OnTabChanged();
    void resizeEvent(QResizeEvent* event) override;
    // A tab bar whose size hint changed (tabs added, their number labels
    // shown) asks for a new layout: the pages follow its height.
    bool event(QEvent* event) override;

private:
    // The top strip, the tab bar at its hinted height and every page below it.
    void LayOutChildren();
    int AddTabTo(TabPage* page, const QString& name);
    void OnCurrentChanged(int index);

    QLabel* m_pTopStrip = nullptr;
    PageTabBar* m_pTabBar = nullptr;
    int m_batchDepth = 0;
    bool m_batchHidBar = false;
    QRect m_batchPageArea;
    QList<QPointer<TabPage>> m_tabPages;
    QList<shell::TabIndicator> m_indicators;
    QPointer<TabPage> m_pActivePage;
    QPointer<CMultiplePageDoc> m_pDocument;
};
