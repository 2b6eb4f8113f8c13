/*
 * Keeps the mark, data word and enabled flag of a row inside its QListWidgetItem, so the accessors
 * are lookups by row. Mouse handlers ask CheckFromPoint which row was hit and whether the
 * check-box zone was meant; the base class then advances the mark with NextCheck and leaves
 * selection to QListWidget. The derived handlers run in front of these: they hold back clicks on
 * disabled rows, post the click message and then call the base handler, which toggles under an
 * automatic style only.
 */
#include "dialogs/ui/manual_check_list_box.h"

#include "shell/ui/focus_moves.h"
#include "shell/window_message.h"

#include <QtGui/QHelpEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionViewItem>
#include <QtWidgets/QToolTip>

namespace {
constexpr int kItemDataRole = Qt::UserRole + 1;
// Points this far right of the drawn box still count as inside it.
constexpr int kCheckBoxSlack = 2;

Qt::CheckState ToCheckState(int state) {
    // A number other than 1 or 2 counts as unchecked, so a state of 7 clears the mark.
    return state == 1 ? Qt::Checked : state == 2 ? Qt::PartiallyChecked : Qt::Unchecked;
}
}  // namespace

// ---- CCheckListBox

CCheckListBox::CCheckListBox(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
}

bool CCheckListBox::SetCheckStyle(int style) {
    // The accepted values are 2, 3, 5 and 6; a plain range test would also let 4 through.
    if (style != BS_CHECKBOX && style != BS_AUTOCHECKBOX && style != BS_3STATE && style != BS_AUTO3STATE)
        return false;
    m_nCheckStyle = style;
    return true;
}

int CCheckListBox::AddString(const QString& text) {
    // The check box is drawn from the check-state data; without the user-checkable
    // flag the item view never toggles it by itself.
    auto* entry = new QListWidgetItem(text);
    entry->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    entry->setData(Qt::CheckStateRole, Qt::Unchecked);
    entry->setData(kItemDataRole, 0u);
    addItem(entry);
    // The last row is the new item only as long as the list is not sorted.
    return count() - 1;
}

QString CCheckListBox::GetText(int index) const {
    const QListWidgetItem* entry = item(index);
    // item() gives null for a row out of range; the accessors here rely on that instead of
    // checking the index themselves.
    return entry ? entry->text() : QString();
}

bool CCheckListBox::SetItemData(int index, quint32 value) {
    QListWidgetItem* entry = item(index);
    if (!entry)
        return false;
    entry->setData(kItemDataRole, value);
    return true;
}

quint32 CCheckListBox::GetItemData(int index) const {
    const QListWidgetItem* entry = item(index);
    // A new item also holds 0, so the result does not tell a missing row from one whose word was
    // never set.
    return entry ? entry->data(kItemDataRole).toUInt() : 0;
}

void CCheckListBox::SetCheck(int index, int state) {
    // The check style is not consulted: state 2 is stored in a two-state list as well, and the
    // next toggle there turns it into 0.
    if (QListWidgetItem* entry = item(index))
        entry->setData(Qt::CheckStateRole, ToCheckState(state));
}

int CCheckListBox::GetCheck(int index) const {
    const QListWidgetItem* entry = item(index);
    if (!entry)
        return 0;
    switch (entry->data(Qt::CheckStateRole).value<Qt::CheckState>()) {
        case Qt::Checked:
            return 1;
        case Qt::PartiallyChecked:
            return 2;
        default:
            return 0;
    }
}

void CCheckListBox::Enable(int index, bool enabled) {
    // Only the enabled bit changes; the mark, the data word and the selectable flag stay as they
    // are.
    if (QListWidgetItem* entry = item(index))
        entry->setFlags(enabled ? entry->flags() | Qt::ItemIsEnabled : entry->flags() & ~Qt::ItemIsEnabled);
}

bool CCheckListBox::IsEnabled(int index) const {
    const QListWidgetItem* entry = item(index);
    return entry && (entry->flags() & Qt::ItemIsEnabled);
}

