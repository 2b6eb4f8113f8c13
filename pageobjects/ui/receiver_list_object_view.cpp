/*
 * Shows one receiver-list record as a page object: a list of channels with their receivers, plus
 * two buttons that act on the receiver under the list's cell cursor. A cursor notice from the list
 * is turned into a cell number in m_nCurrentCell, and button states and press messages derive from
 * that cell. Record changes arrive as codes and end in a repaint, a rewrite of a single cell or a
 * rebuild of the rows. A rebuild forgets the current cell, so it ends a held press first. The
 * children are placed from m_rects, which must be recomputed before MoveChildren runs.
 */
#include "pageobjects/ui/receiver_list_object_view.h"

#include "console/channel_interface_data.h"
#include "console/channel_object_dbase.h"
#include "console/console_state.h"
#include "console/msg.h"
#include "console/msg_types.h"
#include "console/receiver_list_dbase.h"
#include "console/resource_dbase.h"
#include "foundation/syserrx.h"
#include "pageobjects/ui/metafile_button.h"
#include "pageobjects/ui/page_object_image_store.h"
#include "pageobjects/ui/receiver_list_ctrl.h"
#include "pageobjects/ui/view_resize_grip.h"
#include "resources/string_table.h"
#include "shell/page_coordinate_scaler.h"
#include "shell/ui/color_ref.h"
#include "shell/ui/focus_moves.h"
#include "shell/ui/resource_page.h"
#include "shell/window_message.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>

using namespace pageobjects;

// kTypeCode is taken from RT_RECEIVER_LIST; the build stops here if that value moves, since
// ReadLayout looks up records by it.
static_assert(ReceiverListObjectView::kTypeCode == 135);

namespace {

bool IsArrowKey(int key) {
    return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
}

}  // namespace

ReceiverListObjectView::ReceiverListObjectView(QWidget* parentPage) : NubraPageObject(parentPage) {
    Initialize(nullptr);
}

ReceiverListObjectView::ReceiverListObjectView(QWidget* parentPage, ReceiverListObjectDbase* record)
    : NubraPageObject(parentPage) {
    Initialize(record);
}

// The view count is lowered only while it is above zero, so it cannot go negative. The buttons are
// deleted and their pointers cleared here; the list and the grip are left to their parent.
ReceiverListObjectView::~ReceiverListObjectView() {
    if (PageObjectDbase* record = Record(); record && record->m_nViewCount > 0)
        --record->m_nViewCount;
    delete m_pForceVote;
    m_pForceVote = nullptr;
    delete m_pDisable;
    m_pDisable = nullptr;
}

// Shared by both constructors. The children are created first because binding and layout work on
// them, and the view is shown only after it has its geometry.
void ReceiverListObjectView::Initialize(ReceiverListObjectDbase* record) {
    // Qt then leaves the background unerased, so paintEvent has to fill the view's area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    SetTypeCode(kTypeCode);
    m_list = new ReceiverListCustomListCtrl(this);
    m_list->setControlId(kListId);
    m_list->installEventFilter(this);
    m_list->raise();
    // Both buttons start disabled with the matching picture, as no cell is current yet. The event
    // filter brings their Tab, arrow and tooltip events to this view.
    const auto makeButton = [this](int id, int caption, PageObjectPictureId picture) {
        auto* button = new MetafileButton(true, this);
        button->setText(resources::LoadString(caption));
        button->setControlId(id);
        *button->m_pHoldOff = kButtonHoldOffMs;
        button->SetPicture(StorePicture(picture));
        button->setEnabled(false);
        button->installEventFilter(this);
        return button;
    };
    m_pForceVote = makeButton(kForceVoteId, kReceiverForceVoteText, PIC_forcevotetxdisabled);
    m_pDisable = makeButton(kDisableId, kReceiverDisableText, PIC_disablebtndisabled);
    setTabOrder(m_list, m_pForceVote);
    setTabOrder(m_pForceVote, m_pDisable);
    m_pGrip = new ViewResizeGrip(this);
    // Passed as a function rather than a number because the limit depends on column 0's width and
    // the button rectangles, which change after construction.
    m_pGrip->SetMinimumSize([this] { return MinimumTrackSize(); });
    BindAndCount(record);
    RecalcLayout();
    SetLayoutAllowed(g_bAllowLayoutReconfig != 0);
    ShowWithTags();
}

