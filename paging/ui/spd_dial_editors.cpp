/*
 * Runs the two modal editors of the speed-dial directory, one for an entry and one for a tab name.
 * DoModal copies the caller's data into the controls, lets the operator work on them, and OnOK
 * copies the trimmed or converted texts back before accepting. The entry editor also writes to
 * m_entry while it runs, when a circuit is no longer offered or a button slot is looked up, so the
 * caller should read it only after OK. UpdateOk follows the texts and decides whether OK can be
 * pressed. A live-update message ends the entry editor through a notice, which either stores the
 * edit or drops it.
 */
#include "paging/ui/spd_dial_editors.h"

#include "pageobjects/ui/ex_combo_box.h"
#include "pageobjects/ui/ex_edit.h"
#include "paging/speed_dial_rules.h"
#include "paging/ui/spd_dial_dlg.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "shell/message_box_style.h"
#include "shell/ui/focus_moves.h"
#include "shell/ui/message_box_dlg.h"
#include "shell/ui/open_dialogs.h"
#include "shell/window_message.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

using namespace paging;

namespace {

// The buddy gets the focus when the mnemonic in the loaded text is typed, so the control has to
// exist before its label is made. The parent owns the label.
QLabel* Label(QWidget* parent, int textId, QWidget* buddy, const QRect& rect) {
    auto* label = new QLabel(resources::LoadString(textId), parent);
    label->setGeometry(rect);
    label->setBuddy(buddy);
    return label;
}

}  // namespace

// ---- SpdDialEntryDlg

