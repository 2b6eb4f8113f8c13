/*
 * Runs the modal editors of the page list: one for a tab's name, one for a single entry and one
 * for a group of entries, with the small helpers they share. An editor starts from its data
 * members, DoModal loads these into the controls, and accept copies the result back, so nothing is
 * handed over on Cancel. In the entry editor the format decides which channels are offered, the
 * channel decides the frequencies, and the format also sets the keypad; user changes end in one
 * update pass that stores the controls, validates the entry and enables OK. The group editor
 * changes a working copy of the member list and rebuilds its lists from that copy after each
 * command.
 */
#include "paging/ui/page_list_editors.h"

#include "console/page_object_dbase.h"
#include "console/resource_dbase.h"
#include "console/resource_types.h"
#include "pageobjects/ui/ex_combo_box.h"
#include "pageobjects/ui/ex_edit.h"
#include "paging/channel_pageable.h"
#include "paging/page_list_dialog_rules.h"
#include "paging/paging_format_table.h"
#include "paging/paging_tables_link.h"
#include "paging/ui/keypad_typing.h"
#include "paging/ui/manual_page_dlg.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "shell/message_box_style.h"
#include "shell/ui/focus_moves.h"
#include "shell/ui/message_box_dlg.h"
#include "shell/ui/open_dialogs.h"
#include "shell/window_message.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

#include <iterator>
#include <vector>

using namespace paging;

namespace {

// Help topics: inserting, editing.
constexpr int kTabHelp[2] = {76, 74};
constexpr int kEntryHelp[2] = {75, 73};
constexpr int kGroupHelp[2] = {79, 83};
// Stands for "no selection": the Fill methods use it as the remembered value of an empty list, and
// StoreFields writes it for a list without a selection. It has to fit in a byte.
constexpr int kNoData = 255;
constexpr int kBoxErrorOk = 0x200;  // MB_OK with the error icon

// Qt makes buttons in a dialog auto-default, so the one with the focus would take Enter. Switching
// that off leaves Enter to the button given setDefault.
QPushButton* AddButton(shell::DialogBase* dialog, int textId) {
    auto* button = new QPushButton(resources::LoadString(textId), dialog);
    button->setAutoDefault(false);
    return button;
}

QLabel* AddLabel(QWidget* parent, int textId, QWidget* buddy, const QRect& rect) {
    auto* label = new QLabel(resources::LoadString(textId), parent);
    label->setGeometry(rect);
    label->setBuddy(buddy);
    return label;
}

QGroupBox* AddGroup(QWidget* parent, int textId, const QRect& rect) {
    auto* box = new QGroupBox(resources::LoadString(textId), parent);
    box->setGeometry(rect);
    // Puts the box behind its siblings, so the controls lying inside its rectangle stay visible
    // and get the mouse whatever the order of creation.
    box->lower();
    return box;
}

// The focus goes to Cancel when the control holding it is disabled, or none holds it.
void KeepFocusEnabled(QWidget* dialog, QWidget* cancel) {
    // Needs the final enabled states, which is why the update methods call this last.
    QWidget* focus = dialog->focusWidget();
    if (!focus || !focus->isEnabled())
        shell::MoveFocus(cancel);
}

// The name with "*" when the entry has a page button.
QString ListName(const CPageData& entry) {
    return entry.HasPageButton() ? entry.m_csPageName + u'*' : entry.m_csPageName;
}

// True for the three live update messages only. The message pointer is set in any case: null for
// an event of another kind, but not null for a window message that is no live update.
bool IsLiveUpdate(QEvent* event, shell::WindowMessage** message) {
    *message = shell::WindowMessage::from(event);
    if (!*message)
        return false;
    const unsigned id = (*message)->message();
    return id == WM_LIVEUPDATE_ADDED || id == WM_LIVEUPDATE_REMOVED || id == WM_LIVEUPDATE_CHANGED;
}

// The page-button boxes: usable while a slot is free or the entry has one already.
void SetUpButtonBoxes(QCheckBox* assign, QCheckBox* safety, bool slotFree, bool hasButton, bool safetyOn) {
    // With a free slot and no button yet, assign stays usable but unticked and safety is disabled
    // until assign is ticked. With no free slot and no button, both boxes are disabled. An entry
    // that has a button keeps its boxes usable even when all slots are taken.
    if (slotFree || hasButton) {
        assign->setChecked(hasButton);
        safety->setEnabled(hasButton);
        safety->setChecked(hasButton && safetyOn);
    } else {
        assign->setChecked(false);
        assign->setEnabled(false);
        safety->setChecked(false);
        safety->setEnabled(false);
    }
}

}  // namespace