// Gives null both for an unbound view and for a record of another class; the callers in this file
// test for it.
ReceiverListObjectDbase* ReceiverListObjectView::Receivers() const {
    return dynamic_cast<ReceiverListObjectDbase*>(Record());
}

// --- configuration file ------------------------------------------------------------

bool ReceiverListObjectView::LoadLayout(TextLineReader& file, int sectionKind) {
    if (sectionKind != kSectionKind)
        return false;
    ReadLayout(file);
    // ReadLayout returns no result, so a bound record afterwards is the test of success.
    ReceiverListObjectDbase* record = Receivers();
    if (!record)
        return false;
    RefreshList();
    ++record->m_nViewCount;
    return true;
}

void ReceiverListObjectView::ReadLayout(TextLineReader& file) {
    QString line;
    if (!TAVRO_VERIFY(file.ReadString(line)))
        return;
    const ScannedReceiverPlacement scanned = ScanReceiverListPlacement(line);
    // A line without numbers, or with too few for a position, leaves the binding, position, size
    // and widths as they were.
    if (!TAVRO_VERIFY(scanned.numbersRead > 0) || !scanned.HasPosition())
        return;
    const ReceiverListPlacement& placement = scanned.placement;
    // A record that is already bound stays bound, and the object number in the line is then
    // ignored.
    if (!Record()) {
        // The record lookup takes a 16-bit id.
        if (placement.objectNumber < 0 || placement.objectNumber > 0xFFFF)
            return;
        auto* record = dynamic_cast<ReceiverListObjectDbase*>(
            g_resourceDbase.GetRecord(kTypeCode, placement.objectNumber));
        if (!record)
            return;
        BindRecord(record);
    }
    SetLogicalPosition(placement.positionMm);
    if (const std::optional<QSize> size = scanned.WindowSize())
        resize(*size);
    // Size and widths are applied independently, so a line lacking either keeps the current value
    // for it.
    if (const std::optional<ReceiverColumnWidths> widths = scanned.Widths())
        m_list->SetColumnWidths(*widths);
    UpdateView(RECVLIST_UPD_ALL);
}

void ReceiverListObjectView::WriteLayout(TextLineWriter& file) {
    const QString name = SectionName();
    // Without a section name neither the heading nor the placement line is written, so no
    // placement line is left without its heading.
    if (name.isEmpty())
        return;
    // For a name X and section 1050 this gives "[DB_X_0 - 1050]".
    file.WriteString(QStringLiteral("[DB_%1_0 - %2]\n").arg(name).arg(SectionId()));
    const QPoint at = GetLogicalPosition();
    ReceiverListPlacement placement;
    placement.objectNumber = GetObjectId();
    placement.positionMm = at;
    // The corner is the logical position plus the widget's size, taken without scaling: position
    // (10, 20) with a 400 x 300 widget gives (410, 320). ReadLayout likewise passes the size it
    // reads to resize() unscaled.
    placement.farCorner = at + QPoint(width(), height());
    placement.widths = m_list->GetColumnWidths();
    file.WriteString(FormatReceiverListPlacement(placement));
}

// --- layout ------------------------------------------------------------------------

