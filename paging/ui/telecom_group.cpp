/*
 * Runs the window of a telecom group: its member list, its layout and its held Activate and
 * Transmit buttons. The object outlives its window; m_pWindow is null while it is closed, the list
 * and layout methods then do nothing, and m_rcWindow keeps the place for the next showing. Key and
 * mouse events come in through PreTranslate, and button reports through OnButtonPressed and
 * OnButtonReleased. All of them ask m_held what to do, while m_press keeps the action that ends a
 * running press. Closing and destruction therefore let go of a press before they give up the
 * window.
 */
#include "paging/ui/telecom_group.h"

#include "console/console_state.h"
#include "console/main_frame_link.h"
#include "foundation/link.h"
#include "pageobjects/ui/metafile_button.h"
#include "paging/patch_members.h"
#include "paging/ui/member_icons.h"
#include "paging/ui/telecom_group_window.h"
#include "shell/page_coordinate_scaler.h"
#include "shell/ui/modeless_placement.h"
#include "shell/ui/session_loops.h"
#include "shell/ui/session_windows.h"

#include <QtCore/QMimeData>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QScreen>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QSizeGrip>

#include <algorithm>
#include <vector>

using paging::HeldButtonMachine;
using paging::IDC_ACTIVATE_BUTTON;
using paging::IDC_TRANSMIT_BUTTON;

CTelecomGroup::CTelecomGroup(QWidget* parent) : m_pParent(parent) {
    // Let go without its button's release: the window gives the button up, and the
    // button reports neither the key's nor the mouse's release of that press.
    m_press.SetOnLetGo([this] {
        // The button Deactivated returns is not passed to ReleaseHeld here, because m_press is
        // already letting go of the press. The call just brings m_held back in step.
        m_held.Deactivated();
        for (MetafileButton* button : {ActivateButton(), TransmitButton()})
            if (button)
                button->ForgetPress();
    });
}

// The press goes first, while the window and its buttons still exist for the callback above.
// Closed windows may still be waiting for their deferred deletion; those already deleted have left
// null pointers, and deleting null does nothing.
CTelecomGroup::~CTelecomGroup() {
    LetGoOfPress();
    delete m_pWindow.data();
    for (const QPointer<paging::TelecomGroupWindow>& closed : m_closedWindows)
        delete closed.data();
}

// Closed windows are asked too, since a drag or dialog started from one can still be running after
// OnCancel has taken it out of m_pWindow.
QWidget* CTelecomGroup::WindowInUse() const {
    if (shell::SessionWindowInUse(m_pWindow))
        return m_pWindow;
    for (const QPointer<paging::TelecomGroupWindow>& closed : m_closedWindows) {
        if (shell::SessionWindowInUse(closed))
            return closed;
    }
    return nullptr;
}

MetafileButton* CTelecomGroup::ActivateButton() const {
    return m_pWindow ? m_pWindow->ActivateButton() : nullptr;
}

MetafileButton* CTelecomGroup::TransmitButton() const {
    return m_pWindow ? m_pWindow->TransmitButton() : nullptr;
}

// ---- Showing and closing

void CTelecomGroup::ShowGroupWindow() {
    // An open window stays where the operator put it and is only brought to the front.
    if (m_pWindow) {
        m_rcWindow = m_pWindow->geometry();
    } else {
        m_pWindow = new paging::TelecomGroupWindow(*this, m_pParent);
        OnInitDialog();
        if (!m_rcWindow.isNull()) {
            // The place saved by the last close. KeepInWorkArea still checks it below, because the
            // screens may have changed since.
            m_pWindow->setGeometry(m_rcWindow);
        } else {
            const QSize minimum = CalcMinimumSize();
            m_pWindow->resize(m_pWindow->size().expandedTo(minimum));
            // Centred on the frame the first time, clear of the other open windows.
            shell::PlaceModeless(m_pWindow);
            m_rcWindow = m_pWindow->geometry();
        }
    }
    KeepInWorkArea();
    m_pWindow->show();
    m_pWindow->raise();
    m_pWindow->activateWindow();
}

