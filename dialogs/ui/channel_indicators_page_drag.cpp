// The Indicators page's drag and drop: the drag start rule (the pointer leaves
// the pressed rectangle, or the button is held for the drag delay), the drop
// targets, the blinking highlight over a target, the drag cursor, and the
// owner-drawn list of available indicators.

#include "console/channel_object_dbase.h"
#include "dialogs/ui/channel_indicators_page.h"
#include "dialogs/ui/indicator_preview_widgets.h"
#include "shell/ui/color_ref.h"
#include "shell/ui/session_loops.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMimeData>
#include <QtGui/QBitmap>
#include <QtGui/QCursor>
#include <QtGui/QDragEnterEvent>
#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QPixmap>
#include <QtGui/QStyleHints>
#include <QtWidgets/QStyledItemDelegate>

#include <memory>

namespace {

// The drag data's format; its value names the page, so a drag from elsewhere is refused.
const QString kIndicatorDragFormat = QStringLiteral("application/x-tavroveyra-channel-indicator");

// The selection colour of the available list.
constexpr ColorRef kListSelectionColour = MakeColorRef(0, 128, 255);

// Keeps no state but the page pointer: edit and picture are fetched from the page at each paint,
// so a change of channel shows at the next repaint. The page is also the QObject parent and so
// deletes the delegate, because setItemDelegate takes no ownership.
class IndicatorItemDelegate : public QStyledItemDelegate {
public:
    explicit IndicatorItemDelegate(ChannelIndicatorsPage* page) : QStyledItemDelegate(page), m_pPage(page) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        return {option.rect.width(), ChannelIndicatorsPage::kItemHeight};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const IndicatorLayoutEdit* edit = m_pPage->SelectedEdit();
        // Without a selected edit there is nothing to take the picture from, so the row stays
        // unpainted, background included.
        if (!edit)
            return;
        const QRect r = option.rect;
        const bool selected = option.state & QStyle::State_Selected;
        const bool enabled = option.state & QStyle::State_Enabled;
        painter->save();
        painter->fillRect(
            r, selected ? shell::ToQColor(kListSelectionColour) : option.palette.color(QPalette::Base));
        if (option.state & QStyle::State_HasFocus) {
            QStyleOptionFocusRect focus;
            focus.rect = r;
            focus.state = option.state;
            focus.palette = option.palette;
            option.widget->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, option.widget);
        }
        // Selection wins over the enabled state: a selected entry in a disabled list still gets
        // the highlighted text colour.
        painter->setPen(selected  ? option.palette.color(QPalette::HighlightedText)
                        : enabled ? option.palette.color(QPalette::Text)
                                  : option.palette.color(QPalette::Disabled, QPalette::Text));
        painter->drawText(r.adjusted(ChannelIndicatorsPage::kItemTextIndent, 0, 0, 0),
                          Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextExpandTabs,
                          index.data(Qt::DisplayRole).toString());
        // The element number stored with the entry picks the picture; DropIndicator reads the same
        // number back when the entry is dropped. The picture keeps two pixels free above and
        // below, so a row 20 high gives it 16.
        const int element = index.data(Qt::UserRole).toInt();
        m_pPage->IndicatorPicture(edit, element)
            .draw(*painter,
                  QRectF(r.left(), r.top() + 2, ChannelIndicatorsPage::kItemPictureWidth, r.height() - 4));
        painter->restore();
    }

private:
    ChannelIndicatorsPage* m_pPage;
};

}  // namespace

// ---- Drop targets and source

bool ChannelIndicatorsPage::IndicatorDropTarget::OnDragEnter() {
    // A refused window starts no blink. TrackTarget ignores the result, since dragMoveEvent asks
    // OnDragOver for the answer right after it.
    if (!m_pPage || !m_pPage->CanDropOn(m_pWindow))
        return false;
    m_pPage->SetDropHighlight(m_pWindow, true);
    return true;
}

bool ChannelIndicatorsPage::IndicatorDropTarget::OnDragOver() {
    return m_pPage && m_pPage->CanDropOn(m_pWindow);
}

