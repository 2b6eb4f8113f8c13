/*
 * Lets the user build the list of member channels from the available ones, by buttons or by Delete
 * and Ctrl+C, X and V. Each action changes m_model first and then brings the member list into
 * line, since list rows and model rows must keep the same index. Insertions rebuild the member
 * list through ShowMembers, while removals delete single rows. OnInitDialog has to load the model
 * before anything else, and OnOK hands the member ids on; until then the changes stay in the
 * model.
 */
#include "dialogs/ui/channel_summary_list_page.h"

#include "pageobjects/ui/list_ctrl.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "shell/ui/dialog_base.h"
#include "shell/ui/focus_moves.h"

#include <QtCore/QSignalBlocker>
#include <QtGui/QKeyEvent>
#include <QtGui/QPalette>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>

#include <algorithm>

namespace dialogs {

namespace {

// A report list of several selections, sorted by the page itself.
ListCtrl* makeList(QWidget* parent) {
    auto* list = new ListCtrl(parent);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setFocusPolicy(Qt::StrongFocus);
    list->setWordWrap(false);
    list->InsertColumn(0, resources::LoadString(IDS_CHANNELS_COLUMN), 0);
    list->InsertColumn(1, resources::LoadString(IDS_SIGNALING_COLUMN), 0);
    return list;
}

}  // namespace

ChannelSummaryListPage::ChannelSummaryListPage()
    : ChannelConfigPage(kTemplateId, IDS_SUMMARY_LIST_PAGE_CAPTION) {
    SetTemplateSize(358, 290);
    auto* channelsGroup = AddControl(
        IDC_CHANNELS_GROUP, new QGroupBox(resources::LoadString(IDS_CHANNELS_GROUP), this), 7, 7, 171, 276);
    m_pAvailable = AddControl(IDC_CHANNELS_LIST, makeList(this), 15, 20, 155, 255);
    auto* add = AddControl(IDC_ADD, new QPushButton(resources::LoadString(IDS_SUMMARY_PAGE_ADD), this), 181,
                           114, 30, 14);
    auto* remove = AddControl(
        IDC_REMOVE, new QPushButton(resources::LoadString(IDS_SUMMARY_PAGE_REMOVE), this), 181, 152, 30, 14);
    auto* membersGroup = AddControl(
        IDC_MEMBERS_GROUP, new QGroupBox(resources::LoadString(IDS_SUMMARY_PAGE_MEMBERS_GROUP), this), 213, 7,
        138, 276);
    m_pMembers = AddControl(IDC_MEMBERS_LIST, makeList(this), 221, 19, 120, 255);
    // Owned by their group boxes, so that the groups' mnemonics reach them.
    shell::MoveIntoGroup(m_pAvailable, channelsGroup);
    shell::MoveIntoGroup(m_pMembers, membersGroup);
    m_pAvailable->setControlId(IDC_CHANNELS_LIST);
    m_pMembers->setControlId(IDC_MEMBERS_LIST);

    // Tab order: the channels, the two buttons, the members.
    setTabOrder(m_pAvailable, add);
    setTabOrder(add, remove);
    setTabOrder(remove, m_pMembers);

    // The filter sees keys before the lists do, which lets PreTranslateKey take the shortcuts away
    // from them.
    m_pAvailable->installEventFilter(this);
    m_pMembers->installEventFilter(this);
    connect(add, &QPushButton::clicked, this, &ChannelSummaryListPage::OnAdd);
    connect(remove, &QPushButton::clicked, this, &ChannelSummaryListPage::OnRemove);
}

// The list row serves directly as an index into the model, which works because OnInitDialog adds
// the rows in model order. With five rows, -1 and 5 both give false.
bool ChannelSummaryListPage::IsRowCut(int availableRow) const {
    const auto& rows = m_model.Available();
    return availableRow >= 0 && availableRow < static_cast<int>(rows.size()) &&
           rows[static_cast<std::size_t>(availableRow)].cut;
}

void ChannelSummaryListPage::FitColumns(ListCtrl* list) {
    // Each column as wide as the wider of its heading and its texts.
    ChannelConfigSheet::AutoSizeColumn(list, 0);
    ChannelConfigSheet::AutoSizeColumn(list, 1);
}

void ChannelSummaryListPage::AddRow(ListCtrl* list, const SummaryListRow& row) {
    // The channel id is kept as item data because row numbers shift with insertions; ShowMembers
    // finds channels again by it.
    const int at = list->InsertItem(list->GetItemCount(), row.name, static_cast<quintptr>(row.channelId));
    list->SetItemText(at, 1, row.signaling);
}

void ChannelSummaryListPage::OnInitDialog() {
    m_model.Load();
    for (const SummaryListRow& row : m_model.Available())
        AddRow(m_pAvailable, row);
    for (const SummaryListRow& row : m_model.Members())
        AddRow(m_pMembers, row);
    for (ListCtrl* list : {m_pAvailable, m_pMembers})
        FitColumns(list);
    shell::MoveFocus(m_pAvailable);
    if (QTreeWidgetItem* first = m_pMembers->topLevelItem(0)) {
        // NoUpdate makes the first member current for the keyboard without selecting it, so Remove
        // does not act on a row the user never chose.
        m_pMembers->setCurrentItem(first, 0, QItemSelectionModel::NoUpdate);
        m_pMembers->scrollToItem(first);
    }
    // Set once, because the page adds and deletes no available rows after this. UpdateButtons
    // handles Remove alone.
    control<QPushButton>(IDC_ADD)->setEnabled(m_pAvailable->GetItemCount() > 0);
    UpdateButtons();
}

bool ChannelSummaryListPage::OnSetActive() {
    shell::MoveFocus(m_pAvailable);
    return ChannelConfigPage::OnSetActive();
}

void ChannelSummaryListPage::OnOK() {
    ApplySummaryListMembers(m_model.MemberIds());
}

// Walking the rows from the top gives ascending numbers, which OnRemove relies on when it deletes
// in reverse.
std::vector<int> ChannelSummaryListPage::SelectedRows(const ListCtrl* list) {
    std::vector<int> rows;
    for (int row = 0; row < list->GetItemCount(); ++row) {
        if (list->topLevelItem(row)->isSelected())
            rows.push_back(row);
    }
    return rows;
}

void ChannelSummaryListPage::ShowMembers(const std::vector<int>& selectedBefore,
                                         const std::vector<int>& insertedAt) {
    // Rows inserted before a row push it down: the earlier selection follows by channel.
    std::vector<int> selectedIds;
    // Call this after the model has changed but while the list still shows the old rows:
    // selectedBefore counts in the old list, insertedAt in the new one. The ids have to be read
    // before DeleteAllItems destroys the items.
    for (int row : selectedBefore)
        selectedIds.push_back(static_cast<int>(m_pMembers->GetItemData(row)));
    const std::vector<int> before = [this] {
        std::vector<int> ids;
        for (int row = 0; row < m_pMembers->GetItemCount(); ++row)
            ids.push_back(static_cast<int>(m_pMembers->GetItemData(row)));
        return ids;
    }();

    m_pMembers->setUpdatesEnabled(false);
    // Keeps the list from sending selection signals for each row during the rebuild; it lasts
    // until the method returns.
    const QSignalBlocker quiet(m_pMembers);
    m_pMembers->DeleteAllItems();
    for (const SummaryListRow& row : m_model.Members()) {
        AddRow(m_pMembers, row);
        const bool isNew = std::find(before.begin(), before.end(), row.channelId) == before.end();
        const bool wasSelected =
            std::find(selectedIds.begin(), selectedIds.end(), row.channelId) != selectedIds.end();
        // New members are selected along with the earlier selection. If channels 1 and 2 are
        // listed with 2 selected and 3 is inserted at row 0, the result is 3, 1, 2 with 3 and 2
        // selected.
        if (isNew || wasSelected)
            m_pMembers->topLevelItem(m_pMembers->GetItemCount() - 1)->setSelected(true);
    }
    // The row inserted last keeps its index: no later insertion came before it.
    if (!insertedAt.empty()) {
        QTreeWidgetItem* focused = m_pMembers->topLevelItem(insertedAt.back());
        m_pMembers->setCurrentItem(focused, 0, QItemSelectionModel::NoUpdate);
        m_pMembers->scrollToItem(focused);
    }
    // A channel added may be longer than every member before it.
    FitColumns(m_pMembers);
    m_pMembers->setUpdatesEnabled(true);
    UpdateButtons();
}

void ChannelSummaryListPage::ShowCutMarks() {
    const QPalette palette = m_pAvailable->palette();
    for (int row = 0; row < m_pAvailable->GetItemCount(); ++row) {
        QTreeWidgetItem* item = m_pAvailable->topLevelItem(row);
        // An empty brush removes the item's own colour, so rows that are no longer cut return to
        // normal in the same pass.
        const QBrush text = IsRowCut(row) ? palette.brush(QPalette::Disabled, QPalette::Text) : QBrush();
        for (int column = 0; column < 2; ++column)
            item->setForeground(column, text);
    }
}

void ChannelSummaryListPage::UpdateButtons() {
    control<QPushButton>(IDC_REMOVE)->setEnabled(m_pMembers->GetItemCount() > 0);
}

void ChannelSummaryListPage::OnAdd() {
    const std::vector<int> inserted = m_model.AddFromAvailable(SelectedRows(m_pAvailable));
    // The selection can still be read after the model has changed, because the list keeps its old
    // rows until ShowMembers runs.
    ShowMembers(SelectedRows(m_pMembers), inserted);
}

void ChannelSummaryListPage::OnRemove() {
    const std::vector<int> rows = SelectedRows(m_pMembers);
    m_model.RemoveMembers(rows);
    m_pMembers->setUpdatesEnabled(false);
    // Deleting from the bottom keeps the remaining numbers valid. For rows 1 and 3, removing 1
    // first would turn 3 into 2, and the wrong member would go.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        m_pMembers->DeleteItem(*it);
    m_pMembers->setUpdatesEnabled(true);
    UpdateButtons();
}

// True means the key is used up; false lets the list handle it as usual. Delete is tested before
// the Ctrl check because it needs no modifier.
bool ChannelSummaryListPage::PreTranslateKey(ListCtrl* list, const QKeyEvent& key) {
    const bool control = key.modifiers().testFlag(Qt::ControlModifier);
    if (list == m_pMembers && key.key() == Qt::Key_Delete) {
        OnRemove();
        return true;
    }
    if (!control)
        return false;
    if (key.key() == Qt::Key_C && list == m_pAvailable) {
        // With nothing marked the key is passed on and the colours stay as they are.
        if (!m_model.MarkAvailableSelection(SelectedRows(m_pAvailable)))
            return false;
        ShowCutMarks();
        return true;
    }
    if (list != m_pMembers)
        return false;
    switch (key.key()) {
        case Qt::Key_C:
        case Qt::Key_X:
            if (!m_model.MarkMembersSelection(SelectedRows(m_pMembers)))
                return false;
            ShowCutMarks();
            // The selection is marked before OnRemove takes the rows away, since afterwards there
            // would be nothing left to mark. Ctrl+C stops short of the removal, and both refresh
            // the marks in the available list.
            if (key.key() == Qt::Key_X)
                OnRemove();
            return true;
        case Qt::Key_V: {
            const std::vector<int> inserted = m_model.Paste();
            // An empty result means nothing was inserted, so the member list needs no rebuild.
            if (inserted.empty())
                return false;
            ShowMembers(SelectedRows(m_pMembers), inserted);
            return true;
        }
        default:
            return false;
    }
}

bool ChannelSummaryListPage::eventFilter(QObject* watched, QEvent* event) {
    // The type and the watched object are checked first, which is what makes both static casts
    // valid.
    if (event->type() == QEvent::KeyPress && (watched == m_pMembers || watched == m_pAvailable) &&
        PreTranslateKey(static_cast<ListCtrl*>(watched), *static_cast<QKeyEvent*>(event)))
        return true;
    return ChannelConfigPage::eventFilter(watched, event);
}

}  // namespace dialogs
