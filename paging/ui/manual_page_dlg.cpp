/*
 * Runs the modeless manual paging dialog: the operator picks a format tab and a channel, enters a
 * code by keypad or alias, and sends or aborts a page. The selected format, the chosen channel and
 * the text of the code field drive the rest; handlers change these first and then call the update
 * methods that derive the enabled keys, the alias display and the picture. Back-end answers arrive
 * through the status and answer methods, which move the shared paging state. The page list is
 * consulted before a send and told to update its controls when that state changes.
 */
#include "paging/ui/manual_page_dlg.h"

#include "console/channel_object_dbase.h"
#include "console/function_button_records.h"
#include "console/msg.h"
#include "console/msg_types.h"
#include "console/record_views.h"
#include "console/resource_dbase.h"
#include "console/resource_types.h"
#include "console/view_refresh.h"
#include "foundation/link.h"
#include "logs/caller_id_db.h"
#include "logs/logs_globals.h"
#include "pageobjects/ui/bitmap_resources.h"
#include "paging/channel_pageable.h"
#include "paging/page_hist_file.h"
#include "paging/paging_globals.h"
#include "paging/ui/keypad_typing.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "shell/logs_links.h"
#include "shell/mnemonic_text.h"
#include "shell/ui/focus_moves.h"
#include "shell/ui/modeless_placement.h"
#include "shell/window_message.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>

#include <functional>
#include <utility>
#include <vector>

using namespace paging;

namespace {

constexpr int kAliasReserve = 20000;
constexpr int kPictureFunctionButton = 3;  // change code of the manual paging button's picture
// The status field's empty look.
const QString kBlankStatus(32, u' ');

// Caller-ID types of the unit-ID formats' aliases.
const char* const kHexUnitType = "Zulk Unit";
const char* const kDecimalUnitType = "PAVO Unit";

}  // namespace

const int CManualPageDlg::kKeyIds[kKeyCount] = {1111, 1121, 1122, 1123, 1124, 1125, 1126, 1127,
                                                1128, 1129, 1130, 1131, 1132, 1133, 1134, 1135};
// Runs parallel to kKeyIds by grid position, while captions and enable bits go by key index.
// Position 13, the second key of the fourth row, has control id 1133 and key index 0.
const int CManualPageDlg::kKeyIndexes[kKeyCount] = {1, 2, 3, 10, 4, 5, 6, 11, 7, 8, 9, 12, 14, 0, 15, 13};

namespace {

// The channel list: the channels that can page change while the dialog is open,
// so the list is filled again, keeping the choice, each time it opens.
class RefillingComboBox final : public QComboBox {
public:
    RefillingComboBox(QWidget* parent, std::function<void()> refill)
        : QComboBox(parent), m_refill(std::move(refill)) {}
    void showPopup() override {
        // The refill must come before the base call, so that the popup opens with the new entries.
        m_refill();
        QComboBox::showPopup();
    }

private:
    std::function<void()> m_refill;
};

}  // namespace

