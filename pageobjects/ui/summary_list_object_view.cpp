/*
 * Shows a set of channels as a list inside a page object and turns input on its rows into channel
 * actions. The view fills the rows from the channel records and keeps their state as numbers in
 * hidden columns, which the list reads back when it paints. Mouse and keyboard input is posted by
 * the list to the view as a message holding an action and a channel number; the view then selects
 * the channel, opens a popup or starts a drag. A closing popup reports back by a second message,
 * which may open the next one. Column widths, popup position and the channel of the open popup are
 * shared state that these steps must keep in step.
 */
#include "pageobjects/ui/summary_list_object_view.h"

#include "console/channel_codes.h"
#include "console/channel_object_dbase.h"
#include "console/console_state.h"
#include "console/resource_dbase.h"
#include "console/summary_list_dbase.h"
#include "foundation/link.h"
#include "pageobjects/ui/channel_popups.h"
#include "pageobjects/ui/page_object_image_store.h"
#include "pageobjects/ui/view_resize_grip.h"
#include "pageobjects/view_placement.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "shell/console_doc_link.h"
#include "shell/page_coordinate_scaler.h"
#include "shell/shell_globals.h"
#include "shell/ui/color_ref.h"
#include "shell/ui/focus_moves.h"
#include "shell/window_message.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionFocusRect>
#include <QtWidgets/QToolTip>

#include <algorithm>
#include <climits>

using namespace pageobjects;

namespace {

QColor SettingColour(ColorSetting setting) {
    return shell::ToQColor(g_ColorSettings[setting]);
}

// Margin between the inner area and the list, in pixels.
constexpr int kListMargin = 10;

}  // namespace

// --- the list --------------------------------------------------------------------------

SummaryListCustomListCtrl::SummaryListCustomListCtrl(SummaryListObjectView* view)
    : ListCtrl(view), m_pView(view) {
    setControlId(SummaryListObjectView::kListId);
    SetInsertOrder(InsertOrder::SortAscending);
    setFrameShape(QFrame::StyledPanel);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setMouseTracking(true);
    // One heading per shown column, in column order. The columns after them get no heading and no
    // width and are hidden below: they hold the row's state numbers as text.
    constexpr int kHeadings[kSummaryShownColumns] = {IDS_SUMMARY_CHANNEL, IDS_SUMMARY_CALLER_ID,
                                                     IDS_SUMMARY_STATUS};
    for (int c = 0; c < kSummaryColumnCount; ++c) {
        const bool shown = c < kSummaryShownColumns;
        InsertColumn(c, shown ? resources::LoadString(kHeadings[c]) : QString(),
                     shown ? m_widths[static_cast<std::size_t>(c)] : 0);
    }
    QHeaderView* head = header();
    head->setSectionsClickable(false);
    // The header's common minimum is switched off here; OnSectionResized holds each shown column
    // to a minimum of its own instead.
    head->setMinimumSectionSize(0);
    head->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    for (int c = kSummaryShownColumns; c < kSummaryColumnCount; ++c)
        head->hideSection(c);
    // Mouse events of a scroll area arrive at its viewport, so eventFilter has to watch the
    // viewport as well as the header itself.
    head->installEventFilter(this);
    head->viewport()->installEventFilter(this);
    // Connected after the columns are inserted, so setting them up does not count as a user's
    // resize. The click areas are therefore worked out once by hand on the next line, from the
    // stored widths and without storing anything.
    connect(head, &QHeaderView::sectionResized, this, &SummaryListCustomListCtrl::OnSectionResized);
    RecalcColumnRects(true, false);
}

void SummaryListCustomListCtrl::GetColumnWidths(int& w0, int& w1, int& w2) const {
    w0 = m_widths[0];
    w1 = m_widths[1];
    w2 = m_widths[2];
}

// Stores the widths first and then moves the header sections to match. The flag tells
// OnSectionResized that the change comes from the program, so it works from the stored widths and
// does not mark the configuration as modified. That slot clears the flag when it is done, so it is
// raised anew for each column that really changes.
void SummaryListCustomListCtrl::SetColumnWidths(int w0, int w1, int w2) {
    m_widths = {w0, w1, w2};
    for (int c = 0; c < kSummaryShownColumns; ++c) {
        const int width = m_widths[static_cast<std::size_t>(c)];
        if (GetColumnWidth(c) == width)
            continue;
        m_bWidthsSetByProgram = true;
        SetColumnWidth(c, width);
        m_bWidthsSetByProgram = false;
    }
}

// The mark is a 1 or 0 in a hidden column that RowState hands to the painting code. A channel that
// has no row is ignored, which happens when the list was rebuilt without it while its popup was
// open.
void SummaryListCustomListCtrl::SetPopupOpenMark(int channelId, bool open) {
    const int row = FindChannelRow(channelId);
    if (row < 0)
        return;
    SetItemText(row, kSummaryColPopupOpen, SummaryCellText(open ? 1 : 0));
    viewport()->update();
}

// Row numbers shift when rows are inserted in sorted order, so the row is worked out from the item
// at each call and should not be kept. Returns -1 for a channel without a row.
int SummaryListCustomListCtrl::FindChannelRow(int channelId) const {
    QTreeWidgetItem* item = ChannelItem(channelId);
    return item ? indexOfTopLevelItem(item) : -1;
}

// Scans from the top, so of several rows for one channel the uppermost wins. OnDeleteItem passes
// the row that is about to go as the exception, since that row is still in the list at that
// moment.
QTreeWidgetItem* SummaryListCustomListCtrl::SearchChannelItem(int channelId,
                                                              const QTreeWidgetItem* except) const {
    for (int row = 0; row < GetItemCount(); ++row) {
        QTreeWidgetItem* item = topLevelItem(row);
        if (item != except && ChannelOf(GetItemData(row)) == channelId)
            return item;
    }
    return nullptr;
}