namespace paging {

// Keeps its own copy of the characters, so the view passed in need not outlive the call.
StripCharsValidator::StripCharsValidator(QStringView chars, QObject* parent)
    : QValidator(parent), m_chars(chars.toString()) {}

// Cleans the text instead of refusing it, so a pasted name arrives without the forbidden
// characters. With "," forbidden, "a,b,c" and the cursor at 4 become "abc" and the cursor at 2,
// because "a,b," to the left of the cursor shrinks to "ab".
QValidator::State StripCharsValidator::validate(QString& input, int& pos) const {
    // Taken before input is replaced, since pos counts characters of the old text.
    const QString before = input.left(pos);
    const QString stripped = WithoutChars(input, m_chars);
    if (stripped.size() != input.size()) {
        pos = static_cast<int>(WithoutChars(before, m_chars).size());
        input = stripped;
    }
    return Acceptable;
}

// Works at two levels: the edit's own filter gets one to three characters in a list ended by -1,
// while the validator gets the whole set and also covers text that is not typed. An empty set
// leaves the edit as it was.
void KeepCharsOut(ExCEdit* edit, QStringView chars) {
    if (chars.isEmpty())
        return;
    // The typed ones beep through the edit's own filter.
    switch (chars.size()) {
        case 1:
            edit->SetForbiddenChars(chars[0].unicode(), {-1});
            break;
        case 2:
            edit->SetForbiddenChars(chars[0].unicode(), {chars[1].unicode(), -1});
            break;
        default:
            edit->SetForbiddenChars(chars[0].unicode(), {chars[1].unicode(), chars[2].unicode(), -1});
            break;
    }
    // setValidator does not take ownership, so the edit is made the validator's parent and deletes
    // it.
    edit->setValidator(new StripCharsValidator(chars, edit));
}

// Blocks in the notice until it is answered, then closes the editor: Yes accepts, any other answer
// rejects. Updates arriving while a notice is open are dropped by the first test, since the
// notice's modal loop keeps delivering events and would otherwise stack up boxes.
void AnswerLiveUpdate(QDialog* editor, bool okEnabled) {
    if (g_pLiveUpdateNotice || !editor->isVisible())
        return;
    MessageBoxDlg* box = ShowLiveUpdateNotice(editor, okEnabled);
    g_pLiveUpdateNotice = box;
    const int result = box->DoModal();
    // Cleared before the box is destroyed, so the global never points to a dead box, and only if
    // it still refers to this one.
    if (g_pLiveUpdateNotice == box)
        g_pLiveUpdateNotice = nullptr;
    DestroyMessageBox(box);
    if (result == IDYES)
        editor->accept();
    else
        editor->reject();
}

}  // namespace paging

// ---- PageListEditTabDlg

PageListEditTabDlg::PageListEditTabDlg(QWidget* parent, bool insert)
    : DialogBase(parent, kTabHelp[insert ? 0 : 1]), m_bInsert(insert) {
    setWindowTitle(resources::LoadString(insert ? IDS_PAG_INSERT_TAB : IDS_PLT_CAPTION));
    SetTemplateSize(200, 52);
    m_name = AddControl(IDC_TAB_NAME, new ExCEdit(this), 55, 9, 138, 13);
    AddLabel(this, IDS_PLT_TITLE, m_name, Units().rect(7, 11, 46, 10));
    m_name->setMaxLength(kMaxTabNameLength);
    KeepCharsOut(m_name, kNameForbidden);
    auto* ok = AddControl(IDC_OK, AddButton(this, IDS_OK_BUTTON), 88, 31, 50, 14);
    ok->setDefault(true);
    auto* cancel = AddControl(IDC_CANCEL, AddButton(this, IDS_PL_CANCEL), 143, 31, 50, 14);
    connect(ok, &QPushButton::clicked, this, &PageListEditTabDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &PageListEditTabDlg::reject);
    // An empty name cannot be confirmed; OK follows the text at each change.
    connect(m_name, &QLineEdit::textChanged, this,
            [ok](const QString& text) { ok->setEnabled(!text.isEmpty()); });
}

int PageListEditTabDlg::DoModal() {
    m_name->setText(m_csTabName);
    // Set by hand because textChanged is not sent when the text stays the same, as when an empty
    // name is loaded into the empty field.
    control(IDC_OK)->setEnabled(!m_name->text().isEmpty());
    shell::MoveFocus(m_name);
    return RunModal(g_pPageListEditTabDlg);
}

// The only place here that changes m_csTabName, so after Cancel it still holds the name the dialog
// was opened with.
void PageListEditTabDlg::accept() {
    if (m_name->text().isEmpty())
        return;
    m_csTabName = m_name->text();
    DialogBase::accept();
}

// ---- PageListEditEntryDlg

