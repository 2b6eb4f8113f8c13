/*
 * Shows receivers in a grid and keeps the stored column widths, the header's sections and the cell
 * cursor in step. Widths set by the program reach the header under a flag that makes the resize
 * handler ignore them, while divider drags come in through that handler to be refused, limited or
 * stored. Arrow keys and clicks are turned into a new cursor by rule functions, and an accepted
 * move goes through MoveCursor, which scrolls, repaints both rows and posts the notice. Code that
 * moves or resizes columns has to call RecalcColumnAreas afterwards, because the tool tips test
 * its rectangles and not the header.
 */
#include "pageobjects/ui/receiver_list_ctrl.h"

#include "console/config_setting_table.h"
#include "console/console_state.h"
#include "foundation/link.h"
#include "pageobjects/ui/page_object_image_store.h"
#include "resources/string_table.h"
#include "shell/console_doc_link.h"
#include "shell/ui/color_ref.h"
#include "shell/window_message.h"

#include <QtGui/QHelpEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QToolTip>

using namespace pageobjects;

namespace {

constexpr std::size_t idx(int column) {
    return static_cast<std::size_t>(column);
}

}  // namespace

ReceiverListCustomListCtrl::ReceiverListCustomListCtrl(QWidget* parent) : ListCtrl(parent) {
    setFrameShape(QFrame::StyledPanel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QHeaderView* head = header();
    // Removes the header's own lower limit, so columns can have no width and the limit for drags
    // comes from OnSectionResized alone.
    head->setMinimumSectionSize(0);
    head->setSectionsClickable(false);
    head->setSortIndicatorShown(false);
    m_bProgramWidths = true;
    const int perRow = ReceiversPerRow();
    // The qualified name is needed: inside the class, the member function of the same name hides
    // this free one. It adjusts m_widths before the inserts below read them.
    pageobjects::ApplyReceiversPerRow(m_widths, perRow);
    InsertColumn(0, resources::LoadString(kReceiverChannelHeading), m_widths[0]);
    // The columns of every possible receiver are inserted, also those beyond the current number
    // per row, so column numbers stay the same when that number changes. The surplus ones only get
    // an empty heading.
    for (int k = 0; k < kMaxReceiversPerRow; ++k) {
        const bool shown = k < perRow;
        InsertColumn(ReceiverNameColumn(k), shown ? resources::LoadString(kReceiverHeading) : QString(),
                     m_widths[idx(ReceiverNameColumn(k))]);
        InsertColumn(ReceiverPictureColumn(k),
                     shown ? resources::LoadString(kReceiverStatusHeading) : QString(),
                     m_widths[idx(ReceiverPictureColumn(k))]);
    }
    // These columns have no width and are never seen; they hold the status texts from which
    // drawRow picks the pictures.
    for (int k = 0; k < kMaxReceiversPerRow; ++k)
        InsertColumn(ReceiverStatusTextColumn(k), QString(), 0);
    m_bProgramWidths = false;
    // Connected only after the inserts, so that building the columns is not taken for a drag.
    connect(head, &QHeaderView::sectionResized, this, &ReceiverListCustomListCtrl::OnSectionResized);
    ApplyResizeModes();
    RecalcColumnAreas();
}

int ReceiverListCustomListCtrl::ReceiversPerRow() {
    return pageobjects::ReceiversPerRow(g_ReceiverColumn);
}

// --- widths and columns ------------------------------------------------------------

void ReceiverListCustomListCtrl::ApplyWidth(int column, int width) {
    // Setting a width makes the header emit sectionResized, and without the flag OnSectionResized
    // would treat it as a drag and might refuse or store it. The flag is simply cleared
    // afterwards, so a call inside another flagged stretch would end that one early.
    m_bProgramWidths = true;
    SetColumnWidth(column, width);
    m_bProgramWidths = false;
}

void ReceiverListCustomListCtrl::SetColumnWidths(const ReceiverColumnWidths& widths) {
    m_widths = widths;
    for (int c = 0; c < kReceiverShownColumns; ++c)
        ApplyWidth(c, m_widths[idx(c)]);
    RecalcColumnAreas();
}

void ReceiverListCustomListCtrl::ApplyReceiversPerRow() {
    const int perRow = ReceiversPerRow();
    pageobjects::ApplyReceiversPerRow(m_widths, perRow);
    // Starts at 1 because the first receiver's columns do not depend on the number per row. With
    // two per row, k = 1 gets its headings and k = 2 gets empty ones.
    for (int k = 1; k < kMaxReceiversPerRow; ++k) {
        const bool shown = k < perRow;
        headerItem()->setText(ReceiverNameColumn(k),
                              shown ? resources::LoadString(kReceiverHeading) : QString());
        headerItem()->setText(ReceiverPictureColumn(k),
                              shown ? resources::LoadString(kReceiverStatusHeading) : QString());
        ApplyWidth(ReceiverNameColumn(k), m_widths[idx(ReceiverNameColumn(k))]);
        ApplyWidth(ReceiverPictureColumn(k), m_widths[idx(ReceiverPictureColumn(k))]);
    }
    ApplyResizeModes();
    RecalcColumnAreas();
}

void ReceiverListCustomListCtrl::SetLayoutAllowed(bool allowed) {
    m_bLayoutAllowed = allowed;
    ApplyResizeModes();
}

// Has to run again whenever the permission or the number of receivers per row changes, since both
// decide which dividers can be dragged. Fixed stops only the operator; the program can still set
// widths.
void ReceiverListCustomListCtrl::ApplyResizeModes() {
    const int perRow = ReceiversPerRow();
    for (int c = 0; c < kReceiverListColumns; ++c) {
        const bool draggable = m_bLayoutAllowed && ReceiverColumnShown(c, perRow);
        header()->setSectionResizeMode(c, draggable ? QHeaderView::Interactive : QHeaderView::Fixed);
    }
}

void ReceiverListCustomListCtrl::OnSectionResized(int column, int oldSize, int newSize) {
    if (m_bProgramWidths)
        return;
    const std::optional<int> minimum = ReceiverColumnMinWidth(column, ReceiversPerRow());
    // The header has already taken the new width when this runs, so refusing means setting the old
    // one again. A column without a minimum counts as one that cannot be dragged.
    if (!minimum || g_bAllowLayoutReconfig == 0 || !ReceiverColumnShown(column, ReceiversPerRow())) {
        ApplyWidth(column, oldSize);  // refused
        return;
    }
    // With a minimum of 30, for instance, a drag to 12 puts the header back to 30, and 30 is also
    // the width that may be stored below.
    if (newSize < *minimum) {
        ApplyWidth(column, *minimum);
        newSize = *minimum;
    }
    // Only a drag over a list of two rows or more is kept: with fewer the
    // stored widths stand.
    if (GetItemCount() >= 2 && m_widths[idx(column)] != newSize) {
        m_widths[idx(column)] = newSize;
        tavro::Link<shell::ConsoleDocLink>().SetConfigModified(true);
    }
    RecalcColumnAreas();
}

void ReceiverListCustomListCtrl::RecalcColumnAreas() {
    const int height = viewport()->height();
    // The header's positions include the horizontal scroll. With fewer than two rows the areas are
    // added up from the stored widths instead, starting at 0: widths of 40, 100 and 60 give left
    // edges of 0, 40 and 140.
    if (GetItemCount() >= 2) {
        for (int c = 0; c < kReceiverShownColumns; ++c)
            m_areas[idx(c)] =
                QRect(header()->sectionViewportPosition(c), 0, header()->sectionSize(c), height);
        return;
    }
    int left = 0;
    for (int c = 0; c < kReceiverShownColumns; ++c) {
        m_areas[idx(c)] = QRect(left, 0, m_widths[idx(c)], height);
        left += m_widths[idx(c)];
    }
}

void ReceiverListCustomListCtrl::resizeEvent(QResizeEvent* event) {
    ListCtrl::resizeEvent(event);
    RecalcColumnAreas();
}

void ReceiverListCustomListCtrl::scrollContentsBy(int dx, int dy) {
    // The base class has to scroll first, because the section positions read by the recalculation
    // follow the header's offset.
    ListCtrl::scrollContentsBy(dx, dy);
    RecalcColumnAreas();
}

// --- cursor ------------------------------------------------------------------------

ReceiverGrid ReceiverListCustomListCtrl::Grid() const {
    // Built anew for each question, so the row count and the receivers per row are current. The
    // function reads the cell texts of this list when called, and a cell without text counts as
    // holding no receiver.
    return {GetItemCount(), ReceiversPerRow(),
            [this](int row, int column) { return !GetItemText(row, column).isEmpty(); }};
}

void ReceiverListCustomListCtrl::NotifyCursor() {
    // Stays empty when the cursor's row does not exist, as with the cursor at row 0 of an empty
    // list; the notice is posted all the same.
    std::optional<std::uintptr_t> rowData;
    if (m_cursor.row >= 0 && m_cursor.row < GetItemCount())
        rowData = GetItemData(m_cursor.row);
    if (QWidget* parent = parentWidget())
        shell::PostWindowMessage(parent, WM_RECEIVERLISTCLICK, controlId(),
                                 ReceiverCursorNotice(rowData, m_cursor.column));
}

void ReceiverListCustomListCtrl::SetCellCursor(int row, int column) {
    // A position that the grid rules refuse leaves the cursor alone and posts nothing. Unlike
    // MoveCursor, this function does not scroll the row into view.
    if (!CursorCanBeSet(row, column, Grid()))
        return;
    const int old = m_cursor.row;
    m_cursor = {row, column};
    RedrawRow(old);
    RedrawRow(row);
    NotifyCursor();
}

void ReceiverListCustomListCtrl::MoveCursor(const ReceiverCursor& to) {
    const int old = m_cursor.row;
    m_cursor = to;
    if (QTreeWidgetItem* item = topLevelItem(to.row))
        scrollToItem(item);
    // The old row has to be repainted as well, or its cell would keep the highlight.
    RedrawRow(old);
    RedrawRow(to.row);
    NotifyCursor();
}

void ReceiverListCustomListCtrl::OnDeleteAllItems() {
    // The cursor goes back to the first receiver of the first row.
    m_cursor = {0, 1};
    NotifyCursor();
}

void ReceiverListCustomListCtrl::RedrawRow(int row) {
    // The rectangle is widened to both sides so that the whole strip is repainted, however far the
    // list is scrolled; the surplus lies outside the viewport and does no harm. A row number
    // without an item is skipped.
    if (QTreeWidgetItem* item = topLevelItem(row))
        viewport()->update(visualItemRect(item).adjusted(-header()->offset(), 0, viewport()->width(), 0));
}

void ReceiverListCustomListCtrl::keyPressEvent(QKeyEvent* event) {
    // Uses the same function as the early key route, so an arrow key acts alike whichever way it
    // arrives.
    if (!PreTranslateKeyPress(event))
        ListCtrl::keyPressEvent(event);
}

bool ReceiverListCustomListCtrl::PreTranslateKeyPress(QKeyEvent* event) {
    std::optional<ReceiverCursorKey> key;
    switch (event->key()) {
        case Qt::Key_Left:
            key = ReceiverCursorKey::Left;
            break;
        case Qt::Key_Right:
            key = ReceiverCursorKey::Right;
            break;
        case Qt::Key_Up:
            key = ReceiverCursorKey::Up;
            break;
        case Qt::Key_Down:
            key = ReceiverCursorKey::Down;
            break;
        default:
            return false;
    }
    // Arrow keys move the cell cursor only, and go no further.
    event->accept();
    // No result means that the cursor stays, but the key still counts as handled, so an arrow at
    // the edge of the grid neither scrolls the list nor moves the focus.
    if (const std::optional<ReceiverCursor> to = CursorAfterKey(m_cursor, *key, Grid()))
        MoveCursor(*to);
    return true;
}

int ReceiverListCustomListCtrl::ColumnAt(int x) const {
    for (int c = 0; c < GetColumnCount(); ++c) {
        const int left = header()->sectionViewportPosition(c);
        const int width = header()->sectionSize(c);
        // The right edge is excluded, so neighbours never both match: a column at 40 with a width
        // of 100 covers 40 to 139, and 140 belongs to the next one. A point beyond the last column
        // gives -1.
        if (width > 0 && x >= left && x < left + width)
            return c;
    }
    return -1;
}

void ReceiverListCustomListCtrl::mouseReleaseEvent(QMouseEvent* event) {
    ListCtrl::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint at = event->position().toPoint();
    const QModelIndex index = indexAt(at);
    if (!index.isValid())
        return;
    // The index supplies only the row; the column comes from the header's sections and can be -1.
    // CursorAfterClick decides whether the cell can take the cursor, and without a result nothing
    // moves.
    if (const std::optional<ReceiverCursor> to =
            CursorAfterClick(m_cursor, index.row(), ColumnAt(at.x()), Grid()))
        MoveCursor(*to);
}

void ReceiverListCustomListCtrl::mouseDoubleClickEvent(QMouseEvent* event) {
    // A second click is a click like the first; rows have nothing to open.
    mousePressEvent(event);
}

void ReceiverListCustomListCtrl::focusInEvent(QFocusEvent* event) {
    ListCtrl::focusInEvent(event);
    viewport()->update();
}

// --- cells, tips and drawing -------------------------------------------------------

QRect ReceiverListCustomListCtrl::CellRect(int row, int column) const {
    const QTreeWidgetItem* item = topLevelItem(row);
    if (!item || column < 0 || column >= GetColumnCount())
        return {};
    const QRect visual = visualItemRect(item);
    return QRect(header()->sectionViewportPosition(column), visual.top(), header()->sectionSize(column),
                 visual.height());
}

QString ReceiverListCustomListCtrl::ToolTipAt(const QPoint& point) const {
    const int perRow = ReceiversPerRow();
    // Only the name columns of the receivers in use have a tip. Their areas span the full height,
    // so the tip also appears below the last row.
    for (int k = 0; k < perRow; ++k) {
        if (m_areas[idx(ReceiverNameColumn(k))].contains(point))
            return resources::LoadString(kReceiverCursorToolTip);
    }
    return {};
}

bool ReceiverListCustomListCtrl::viewportEvent(QEvent* event) {
    if (event->type() != QEvent::ToolTip)
        return ListCtrl::viewportEvent(event);
    auto* help = static_cast<QHelpEvent*>(event);
    // The event goes to the viewport, so its position is already in the coordinates of the column
    // areas. An empty text hides a tip that is still showing from another column.
    const QString text = g_ShowTooltips != 0 ? ToolTipAt(help->pos()) : QString();
    if (text.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), text, viewport());
    return true;
}

