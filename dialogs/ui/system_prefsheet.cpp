/*
 * Runs the modal System Settings sheet and two of its pages, the reset button and the microphone
 * sensitivities. The sheet's constructor creates the six pages, adds them in tab order and then
 * registers the sheet as the back-end's link; the link overrides only pass what arrives to the
 * page that shows it. The sensitivity page keeps one SensitivityRules object for its whole life,
 * so that Cancel works on the same state as the Apply calls before it. The opener creates the
 * sheet, runs it and deletes it, which also ends the registration.
 */
#include "dialogs/ui/system_prefsheet.h"

#include "foundation/link.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "shell/message_box_style.h"
#include "shell/ui/open_dialogs.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QTabWidget>

namespace dialogs {

namespace {

constexpr int kMaxSensitivity = 7;

}  // namespace

// ---- Misc.

SystemMiscDlg::SystemMiscDlg() : PropertyPage(169, resources::LoadString(IDS_SP_MISC_PAGE)) {
    SetTemplateSize(210, 231);
    auto* group = new QGroupBox(this);
    group->setGeometry(Units().rect(7, 7, 196, 50));
    auto* reset = AddControl(
        IDC_SYSTEM_RESET, new QPushButton(resources::LoadString(IDS_SP_SYSTEM_RESET), this), 55, 25, 100, 16);
    // Qt makes push buttons in a dialog auto-default, so Enter could otherwise press the reset.
    reset->setAutoDefault(false);
    connect(reset, &QPushButton::clicked, this, &SystemMiscDlg::OnSystemReset);
}

// No question: the reset is sent and logged, and the sheet is cancelled, so
// every page sends back what it had previewed.
void SystemMiscDlg::OnSystemReset() {
    SendSystemReset();
    if (sheet())
        sheet()->done(QDialog::Rejected);
}

// ---- Sensitivity

const int SystemSensitivityDlg::kSliderIds[4] = {1476, 1477, 1026, 1028};
// Entry i belongs to the slider in kSliderIds[i]. Ids repeat between pages (1167 is also the date
// page's seconds field), so an id has a meaning only together with its page.
const int SystemSensitivityDlg::kValueIds[4] = {1478, 1479, 1167, 1168};

SystemSensitivityDlg::SystemSensitivityDlg()
    : PropertyPage(363, resources::LoadString(IDS_SP_SENSITIVITY_PAGE)) {
    SetTemplateSize(222, 234);
    auto* group = new QGroupBox(resources::LoadString(IDS_SP_MIC_SENSITIVITY), this);
    group->setGeometry(Units().rect(7, 7, 208, 190));
    static constexpr int kLabels[4] = {IDS_SP_GOOSENECK, IDS_SP_DESKTOP, IDS_SP_HEADSET, IDS_SP_IRR};
    for (std::size_t i = 0; i < 4; ++i) {
        // Blocks are 44 units apart: for i = 2, y is 108, the slider sits at 119 and its value at
        // 123.
        const int y = 20 + static_cast<int>(i) * 44;
        auto* slider = AddControl(kSliderIds[i], new QSlider(Qt::Horizontal, this), 34, y + 11, 172, 20);
        slider->setTickPosition(QSlider::TicksBothSides);
        slider->setTickInterval(1);
        slider->setPageStep(1);
        m_sliders[i] = slider;
        auto* text = new QLabel(resources::LoadString(kLabels[i]), this);
        text->setGeometry(Units().rect(15, y, 190, 9));
        text->setBuddy(slider);
        auto* value = AddControl(kValueIds[i], new QLabel(QStringLiteral("7"), this), 15, y + 15, 14, 10);
        value->setAlignment(Qt::AlignCenter);
        connect(slider, &QSlider::valueChanged, value, qOverload<int>(&QLabel::setNum));
    }
    m_pAgc = AddControl(IDC_AGC, new QComboBox(this), 92, 206, 110, 13);
    // The item order is the stored AGC value: 0 on, 1 headset, 2 off. OnInitDialog and OnApply use
    // the index directly.
    for (int text : {IDS_SP_AGC_ON, IDS_SP_AGC_HEADSET, IDS_SP_AGC_OFF})
        m_pAgc->addItem(resources::LoadString(text));
    auto* agcLabel = new QLabel(resources::LoadString(IDS_SP_AGC), this);
    agcLabel->setGeometry(Units().rect(15, 208, 75, 9));
    agcLabel->setBuddy(m_pAgc);
    group->lower();
}

void SystemSensitivityDlg::OnInitDialog() {
    const MicSettings settings = SensitivityRules::Current();
    for (std::size_t i = 0; i < 4; ++i) {
        m_sliders[i]->setRange(0, kMaxSensitivity);
        // The slider clamps to its range, so a stored 9 would show, and later be applied, as 7.
        m_sliders[i]->setValue(settings.sensitivity[i]);
        // Needed besides the signal: a slider already at 0 emits no valueChanged for a stored 0,
        // and the label would keep its initial "7".
        control<QLabel>(kValueIds[i])->setNum(m_sliders[i]->value());
    }
    if (settings.agc >= 0 && settings.agc <= 2) {
        m_pAgc->setCurrentIndex(settings.agc);
    } else {
        // An AGC value outside 0 to 2 leaves the box blank and locked, and OnApply then passes -1
        // to the rules.
        m_pAgc->setCurrentIndex(-1);
        m_pAgc->setEnabled(false);
    }
}

// Marks the page modified on being shown, without waiting for an edit.
bool SystemSensitivityDlg::OnSetActive() {
    SetModified(true);
    return true;
}

bool SystemSensitivityDlg::OnApply() {
    std::array<int, 4> positions{};
    for (std::size_t i = 0; i < 4; ++i)
        positions[i] = m_sliders[i]->value();
    m_rules.Apply(positions, m_pAgc->currentIndex());
    OnOK();
    return true;
}

void SystemSensitivityDlg::OnCancel() {
    m_rules.Cancel();
}

// ---- The sheet

SystemPrefsheet::SystemPrefsheet(QWidget* parent)
    : PropertySheet(parent, kHelpTopic, resources::LoadString(IDS_SYSTEM_SETTINGS_CAPTION),
                    Buttons::OkCancelApply),
      m_pTimeDate(new SystemTimeDateDlg),
      m_pVolume(new SystemVolumeDlg),
      m_pTests(new SystemTestsDlg),
      m_pT3Links(new SystemT1LinksDlg),
      m_pMisc(new SystemMiscDlg),
      m_pSensitivity(new SystemSensitivityDlg) {
    for (shell::PropertyPage* page : std::initializer_list<shell::PropertyPage*>{
             m_pTimeDate, m_pVolume, m_pTests, m_pT3Links, m_pMisc, m_pSensitivity})
        AddPage(page);
    SetApplyText(resources::LoadString(IDS_PREVIEW));
    // Every page's tab stays in sight: the sheet grows to the row of six tabs.
    if (auto* tabs = findChild<QTabWidget*>()) {
        tabs->setUsesScrollButtons(false);
        tabs->setElideMode(Qt::ElideNone);
    }
    // Comes last because the link overrides use the page pointers without a null check.
    tavro::InstallLink<console::SystemPrefsLink>(this);
}

SystemPrefsheet::~SystemPrefsheet() {
    // Done in the destructor body, while the base class and its child widgets still exist.
    tavro::UninstallLink<console::SystemPrefsLink>(this);
}

int SystemPrefsheet::DoModal() {
    // Every result but Accepted becomes IDCANCEL, including the Rejected that a system reset ends
    // the sheet with.
    return RunModal(g_pSystemPrefsheet) == Accepted ? IDOK : IDCANCEL;
}

void SystemPrefsheet::OnInitDialog() {
    if (QWidget* owner = parentWidget())
        move(owner->frameGeometry().center() - rect().center());
}

void SystemPrefsheet::ShowFrameStatus(int frame, int alarmStatus, const std::array<int, 9>& counters) {
    m_pT3Links->SetFrameStatus(frame, alarmStatus, counters);
}

void SystemPrefsheet::ShowT3Status(int link, int alarmStatus, const std::array<int, 10>& counters) {
    m_pT3Links->SetT3Status(link, alarmStatus, counters);
}

void SystemPrefsheet::SetSenseIndicator(console::SenseIndicator indicator, int value) {
    m_pTests->SetIndicator(indicator, value);
}

int SystemSettingsOpener::Open(QWidget* frame) {
    auto* sheet = new SystemPrefsheet(frame);
    const int result = sheet->DoModal();
    delete sheet;
    return result;
}

}  // namespace dialogs