PageListEditEntryDlg::PageListEditEntryDlg(QWidget* parent, bool insert, const PageList& list)
    : DialogBase(parent, kEntryHelp[insert ? 0 : 1]), m_bInsert(insert), m_list(list) {
    setWindowTitle(resources::LoadString(insert ? IDS_PAG_INSERT_ENTRY : IDS_PLE_CAPTION));
    SetTemplateSize(290, 214);

    // In tab order.
    AddGroup(this, IDS_PLE_PAGE_SETTINGS, Units().rect(7, 4, 276, 62));
    m_name = AddControl(IDC_NAME, new ExCEdit(this), 60, 16, 80, 13);
    AddLabel(this, IDS_PLE_NAME, m_name, Units().rect(14, 18, 44, 10));
    m_format = AddControl(IDC_FORMAT, new ExCComboBox(this), 60, 34, 80, 13);
    AddLabel(this, IDS_PLE_FORMAT, m_format, Units().rect(14, 36, 44, 10));
    m_assign =
        AddControl(IDC_ASSIGN_BUTTON, new QCheckBox(resources::LoadString(IDS_PLE_ASSIGN_BUTTON), this), 152,
                   16, 124, 12);
    m_safety =
        AddControl(IDC_SAFETY_BUTTON, new QCheckBox(resources::LoadString(IDS_PLE_SAFETY_BUTTON), this), 152,
                   34, 124, 12);

    AddGroup(this, IDS_MP_STEERING, Units().rect(7, 70, 276, 30));
    m_channel = AddControl(IDC_CHANNEL, new ExCComboBox(this), 60, 81, 80, 13);
    AddLabel(this, IDS_MP_CHANNEL, m_channel, Units().rect(14, 83, 44, 10));
    m_frequency = AddControl(IDC_FREQUENCY, new ExCComboBox(this), 196, 81, 80, 13);
    AddLabel(this, IDS_MP_FREQUENCY, m_frequency, Units().rect(150, 83, 44, 10));
    // Takes the same rectangle as the frequency list, so only one of the two can be shown at a
    // time.
    m_site = AddControl(IDC_SITE, new ExCComboBox(this), 196, 81, 80, 13);
    m_site->hide();

    AddGroup(this, IDS_PLE_PAGE_CODE, Units().rect(7, 104, 110, 84));
    m_code = AddControl(IDC_CODE, new ExCEdit(this), 14, 116, 96, 13);
    // The code is entered through the keypad buttons, whose captions are appended by OnKey; this
    // keeps direct edits from bypassing the key rules.
    m_code->setReadOnly(true);
    m_code->setMaxLength(kMaxPageCodeLength);
    KeepCharsOut(m_code, kCodeForbidden);
    auto* clear = AddControl(IDC_CLEAR, AddButton(this, IDS_MP_CLEAR_CODE), 14, 136, 45, 14);
    auto* back = AddControl(IDC_BACK, AddButton(this, IDS_MP_BACK), 65, 136, 45, 14);

    AddGroup(this, IDS_PLE_KEYPAD, Units().rect(122, 104, 161, 84));
    // Four keys to a row, 37 units apart across and 17 down. Position 5 is column 1 of row 1, so
    // it lies at 167, 132.
    for (int n = 0; n < kKeyCount; ++n) {
        auto* key = new QPushButton(this);
        key->setAutoDefault(false);
        AddControl(CManualPageDlg::kKeyIds[n], key, 130 + (n % 4) * 37, 115 + (n / 4) * 17, 34, 15);
        // Position on the dialog and key index differ: ids and places go by position, while
        // m_keys, KeyCaption and the key rules go by key index.
        const int keyIndex = CManualPageDlg::kKeyIndexes[n];
        m_keys[keyIndex] = key;
        connect(key, &QPushButton::clicked, this, [this, keyIndex] { OnKey(keyIndex); });
    }

    auto* ok = AddControl(IDC_OK, AddButton(this, IDS_OK_BUTTON), 178, 194, 50, 14);
    ok->setDefault(true);
    auto* cancel = AddControl(IDC_CANCEL, AddButton(this, IDS_PL_CANCEL), 233, 194, 50, 14);
    // Keys typed in the dialog press the keypad, but in the name field and the drop-down lists.
    TypeOnKeypad(this, std::vector<QPushButton*>(std::begin(m_keys), std::end(m_keys)), back);

    m_format->SetOrderedByData(false);
    m_channel->SetOrderedByData(false);
    m_frequency->SetOrderedByData(false);
    m_site->SetOrderedByData(false);
    m_name->setMaxLength(kMaxEntryNameLength);
    KeepCharsOut(m_name, kNameForbidden);

    connect(ok, &QPushButton::clicked, this, &PageListEditEntryDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &PageListEditEntryDlg::reject);
    connect(clear, &QPushButton::clicked, this, [this] {
        m_code->setText(QString());
        UpdateEntryControls();
    });
    connect(back, &QPushButton::clicked, this, [this] {
        // QString::chopped must not be asked for more characters than there are, hence 0 for an
        // empty code.
        m_code->setText(Code().chopped(Code().isEmpty() ? 0 : 1));
        UpdateEntryControls();
    });
    // QComboBox sends activated for a choice by the user, not for an index set in code. The Fill
    // methods therefore call the steps that depend on them directly.
    connect(m_format, &QComboBox::activated, this, [this] { OnFormatChange(); });
    connect(m_channel, &QComboBox::activated, this, [this] {
        FillFrequencyCombo();
        UpdateEntryControls();
    });
    connect(m_frequency, &QComboBox::activated, this, [this] { UpdateEntryControls(); });
    // Unlike activated, textChanged is also sent when code sets the text, so this runs during
    // OnInitDialog too, where m_bInitialising stops it.
    connect(m_name, &QLineEdit::textChanged, this, [this] { UpdateEntryControls(); });
    connect(m_assign, &QCheckBox::clicked, this, &PageListEditEntryDlg::OnAssignToggled);
    connect(m_safety, &QCheckBox::clicked, this, [this] { UpdateEntryControls(); });
}

