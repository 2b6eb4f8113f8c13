#pragma once
// The data of a page-object drag: which object, from which page, of which
// document. It travels with WM_PAGEOBJECTDRAG (as the message's payload) and
// inside the drag itself under the private format "VelkPageObjects". Objects are
// held weakly: a drop after one of them was destroyed sees null, never a
// dangling pointer.
//
// Drop targets read no pointers from a drag: the format's bytes name the
// object and its source page by live-object identifiers, stamped for this
// process (page_drag_data.h); ResolvePageObjectDrag looks them up again.

#include <QtCore/QMimeData>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

#include <optional>

namespace shell {

// Name of the private drag format.
inline constexpr char kPageObjectsFormatName[] = "VelkPageObjects";
// The MIME type under which the format travels inside the process.
QString PageObjectsMimeType();

struct PageObjectDragData {
    QPointer<QObject> pageObject;
    QPointer<QObject> page;
    QPointer<QObject> document;  // not read from the announcement
};

// Drag contents carrying the data in the private format.
class PageObjectMimeData final : public QMimeData {
public:
    explicit PageObjectMimeData(const PageObjectDragData& data);
    const PageObjectDragData& dragData() const { return m_data; }
    // The page-object data of a drag, or nullptr when it carries none.
    static const PageObjectMimeData* from(const QMimeData* mime);

private:
    PageObjectDragData m_data;
};

// The object and the source page that a drag's data names, both live; nothing
// when the data offers no page-object format, did not come from this process,
// or names an object or page that no longer exists.
struct ResolvedPageObjectDrag {
    QObject* pageObject = nullptr;
    QObject* page = nullptr;
};
std::optional<ResolvedPageObjectDrag> ResolvePageObjectDrag(const QMimeData* mime);

}  // namespace shell
