/*
 * Builds the demo dialog in code and turns its buttons into calls on g_demoSimulator. OnInitDialog
 * fills the lists from the records in g_resourceDbase, storing each record's number as item data,
 * and the handlers later read that number back rather than the list position; only the alarm list
 * goes by position. Choosing a channel decides which call types and unit ID characters are
 * offered, and the ID is checked again just before a call. Handlers do nothing when there is no
 * simulator or no selection. The dialog lives in g_demoDialog, so it must be created through
 * OnDemoDialog and filled before use.
 */
#include "simulator/ui/tavro_demo_dialog.h"

#include "simulator/tavro_demo_cop_simulator.h"

#include "console/channel_object_dbase.h"
#include "console/resource_dbase.h"
#include "foundation/unit_id.h"
#include "pageobjects/ui/ex_edit.h"
#include "shell/ui/focus_moves.h"
#include "shell/ui/modeless_placement.h"

#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

TavroDemoDialog* g_demoDialog = nullptr;

namespace {

constexpr int kAlarmCount = 32;
constexpr int kFirstCallTypeToggled = 1;  // "Regular Call" is never disabled
// Longest unit ID accepted on channels that are not CHAN_SIG_TREVI; a longer one is replaced by
// the default.
constexpr int kConventionalIdMaxLength = 4;
const QString kHexChars = QStringLiteral("0123456789abcdefABCDEF");
const QString kConventionalDefaultId = QStringLiteral("0001");
const QString kDecimalChars = QStringLiteral("0123456789");
const QString kDecimalDefaultId = QStringLiteral("1");
const QString kThreePartChars = QStringLiteral("0123456789*");
const QString kThreePartDefaultId = QStringLiteral("1*1*1");
// These prefixes are more than labels: PhoneCall reads them back from the item text to tell a line
// from an intercom, so the list and that test must share them.
const QString kLinePrefix = QStringLiteral("LINE");
const QString kIntercomPrefix = QStringLiteral("ICOM");

// The order must match the labels in the constructor and the button group IDs, because the checked
// ID goes to the simulator as the call type.
enum CallTypeIndex : int { kRegular = 0, kEmergency, kPttId, kCallAlert, kMessage, kStatus };

// Null when there is no such record or it is not a ChannelObjectDbase, so callers must check.
ChannelObjectDbase* ChannelRecord(int channel) {
    return dynamic_cast<ChannelObjectDbase*>(g_resourceDbase.GetRecord(RT_CHANNEL, channel));
}

}  // namespace