// The controls are created in tab order, then connected, then handed to the keypad filter, which
// watches only those that exist by then. The state is reset before the global pointer and the link
// are set, so that calls arriving through them find a complete dialog.
CManualPageDlg::CManualPageDlg(QWidget* parent) : DialogBase(parent, kHelpTopic) {
    setWindowTitle(resources::LoadString(IDS_MANUAL_PAGE_CAPTION));
    setModal(false);
    SetTemplateSize(300, 212);
    auto button = [this](int id, int textId, int x, int y, int w, int h) {
        auto* b = AddControl(id, new QPushButton(resources::LoadString(textId), this), x, y, w, h);
        b->setAutoDefault(false);
        return b;
    };
    auto group = [this](int id, int textId, int x, int y, int w, int h) {
        auto* box = AddControl(id, new QGroupBox(resources::LoadString(textId), this), x, y, w, h);
        box->lower();
        return box;
    };
    auto label = [this](int textId, QWidget* buddy, int x, int y, int w, int h) {
        auto* l = new QLabel(resources::LoadString(textId), this);
        l->setGeometry(Units().rect(x, y, w, h));
        l->setBuddy(buddy);
        return l;
    };

    // In tab order.
    m_tabs = AddControl(IDC_FORMAT_TABS, new QTabBar(this), 7, 5, 286, 16);
    m_tabs->setExpanding(false);
    m_tabs->setUsesScrollButtons(true);
    m_tabs->setFocusPolicy(Qt::StrongFocus);
    m_codeEdit = AddControl(IDC_PAGE_CODE, new QLineEdit(this), 7, 26, 150, 14);
    m_codeEdit->setReadOnly(true);
    m_aliasDisplay = AddControl(IDC_ALIAS_DISPLAY, new QLineEdit(this), 7, 26, 150, 14);
    m_aliasDisplay->setReadOnly(true);
    m_aliasDisplay->hide();
    button(IDC_CLEAR_CODE, IDS_MP_CLEAR_CODE, 161, 26, 40, 14);
    button(IDC_BACK, IDS_MP_BACK, 205, 26, 40, 14);
    for (int n = 0; n < kKeyCount; ++n) {
        auto* key = new QPushButton(this);
        key->setAutoDefault(false);
        // Four keys to a row: n = 6 is column 2 of row 1, at x = 7 + 2 * 39 = 85 and y = 46 + 21 =
        // 67 in template units.
        AddControl(kKeyIds[n], key, 7 + (n % 4) * 39, 46 + (n / 4) * 21, 36, 18);
        const int keyIndex = kKeyIndexes[n];
        connect(key, &QPushButton::clicked, this, [this, keyIndex] { OnKeypadKey(keyIndex); });
    }

    group(IDC_STEERING_GROUP, IDS_MP_STEERING, 168, 42, 125, 66);
    m_channelCombo = AddControl(IDC_CHANNEL, new RefillingComboBox(this, [this] { FillChannelCombo(false); }),
                                222, 54, 65, 13);
    label(IDS_MP_CHANNEL, m_channelCombo, 174, 56, 46, 10);
    m_frequencyCombo = AddControl(IDC_FREQUENCY, new QComboBox(this), 222, 72, 65, 13);
    label(IDS_MP_FREQUENCY, m_frequencyCombo, 174, 74, 46, 10);
    m_siteCombo = AddControl(IDC_SITE, new QComboBox(this), 222, 90, 65, 13);
    QLabel* siteLabel = label(IDS_MP_SITE, m_siteCombo, 174, 92, 46, 10);
    m_siteCombo->hide();
    siteLabel->hide();

    auto* aliasGroup = group(IDC_UNIT_ALIAS_GROUP, IDS_MP_UNIT_ALIAS, 168, 112, 125, 76);
    m_aliasList = AddControl(IDC_ALIAS_LIST, new QListWidget(this), 174, 123, 113, 44);
    auto* selectAlias = button(IDC_SELECT_ALIAS, IDS_MP_SELECT_ALIAS, 174, 170, 60, 13);
    // The group's mnemonic reaches the alias list.
    shell::MoveIntoGroup(m_aliasList, aliasGroup);
    shell::MoveIntoGroup(selectAlias, aliasGroup);

    group(IDC_STATUS_GROUP, IDS_MP_STATUS, 7, 132, 156, 56);
    m_picture = AddControl(IDC_PAGING_PICTURE, new QLabel(this), 13, 144, 24, 24);
    m_picture->setScaledContents(true);
    m_picture->hide();
    m_statusEdit = AddControl(IDC_STATUS, new QLineEdit(this), 41, 146, 116, 14);
    m_statusEdit->setReadOnly(true);
    button(IDC_CLEAR_STATUS, IDS_MP_CLEAR_STATUS, 117, 168, 40, 14);

    auto* send = button(IDC_SEND, IDS_MP_SEND, 7, 194, 60, 14);
    send->setDefault(true);
    button(IDC_ABORT, IDS_MP_ABORT, 72, 194, 60, 14);
    button(IDC_CLOSE, IDS_MP_CLOSE, 233, 194, 60, 14);

    connect(m_tabs, &QTabBar::currentChanged, this, &CManualPageDlg::OnFormatTabChange);
    // QComboBox::activated comes only from the operator's choice, not from setCurrentIndex, so
    // refilling the list does not reach the handler.
    connect(m_channelCombo, &QComboBox::activated, this, [this] { OnChannelSelChange(); });
    connect(control<QPushButton>(IDC_BACK), &QPushButton::clicked, this, &CManualPageDlg::OnBack);
    connect(control<QPushButton>(IDC_CLEAR_CODE), &QPushButton::clicked, this, &CManualPageDlg::OnClearCode);
    connect(control<QPushButton>(IDC_CLEAR_STATUS), &QPushButton::clicked, this,
            &CManualPageDlg::OnClearStatus);
    connect(send, &QPushButton::clicked, this, &CManualPageDlg::OnSend);
    connect(control<QPushButton>(IDC_ABORT), &QPushButton::clicked, this, &CManualPageDlg::OnAbort);
    connect(control<QPushButton>(IDC_CLOSE), &QPushButton::clicked, this, &CManualPageDlg::reject);
    connect(m_aliasList, &QListWidget::currentRowChanged, this, [this] { UpdateAliasControls(); });
    connect(m_aliasList, &QListWidget::itemDoubleClicked, this, [this] { SelectAlias(); });
    connect(control<QPushButton>(IDC_SELECT_ALIAS), &QPushButton::clicked, this,
            &CManualPageDlg::SelectAlias);
    // Keys typed in the dialog press the keypad, wherever the focus is but in
    // the drop-down lists and the alias list (their type-ahead search).
    std::vector<QPushButton*> keys;
    for (const int id : kKeyIds)
        keys.push_back(control<QPushButton>(id));
    TypeOnKeypad(this, keys, control<QPushButton>(IDC_BACK));

    // OnInitDialog.
    m_cTxBitmap = QPixmap::fromImage(pageobjects::LoadBitmapResource(194));
    m_cTalkBitmap = QPixmap::fromImage(pageobjects::LoadBitmapResource(195));
    ClearFormatTables();
    Reset();
    g_pManualPageDlg = this;
    tavro::InstallLink<console::ManualPageLink>(this);
}

