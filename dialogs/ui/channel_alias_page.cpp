#include "dialogs/ui/channel_alias_page.h"

#include "dialogs/alias_list_rows.h"
#include "pageobjects/ui/list_ctrl.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "shell/ui/focus_moves.h"
#include "shell/ui/message_box_dlg.h"

#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QToolButton>

namespace dialogs {

namespace {

// The in-place editor of the alias column: limited to the kind's length, and
// the list never takes the typed text itself; the page decides.
class AliasEditDelegate final : public QStyledItemDelegate {
public:
    explicit AliasEditDelegate(ChannelAliasPage* page) : QStyledItemDelegate(page), m_pPage(page) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        if (index.column() != 0)
            return nullptr;
        auto* editor = new QLineEdit(parent);
        editor->setMaxLength(AliasEditLimit(m_pPage->ShownKind()));
        (void)option;
        return editor;
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        (void)model;
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            m_pPage->OnEndLabelEdit(index.row(), line->text());
    }

private:
    ChannelAliasPage* m_pPage;
};

}  // namespace

ChannelAliasPage::ChannelAliasPage() : ChannelConfigPage(kTemplateId, IDS_ALIASES_PAGE_CAPTION) {
    SetTemplateSize(358, 287);
    auto* group = AddControl(kChannelsGroupId, new QGroupBox(resources::LoadString(IDS_CHANNELS_GROUP), this),
                             7, 7, 171, 273);
    // The list is the group's child, so that the group's mnemonic reaches it.
    m_pChannels = new ListCtrl(group);
    m_pChannels->setControlId(kChannelListId);
    AddControl(kChannelListId, m_pChannels, 15, 20, 155, 255);
    m_pChannels->setGeometry(Units().rect(15 - 7, 20 - 7, 155, 255));

    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setGeometry(Units().rect(186, 7, 165, 273));
    m_pKindTabs = AddControl(kKindTabId, new QTabBar(this), 186, 7, 165, 14);
    m_pKindTabs->setExpanding(false);
    m_pKindTabs->setUsesScrollButtons(true);
    // Tab goes from the kind tabs straight to the names (the arrow keys scroll the tabs).
    for (QToolButton* scroll : m_pKindTabs->findChildren<QToolButton*>())
        scroll->setFocusPolicy(Qt::NoFocus);
    for (int id : {IDS_ALIAS_TAB_FREQUENCY, IDS_ALIAS_TAB_BUTTONS, IDS_ALIAS_TAB_INDICATORS,
                   IDS_ALIAS_TAB_CKR, IDS_ALIAS_TAB_SITE, IDS_ALIAS_TAB_TALKGROUP})
        m_pKindTabs->addTab(resources::LoadString(id));

    m_pAliasList = AddControl(kAliasListId, new ListCtrl(this), 192, 28, 152, 247);
    m_pAliasList->setControlId(kAliasListId);
    m_pAliasList->setRootIsDecorated(false);
    m_pAliasList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pAliasList->setEditTriggers(QAbstractItemView::SelectedClicked);
    m_pAliasList->setItemDelegate(new AliasEditDelegate(this));
    m_pAliasList->installEventFilter(this);

    connect(m_pKindTabs, &QTabBar::currentChanged, this, [this] { RefreshAliasList(); });
}

void ChannelAliasPage::OnInitDialog() {
    BuildChannelList(m_pChannels, [](const ChannelListRow& row) {
        return static_cast<quintptr>(AliasRowData(row.m_nChannel, row.m_nInterface));
    });
    const int width = m_pAliasList->width() - 2 * m_pAliasList->frameWidth();
    m_pAliasList->InsertColumn(0, resources::LoadString(IDS_ALIAS_COLUMN), static_cast<int>(width * 0.6));
    m_pAliasList->InsertColumn(1, resources::LoadString(IDS_DEFAULT_NAME_COLUMN),
                               static_cast<int>(width * 0.4));
    QHeaderView* header = m_pAliasList->header();
    header->moveSection(1, 0);  // the default name stands left of the alias
    header->setSectionsClickable(false);
    header->setSectionsMovable(false);
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setEnabled(false);
    SelectCurrentRow();
    RefreshAliasList();
    shell::MoveFocus(m_pChannels);
}

bool ChannelAliasPage::OnKillActive() {
    StoreAliasList();
    return ChannelConfigPage::OnKillActive();
}

void ChannelAliasPage::OnOK() {
    if (m_pChannels->GetItemCount() > 0 && Sheet())
        Sheet()->m_aliasEditManager.ApplyChanges();
}