TavroDemoDialog::TavroDemoDialog(QWidget* owner) : DialogBase(owner, 0) {
    setObjectName(QStringLiteral("TavroDemoDialog"));
    setWindowTitle(QStringLiteral("Demo : Incoming Activities"));
    SetTemplateSize(300, 206);

    AddControl(
        IDC_DEMO_NOTE,
        new QLabel(QStringLiteral("Drop down menus contain ALL resources.\nSelect only resources available "
                                  "within the folders/configuration"),
                   this),
        7, 4, 286, 18);

    auto button = [this](int id, const char* text, int x, int y, int w, void (TavroDemoDialog::*handler)()) {
        auto* b = AddControl(id, new QPushButton(QString::fromLatin1(text), this), x, y, w, 14);
        // Keeps Enter from pressing whichever of these buttons has the focus or comes first.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, handler);
        return b;
    };
    auto combo = [this](int id, int x, int y, int w) {
        auto* c = AddControl(id, new QComboBox(this), x, y, w, 14);
        c->setEditable(false);
        return c;
    };

    AddControl(IDC_CALLDIR_GROUP, new QGroupBox(QStringLiteral("Call Dir"), this), 7, 26, 90, 32);
    button(IDC_CALLDIR_OFF_HOOK, "Off Hook", 13, 38, 38, &TavroDemoDialog::OnCallDirOffHook);
    button(IDC_CALLDIR_ON_HOOK, "On Hook", 55, 38, 38, &TavroDemoDialog::OnCallDirOnHook);

    AddControl(IDC_PHONE_GROUP, new QGroupBox(QStringLiteral("Phone/Intercom"), this), 103, 26, 190, 32);
    m_phoneCombo = combo(IDC_PHONE_COMBO, 109, 38, 70);
    button(IDC_PHONE_CALL, "Call", 185, 38, 46, &TavroDemoDialog::OnPhoneCall);
    button(IDC_PHONE_HANGUP, "Hangup", 237, 38, 50, &TavroDemoDialog::OnPhoneHangup);

    AddControl(IDC_AUX_GROUP, new QGroupBox(QStringLiteral("Aux IO"), this), 7, 62, 286, 32);
    m_auxCombo = combo(IDC_AUX_COMBO, 13, 74, 80);
    m_inputKinds = new QButtonGroup(this);
    const std::pair<int, const char*> kinds[] = {
        {IDC_AUX_IND1, "IND1"}, {IDC_AUX_IND2, "IND2"}, {IDC_AUX_BTN, "BTN"}};
    for (int i = 0; i < 3; ++i) {
        auto* radio = AddControl(kinds[i].first, new QRadioButton(QString::fromLatin1(kinds[i].second), this),
                                 99 + 34 * i, 76, 32, 10);
        // The group ID is the input kind itself (0 to 2), separate from the control ID, so
        // checkedId can be passed on without a lookup.
        m_inputKinds->addButton(radio, i);
    }
    shell::TabToCheckedOption(m_inputKinds);
    button(IDC_AUX_ACTIVATE, "Act.", 201, 74, 40, &TavroDemoDialog::OnAuxIoActivate);
    button(IDC_AUX_DEACTIVATE, "Deact.", 245, 74, 42, &TavroDemoDialog::OnAuxIoDeactivate);

    AddControl(IDC_ALARM_GROUP, new QGroupBox(QStringLiteral("Alarm"), this), 7, 98, 286, 32);
    m_alarmCombo = combo(IDC_ALARM_COMBO, 13, 110, 80);
    button(IDC_ALARM_ACTIVATE, "Act.", 201, 110, 40, &TavroDemoDialog::OnAlarmActivate);
    button(IDC_ALARM_DEACTIVATE, "Deact.", 245, 110, 42, &TavroDemoDialog::OnAlarmDeactivate);

    AddControl(IDC_CHANNEL_GROUP, new QGroupBox(QStringLiteral("Channel"), this), 7, 134, 286, 66);
    m_channelCombo = combo(IDC_CHANNEL_COMBO, 13, 146, 150);
    // The activated signal comes only from a choice by the user. Code that sets the index must
    // call OnChannelSelChange itself, as OnInitDialog does.
    connect(m_channelCombo, &QComboBox::activated, this, [this] { OnChannelSelChange(); });
    m_callTypes = new QButtonGroup(this);
    const char* types[kCallTypeCount] = {"Regular Call", "Emergency", "PTT ID",
                                         "Call Alert",   "Message",   "Status"};
    for (int i = 0; i < kCallTypeCount; ++i) {
        // Control IDs count up from IDC_CALL_REGULAR, so the six must stay consecutive. The
        // buttons form two rows of three: i = 4 (Message) lands in column 1, row 1, at x = 13 + 58
        // = 71 and y = 164 + 14 = 178.
        auto* radio = AddControl(IDC_CALL_REGULAR + i, new QRadioButton(QString::fromLatin1(types[i]), this),
                                 13 + 58 * (i % 3), 164 + 14 * (i / 3), 56, 10);
        m_callTypes->addButton(radio, i);
    }
    shell::TabToCheckedOption(m_callTypes);
    AddControl(IDC_ID_LABEL, new QLabel(QStringLiteral("ID"), this), 185, 148, 10, 10);
    m_unitId = AddControl(IDC_UNIT_ID, new ExCEdit(this), 198, 146, 89, 12);
    button(IDC_CHANNEL_CALL, "Call", 190, 164, 46, &TavroDemoDialog::OnChannelCall);
    button(IDC_CHANNEL_RELEASE, "Release", 240, 164, 47, &TavroDemoDialog::OnChannelRelease);
}