QString PageListEditEntryDlg::Code() const {
    return m_code->text();
}

int PageListEditEntryDlg::DoModal() {
    OnInitDialog();
    return RunModal(pDlg_PageListEditEntryDlg_G);
}

void PageListEditEntryDlg::OnInitDialog() {
    // Filling the lists and setting the name lead to UpdateEntryControls and from there to
    // StoreFields. Without this flag the half-filled controls would overwrite m_PageData before it
    // has been loaded.
    m_bInitialising = true;
    SetUpButtonBoxes(m_assign, m_safety, m_list.FindFreePageButton() != kNoPageButtonSlot, m_bPageButton,
                     m_PageData.m_bSafetyButton);
    FillFormatCombo();
    FillChannelCombo();
    if (!m_bInsert) {
        m_name->setText(m_PageData.m_csPageName);
        // An entry marked invalid opens with an empty code, to be keyed in again; its name, format
        // and steering are still loaded.
        if (!m_PageData.m_bValid)
            m_PageData.m_csCode.clear();
        m_code->setText(m_PageData.m_csCode);
        // Selects by item data, not by row. A stored format that is no longer in the list falls
        // back to the first item; channel and frequency do the same below.
        if (m_format->SetCurSel(static_cast<int>(m_PageData.m_byFormat), true) == ExCComboBox::CB_ERR)
            m_format->SetCurSel(0);
        // The order format, channel, frequency matters: each list is built from the selection
        // before it, and the first fill was made for another format.
        FillChannelCombo();
        if (m_channel->SetCurSel(static_cast<int>(m_PageData.m_byChannel), true) == ExCComboBox::CB_ERR)
            m_channel->SetCurSel(0);
        FillFrequencyCombo();
        if (m_frequency->SetCurSel(static_cast<int>(m_PageData.m_byFrequency), true) == ExCComboBox::CB_ERR)
            m_frequency->SetCurSel(0);
        if (m_site->GetCount() > 0)
            m_site->SetCurSel(static_cast<int>(m_PageData.m_bySite), true);
    }
    // Must be cleared before the next two calls, which do nothing while it is set. The second one
    // makes the first store and validation of the loaded entry.
    m_bInitialising = false;
    SelectKeypadLayout();
    UpdateEntryControls();
    shell::MoveFocus(m_name);
}

void PageListEditEntryDlg::FillFormatCombo() {
    const PagingFormatTable* formats = ManualPageFormats();
    // Remembers the item's data, not its row, because rows shift when the set of configured
    // formats changes.
    const int remembered = m_format->GetCount() > 0 ? m_format->GetCurSel(true) : kNoData;
    m_format->clear();
    if (formats && formats->CustomCodeCount() > 0)
        m_format->AddItem(resources::LoadString(IDS_CUSTOM_TAB), kCustomCodeFormat);
    // The data is the format number. If, say, only formats 2 and 5 are configured and there are no
    // custom codes, rows 0 and 1 carry 2 and 5. Without a format table nothing is added.
    for (int n = 0; formats && n < PagingFormatTable::kFormatCount; ++n) {
        if (formats->IsFormatConfigured(static_cast<unsigned>(n)))
            m_format->AddItem(formats->ConfiguredFormat(n)->name.trimmed(), static_cast<quint32>(n));
    }
    if (m_format->SetCurSel(remembered, true) == ExCComboBox::CB_ERR)
        m_format->SetCurSel(0);
    FillChannelCombo();
    SelectKeypadLayout();
    UpdateEntryControls();
}

// Offers the channels that have a record, can be paged and allow the chosen format. The item for
// the selected channel is added first and without any test, so the list is never empty and row 0
// can serve as the fallback.
void PageListEditEntryDlg::FillChannelCombo() {
    const int remembered = m_channel->GetCount() > 0 ? m_channel->GetCurSel(true) : kNoData;
    m_channel->clear();
    m_channel->AddItem(resources::LoadString(IDS_SELECTED), kSteerSelectedChannel);
    const PagingFormatTable* formats = ManualPageFormats();
    const int format = m_format->GetCount() > 0 ? m_format->GetCurSel(true) : kNoData;
    // Null without a format table or when the format number is outside 0 to kFormatCount - 1; the
    // channel test below is still made with it.
    const PagingFormatEntry* entry = formats && format >= 0 && format < PagingFormatTable::kFormatCount
                                         ? formats->ConfiguredFormat(format)
                                         : nullptr;
    for (int channel = 0; channel < paging::kChannelCount; ++channel) {
        const PageObjectDbase* record = g_resourceDbase.GetRecord(RT_CHANNEL, channel);
        if (record && IsChannelPageable(channel) && ChannelAllowsFormat(channel, entry))
            m_channel->AddItem(record->GetName(), static_cast<quint32>(channel));
    }
    if (m_channel->SetCurSel(remembered, true) == ExCComboBox::CB_ERR)
        m_channel->SetCurSel(0);
    // The refill may have moved the selection to another channel, so the frequencies have to
    // follow.
    FillFrequencyCombo();
}