CManualPageDlg::~CManualPageDlg() {
    tavro::UninstallLink<console::ManualPageLink>(this);
    if (g_pManualPageDlg == this)
        g_pManualPageDlg = nullptr;
}

QWidget* CManualPageDlg::Control(int id) const {
    return control<QWidget>(id);
}

// Ignores an id without a control and a state that already holds. The focus has to move before
// setEnabled, since Qt passes the focus on by itself when the focused widget is disabled; Close
// takes it because no enable rule here turns Close off.
void CManualPageDlg::Enable(int id, bool enabled) {
    QWidget* widget = Control(id);
    if (!widget || widget->isEnabled() == enabled)
        return;
    // A disabled control never keeps the focus.
    if (!enabled && widget->hasFocus())
        shell::MoveFocus(Control(IDC_CLOSE));
    widget->setEnabled(enabled);
}

QString CManualPageDlg::Code() const {
    return m_codeEdit->text();
}

void CManualPageDlg::SetCode(const QString& code) {
    m_codeEdit->setText(code);
}

// ---- Tables

void CManualPageDlg::RefreshAfterTableChange(bool aliases) {
    // Refilling the tabs empties the code and selects the first tab, so the enable rules can be
    // worked out only after it.
    FillFormatTabs();
    UpdateControls();
    if (aliases) {
        UpdatePagingIndicator();
        UpdateAliasControls();
        ShowMatchingAlias();
    }
    tavro::Link<console::PagingLink>().RevalidatePageList();
}

void CManualPageDlg::SetPagingFormat(int format, const QString& name, int kind, int subKind, int value,
                                     int option) {
    // A false result leaves the dialog untouched, so the code being typed and the selected tab
    // survive.
    if (!m_table.SetPagingFormat(format, name, kind, subKind, value, option))
        return;
    RefreshAfterTableChange(true);
}

void CManualPageDlg::SetCustomCode(int codeIndex, const QString& code, int option) {
    if (!m_table.SetCustomCode(codeIndex, code, option))
        return;
    RefreshAfterTableChange(true);
}

void CManualPageDlg::RemovePagingFormat(int index) {
    m_table.RemovePagingFormat(index);
    RefreshAfterTableChange(true);
}

void CManualPageDlg::RemoveCustomCode(int index) {
    m_table.RemoveCustomCode(index);
    RefreshAfterTableChange(false);
}

// Rebuilds only the tabs and the keypad; the callers here follow it with Reset, which brings the
// other controls into line.
void CManualPageDlg::ClearFormatTables() {
    m_table.Clear();
    FillFormatTabs();
}

void CManualPageDlg::LoadDemoPagingFormats() {
    int index = 0;
    for (const DemoPagingFormat& format : DemoPagingFormats())
        SetPagingFormat(index++, resources::LoadString(format.nameId), format.kind, format.subKind,
                        format.value, kDemoOption);
}