void ReceiverListObjectView::RecalcLayout() {
    const int perRow = ReceiverListCustomListCtrl::ReceiversPerRow();
    // Size and position start in millimetres and are converted with the same page zoom, so the
    // view keeps its proportions and place when the zoom changes.
    QSize size(perRow > 1 ? kReceiverListWideWidthMm : kReceiverListWidthMm, kReceiverListHeightMm);
    QPoint position = GetLogicalPosition();
    if (TAVRO_VERIFY(g_pPageScaler)) {
        g_pPageScaler->MmToPixelsForObject(PageZoom(), size);
        g_pPageScaler->MmToPixelsForObject(PageZoom(), position);
    }
    setGeometry(QRect(position, size));
    // This must follow setGeometry, because the inner rectangle is measured on the new size. The
    // rectangles are laid out afresh here, replacing whatever resizeEvent derived from the old
    // ones.
    m_rects = ReceiverListLayout(GdiRect::fromQRect(GetInnerClientRect()));
    MoveChildren();
    update();
}

void ReceiverListObjectView::resizeEvent(QResizeEvent* event) {
    NubraPageObject::resizeEvent(event);
    // Derives the new rectangles from the previous ones, unlike RecalcLayout, so m_rects is both
    // input and result.
    m_rects = ReceiverListResized(m_rects, GdiRect::fromQRect(GetInnerClientRect()));
    MoveChildren();
}

// The null checks let this run when a child does not exist, as the destructor clears the button
// pointers.
void ReceiverListObjectView::MoveChildren() {
    if (m_list)
        m_list->setGeometry(m_rects[kRecvRectList].toQRect());
    if (m_pForceVote)
        m_pForceVote->setGeometry(m_rects[kRecvRectForceVote].toQRect());
    if (m_pDisable)
        m_pDisable->setGeometry(m_rects[kRecvRectDisable].toQRect());
}

QSize ReceiverListObjectView::MinimumTrackSize() const {
    // The part of the view outside its inner area: a view 200 wide with an inner width of 190 has
    // a frame of 10. Of the list's columns only column 0 counts towards the minimum.
    const QSize frame = size() - GetInnerClientRect().size();
    const GdiRect& button = m_rects[kRecvRectForceVote];
    return ReceiverListMinimumSize(frame, button.width(), button.height(), m_list->GetColumnWidth(0),
                                   m_list->header()->height(), m_rects[kRecvRectTitle].height());
}

void ReceiverListObjectView::SetLayoutAllowed(bool allowed) {
    // The view is repainted only when the grip answers true, while the list is told in either
    // case.
    if (m_pGrip && m_pGrip->SetEnabled(allowed))
        update();
    if (m_list)
        m_list->SetLayoutAllowed(allowed);
}

// --- record changes ----------------------------------------------------------------

void ReceiverListObjectView::OnRecordChanged(int changeCode, int extra) {
    // For the two cell codes extra is a cell number. They are kept away from RefreshList because a
    // rebuild would release a held button and put the cursor back on the first row.
    switch (changeCode) {
        case RECVLIST_UPD_CELL:
            UpdateReceiverCell(extra);
            break;
        case RECVLIST_UPD_CELL_STATE:
            UpdateReceiverCellState(extra);
            break;
        default:
            UpdateView(changeCode);
            break;
    }
}

void ReceiverListObjectView::UpdateView(int changeCode) {
    // Background, title and label need only a repaint, since paintEvent reads the colours and the
    // name anew. The cell codes fall to the default and do nothing here, as this method receives
    // no cell number.
    switch (changeCode) {
        case RECVLIST_UPD_BACKGROUND:
        case RECVLIST_UPD_TITLE:
        case RECVLIST_UPD_LABEL:
            update();
            break;
        case RECVLIST_UPD_REFRESH:
            RefreshList();
            break;
        case RECVLIST_UPD_ALL:
            update();
            RefreshList();
            break;
        default:
            break;
    }
}

