// The "General Settings" page of the user preferences.
#include "console/config_setting_table.h"
#include "console/console_state.h"
#include "console/resource_types.h"
#include "console/view_refresh.h"
#include "dialogs/ui/user_pref_pages.h"
#include "dialogs/ui/user_prefs_sheet.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

#include <iterator>

namespace dialogs {

namespace {

constexpr int kMaxCallDelay = 30;
constexpr int kMaxLastPttIds = 10;
constexpr int kMaxReceiverColumns = 3;
constexpr int kTelephoneLines = 72;

void RefreshReceiverLists() {
    console::UpdateViews(0, RT_RECEIVER_LIST, 3, -1);
}

void RefreshLineViews() {
    for (int line = 0; line < kTelephoneLines; ++line)
        console::UpdateViews(line, RT_PHONE_LINE, 255, -1);
}

}  // namespace

UserPrefWorkspaceDlg::UserPrefWorkspaceDlg()
    : UserPrefPage(IDD, QStringLiteral("General Settings")),
      m_opening(Current()),
      m_bModifiedAtOpening(ConfigModified()) {
    SetTemplateSize(250, 196);
    AddControl(IDC_SHOW_TOOLTIPS, new QCheckBox(QStringLiteral("Show &tooltips"), this), 7, 7, 150, 10);
    auto* delayLabel =
        Static(new QLabel(QStringLiteral("&Call indicator delay (sec.) :"), this), 7, 24, 130, 8);
    auto* delay = AddControl(IDC_CALL_DELAY, new QLineEdit(this), 140, 22, 30, 13);
    m_pDelaySpin = AddControl(IDC_CALL_DELAY_SPIN, new UpDownCtrl(delay, this), 170, 22, 10, 13);
    auto* pttLabel = Static(new QLabel(QStringLiteral("&Last received PTT IDs :"), this), 7, 41, 130, 8);
    auto* ptt = AddControl(IDC_LAST_PTT_IDS, new QLineEdit(this), 140, 39, 30, 13);
    m_pPttSpin = AddControl(IDC_LAST_PTT_IDS_SPIN, new UpDownCtrl(ptt, this), 170, 39, 10, 13);
    AddControl(IDC_UNIQUE_CHAN_POSITION,
               new QCheckBox(QStringLiteral("All &feature dialogs and keypads\nshare same position"), this),
               7, 56, 236, 18);
    Static(new QGroupBox(QStringLiteral("Phone Lines"), this), 7, 78, 236, 38);
    AddControl(IDC_UNIQUE_PHONE_POSITION,
               new QCheckBox(QStringLiteral("All &keypads share same position"), this), 14, 90, 220, 10);
    AddControl(IDC_ENLARGED_INDICATORS, new QCheckBox(QStringLiteral("Enlarged &indicators area"), this), 14,
               102, 220, 10);
    Static(new QGroupBox(QStringLiteral("Tab indicators (events to be marked on the tabs)"), this), 7, 120,
           236, 38);
    AddControl(IDC_RINGING_ON_TAB, new QCheckBox(QStringLiteral("Phone &ringing"), this), 14, 132, 220, 10);
    AddControl(IDC_EMERGENCY_ON_TAB, new QCheckBox(QStringLiteral("Channel &emergency"), this), 14, 144, 220,
               10);
    Static(new QGroupBox(QStringLiteral("Receiver List"), this), 7, 162, 236, 28);
    auto* columnsLabel = Static(new QLabel(QStringLiteral("&Number of columns"), this), 14, 175, 120, 8);
    auto* columns = AddControl(IDC_RECEIVER_COLUMNS, new QLineEdit(this), 140, 173, 30, 13);
    m_pColumnsSpin = AddControl(IDC_RECEIVER_COLUMNS_SPIN, new UpDownCtrl(columns, this), 170, 173, 10, 13);
    delayLabel->setBuddy(delay);
    pttLabel->setBuddy(ptt);
    columnsLabel->setBuddy(columns);
    QWidget* const order[] = {control(IDC_SHOW_TOOLTIPS),
                              delay,
                              ptt,
                              control(IDC_UNIQUE_CHAN_POSITION),
                              control(IDC_UNIQUE_PHONE_POSITION),
                              control(IDC_ENLARGED_INDICATORS),
                              control(IDC_RINGING_ON_TAB),
                              control(IDC_EMERGENCY_ON_TAB),
                              columns};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

UserPrefWorkspaceDlg::Values UserPrefWorkspaceDlg::Current() {
    return {g_ShowTooltips,          g_CallLedDelay,           g_LastPttId,
            g_UniqueChanDlgLocation, g_UniquePhoneDlgLocation, g_EnlargedPhoneIndArea,
            g_PhoneRingingOnTab,     g_ChannelEmergOnTab,      g_ReceiverColumn};
}

void UserPrefWorkspaceDlg::OnInitDialog() {
    const auto check = [this](int id, std::uint32_t value) {
        control<QCheckBox>(id)->setChecked(value != 0);
    };
    check(IDC_SHOW_TOOLTIPS, g_ShowTooltips);
    check(IDC_UNIQUE_CHAN_POSITION, g_UniqueChanDlgLocation);
    check(IDC_UNIQUE_PHONE_POSITION, g_UniquePhoneDlgLocation);
    check(IDC_ENLARGED_INDICATORS, g_EnlargedPhoneIndArea);
    check(IDC_RINGING_ON_TAB, g_PhoneRingingOnTab);
    check(IDC_EMERGENCY_ON_TAB, g_ChannelEmergOnTab);
    const struct {
        int edit;
        UpDownCtrl* spin;
        int maxChars, lower, upper;
        std::uint32_t value;
        bool raise;
    } fields[] = {{IDC_CALL_DELAY, m_pDelaySpin, 2, 0, kMaxCallDelay, g_CallLedDelay, false},
                  {IDC_LAST_PTT_IDS, m_pPttSpin, 2, 0, kMaxLastPttIds, g_LastPttId, false},
                  {IDC_RECEIVER_COLUMNS, m_pColumnsSpin, 1, 1, kMaxReceiverColumns, g_ReceiverColumn, true}};
    for (const auto& field : fields) {
        auto* edit = control<QLineEdit>(field.edit);
        edit->setMaxLength(field.maxChars);
        field.spin->SetRange(field.lower, field.upper);
        field.spin->SetPos(static_cast<int>(field.value));
        edit->setText(QString::number(field.value));
        UpDownCtrl* spin = field.spin;
        const bool raise = field.raise;
        connect(edit, &QLineEdit::textChanged, this,
                [this, edit, spin, raise] { OnEditChanged(edit, spin, raise); });
    }
    // The two delays step by 1 at once and by 5 after 2 s.
    m_pDelaySpin->SetAccel({{0, 1}, {2, 5}});
    m_pPttSpin->SetAccel({{0, 1}, {2, 5}});
    for (int id : {IDC_SHOW_TOOLTIPS, IDC_UNIQUE_CHAN_POSITION, IDC_UNIQUE_PHONE_POSITION,
                   IDC_ENLARGED_INDICATORS, IDC_RINGING_ON_TAB, IDC_EMERGENCY_ON_TAB})
        connect(control<QCheckBox>(id), &QCheckBox::toggled, this, [this] { SetModified(true); });
    Sheet()->CountInitialisedPage();
}

void UserPrefWorkspaceDlg::OnEditChanged(QLineEdit* edit, UpDownCtrl* spin, bool raiseToMinimum) {
    SetModified(true);
    // A number within the range the spin follows by itself; one beyond it turns the spin to the limit.
    const int clamped = WorkspaceSpinForText(edit->text(), spin->Lower(), spin->Upper(), raiseToMinimum);
    if (clamped >= 0) {
        const QSignalBlocker blocker(edit);
        spin->SetPos(clamped);
    }
}

bool UserPrefWorkspaceDlg::OnApply() {
    bool modified = false;
    const auto store = [&modified](std::uint32_t& setting, std::uint32_t value) {
        if (setting != value) {
            setting = value;
            modified = true;
        }
    };
    const auto checked = [this](int id) { return control<QCheckBox>(id)->isChecked() ? 1u : 0u; };
    store(g_ShowTooltips, checked(IDC_SHOW_TOOLTIPS));
    store(g_CallLedDelay, static_cast<std::uint32_t>(m_pDelaySpin->GetPos()));
    store(g_LastPttId, static_cast<std::uint32_t>(m_pPttSpin->GetPos()));
    const int columns = m_pColumnsSpin->GetPos();
    if (columns >= 1 && columns <= kMaxReceiverColumns && g_ReceiverColumn != std::uint32_t(columns)) {
        g_ReceiverColumn = static_cast<std::uint32_t>(columns);
        modified = true;
        RefreshReceiverLists();
    }
    store(g_UniqueChanDlgLocation, checked(IDC_UNIQUE_CHAN_POSITION));
    store(g_UniquePhoneDlgLocation, checked(IDC_UNIQUE_PHONE_POSITION));
    if (g_EnlargedPhoneIndArea != checked(IDC_ENLARGED_INDICATORS)) {
        g_EnlargedPhoneIndArea = checked(IDC_ENLARGED_INDICATORS);
        modified = true;
        RefreshLineViews();
    }
    store(g_PhoneRingingOnTab, checked(IDC_RINGING_ON_TAB));
    store(g_ChannelEmergOnTab, checked(IDC_EMERGENCY_ON_TAB));
    if (modified)
        SetConfigModified(true);
    Sheet()->OnPageApplied();
    return true;
}

void UserPrefWorkspaceDlg::OnCancel() {
    Store(m_opening);
    SetConfigModified(m_bModifiedAtOpening);
}

void UserPrefWorkspaceDlg::Store(const Values& values) {
    g_ShowTooltips = values.showTooltips;
    g_CallLedDelay = values.callLedDelay;
    g_LastPttId = values.lastPttId;
    g_UniqueChanDlgLocation = values.uniqueChan;
    g_UniquePhoneDlgLocation = values.uniquePhone;
    g_PhoneRingingOnTab = values.ringing;
    g_ChannelEmergOnTab = values.emergency;
    if (g_ReceiverColumn != values.receiverColumns) {
        g_ReceiverColumn = values.receiverColumns;
        RefreshReceiverLists();
    }
    if (g_EnlargedPhoneIndArea != values.enlarged) {
        g_EnlargedPhoneIndArea = values.enlarged;
        RefreshLineViews();
    }
}

}  // namespace dialogs