int CCheckListBox::GetCaretIndex() const {
    return currentRow();
}

bool CCheckListBox::GetSel(int index) const {
    const QListWidgetItem* entry = item(index);
    return entry && entry->isSelected();
}

void CCheckListBox::SetSel(int index, bool selected) {
    if (QListWidgetItem* entry = item(index))
        entry->setSelected(selected);
}

QRect CCheckListBox::CheckBoxRect(int index) const {
    QListWidgetItem* entry = item(index);
    if (!entry)
        return {};
    // The style computes the box from the same kind of option it draws with, so hit testing
    // follows the look in use. The row's rectangle and the check-indicator feature must be set
    // before the query, because the style places the box from them.
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = visualItemRect(entry);
    option.text = entry->text();
    option.features |= QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    option.checkState = ToCheckState(GetCheck(index));
    return style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, this);
}

int CCheckListBox::CheckFromPoint(const QPoint& point, bool* inCheckBox) const {
    // Cleared first, so that the caller reads a valid false when no row is hit.
    if (inCheckBox)
        *inCheckBox = false;
    QListWidgetItem* entry = itemAt(point);
    if (!entry)
        return -1;
    const int index = row(entry);
    if (inCheckBox) {
        // The zone starts at the row's left edge, not at the box. With a row starting at 0 and a
        // box ending at x = 15, points 0 to 17 count and 18 does not. Height needs no test, as
        // itemAt has already placed the point in the row.
        const QRect box = CheckBoxRect(index);
        const QRect itemRect = visualItemRect(entry);
        *inCheckBox = point.x() >= itemRect.left() && point.x() <= box.right() + kCheckBoxSlack;
    }
    return index;
}

int CCheckListBox::NextCheck(int index) const {
    const int state = GetCheck(index);
    // Three-state marks run 0, 1, 2 and back to 0, since (2 + 1) % 3 is 0. In a two-state list
    // anything but 0 goes to 0.
    if (m_nCheckStyle == BS_AUTO3STATE || m_nCheckStyle == BS_3STATE)
        return (state + 1) % 3;
    return state == 0 ? 1 : 0;
}

void CCheckListBox::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && !IsManualCheckStyle()) {
        bool inCheckBox = false;
        const int index = CheckFromPoint(event->position().toPoint(), &inCheckBox);
        if (index >= 0 && inCheckBox && IsEnabled(index))
            SetCheck(index, NextCheck(index));
    }
    // Runs after the toggle, so code that reacts to the selection change already reads the new
    // mark.
    QListWidget::mousePressEvent(event);
}

void CCheckListBox::mouseDoubleClickEvent(QMouseEvent* event) {
    // A fast second click on a check box is a click of its own.
    if (event->button() == Qt::LeftButton && !IsManualCheckStyle()) {
        bool inCheckBox = false;
        const int index = CheckFromPoint(event->position().toPoint(), &inCheckBox);
        if (index >= 0 && inCheckBox && IsEnabled(index))
            SetCheck(index, NextCheck(index));
    }
    QListWidget::mouseDoubleClickEvent(event);
}

void CCheckListBox::keyPressEvent(QKeyEvent* event) {
    const int caret = GetCaretIndex();
    if (event->key() == Qt::Key_Space && caret >= 0 && !IsManualCheckStyle()) {
        if (IsEnabled(caret))
            SetCheck(caret, NextCheck(caret));
        // Space is used up even on a disabled caret item, which keeps QListWidget from selecting
        // with it.
        event->accept();
        return;
    }
    QListWidget::keyPressEvent(event);
}

// ---- ManualCCheckListBox

ManualCCheckListBox::ManualCCheckListBox(bool enableToolTips, QWidget* parent)
    : CCheckListBox(parent), m_bEnableToolTips(enableToolTips) {}