void ReceiverListObjectView::RefreshList() {
    // The back-end hears the release of a held button before its receiver may go.
    if (HeldButton() != 0)
        OnButtonReleased(HeldButton());
    // Cleared only after the release above, because OnButtonReleased still runs UpdateButtons on
    // the current cell.
    m_nCurrentCell = -1;
    m_list->setUpdatesEnabled(false);
    TAVRO_VERIFY(m_list->DeleteAllItems());
    m_list->ApplyReceiversPerRow();
    std::vector<ReceiverListRow> rows;
    const ReceiverListObjectDbase* record = Receivers();
    if (record) {
        std::vector<ReceiverListChannel> channels;
        for (int i = 0; i < record->GetChannelCount(); ++i) {
            // With true the first argument is an index below GetChannelCount(); the calls with
            // false pass a channel id. An index without a channel is skipped and adds no row.
            const ChannelObjectDbase* channel = record->FindChannel(i, true);
            if (!channel)
                continue;
            channels.push_back(
                {channel->GetId(), channel->GetName(), channel->GetCurrentInterface()->m_votingReceivers});
        }
        rows = BuildReceiverRows(channels, ReceiverListCustomListCtrl::ReceiversPerRow());
    }
    for (const ReceiverListRow& row : rows) {
        // The item data packs the position of the row's first receiver with the channel id.
        // WriteCell finds a cell's row through this value, so a row with wrong data would miss its
        // updates.
        const int at = m_list->InsertItem(m_list->GetItemCount(), row.channelName,
                                          ReceiverRowItemData(row.firstPosition, row.channel));
        for (int k = 0; k < row.count; ++k) {
            const int cell = row.cells[static_cast<std::size_t>(k)];
            TAVRO_VERIFY(m_list->SetItemText(at, ReceiverNameColumn(k), record->GetCellName(cell)));
            // The status is kept as number text, and WriteCell compares against this text to see
            // whether it changed.
            TAVRO_VERIFY(m_list->SetItemText(at, ReceiverStatusTextColumn(k),
                                             QString::number(record->GetCellStatus(cell))));
        }
    }
    m_list->setUpdatesEnabled(true);
    m_list->viewport()->update();
    // An empty list has no cell to put the cursor on, so the buttons are updated directly with
    // m_nCurrentCell still at -1. Otherwise the current cell is set again by OnListNotify.
    if (m_list->GetItemCount() > 0)
        m_list->SetCellCursor(0, 1);
    else
        UpdateButtons();
}

// Goes from the cell to its channel and position, then to a row and a place within that row, and
// writes only texts that differ. It returns false both when the cell is not in the list and when
// its texts are already right.
bool ReceiverListObjectView::WriteCell(int cell, bool statusOnly) {
    const ReceiverListObjectDbase* record = Receivers();
    if (!record)
        return false;
    const int channelId = record->GetCellChannel(cell);
    if (channelId < 0) {
        // A cell without a channel trips the check only on a full update; a status update for it
        // is dropped quietly.
        if (!statusOnly)
            TAVRO_VERIFY(channelId >= 0);
        return false;
    }
    const int position = record->GetCellPosition(cell);
    if (!record->ContainsChannel(channelId) || position > kMaxReceiverListPosition)
        return false;
    // A cell of another interface than the channel's current one is not in the list.
    const ChannelObjectDbase* channel = record->FindChannel(channelId, false);
    if (!channel || channel->GetReceiverCell(position) != cell)
        return false;
    // Collected from the list as it stands, so the search matches the rows now shown rather than
    // the record's order.
    std::vector<std::uintptr_t> itemData;
    for (int row = 0; row < m_list->GetItemCount(); ++row)
        itemData.push_back(m_list->GetItemData(row));
    const std::optional<ReceiverPlace> place =
        FindReceiverPlace(itemData, channelId, position, ReceiverListCustomListCtrl::ReceiversPerRow());
    if (!place)
        return false;
    bool changed = false;
    // Writing status "3" over "3" leaves changed at false, and the list is then not repainted.
    const auto write = [&](int column, const QString& text) {
        if (m_list->GetItemText(place->row, column) == text)
            return;
        TAVRO_VERIFY(m_list->SetItemText(place->row, column, text));
        changed = true;
    };
    if (!statusOnly)
        write(ReceiverNameColumn(place->k), record->GetCellName(cell));
    write(ReceiverStatusTextColumn(place->k), QString::number(record->GetCellStatus(cell)));
    if (changed)
        m_list->viewport()->update();
    return changed;
}