TavroDemoDialog::~TavroDemoDialog() {
    // Clears the global however the dialog is destroyed, so OnDemoDialog does not show a deleted
    // one. The comparison leaves the global alone when it points to another dialog.
    if (g_demoDialog == this)
        g_demoDialog = nullptr;
}

void TavroDemoDialog::OnInitDialog() {
    m_nInputKind = 0;
    // On a first run m_nCallType is still -1 and matches no button, so only the input kind is set
    // here; OnChannelSelChange below sets the call type.
    WriteRadios();

    m_phoneCombo->clear();
    for (int line = 0; line < DemoCopSimulator::kPhoneLineCount; ++line) {
        if (g_resourceDbase.GetRecord(RT_PHONE_LINE, line))
            m_phoneCombo->addItem(kLinePrefix + QString::number(line + 1), line);
    }
    for (int intercom = 0; intercom < DemoCopSimulator::kIntercomCount; ++intercom) {
        // Intercom numbers start at 0 again, so ICOM1 and LINE1 carry the same data and only the
        // text tells them apart.
        if (g_resourceDbase.GetRecord(RT_ICOM_LINE, intercom))
            m_phoneCombo->addItem(kIntercomPrefix + QString::number(intercom + 1), intercom);
    }
    m_phoneCombo->setCurrentIndex(m_phoneCombo->count() > 0 ? 0 : -1);

    m_channelCombo->clear();
    for (int channel = 0; channel < DemoCopSimulator::kChannelCount; ++channel) {
        // Without a simulator the entry has an empty name but still carries its channel number.
        if (ChannelRecord(channel))
            m_channelCombo->addItem(g_demoSimulator ? g_demoSimulator->GetChannelName(channel) : QString(),
                                    channel);
    }
    m_channelCombo->setCurrentIndex(m_channelCombo->count() > 0 ? 0 : -1);
    // Setting the index does not emit activated, so the call types and unit ID are brought in line
    // with the first channel here. With an empty list this only selects Regular Call.
    OnChannelSelChange();

    // Every alarm is listed, whether or not its record exists.
    m_alarmCombo->clear();
    // Labels count from 1 but carry no item data: Alarm sends the list position, so ALARM1 is
    // alarm 0 and ALARM32 is alarm 31.
    for (int alarm = 1; alarm <= kAlarmCount; ++alarm)
        m_alarmCombo->addItem(QStringLiteral("ALARM%1").arg(alarm));
    m_alarmCombo->setCurrentIndex(0);

    m_auxCombo->clear();
    for (int point = 0; point < DemoCopSimulator::kGeneralIoCount; ++point) {
        if (g_resourceDbase.GetRecord(RT_GENERAL_IO, point))
            m_auxCombo->addItem(g_demoSimulator ? g_demoSimulator->GetGeneralIoName(point) : QString(),
                                point);
    }
    m_auxCombo->setCurrentIndex(m_auxCombo->count() > 0 ? 0 : -1);

    adjustSize();
}

// A group without a checked button gives -1, which the handlers test for before calling the
// simulator.
void TavroDemoDialog::ReadRadios() {
    m_nInputKind = m_inputKinds->checkedId();
    m_nCallType = m_callTypes->checkedId();
}

void TavroDemoDialog::WriteRadios() {
    // An ID that matches no button, such as the initial -1, yields null and leaves the group as it
    // is.
    if (QAbstractButton* b = m_inputKinds->button(m_nInputKind))
        b->setChecked(true);
    if (QAbstractButton* b = m_callTypes->button(m_nCallType))
        b->setChecked(true);
}

int TavroDemoDialog::SelectedChannel() const {
    // The mask applies only to the stored number, keeping its low 8 bits; -1 stays reserved for no
    // selection.
    return m_channelCombo->currentIndex() < 0 ? -1 : m_channelCombo->currentData().toInt() & 0xFF;
}

