/*
 * Packs a page-object drag into mime data and resolves it again at the drop. The constructor
 * encodes the identifiers of object and page under the private format; ResolvePageObjectDrag
 * decodes those bytes and looks both up among the live objects, without touching the weak pointers
 * kept in the mime object.
 */
#include "shell/page_object_drag.h"

#include "shell/live_object_registry.h"
#include "shell/page_drag_data.h"

namespace shell {

QString PageObjectsMimeType() {
    return QStringLiteral("application/x-") + QLatin1String(kPageObjectsFormatName);
}

PageObjectMimeData::PageObjectMimeData(const PageObjectDragData& data) : m_data(data) {
    // The format's bytes name the object and page by identifier, for this
    // process only.
    setData(PageObjectsMimeType(),
            pagedrag::Encode({LiveObjectId(data.pageObject.data()), LiveObjectId(data.page.data())}));
}

const PageObjectMimeData* PageObjectMimeData::from(const QMimeData* mime) {
    // The cast gives null for a null mime as well as for mime data of another class.
    return dynamic_cast<const PageObjectMimeData*>(mime);
}

std::optional<ResolvedPageObjectDrag> ResolvePageObjectDrag(const QMimeData* mime) {
    if (!mime || !mime->hasFormat(PageObjectsMimeType()))
        return std::nullopt;
    const std::optional<pagedrag::PageObjectDragData> ids =
        pagedrag::Decode(mime->data(PageObjectsMimeType()));
    if (!ids)
        return std::nullopt;
    ResolvedPageObjectDrag out{ResolveLiveObject(ids->objectId), ResolveLiveObject(ids->sourcePageId)};
    if (!out.pageObject || !out.page)
        return std::nullopt;
    return out;
}

}  // namespace shell