// The result of WriteCell is ignored on purpose: the permissions behind the buttons can change
// while name and status stay the same, so the current cell refreshes the buttons either way.
void ReceiverListObjectView::UpdateReceiverCell(int cell) {
    WriteCell(cell, false);
    if (cell == m_nCurrentCell)
        UpdateButtons();
}

void ReceiverListObjectView::UpdateReceiverCellState(int cell) {
    WriteCell(cell, true);
    if (cell == m_nCurrentCell)
        UpdateButtons();
}

// --- cursor and buttons ------------------------------------------------------------

void ReceiverListObjectView::OnListNotify(qintptr notice) {
    const std::optional<ReceiverNotice> decoded = DecodeReceiverNotice(notice);
    const ReceiverListObjectDbase* record = Receivers();
    // An undecodable notice, or one arriving without record or buttons, leaves the current cell
    // untouched.
    if (!decoded || !record || !m_pForceVote || !m_pDisable)
        return;
    if (record->ContainsChannel(decoded->channel)) {
        const ChannelObjectDbase* channel = record->FindChannel(decoded->channel, false);
        // The notice names a channel and a position, so the cell number is looked up in the
        // channel. Moving the cursor does not redirect a held press, which keeps its own copy of
        // the cell.
        m_nCurrentCell = channel ? channel->GetReceiverCell(decoded->position) : -1;
        UpdateButtons();
        return;
    }
    m_nCurrentCell = -1;
    // With a channel the record does not contain there is no cell to judge, so both buttons are
    // switched off without consulting the button rules.
    DisableButtons();
}

void ReceiverListObjectView::DisableButtons() {
    const QWidget* focus = QApplication::focusWidget();
    // The focus goes to the list before the buttons are disabled; Qt would otherwise take it off
    // the disabled button and pass it along the tab chain.
    if (focus == m_pForceVote || focus == m_pDisable)
        shell::MoveFocus(m_list);
    m_pForceVote->SetPicture(StorePicture(PIC_forcevotetxdisabled));
    m_pForceVote->setEnabled(false);
    m_pDisable->SetPicture(StorePicture(PIC_disablebtndisabled));
    m_pDisable->setEnabled(false);
}

// Picture and enabled state change together so that they cannot disagree; Keep touches neither.
void ReceiverListObjectView::ApplyButtonChange(MetafileButton* button, ReceiverButtonChange change,
                                               PageObjectPictureId enabledPicture,
                                               PageObjectPictureId disabledPicture) {
    switch (change) {
        case ReceiverButtonChange::Enable:
            button->SetPicture(StorePicture(enabledPicture));
            button->setEnabled(true);
            break;
        case ReceiverButtonChange::Disable:
            if (QApplication::focusWidget() == button)
                shell::MoveFocus(m_list);
            button->SetPicture(StorePicture(disabledPicture));
            button->setEnabled(false);
            break;
        case ReceiverButtonChange::Keep:
            break;
    }
}

void ReceiverListObjectView::UpdateButtons() {
    const ReceiverListObjectDbase* record = Receivers();
    if (!record || !m_pForceVote || !m_pDisable)
        return;
    // Permission, status and whether the button is down go into the rules, which answer Enable,
    // Disable or Keep for each button separately.
    const int status = record->GetCellStatus(m_nCurrentCell);
    ApplyButtonChange(m_pForceVote,
                      ForceVoteButtonChange(record->GetCellForceVoteAllowed(m_nCurrentCell) != 0, status,
                                            m_pForceVote->isDown()),
                      PIC_forcevotetx, PIC_forcevotetxdisabled);
    // Despite its name, PIC_disabled is the picture of the Disable button while it is enabled;
    // PIC_disablebtndisabled belongs to its disabled state.
    ApplyButtonChange(
        m_pDisable,
        DisableButtonChange(record->GetCellDisableAllowed(m_nCurrentCell) != 0, status, m_pDisable->isDown()),
        PIC_disabled, PIC_disablebtndisabled);
}