void CManualPageDlg::LoadDemoCustomCodes() {
    for (int index = 0; index < kDemoCustomCodeCount; ++index)
        SetCustomCode(index, DemoCustomCode(index), kDemoOption);
}

// Removing, adding and selecting tabs can all make QTabBar emit currentChanged, so the flag keeps
// OnFormatTabChange from running against a half-built bar. The selection it would have made is set
// by hand below.
void CManualPageDlg::FillFormatTabs() {
    m_fillingTabs = true;
    while (m_tabs->count() > 0)
        m_tabs->removeTab(0);
    SetCode({});
    const std::vector<FormatTab> tabs = m_table.FormatTabs();
    for (const FormatTab& tab : tabs) {
        const int at = m_tabs->addTab(shell::EscapeMnemonics(tab.caption));
        m_tabs->setTabData(at, tab.data);
    }
    m_selectedFormat = kNoFormat;
    if (!tabs.empty()) {
        m_tabs->setCurrentIndex(0);
        // Negative tab data stands for no configured format: data 4 selects format 4, data -1
        // gives kNoFormat.
        m_selectedFormat = tabs.front().data < 0 ? kNoFormat : tabs.front().data;
    }
    m_fillingTabs = false;
    ApplyKeypadLayout();
}

// Gives each key its caption in the selected format's layout; a key with an empty caption is
// disabled. This is the coarse step: UpdateControls must follow, as it also weighs the code typed
// so far and the paging state.
void CManualPageDlg::ApplyKeypadLayout() {
    const KeypadLayout layout = LayoutOfSelection(m_table, m_selectedFormat);
    for (int n = 0; n < kKeyCount; ++n) {
        auto* key = control<QPushButton>(kKeyIds[n]);
        const QString caption = KeyCaption(layout, kKeyIndexes[n]);
        key->setText(caption);
        Enable(kKeyIds[n], !caption.isEmpty());
    }
}

// ---- Enable rules

namespace {

// The page list's paging state as Send sees it: a start waiting for its channel
// or a page not yet answered is paging too.
int PageListSendState() {
    const auto* pageList = tavro::InstalledLink<console::PageListLink>();
    if (!pageList)
        return kPagingIdle;
    const int state = pageList->GetPagingState();
    return state == kPagingIdle && pageList->IsBusy() ? kPagingBusy : state;
}

// The page list's controls follow this dialog's paging.
void UpdatePageListControls() {
    tavro::Link<console::PageListLink>().UpdateControls();
}

}  // namespace

// Passes the current state to EvaluateControls and applies its answer. Channel, frequency and
// alias controls are left to UpdateAliasControls, so a change of paging state needs both calls.
void CManualPageDlg::UpdateControls() {
    // The status counts as blank only if it equals the 32 spaces of kBlankStatus; an empty string
    // does not.
    const ManualPageControls controls =
        EvaluateControls(m_pagingState, m_table, m_selectedFormat, Code(),
                         m_statusEdit->text() == kBlankStatus, PageListSendState());
    Enable(IDC_CLEAR_CODE, controls.clearCode);
    Enable(IDC_BACK, controls.back);
    Enable(IDC_CLEAR_STATUS, controls.clearStatus);
    Enable(IDC_FORMAT_TABS, controls.tabs);
    Enable(IDC_ABORT, controls.abort);
    Enable(IDC_SEND, controls.send);
    // The bits go by key index, not by grid position: a value of 0x401 has bits 0 and 10 set and
    // enables the keys at positions 13 and 3. When keysKept is set, the keys stay as they were.
    if (!controls.keysKept) {
        for (int n = 0; n < kKeyCount; ++n)
            Enable(kKeyIds[n], ((controls.keys >> kKeyIndexes[n]) & 1u) != 0);
    }
}

// Shows one state in two places: the picture in the dialog and the function button's record, whose
// state is 1 for transmit, 2 for either talk state and 0 otherwise.
void CManualPageDlg::UpdatePagingIndicator() {
    if (m_pagingState == kPagingTransmit) {
        m_picture->setPixmap(m_cTxBitmap);
        m_picture->show();
    } else if (m_pagingState == kPagingTalk || m_pagingState == kPagingTalkMore) {
        m_picture->setPixmap(m_cTalkBitmap);
        m_picture->show();
    } else {
        m_picture->hide();
    }
    const int buttonState = m_pagingState == kPagingTransmit                                   ? 1
                            : m_pagingState == kPagingTalk || m_pagingState == kPagingTalkMore ? 2
                                                                                               : 0;
    if (auto* button = dynamic_cast<FBPagingDbase*>(g_resourceDbase.GetRecord(RT_MANUAL_PAGE, 0))) {
        button->SetState(buttonState);
        console::UpdateViews(0, RT_MANUAL_PAGE, kPictureFunctionButton);
    }
}

