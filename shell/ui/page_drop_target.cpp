/*
 * Takes a dragged page object through enter, over, leave and drop on the owner page. OnDragEnter
 * resolves the drag's data into object, source page and document; the later calls work with those
 * members and check only the data's format. The members are guarded pointers, so if one of them
 * dies during the drag, HasDragMembers fails and the drop is refused. m_tracker holds the
 * geometry, while Draw and Erase ask the owner to update its feedback.
 */
#include "shell/ui/page_drop_target.h"

#include "foundation/syserrx.h"
#include "shell/page_coordinate_scaler.h"
#include "shell/page_object_drag.h"
#include "shell/ui/multiple_page_doc.h"
#include "shell/ui/page_object.h"
#include "shell/ui/resource_page.h"

#include <QtCore/QMimeData>

ResourcePage* COlePageDropTarget::SourcePage() const {
    return qobject_cast<ResourcePage*>(m_pSourcePage.data());
}

void COlePageDropTarget::Clear() {
    m_pObject = nullptr;
    m_pSourcePage = nullptr;
    m_pDocument = nullptr;
}

// Uses m_pDocument unchecked: callers test HasDragMembers first.
bool COlePageDropTarget::CanDrop() const {
    return m_pDocument->CanDropPageObject(m_pObject, m_pOwner, SourcePage());
}

void COlePageDropTarget::Draw() {
    ++m_drawCount;
    if (m_pOwner)
        m_pOwner->UpdateDropFeedback();
}

void COlePageDropTarget::Erase() {
    if (m_pOwner)
        m_pOwner->UpdateDropFeedback();
}

DropEffect COlePageDropTarget::OnDragEnter(const QMimeData* data, QPoint point) {
    Clear();
    if (!m_pOwner)
        return DROPEFFECT_NONE;
    const std::optional<shell::ResolvedPageObjectDrag> drag = shell::ResolvePageObjectDrag(data);
    if (!drag)
        return DROPEFFECT_NONE;
    auto* object = qobject_cast<PageObject*>(drag->pageObject);
    auto* source = qobject_cast<ResourcePage*>(drag->page);
    // The object must still stand on the page the drag names.
    if (!object || !source || !source->HasObject(object))
        return DROPEFFECT_NONE;
    m_pObject = object;
    m_pSourcePage = source;
    m_pDocument = m_pOwner->Document();
    if (!HasDragMembers() || !CanDrop())
        return DROPEFFECT_NONE;
    if (!TAVRO_VERIFY(g_pPageScaler))
        return DROPEFFECT_NONE;

    const int zoom = m_pOwner->GetZoom();
    const QSize size = pagedrop::FeedbackSize(*g_pPageScaler, object->size(), object->PageZoom(), zoom);
    // The object's corner goes through global coordinates because source and owner may be
    // different pages.
    const QPoint corner = m_pOwner->mapFromGlobal(object->mapToGlobal(QPoint(0, 0)));
    m_tracker.Enter(*g_pPageScaler, QRect(corner, size), point, zoom);
    Draw();
    return DROPEFFECT_MOVE;
}

DropEffect COlePageDropTarget::OnDragOver(const QMimeData* data, QPoint point) {
    if (!m_pOwner || !HasDragMembers() || !m_pOwner->rect().contains(point) ||
        !data->hasFormat(shell::PageObjectsMimeType()) || !g_pPageScaler)
        return DROPEFFECT_NONE;
    // An unmoved pointer keeps the last answer without asking the document or redrawing.
    if (m_tracker.LastPoint() == point)
        return DROPEFFECT_MOVE;
    if (!CanDrop())
        return DROPEFFECT_NONE;
    Erase();
    m_tracker.Over(*g_pPageScaler, point, m_pOwner->GetZoom());
    Draw();
    return DROPEFFECT_MOVE;
}

void COlePageDropTarget::OnDragLeave() {
    // Read before Leave() changes the tracker's state, to know whether there is feedback to erase.
    const bool shown = m_pObject && m_tracker.IsShown();
    m_tracker.Leave();
    if (shown)
        Erase();
}

bool COlePageDropTarget::OnDrop(const QMimeData* data, QPoint point) {
    Q_UNUSED(point);
    if (!m_pOwner || !HasDragMembers() || !data->hasFormat(shell::PageObjectsMimeType()) || !CanDrop())
        return false;
    if (!m_tracker.Drop())
        return false;
    Erase();
    // The object lands at the tracker's position, not at the raw pointer position.
    const QPoint at = m_tracker.DropPosition();
    m_pDocument->DropPageObjectAt(m_pObject, m_pOwner, SourcePage(), at.x(), at.y());
    return true;
}