QObject* ManualCCheckListBox::NotifyTarget() const {
    // Null when no target is set and the list has no parent. The list does not own the target,
    // which must outlive its use here.
    return m_pNotifyTarget ? m_pNotifyTarget : parentWidget();
}

void ManualCCheckListBox::PostClick(int index) {
    // OnLButtonDown calls this before the base class toggles an automatic mark. The parent reads
    // the new mark because the message is posted and arrives after the handler has finished.
    shell::PostWindowMessage(NotifyTarget(), WM_CHECKLISTCLICK, controlId(), index);
}

bool ManualCCheckListBox::OnLButtonDown(QMouseEvent* event) {
    shell::MoveFocus(this, Qt::MouseFocusReason);
    if (NotifyTarget()) {
        bool inCheckBox = false;
        const int index = CheckFromPoint(event->position().toPoint(), &inCheckBox);
        // Returning before the base handler keeps the selection and the caret where they were.
        if (index >= 0 && !IsEnabled(index)) {
            event->accept();
            return false;
        }
        if (index >= 0 && inCheckBox)
            PostClick(index);
    }
    // Selects the row and, with an automatic style, toggles the mark; a press beside the box has
    // posted nothing and only selects.
    CCheckListBox::mousePressEvent(event);
    return true;
}

void ManualCCheckListBox::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        CCheckListBox::mousePressEvent(event);
        return;
    }
    OnLButtonDown(event);
}

void ManualCCheckListBox::mouseDoubleClickEvent(QMouseEvent* event) {
    bool inCheckBox = false;
    const int index = CheckFromPoint(event->position().toPoint(), &inCheckBox);
    // The second press on a box is handled as a full new press. With an automatic two-state style
    // two fast clicks take the mark from 0 to 1 and back to 0, and two messages are posted.
    if (event->button() == Qt::LeftButton && index >= 0 && inCheckBox) {
        OnLButtonDown(event);
        return;
    }
    if (index >= 0 && !IsEnabled(index)) {
        event->accept();
        return;
    }
    CCheckListBox::mouseDoubleClickEvent(event);
}

void ManualCCheckListBox::keyPressEvent(QKeyEvent* event) {
    const int caret = GetCaretIndex();
    if (event->key() != Qt::Key_Space || caret < 0) {
        CCheckListBox::keyPressEvent(event);
        return;
    }
    if (!IsManualCheckStyle()) {
        // The base toggles the mark; the parent hears of it like of a click, so
        // that what it keeps follows the marks it shows.
        const bool enabled = IsEnabled(caret);
        CCheckListBox::keyPressEvent(event);
        if (enabled)
            PostClick(caret);
        return;
    }
    if (IsMultipleSelection()) {
        if (IsEnabled(caret)) {
            // The click also removes the selection, so repeated Space presses alternate: select,
            // click and deselect, select again.
            const bool selected = GetSel(caret);
            if (selected)
                PostClick(caret);
            SetSel(caret, !selected);
        } else {
            SetSel(caret, false);
        }
    } else if (IsEnabled(caret)) {
        // In single selection the caret item is clicked at once and the selection is not touched.
        PostClick(caret);
    }
    event->accept();
}

int ManualCCheckListBox::OnToolHitTest(const QPoint& point) const {
    QListWidgetItem* entry = itemAt(point);
    if (!entry || !visualItemRect(entry).isValid())
        return -1;
    return row(entry);
}

QString ManualCCheckListBox::ToolTipText(int index) const {
    return GetText(index).left(kToolTipLength);
}

bool ManualCCheckListBox::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip && m_bEnableToolTips) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int index = OnToolHitTest(help->pos());
        const QString text = index >= 0 ? ToolTipText(index) : QString();
        // Without text, a tip left over from another row must go away.
        if (text.isEmpty()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            // The tip is tied to the row's rectangle and disappears when the pointer leaves it, so
            // the next row can show its own.
            QToolTip::showText(help->globalPos(), text, viewport(), visualItemRect(item(index)));
        }
        return true;
    }
    return CCheckListBox::viewportEvent(event);
}