void CManualPageDlg::UpdateAliasControls() {
    const bool busy = IsPagingBusy(m_pagingState);
    Enable(IDC_CHANNEL, !busy);
    Enable(IDC_FREQUENCY, !busy);
    const bool list = !busy && m_aliasList->count() > 0;
    Enable(IDC_ALIAS_LIST, list);
    Enable(IDC_SELECT_ALIAS, list && m_aliasList->currentRow() >= 0);
}

// ---- Channels, frequencies and aliases

int CManualPageDlg::ChosenChannel() const {
    // -1 means that the list has no current entry; OnSend turns it into kSelectedChannel, and the
    // alias and signaling code refuse it.
    return m_channelCombo->currentIndex() < 0 ? -1 : m_channelCombo->currentData().toInt();
}

int CManualPageDlg::ChosenFrequency() const {
    return m_frequencyCombo->currentIndex() < 0 ? kDefaultFrequency : m_frequencyCombo->currentData().toInt();
}

// Keeps the choice by channel number, since rows shift as channels come and go. A reset, or a
// channel that is no longer listed, falls back to row 0, the IDS_SELECTED entry.
void CManualPageDlg::FillChannelCombo(bool reset) {
    const int remembered = reset ? kSelectedChannel : ChosenChannel();
    const PagingFormatEntry* format = m_table.ConfiguredFormat(m_selectedFormat);
    m_fillingChannels = true;
    m_channelCombo->clear();
    m_channelCombo->addItem(resources::LoadString(IDS_SELECTED), kSelectedChannel);
    for (int channel = 0; channel < paging::kChannelCount; ++channel) {
        const PageObjectDbase* record = g_resourceDbase.GetRecord(RT_CHANNEL, channel);
        if (record && IsChannelPageable(channel) && ChannelAllowsFormat(channel, format))
            m_channelCombo->addItem(record->GetName(), channel);
    }
    const int at = m_channelCombo->findData(remembered);
    m_channelCombo->setCurrentIndex(at < 0 ? 0 : at);
    m_fillingChannels = false;
    FillFrequencyCombo();
}

void CManualPageDlg::FillFrequencyCombo() {
    const int remembered = ChosenFrequency();
    m_frequencyCombo->clear();
    m_frequencyCombo->addItem(resources::LoadString(IDS_DEFAULT_FREQUENCY), kDefaultFrequency);
    const QStringList names = PageableFrequencyNames(ChosenChannel());
    // Stored numbers start at 1: the second name carries 2. On a change of channel the number is
    // kept, not the name, if the new channel has that many.
    for (int n = 0; n < names.size(); ++n)
        m_frequencyCombo->addItem(names[n], n + 1);
    const int at = m_frequencyCombo->findData(remembered);
    m_frequencyCombo->setCurrentIndex(at < 0 ? 0 : at);
}

// Lists aliases only for a unit-ID format on a definite channel with the caller-ID database
// present; in other cases the list stays empty. The alias controls are updated either way.
void CManualPageDlg::FillAliasList() {
    m_aliasList->clear();
    const PagingFormatEntry* format = m_table.ConfiguredFormat(m_selectedFormat);
    const int channel = ChosenChannel();
    if (format && IsUnitIdKind(format->kind) && channel != kSelectedChannel && channel != -1 &&
        g_pCallerIDDB) {
        CallerIDRecordList results;
        results.reserve(kAliasReserve);
        CallerIDRecord criteria;
        criteria.Type = QLatin1String(format->kind == kHexUnitIdKind ? kHexUnitType : kDecimalUnitType);
        criteria.Channel = channel;
        g_pCallerIDDB->Search(criteria, results, false);
        const auto* record =
            dynamic_cast<const ChannelObjectDbase*>(g_resourceDbase.GetRecord(RT_CHANNEL, channel));
        // 255 is taken as no linked channel. A linked one has its aliases searched as well, with
        // the other criteria unchanged.
        if (record && record->m_nLinkedChannel != 255) {
            criteria.Channel = record->m_nLinkedChannel;
            g_pCallerIDDB->Search(criteria, results, false);
        }
        criteria.Channel = kCallerIdEveryChannel;
        g_pCallerIDDB->Search(criteria, results, false);
        for (const CallerIDRecord& result : results) {
            // Records whose ID gives no unit id for this format are left out. The list owns the
            // new item, and its UserRole number is what ShowMatchingAlias and SelectAlias later
            // read.
            if (const std::optional<unsigned> id = AliasUnitId(*format, result.ID)) {
                auto* item = new QListWidgetItem(result.Alias, m_aliasList);
                item->setData(Qt::UserRole, *id);
            }
        }
    }
    UpdateAliasControls();
}