SpdDialEntryDlg::SpdDialEntryDlg(QWidget* parent, bool insert, const SpdDialDlg* directory)
    : DialogBase(parent, insert ? kInsertHelpTopic : kEditHelpTopic), m_pDirectory(directory) {
    setWindowTitle(resources::LoadString(insert ? IDS_SPD_INSERT_ENTRY : IDS_SPD_EDIT_ENTRY_CAPTION));
    SetTemplateSize(200, 172);
    // The defaults of an entry the caller does not fill: the selected line and no button. 0xFFFF
    // is 65535, outside the slots 0-511, so OnInitDialog leaves the button box unticked.
    m_entry.circuitType = kCircuitSelected;
    m_entry.circuitNumber = kSelectedCircuitNumber;
    m_entry.button = 0xFFFF;

    // In tab order, each label just before its control.
    m_pName = AddControl(IDC_NAME, new ExCEdit(this), 60, 7, 133, 13);
    Label(this, IDS_SPD_NAME_LABEL, m_pName, Units().rect(7, 9, 50, 10));
    m_pNumber = AddControl(IDC_NUMBER, new ExCEdit(this), 60, 24, 133, 13);
    Label(this, IDS_SPD_NUMBER_LABEL, m_pNumber, Units().rect(7, 26, 50, 10));
    m_pAddress = AddControl(IDC_ADDRESS, new ExCEdit(this), 60, 41, 133, 13);
    Label(this, IDS_SPD_ADDRESS_LABEL, m_pAddress, Units().rect(7, 43, 50, 10));
    auto* circuit = new QGroupBox(resources::LoadString(IDS_SPD_CIRCUIT_GROUP), this);
    circuit->setGeometry(Units().rect(7, 58, 186, 44));
    // Put beneath its siblings, so the frame cannot cover the combos and labels standing inside
    // its rectangle.
    circuit->lower();
    m_pType = AddControl(IDC_TYPE, new ExCComboBox(this), 60, 69, 127, 60);
    // The combo is placed 60 units high and then cut to 13. At full height it would reach from 69
    // to 129 and cover the selection combo at 85; cut, it ends at 82.
    m_pType->resize(m_pType->width(), Units().y(13));
    Label(this, IDS_SPD_TYPE_LABEL, m_pType, Units().rect(13, 71, 45, 10));
    m_pSelection = AddControl(IDC_SELECTION, new ExCComboBox(this), 60, 85, 127, 60);
    m_pSelection->resize(m_pSelection->width(), Units().y(13));
    Label(this, IDS_SPD_SELECTION_LABEL, m_pSelection, Units().rect(13, 87, 45, 10));
    m_pButton = AddControl(IDC_BUTTON_CHECK, new QCheckBox(resources::LoadString(IDS_SPD_BUTTON_CHECK), this),
                           7, 108, 186, 12);
    m_pAlias = AddControl(IDC_ALIAS, new ExCEdit(this), 60, 124, 133, 13);
    Label(this, IDS_SPD_ALIAS_LABEL, m_pAlias, Units().rect(7, 126, 50, 10));
    m_pOk = AddControl(IDC_OK, new QPushButton(resources::LoadString(IDS_OK_BUTTON), this), 83, 151, 52, 14);
    m_pOk->setDefault(true);
    auto* cancel = AddControl(IDC_CANCEL, new QPushButton(resources::LoadString(IDS_SPD_CANCEL), this), 141,
                              151, 52, 14);
    // Without this Cancel would become the default button while it has the focus, and Enter would
    // drop the edit instead of pressing OK.
    cancel->setAutoDefault(false);

    m_pName->setMaxLength(kSpdMaxEntryName);
    m_pName->SetForbiddenChars(u'&');
    m_pNumber->setMaxLength(kSpdMaxNumber);
    m_pNumber->SetAllowedChars(QString::fromUtf16(u"0123456789*#,"));
    m_pAddress->setMaxLength(kSpdMaxAddress);
    m_pAddress->SetForbiddenChars(u'&');
    m_pAlias->setMaxLength(kSpdMaxAlias);
    m_pAlias->SetForbiddenChars(u'&');
    for (ExCEdit* edit : {m_pName, m_pNumber, m_pAddress, m_pAlias})
        edit->SetRefusalNotice(resources::LoadString(IDS_SPD_CHARACTER_REFUSED));
    m_pType->SetOrderedByData(true);
    m_pSelection->SetOrderedByData(true);

    // The address and the circuit have no connection to UpdateOk because EntryOkEnabled does not
    // look at them.
    connect(m_pName, &QLineEdit::textChanged, this, &SpdDialEntryDlg::UpdateOk);
    connect(m_pNumber, &QLineEdit::textChanged, this, &SpdDialEntryDlg::UpdateOk);
    connect(m_pAlias, &QLineEdit::textChanged, this, &SpdDialEntryDlg::UpdateOk);
    // clicked and activated come from the operator only, not from setChecked or a selection made
    // in code. With toggled, the setChecked(true) in OnInitDialog would run OnButtonCheck and
    // replace the entry's stored alias with a proposed one.
    connect(m_pButton, &QCheckBox::clicked, this, &SpdDialEntryDlg::OnButtonCheck);
    connect(m_pType, &QComboBox::activated, this, [this] { OnTypeChanged(); });
    connect(m_pOk, &QPushButton::clicked, this, &SpdDialEntryDlg::OnOK);
    connect(cancel, &QPushButton::clicked, this, &SpdDialEntryDlg::reject);
}

// The controls are filled here and not in the constructor, because the caller sets m_entry between
// the two.
int SpdDialEntryDlg::DoModal() {
    OnInitDialog();
    return RunModal(g_pSpdDialEntryDlg);
}

