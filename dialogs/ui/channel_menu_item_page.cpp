/*
 * Edits each channel row's command mask and up/down function in working copies, which OnInitDialog
 * builds and OnOK applies. A row's item data leads to its copy in m_rows, and the refresh methods
 * rebuild the command list and the combo from that copy. Clicks go the other way: they change the
 * copy and the shown mark together. Copy remembers only the number of the source row, so a change
 * to that row cancels the copy. The rows have to be built before any refresh, or Row finds
 * nothing.
 */
#include "dialogs/ui/channel_menu_item_page.h"

#include "console/channel_codes.h"
#include "console/channel_object_dbase.h"
#include "console/resource_dbase.h"
#include "console/resource_types.h"
#include "dialogs/ui/manual_check_list_box.h"
#include "pageobjects/ui/list_ctrl.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "shell/ui/focus_moves.h"
#include "shell/window_message.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace dialogs {

namespace {
// The ConfirmPartialPaste answer that makes OnPaste stop.
constexpr int kAnswerNo = 7;
}  // namespace

ChannelMenuItemPage::ChannelMenuItemPage() : ChannelConfigPage(kTemplateId, IDS_CONTROLS_PAGE_CAPTION) {
    SetTemplateSize(358, 325);
    // The lists are children of their group boxes, so that the groups' mnemonics reach them.
    auto* channels = AddControl(
        IDC_CHANNELS_GROUP, new QGroupBox(resources::LoadString(IDS_CHANNELS_GROUP), this), 7, 7, 171, 226);
    m_pChannels = new ListCtrl(channels);
    m_pChannels->setControlId(IDC_CHANNEL_LIST);
    AddControl(IDC_CHANNEL_LIST, m_pChannels, 15, 20, 155, 207);
    // AddControl was given page coordinates, but the list is a child of the group box, so it is
    // placed again with the group's origin taken off: 15 - 7 = 8 across and 20 - 7 = 13 down. The
    // other grouped controls below follow the same pattern.
    m_pChannels->setGeometry(Units().rect(15 - 7, 20 - 7, 155, 207));

    m_pCopy = AddControl(IDC_COPY, new QPushButton(QStringLiteral("&Copy"), this), 7, 243, 50, 14);
    m_pPaste = AddControl(IDC_PASTE, new QPushButton(QStringLiteral("P&aste"), this), 69, 243, 50, 14);
    // Nothing can be pasted before the first Copy; later RefreshCommands sets the button from
    // m_copy.pending.
    m_pPaste->setEnabled(false);
    m_pCopyLabel = AddControl(IDC_COPY_LABEL, new QLabel(QStringLiteral("Copy from:"), this), 7, 263, 158, 8);
    m_pCopyLabel->hide();

    auto* commands = AddControl(IDC_COMMANDS_GROUP,
                                new QGroupBox(QStringLiteral("A&vailable commands"), this), 211, 7, 140, 226);
    m_pCommands = new ManualCCheckListBox(false, commands);
    m_pCommands->setControlId(IDC_COMMAND_LIST);
    m_pCommands->SetNotifyTarget(this);
    AddControl(IDC_COMMAND_LIST, m_pCommands, 221, 20, 120, 203);
    m_pCommands->setGeometry(Units().rect(221 - 211, 20 - 7, 120, 203));

    auto* upDown =
        AddControl(IDC_UPDOWN_GROUP, new QGroupBox(QStringLiteral("A&ssign up/down buttons to:"), this), 211,
                   241, 140, 36);
    m_pUpDown = new QComboBox(upDown);
    AddControl(IDC_UPDOWN_LIST, m_pUpDown, 221, 257, 121, 12);
    m_pUpDown->setGeometry(Units().rect(221 - 211, 257 - 241, 121, 12));

    auto* mobile =
        AddControl(IDC_MOBILE_GROUP, new QGroupBox(QStringLiteral("Mobile Channel"), this), 7, 280, 171, 39);
    m_pReconnect = new QPushButton(QStringLiteral("Reconnect With Radio"), mobile);
    AddControl(IDC_RECONNECT, m_pReconnect, 15, 289, 155, 24);
    m_pReconnect->setGeometry(Units().rect(15 - 7, 289 - 280, 155, 24));

    // Push buttons in a QDialog are auto-default, so Enter could press one of these instead of the
    // dialog's default button.
    for (QPushButton* button : {m_pCopy, m_pPaste, m_pReconnect})
        button->setAutoDefault(false);
    // activated comes from the user's choice and not from setCurrentIndex, so filling the combo in
    // RefreshCommands does not write to the row.
    connect(m_pUpDown, &QComboBox::activated, this, [this] { OnUpDownChange(); });
    connect(m_pCopy, &QPushButton::clicked, this, [this] { OnCopy(); });
    connect(m_pPaste, &QPushButton::clicked, this, [this] { OnPaste(); });
    connect(m_pReconnect, &QPushButton::clicked, this, [this] { OnReconnectWithRadio(); });
}