// Keeps the channel index in step with the rows. A new channel gets a null entry from the lookup,
// which is then filled. For a channel already indexed, the entry moves only if the new row stands
// higher: with the old item now at row 4 and the new one at row 2, the new one takes over.
void SummaryListCustomListCtrl::OnInsertItem(int row) {
    const int channel = ChannelOf(GetItemData(row));
    QTreeWidgetItem* item = topLevelItem(row);
    QTreeWidgetItem*& first = m_rowsByChannel[channel];
    // A channel listed twice keeps its first row.
    if (!first || indexOfTopLevelItem(first) > row)
        first = item;
}

// Must run while the row still exists, because its channel number and item are read from it. If
// the index points at another row of the same channel, nothing changes; otherwise the entry passes
// to the next row of that channel, or goes when there is none.
void SummaryListCustomListCtrl::OnDeleteItem(int row) {
    const int channel = ChannelOf(GetItemData(row));
    QTreeWidgetItem* item = topLevelItem(row);
    const auto it = m_rowsByChannel.find(channel);
    if (it == m_rowsByChannel.end() || it.value() != item)
        return;
    if (QTreeWidgetItem* other = SearchChannelItem(channel, item))
        it.value() = other;
    else
        m_rowsByChannel.erase(it);
}

// The index holds bare item pointers, which would dangle once the rows are gone.
void SummaryListCustomListCtrl::OnDeleteAllItems() {
    m_rowsByChannel.clear();
}

// The values are matched to the fields of SummaryRowState by position, so this order has to follow
// the order of its members.
SummaryRowState SummaryListCustomListCtrl::RowState(int row) const {
    auto v = [&](int column) { return SummaryCellValue(GetItemText(row, column)); };
    return {v(kSummaryColReceive),      v(kSummaryColTransmit),  v(kSummaryColPatch),
            v(kSummaryColAvailability), v(kSummaryColEmergency), v(kSummaryColSelected),
            v(kSummaryColPopupOpen)};
}

// The tree's current item serves as the cursor, because selection is switched off for this list.
// Returns -1 when there is no current item.
int SummaryListCustomListCtrl::CursorRow() const {
    QTreeWidgetItem* item = currentItem();
    return item ? indexOfTopLevelItem(item) : -1;
}

// Moves the current item without touching the selection model's selection. A row outside the list,
// including row 0 of an empty list, finds no item and leaves the cursor where it was.
void SummaryListCustomListCtrl::SetCursorRow(int row) {
    QTreeWidgetItem* item = topLevelItem(row);
    if (!item)
        return;
    setCurrentItem(item, 0, QItemSelectionModel::NoUpdate);
    scrollToItem(item);
    viewport()->update();
}

// Puts the cursor on the first row whose channel is selected. Without one the cursor stays where
// it is, or goes to row 0 if there was none; the result tells the two cases apart.
bool SummaryListCustomListCtrl::FocusFirstSelectedRow() {
    int row = -1;
    for (int r = 0; r < GetItemCount() && row < 0; ++r)
        if (SummaryCellValue(GetItemText(r, kSummaryColSelected)) == 1)
            row = r;
    const bool found = row >= 0;
    if (!found)
        row = CursorRow() >= 0 ? CursorRow() : 0;
    SetCursorRow(row);
    return found;
}

// Rebuilds the areas that AreaAt tests. The header's live positions are used if the caller allows
// it and there are at least two rows; otherwise the areas come from the stored widths. For widths
// 120, 100 and 90 without scrolling, the live edges of the caller and status columns are 120, 220,
// 220 and 310.
void SummaryListCustomListCtrl::RecalcColumnRects(bool useStoredWidths, bool storeWidths) {
    std::optional<std::array<int, 4>> secondRow;
    if (!useStoredWidths && GetItemCount() >= 2) {
        const QHeaderView* head = header();
        const int left1 = head->sectionViewportPosition(kSummaryColCaller);
        const int left2 = head->sectionViewportPosition(kSummaryColStatus);
        secondRow = std::array<int, 4>{left1, left1 + head->sectionSize(kSummaryColCaller), left2,
                                       left2 + head->sectionSize(kSummaryColStatus)};
    }
    m_areas = SummaryAreasOf(0, secondRow, m_widths);
    // Widths are taken over, and the configuration marked as modified, only while layout editing
    // is allowed. The mark is set as many times as StoreSummaryWidths counts changes, so no change
    // means no mark.
    if (storeWidths && g_bAllowLayoutReconfig != 0) {
        const int changed = StoreSummaryWidths(m_areas, m_widths);
        for (int n = 0; n < changed; ++n)
            tavro::Link<shell::ConsoleDocLink>().SetConfigModified(true);
    }
}

// The left edge passed is 0 because only the width of the span matters here. Painting and
// LabelTipAt both use this text, so a label tip appears just when the painted text is cut.
QString SummaryListCustomListCtrl::ShownText(int row, int column) const {
    const SummaryTextSpan span = SummaryCellTextSpan(column, 0, header()->sectionSize(column));
    return fontMetrics().elidedText(GetItemText(row, column), Qt::ElideRight, span.width);
}

QString SummaryListCustomListCtrl::LabelTipAt(const QPoint& point) const {
    const QModelIndex index = indexAt(point);
    const int column = header()->logicalIndexAt(point.x());
    if (!index.isValid() || (column != kSummaryColName && column != kSummaryColCaller))
        return {};
    const QString text = GetItemText(index.row(), column);
    return ShownText(index.row(), column) == text ? QString() : text;
}

// Picks the help text by the click areas, not by the row, so it also appears below the last row.
// The tooltip setting governs these texts alone: viewportEvent asks for the label tip first, and
// that one ignores the setting.
QString SummaryListCustomListCtrl::ToolTipAt(const QPoint& point) const {
    if (g_ShowTooltips == 0)
        return {};
    switch (AreaAt(point.x())) {
        case kSummaryColName:
            return resources::LoadString(IDS_SELECT_TOOLTIP);
        case kSummaryColStatus:
            return resources::LoadString(IDS_MENU_TOOLTIP);
        default:
            return {};
    }
}