void ReceiverListObjectView::OnButtonPressed(int id) {
    if (HeldButton() != 0)
        return;  // one press at a time
    if (id != kForceVoteId && id != kDisableId) {
        syserr::Log(__FILE__, __LINE__, QStringLiteral("Unexpected Button Id Value=%1").arg(id));
        return;
    }
    // The back-end hears the release of the cell it heard pressed, also when the
    // list goes away while the button is held. The list takes no part in the
    // press state the other page objects share.
    const int action = id == kForceVoteId ? kReceiverActionForceVote : kReceiverActionDisable;
    // The cell and the action are copied at the press. If cell 12 is pressed and the cursor then
    // moves to cell 15, the release still names 12. When no payload can be built, nothing is sent.
    const auto send = [cell = m_nCurrentCell, action](bool pressed) {
        return [cell, action, pressed](PageObjectDbase*) {
            if (const std::optional<QByteArray> payload = ReceiverCellPayload(cell, action, pressed))
                Msg(PCCOP_RECEIVER_CELL, *payload).Send();
        };
    };
    TakePress(id, send(true), send(false), SharedPress::No);
}

void ReceiverListObjectView::OnButtonReleased(int id) {
    // Only the held button's release ends the press: the back-end hears the
    // release of what it heard pressed.
    if (!EndPress(id)) {
        // A known button whose press has already ended, for example through RefreshList, is
        // ignored quietly; only an unknown id is logged.
        if (id != kForceVoteId && id != kDisableId)
            syserr::Log(__FILE__, __LINE__, QStringLiteral("Unexpected Button Id Value=%1").arg(id));
        return;
    }
    // The button rules depend on the held state, so they are applied again once the press is over.
    UpdateButtons();
}

qintptr ReceiverListObjectView::OnChildKillFocus(qintptr childId, qintptr lParam) {
    const qintptr result = NubraPageObject::OnChildKillFocus(childId, lParam);
    // A held button that loses the focus is let go.
    MetafileButton* button =
        childId == kForceVoteId ? m_pForceVote : (childId == kDisableId ? m_pDisable : nullptr);
    // The view's held id and the button's own pressed flag must both agree, so a button that is
    // not held can lose the focus without sending a release.
    if (button && HeldButton() == childId && button->m_bPressed) {
        button->OnRelease();
        button->setDown(false);
    }
    return result;
}

void ReceiverListObjectView::FocusChild() {
    // hasFocus() is false while the list or a button has the focus, so the view is raised only
    // when it holds the focus itself.
    if (hasFocus())
        raise();
}

// --- keys, messages and tips -------------------------------------------------------

bool ReceiverListObjectView::HandleTab(QObject* from, bool backwards) {
    using S = ReceiverTabStop;
    // Any source other than the three children counts as the view itself.
    S at = S::View;
    if (from == m_list)
        at = S::List;
    else if (from == m_pForceVote)
        at = S::ForceVote;
    else if (from == m_pDisable)
        at = S::Disable;
    // Tested first so that the isEnabled() calls below are not made on a null button.
    const bool buttons = m_pForceVote && m_pDisable;
    const S to = NextReceiverTabStop(at, backwards, buttons, buttons && m_pForceVote->isEnabled(),
                                     buttons && m_pDisable->isEnabled());
    switch (to) {
        case S::List:
            shell::MoveFocus(m_list, Qt::TabFocusReason);
            break;
        case S::ForceVote:
            shell::MoveFocus(m_pForceVote, Qt::TabFocusReason);
            break;
        case S::Disable:
            shell::MoveFocus(m_pDisable, Qt::TabFocusReason);
            break;
        case S::View:
            shell::MoveFocus(this, Qt::TabFocusReason);
            break;
    }
    // Reports the key as handled, which keeps Qt from moving the focus a second time.
    return true;
}