// ---- Call director, lines, inputs and alarms

void TavroDemoDialog::OnCallDirOffHook() {
    if (g_demoSimulator)
        g_demoSimulator->SimulateCallDirectorHook(1);
}

void TavroDemoDialog::OnCallDirOnHook() {
    if (g_demoSimulator)
        g_demoSimulator->SimulateCallDirectorHook(0);
}

void TavroDemoDialog::PhoneCall(int ring) {
    // Shared by both phone buttons: ring is 1 for Call and 0 for Hangup. The second argument
    // passed on below is 1 for an intercom and 0 for a line.
    if (!g_demoSimulator || m_phoneCombo->currentIndex() < 0)
        return;
    const QString text = m_phoneCombo->currentText();
    const int number = m_phoneCombo->currentData().toInt();
    if (text.startsWith(kIntercomPrefix))
        g_demoSimulator->SimulatePhoneCall(number, 1, ring);
    else if (text.startsWith(kLinePrefix))
        g_demoSimulator->SimulatePhoneCall(number, 0, ring);
}

void TavroDemoDialog::OnPhoneCall() {
    PhoneCall(1);
}

void TavroDemoDialog::OnPhoneHangup() {
    PhoneCall(0);
}

void TavroDemoDialog::AuxInput(int on) {
    if (!g_demoSimulator)
        return;
    // The radio buttons have no handler that updates the fields, so they are read at the moment of
    // the click.
    ReadRadios();
    if (m_auxCombo->currentIndex() < 0 || m_nInputKind < 0)
        return;
    g_demoSimulator->SimulateAuxInput(m_auxCombo->currentData().toInt(), m_nInputKind, on);
}

void TavroDemoDialog::OnAuxIoActivate() {
    AuxInput(1);
}

void TavroDemoDialog::OnAuxIoDeactivate() {
    AuxInput(0);
}

void TavroDemoDialog::Alarm(int on) {
    // The position is the zero-based alarm number, which holds only while the list contains every
    // alarm in order.
    if (g_demoSimulator && m_alarmCombo->currentIndex() >= 0)
        g_demoSimulator->SimulateAlarm(m_alarmCombo->currentIndex(), on);
}

void TavroDemoDialog::OnAlarmActivate() {
    Alarm(1);
}

void TavroDemoDialog::OnAlarmDeactivate() {
    Alarm(0);
}

// ---- Channel calls

void TavroDemoDialog::OnChannelCall() {
    if (!g_demoSimulator)
        return;
    // Must come before the ID is read, so that both the release and the call below carry the
    // corrected one.
    ValidateUnitIdField();
    ReadRadios();
    // The simulator gets a release (0) before the start (1), for the same channel, call type and
    // unit ID.
    OnChannelRelease();
    const int channel = SelectedChannel();
    if (channel >= 0 && m_nCallType >= 0)
        g_demoSimulator->SimulateChannelCall(channel, 1, m_nCallType, m_unitId->text());
}

void TavroDemoDialog::OnChannelRelease() {
    if (!g_demoSimulator)
        return;
    ReadRadios();
    const int channel = SelectedChannel();
    // Sends the channel, type and ID now selected, not those of an earlier call. The ID is not
    // checked on this path when Release is clicked directly.
    if (channel >= 0 && m_nCallType >= 0)
        g_demoSimulator->SimulateChannelCall(channel, 0, m_nCallType, m_unitId->text());
}