// The right edge does not belong to the area: with left 120 and width 100, x from 120 to 219
// matches and 220 falls to the next area. Returns -1 outside the shown columns.
int SummaryListCustomListCtrl::AreaAt(int x) const {
    for (int c = 0; c < kSummaryShownColumns; ++c) {
        const int left = m_areas.left[static_cast<std::size_t>(c)];
        if (x >= left && x < left + m_areas.width[static_cast<std::size_t>(c)])
            return c;
    }
    return -1;
}

// Runs for the user's dragging and for SetColumnWidths alike. A user's change is read from the
// header and stored; a change by the program keeps the stored widths as they are. Hidden columns
// are left out.
void SummaryListCustomListCtrl::OnSectionResized(int column, int, int newWidth) {
    if (column >= kSummaryShownColumns)
        return;
    const int minimum = SummaryColumnMinimumWidth(column);
    // Resizing inside this slot calls it again with the minimum, and that inner call does the rest
    // of the work. The outer call returns without touching the flag, so the inner one still knew
    // who began the change.
    if (newWidth < minimum) {
        header()->resizeSection(column, minimum);  // reports the corrected width again
        return;
    }
    const bool byProgram = m_bWidthsSetByProgram;
    RecalcColumnRects(byProgram, !byProgram);
    m_bWidthsSetByProgram = false;
}

// Collects the emergency cells so that an index in the vector is a row number, then searches
// onwards from the cursor. False means that no row was found and the cursor has not moved;
// PreTranslateKeyPress then lets the key go on to others.
bool SummaryListCustomListCtrl::FocusNextEmergency() {
    std::vector<int> states;
    for (int r = 0; r < GetItemCount(); ++r)
        states.push_back(SummaryCellValue(GetItemText(r, kSummaryColEmergency)));
    const int row = FindEmergencyRow(states, CursorRow(), true);
    if (row < 0)
        return false;
    SetCursorRow(row);
    return true;
}

bool SummaryListCustomListCtrl::FocusPreviousEmergency() {
    std::vector<int> states;
    for (int r = 0; r < GetItemCount(); ++r)
        states.push_back(SummaryCellValue(GetItemText(r, kSummaryColEmergency)));
    const int row = FindEmergencyRow(states, CursorRow(), false);
    if (row < 0)
        return false;
    SetCursorRow(row);
    return true;
}

// Sends the action to the view with the channel number, not the row, so a rebuild of the list
// before it is handled does no harm. The action takes the upper 16 bits and the channel the lower
// 16: action 2 on channel 300 becomes 0x0002012C. Channel numbers must therefore fit in 16 bits. A
// row outside the list, as with no cursor, posts nothing.
void SummaryListCustomListCtrl::Post(Action action, int row) {
    if (row < 0 || row >= GetItemCount())
        return;
    const auto itemData = static_cast<qintptr>(GetItemData(row));
    if (itemData < 0)
        return;
    shell::PostWindowMessage(m_pView, WM_SUMMARYLISTCLICK, reinterpret_cast<qintptr>(this),
                             (static_cast<qintptr>(action) << 16) | (itemData & 0xFFFF));
}

bool SummaryListCustomListCtrl::event(QEvent* event) {
    // Tab goes to the view (which sends it back): the two take turns.
    if (event->type() == QEvent::KeyPress) {
        // Tab has to be caught here, because QWidget::event uses it to move the focus before
        // keyPressEvent would see it.
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            shell::MoveFocus(m_pView, Qt::TabFocusReason);
            return true;
        }
    }
    // The popup is meant for the cursor row, whatever the pointer is over.
    if (event->type() == QEvent::ContextMenu) {
        Post(kActionPopup, CursorRow());
        return true;
    }
    return ListCtrl::event(event);
}

// Events that arrive at the viewport pass through here and not through event(), so the context
// menu is handled a second time.
bool SummaryListCustomListCtrl::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ContextMenu) {
        Post(kActionPopup, CursorRow());
        return true;
    }
    // The position in the help event is relative to the viewport, as both tip functions expect.
    // The event counts as handled even without a text, which also hides a tip left from another
    // cell.
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        // A name or caller its cell cuts shows whole (the list's label tip).
        QString text = LabelTipAt(help->pos());
        if (text.isEmpty())
            text = ToolTipAt(help->pos());
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), text, viewport());
        return true;
    }
    return ListCtrl::viewportEvent(event);
}

bool SummaryListCustomListCtrl::eventFilter(QObject* watched, QEvent* event) {
    // The dividers move only while layout editing is allowed.
    if ((watched == header() || watched == header()->viewport()) && g_bAllowLayoutReconfig == 0) {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
            case QEvent::MouseMove:
                return true;
            default:
                break;
        }
    }
    return ListCtrl::eventFilter(watched, event);
}

// Returns true for keys that are used up here. Arrow keys are used up even when they move nothing,
// so the page never reacts to them at the ends of the list. With no cursor the row is -1: Down
// gives 0 and enters the list, while Up gives -2 and is dropped.
bool SummaryListCustomListCtrl::PreTranslateKeyPress(QKeyEvent* event) {
    const bool ctrl = event->modifiers().testFlag(Qt::ControlModifier);
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            Post(kActionSelect, CursorRow());
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down: {
            const int row = CursorRow() + (event->key() == Qt::Key_Up ? -1 : 1);
            if (row >= 0 && row < GetItemCount())
                SetCursorRow(row);
            return true;
        }
        case Qt::Key_Left:
        case Qt::Key_Right:
            return true;
        // Without Ctrl, or when no emergency row is found, the key stays unused and travels on.
        case Qt::Key_N:
            if (ctrl && FocusNextEmergency())
                return true;
            break;
        case Qt::Key_P:
            if (ctrl && FocusPreviousEmergency())
                return true;
            break;
        case Qt::Key_F10:
            if (event->modifiers().testFlag(Qt::ShiftModifier)) {
                Post(kActionPopup, CursorRow());
                return true;
            }
            break;
        case Qt::Key_Menu:
            Post(kActionPopup, CursorRow());
            return true;
        default:
            break;
    }
    return false;
}

// The base class is not called, so the tree widget's own keys, such as Page Down or searching by
// typed letters, have no effect in this list.
void SummaryListCustomListCtrl::keyPressEvent(QKeyEvent* event) {
    // What the list does not use goes on (to the page and the main window).
    if (!PreTranslateKeyPress(event))
        event->ignore();
}