// Shows the alias of the typed unit in place of its code. The code field is only hidden and keeps
// its text, so Code() stays valid for Send and the enable rules while the alias is on view.
void CManualPageDlg::ShowMatchingAlias() {
    const PagingFormatEntry* format = m_table.ConfiguredFormat(m_selectedFormat);
    QListWidgetItem* found = nullptr;
    if (format) {
        if (std::optional<unsigned> id = CodeUnitId(*format, Code())) {
            // Only the low 16 bits are compared with the listed ids: a code giving 0x31234 is
            // looked up as 0x1234.
            if (format->kind == kHexUnitIdKind)
                *id &= 0xFFFF;
            for (int row = 0; row < m_aliasList->count() && !found; ++row) {
                if (m_aliasList->item(row)->data(Qt::UserRole).toUInt() == *id)
                    found = m_aliasList->item(row);
            }
        }
    }
    // The field shown in the other's place takes its keyboard focus.
    if (found) {
        m_aliasDisplay->setText(found->text());
        // Show, move the focus, then hide: a hidden field cannot take the focus, and hiding the
        // focused one would make Qt send the focus elsewhere.
        m_aliasDisplay->show();
        if (m_codeEdit->hasFocus())
            shell::MoveFocus(m_aliasDisplay);
        m_codeEdit->hide();
    } else {
        m_codeEdit->show();
        if (m_aliasDisplay->hasFocus())
            shell::MoveFocus(m_codeEdit);
        m_aliasDisplay->clear();
        m_aliasDisplay->hide();
    }
}

// Serves both the button and a double-click. The alias replaces the whole typed code, written the
// way the format's kind demands, and the display then follows from the new code.
void CManualPageDlg::SelectAlias() {
    const PagingFormatEntry* format = m_table.ConfiguredFormat(m_selectedFormat);
    QListWidgetItem* item = m_aliasList->currentItem();
    if (!item || !format)
        return;
    const unsigned id = item->data(Qt::UserRole).toUInt();
    if (format->kind == kHexUnitIdKind)
        SetCode(FormatUnitIdHex(static_cast<int>(id)));
    else if (format->kind == kDecimalUnitIdKind)
        SetCode(FormatUnitIdDecimal(id));
    UpdateControls();
    ShowMatchingAlias();
}

void CManualPageDlg::SendChannelSignaling() {
    const PagingFormatEntry* format = m_table.ConfiguredFormat(m_selectedFormat);
    const int channel = ChosenChannel();
    if (!format || !IsUnitIdKind(format->kind) || channel == kSelectedChannel || channel < 0)
        return;
    // The new number is stored before the request goes, because OnLastInboundId accepts only an
    // answer that carries it.
    m_sequence = NextSequence(m_sequence);
    Msg(PCCOP_CHANNEL_SIGNALING, BuildChannelSignaling(channel, *format, m_sequence)).Send();
}

// ---- Answers of the back-end

void CManualPageDlg::OnLastInboundId(int channel, int signalling, int idFormat, int unitId, int sequence) {
    (void)idFormat;
    // The answer fills in the code only if its channel is still the chosen one and the paging
    // state is idle, so a late answer cannot overwrite the code while a page is reported in
    // progress.
    const PagingFormatEntry* format = m_table.ConfiguredFormat(m_selectedFormat);
    // Only the answer to the last request sent: none was sent while the number is 255.
    if (format && channel == ChosenChannel() && m_sequence != kNoSequence && sequence == m_sequence &&
        m_pagingState == kPagingIdle) {
        if (const std::optional<QString> code =
                LastInboundIdCode(*format, signalling, static_cast<unsigned>(unitId))) {
            SetCode(*code);
            UpdateControls();
        }
    }
    ShowMatchingAlias();
}

