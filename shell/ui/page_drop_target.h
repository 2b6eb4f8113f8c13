#pragma once
// The drop target of a page: accepts page objects dragged within this
// process, draws the feedback rectangle where the object will stand (snapped
// to the grid) and hands the drop to the page's document, which decides and
// carries it out.
//
// The drag's data names the object and its source page by identifier; both
// are looked up among the live objects (a drag from another process, or one
// whose object is gone, is refused). The document is the target page's.

#include "shell/page_drop_geometry.h"
#include "shell/ui/multiple_page_doc.h"
#include "shell/ui/page_object.h"

#include <QtCore/QPoint>
#include <QtCore/QPointer>
#include <QtCore/QRect>

class QMimeData;
class ResourcePage;

enum DropEffect { DROPEFFECT_NONE = 0, DROPEFFECT_MOVE = 2 };

class COlePageDropTarget {
public:
    COlePageDropTarget() = default;

    void SetOwner(ResourcePage* page) { m_pOwner = page; }
    ResourcePage* Owner() const { return m_pOwner; }

    // point: in the owner page's client pixels.
    DropEffect OnDragEnter(const QMimeData* data, QPoint point);
    DropEffect OnDragOver(const QMimeData* data, QPoint point);
    void OnDragLeave();
    // True when the drop was handed to the document.
    bool OnDrop(const QMimeData* data, QPoint point);

    PageObject* Object() const { return m_pObject; }
    ResourcePage* SourcePage() const;
    CMultiplePageDoc* Document() const { return m_pDocument; }
    bool IsRectShown() const { return m_tracker.IsShown(); }
    QRect FeedbackRect() const { return m_tracker.FeedbackRect(); }
    QPoint DropPosition() const { return m_tracker.DropPosition(); }
    // How many times the feedback rectangle was drawn (entry and each move).
    int DrawCount() const { return m_drawCount; }

private:
    void Clear();
    bool HasDragMembers() const { return m_pObject && m_pSourcePage && m_pDocument; }
    bool CanDrop() const;
    void Draw();
    void Erase();

    ResourcePage* m_pOwner = nullptr;
    QPointer<PageObject> m_pObject;
    QPointer<QWidget> m_pSourcePage;  // a ResourcePage
    QPointer<CMultiplePageDoc> m_pDocument;
    pagedrop::DropTracker m_tracker;
    int m_drawCount = 0;
};