void SpdDialEntryDlg::OnInitDialog() {
    m_pAddress->setText(m_entry.address);
    m_pName->setText(m_entry.name);
    m_pAlias->setText(m_entry.alias);
    m_pNumber->SetTextAndDefault(m_entry.number);

    m_pType->clear();
    for (const ComboItem& item : CircuitTypeItems())
        m_pType->AddItem(item.text, static_cast<quint32>(item.data));
    // A negative result means the entry's circuit type is not among the offered items. Type and
    // number are then reset together, since a number has a meaning only within its type.
    if (m_pType->SetCurSel(m_entry.circuitType, true) < 0) {
        m_pType->SetCurSel(kCircuitSelected, true);
        m_entry.circuitType = kCircuitSelected;
        m_entry.circuitNumber = kSelectedCircuitNumber;
    }
    // The selection list depends on the type, so it is filled before the number is looked up in
    // it. For the selected line the combo is disabled and the lookup is skipped.
    FillSelection(m_entry.circuitType);
    if (m_pSelection->isEnabled() && m_pSelection->SetCurSel(m_entry.circuitNumber, true) < 0) {
        // The entry's line or pool is no longer offered: the selected line instead.
        m_pType->SetCurSel(kCircuitSelected, true);
        m_entry.circuitType = kCircuitSelected;
        m_entry.circuitNumber = kSelectedCircuitNumber;
        FillSelection(kCircuitSelected);
    }

    // An entry without a slot can get one only while the directory has one free; with none free,
    // or no directory, the box is disabled. An entry that already owns a slot keeps the box usable
    // even when all 512 are taken.
    if (m_entry.button < 0 || m_entry.button >= kSpdButtonCount) {
        m_pButton->setChecked(false);
        m_pAlias->setEnabled(false);
        if (!m_pDirectory || m_pDirectory->FindFreeButtonSlot() < 0)
            m_pButton->setEnabled(false);
    } else {
        m_pButton->setChecked(true);
    }
    // Needed although the setText calls above already ran UpdateOk: those ran before the box was
    // set, and an empty text put into an empty edit emits no textChanged at all.
    UpdateOk();
    if (QWidget* owner = parentWidget())
        move(owner->frameGeometry().center() - QPoint(width() / 2, height() / 2));
    shell::MoveFocus(m_pName);
}

void SpdDialEntryDlg::FillSelection(int circuitType) {
    m_pSelection->clear();
    for (const ComboItem& item : CircuitSelectionItems(circuitType))
        m_pSelection->AddItem(item.text, static_cast<quint32>(item.data));
    // The first item is preselected so that a newly chosen type has a line or pool at once;
    // OnInitDialog then moves the selection to the entry's own number.
    if (m_pSelection->GetCount() > 0)
        m_pSelection->setCurrentIndex(0);
    m_pSelection->setEnabled(circuitType != kCircuitSelected && m_pSelection->GetCount() > 0);
}

void SpdDialEntryDlg::OnTypeChanged() {
    FillSelection(m_pType->GetCurSel(true));
}

// The first tick of a new entry replaces its 65535 with the directory's lowest free slot, or -1
// without a directory. The slot is only noted in m_entry, not marked as used. Ticking proposes an
// alias from the current name, over whatever the field held; unticking empties the alias but
// leaves the slot number, so a later tick keeps the same one.
void SpdDialEntryDlg::OnButtonCheck() {
    if (m_entry.button < 0 || m_entry.button > kSpdButtonCount)
        m_entry.button = m_pDirectory ? m_pDirectory->FindFreeButtonSlot() : -1;
    if (m_pButton->isChecked()) {
        m_pAlias->setEnabled(true);
        m_pAlias->setText(ProposedAlias(m_pName->text()));
    } else {
        m_pAlias->clear();
        m_pAlias->setEnabled(false);
    }
    UpdateOk();
}

void SpdDialEntryDlg::UpdateOk() {
    m_pOk->setEnabled(
        EntryOkEnabled(m_pName->text(), m_pNumber->text(), m_pButton->isChecked(), m_pAlias->text()));
}

void SpdDialEntryDlg::OnOK() {
    m_entry.circuitType = m_pType->GetCurSel(true);
    if (m_entry.circuitType < 0)
        m_entry.circuitType = kCircuitSelected;
    // The selected line has a fixed number and its combo is empty or disabled, so the combo is
    // read only for the other types.
    m_entry.circuitNumber =
        m_entry.circuitType == kCircuitSelected ? kSelectedCircuitNumber : m_pSelection->GetCurSel(true);
    if (m_entry.circuitNumber < 0) {
        // A type without a line or pool to choose dials on the selected line.
        m_entry.circuitType = kCircuitSelected;
        m_entry.circuitNumber = kSelectedCircuitNumber;
    }
    m_entry.address = m_pAddress->text().trimmed();
    m_entry.name = m_pName->text().trimmed();
    m_entry.alias = m_pAlias->text().trimmed();
    m_entry.number = m_pNumber->text().trimmed();
    accept();
}

