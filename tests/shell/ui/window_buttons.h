#pragma once
// The buttons a window shows, as rectangles on the screen, for the tests of
// where the modeless windows open: which of them a window placed over it hides.

#include <QtCore/QRect>
#include <QtCore/QStringList>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QWidget>

#include <vector>

namespace testsupport {

inline std::vector<QRect> ShownButtonRects(const QWidget* window) {
    std::vector<QRect> rects;
    for (const QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (button->isVisible())
            rects.emplace_back(button->mapToGlobal(QPoint(0, 0)), button->size());
    }
    return rects;
}

// The buttons of window that place covers, by their texts (their class without one).
inline QStringList CoveredButtonTexts(const QRect& place, const QWidget* window) {
    QStringList covered;
    for (const QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (button->isVisible() && place.intersects(QRect(button->mapToGlobal(QPoint(0, 0)), button->size())))
            covered << (button->text().isEmpty() ? QString::fromLatin1(button->metaObject()->className())
                                                 : button->text());
    }
    return covered;
}

}  // namespace testsupport
