#include "shell/live_object_registry.h"

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtCore/QVariant>

namespace shell {

namespace {

constexpr char kIdProperty[] = "tavroLiveObjectId";

QHash<quint64, QPointer<QObject>>& Registry() {
    static QHash<quint64, QPointer<QObject>> registry;
    return registry;
}

quint64 g_nextId = 1;

}  // namespace

quint64 LiveObjectId(QObject* object) {
    if (!object)
        return 0;
    const QVariant stored = object->property(kIdProperty);
    if (stored.isValid())
        return stored.toULongLong();
    const quint64 id = g_nextId++;
    object->setProperty(kIdProperty, QVariant::fromValue(id));
    Registry().insert(id, object);
    // The entry goes with the object.
    QObject::connect(object, &QObject::destroyed, [id]() { Registry().remove(id); });
    return id;
}

QObject* ResolveLiveObject(quint64 id) {
    if (id == 0)
        return nullptr;
    const auto it = Registry().constFind(id);
    return it == Registry().constEnd() ? nullptr : it->data();
}

}  // namespace shell