ChannelMenuItemPage::~ChannelMenuItemPage() = default;

void ChannelMenuItemPage::OnInitDialog() {
    m_rows.clear();
    BuildChannelList(m_pChannels, [this](const ChannelListRow& row) {
        // The cast gives null for a missing record or one of another type. The row still gets an
        // entry, so indices stay in step, and RefreshCommands tests m_pRecord before it fills the
        // combo.
        auto* record =
            dynamic_cast<ChannelObjectDbase*>(g_resourceDbase.GetRecord(RT_CHANNEL, row.m_nChannel));
        m_rows.push_back(MakeMenuItemEdit(record, row.m_nInterface));
        return static_cast<quintptr>(m_rows.size() - 1);
    });
    // The page sets every mark itself, together with the row's mask bit.
    m_pCommands->SetCheckStyle(CCheckListBox::BS_CHECKBOX);
    SelectCurrentRow();
    RefreshChannel();
    shell::MoveFocus(m_pChannels);
}

void ChannelMenuItemPage::OnOK() {
    ApplyMenuItemEdits(m_rows);
}

// Both the row and the stored index are checked, so a missing selection or a stale index gives
// null. The pointer leads into m_rows and is good until OnInitDialog rebuilds the vector.
const MenuItemEdit* ChannelMenuItemPage::Row(int row) const {
    if (row < 0 || row >= m_pChannels->GetItemCount())
        return nullptr;
    const quintptr index = m_pChannels->GetItemData(row);
    return index < m_rows.size() ? &m_rows[index] : nullptr;
}

// The row number is handed out even when the result is null. The const_cast is allowed because
// m_rows itself is not const here.
MenuItemEdit* ChannelMenuItemPage::SelectedEdit(int* row) {
    const int selected = m_pChannels->GetSelectedRow();
    if (row)
        *row = selected;
    return const_cast<MenuItemEdit*>(Row(selected));
}

QString ChannelMenuItemPage::MobileKeyName(const ChannelObjectDbase& record, int iface, int key) const {
    if (ChannelConfigSheet* owner = Sheet())
        return owner->GetAlias(record.GetId(), iface, ALIAS_MOBILE_KEY, key);
    return RecordMobileKeyName(record, iface, key);
}

void ChannelMenuItemPage::RefreshChannel() {
    const int row = StoreCurrentRow();
    const MenuItemEdit* edit = Row(row);
    if (!edit) {
        for (QWidget* w :
             std::initializer_list<QWidget*>{m_pUpDown, m_pCopy, m_pCommands, m_pPaste, m_pReconnect})
            w->setEnabled(false);
        m_pCopyLabel->hide();
        return;
    }
    // Paste and Reconnect are left out because they have conditions of their own: a pending copy,
    // set in RefreshCommands, and CanReconnect.
    for (QWidget* w : std::initializer_list<QWidget*>{m_pUpDown, m_pCopy, m_pCommands})
        w->setEnabled(true);
    RefreshCommands(row);
    m_pReconnect->setEnabled(CanReconnect(*edit));
}

void ChannelMenuItemPage::RefreshCommands(int row) {
    const MenuItemEdit* edit = Row(row);
    m_pCommands->ResetContent();
    if (!edit)
        return;
    const std::vector<MenuCommand> commands =
        ListCommands(*edit, [this](const ChannelObjectDbase& record, int iface, int key) {
            return MobileKeyName(record, iface, key);
        });
    for (const MenuCommand& command : commands) {
        const int index = m_pCommands->AddString(command.caption);
        // The bit travels with the entry, so a click can change the mask without knowing the order
        // of the list. For a mask of 6, bit 4 gives 6 & 4 = 4 and a check, while bit 1 gives 0 and
        // none.
        m_pCommands->SetItemData(index, command.bit);
        m_pCommands->SetCheck(index, (edit->m_nCommandMask & command.bit) != 0 ? 1 : 0);
    }
    if (edit->m_pRecord) {
        FillUpDownCombo(*edit, commands);
        const int entry = m_pUpDown->findData(edit->m_nUpDownFunction);
        if (entry >= 0) {
            m_pUpDown->setCurrentIndex(entry);
        } else {
            // A function whose feature is not offered any more falls back to none.
            m_pUpDown->setCurrentIndex(0);
            // setCurrentIndex emits no activated signal, so the fallback is stored by hand. If
            // that cancels a copy, this method runs again, but then it finds the stored function
            // and goes no deeper.
            OnUpDownChange();
        }
    }
    m_pPaste->setEnabled(m_copy.pending);
    m_pCopyLabel->setVisible(m_copy.pending);
}