// A left press moves the cursor and remembers the row and the point, but acts on nothing yet:
// mouseMoveEvent may still turn it into a drag, and otherwise mouseReleaseEvent makes it a click.
// A press beside the cells is remembered as row -1.
void SummaryListCustomListCtrl::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        ListCtrl::mousePressEvent(event);
        return;
    }
    shell::MoveFocus(this, Qt::MouseFocusReason);
    const QModelIndex index = indexAt(event->position().toPoint());
    m_nPressRow = index.isValid() ? index.row() : -1;
    m_pressPos = event->position().toPoint();
    m_bDragPosted = false;
    if (m_nPressRow >= 0)
        SetCursorRow(m_nPressRow);
    event->accept();
}

// Mouse tracking is on, so moves also arrive with no button down; the remembered row tells these
// apart. The distance is the sum of both directions: with a drag distance of 10, moving 6 across
// and 4 down starts the drag.
void SummaryListCustomListCtrl::mouseMoveEvent(QMouseEvent* event) {
    // A row is remembered only while the left button that pressed it is down.
    if (m_nPressRow >= 0 && !m_bDragPosted &&
        (event->position().toPoint() - m_pressPos).manhattanLength() >= QApplication::startDragDistance()) {
        // Set so that one press posts one drag at most, and so that the release after it is not
        // taken for a click.
        m_bDragPosted = true;
        Post(kActionDrag, m_nPressRow);
    }
    event->accept();
}

// Turns press and release into a click. The row is the one that was pressed, while the column is
// the one under the pointer on release: pressing row 3 and letting go over the status column of
// row 5 opens the popup for row 3. A click on the caller column does nothing.
void SummaryListCustomListCtrl::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || m_bDragPosted) {
        m_nPressRow = -1;
        return;
    }
    const QPoint point = event->position().toPoint();
    const int column = header()->logicalIndexAt(point.x());
    int row = m_nPressRow;
    if (row < 0) {
        // Beside the rows' cells: the row of that height, left of the caller column.
        const QModelIndex index = indexAt(QPoint(RowLeft() + 1, point.y()));
        if (index.isValid() && AreaAt(point.x()) == 0)
            row = index.row();
    }
    // Forgotten before any action is posted, so later moves with no button down cannot start a
    // drag.
    m_nPressRow = -1;
    if (row < 0)
        return;
    if (column == kSummaryColName || (column < 0 && AreaAt(point.x()) == 0))
        Post(kActionSelect, row);
    else if (column == kSummaryColStatus)
        Post(kActionPopup, row);
    event->accept();
}

void SummaryListCustomListCtrl::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a double click is no click of its own.
    m_nPressRow = -1;
    // Makes the release that follows return early, as after a drag. The next left press clears it.
    m_bDragPosted = true;
    event->accept();
}

void SummaryListCustomListCtrl::focusInEvent(QFocusEvent* event) {
    ListCtrl::focusInEvent(event);
    viewport()->update();  // the cursor row's focus rectangle
}

// Paints the whole row itself in place of the tree widget's drawing. Cell positions come from the
// header each time, so the row follows scrolling and resizing, and the state is read once from the
// hidden columns for all cells. The focus rectangle comes last, over the finished cells.
void SummaryListCustomListCtrl::drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const {
    const int row = index.row();
    const SummaryRowState state = RowState(row);
    const ColorRef grey = shell::FromQColor(palette().color(QPalette::Disabled, QPalette::Text));
    const QRect rowRect = option.rect;
    const QHeaderView* head = header();
    painter->save();
    for (int c = 0; c < kSummaryShownColumns; ++c) {
        const QRect cell(head->sectionViewportPosition(c), rowRect.top(), head->sectionSize(c),
                         rowRect.height());
        if (cell.width() <= 0)
            continue;
        const SummaryCellColours colours = SummaryCellColoursOf(row, c, state, grey);
        painter->fillRect(cell, shell::ToQColor(colours.background));
        if (c == kSummaryColStatus) {
            // The four pictures start 10 pixels left of the cell's edge (over the end of the
            // caller cell) and fill the row's height.
            const auto pictures = SummaryStatusPictures(state);
            const PageObjectImageStore* store = PageObjectImageStore::Instance();
            // The clip is the whole row and not the cell, since the pictures reach out of the cell
            // on its left.
            painter->setClipRect(rowRect);
            // Spans count from this shifted edge: with the cell at 220 and a shift of 10, a span
            // from 30 to 50 is drawn at 240, 20 pixels wide. Without an image store the cell shows
            // its background alone.
            const int left = cell.left() - kSummaryPictureShift;
            for (std::size_t n = 0; n < pictures.size() && store; ++n) {
                const auto& span = kSummaryPictureSpans[n];
                store->Get(pictures[n])
                    .draw(*painter, QRectF(left + span[0], cell.top(), span[1] - span[0], cell.height()));
            }
            painter->setClipping(false);
            continue;
        }
        painter->setPen(shell::ToQColor(colours.text));
        const SummaryTextSpan span = SummaryCellTextSpan(c, cell.left(), cell.width());
        painter->drawText(QRect(span.left, cell.top(), span.width, cell.height()),
                          Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, ShownText(row, c));
    }
    painter->restore();
    if (hasFocus() && row == CursorRow()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rowRect;
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, this);
    }
}

// --- the view --------------------------------------------------------------------------

SummaryListObjectView::SummaryListObjectView(QWidget* parentPage)
    : SummaryListObjectView(parentPage, g_bAllowLayoutReconfig != 0) {}

// Takes the layout permission from the caller instead of the global setting. No record is bound
// yet; LoadLayout can do that later.
SummaryListObjectView::SummaryListObjectView(QWidget* parentPage, bool layoutAllowed)
    : NubraPageObject(parentPage) {
    Initialize(nullptr, layoutAllowed);
}

