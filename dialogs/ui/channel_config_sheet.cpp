#include "dialogs/ui/channel_config_sheet.h"

#include "console/resource_dbase.h"
#include "console/resource_types.h"
#include "dialogs/ui/channel_config_pages.h"
#include "pageobjects/ui/list_ctrl.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "shell/message_box_style.h"
#include "shell/ui/message_box_dlg.h"
#include "shell/ui/open_dialogs.h"
#include "shell/window_message.h"

#include <QtGui/QFontMetrics>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QStyle>

#include <algorithm>

namespace dialogs {

namespace {

// The help topic of the sheet (F1 and the caption's help button).
constexpr int kChannelConfigHelpTopic = 21;

}  // namespace

// ---- ChannelConfigPage

ChannelConfigPage::ChannelConfigPage(int templateId, int captionStringId)
    : shell::PropertyPage(templateId, resources::LoadString(captionStringId)) {}

ChannelConfigSheet* ChannelConfigPage::Sheet() const {
    return static_cast<ChannelConfigSheet*>(sheet());
}

void ChannelConfigPage::BuildChannelList(ListCtrl* list,
                                         const std::function<quintptr(const ChannelListRow&)>& rowData) {
    m_pChannelList = list;
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->SetInsertOrder(ListCtrl::InsertOrder::SortAscending);
    list->InsertColumn(0, resources::LoadString(IDS_CHANNELS_COLUMN), 0);
    list->InsertColumn(1, resources::LoadString(IDS_SIGNALING_COLUMN), 0);
    for (const ChannelListRow& row : BuildChannelListRows()) {
        const int index = list->InsertItem(list->GetItemCount(), row.m_csName, rowData(row));
        list->SetItemText(index, 1, row.m_csSignaling);
    }
    // Each column as wide as the wider of its heading and its texts ("Conv. Pavo" whole).
    ChannelConfigSheet::AutoSizeColumn(list, 0);
    ChannelConfigSheet::AutoSizeColumn(list, 1);
    connect(list, &QTreeWidget::itemSelectionChanged, this, [this] {
        if (m_bSelecting)
            return;
        StoreCurrentRow();
        RefreshChannelRow();
    });
}

void ChannelConfigPage::SelectCurrentRow() {
    ChannelConfigSheet* owner = Sheet();
    if (!m_pChannelList || !owner || owner->m_nCurrentRow < 0 ||
        owner->m_nCurrentRow >= m_pChannelList->GetItemCount())
        return;
    m_bSelecting = true;
    m_pChannelList->SetSelectedRow(owner->m_nCurrentRow);
    m_pChannelList->setCurrentItem(m_pChannelList->topLevelItem(owner->m_nCurrentRow));
    m_pChannelList->scrollToItem(m_pChannelList->topLevelItem(owner->m_nCurrentRow));
    m_bSelecting = false;
}

int ChannelConfigPage::StoreCurrentRow() {
    const int row = m_pChannelList ? m_pChannelList->GetSelectedRow() : -1;
    if (ChannelConfigSheet* owner = Sheet())
        owner->m_nCurrentRow = row;
    return row;
}

bool ChannelConfigPage::OnSetActive() {
    if (m_pChannelList) {
        SelectCurrentRow();
        RefreshChannelRow();
    }
    return shell::PropertyPage::OnSetActive();
}

// ---- ChannelConfigSheet

ChannelConfigSheet::ChannelConfigSheet(QWidget* parent)
    : shell::PropertySheet(parent, kChannelConfigHelpTopic, resources::LoadString(IDS_CHANNEL_CONFIG_CAPTION),
                           Buttons::OkCancel) {
    m_slots = {CreateChannelMenuItemPage(), CreateChannelAliasPage(), CreateChannelIndicatorsPage(),
               CreateChannelSummaryListPage()};
    for (shell::PropertyPage* page : m_slots)
        AddPage(page);
}

ChannelConfigSheet::~ChannelConfigSheet() = default;

int ChannelConfigSheet::DoModal() {
    return RunModal(g_pChannelConfigSheet) == Accepted ? IDOK : IDCANCEL;
}

void ChannelConfigSheet::OnInitDialog() {
    if (QWidget* owner = parentWidget())
        move(owner->frameGeometry().center() - rect().center());
}

void ChannelConfigSheet::AutoSizeColumn(ListCtrl* list, int column) {
    const QFontMetrics header(list->header()->font());
    const int margin = list->header()->style()->pixelMetric(QStyle::PM_HeaderMargin) * 4;
    const int headerWidth = header.horizontalAdvance(list->headerItem()->text(column)) + margin;
    list->SetColumnWidth(column, headerWidth);
    if (list->GetItemCount() > 0) {
        list->resizeColumnToContents(column);
        list->SetColumnWidth(column, std::max(headerWidth, list->GetColumnWidth(column)));
    }
}

void ChannelConfigSheet::ReportIncompatibleCopy() {
    MessageBoxDlg* box = CreateMessageBoxFromId(IDS_INCOMPATIBLE_COPY, QString(), 0x101, 0, this);
    box->DoModal();
    DestroyMessageBox(box);
}

int ChannelConfigSheet::ConfirmPartialPaste() {
    MessageBoxDlg* box = CreateMessageBoxFromId(IDS_CONFIRM_PARTIAL_PASTE, QString(), 0x404, 0, this);
    const int result = box->DoModal();
    DestroyMessageBox(box);
    return result;
}

bool ChannelConfigSheet::event(QEvent* event) {
    if (shell::WindowMessage* message = shell::WindowMessage::from(event)) {
        const unsigned id = message->message();
        if (id == WM_LIVEUPDATE_ADDED || id == WM_LIVEUPDATE_REMOVED || id == WM_LIVEUPDATE_CHANGED) {
            message->setResult(1);
            OnLiveUpdate(static_cast<int>(message->wParam() & 0xFFFF));
            return true;
        }
    }
    return shell::PropertySheet::event(event);
}

void ChannelConfigSheet::OnLiveUpdate(int kind) {
    (void)kind;
    // A notice that arrives after the sheet ended (the session end closed it) is not shown.
    if (g_pLiveUpdateNotice || !isVisible())
        return;
    const QWidget* ok = control(shell::kSheetOk);
    MessageBoxDlg* box = ShowLiveUpdateNotice(this, ok && ok->isEnabled());
    g_pLiveUpdateNotice = box;
    const int result = box->DoModal();
    if (g_pLiveUpdateNotice == box)
        g_pLiveUpdateNotice = nullptr;
    DestroyMessageBox(box);
    PressButton(result == IDYES ? shell::kSheetOk : shell::kSheetCancel);
}

ChannelConfigSheet* OpenChannelConfigSheet() {
    return qobject_cast<ChannelConfigSheet*>(g_pChannelConfigSheet);
}

int ChannelConfigOpener::Open(QWidget* frame) {
    auto* sheet = new ChannelConfigSheet(frame);
    const int result = sheet->DoModal();
    delete sheet;
    return result;
}

}  // namespace dialogs