bool ReceiverListObjectView::event(QEvent* event) {
    if (shell::WindowMessage* message = shell::WindowMessage::from(event)) {
        // Button messages carry the button id in wParam, while the list's notice travels in lParam
        // for OnListNotify to decode.
        switch (message->message()) {
            case WM_BUTTONPRESSED:
                OnButtonPressed(static_cast<int>(message->wParam()));
                return true;
            case WM_BUTTONRELEASED:
                OnButtonReleased(static_cast<int>(message->wParam()));
                return true;
            case WM_RECEIVERLISTCLICK:
                OnListNotify(message->lParam());
                return true;
            default:
                break;
        }
    }
    // Caught here because QWidget::event uses Tab for its own focus change before keyPressEvent
    // would see it. Shift+Tab may arrive as Backtab or as Tab with the Shift modifier, and both go
    // backwards.
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
            return HandleTab(this, key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier));
    }
    if (event->type() == QEvent::ToolTip)
        return AnswerToolTip(event, this);
    return NubraPageObject::event(event);
}

bool ReceiverListObjectView::PreTranslateKeyPress(QKeyEvent* event) {
    const QWidget* focus = QApplication::focusWidget();
    return IsArrowKey(event->key()) && focus && (focus == m_pForceVote || focus == m_pDisable);
}

bool ReceiverListObjectView::eventFilter(QObject* watched, QEvent* event) {
    const bool button = watched == m_pForceVote || watched == m_pDisable;
    if (watched != m_list && !button)
        return NubraPageObject::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
            return HandleTab(watched,
                             key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier));
        // QAbstractButton moves the focus on arrow keys, so they are swallowed for the buttons.
        // For the list they pass on.
        if (button && IsArrowKey(key->key()))
            return true;
    }
    if (button && event->type() == QEvent::ToolTip)
        return AnswerToolTip(event, static_cast<QWidget*>(watched));
    return NubraPageObject::eventFilter(watched, event);
}

// The point must be in this view's coordinates, as geometry() is relative to the parent. Elsewhere
// the text is empty.
QString ReceiverListObjectView::ToolTipAt(const QPoint& point) const {
    if (m_pForceVote && m_pForceVote->geometry().contains(point))
        return resources::LoadString(kReceiverForceVoteText);
    if (m_pDisable && m_pDisable->geometry().contains(point))
        return resources::LoadString(kReceiverDisableText);
    return {};
}

// --- painting ----------------------------------------------------------------------

void ReceiverListObjectView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The inner area is filled first, then the title band over it, then the name on the band.
    painter.fillRect(m_rects[kRecvRectInner].toQRect(),
                     shell::ToQColor(g_ColorSettings[RECEIVER_LIST_BACKGROUND_COL]));
    painter.fillRect(m_rects[kRecvRectTitle].toQRect(),
                     shell::ToQColor(g_ColorSettings[RECEIVER_LIST_TITLE_COL]));
    QString name;
    if (GetObjectName(name)) {
        const QRect label = m_rects[kRecvRectLabel].toQRect();
        painter.setPen(shell::ToQColor(g_ColorSettings[RECEIVER_LIST_TEXT_COL]));
        // Without a fitting font the painter keeps the one it has.
        if (QFont* font = CreateFittingFont(label, name))
            painter.setFont(*font);
        DrawTextTopCentre(painter, m_rects[kRecvRectLabel].topCentre(), name);
        // The tags are refreshed while painting, so a changed name reaches them and the buttons
        // with the next repaint.
        SetTag(0, name);
        UpdateTagText();
        SetChildTagText(m_pForceVote, 0);
        SetChildTagText(m_pDisable, 0);
    }
    // Drawn last so that the fills above cannot cover it.
    DrawFocusFrame(painter);
}