bool SpdDialEntryDlg::event(QEvent* event) {
    if (shell::WindowMessage* message = shell::WindowMessage::from(event)) {
        const unsigned id = message->message();
        if (id == WM_LIVEUPDATE_ADDED || id == WM_LIVEUPDATE_REMOVED || id == WM_LIVEUPDATE_CHANGED) {
            // Answered before the notice opens, since OnLiveUpdate runs the box's own event loop
            // and returns only after the operator has closed it.
            message->setResult(1);
            OnLiveUpdate(id, static_cast<int>(message->wParam() & 0xFFFF));
            return true;
        }
    }
    return DialogBase::event(event);
}

void SpdDialEntryDlg::OnLiveUpdate(unsigned message, int kind) {
    (void)message, (void)kind;
    // The box's loop can deliver further updates to this dialog; they are dropped while a notice
    // is up, so notices do not pile up.
    if (g_pLiveUpdateNotice || !isVisible())
        return;
    MessageBoxDlg* box = ShowLiveUpdateNotice(this, m_pOk->isEnabled());
    g_pLiveUpdateNotice = box;
    const int result = box->DoModal();
    // Cleared only while it still names this box, as the pointer is shared and may have changed
    // during the loop.
    if (g_pLiveUpdateNotice == box)
        g_pLiveUpdateNotice = nullptr;
    DestroyMessageBox(box);
    // Either answer ends the editor: Yes stores the edit as the OK button would, anything else
    // discards it.
    if (result == IDYES)
        OnOK();
    else
        reject();
}

// ---- SpdDialTabDlg

SpdDialTabDlg::SpdDialTabDlg(QWidget* parent, bool insert)
    : DialogBase(parent, insert ? kInsertHelpTopic : kEditHelpTopic) {
    setWindowTitle(resources::LoadString(insert ? IDS_SPD_INSERT_TAB : IDS_SPD_EDIT_TAB_CAPTION));
    SetTemplateSize(186, 52);
    m_pName = AddControl(IDC_TAB_NAME, new ExCEdit(this), 55, 9, 124, 13);
    Label(this, IDS_SPD_TAB_TITLE_LABEL, m_pName, Units().rect(7, 11, 46, 10));
    m_pOk = AddControl(IDC_OK, new QPushButton(resources::LoadString(IDS_OK_BUTTON), this), 69, 31, 52, 14);
    m_pOk->setDefault(true);
    auto* cancel =
        AddControl(IDC_CANCEL, new QPushButton(resources::LoadString(IDS_SPD_CANCEL), this), 127, 31, 52, 14);
    cancel->setAutoDefault(false);
    m_pName->setMaxLength(kSpdMaxTabName);
    m_pName->SetForbiddenChars(u'&');
    m_pName->SetRefusalNotice(resources::LoadString(IDS_SPD_CHARACTER_REFUSED));
    connect(m_pName, &QLineEdit::textChanged, this, &SpdDialTabDlg::UpdateOk);
    connect(m_pOk, &QPushButton::clicked, this, &SpdDialTabDlg::OnOK);
    connect(cancel, &QPushButton::clicked, this, &SpdDialTabDlg::reject);
}

int SpdDialTabDlg::DoModal() {
    OnInitDialog();
    return RunModal(g_pSpdDialTabDlg);
}

void SpdDialTabDlg::OnInitDialog() {
    m_pName->setText(m_csName);
    // A new tab's empty name does not change the empty edit, so no textChanged comes and OK has to
    // be disabled from here.
    UpdateOk();
    if (QWidget* owner = parentWidget())
        move(owner->frameGeometry().center() - QPoint(width() / 2, height() / 2));
    shell::MoveFocus(m_pName);
}

void SpdDialTabDlg::UpdateOk() {
    // A name of blanks only would be written as text the reader passes over.
    m_pOk->setEnabled(!TabNameFromEdit(m_pName->text()).isEmpty());
}

void SpdDialTabDlg::OnOK() {
    // The same conversion as in UpdateOk, so the name that enabled OK is the one stored, and an
    // empty one leaves the dialog open.
    const QString name = TabNameFromEdit(m_pName->text());
    if (name.isEmpty())
        return;
    m_csName = name;
    accept();
}
