#include "shell/page_object_drag.h"

namespace shell {

QString PageObjectsMimeType() {
    return QStringLiteral("application/x-") + QLatin1String(kPageObjectsFormatName);
}

PageObjectMimeData::PageObjectMimeData(const PageObjectDragData& data) : m_data(data) {
    // The format is present so drop targets can accept by type; the objects
    // themselves are read from dragData().
    setData(PageObjectsMimeType(), QByteArray(kPageObjectsFormatName));
}

const PageObjectMimeData* PageObjectMimeData::from(const QMimeData* mime) {
    return dynamic_cast<const PageObjectMimeData*>(mime);
}

}  // namespace shell