// Moves the window without resizing it. The screen is the one under the window's centre, or the
// window's own when the centre lies on none. On an area from 0 to 1919, a window 400 wide at 1800
// ends at 2199; moveRight(1919) brings its left edge to 1520.
void CTelecomGroup::KeepInWorkArea() {
    QScreen* screen = QGuiApplication::screenAt(m_pWindow->geometry().center());
    if (!screen)
        screen = m_pWindow->screen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    QRect r = m_pWindow->geometry();
    const QRect before = r;
    if (r.left() < area.left())
        r.moveLeft(area.left());
    else if (r.right() > area.right())
        r.moveRight(area.right());
    if (r.top() < area.top())
        r.moveTop(area.top());
    else if (r.bottom() > area.bottom())
        r.moveBottom(area.bottom());
    if (r != before)
        m_pWindow->setGeometry(r);
}

void CTelecomGroup::OnInitDialog() {
    m_pWindow->setMinimumSize(CalcMinimumSize());
    RepositionControls();
}

void CTelecomGroup::OnCancel() {
    if (!m_pWindow)
        return;
    // Closing the window takes its activation: a held button lets go first.
    ReleaseHeld(m_held.Deactivated());
    // Stopped with the window, whose message line the timer serves no longer.
    KillMessageTimer();
    m_rcWindow = m_pWindow->geometry();
    // m_pWindow is cleared before hide, so that anything hiding sets off finds the window already
    // closed and does not touch it.
    paging::TelecomGroupWindow* window = m_pWindow.data();
    m_pWindow = nullptr;
    window->hide();
    // Deleted once the events under way (this close among them) have returned, and
    // a drag of its member (its loop further up the stack).
    std::erase_if(m_closedWindows, [](const auto& closed) { return closed.isNull(); });
    // Kept so that WindowInUse and the destructor can still reach the window until it is deleted;
    // the line above drops the entries whose window has gone.
    m_closedWindows.emplace_back(window);
    shell::DeleteAfterSessionDialogs(window);
    m_strMessage.clear();
}

void CTelecomGroup::KillMessageTimer() {
    // Zero stands for no timer, so this can be called again without effect.
    if (m_nMessageTimer != 0)
        tavro::Link<console::FrameTimerLink>().KillTimer(static_cast<unsigned>(m_nMessageTimer));
    m_nMessageTimer = 0;
}

void CTelecomGroup::SetMessageText(const QString& text) {
    m_strMessage = text;
    if (m_pWindow)
        m_pWindow->Message()->setText(text);
}

// ---- Members

void CTelecomGroup::InsertMemberItem(int type, int id, const QString& name, bool highlighted) {
    // An unknown type or a closed window adds nothing.
    if (!paging::IsMemberType(type) || !m_pWindow)
        return;
    paging::TelecomMemberList* list = m_pWindow->List();
    // Type and id packed into one number are the row's key: the other member methods find the row
    // by it, and MemberTypeOf and MemberIdOf take it apart again. A member already listed is left
    // as it is, name and icon included.
    const int data = paging::MemberItemData(type, id);
    if (list->FindItem(data) >= 0)
        return;
    auto* item = new QListWidgetItem(name);
    item->setData(Qt::UserRole, data);
    const int image = paging::MemberImageIndex(type, highlighted ? 1 : 0);
    // The image index is stored beside the icon so that ApplyIconSize can draw the icon again at
    // another size without knowing the member's state.
    item->setData(paging::kMemberImageRole, image);
    item->setIcon(paging::MemberIcon(image, list->iconSize().width()));
    list->addItem(item);
    EnsureLastVisible();
}

void CTelecomGroup::DeleteMemberItem(int type, int id) {
    if (!m_pWindow)
        return;
    paging::TelecomMemberList* list = m_pWindow->List();
    const int row = list->FindItem(paging::MemberItemData(type, id));
    // takeItem hands the item over to the caller, so it has to be deleted here.
    if (row >= 0)
        delete list->takeItem(row);
    EnsureLastVisible();
}