void ChannelIndicatorsPage::IndicatorDropTarget::OnDragLeave() {
    if (m_pPage && m_pPage->CanDropOn(m_pWindow))
        m_pPage->SetDropHighlight(m_pWindow, false);
}

bool ChannelIndicatorsPage::IndicatorDropTarget::OnDrop() {
    if (!m_pPage || !m_pPage->CanDropOn(m_pWindow))
        return false;
    // The blink ends here because no leave call follows a drop on the tracked target: dropEvent
    // has already cleared m_pCurrentTarget.
    m_pPage->SetDropHighlight(m_pWindow, false);
    m_pPage->DropIndicator(m_pWindow);
    return true;
}

// The start drag time belongs to the whole application, so each hold must be matched by a release.
// m_bHeld keeps a second hold from saving the held value as the old one: with 500 saved, two holds
// and one release still give back 500.
void ChannelIndicatorsPage::IndicatorDropSource::HoldDragDelay(bool hold) {
    QStyleHints* hints = QGuiApplication::styleHints();
    if (hold && !m_bHeld) {
        m_nSavedDelay = hints->startDragTime();
        hints->setStartDragTime(kHeldDragDelayMs);
        m_bHeld = true;
    } else if (!hold && m_bHeld) {
        hints->setStartDragTime(m_nSavedDelay);
        m_bHeld = false;
    }
}

// ---- The available list

ChannelIndicatorsPage::IndicatorsListBox::IndicatorsListBox(ChannelIndicatorsPage* page)
    : QListWidget(page), m_pPage(page) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Without tracking, moves arrive only while a button is down, and mouseMoveEvent could not
    // show the drag cursor on a mere hover.
    setMouseTracking(true);
    setItemDelegate(new IndicatorItemDelegate(page));
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

// visualItemRect counts from the viewport, so the viewport does the mapping; the list's own origin
// would be off by its frame. Screen coordinates are needed because the pointer is compared after
// it has left the entry.
QRect ChannelIndicatorsPage::IndicatorsListBox::EntryScreenRect(QListWidgetItem* item) const {
    const QRect r = visualItemRect(item);
    return {viewport()->mapToGlobal(r.topLeft()), r.size()};
}

void ChannelIndicatorsPage::IndicatorsListBox::mousePressEvent(QMouseEvent* event) {
    // The list selects the entry under the pointer first.
    QListWidget::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        m_pPage->OnListPressed(event->globalPosition().toPoint());
}

void ChannelIndicatorsPage::IndicatorsListBox::mouseMoveEvent(QMouseEvent* event) {
    // While a drag is pending the list does not see the move, so it cannot carry the selection to
    // another entry before the drag begins.
    if (m_pPage->IsDragPending()) {
        m_pPage->OnDragPointerMoved(event->globalPosition().toPoint());
        return;
    }
    if (m_pPage->CanStartDrag(this))
        viewport()->setCursor(DragCursor());
    else
        viewport()->unsetCursor();
    QListWidget::mouseMoveEvent(event);
}

void ChannelIndicatorsPage::IndicatorsListBox::mouseReleaseEvent(QMouseEvent* event) {
    // Letting go of the button ends the attempt, which stops the hold timer before it can start a
    // drag without a pressed button.
    m_pPage->CancelDragAttempt();
    QListWidget::mouseReleaseEvent(event);
}

void ChannelIndicatorsPage::IndicatorsListBox::keyPressEvent(QKeyEvent* event) {
    // Escape is used up here only while an attempt is pending. Otherwise it goes on to the list
    // and from there may reach a parent, where a QDialog would close.
    if (event->key() == Qt::Key_Escape && m_pPage->IsDragPending()) {
        m_pPage->CancelDragAttempt();
        return;
    }
    QListWidget::keyPressEvent(event);
}

// ---- Starting a drag