// Binds the record at once and counts this view on it. The destructor takes the count back, so
// each increment here or in LoadLayout needs a record that stays bound until then.
SummaryListObjectView::SummaryListObjectView(QWidget* parentPage, SummaryListObjectDbase* record)
    : NubraPageObject(parentPage) {
    Initialize(record, g_bAllowLayoutReconfig != 0);
    if (record) {
        ++record->m_nViewCount;
        RefreshList();
    }
}

SummaryListObjectView::~SummaryListObjectView() {
    if (PageObjectDbase* record = Record())
        --record->m_nViewCount;
    // The popups go with the view, so none is left to report its closing to a view that no longer
    // exists. Deleting a null pointer does nothing, so no test is needed.
    delete m_pFeaturesPopup.data();
    delete m_pKeypad.data();
}

void SummaryListObjectView::Initialize(SummaryListObjectDbase* record, bool layoutAllowed) {
    SetTypeCode(kTypeCode);
    // Stands for a popup that has not been placed yet; ActivateChannel looks for exactly this
    // value.
    m_ptPopup = QPoint(INT_MAX, INT_MAX);
    setFocusPolicy(Qt::StrongFocus);
    m_pGrip = new ViewResizeGrip(this);
    m_pGrip->SetMinimumSize([this] { return MinimumTrackingSize(); });
    // The list has to exist before RecalcLayout, which sets its geometry without testing the
    // pointer. It is raised above the grip made before it.
    m_pList = new SummaryListCustomListCtrl(this);
    m_pList->raise();
    if (record)
        BindRecord(record);
    RecalcLayout();
    SetLayoutAllowed(layoutAllowed);
    m_bReopenPopup = false;
    ShowWithTags();
}

// Null when no record is bound or when the bound one is of another kind, so callers must test the
// result.
SummaryListObjectDbase* SummaryListObjectView::List() const {
    return dynamic_cast<SummaryListObjectDbase*>(Record());
}

// A section of another kind is turned down before a line is read, which leaves the file where it
// was. Success means that a record is bound, even if the placement line could not be used; the
// view is then counted on the record.
bool SummaryListObjectView::LoadLayout(TextLineReader& file, int sectionKind) {
    if (sectionKind != kSectionKind)
        return false;
    ReadLayout(file);
    if (!Record())
        return false;
    RefreshList();
    ++Record()->m_nViewCount;
    return true;
}

void SummaryListObjectView::ReadLayout(TextLineReader& file) {
    QString line;
    if (!file.ReadString(line))
        return;
    const auto placement = ParseSummaryListPlacement(line.left(kPlacementLineMax));
    if (!placement)
        return;
    // A record bound earlier wins over the number in the file. Numbers outside 0 to 65535 are not
    // looked up.
    if (!Record() && placement->objectId >= 0 && placement->objectId <= 0xFFFF)
        BindRecord(g_resourceDbase.GetRecord(kTypeCode, placement->objectId));
    if (!Record())
        return;
    SetLogicalPosition(QPoint(placement->x, placement->y));
    // A size that is not positive would hide the view: it keeps its size then.
    const QSize size(placement->right - placement->x, placement->bottom - placement->y);
    if (size.width() > 0 && size.height() > 0)
        resize(size);
    const auto& w = placement->widths;
    // Raised to the column's minimum before they are stored, because SetColumnWidths takes over
    // its values as given.
    auto width = [](int value, int column) { return std::max(value, SummaryColumnMinimumWidth(column)); };
    m_pList->SetColumnWidths(width(w[0], 0), width(w[1], 1), width(w[2], 2));
    UpdateView(255);
}

// Writes the section line and the placement line that ReadLayout parses. The size is saved as
// right and bottom edges: x 100 and width 400 give 500, and reading takes 500 - 100 to get 400
// back. A view without a section name is not written.
void SummaryListObjectView::WriteLayout(TextLineWriter& file) {
    const QString name = SectionName();
    if (name.isEmpty())
        return;
    file.WriteString(QStringLiteral("[DB_%1_0 - %2]\n").arg(name).arg(SectionId()));
    SummaryListPlacement placement;
    placement.objectId = GetObjectId();
    placement.x = GetLogicalPosition().x();
    placement.y = GetLogicalPosition().y();
    placement.right = placement.x + width();
    placement.bottom = placement.y + height();
    placement.widths = m_pList->StoredWidths();
    file.WriteString(FormatSummaryListPlacement(placement));
}

// Places the view at its default size and works out its parts anew. Size and position are
// converted from millimetres if there is a page scaler and used unchanged as pixels otherwise. The
// indices of m_rects stand for the inner area, the title fill, the title text and the list.
void SummaryListObjectView::RecalcLayout() {
    QSize size(kSummaryListWidthMm, kSummaryListHeightMm);
    QPoint position = GetLogicalPosition();
    if (g_pPageScaler) {
        g_pPageScaler->MmToPixelsForObject(PageZoom(), size);
        g_pPageScaler->MmToPixelsForObject(PageZoom(), position);
    }
    setGeometry(QRect(position, size));
    const QRect inner = GetInnerClientRect();
    m_rects[0] = inner;
    // The title band keeps the top tenth (Windows edges: bottom exclusive).
    const int bottom = inner.y() + inner.height() - 9 * inner.height() / 10;
    m_rects[2] = QRect(inner.x(), inner.y(), inner.width(), bottom - inner.y());
    m_rects[1] = m_rects[2];
    const int listTop = bottom + kListMargin;
    // QRect built from two points includes its second point, hence the - 1: an inner area at x 5
    // with width 300 gives a list from 15 to 294, which is 280 pixels wide with 10 free on either
    // side.
    m_rects[3] = QRect(
        QPoint(inner.x() + kListMargin, listTop),
        QPoint(inner.x() + inner.width() - kListMargin - 1, inner.y() + inner.height() - kListMargin - 1));
    m_pList->setGeometry(m_rects[3]);
    update();
}

