#pragma once
// Which page objects a screen shows whole: an object's rectangle clipped by each
// of its parents up to the main frame, by the frame and by the frame's screen.

#include "shell/ui/main_frame.h"
#include "shell/ui/page_object.h"
#include "shell/ui/resource_page.h"

#include <QtCore/QStringList>
#include <QtGui/QScreen>

namespace testsupport {

// The part of widget that shows, in the frame's coordinates.
inline QRect ShownPart(const QWidget* widget, const shell::CMainFrame* frame) {
    QRect shown(widget->mapTo(frame, QPoint()), widget->size());
    for (const QWidget* parent = widget->parentWidget(); parent && parent != frame;
         parent = parent->parentWidget())
        shown &= QRect(parent->mapTo(frame, QPoint()), parent->size());
    shown &= frame->rect();
    const QRect screen = frame->screen()->availableGeometry();
    shown &= QRect(frame->mapFromGlobal(screen.topLeft()), screen.size());
    return shown;
}

// Every object of the page that does not show whole, as "type/id at x,y wxh".
inline QStringList CutObjects(const ResourcePage* page, const shell::CMainFrame* frame) {
    QStringList cut;
    for (const PageObject* object : page->Objects()) {
        const QRect whole(object->mapTo(frame, QPoint()), object->size());
        if (!object->isVisible() || ShownPart(object, frame) != whole)
            cut << QStringLiteral("%1/%2 at %3,%4 %5x%6")
                       .arg(object->GetObjectType())
                       .arg(object->GetObjectId())
                       .arg(whole.x())
                       .arg(whole.y())
                       .arg(whole.width())
                       .arg(whole.height());
    }
    return cut;
}

}  // namespace testsupport