void CTelecomGroup::SetMemberName(int type, int id, const QString& name) {
    if (!m_pWindow)
        return;
    paging::TelecomMemberList* list = m_pWindow->List();
    const int row = list->FindItem(paging::MemberItemData(type, id));
    if (row >= 0)
        list->item(row)->setText(name);
}

void CTelecomGroup::SetMemberState(int type, int id, int state) {
    if (!m_pWindow)
        return;
    paging::TelecomMemberList* list = m_pWindow->List();
    const int row = list->FindItem(paging::MemberItemData(type, id));
    if (row < 0)
        return;
    // The state survives only as the image index; it is not stored separately.
    const int image = paging::MemberImageIndex(type, state);
    list->item(row)->setData(paging::kMemberImageRole, image);
    list->item(row)->setIcon(paging::MemberIcon(image, list->iconSize().width()));
}

void CTelecomGroup::SortMembers() {
    if (!m_pWindow)
        return;
    paging::TelecomMemberList* list = m_pWindow->List();
    // The current member is remembered by its key, because its row number changes with the sort.
    const int current = list->currentRow() >= 0 ? list->ItemData(list->currentRow()) : -1;
    std::vector<QListWidgetItem*> items;
    // Taken from the top one by one, the items keep their order, and the stable sort preserves it
    // among members that compare equal. Taking does not delete them, so their icons and data come
    // back with them.
    while (list->count() > 0)
        items.push_back(list->takeItem(0));
    std::stable_sort(items.begin(), items.end(), [](const QListWidgetItem* a, const QListWidgetItem* b) {
        return paging::CompareMembers(a->data(Qt::UserRole).toInt(), b->data(Qt::UserRole).toInt()) < 0;
    });
    for (QListWidgetItem* item : items)
        list->addItem(item);
    if (current >= 0)
        list->setCurrentRow(list->FindItem(current));
}

void CTelecomGroup::UpdateMemberName(int resourceKind, int id) {
    int type = -1;
    switch (resourceKind) {
        case 11:
            type = paging::kMemberChannel;
            break;
        case 13:
            type = paging::kMemberLine;
            break;
        case 26:
            type = paging::kMemberCallDirector;
            id = 0;
            break;
        default:
            return;
    }
    if (paging::MemberRecordExists(type, id))
        SetMemberName(type, id, paging::MemberName(type, id));
}

// ---- Size and layout

void CTelecomGroup::ApplyIconSize() {
    if (!m_pWindow)
        return;
    paging::TelecomMemberList* list = m_pWindow->List();
    const int pixels = paging::MemberIconPixels(static_cast<int>(g_MenuItemsSize));
    // RepositionControls calls this on each layout, so the icons are made again only when the size
    // has really changed.
    if (list->iconSize() == QSize(pixels, pixels))
        return;
    list->setIconSize(QSize(pixels, pixels));
    for (int row = 0; row < list->count(); ++row)
        list->item(row)->setIcon(
            paging::MemberIcon(list->item(row)->data(paging::kMemberImageRole).toInt(), pixels));
}

// Without a scaler the size is 0 by 0, and the layout and minimum size are worked out from that.
QSize CTelecomGroup::GetButtonSize() const {
    return g_pPageScaler ? g_pPageScaler->GetDefaultObjectPixels(m_nZoom) : QSize(0, 0);
}

QSize CTelecomGroup::CalcMinimumSize() const {
    // The window's own size is its client area: the frame is the window manager's.
    return paging::CalcMinimumSize(GetButtonSize(), QSize(0, 0));
}

void CTelecomGroup::ResizeToFit() {
    if (!m_pWindow)
        return;
    const QSize minimum = CalcMinimumSize();
    // The minimum is set first, or an old larger one would stop the window from shrinking to the
    // new size.
    m_pWindow->setMinimumSize(minimum);
    // A resize to the present size sends no resize event, so the controls are then placed
    // directly; the button size may have changed even though the window's has not.
    if (m_pWindow->size() != minimum)
        m_pWindow->resize(minimum);
    else
        RepositionControls();
}