bool ChannelAliasPage::RowTarget(int row, int* channel, int* interfaceIndex) const {
    if (row < 0 || row >= m_pChannels->GetItemCount())
        return false;
    const quintptr rowData = m_pChannels->GetItemData(row);
    *channel = static_cast<int>(rowData & 0xFFFF);
    *interfaceIndex = static_cast<int>(rowData >> 16);
    return true;
}

void ChannelAliasPage::RefreshAliasList() {
    const int row = StoreCurrentRow();
    if (m_nAliasCount > 0) {
        StoreAliasList();
        m_pAliasList->DeleteAllItems();
    }
    m_nChannelRow = row;
    int channel = 0;
    int interfaceIndex = 0;
    if (!RowTarget(row, &channel, &interfaceIndex) || !Sheet()) {
        m_pKindTabs->setEnabled(false);
        m_pAliasList->setEnabled(false);
        m_nAliasCount = 0;
        return;
    }
    const ChanAliasEditManager& aliases = Sheet()->m_aliasEditManager;
    m_nKind = m_pKindTabs->currentIndex();
    m_nAliasCount = aliases.GetAliasCount(channel, interfaceIndex, m_nKind);
    m_pKindTabs->setEnabled(true);
    m_pAliasList->setEnabled(IsAliasListEditable(aliases, channel, interfaceIndex, m_nKind));
    FillAliasList();
}

void ChannelAliasPage::FillAliasList() {
    int channel = 0;
    int interfaceIndex = 0;
    if (!RowTarget(m_nChannelRow, &channel, &interfaceIndex) || !Sheet())
        return;
    const std::vector<AliasRow> rows =
        BuildAliasRows(Sheet()->m_aliasEditManager, channel, interfaceIndex, m_nKind);
    for (const AliasRow& row : rows) {
        const int index = m_pAliasList->InsertItem(m_pAliasList->GetItemCount(), row.m_csAlias);
        m_pAliasList->SetItemText(index, 1, row.m_csDefaultName);
        QTreeWidgetItem* item = m_pAliasList->topLevelItem(index);
        item->setFlags(item->flags() | Qt::ItemIsEditable);
    }
}

void ChannelAliasPage::StoreAliasList() {
    int channel = 0;
    int interfaceIndex = 0;
    if (m_nAliasCount <= 0 || !RowTarget(m_nChannelRow, &channel, &interfaceIndex) || !Sheet())
        return;
    std::vector<AliasRow> rows;
    for (int i = 0; i < m_pAliasList->GetItemCount(); ++i)
        rows.push_back({m_pAliasList->GetItemText(i, 0), m_pAliasList->GetItemText(i, 1)});
    StoreAliasRows(Sheet()->m_aliasEditManager, channel, interfaceIndex, m_nKind, rows);
}

void ChannelAliasPage::OnEndLabelEdit(int row, const QString& typed) {
    const SanitizedAlias alias = SanitizeAlias(typed, m_nKind);
    if (!alias.m_csText.isEmpty())
        m_pAliasList->SetItemText(row, 0, alias.m_csText);
    // The warning waits until the editor has closed: a modal box inside the
    // commit would take the focus from the editor and commit it again.
    if (alias.m_nRemoved > 0)
        QTimer::singleShot(0, this, [this] { ShowInvalidCharactersWarning(); });
}

void ChannelAliasPage::ShowInvalidCharactersWarning() {
    MessageBoxDlg* box = CreateMessageBoxFromId(IDS_INVALID_ALIAS_CHARS, QString(), 0x101, 0, Sheet());
    box->DoModal();
    DestroyMessageBox(box);
}

bool ChannelAliasPage::eventFilter(QObject* watched, QEvent* event) {
    // Insert and F2 start editing the selected row's name; with none selected,
    // the name of the row with the focus, which becomes the selected one.
    const auto startsEdit = [event] {
        const int key = static_cast<QKeyEvent*>(event)->key();
        return key == Qt::Key_Insert || key == Qt::Key_F2;
    };
    if (watched == m_pAliasList && event->type() == QEvent::KeyPress && startsEdit()) {
        int row = m_pAliasList->GetSelectedRow();
        if (row < 0 && m_pAliasList->currentIndex().isValid()) {
            row = m_pAliasList->currentIndex().row();
            m_pAliasList->topLevelItem(row)->setSelected(true);
        }
        if (row >= 0 && m_pAliasList->isEnabled())
            m_pAliasList->editItem(m_pAliasList->topLevelItem(row), 0);
        return true;
    }
    return ChannelConfigPage::eventFilter(watched, event);
}

}  // namespace dialogs