// Common end of a page, whether answered or aborted. The state goes idle first because the updates
// below work from it. The code is cleared for the next page, while the status text stays for the
// operator to read.
void CManualPageDlg::EndPaging() {
    m_pagingState = kPagingIdle;
    m_bPageSent = false;
    UpdatePageListControls();
    SetCode({});
    UpdateControls();
    UpdatePagingIndicator();
    UpdateAliasControls();
    ShowMatchingAlias();
}

void CManualPageDlg::OnManualPageAnswer(int result, int position, int pending) {
    (void)result;
    // Paging ends only when both are 0: position 0 with pending 1 leaves the state as it is.
    if (position == 0 && pending == 0)
        EndPaging();
}

void CManualPageDlg::OnVoiceAnnotationAnswer(int position) {
    if (position == 0)
        EndPaging();
}

// Unlike EndPaging this keeps the typed code, even when the new state is idle. m_bPageSent is
// dropped because the reported state now replaces it.
void CManualPageDlg::SetPagingStatus(int state, const QString& text) {
    m_pagingState = state;
    m_bPageSent = false;
    UpdatePageListControls();
    m_statusEdit->setText(text);
    // A text longer than the field is read from its start.
    m_statusEdit->setCursorPosition(0);
    UpdateControls();
    UpdatePagingIndicator();
    UpdateAliasControls();
}

// ---- Resets

void CManualPageDlg::Reset() {
    // The fields come first, as the fills and updates below read them. Going back to kNoSequence
    // makes answers to earlier signaling requests be ignored.
    m_selectedFormat = kNoFormat;
    m_sequence = kNoSequence;
    m_pagingState = kPagingIdle;
    m_bPageSent = false;
    FillChannelCombo(true);
    FillFormatTabs();
    FillAliasList();
    m_statusEdit->setText(kBlankStatus);
    SetCode({});
    m_aliasDisplay->clear();
    m_aliasDisplay->hide();
    m_codeEdit->show();
    UpdatePagingIndicator();
    UpdateAliasControls();
    UpdateControls();
    UpdatePageListControls();
}

void CManualPageDlg::ResetDialog() {
    Reset();
}

void CManualPageDlg::ResetAndHide() {
    Reset();
    ShowCentered(false);
}

void CManualPageDlg::ClearFormatsAndReset() {
    ClearFormatTables();
    Reset();
}

void CManualPageDlg::OnDatabaseChanged() {
    // A changed record can alter which channels may page, so the list is refilled and the typed
    // code dropped.
    FillChannelCombo(false);
    OnClearCode();
}

// ---- Showing

void CManualPageDlg::ShowCentered(bool shown) {
    if (!shown) {
        hide();
        return;
    }
    adjustSize();
    // Centred on the frame the first time, clear of the other open windows.
    shell::ShowModeless(this);
}

void CManualPageDlg::BringIntoWorkArea(QWidget* window) {
    QScreen* screen = window->screen();
    // Prefers the screen under the window's centre; if the centre lies off every screen, the
    // window's own screen is used.
    if (QScreen* nearest = QGuiApplication::screenAt(window->frameGeometry().center()))
        screen = nearest;
    if (screen) {
        const QRect frame = window->frameGeometry();
        const QRect moved = RectInWorkArea(frame, screen->availableGeometry());
        // Moves by the difference between the two frames: if a left edge of -50 comes back as 0,
        // the window goes 50 to the right.
        if (moved != frame)
            window->move(window->pos() + (moved.topLeft() - frame.topLeft()));
    }
    window->raise();
    window->activateWindow();
}

// Close and Escape only hide the dialog; a running page and its state go on.
void CManualPageDlg::reject() {
    ShowCentered(false);
}

bool CManualPageDlg::event(QEvent* event) {
    if (shell::WindowMessage* message = shell::WindowMessage::from(event)) {
        const unsigned id = message->message();
        if (id == WM_LIVEUPDATE_ADDED || id == WM_LIVEUPDATE_REMOVED || id == WM_LIVEUPDATE_CHANGED) {
            OnDatabaseChanged();
            message->setResult(1);
            return true;
        }
    }
    return DialogBase::event(event);
}

void CManualPageDlg::showEvent(QShowEvent* event) {
    DialogBase::showEvent(event);
    // Reopening during a page must leave its code and controls as they are; only an idle dialog
    // starts afresh with an empty code.
    if (m_pagingState != kPagingIdle)
        return;
    SetCode({});
    FillChannelCombo(false);
    FillAliasList();
    UpdateControls();
    UpdatePagingIndicator();
    UpdateAliasControls();
    ShowMatchingAlias();
}