// Item data is 1 for a channel's first frequency name, 2 for the second and so on. The remembered
// selection is thus a position: 2 stays 2 on a new channel that has at least two names, otherwise
// the default is taken. A channel value out of range leaves only the default.
void PageListEditEntryDlg::FillFrequencyCombo() {
    const int remembered = m_frequency->GetCount() > 0 ? m_frequency->GetCurSel(true) : kNoData;
    m_frequency->clear();
    m_frequency->AddItem(resources::LoadString(IDS_DEFAULT_FREQUENCY), kDefaultSteering);
    const int channel = m_channel->GetCurSel(true);
    if (channel >= 0 && channel < paging::kChannelCount) {
        const QStringList names = PageableFrequencyNames(channel);
        for (int n = 0; n < names.size(); ++n)
            m_frequency->AddItem(names[n], static_cast<quint32>(n + 1));
    }
    if (m_frequency->SetCurSel(remembered, true) == ExCComboBox::CB_ERR)
        m_frequency->SetCurSel(0);
}

// Sets the captions and the characters the code field takes, both from the format's layout. A key
// without a caption is disabled. It enables every captioned key, so UpdateEntryControls must run
// afterwards to narrow them down to what the code so far permits.
void PageListEditEntryDlg::SelectKeypadLayout() {
    if (m_bInitialising)
        return;
    const PagingFormatTable* formats = ManualPageFormats();
    const int format = m_format->GetCount() > 0 ? m_format->GetCurSel(true) : kNoData;
    const KeypadLayout layout =
        formats && m_format->GetCount() > 0 ? LayoutOfSelection(*formats, format) : KeypadLayout::Blank;
    for (int key = 0; key < kKeyCount; ++key) {
        const QString caption = KeyCaption(layout, key);
        m_keys[key]->setText(caption);
        m_keys[key]->setEnabled(!caption.isEmpty());
    }
    switch (layout) {
        case KeypadLayout::Blank:
        case KeypadLayout::Decimal:
            m_code->SetAllowedRange(u'0', u'9');
            break;
        case KeypadLayout::TwoTone:
            m_code->SetAllowedChars(QStringLiteral("0123456789AB"));
            break;
        case KeypadLayout::Pulse:
            m_code->SetAllowedChars(QStringLiteral("0123456789ABCD"));
            break;
        case KeypadLayout::Full:
            m_code->SetAllowedChars(QStringLiteral("0123456789ABCD*#"));
            break;
        case KeypadLayout::Hexadecimal:
            m_code->SetAllowedChars(QStringLiteral("0123456789ABCDEF"));
            break;
    }
}

// Copies all controls into m_PageData, except the page button choice, which goes to m_bPageButton.
// List values are narrowed to a byte, and a list without a selection gives 255.
void PageListEditEntryDlg::StoreFields() {
    if (m_bInitialising)
        return;
    auto itemData = [](const ExCComboBox* combo) {
        const int value = combo->GetCurSel(true);
        return static_cast<std::uint8_t>(value == ExCComboBox::CB_ERR ? kNoData : value);
    };
    m_PageData.m_csPageName = m_name->text();
    m_PageData.m_byFormat = itemData(m_format);
    m_bPageButton = m_assign->isChecked();
    m_PageData.m_bSafetyButton = m_safety->isChecked();
    m_PageData.m_csCode = Code();
    m_PageData.m_byChannel = itemData(m_channel);
    m_PageData.m_byFrequency = itemData(m_frequency);
    m_PageData.m_bySite = itemData(m_site);
}

// The single pass after any change. The store comes first because IsPageValid and the key rule
// work on the stored entry, not on the controls.
void PageListEditEntryDlg::UpdateEntryControls() {
    if (m_bInitialising)
        return;
    StoreFields();
    const PagingFormatTable* formats = ManualPageFormats();
    m_PageData.m_bValid = IsPageValid(m_PageData, formats);
    const QString code = Code();
    control(IDC_CLEAR)->setEnabled(!code.isEmpty());
    control(IDC_BACK)->setEnabled(!code.isEmpty());
    const int format = m_PageData.m_byFormat;
    if (formats && format != kNoPageFormat) {
        const KeypadRule rule = SelectionKeyRule(*formats, format, code);
        // The rule depends on the code keyed so far, so it is asked again after each key. With
        // keysKept the keys stay as the layout set them; otherwise a key needs both a caption and
        // the rule's consent.
        if (!rule.keysKept) {
            for (int key = 0; key < kKeyCount; ++key)
                m_keys[key]->setEnabled(!m_keys[key]->text().isEmpty() && rule.Allows(key));
        }
    }
    control(IDC_OK)->setEnabled(m_PageData.m_bValid && format != kNoPageFormat);
    KeepFocusEnabled(this, control(IDC_CANCEL));
}