void ChannelMenuItemPage::FillUpDownCombo(const MenuItemEdit& edit,
                                          const std::vector<MenuCommand>& commands) {
    m_pUpDown->clear();
    for (int function : UpDownOffers(edit, commands))
        m_pUpDown->addItem(resources::LoadString(UpDownStringId(function)), function);
}

void ChannelMenuItemPage::OnCheckListClick(int controlId, int index) {
    int row = -1;
    MenuItemEdit* edit = SelectedEdit(&row);
    if (!edit || controlId != IDC_COMMAND_LIST || index < 0 || index >= m_pCommands->GetCount())
        return;
    const bool cancelled = m_copy.CancelIfSource(row);
    // The list has not changed the mark yet, so the new state is the opposite of the one shown: 0
    // becomes checked.
    const bool checked = m_pCommands->GetCheck(index) == 0;
    m_pCommands->SetCheck(index, checked ? 1 : 0);
    MarkCommand(*edit, m_pCommands->GetItemData(index), checked);
    // The rebuild waits until MarkCommand has changed the mask, since it draws the marks from
    // there. It is needed to disable Paste and hide the label.
    if (cancelled)
        RefreshCommands(row);
}

void ChannelMenuItemPage::OnUpDownChange() {
    int row = -1;
    MenuItemEdit* edit = SelectedEdit(&row);
    if (!edit || m_pUpDown->currentIndex() < 0)
        return;
    edit->m_nUpDownFunction = m_pUpDown->currentData().toInt();
    if (m_copy.CancelIfSource(row))
        RefreshCommands(row);
}

void ChannelMenuItemPage::OnCopy() {
    const int row = m_pChannels->GetSelectedRow();
    if (!Row(row))
        return;
    // No values are saved, only the row; OnPaste reads the source as it stands then.
    m_copy.Start(row);
    m_pPaste->setEnabled(true);
    m_pCopyLabel->setText(
        resources::LoadString(IDS_COPY_FROM).replace(QLatin1String("%s"), m_pChannels->GetItemText(row, 0)));
    m_pCopyLabel->show();
}

void ChannelMenuItemPage::OnPaste() {
    int row = -1;
    MenuItemEdit* destination = SelectedEdit(&row);
    const MenuItemEdit* source = m_copy.pending ? Row(m_copy.sourceRow) : nullptr;
    if (!destination || !source || row == m_copy.sourceRow)
        return;
    const PastePlan plan = PlanPaste(*source, *destination);
    ChannelConfigSheet* owner = Sheet();
    // Nothing is written until the plan has passed. A partial paste needs a yes from the user, and
    // without a sheet to ask it is refused. The copy stays pending afterwards, so the same source
    // can be pasted onto further rows.
    if (plan.check == PasteCheck::Incompatible) {
        if (owner)
            owner->ReportIncompatibleCopy();
        return;
    }
    if (plan.check == PasteCheck::Partial && (!owner || owner->ConfirmPartialPaste() == kAnswerNo))
        return;
    destination->m_nCommandMask = plan.mask;
    destination->m_nUpDownFunction = plan.upDownFunction;
    RefreshCommands(row);
}

void ChannelMenuItemPage::OnReconnectWithRadio() {
    const int row = StoreCurrentRow();
    const MenuItemEdit* edit = Row(row);
    if (edit) {
        for (QWidget* w : std::initializer_list<QWidget*>{m_pUpDown, m_pCopy, m_pCommands})
            w->setEnabled(true);
    }
    // A null edit skips the send. A failed send also disables the button, until RefreshChannel
    // asks CanReconnect again.
    if (!edit || !SendReconnect(*edit))
        m_pReconnect->setEnabled(false);
}

bool ChannelMenuItemPage::event(QEvent* event) {
    if (auto* message = shell::WindowMessage::from(event)) {
        if (message->message() == WM_CHECKLISTCLICK) {
            OnCheckListClick(static_cast<int>(message->wParam()), static_cast<int>(message->lParam()));
            return true;
        }
    }
    return ChannelConfigPage::event(event);
}

}  // namespace dialogs