void TavroDemoDialog::OnChannelSelChange() {
    const int channel = SelectedChannel();
    const ChannelObjectDbase* record = channel >= 0 ? ChannelRecord(channel) : nullptr;
    const ChannelInterfaceData* iface = record ? record->GetCurrentInterface() : nullptr;
    // Without a record or interface the buttons and the unit ID stay as they were; only the call
    // type is reset below.
    if (iface) {
        // Starts from what other signaling types get: all six call types and a hexadecimal ID. The
        // branches below take away or replace what differs.
        bool enabled[kCallTypeCount] = {true, true, true, true, true, true};
        bool editEnabled = true;
        QString allowed = kHexChars;
        QString defaultId = kConventionalDefaultId;
        if (iface->m_nSignalingType == CHAN_SIG_MOBILE) {
            enabled[kCallAlert] = enabled[kMessage] = enabled[kStatus] = false;
            // Mobile type 0 keeps Regular Call, Emergency and PTT ID. With another type only
            // Regular Call is left, and the ID field is emptied and disabled.
            enabled[kEmergency] = enabled[kPttId] = iface->m_nMobileType == 0;
            if (iface->m_nMobileType != 0) {
                editEnabled = false;
                defaultId.clear();
            }
        } else if (iface->m_nSignalingType == CHAN_SIG_TREVI) {
            // PTT ID and Call Alert stay available whatever the format. A decimal channel with no
            // talkgroups, for example, offers Regular Call, PTT ID, Call Alert and Status.
            enabled[kMessage] = false;
            enabled[kStatus] = iface->m_nUnitIdFormat == UNIT_ID_KIND_DECIMAL;
            enabled[kEmergency] = iface->m_nTalkgroupCount > 0;
            if (iface->m_nUnitIdFormat == UNIT_ID_KIND_DECIMAL) {
                allowed = kDecimalChars;
                defaultId = kDecimalDefaultId;
            } else {
                allowed = kThreePartChars;
                defaultId = kThreePartDefaultId;
            }
        }
        // Starts at 1, so Regular Call stays enabled and the reset below always has a usable
        // button to select.
        for (int i = kFirstCallTypeToggled; i < kCallTypeCount; ++i)
            m_callTypes->button(i)->setEnabled(enabled[i]);
        m_unitId->setEnabled(editEnabled);
        m_unitId->SetAllowedChars(allowed);
        m_unitId->setText(defaultId);
    }
    // The earlier type may just have been disabled, so each channel change goes back to Regular
    // Call.
    m_nCallType = kRegular;
    WriteRadios();
}

void TavroDemoDialog::ValidateUnitIdField() {
    const int channel = SelectedChannel();
    const ChannelObjectDbase* record = channel >= 0 ? ChannelRecord(channel) : nullptr;
    const ChannelInterfaceData* iface = record ? record->GetCurrentInterface() : nullptr;
    // A disabled field is skipped, since its empty text is intended; filling in a default would
    // give an ID to a channel that takes none.
    if (!m_unitId->isEnabled() || !iface)
        return;
    const QString text = m_unitId->text();
    if (iface->m_nSignalingType == CHAN_SIG_TREVI) {
        // Validity depends on the channel's ID format, so a failing text becomes 1 on a decimal
        // channel and 1*1*1 otherwise.
        if (CheckUnitIdText(iface->m_nUnitIdFormat, text) != UNIT_ID_VALID)
            m_unitId->setText(iface->m_nUnitIdFormat == UNIT_ID_KIND_DECIMAL ? kDecimalDefaultId
                                                                             : kThreePartDefaultId);
        return;
    }
    // Only the length is tested here, the characters having been limited by SetAllowedChars: 12345
    // becomes 0001, while 12 stays as typed.
    if (text.size() > kConventionalIdMaxLength)
        m_unitId->setText(kConventionalDefaultId);
}

// ---- Opening and closing

void OnDemoDialog(QWidget* owner) {
    // The lists are filled only on creation, so opening the dialog again leaves its selections
    // alone.
    if (!g_demoDialog) {
        g_demoDialog = new TavroDemoDialog(owner);
        g_demoDialog->OnInitDialog();
    }
    // Centred on the frame the first time, clear of the other open windows.
    shell::ShowModeless(g_demoDialog);
}

void DestroyDemoDialog() {
    // Deleting null does nothing, so this may be called when the dialog was never opened.
    delete g_demoDialog;
    g_demoDialog = nullptr;
}