// The caption itself is the text added, so the layout decides what a key enters. A press on a full
// code is ignored.
void PageListEditEntryDlg::OnKey(int key) {
    const QString caption = m_keys[key]->text();
    if (caption.isEmpty() || Code().size() >= kMaxPageCodeLength)
        return;
    m_code->setText(Code() + caption);
    UpdateEntryControls();
}

// The old code may hold characters the new format's keypad lacks, so it is dropped. The layout is
// chosen before the last call, which then restricts its keys.
void PageListEditEntryDlg::OnFormatChange() {
    m_code->setText(QString());
    FillChannelCombo();
    SelectKeypadLayout();
    UpdateEntryControls();
}

// Unticking assign unticks safety, and the update then stores that as false. Ticking assign again
// therefore enables safety but leaves it unticked, even if it was on before.
void PageListEditEntryDlg::OnAssignToggled(bool checked) {
    m_safety->setEnabled(checked);
    m_safety->setChecked(checked && m_PageData.m_bSafetyButton);
    UpdateEntryControls();
}

void PageListEditEntryDlg::accept() {
    // AnswerLiveUpdate calls accept directly, without the OK button, so the button's state has to
    // be checked here.
    if (!control(IDC_OK)->isEnabled())
        return;
    StoreFields();
    DialogBase::accept();
}

bool PageListEditEntryDlg::event(QEvent* event) {
    shell::WindowMessage* message = nullptr;
    if (IsLiveUpdate(event, &message)) {
        // Set before the notice is shown, as the next call returns only after the operator has
        // answered.
        message->setResult(1);
        AnswerLiveUpdate(this, control(IDC_OK)->isEnabled());
        return true;
    }
    return DialogBase::event(event);
}

// ---- PageListEditGroupDlg

PageListEditGroupDlg::PageListEditGroupDlg(QWidget* parent, bool insert, CPageData& group,
                                           const PageList& list)
    : DialogBase(parent, kGroupHelp[insert ? 0 : 1]), m_bInsert(insert), m_group(group), m_list(list) {
    // The button flags are taken over in both modes, but name and members only when editing; a new
    // group starts with neither. From here on the commands touch these copies and not m_group.
    m_bPageButton = group.HasPageButton();
    m_bSafetyButton = group.m_bSafetyButton;
    if (!insert) {
        m_workingName = group.m_csPageName;
        m_working = group.m_GroupMembers;
    }
    setWindowTitle(resources::LoadString(insert ? IDS_PAG_INSERT_GROUP : IDS_PLG_CAPTION));
    SetTemplateSize(300, 214);

    // In tab order.
    AddGroup(this, IDS_PLG_SETTINGS, Units().rect(7, 4, 286, 44));
    m_name = AddControl(IDC_GROUP_NAME, new ExCEdit(this), 64, 15, 80, 13);
    AddLabel(this, IDS_PLG_NAME, m_name, Units().rect(14, 17, 48, 10));
    m_assign =
        AddControl(IDC_ASSIGN_BUTTON, new QCheckBox(resources::LoadString(IDS_PLE_ASSIGN_BUTTON), this), 160,
                   13, 126, 12);
    m_safety =
        AddControl(IDC_SAFETY_BUTTON, new QCheckBox(resources::LoadString(IDS_PLE_SAFETY_BUTTON), this), 160,
                   30, 126, 12);

    AddGroup(this, IDS_PLG_ENTRIES, Units().rect(7, 52, 286, 136));
    m_tab = AddControl(IDC_TAB, new ExCComboBox(this), 64, 63, 80, 13);
    AddLabel(this, IDS_PLG_TAB, m_tab, Units().rect(14, 65, 48, 10));
    m_available = AddControl(IDC_AVAILABLE, new QListWidget(this), 14, 94, 110, 88);
    AddLabel(this, IDS_PLG_AVAILABLE, m_available, Units().rect(14, 82, 110, 10));
    AddControl(IDC_ADD, AddButton(this, IDS_PLG_ADD), 130, 126, 22, 14);
    m_members = AddControl(IDC_MEMBERS, new QListWidget(this), 158, 94, 104, 88);
    AddLabel(this, IDS_PLG_MEMBERS, m_members, Units().rect(158, 82, 104, 10));
    auto arrow = [this](int id, QStyle::StandardPixmap icon, int y) {
        auto* button = AddControl(id, new QPushButton(this), 267, y, 20, 18);
        button->setAutoDefault(false);
        button->setIcon(style()->standardIcon(icon));
        return button;
    };
    arrow(IDC_STACK_UP, QStyle::SP_ArrowUp, 100);
    arrow(IDC_STACK_DOWN, QStyle::SP_ArrowDown, 124);
    arrow(IDC_STACK_DELETE, QStyle::SP_DialogDiscardButton, 148);

    auto* ok = AddControl(IDC_OK, AddButton(this, IDS_OK_BUTTON), 188, 194, 50, 14);
    ok->setDefault(true);
    auto* cancel = AddControl(IDC_CANCEL, AddButton(this, IDS_PL_CANCEL), 243, 194, 50, 14);

    m_tab->SetOrderedByData(false);
    m_name->setMaxLength(kMaxEntryNameLength);
    KeepCharsOut(m_name, kGroupNameForbidden);

    connect(ok, &QPushButton::clicked, this, &PageListEditGroupDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &PageListEditGroupDlg::reject);
    connect(control<QPushButton>(IDC_ADD), &QPushButton::clicked, this, &PageListEditGroupDlg::OnAdd);
    connect(m_available, &QListWidget::itemDoubleClicked, this, &PageListEditGroupDlg::OnAdd);
    connect(control<QPushButton>(IDC_STACK_DELETE), &QPushButton::clicked, this,
            &PageListEditGroupDlg::OnDelete);
    connect(control<QPushButton>(IDC_STACK_UP), &QPushButton::clicked, this, [this] { OnMove(-1); });
    connect(control<QPushButton>(IDC_STACK_DOWN), &QPushButton::clicked, this, [this] { OnMove(1); });
    // Only the available list depends on the tab. The members chosen so far remain, since each
    // carries its own tab ID.
    connect(m_tab, &QComboBox::activated, this, [this] {
        FillAvailableList();
        FillMemberList();
        UpdateGroupControls();
    });
    // Also sent while FillMemberList rebuilds the list, so its callers make one more update once
    // the list is complete.
    connect(m_members, &QListWidget::currentRowChanged, this, [this] { UpdateGroupControls(); });
    connect(m_name, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_workingName = text;
        UpdateGroupControls();
    });
    // m_bSafetyButton is not changed until accept, so ticking assign again brings back the safety
    // setting the dialog was opened with.
    connect(m_assign, &QCheckBox::clicked, this, [this](bool checked) {
        m_safety->setEnabled(checked);
        m_safety->setChecked(checked && m_bSafetyButton);
    });
}