void SummaryListObjectView::resizeEvent(QResizeEvent* event) {
    NubraPageObject::resizeEvent(event);
    // A resize can arrive before Initialize has made the list; RecalcLayout sets all the parts
    // later.
    if (!m_pList)
        return;
    // The title band keeps its height; the list follows the right and bottom edges.
    const QRect inner = GetInnerClientRect();
    m_rects[0] = inner;
    m_rects[1].setRight(inner.right());
    m_rects[2].setRight(inner.right());
    // right() already names the last pixel inside, so no further - 1 is needed: 304 - 10 gives
    // 294, the same edge as in RecalcLayout.
    m_rects[3].setRight(inner.right() - kListMargin);
    m_rects[3].setBottom(inner.bottom() - kListMargin);
    m_pList->setGeometry(m_rects[3]);
    // Refreshes the click areas from the header but stores nothing, as resizing the view does not
    // change the user's column widths.
    m_pList->RecalcColumnRects(false, false);
    update();
}

// Leaves room for the first column across, and for the title band and three header heights down.
// With a column of 120 and a frame of 10 the width is 150; with a header of 24, a band of 21 and
// the same frame the height is 72 + 21 + 10 + 20 = 123. The grip gets this as a callback, so the
// result follows the current column width.
QSize SummaryListObjectView::MinimumTrackingSize() const {
    const QRect inner = GetInnerClientRect();
    const int frameWidth = width() - inner.width();
    const int frameHeight = height() - inner.height();
    const int headerHeight = m_pList ? m_pList->header()->sizeHint().height() : 0;
    const int w0 = m_pList ? m_pList->GetColumnWidth(0) : 0;
    return QSize(w0 + frameWidth + 20, 3 * headerHeight + m_rects[1].height() + frameHeight + 20);
}

// Fixed sections stop the user's dragging but can still be resized by the program, so
// SetColumnWidths works while layout editing is off.
void SummaryListObjectView::SetLayoutAllowed(bool allowed) {
    if (m_pGrip && m_pGrip->SetEnabled(allowed))
        update();
    if (m_pList) {
        for (int c = 0; c < kSummaryShownColumns; ++c)
            m_pList->header()->setSectionResizeMode(c,
                                                    allowed ? QHeaderView::Interactive : QHeaderView::Fixed);
    }
}

void SummaryListObjectView::FocusChild() {
    // The focused view stands above its neighbours.
    QWidget* parent = parentWidget();
    // Qt keeps the topmost child last in its parent's list, so a view that is already on top is
    // not raised again.
    if (hasFocus() && parent && parent->children().constLast() != this)
        raise();
}

bool SummaryListObjectView::event(QEvent* event) {
    if (shell::WindowMessage* message = shell::WindowMessage::from(event)) {
        switch (message->message()) {
            case WM_SUMMARYLISTCLICK: {
                // Takes apart what Post has packed: 0x0002012C gives action 2 and channel 300.
                const auto word = static_cast<quint32>(message->lParam());
                OnListNotify(static_cast<int>(word >> 16), static_cast<int>(word & 0xFFFF));
                message->setResult(0);
                return true;
            }
            case WM_POPUPCLOSED:
                OnPopupClosed(static_cast<unsigned>(message->wParam()), message->lParam());
                message->setResult(0);
                return true;
            default:
                break;
        }
    }
    // The other half of the Tab exchange: the view hands the focus to its list, whose own event()
    // hands it back.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && m_pList) {
            shell::MoveFocus(m_pList, Qt::TabFocusReason);
            return true;
        }
    }
    return NubraPageObject::event(event);
}

// The base class paints first, because the fills below cover the inner area and leave the frame
// around it standing. If no fitting font can be made, the name is drawn in the painter's current
// font.
void SummaryListObjectView::paintEvent(QPaintEvent* event) {
    NubraPageObject::paintEvent(event);  // the focus frame
    QPainter painter(this);
    painter.fillRect(GetInnerClientRect(), SettingColour(SUMMARY_LIST_BACKGROUND_COL));
    painter.fillRect(m_rects[1], SettingColour(SUMMARY_LIST_TITLE_COL));
    if (const PageObjectDbase* record = Record()) {
        const QString name = record->GetName();
        if (QFont* font = CreateFittingFont(m_rects[2], name))
            painter.setFont(*font);
        painter.setPen(SettingColour(SUMMARY_LIST_TEXT_COL));
        DrawTextTopCentre(painter, QPoint(m_rects[2].x() + m_rects[2].width() / 2, m_rects[2].y()), name);
    }
}

// Acts on a change of the list's own record; changes of a single channel come through
// OnChannelChanged. Code 6 passes -1 to ClosePopups, meaning no particular channel, and the popup
// then comes back after closing. Unlisted codes are ignored.
void SummaryListObjectView::UpdateView(int changeCode) {
    switch (changeCode) {
        case 0:
            update();
            m_pList->viewport()->update();
            break;
        case 1:
        case 2:
            update(m_rects[1]);
            break;
        case 3:
            RefreshList();
            break;
        case 6:
            ClosePopups(-1);
            break;
        case 255:
            update();
            RefreshList();
            break;
        default:
            break;
    }
}

// Builds the rows anew from the record. Painting is held off until the end, which avoids showing a
// half-filled list, and the cell updates in between are told not to redraw. Without a record the
// old rows stay.
void SummaryListObjectView::RefreshList() {
    const SummaryListObjectDbase* list = List();
    if (!list)
        return;
    m_pList->setUpdatesEnabled(false);
    m_pList->DeleteAllItems();
    for (int i = 0; i < list->GetChannelCount(); ++i) {
        // With true the number is a position in the list; ListedChannel passes false to look up by
        // channel number. Positions that yield no channel are skipped.
        const ChannelObjectDbase* channel = list->FindChannel(i, true);
        if (!channel)
            continue;
        // The list sorts on insertion, so the row returned is the real one and the 0 passed is
        // not. The item data carries the channel number that Post and the channel index rely on.
        const int row = m_pList->InsertItem(0, channel->GetName(), static_cast<quintptr>(channel->GetId()));
        for (int c = 1; c < kSummaryColumnCount; ++c)
            m_pList->SetItemText(row, c, c == kSummaryColCaller ? QString() : SummaryCellText(0));
        UpdateChannelRow(channel->GetId(), false);
        UpdateChannelState(channel->GetId(), false);
        // The mark went with the old rows while the popup stayed open, so it is set again here.
        if (channel->GetId() == m_nPopupChannel && (m_pFeaturesPopup || m_pKeypad))
            m_pList->SetItemText(row, kSummaryColPopupOpen, SummaryCellText(1));
    }
    m_pList->FocusFirstSelectedRow();
    m_pList->setUpdatesEnabled(true);
    m_pList->viewport()->update();
}

