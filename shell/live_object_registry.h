#pragma once
// Identifiers for live objects that travel in data from outside the object
// graph (drag data). An identifier is drawn once per object and never reused;
// resolving it gives the object while it lives and nothing after it was
// destroyed, so no address ever has to be trusted.
//
// User-interface thread only.

#include <QtCore/QObject>
#include <QtCore/QtGlobal>

namespace shell {

// The object's identifier, drawn on first use (0 for nullptr).
quint64 LiveObjectId(QObject* object);

// The live object with this identifier, or nullptr (unknown, destroyed, or 0).
QObject* ResolveLiveObject(quint64 id);

// The object as T, or nullptr when it is not live or not a T.
template <class T>
T* ResolveLiveObjectAs(quint64 id) {
    return qobject_cast<T*>(ResolveLiveObject(id));
}

}  // namespace shell