QRect CTelecomGroup::GetListRect() const {
    return m_pWindow ? m_pWindow->List()->geometry() : QRect();
}

// Lays the controls out from the bottom right corner. In a window of 500 by 400 with buttons of 80
// by 60, b is 320: the buttons start at 200, 290 and 380, 10 apart, and end 40 before the right
// edge. The list covers 20 to 479 across and 20 to 249 down, and the message line runs from 263 to
// 299, 20 above the buttons.
void CTelecomGroup::RepositionControls() {
    if (!m_pWindow)
        return;
    const QRect c = m_pWindow->rect();
    const QSize button = GetButtonSize();
    const int w = button.width();
    const int h = button.height();
    // QRect's bottom() and right() name the last pixel inside, hence the 1 added here and the 1
    // taken off the list's corner below.
    const int b = c.bottom() + 1 - 20 - h;  // the buttons' top
    const int right = c.right() + 1;
    m_pWindow->List()->setGeometry(
        QRect(QPoint(c.left() + 20, c.top() + 20), QPoint(right - 20 - 1, b - 70 - 1)));
    m_pWindow->Message()->setGeometry(c.left() + 20, b - 57, right - 20 - (c.left() + 20), 37);
    m_pWindow->ActivateButton()->setGeometry(right - 40 - 3 * w - 20, b, w, h);
    m_pWindow->TransmitButton()->setGeometry(right - 40 - 2 * w - 10, b, w, h);
    m_pWindow->CloseButton()->setGeometry(right - 40 - w, b, w, h);
    ApplyIconSize();
    QSizeGrip* grip = m_pWindow->Grip();
    const QSize gripSize = grip->sizeHint();
    grip->setGeometry(right - gripSize.width(), c.bottom() + 1 - gripSize.height(), gripSize.width(),
                      gripSize.height());
    m_pWindow->update();
    EnsureLastVisible();
}

void CTelecomGroup::EnsureLastVisible() {
    if (!m_pWindow)
        return;
    paging::TelecomMemberList* list = m_pWindow->List();
    // Scrolls to the end only while no scroll bar is visible; once there is one, the operator's
    // position in the list is left alone.
    if (list->count() > 0 && !list->verticalScrollBar()->isVisible())
        list->scrollToItem(list->item(list->count() - 1));
}

// ---- Drag and drop

void CTelecomGroup::OnBeginDrag(int row) {
    if (!m_pWindow)
        return;
    // Set for as long as the drag's own event loop runs, so that RemoveDraggedMember, called
    // within it, knows which row is meant.
    m_nDraggedItem = row;
    // The drag carries nothing: the window knows its own dragged member. A session
    // that ended during it took the patch: it goes once this has returned.
    if (!shell::RunSessionDrag(m_pWindow->List(), new QMimeData))
        return;
    m_nDraggedItem = -1;
}

void CTelecomGroup::RemoveDraggedMember() {
    // A row of -1 means no drag is under way. The row is turned into its key first, as
    // RemoveMember works with type and id.
    if (!m_pWindow || m_nDraggedItem < 0)
        return;
    const int data = m_pWindow->List()->ItemData(m_nDraggedItem);
    if (data >= 0)
        RemoveMember(paging::MemberTypeOf(data), paging::MemberIdOf(data));
}

void CTelecomGroup::RemoveSelectedMember() {
    if (!m_pWindow)
        return;
    paging::TelecomMemberList* list = m_pWindow->List();
    const QListWidgetItem* item = list->currentItem();
    // The current item of a list need not be selected, so both are asked, and the list must have
    // the focus: Delete pressed on a button removes nobody.
    if (!list->hasFocus() || !item || !item->isSelected())
        return;
    const int data = item->data(Qt::UserRole).toInt();
    RemoveMember(paging::MemberTypeOf(data), paging::MemberIdOf(data));
}

