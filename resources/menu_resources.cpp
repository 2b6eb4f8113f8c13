#include "resources/menu_resources.h"

#include <QtCore/QHash>

namespace resources {
namespace {

// count items "<prefix>1" ... "<prefix><count>" with consecutive command ids.
QList<MenuItemResource> Numbered(const QString& prefix, int count, int firstId) {
    QList<MenuItemResource> items;
    for (int i = 1; i <= count; ++i)
        items.append({firstId + i - 1, prefix + QString::number(i)});
    return items;
}

QHash<int, QList<MenuItemResource>> BuildMenus() {
    QHash<int, QList<MenuItemResource>> menus;
    // The channel features popup's row menus.
    menus.insert(130, Numbered(QStringLiteral("Unit ID "), 10, 32800));
    menus.insert(131, {{32841, QStringLiteral("&Small")},
                       {32842, QStringLiteral("&Medium")},
                       {32843, QStringLiteral("&Full size")}});
    QList<MenuItemResource> frequencies;
    for (int i = 1; i <= 9; ++i)
        frequencies.append({32845 + i, QStringLiteral("Frequency &%1").arg(i)});
    for (const char* text : {"Frequency 1&0", "&Frequency 11", "F&requency 12", "Fr&equency 13",
                             "Fre&quency 14", "Freq&uency 15", "Freque&ncy 16"})
        frequencies.append({32845 + static_cast<int>(frequencies.size()) + 1, QString::fromLatin1(text)});
    menus.insert(132, frequencies);
    menus.insert(133, Numbered(QStringLiteral("Site &"), 5, 32862));
    menus.insert(134, Numbered(QStringLiteral("Private line &"), 8, 32867));
    menus.insert(135, {{32844, QStringLiteral("&Clear")}, {32845, QStringLiteral("Co&ded")}});
    menus.insert(1452, {{32943, QStringLiteral("&Analog")},
                        {32944, QStringLiteral("&Clear")},
                        {32945, QStringLiteral("C&oded")}});
    menus.insert(1451, Numbered(QStringLiteral("CKR "), 16, 32927));
    menus.insert(445, {{32961, QStringLiteral("Group Call")},
                       {32962, QStringLiteral("Private Call")},
                       {32963, QStringLiteral("Call Alert")}});
    QList<MenuItemResource> status{{32950, QStringLiteral("No Status")}};
    status.append(Numbered(QStringLiteral("Status "), 10, 32951));
    menus.insert(416, status);
    return menus;
}

}  // namespace

const QList<MenuItemResource>* FindMenuResource(int id) {
    static const QHash<int, QList<MenuItemResource>> menus = BuildMenus();
    const auto it = menus.constFind(id);
    return it == menus.constEnd() ? nullptr : &it.value();
}

}  // namespace resources