int PageListEditGroupDlg::DoModal() {
    m_name->setText(m_workingName);
    SetUpButtonBoxes(m_assign, m_safety, m_list.FindFreePageButton() != kNoPageButtonSlot, m_bPageButton,
                     m_bSafetyButton);
    // The tab must be selected before the available list is filled from it, and FillMemberList
    // must set m_iMemberClass before the controls are updated from it.
    FillTabCombo();
    FillAvailableList();
    FillMemberList();
    UpdateGroupControls();
    shell::MoveFocus(m_name);
    return RunModal(pDlg_PageListEditGroupDlg_G);
}

int PageListEditGroupDlg::SelectedTabId() const {
    return m_tab->GetCount() > 0 ? m_tab->GetCurSel(true) : -1;
}

void PageListEditGroupDlg::FillTabCombo() {
    m_tab->clear();
    for (const auto& tab : m_list.GetTabs())
        m_tab->AddItem(tab->m_csPageTabName, static_cast<quint32>(tab->m_iTabID));
    m_tab->SetCurSel(0);
}

// Lists the chosen tab's single entries that are not yet members, so an entry cannot be added
// twice. With no matching tab the list stays empty.
void PageListEditGroupDlg::FillAvailableList() {
    m_available->clear();
    const int tabId = SelectedTabId();
    const CPageTabData* tab = nullptr;
    for (const auto& candidate : m_list.GetTabs()) {
        if (candidate->m_iTabID == tabId) {
            tab = candidate.get();
            break;
        }
    }
    if (!tab)
        return;
    // Mirrors the texts in the list row by row, so the row PageListInsertRow finds in it is valid
    // for the widget too.
    std::vector<QString> names;
    for (auto it = tab->m_Pages.rbegin(); it != tab->m_Pages.rend(); ++it) {
        const CPageData& entry = **it;
        // Groups are left out, so a group cannot contain another one.
        if (!entry.m_bIndividual)
            continue;
        // A member is identified by page ID and tab ID together; the same page ID in another tab
        // does not count as a match.
        const CGroupPageData member{entry.m_iPageID, tabId};
        if (std::find(m_working.begin(), m_working.end(), member) != m_working.end())
            continue;
        const QString text = ListName(entry);
        const int row = PageListInsertRow(names, text);
        names.insert(names.begin() + row, text);
        auto* item = new QListWidgetItem(text);
        // The rows are placed by name, so OnAdd gets the entry from this ID and not from the row
        // number.
        item->setData(Qt::UserRole, entry.m_iPageID);
        m_available->insertItem(row, item);
    }
    if (m_available->count() > 0)
        m_available->setCurrentRow(0);
}

// Keeps row n of the list equal to m_working[n], on which OnDelete and OnMove rely. It also works
// out the members' common class anew, passing the class so far along with each format.
void PageListEditGroupDlg::FillMemberList() {
    const int keep = m_members->currentRow();
    m_members->clear();
    m_iMemberClass = PAGE_CLASS_NONE;
    for (const CGroupPageData& member : m_working) {
        const CPageData* entry = m_list.FindEntry(member.m_iTabID, member.m_iPageID);
        if (!entry) {
            // A member whose entry no longer exists gets a blank row. Skipping it would shift the
            // rows after it against m_working; this way it can also be selected and deleted.
            m_members->addItem(QString());
            continue;
        }
        m_members->addItem(ListName(*entry));
        m_iMemberClass = PageList::ClassifyPageFormat(entry->m_byFormat, m_iMemberClass);
    }
    if (m_members->count() > 0)
        m_members->setCurrentRow(keep >= 0 && keep < m_members->count() ? keep : 0);
}