void ReceiverListCustomListCtrl::drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const {
    // The base class is not called, so neither its selection nor its focus marks are painted;
    // background, text and pictures all come from here.
    const int row = index.row();
    const int perRow = ReceiversPerRow();
    const QPalette& pal = palette();
    painter->save();
    painter->setFont(font());
    const int space = painter->fontMetrics().horizontalAdvance(QLatin1Char(' '));
    for (int c = 0; c < kReceiverShownColumns; ++c) {
        const int width = header()->sectionSize(c);
        if (width <= 0)
            continue;
        const QRect cell(header()->sectionViewportPosition(c), option.rect.top(), width,
                         option.rect.height());
        const bool cursor = m_cursor.row == row && m_cursor.column == c;
        // The Active colours are named explicitly, so the cursor looks the same when the list has
        // lost the focus.
        painter->fillRect(cell, cursor ? pal.color(QPalette::Active, QPalette::Highlight)
                                       : shell::ToQColor(ReceiverRowBackground(row)));
        // Text goes into columns 0, 1, 3 and 5; columns 2, 4 and 6 get only their background here
        // and their picture further down.
        if (c == 0 || c % 2 == 1) {
            painter->setPen(cursor ? pal.color(QPalette::Active, QPalette::HighlightedText)
                                   : shell::ToQColor(kReceiverTextColour));
            painter->save();
            // The clip keeps a long name out of the next cell, and the inner save and restore end
            // it before that cell is painted.
            painter->setClipRect(cell);
            painter->drawText(cell.adjusted(space, 0, 0, 0),
                              Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                              model()->index(row, c).data().toString());
            painter->restore();
        }
    }
    // The status pictures, each over its receiver's status cell.
    if (const PageObjectImageStore* store = PageObjectImageStore::Instance()) {
        // A second pass, after all the backgrounds of the row, so that no cell fill can cover a
        // picture.
        for (int k = 0; k < perRow; ++k) {
            const std::optional<int> status =
                ReceiverStatusFromText(model()->index(row, ReceiverStatusTextColumn(k)).data().toString(), k);
            const int column = ReceiverPictureColumn(k);
            // A text that yields no status, or a column without width, leaves the cell with its
            // background alone.
            if (!status || header()->sectionSize(column) <= 0)
                continue;
            const ReceiverStatusLook look = ReceiverStatusPicture(*status);
            const QRect cell(header()->sectionViewportPosition(column), option.rect.top(),
                             header()->sectionSize(column), option.rect.height());
            const QRect target = ReceiverPictureRect(GdiRect::fromQRect(cell), look.shiftLeft).toQRect();
            store->Get(look.picture).draw(*painter, QRectF(target));
        }
    }
    painter->restore();
}
