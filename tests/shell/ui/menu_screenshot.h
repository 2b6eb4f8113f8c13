#pragma once
// A picture of a main window with one of its menus open, for people to look at
// (the menus' look at the different item sizes): the window and the open popup
// drawn together, saved into the build folder.

#include "tests/support/test_support.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QAction>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtTest/QTest>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>

namespace testsupport {

// Opens menu menuIndex of window's menu bar with a click, draws the window with
// the open menu, closes the menu and saves the picture as buildDir()/fileName.
// The picture is returned (null when the menu did not open).
inline QImage SaveMenuScreenshot(QMainWindow* window, int menuIndex, const QString& fileName) {
    QMenuBar* bar = window->menuBar();
    QAction* title = bar->actions().at(menuIndex);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(title).center());
    QMenu* menu = title->menu();
    if (!QTest::qWaitFor([menu] { return menu->isVisible(); }))
        return {};
    QCoreApplication::processEvents();
    QImage picture = window->grab().toImage();
    {
        QPainter painter(&picture);
        const QPoint at = window->mapFromGlobal(menu->mapToGlobal(QPoint(0, 0)));
        painter.drawPixmap(at, menu->grab());
    }
    menu->close();
    picture.save(buildDir() + QLatin1Char('/') + fileName);
    return picture;
}

}  // namespace testsupport