// ---- Operator input

void CManualPageDlg::OnKeypadKey(int key) {
    // The parameter is a key index, not a grid position. Nothing here checks the length or the
    // character: UpdateControls afterwards sets which keys may follow the new code.
    const QString caption = KeyCaption(LayoutOfSelection(m_table, m_selectedFormat), key);
    SetCode(Code() + caption);
    UpdateControls();
    ShowMatchingAlias();
}

void CManualPageDlg::OnBack() {
    QString code = Code();
    code.chop(1);
    SetCode(code);
    UpdateControls();
    ShowMatchingAlias();
}

void CManualPageDlg::OnClearCode() {
    SetCode({});
    UpdateControls();
    ShowMatchingAlias();
}

void CManualPageDlg::OnClearStatus() {
    // While a page runs, the status text belongs to it and is kept.
    if (m_pagingState == kPagingIdle)
        m_statusEdit->setText(kBlankStatus);
    UpdateControls();
}

// Works in order of dependence: format, then channels that allow it, then aliases of the channel,
// then the keys. The signaling request comes last because it uses both the new format and the
// channel left chosen by the refill.
void CManualPageDlg::OnFormatTabChange(int index) {
    if (m_fillingTabs || index < 0)
        return;
    const int itemData = m_tabs->tabData(index).toInt();
    m_selectedFormat = itemData < 0 ? kNoFormat : itemData;
    SetCode({});
    FillChannelCombo(false);
    FillAliasList();
    UpdateAliasControls();
    ApplyKeypadLayout();
    UpdateControls();
    ShowMatchingAlias();
    SendChannelSignaling();
}

void CManualPageDlg::OnChannelSelChange() {
    if (m_fillingChannels)
        return;
    // The typed code stays, since it depends on the format and not on the channel; only its alias
    // is looked up again.
    FillFrequencyCombo();
    FillAliasList();
    ShowMatchingAlias();
    SendChannelSignaling();
}

QString CManualPageDlg::SelectedFormatName() const {
    if (const PagingFormatEntry* format = m_table.ConfiguredFormat(m_selectedFormat))
        return format->name;
    return resources::LoadString(IDS_CUSTOM_TAB);
}

void CManualPageDlg::OnSend() {
    // Both dialogs never have a page out at once: the page list may have become
    // busy since Send was last enabled.
    if (PageListSendState() != kPagingIdle) {
        UpdateControls();
        return;
    }
    const int channel = ChosenChannel() < 0 ? kSelectedChannel : ChosenChannel();
    const int frequency = ChosenFrequency();
    const QString code = Code();
    const QByteArray payload = BuildManualPage(channel, frequency, m_selectedFormat, code);

    auto& log = tavro::Link<shell::ConsoleLogLink>();
    const ConsoleLogLine send = SendLogLine(code, SelectedFormatName());
    log.Log(send.action, send.resource);
    const ConsoleLogLine steering = SteeringLogLine(channel, frequency);
    log.Log(steering.action, steering.resource);

    // The log is written either way; the history entry is added only while a main window exists.
    if (console::MainWindowExists()) {
        console::PageHistRecord record;
        record.typeText = resources::LoadString(IDS_MANUAL_PAGE_TYPE);
        record.formatIndex = m_selectedFormat;
        const PagingFormatEntry* format = m_table.ConfiguredFormat(m_selectedFormat);
        record.formatText = format ? format->name : resources::LoadString(IDS_CUSTOM_FORMAT);
        record.codeText = code;
        record.channel = channel;
        record.frequency = frequency;
        tavro::Link<console::PageHistoryLink>().AddPageRecord(record);
    }
    // Set before the page goes: its status may come while it is being sent.
    m_bPageSent = true;
    Msg(PCCOP_MANUAL_PAGE, payload).Send();

    // Sending does not itself change m_pagingState; SetPagingStatus does when a status is
    // reported. The controls are evaluated again here, also for a state that may have come during
    // Send.
    UpdatePageListControls();
    UpdateControls();
    UpdatePagingIndicator();
    UpdateAliasControls();
}

void CManualPageDlg::OnAbort() {
    if (m_pagingState == kPagingIdle)
        return;
    // The dialog goes idle at once, without waiting for an answer to the abort.
    Msg(PCCOP_PAGE_ABORT).Send();
    EndPaging();
}
