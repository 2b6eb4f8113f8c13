/*
 * Implements the page widget: an ordered list of objects, the one that last had the focus, and a
 * drop target. The list is the shared state behind lookup, iteration, layout and focus moves, and
 * a change to its members or order must also be reported to m_viewIndex, through Appended or
 * Invalidate. Arrow keys come in through PreTranslateKeyPress and go on to MoveFocus, which picks
 * the next object by screen position. Drag events are passed to m_dropTarget, and its answer
 * decides whether Qt sees them accepted; UpdateDropFeedback draws its rectangle on an overlay.
 */
#include "shell/ui/resource_page.h"

#include "shell/page_coordinate_scaler.h"
#include "shell/page_focus.h"
#include "shell/page_header.h"
#include "shell/ui/focus_moves.h"
#include "shell/ui/page_object.h"

#include <QtGui/QDragEnterEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>

namespace {

// Screen coordinates let widgets with different parents be compared, which MoveFocus needs when
// its reference is not one of the page's objects.
QRect ScreenRect(const QWidget* w) {
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

}  // namespace

ResourcePage::ResourcePage(QWidget* parent, const QString& name)
    : QWidget(parent), m_name(name), m_background(QApplication::palette().color(QPalette::Base)) {
    setObjectName(name);
    setWindowTitle(name);
    setGeometry(parent ? parent->rect() : QRect(1, 1, 49, 49));
    setAcceptDrops(true);
    m_dropTarget.SetOwner(this);
    // An explicit hide keeps Qt from showing the page along with its parent; it stays invisible
    // until something shows it, as TabPage::Activate does.
    hide();
    shell::EnsurePreTranslateFilter();
}

ResourcePage::~ResourcePage() {
    // Must run while the members still exist. Objects left to the QWidget destructor as child
    // widgets would emit destroyed after m_objects and m_viewIndex are gone, and the handler
    // connected in AddObject uses both.
    DestroyAllObjects();
    m_dropTarget.SetOwner(nullptr);
}

void ResourcePage::SetName(const QString& name) {
    m_name = name;
    setObjectName(name);
    setWindowTitle(name);
}

void ResourcePage::SetZoom(int zoom) {
    m_zoom = PageCoordinateScaler::ClampZoom(zoom);
}

void ResourcePage::SetBackgroundColor(const QColor& color) {
    m_background = color;
    update();
}

PageObject* ResourcePage::AddObject(PageObject* object) {
    if (!object)
        return nullptr;
    // A second add of the same object changes nothing, so it has one list entry and one destroyed
    // connection.
    if (!m_objects.contains(object)) {
        m_objects.append(object);
        m_viewIndex.Appended(*this, static_cast<int>(m_objects.size()) - 1);
        // An object destroyed elsewhere leaves the list with its window.
        connect(object, &QObject::destroyed, this, [this, object]() {
            m_objects.removeAll(object);
            m_viewIndex.Invalidate();
        });
    }
    // Asking GetFocusObject rather than the member makes a remembered object that has left the
    // page count as none.
    if (!GetFocusObject())
        m_pFocusObject = object;
    return object;
}

bool ResourcePage::RemoveObject(PageObject* object) {
    if (!object || !m_objects.contains(object))
        return false;
    m_objects.removeAll(object);
    m_viewIndex.Invalidate();
    // The caller still owns the object, so its later destruction must not reach this page. It also
    // leaves a single connection if the object is added again.
    disconnect(object, &QObject::destroyed, this, nullptr);
    if (m_pFocusObject == object)
        m_pFocusObject = m_objects.isEmpty() ? nullptr : m_objects.first();
    return true;
}

bool ResourcePage::RemoveObject(shell::PageModelObject* object) {
    // A null pointer or a model object of another class casts to nullptr, which the other overload
    // answers with false, so nothing is deleted.
    auto* pageObject = dynamic_cast<PageObject*>(object);
    if (!RemoveObject(pageObject))
        return false;
    delete pageObject;
    return true;
}

void ResourcePage::InvalidatePage() {
    update();
    for (PageObject* object : m_objects)
        object->update();
}

bool ResourcePage::HasObject(const PageObject* object) const {
    return object && m_objects.contains(const_cast<PageObject*>(object));
}

void ResourcePage::SetObjectOrder(const QList<PageObject*>& order) {
    if (order.size() != m_objects.size())
        return;
    // Equal sizes plus each entry being present and unique prove a permutation. For objects A, B,
    // C the order A, A, C has the right size but is refused because A counts twice.
    for (PageObject* object : order) {
        if (!m_objects.contains(object) || order.count(object) != 1)
            return;
    }
    m_objects = order;
    m_viewIndex.Invalidate();
}

PageObject* ResourcePage::GetFirstObject() {
    m_cursor = 0;
    return GetNextObject();
}

// The cursor is a plain index, so the list must not change during a walk: removing an earlier
// entry shifts the rest down and one is skipped.
PageObject* ResourcePage::GetNextObject() {
    if (m_cursor < 0 || m_cursor >= m_objects.size())
        return nullptr;
    return m_objects.at(m_cursor++);
}

PageObject* ResourcePage::FindObject(int typeCode, int recordIndex) const {
    for (PageObject* object : m_objects) {
        if (object->GetObjectType() == typeCode && object->GetObjectId() == recordIndex)
            return object;
    }
    return nullptr;
}

void ResourcePage::RecalcObjectLayouts() {
    // Walks a copy, so a layout that adds or removes objects cannot disturb the loop.
    for (PageObject* object : QList<PageObject*>(m_objects))
        object->RecalcLayout();
}

void ResourcePage::DestroyAllObjects() {
    m_pFocusObject = nullptr;
    m_viewIndex.Invalidate();
    // Each object leaves the list and loses its handler before it is deleted. Testing the list
    // again on each turn also copes with a deletion that destroys further objects, as their
    // handlers take them off.
    while (!m_objects.isEmpty()) {
        PageObject* object = m_objects.takeFirst();
        disconnect(object, &QObject::destroyed, this, nullptr);
        delete object;
    }
}

void ResourcePage::SetFocusObject(PageObject* object) {
    m_pFocusObject = HasObject(object) ? object : nullptr;
}

PageObject* ResourcePage::GetFocusObject() {
    if (m_pFocusObject && !HasObject(m_pFocusObject))
        m_pFocusObject = nullptr;
    return m_pFocusObject;
}

void ResourcePage::RestoreFocus() {
    if (PageObject* object = GetFocusObject())
        shell::MoveFocus(object);
}

void ResourcePage::MoveFocus(int key) {
    if (m_objects.size() < 2)
        return;
    QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return;
    // The reference is the page object that holds the focused widget; a
    // focused widget that is no page object's uses its parent window.
    QWidget* reference = nullptr;
    for (PageObject* object : m_objects) {
        if (object == focus || object->isAncestorOf(focus)) {
            reference = object;
            break;
        }
    }
    if (!reference)
        reference = focus->parentWidget() ? focus->parentWidget() : focus;
    QList<QRect> rects;
    rects.reserve(m_objects.size());
    for (const PageObject* object : m_objects)
        rects.append(ScreenRect(object));
    // The result is an index into rects, which was filled in list order, so it is valid for
    // m_objects too.
    const std::optional<qsizetype> winner = pagefocus::ChooseFocusTarget(rects, ScreenRect(reference), key);
    if (!winner)
        return;
    PageObject* object = m_objects.at(*winner);
    m_pFocusObject = object;
    shell::MoveFocus(object);
}

// A missing name keeps the present one, while the zoom is set on each read and clamped by SetZoom.
void ResourcePage::ReadHeader(TextLineReader& file) {
    const pageheader::TabPageHeader header = pageheader::ReadTabPageHeader(file);
    if (header.name)
        SetName(*header.name);
    SetZoom(header.zoom);
}

bool ResourcePage::PreTranslateKeyPress(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Left:
        case Qt::Key_Up:
        case Qt::Key_Right:
        case Qt::Key_Down:
            // The key counts as handled even when there is no object in that direction, so it goes
            // no further.
            MoveFocus(event->key());
            return true;
        default:
            return false;
    }
}

