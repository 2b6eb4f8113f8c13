#pragma once
// The program's popup-menu resources: each menu id names one popup whose items
// carry a command id and a text ("&" marks the mnemonic). Buttons that open a
// menu below themselves load it by id (CButtonST::SetMenu).

#include <QtCore/QList>
#include <QtCore/QString>

namespace resources {

struct MenuItemResource {
    int commandId;
    QString text;
};

// The items of menu id; nullptr when there is no such menu.
const QList<MenuItemResource>* FindMenuResource(int id);

}  // namespace resources
