#pragma once
// A page: a child window holding an ordered list of page objects, with a
// name, a zoom percent, a background colour and a drop target for dragged
// page objects. The arrow keys move the keyboard focus between its objects.
// TabPage is a page of the multi-page view's tab strip.

#include "shell/page_model.h"
#include "shell/ui/page_drop_target.h"
#include "shell/ui/pre_translate.h"

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

class CMultiplePageDoc;
class PageObject;
class TextLineReader;

class ResourcePage : public QWidget, public shell::PreTranslateTarget, public shell::PageModelPage {
    Q_OBJECT
public:
    // Flag bits.
    static constexpr int kAcceptsDrops = 1;
    static constexpr int kClickRestoresFocus = 2;

    // An invisible child of parent with the parent's client size (1, 1, 49 x 49
    // without a parent); zoom 100, flags 1, no objects.
    explicit ResourcePage(QWidget* parent, const QString& name = QString());
    ~ResourcePage() override;

    void SetName(const QString& name);
    QString GetName() const { return m_name; }

    // The zoom percent (clamped to the program's range and logged when
    // outside it). Nothing moves; callers run RecalcObjectLayouts.
    void SetZoom(int zoom);
    int GetZoom() const { return m_zoom; }

    void SetBackgroundColor(const QColor& color);
    QColor GetBackgroundColor() const { return m_background; }
    void SetFlags(int flags) { m_flags = flags; }
    int GetFlags() const { return m_flags; }

    // The document that decides drops on this page.
    void SetDocument(CMultiplePageDoc* document) { m_pDocument = document; }
    CMultiplePageDoc* Document() const { return m_pDocument; }

    // Appends object (nullptr is ignored and answered with nullptr); it becomes
    // the focus object when there is none.
    PageObject* AddObject(PageObject* object);
    // False for nullptr or an object not on the page; the focus object moves
    // to the first remaining object when it was this one.
    bool RemoveObject(PageObject* object);
    bool HasObject(const PageObject* object) const;
    // Iteration in list order through the page's cursor (not nestable).
    PageObject* GetFirstObject();
    PageObject* GetNextObject();
    const QList<PageObject*>& Objects() const { return m_objects; }
    // Puts the list in this order; ignored unless order holds exactly the
    // page's objects.
    void SetObjectOrder(const QList<PageObject*>& order);
    int ObjectCount() const override { return static_cast<int>(m_objects.size()); }
    // The page model's view of the page (for the main frame's walks).
    shell::PageModelObject* ObjectAt(int index) const override { return m_objects.value(index); }
    // Takes the object off the page and destroys it; false when it is not here.
    bool RemoveObject(shell::PageModelObject* object) override;
    // Closes the gaps after a removal where the page's bar packs its objects.
    void RepackObjects() override {
        if (m_repack)
            m_repack();
    }
    void SetRepackHook(std::function<void()> repack) { m_repack = std::move(repack); }
    void InvalidatePage() override;
    const shell::PageViewIndex* ViewIndex() const override { return &m_viewIndex; }
    // An object of the page was bound to another record.
    void ObjectPlacementChanged() { m_viewIndex.Invalidate(); }
    // The first object of this type code and record index.
    PageObject* FindObject(int typeCode, int recordIndex) const;
    void RecalcObjectLayouts();
    // Clears the focus object, removes every object and destroys it.
    void DestroyAllObjects();

    void SetFocusObject(PageObject* object);
    // The remembered focus object after re-checking that it is still here.
    PageObject* GetFocusObject();
    void RestoreFocus();
    // Moves the focus to the nearest object strictly in the direction of the
    // arrow key (Qt::Key_Left/Up/Right/Down).
    void MoveFocus(int key);

    // The tab page header: the name line, then "%s %i" with the zoom (100 when
    // that line is missing or holds no number).
    void ReadHeader(TextLineReader& file);

    virtual bool IsDropTarget() const { return (m_flags & kAcceptsDrops) != 0; }

    COlePageDropTarget& DropTarget() { return m_dropTarget; }
    // Shows the drop target's feedback rectangle as it now is, above the page's
    // objects (or nothing once it is not shown).
    void UpdateDropFeedback();

    bool PreTranslateKeyPress(QKeyEvent* event) override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QList<PageObject*> m_objects;
    shell::PageViewIndex m_viewIndex;
    qsizetype m_cursor = 0;
    QString m_name;
    QColor m_background;
    COlePageDropTarget m_dropTarget;
    QWidget* m_dropFeedback = nullptr;
    QPointer<PageObject> m_pFocusObject;
    int m_zoom = 100;
    int m_flags = kAcceptsDrops;
    QPointer<CMultiplePageDoc> m_pDocument;
    std::function<void()> m_repack;
};

class TabPage : public ResourcePage {
    Q_OBJECT
public:
    TabPage(QWidget* view, const QString& name);

    // Shows and enables the page (it is the tab strip's active page).
    bool Activate();
    // Hides and disables the page.
    void Deactivate();
    // A tab page may always be left.
    bool CanLeave() const { return true; }

    int GetTabIndex() const { return m_tabIndex; }
    void SetTabIndex(int index) { m_tabIndex = index; }

private:
    int m_tabIndex = 0;
};
