/*
 * Passes the window's input on to its group and turns page-object drags into member changes. The
 * constructor builds the controls and puts an event filter on them, so the group can swallow an
 * event before its control sees it. For a drag, the enter step judges the payload once and stores
 * the verdict with the list rectangle; moves and the drop reuse both, and leaving clears them. The
 * list only starts a drag of its own member; where the drop lands decides whether that member
 * goes.
 */
#include "paging/ui/telecom_group_window.h"

#include "console/resource_types.h"
#include "pageobjects/ui/metafile_button.h"
#include "pageobjects/ui/summary_list_object_view.h"
#include "paging/patch_members.h"
#include "paging/ui/telecom_group.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "shell/page_object_drag.h"
#include "shell/ui/page_object.h"
#include "shell/window_message.h"

#include <QtGui/QDragEnterEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSizeGrip>

namespace paging {

// ---- Drop target

COleTelecomGroupDropTarget::Effect COleTelecomGroupDropTarget::OnDragEnter(const QMimeData* data,
                                                                           QPoint point) {
    // Cleared ahead of the early returns, so a refused drag cannot inherit the acceptance of an
    // earlier one. The type and id may stay stale, since the drop reads them only when this flag
    // is set.
    m_bAccepted = false;
    m_rcList = m_owner.GetListRect();
    m_bOwnDrag = m_owner.IsDraggingOwnMember();
    if (m_bOwnDrag)
        return m_rcList.contains(point) ? kNone : kMove;
    // The drag names its page object by identifier: data from another process
    // or naming an object that no longer exists resolves to nothing.
    const std::optional<shell::ResolvedPageObjectDrag> drag = shell::ResolvePageObjectDrag(data);
    if (!drag)
        return kNone;
    const auto* object = qobject_cast<PageObject*>(drag->pageObject);
    if (!object)
        return kNone;
    int type = -1;
    int id = object->GetObjectId();
    switch (object->GetObjectType()) {
        case RT_CHANNEL:
            type = kMemberChannel;
            break;
        // A summary list stands for the channel being dragged out of it, so the id comes from the
        // list and replaces the object's own. If the cast fails, the type stays -1 and the drag is
        // refused.
        case RT_SUMMARY_LIST:
            if (const auto* list = qobject_cast<const SummaryListObjectView*>(object)) {
                type = kMemberChannel;
                id = list->DraggedChannel();
            }
            break;
        case RT_PHONE_LINE:
            type = kMemberLine;
            break;
        case RT_CALL_DIRECTOR:
            type = kMemberCallDirector;
            // The page object's own id is dropped here, so call directors dragged from different
            // objects all name the same member.
            id = 0;
            break;
        default:
            break;
    }
    if (type < 0 || id < 0 || !m_owner.CanAddMember(type, id))
        return kNone;
    m_bAccepted = true;
    m_nType = type;
    m_nId = id;
    return m_rcList.contains(point) ? kMove : kNone;
}

// The two kinds of drag mirror each other. With a list rectangle at (10,10) of 100 by 50, x runs
// to 109: at (110,20) an own member gets kMove, meaning removal, while an accepted resource gets
// kNone.
COleTelecomGroupDropTarget::Effect COleTelecomGroupDropTarget::OnDragOver(QPoint point) const {
    if (m_bOwnDrag)
        return m_rcList.contains(point) ? kNone : kMove;
    if (m_bAccepted)
        return m_rcList.contains(point) ? kMove : kNone;
    return kNone;
}

bool COleTelecomGroupDropTarget::OnDrop(QPoint point) {
    // The two flags are never both set, because OnDragEnter returns for an own member before it
    // can accept anything. An own member dropped back on the list therefore fails both tests and
    // nothing changes.
    if (m_bOwnDrag && !m_rcList.contains(point)) {
        m_owner.RemoveDraggedMember();
        return true;
    }
    if (m_bAccepted && m_rcList.contains(point)) {
        m_owner.AddMember(m_nType, m_nId);
        return true;
    }
    return false;
}

void COleTelecomGroupDropTarget::OnDragLeave() {
    m_rcList = QRect();
    m_bOwnDrag = false;
    m_bAccepted = false;
}

// ---- Member list

TelecomMemberList::TelecomMemberList(CTelecomGroup& owner, QWidget* parent)
    : QListWidget(parent), m_owner(owner) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
}

int TelecomMemberList::FindItem(int itemData) const {
    for (int row = 0; row < count(); ++row) {
        if (ItemData(row) == itemData)
            return row;
    }
    return -1;
}

int TelecomMemberList::ItemData(int row) const {
    const QListWidgetItem* it = item(row);
    return it ? it->data(Qt::UserRole).toInt() : -1;
}

void TelecomMemberList::mousePressEvent(QMouseEvent* event) {
    // The base runs first so that the selection is up to date. A press with another button, or on
    // empty space, stores -1 and so disarms the drag.
    QListWidget::mousePressEvent(event);
    m_pressPos = event->position().toPoint();
    const QListWidgetItem* pressed = itemAt(m_pressPos);
    m_nPressRow = event->button() == Qt::LeftButton && pressed ? row(pressed) : -1;
}