// Null for a channel that is not in this view's list, so the update functions drop news about
// channels shown elsewhere.
ChannelObjectDbase* SummaryListObjectView::ListedChannel(int channelId) const {
    const SummaryListObjectDbase* list = List();
    if (!list || !list->ContainsChannel(channelId))
        return nullptr;
    return list->FindChannel(channelId, false);
}

// Writes just the cells whose text differs and asks for one repaint for the whole set, so repeated
// reports of the same state cost no drawing.
void SummaryListObjectView::ReplaceCells(int channelId, std::initializer_list<std::pair<int, QString>> cells,
                                         bool redraw) {
    QTreeWidgetItem* item = m_pList->ChannelItem(channelId);
    if (!item)
        return;
    bool changed = false;
    for (const auto& [column, text] : cells) {
        if (item->text(column) != text) {
            item->setText(column, text);
            changed = true;
        }
    }
    if (redraw && changed)
        m_pList->viewport()->update();
}

// Covers the name, caller, availability, emergency and selection cells; UpdateChannelState covers
// receive, transmit and patch. Neither touches the popup mark, which is kept by SetPopupOpenMark
// and RefreshList.
void SummaryListObjectView::UpdateChannelRow(int channelId, bool redraw) {
    const ChannelObjectDbase* channel = ListedChannel(channelId);
    if (!channel)
        return;
    const SummaryRowCells c = SummaryRowCellsOf(*channel);
    ReplaceCells(channelId,
                 {{kSummaryColName, c.name},
                  {kSummaryColCaller, c.caller},
                  {kSummaryColAvailability, SummaryCellText(c.availability)},
                  {kSummaryColEmergency, SummaryCellText(c.emergency)},
                  {kSummaryColSelected, SummaryCellText(c.selected)}},
                 redraw);
}

void SummaryListObjectView::UpdateChannelState(int channelId, bool redraw) {
    const ChannelObjectDbase* channel = ListedChannel(channelId);
    if (!channel)
        return;
    const SummaryRowCells c = SummaryRowCellsOf(*channel);
    ReplaceCells(channelId,
                 {{kSummaryColReceive, SummaryCellText(c.receive)},
                  {kSummaryColTransmit, SummaryCellText(c.transmit)},
                  {kSummaryColPatch, SummaryCellText(c.patch)}},
                 redraw);
}

// One popup at most is tracked, so the channel has to be compared: without that, a change of one
// channel would redraw the popup of another.
void SummaryListObjectView::UpdatePopupRow(int channelId, int row) {
    if (m_pFeaturesPopup && m_nPopupChannel == channelId)
        tavro::Link<ChannelFeaturesPopupLink>().UpdateFeatureRow(m_pFeaturesPopup, row);
}

// SummaryChannelChange maps the code to what has to be refreshed, and the feature row is passed on
// in the cases that touch a row of the popup.
void SummaryListObjectView::OnChannelChanged(int changeCode, int channel) {
    const SummaryChannelAction action = SummaryChannelChange(changeCode);
    using A = SummaryChannelAction;
    switch (action.kind) {
        case A::kState:
            UpdateChannelState(channel, true);
            break;
        case A::kFeatureRow:
            UpdatePopupRow(channel, action.featureRow);
            break;
        case A::kStateAndRow:
            UpdateChannelState(channel, true);
            UpdatePopupRow(channel, action.featureRow);
            break;
        case A::kVolume:
            if (m_pFeaturesPopup && m_nPopupChannel == channel)
                tavro::Link<ChannelFeaturesPopupLink>().UpdateVolume(m_pFeaturesPopup);
            break;
        case A::kRow:
            UpdateChannelRow(channel, true);
            break;
        case A::kRowAndState:
            UpdateChannelRow(channel, true);
            UpdateChannelState(channel, true);
            break;
        case A::kClosePopups:
            ClosePopups(channel);
            break;
        // ClosePopups only queues the closing, so the cells are brought up to date while the popup
        // is still open; its mark goes later, in OnPopupClosed.
        case A::kCloseAndRefresh:
            ClosePopups(channel);
            UpdateChannelRow(channel, true);
            UpdateChannelState(channel, true);
            break;
        case A::kNothing:
            break;
    }
}

// Asks open popups to close and notes whether one should come back. The reopening itself happens
// in OnPopupClosed, once the popup has reported. With -1 it is always asked for, except while the
// session is ending.
void SummaryListObjectView::ClosePopups(int channelId) {
    if (!m_pFeaturesPopup && !m_pKeypad)
        return;
    if (!tavro::Link<FrameSessionLink>().IsEndingSession()) {
        // A change of one channel reopens only when that channel is listed and operational.
        const ChannelObjectDbase* channel = channelId >= 0 ? ListedChannel(channelId) : nullptr;
        if (channelId < 0 || (channel && m_pList->FindChannelRow(channelId) >= 0 && channel->IsOperational()))
            m_bReopenPopup = true;
    }
    // An open menu is closed at once, whereas the popups close from the event loop after the
    // caller has returned. If a popup is destroyed before that, Qt drops its queued call.
    if (QWidget* menu = QApplication::activePopupWidget())
        menu->close();
    for (QWidget* popup : {m_pFeaturesPopup.data(), m_pKeypad.data()}) {
        if (popup)
            QMetaObject::invokeMethod(
                popup, [popup] { popup->close(); }, Qt::QueuedConnection);
    }
}

