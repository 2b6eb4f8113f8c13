#pragma once
// The data of a page-object drag: which object, from which page, of which
// document. It travels with WM_PAGEOBJECTDRAG (as the message's payload) and
// inside the drag itself under the private format "VelkPageObjects". Objects are
// held weakly: a drop after one of them was destroyed sees null, never a
// dangling pointer.

#include <QtCore/QMimeData>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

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

}  // namespace shell