void TelecomMemberList::mouseMoveEvent(QMouseEvent* event) {
    // Distance is the sum of both axes: with a start distance of 10, a move of 6 across and 4 down
    // begins the drag.
    if (m_nPressRow >= 0 && (event->buttons() & Qt::LeftButton) &&
        (event->position().toPoint() - m_pressPos).manhattanLength() >= QApplication::startDragDistance()) {
        const int dragged = m_nPressRow;
        // Disarmed before the call, because a drag runs a nested event loop and a move arriving
        // meanwhile must not start a second one.
        m_nPressRow = -1;
        m_owner.OnBeginDrag(dragged);
        return;
    }
    QListWidget::mouseMoveEvent(event);
}

// ---- Window

TelecomGroupWindow::TelecomGroupWindow(CTelecomGroup& owner, QWidget* parent)
    : DialogBase(parent, CTelecomGroup::kHelpTopic), m_owner(owner), m_dropTarget(owner) {
    setWindowFlag(Qt::Dialog, true);
    setModal(false);
    setAcceptDrops(true);
    setSizeGripEnabled(false);
    // Created in their order; the tab order is the list, then the buttons left to right.
    m_pMessage = AddControl(IDC_MESSAGE_TEXT, new QLabel(this));
    m_pMessage->setWordWrap(true);
    m_pMessage->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_pClose =
        AddControl(IDC_CLOSE_BUTTON, new QPushButton(resources::LoadString(IDS_TELECOM_GROUP_CLOSE), this));
    // Push buttons in a dialog are auto-default, so Enter could click this one and close the
    // window despite the empty accept().
    m_pClose->setAutoDefault(false);
    m_pList = AddControl(IDC_MEMBER_LIST, new TelecomMemberList(owner, this));
    // The lock choice here and the activation hold-off below are read from the group during
    // construction, so the group must have set them before it makes the window.
    m_pTransmit = AddControl(IDC_TRANSMIT_BUTTON, new MetafileButton(!owner.m_bTransmitSharesLock, this));
    m_pTransmit->setControlId(IDC_TRANSMIT_BUTTON);
    m_pActivate = AddControl(IDC_ACTIVATE_BUTTON, new MetafileButton(true, this));
    m_pActivate->setControlId(IDC_ACTIVATE_BUTTON);
    m_pActivate->m_nOwnHoldOff = owner.m_nActivateHoldOff;
    m_pGrip = AddControl(IDC_SIZE_GRIP, new QSizeGrip(this));
    setTabOrder(m_pList, m_pActivate);
    setTabOrder(m_pActivate, m_pTransmit);
    setTabOrder(m_pTransmit, m_pClose);
    connect(m_pClose, &QPushButton::clicked, this, [this] { m_owner.OnCancel(); });
    // What the window does with keys and clicks while a button is held.
    installEventFilter(this);
    // Runs after all controls exist and searches recursively, so inner widgets such as the list's
    // viewport, which receives its mouse events, are watched too.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
}

TelecomGroupWindow::~TelecomGroupWindow() {
    // Done in the destructor body, while the child buttons still exist; QWidget's destructor
    // deletes them later.
    m_owner.LetGoOfPress();
}

void TelecomGroupWindow::hideEvent(QHideEvent* event) {
    m_owner.LetGoOfPress();
    DialogBase::hideEvent(event);
}

void TelecomGroupWindow::reject() {
    m_owner.OnCancel();
}

bool TelecomGroupWindow::event(QEvent* event) {
    if (shell::WindowMessage* message = shell::WindowMessage::from(event)) {
        switch (message->message()) {
            case WM_BUTTONPRESSED:
                m_owner.OnButtonPressed(static_cast<int>(message->wParam()));
                return true;
            case WM_BUTTONRELEASED:
                m_owner.OnButtonReleased(static_cast<int>(message->wParam()));
                return true;
            default:
                break;
        }
    }
    if (event->type() == QEvent::WindowDeactivate) {
        // The base finishes the deactivation before the group reacts, as the group may then run a
        // release operation.
        const bool result = DialogBase::event(event);
        m_owner.OnDeactivate();
        return result;
    }
    return DialogBase::event(event);
}

bool TelecomGroupWindow::eventFilter(QObject* watched, QEvent* event) {
    if (m_owner.PreTranslate(watched, event))
        return true;
    return DialogBase::eventFilter(watched, event);
}

void TelecomGroupWindow::resizeEvent(QResizeEvent* event) {
    DialogBase::resizeEvent(event);
    m_owner.RepositionControls();
}

void TelecomGroupWindow::dragEnterEvent(QDragEnterEvent* event) {
    // The returned effect is ignored on purpose: Qt sends moves only after an accepted enter, so a
    // kNone at the window's edge must not end a drag still on its way to a valid spot.
    m_dropTarget.OnDragEnter(event->mimeData(), event->position().toPoint());
    // An own member or an accepted resource is followed over the whole window:
    // the drag moves that come next say where a drop may land.
    if (m_owner.IsDraggingOwnMember() || m_dropTarget.Accepted()) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void TelecomGroupWindow::dragMoveEvent(QDragMoveEvent* event) {
    if (m_dropTarget.OnDragOver(event->position().toPoint()) == COleTelecomGroupDropTarget::kMove) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void TelecomGroupWindow::dragLeaveEvent(QDragLeaveEvent* event) {
    m_dropTarget.OnDragLeave();
    event->accept();
}

void TelecomGroupWindow::dropEvent(QDropEvent* event) {
    if (m_dropTarget.OnDrop(event->position().toPoint())) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
    } else {
        event->ignore();
    }
    // Qt sends no leave event after a drop, so the drag state is cleared here, once OnDrop has
    // used it.
    m_dropTarget.OnDragLeave();
}

}  // namespace paging