QCursor ChannelIndicatorsPage::DragCursor() {
    // Built once, at the first call, when the GUI application already has to exist because QPixmap
    // needs it. The hot spot (1, 1) is the arrow's tip.
    static const QCursor cursor = [] {
        QPixmap pixmap(32, 32);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath arrow;
        arrow.moveTo(1, 1);
        arrow.lineTo(1, 17);
        arrow.lineTo(5, 13);
        arrow.lineTo(8, 20);
        arrow.lineTo(11, 19);
        arrow.lineTo(8, 12);
        arrow.lineTo(13, 12);
        arrow.closeSubpath();
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::white);
        p.drawPath(arrow);
        // The indicator being carried.
        p.setBrush(QColor(0x2E, 0x9E, 0x4A));
        // The half-pixel offsets put the one-pixel outline on pixel centres, so antialiasing does
        // not smear it over two rows.
        p.drawRect(QRectF(14.5, 16.5, 12, 12));
        return QCursor(pixmap, 1, 1);
    }();
    return cursor;
}

// The value is the process id, a colon and the page's address in decimal, which tells apart two
// pages in one process as well as two processes. The object has no parent, so the caller owns it.
QMimeData* ChannelIndicatorsPage::MakeDragData() const {
    auto* mime = new QMimeData;
    mime->setData(kIndicatorDragFormat, QByteArray::number(QCoreApplication::applicationPid()) + ':' +
                                            QByteArray::number(reinterpret_cast<quintptr>(this)));
    return mime;
}

// The flag and the format are tested first because they are cheap. The expected value is then
// built anew by MakeDragData, so both sides of the comparison come from the same code and cannot
// drift apart.
bool ChannelIndicatorsPage::IsOwnDrag(const QMimeData* mime) const {
    if (!m_bDragging || !mime || !mime->hasFormat(kIndicatorDragFormat))
        return false;
    const std::unique_ptr<QMimeData> own(MakeDragData());
    return mime->data(kIndicatorDragFormat) == own->data(kIndicatorDragFormat);
}

// Serves both the cursor and the press. A window that is neither a position control nor the
// available list gives false, as does a missing edit.
bool ChannelIndicatorsPage::CanStartDrag(QWidget* window) const {
    const IndicatorLayoutEdit* edit = SelectedEdit();
    if (!edit || !window)
        return false;
    for (int k = 0; k < CHAN_POS_COUNT; ++k)
        if (window == m_positionControls[static_cast<std::size_t>(k)])
            return dialogs::CanStartDragFromPosition(*edit, k);
    if (window == m_pAvailable) {
        // The window alone does not tell which entry is meant, so the current pointer position is
        // looked up. Empty space below the last entry gives no item and therefore no drag.
        const QPoint at = m_pAvailable->viewport()->mapFromGlobal(QCursor::pos());
        QListWidgetItem* item = m_pAvailable->itemAt(at);
        return item && m_pAvailable->visualItemRect(item).contains(at);
    }
    return false;
}

void ChannelIndicatorsPage::UpdateDragCursors() {
    for (dialogs::IndicatorPositionStatic* position : m_positionControls) {
        if (CanStartDrag(position))
            position->setCursor(DragCursor());
        else
            position->unsetCursor();
    }
}

void ChannelIndicatorsPage::OnSlotClicked(int id) {
    QWidget* position = control(id);
    // The origin of a drag from a position is its control id, whereas a drag from the list carries
    // kDragFromList. The drop rules get this value later through m_nDragOrigin.
    if (CanStartDrag(position))
        ArmDrag(id, QRect(position->mapToGlobal(QPoint(0, 0)), position->size()));
}

void ChannelIndicatorsPage::OnListPressed(QPoint globalPos) {
    const QList<QListWidgetItem*> selected = m_pAvailable->selectedItems();
    if (selected.isEmpty())
        return;
    const QRect entry = m_pAvailable->EntryScreenRect(selected.first());
    // An entry can stay selected while the press falls outside it; without this test such a press
    // would drag that entry.
    if (entry.contains(globalPos))
        ArmDrag(dialogs::kDragFromList, entry);
}

// The earlier attempt is cancelled first, which stops its timer and gives back the start drag time
// before it is held again. From here either the timer or OnDragPointerMoved leads to BeginDrag,
// whichever comes first.
void ChannelIndicatorsPage::ArmDrag(int origin, const QRect& screenRect) {
    CancelDragAttempt();
    m_dropSource.HoldDragDelay(true);
    m_pending.armed = true;
    m_pending.origin = origin;
    m_pending.screenRect = screenRect;
    // The delay is read after HoldDragDelay, so the timer runs for kHeldDragDelayMs and not for
    // the application's usual time.
    m_pending.hold = platform::TimerScheduler::instance().start(
        QGuiApplication::styleHints()->startDragTime(), [this] { BeginDrag(); });
    m_pending.holdRunning = true;
}