void SummaryListObjectView::OnListNotify(int action, int channelId) {
    switch (action) {
        case SummaryListCustomListCtrl::kActionSelect:
        case SummaryListCustomListCtrl::kActionPopup:
            // ActivateChannel reads the action from this member, so it has to be set before the
            // call.
            m_nPendingAction = action;
            ActivateChannel(channelId);
            break;
        case SummaryListCustomListCtrl::kActionDrag:
            if (g_bLowResources == 0) {
                m_nDraggedChannel = channelId;
                QWidget* focus = QApplication::focusWidget();
                // The focus is left alone if it is already on the view or inside it. Having no
                // focus widget counts as outside. With low resources this focus move is all that a
                // drag does.
                if (!(focus == this || isAncestorOf(focus)))
                    shell::MoveFocus(this, Qt::MouseFocusReason);
                if (IsDragEnabled())
                    StartDrag();
            } else {
                QWidget* focus = QApplication::focusWidget();
                if (!(focus == this || isAncestorOf(focus)))
                    shell::MoveFocus(this, Qt::MouseFocusReason);
            }
            break;
        default:
            break;
    }
}

// Returns a pointer because the position is both read and written through it: with the shared
// setting a popup opens where the last one was closed, whichever view it belonged to.
QPoint* SummaryListObjectView::PopupPosition() {
    return g_UniqueChanDlgLocation != 0 ? &g_ptSharedChannelPopup : &m_ptPopup;
}

// Carries out the pending action for a channel that exists and is operational; otherwise nothing
// happens. The popup channel and the mark are set only once a popup has really been made.
void SummaryListObjectView::ActivateChannel(int channelId) {
    ChannelObjectDbase* channel =
        dynamic_cast<ChannelObjectDbase*>(g_resourceDbase.GetRecord(RT_CHANNEL, channelId));
    if (!channel || !channel->IsOperational())
        return;
    if (m_nPendingAction == 0) {
        // The back-end toggles the selection and answers with the channel's new state.
        channel->SendSelect();
        return;
    }
    ChannelPopupPlace place;
    place.record = channel;
    place.position = PopupPosition();
    place.ownerRect = QRect(mapToGlobal(QPoint(0, 0)), size());
    // First opening: the popup starts at the top right corner of the view. For a view at 100, 50
    // on the screen with width 400 that is 500, 50.
    if (*place.position == QPoint(INT_MAX, INT_MAX)) {
        *place.position = QPoint(place.ownerRect.x() + place.ownerRect.width(), place.ownerRect.y());
        place.firstPlacement = true;
    }
    QWidget* opened = nullptr;
    // Choice 0 stands for the features popup, 1 and 2 for a keypad; OnPopupClosed sets these
    // values. The keypad depends on the channel's signalling, and for a type other than the two
    // below nothing opens.
    if (channel->m_nPopupChoice == 0) {
        if (m_pFeaturesPopup)
            return;
        opened = m_pFeaturesPopup = tavro::Link<ChannelFeaturesPopupLink>().CreateFeaturesPopup(place, this);
    } else if ((channel->m_nPopupChoice == 1 || channel->m_nPopupChoice == 2) && !m_pKeypad) {
        auto& keypads = tavro::Link<ChannelKeypadLink>();
        const int signalling = channel->GetCurrentSignalingType();
        if (signalling == CHAN_SIG_MOBILE)
            opened = m_pKeypad = keypads.CreateKeypadMobile(place, this);
        else if (signalling == CHAN_SIG_TREVI)
            opened = m_pKeypad = keypads.CreateKeypadTrevi(place, this);
    }
    if (!opened)
        return;
    m_nPopupChannel = channelId;
    m_pList->SetPopupOpenMark(channelId, true);
}

// Destroys the popup that has closed, remembers its position and may open the next one. The lower
// 16 bits of the flags are the channel number. A report for an unknown channel is dropped unless
// it matches the popup that is held.
void SummaryListObjectView::OnPopupClosed(unsigned flags, qintptr position) {
    const int channelId = static_cast<int>(flags & 0xFFFF);
    // The popup held for a channel that has gone away (no longer present) still
    // closes: it is matched by its channel number.
    ChannelObjectDbase* channel =
        dynamic_cast<ChannelObjectDbase*>(g_resourceDbase.FindRecord(RT_CHANNEL, channelId));
    if (!channel && channelId != m_nPopupChannel)
        return;
    const bool keypadFlag = (flags & kPopupReopenKeypad) != 0;
    const bool onceFlag = (flags & kPopupReopenKeypadOnce) != 0;
    // The flags decide what opens next. With the once flag the choice becomes 2, the keypad opens,
    // and its closing sets the choice back to 0. With the other flag it becomes 1 and later
    // openings show the keypad too, until a keypad closes with that flag set.
    if (m_pFeaturesPopup) {
        DestroyClosedPopup(m_pFeaturesPopup);
        m_pList->SetPopupOpenMark(channelId, false);
        if (channel && onceFlag)
            channel->m_nPopupChoice = 2;
        else if (channel && keypadFlag)
            channel->m_nPopupChoice = 1;
    } else if (m_pKeypad) {
        DestroyClosedPopup(m_pKeypad);
        m_pList->SetPopupOpenMark(channelId, false);
        if (channel && (keypadFlag || channel->m_nPopupChoice == 2))
            channel->m_nPopupChoice = 0;
    }
    if (!m_pFeaturesPopup && !m_pKeypad)
        m_nPopupChannel = -1;
    // x is in the lower half and y in the upper, both signed, since a screen left of the main one
    // has negative positions: 0x0032FFF6 gives x -10 and y 50. Stored before reopening, so that
    // the next popup appears in the same place.
    const auto word = static_cast<quint32>(position);
    *PopupPosition() = QPoint(static_cast<qint16>(word & 0xFFFF), static_cast<qint16>(word >> 16));

    if ((m_bReopenPopup || keypadFlag || onceFlag) && !tavro::Link<FrameSessionLink>().IsEndingSession()) {
        m_bReopenPopup = false;
        // Any value but 0 makes ActivateChannel open a popup; a 0 left from an earlier click would
        // toggle the selection instead.
        m_nPendingAction = 1;
        ActivateChannel(channelId);
        return;
    }
    QWidget* focus = QApplication::focusWidget();
    // A disabled widget cannot take keys, so the focus goes to the list if it was left on one.
    if (focus && !focus->isEnabled())
        shell::MoveFocus(m_pList);
    m_bReopenPopup = false;
}
