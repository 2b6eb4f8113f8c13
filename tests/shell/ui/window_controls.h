#pragma once
// The controls a window shows, as rectangles on the screen, for the tests of
// where the modeless windows open: which of them a window placed over it hides.
// A control is what the operator acts on: a button (push, check, radio, tool),
// each tab of a tab bar, a field, a combo or spin box, a slider, a list, table
// or text area, a size grip; a control's own parts (a combo box's field, a
// list's scroll bars) are not counted again.

#include <QtCore/QRect>
#include <QtCore/QStringList>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QAbstractSlider>
#include <QtWidgets/QAbstractSpinBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QSizeGrip>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QWidget>

#include <vector>

namespace testsupport {

struct ShownControl {
    QString name;  // "tab Custom", "button Close", "QLineEdit", ...
    QRect rect;    // on the screen
};

namespace windowcontrols {

inline QString NameOf(const QWidget* control) {
    if (const auto* button = qobject_cast<const QAbstractButton*>(control);
        button && !button->text().isEmpty())
        return QStringLiteral("button ") + button->text();
    return QString::fromLatin1(control->metaObject()->className());
}

inline bool ActedOnAsOne(const QWidget* widget) {
    for (const QMetaObject* kind :
         {&QAbstractButton::staticMetaObject, &QLineEdit::staticMetaObject, &QComboBox::staticMetaObject,
          &QAbstractSpinBox::staticMetaObject, &QAbstractSlider::staticMetaObject,
          &QAbstractItemView::staticMetaObject, &QTextEdit::staticMetaObject,
          &QPlainTextEdit::staticMetaObject, &QSizeGrip::staticMetaObject}) {
        if (widget->metaObject()->inherits(kind))
            return true;
    }
    return false;
}

inline void AddControlsIn(const QWidget* widget, std::vector<ShownControl>& controls) {
    for (const QWidget* inner : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (inner->isWindow() || !inner->isVisible())
            continue;
        const QPoint origin = inner->mapToGlobal(QPoint(0, 0));
        if (ActedOnAsOne(inner)) {
            controls.push_back({NameOf(inner), QRect(origin, inner->size())});
            continue;
        }
        if (const auto* tabs = qobject_cast<const QTabBar*>(inner)) {
            for (int index = 0; index < tabs->count(); ++index) {
                const QRect tab = tabs->tabRect(index) & tabs->rect();
                if (tabs->isTabVisible(index) && !tab.isEmpty())
                    controls.push_back(
                        {QStringLiteral("tab ") + tabs->tabText(index), tab.translated(origin)});
            }
        }
        AddControlsIn(inner, controls);
    }
}

}  // namespace windowcontrols

inline std::vector<ShownControl> ShownControls(const QWidget* window) {
    std::vector<ShownControl> controls;
    windowcontrols::AddControlsIn(window, controls);
    return controls;
}

inline std::vector<QRect> ShownControlRects(const QWidget* window) {
    std::vector<QRect> rects;
    for (const ShownControl& control : ShownControls(window))
        rects.push_back(control.rect);
    return rects;
}

// The controls of window that place covers, by their names.
inline QStringList CoveredControlNames(const QRect& place, const QWidget* window) {
    QStringList covered;
    for (const ShownControl& control : ShownControls(window)) {
        if (place.intersects(control.rect))
            covered << control.name;
    }
    return covered;
}

}  // namespace testsupport