void ChannelIndicatorsPage::OnDragPointerMoved(QPoint globalPos) {
    if (m_pending.armed && !m_pending.screenRect.contains(globalPos))
        BeginDrag();
}

void ChannelIndicatorsPage::CancelDragAttempt() {
    if (m_pending.holdRunning) {
        platform::TimerScheduler::instance().stop(m_pending.hold);
        m_pending.holdRunning = false;
    }
    // Once BeginDrag has disarmed the attempt, a cancel ends here and leaves the held delay to
    // BeginDrag.
    if (!m_pending.armed)
        return;
    m_pending.armed = false;
    m_dropSource.HoldDragDelay(false);
}

// Timer and pointer can both ask for the start; the one that comes second finds the attempt
// disarmed and returns. m_bDragging has to be set before the session runs, because IsOwnDrag
// refuses every drag without it.
void ChannelIndicatorsPage::BeginDrag() {
    if (!m_pending.armed)
        return;
    const int origin = m_pending.origin;
    if (m_pending.holdRunning) {
        platform::TimerScheduler::instance().stop(m_pending.hold);
        m_pending.holdRunning = false;
    }
    m_pending.armed = false;
    m_nDragOrigin = origin;
    m_bDragging = true;
    const QPixmap cursor = DragCursor().pixmap();
    if (!shell::RunSessionDrag(this, MakeDragData(), &cursor))
        return;
    m_bDragging = false;
    // A drag that ended without a drop may still have a tracked target, which gets its leave call
    // here. That call skips the highlight if CanDropOn has become false meanwhile, so a highlight
    // still set is cleared separately.
    TrackTarget(nullptr);
    if (m_pHighlight)
        SetDropHighlight(m_pHighlight, false);
    m_dropSource.HoldDragDelay(false);
}

// ---- Dropping

bool ChannelIndicatorsPage::CanDropOn(QWidget* target) const {
    const IndicatorLayoutEdit* edit = SelectedEdit();
    if (!edit || !target)
        return false;
    // The page as a whole is passed as {true, -1} and a position as {false, k}, so position 2
    // becomes {false, 2}. DropIndicator builds its reference in the same form.
    if (target == this)
        return dialogs::CanDropOn(*edit, m_nDragOrigin, {true, -1});
    for (int k = 0; k < CHAN_POS_COUNT; ++k)
        if (target == m_positionControls[static_cast<std::size_t>(k)])
            return dialogs::CanDropOn(*edit, m_nDragOrigin, {false, k});
    return false;
}

void ChannelIndicatorsPage::DropIndicator(QWidget* target) {
    IndicatorLayoutEdit* edit = SelectedEdit();
    if (!edit)
        return;
    dialogs::DropTargetRef ref{true, -1};
    if (target != this) {
        auto* position = qobject_cast<dialogs::IndicatorPositionStatic*>(target);
        if (!position)
            return;
        ref = {false, position->position()};
    }
    // Stays -1 when no entry is selected. It is passed for a drag from a position too; the origin
    // tells the two cases apart.
    int listElement = -1;
    const QList<QListWidgetItem*> selected = m_pAvailable->selectedItems();
    if (!selected.isEmpty())
        listElement = selected.first()->data(Qt::UserRole).toInt();
    dialogs::DropIndicator(*edit, m_nDragOrigin, ref, listElement);
    RefreshIndicators(edit);
    CancelCopyIfSource();
}

ChannelIndicatorsPage::IndicatorDropTarget* ChannelIndicatorsPage::TargetAt(QPoint pagePoint) {
    if (!rect().contains(pagePoint))
        return nullptr;
    // The deepest window under the point, then up its parents to a registered one.
    for (QWidget* w = childAt(pagePoint); w; w = w == this ? nullptr : w->parentWidget()) {
        for (IndicatorDropTarget& target : m_targets)
            if (target.IsRegistered() && target.Window() == w)
                return &target;
    }
    // The last target stands in for points that no registered window claims, such as bare page
    // background, where childAt finds nothing and the loop does not run.
    IndicatorDropTarget& page = m_targets.back();
    return page.IsRegistered() ? &page : nullptr;
}