void ResourcePage::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton && event->button() != Qt::RightButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    if (m_flags & kClickRestoresFocus) {
        if (PageObject* object = GetFocusObject()) {
            QWidget* focus = QApplication::focusWidget();
            // Focus on the object itself or on a control inside it is left alone, so the click
            // does not pull it away from an inner control.
            if (!(focus == object || object->isAncestorOf(focus)))
                shell::MoveFocus(object, Qt::MouseFocusReason);
        }
    }
    event->accept();
}

void ResourcePage::paintEvent(QPaintEvent* event) {
    Q_UNUSED(event);
    QPainter painter(this);
    painter.fillRect(rect(), m_background);
}

namespace {

// The drop feedback drawn over the page's objects, as a rectangle drawn on the
// page's own surface would cross them: a layer above them, as large as the
// page, that takes no input.
class DropFeedbackOverlay final : public QWidget {
public:
    DropFeedbackOverlay(ResourcePage* page, const COlePageDropTarget& target)
        : QWidget(page), m_target(target) {
        setObjectName(QStringLiteral("dropFeedback"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (!m_target.IsRectShown())
            return;
        QPainter painter(this);
        painter.setPen(QPen(palette().color(QPalette::Text), 1, Qt::DotLine));
        // A one-pixel pen draws the right and bottom edges just outside the rectangle. Shrinking
        // by one keeps a 10-pixel-wide rectangle at x 0 within columns 0 to 9.
        painter.drawRect(m_target.FeedbackRect().adjusted(0, 0, -1, -1));
    }

private:
    const COlePageDropTarget& m_target;
};

}  // namespace

// The overlay is made on first use and then reused. Its geometry is set again each time to follow
// a resized page, and raise puts it above objects added since.
void ResourcePage::UpdateDropFeedback() {
    if (!m_dropTarget.IsRectShown()) {
        if (m_dropFeedback)
            m_dropFeedback->hide();
        return;
    }
    if (!m_dropFeedback)
        m_dropFeedback = new DropFeedbackOverlay(this, m_dropTarget);
    m_dropFeedback->setGeometry(rect());
    m_dropFeedback->raise();
    m_dropFeedback->show();
    m_dropFeedback->update();
}

void ResourcePage::dragEnterEvent(QDragEnterEvent* event) {
    if (m_dropTarget.OnDragEnter(event->mimeData(), event->position().toPoint()) == DROPEFFECT_MOVE) {
        // The action is set explicitly and followed by accept, since acceptProposedAction would
        // put the proposed action back.
        event->setDropAction(Qt::MoveAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void ResourcePage::dragMoveEvent(QDragMoveEvent* event) {
    if (m_dropTarget.OnDragOver(event->mimeData(), event->position().toPoint()) == DROPEFFECT_MOVE) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void ResourcePage::dragLeaveEvent(QDragLeaveEvent* event) {
    m_dropTarget.OnDragLeave();
    event->accept();
}

void ResourcePage::dropEvent(QDropEvent* event) {
    if (m_dropTarget.OnDrop(event->mimeData(), event->position().toPoint())) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
    } else {
        event->ignore();
    }
}

// Replaces the default flags with both bits, so a click on a tab page also brings the focus back
// to its object.
TabPage::TabPage(QWidget* view, const QString& name) : ResourcePage(view, name) {
    SetFlags(kAcceptsDrops | kClickRestoresFocus);
}

bool TabPage::Activate() {
    setEnabled(true);
    show();
    return true;
}

void TabPage::Deactivate() {
    hide();
    setEnabled(false);
}