// ---- Held buttons

void CTelecomGroup::ReleaseHeld(int button) {
    // Zero means that nothing was held. Otherwise m_press ends the press with the action
    // OnButtonPressed gave it, which leads to RunRelease.
    if (button != 0)
        m_press.End(button);
}

void CTelecomGroup::RunRelease(int button) {
    if (button == IDC_ACTIVATE_BUTTON)
        OnActivateReleased();
    else if (button == IDC_TRANSMIT_BUTTON)
        OnTransmitReleased();
}

void CTelecomGroup::OnButtonPressed(int control) {
    // A press reported after the window went (the report is posted) is forgotten.
    if (!m_pWindow || m_pWindow->isHidden()) {
        // Only the button that sent the report forgets its press; the other one is left as it is.
        for (MetafileButton* button : {ActivateButton(), TransmitButton()})
            if (button && button->controlId() == control)
                button->ForgetPress();
        return;
    }
    // m_held decides whether this report starts a press and returns zero when it does not. The
    // press action runs before m_press takes the release action, so a release is on hand only for
    // a press that has been carried out.
    const int button = m_held.Pressed(control);
    if (button == IDC_ACTIVATE_BUTTON)
        OnActivatePressed();
    else if (button == IDC_TRANSMIT_BUTTON)
        OnTransmitPressed();
    if (button != 0)
        m_press.Take(button, [this, button] { RunRelease(button); });
}

void CTelecomGroup::OnButtonReleased(int control) {
    ReleaseHeld(m_held.Released(control));
}

void CTelecomGroup::OnDeactivate() {
    ReleaseHeld(m_held.Deactivated());
}

// Looks at the window's events before their widgets do; true keeps the event from them.
bool CTelecomGroup::PreTranslate(QObject* watched, QEvent* event) {
    if (!m_pWindow)
        return false;
    HeldButtonMachine::Outcome outcome;
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            // A key reaches its focus widget first and its parents after: decide once.
            QWidget* focus = m_pWindow->focusWidget();
            // Without a focus widget the window itself is the one place where keys are handled.
            if (watched != (focus ? focus : m_pWindow.data()))
                return false;
            const auto* key = static_cast<QKeyEvent*>(event);
            // A repeat's release (the key is still down) ends nothing.
            if (event->type() == QEvent::KeyRelease && key->isAutoRepeat())
                return true;
            const bool space = key->key() == Qt::Key_Space;
            // Alt is also checked as the key itself, since the modifiers of its own press or
            // release need not include it.
            const bool alt = (key->modifiers() & Qt::AltModifier) || key->key() == Qt::Key_Alt;
            if (event->type() == QEvent::KeyPress) {
                if (alt) {
                    outcome = m_held.SysKeyDown();
                } else {
                    // These hold when neither button has the focus: control 0, and ready. A
                    // focused button gives its own id and its ready flag instead.
                    int focused = 0;
                    bool ready = true;
                    for (MetafileButton* button : {ActivateButton(), TransmitButton()}) {
                        if (focus == button) {
                            focused = button->controlId();
                            ready = *button->m_pReadyFlag != 0;
                        }
                    }
                    outcome = m_held.KeyDown(space, key->key() == Qt::Key_Delete, key->isAutoRepeat(),
                                             focused, ready);
                }
            } else {
                outcome = alt ? m_held.SysKeyUp(space) : m_held.KeyUp(space);
            }
            break;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            // Only the release of the left button is passed as true; presses, double clicks and
            // other buttons' releases are reported as false.
            outcome = m_held.MouseButton(event->type() == QEvent::MouseButtonRelease &&
                                         mouse->button() == Qt::LeftButton);
            break;
        }
        default:
            return false;
    }
    // The outcome was settled in full above, so removing a member cannot change which button is
    // released or whether the event is swallowed.
    if (outcome.removeSelected)
        RemoveSelectedMember();
    ReleaseHeld(outcome.releaseButton);
    return outcome.swallow;
}