// The old target is left before the new one is entered. The other way round, the leave call would
// wipe the highlight just set, since there is one m_pHighlight for all targets.
void ChannelIndicatorsPage::TrackTarget(IndicatorDropTarget* target) {
    if (target == m_pCurrentTarget)
        return;
    if (m_pCurrentTarget)
        m_pCurrentTarget->OnDragLeave();
    m_pCurrentTarget = target;
    if (target)
        target->OnDragEnter();
}

// Starting only notes the window and sets the timer, so the first frame appears one kHighlightMs
// later. Stopping acts on m_pHighlight, not on the window passed in.
void ChannelIndicatorsPage::SetDropHighlight(QWidget* window, bool start) {
    if (start) {
        m_pHighlight = window;
        m_timers.SetTimer(kHighlightTimer, kHighlightMs);
        return;
    }
    m_timers.KillTimer(kHighlightTimer);
    // A frame is taken away only if the last tick left it drawn.
    if (m_bHighlightDrawn) {
        m_bHighlightDrawn = false;
        if (auto* position = qobject_cast<dialogs::IndicatorPositionStatic*>(m_pHighlight.data()))
            position->SetHighlight(false);
        else if (m_pHighlight)
            m_pHighlight->update();
    }
    m_pHighlight = nullptr;
}

void ChannelIndicatorsPage::OnTimer(unsigned id) {
    if (id != kHighlightTimer || !m_pHighlight)
        return;
    // Each tick flips the frame, so a full blink lasts two periods. A position draws its own frame
    // through SetHighlight; for the page, the repaint reads this flag in paintEvent.
    m_bHighlightDrawn = !m_bHighlightDrawn;
    if (auto* position = qobject_cast<dialogs::IndicatorPositionStatic*>(m_pHighlight.data()))
        position->SetHighlight(m_bHighlightDrawn);
    else
        m_pHighlight->update();
}

void ChannelIndicatorsPage::dragEnterEvent(QDragEnterEvent* event) {
    // A drag from anywhere else is refused.
    if (!IsOwnDrag(event->mimeData())) {
        event->ignore();
        return;
    }
    // The enter is accepted even over a place that refuses the drop, because Qt sends no move
    // events to a widget that ignored it. dragMoveEvent then decides point by point.
    TrackTarget(TargetAt(event->position().toPoint()));
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void ChannelIndicatorsPage::dragMoveEvent(QDragMoveEvent* event) {
    if (!IsOwnDrag(event->mimeData())) {
        event->ignore();
        return;
    }
    IndicatorDropTarget* target = TargetAt(event->position().toPoint());
    TrackTarget(target);
    if (target && target->OnDragOver()) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void ChannelIndicatorsPage::dragLeaveEvent(QDragLeaveEvent* event) {
    TrackTarget(nullptr);
    event->accept();
}

void ChannelIndicatorsPage::dropEvent(QDropEvent* event) {
    if (!IsOwnDrag(event->mimeData())) {
        event->ignore();
        return;
    }
    IndicatorDropTarget* target = TargetAt(event->position().toPoint());
    // The leave call is needed only when the drop lands on another target than the tracked one;
    // otherwise OnDrop ends the highlight itself.
    if (target != m_pCurrentTarget && m_pCurrentTarget)
        m_pCurrentTarget->OnDragLeave();
    m_pCurrentTarget = nullptr;
    if (target && target->OnDrop()) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void ChannelIndicatorsPage::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && IsDragPending()) {
        CancelDragAttempt();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ChannelIndicatorsPage::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    if (m_pHighlight == this && m_bHighlightDrawn) {
        QPainter painter(this);
        painter.setPen(QPen(palette().color(QPalette::Text), 1, Qt::DotLine));
        // A one-pixel pen draws one pixel beyond the rectangle's width and height: at width 100
        // the unadjusted right edge would fall on column 100, outside the page.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}
