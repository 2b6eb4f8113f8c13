#pragma once
// The data a dragged page object carries, in the private format
// "VelkPageObjects".
//
// Drag data can come from any program on the desktop, so it carries no
// addresses: it names the object and its source page by identifiers that the
// drop target looks up among the live objects, and it is stamped with a key
// drawn at random once per process, so a drag that did not start in this
// process is refused.
//
// Layout (32 bytes, little-endian): process key (8), process id (8),
// object identifier (8), source page identifier (8).

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <optional>

namespace pagedrag {

// The name of the format under which the data is offered.
inline const QString kPageObjectsFormat = QStringLiteral("VelkPageObjects");

struct PageObjectDragData {
    quint64 objectId = 0;
    quint64 sourcePageId = 0;
    friend bool operator==(const PageObjectDragData&, const PageObjectDragData&) = default;
};

QByteArray Encode(const PageObjectDragData& data);

// The data when the bytes were encoded by this process; nothing otherwise
// (wrong size, another process, a forged or stale key).
std::optional<PageObjectDragData> Decode(const QByteArray& bytes);

}  // namespace pagedrag