void PageListEditGroupDlg::UpdateGroupControls() {
    const int count = static_cast<int>(m_working.size());
    const int selected = m_members->currentRow();
    m_available->setEnabled(m_available->count() > 0);
    m_members->setEnabled(m_members->count() > 0);
    // A group needs a name, at least one member and members of classes that go together. One
    // loaded with mixed classes opens with OK disabled until members are removed.
    control(IDC_OK)->setEnabled(!m_name->text().isEmpty() && count > 0 && m_iMemberClass != PAGE_CLASS_MIXED);
    control(IDC_ADD)->setEnabled(m_available->count() > 0 && count < kMaxGroupMembers);
    control(IDC_STACK_DELETE)->setEnabled(selected >= 0 && selected < count);
    // With three members, row 0 can only move down, row 1 both ways and row 2 only up.
    control(IDC_STACK_UP)->setEnabled(count >= 2 && selected > 0);
    control(IDC_STACK_DOWN)->setEnabled(count >= 2 && selected >= 0 && selected < count - 1);
    KeepFocusEnabled(this, control(IDC_CANCEL));
}

void PageListEditGroupDlg::OnAdd() {
    const int row = m_available->currentRow();
    const QListWidgetItem* item = m_available->item(row);
    // A double click arrives here even while the Add button is disabled, so the limit is checked
    // again.
    if (!item || static_cast<int>(m_working.size()) >= kMaxGroupMembers)
        return;
    const int pageId = item->data(Qt::UserRole).toInt();
    const int tabId = SelectedTabId();
    if (const CPageData* entry = m_list.FindEntry(tabId, pageId)) {
        // Tries the class the group would get with this entry and refuses a mixture before
        // anything has been changed.
        if (PageList::ClassifyPageFormat(entry->m_byFormat, m_iMemberClass) == PAGE_CLASS_MIXED) {
            MessageBoxDlg* box =
                CreateMessageBoxFromIds(IDS_ERROR_CAPTION, IDS_PAVO_MIXED, QString(), kBoxErrorOk, 0, this);
            box->DoModal();
            DestroyMessageBox(box);
            return;
        }
    }
    // takeItem hands the item over to the caller, who must delete it; its page ID was read above
    // for that reason.
    delete m_available->takeItem(row);
    // The selection stays at the same row for the next Add, or moves to the new last one: taking
    // row 4 of five leaves four and selects row 3.
    if (m_available->count() > 0)
        m_available->setCurrentRow(std::min(row, m_available->count() - 1));
    if (m_tab->GetCount() > 0)
        m_working.push_back(CGroupPageData{pageId, tabId});
    FillMemberList();
    m_members->setCurrentRow(m_members->count() - 1);
    UpdateGroupControls();
}

void PageListEditGroupDlg::OnDelete() {
    const int row = m_members->currentRow();
    if (row < 0 || row >= static_cast<int>(m_working.size()))
        return;
    m_working.erase(m_working.begin() + row);
    FillMemberList();
    // FillMemberList falls back to row 0 when the old row is gone. Deleting row 2 of three would
    // select row 0, and this selects row 1 instead.
    if (m_members->count() > 0)
        m_members->setCurrentRow(std::min(row, m_members->count() - 1));
    // The removed entry may belong to the tab on show and then becomes available again.
    FillAvailableList();
    UpdateGroupControls();
}

void PageListEditGroupDlg::OnMove(int step) {
    const int row = m_members->currentRow();
    const int other = row + step;
    const int count = static_cast<int>(m_working.size());
    // Both places must exist: row 0 with step -1 gives -1 and is refused, as is the last row with
    // step 1.
    if (row < 0 || row >= count || other < 0 || other >= count)
        return;
    std::swap(m_working[static_cast<std::size_t>(row)], m_working[static_cast<std::size_t>(other)]);
    FillMemberList();
    // The selection follows the moved member, so repeated clicks carry it further.
    m_members->setCurrentRow(other);
    UpdateGroupControls();
}

void PageListEditGroupDlg::accept() {
    if (!control(IDC_OK)->isEnabled())
        return;
    // The only writes to the caller's group, which is held by reference; a cancelled dialog leaves
    // it as it was.
    m_group.m_GroupMembers = m_working;
    m_group.m_csPageName = m_workingName;
    // Marks the entry as a group, which is what FillAvailableList tests to leave groups out.
    m_group.m_bIndividual = false;
    // The button choices stay in the dialog's own members and are not written to m_group.
    m_bPageButton = m_assign->isChecked();
    m_bSafetyButton = m_safety->isChecked();
    DialogBase::accept();
}
