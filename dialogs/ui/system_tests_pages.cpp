// The Tests and T3 Links pages of the System Settings sheet.
#include "dialogs/ui/system_prefsheet.h"

#include "console/console_state.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace dialogs {

namespace {

QGroupBox* TestsGroup(QWidget* page, const QRect& at, int textId) {
    auto* group = new QGroupBox(resources::LoadString(textId), page);
    group->setGeometry(at);
    // Puts the frame behind sibling widgets that already exist, so that it can't cover controls or
    // take their clicks.
    group->lower();
    return group;
}

}  // namespace

// ---- Tests

const int SystemTestsDlg::kIndicatorIds[console::kSenseIndicatorCount] = {1210, 1239, 1206, 1236,
                                                                          1211, 1208, 1207, 1237};

SystemTestsDlg::SystemTestsDlg() : PropertyPage(170, resources::LoadString(IDS_SP_TESTS_PAGE)) {
    SetTemplateSize(232, 289);
    // The indicators, in the order of the page: id and text.
    const struct {
        int id;
        int text;
        int y;
    } indicators[] = {{1236, IDS_SP_OPERATOR_HEADSET, 19}, {1206, IDS_SP_SUPERVISOR_HEADSET, 31},
                      {1210, IDS_SP_DESKTOP_MIC, 43},      {1237, IDS_SP_OPERATOR_FOOT, 72},
                      {1207, IDS_SP_SUPERVISOR, 84},       {1208, IDS_SP_DESKTOP_MIC, 96},
                      {1239, IDS_SP_FOOT_SWITCH, 125},     {1211, IDS_SP_DESKTOP_MIC, 137}};
    TestsGroup(this, Units().rect(7, 7, 218, 52), IDS_SP_SENSE);
    TestsGroup(this, Units().rect(7, 60, 218, 52), IDS_SP_PTT);
    TestsGroup(this, Units().rect(7, 113, 218, 40), IDS_SP_MONITOR);
    for (const auto& indicator : indicators) {
        auto* box = AddControl(indicator.id, new QCheckBox(resources::LoadString(indicator.text), this), 15,
                               indicator.y, 130, 10);
        box->setLayoutDirection(Qt::RightToLeft);
        // The boxes only display sense states: the user can't click them, and SetIndicator changes
        // them from code.
        box->setEnabled(false);
    }
    TestsGroup(this, Units().rect(7, 156, 218, 32), IDS_SP_TONE);
    m_pTone = AddControl(IDC_TONE, new QComboBox(this), 15, 169, 140, 13);
    auto* toneOnOff = AddControl(
        IDC_TONE_ON_OFF, new QPushButton(resources::LoadString(IDS_SP_TONE_ON_OFF), this), 163, 168, 54, 15);
    TestsGroup(this, Units().rect(7, 191, 218, 32), IDS_SP_MICROPHONE);
    m_pMicrophone = AddControl(IDC_MICROPHONE, new QComboBox(this), 15, 204, 140, 13);
    auto* micOnOff =
        AddControl(IDC_MICROPHONE_ON_OFF, new QPushButton(resources::LoadString(IDS_SP_MIC_ON_OFF), this),
                   163, 203, 54, 15);
    TestsGroup(this, Units().rect(7, 226, 218, 28), IDS_SP_MIC_REPLACEMENT);
    auto* toneToInterface =
        AddControl(IDC_TONE_TO_INTERFACE,
                   new QCheckBox(resources::LoadString(IDS_SP_TONE_TO_INTERFACE), this), 15, 239, 150, 10);
    for (QPushButton* button : {toneOnOff, micOnOff}) {
        // A click flips a checkable button by itself; ShowRunning then sets it to what the rules
        // report, so the button shows the test's real state even if the rules didn't follow the
        // click.
        button->setCheckable(true);
        button->setAutoDefault(false);
    }
    // Both handlers pass both selections and refresh both tests, so a change the rules make to the
    // other test shows at once.
    connect(toneOnOff, &QPushButton::clicked, this, [this] {
        m_rules.ToneOnOff(Tone(), Microphone());
        ShowRunning();
    });
    connect(micOnOff, &QPushButton::clicked, this, [this] {
        m_rules.MicrophoneOnOff(Tone(), Microphone());
        ShowRunning();
    });
    // Uses clicked, which setChecked doesn't emit, so loading the stored setting in OnInitDialog
    // doesn't toggle it.
    connect(toneToInterface, &QCheckBox::clicked, this, [this] { m_rules.ToggleToneToInterface(); });
}

// Returns the code stored with the item, 0 to 6, and 0 when nothing is selected.
int SystemTestsDlg::Tone() const {
    return m_pTone->currentIndex() >= 0 ? m_pTone->currentData().toInt() : 0;
}

// The items carry the codes 7 to 10; with nothing selected the result is 0, which is none of them.
int SystemTestsDlg::Microphone() const {
    return m_pMicrophone->currentIndex() >= 0 ? m_pMicrophone->currentData().toInt() : 0;
}

// Takes button and combo states from the rules. A combo is locked while its test runs, so the
// selection passed when the test is stopped is still the one it was started with.
void SystemTestsDlg::ShowRunning() {
    control<QPushButton>(IDC_TONE_ON_OFF)->setChecked(m_rules.ToneRunning());
    m_pTone->setEnabled(!m_rules.ToneRunning());
    control<QPushButton>(IDC_MICROPHONE_ON_OFF)->setChecked(m_rules.MicrophoneRunning());
    m_pMicrophone->setEnabled(!m_rules.MicrophoneRunning());
}

void SystemTestsDlg::ResetTests() {
    static constexpr int kTones[] = {IDS_SP_TONE_HEADSET_RADIO,  IDS_SP_TONE_HEADSET_PHONE,
                                     IDS_SP_TONE_SELECT_SPEAKER, IDS_SP_TONE_UNSELECT_SPEAKER,
                                     IDS_SP_TONE_MONITOR_1,      IDS_SP_TONE_MONITOR_2,
                                     IDS_SP_TONE_CALL_DIRECTOR};
    static constexpr int kMicrophones[] = {IDS_SP_MIC_OPERATOR, IDS_SP_MIC_SUPERVISOR, IDS_SP_MIC_DESKTOP,
                                           IDS_SP_MIC_GOOSENECK};
    // The lists are rebuilt each time the page is left, so they must be emptied first or the
    // entries would pile up.
    m_pTone->clear();
    for (int i = 0; i < 7; ++i)
        m_pTone->addItem(resources::LoadString(kTones[i]), i);
    m_pTone->setCurrentIndex(0);
    m_pMicrophone->clear();
    // Microphone codes continue after the seven tones, so both lists share one numbering: the
    // third entry, the desktop microphone, gets 7 + 2 = 9.
    for (int i = 0; i < 4; ++i)
        m_pMicrophone->addItem(resources::LoadString(kMicrophones[i]), 7 + i);
    m_pMicrophone->setCurrentIndex(0);
    for (int id : kIndicatorIds)
        control<QCheckBox>(id)->setCheckState(Qt::Unchecked);
    ShowRunning();
}

void SystemTestsDlg::OnInitDialog() {
    control<QCheckBox>(IDC_TONE_TO_INTERFACE)->setChecked(g_ToneToInterfaceSetting != 0);
    ResetTests();
    // Set last, because SetIndicator ignores back-end states until this is true.
    m_bInitialised = true;
}

bool SystemTestsDlg::OnSetActive() {
    SetModified(true);
    m_rules.Activate();
    return true;
}

bool SystemTestsDlg::OnKillActive() {
    // Must come before ResetTests, which selects the first entry of both lists: the rules would
    // otherwise get 0 and 7 whatever was selected.
    m_rules.KillActive(Tone(), Microphone());
    ResetTests();
    return true;
}

bool SystemTestsDlg::OnApply() {
    m_rules.Apply();
    OnOK();
    return true;
}

void SystemTestsDlg::OnCancel() {
    // The selections are passed as they stand, with no ResetTests before, so the rules see those
    // of a test that is still running.
    m_rules.Cancel(Tone(), Microphone());
}

void SystemTestsDlg::SetIndicator(console::SenseIndicator indicator, int value) {
    // The range check protects the table lookup below; a state that arrives too early is dropped
    // and not kept for later.
    if (!m_bInitialised || indicator < 0 || indicator >= console::kSenseIndicatorCount)
        return;
    auto* box = control<QCheckBox>(kIndicatorIds[indicator]);
    box->setTristate(value == 2);
    // A value other than 0 and 2 counts as ticked. For example, indicator 1 with value 2 turns box
    // 1239 half-checked, and a following 0 clears it and ends its tristate mode.
    box->setCheckState(value == 0 ? Qt::Unchecked : value == 2 ? Qt::PartiallyChecked : Qt::Checked);
}

// ---- T3 Links

const int SystemT1LinksDlg::kFrameFieldIds[T3LinksRules::kFrameFields] = {1222, 1223, 1224, 1225, 1226,
                                                                          1227, 1228, 1229, 1230, 1231};
const int SystemT1LinksDlg::kT3FieldIds[T3LinksRules::kT3Fields] = {1234, 1235, 1236, 1237, 1238, 1239,
                                                                    1240, 1241, 1245, 1246, 1247};

SystemT1LinksDlg::SystemT1LinksDlg() : PropertyPage(171, resources::LoadString(IDS_SP_T3_LINKS_PAGE)) {
    SetTemplateSize(234, 334);
    static constexpr int kT3Labels[T3LinksRules::kT3Fields] = {
        IDS_SP_ALARM_STATUS, IDS_SP_CV_LINE,  IDS_SP_ES_LINE, IDS_SP_SES_LINE,
        IDS_SP_LOS_LINE,     IDS_SP_CV_PATH,  IDS_SP_ES_PATH, IDS_SP_SES_PATH,
        IDS_SP_SEF_AIS_PATH, IDS_SP_AIS_PATH, IDS_SP_UAS_PATH};
    static constexpr int kFrameLabels[T3LinksRules::kFrameFields] = {
        IDS_SP_ALARM_STATUS, IDS_SP_CV_LINE,  IDS_SP_ES_LINE,  IDS_SP_SES_LINE, IDS_SP_CV_PATH,
        IDS_SP_ES_PATH,      IDS_SP_SES_PATH, IDS_SP_UAS_PATH, IDS_SP_CSS,      IDS_SP_SLIP};
    TestsGroup(this, Units().rect(7, 7, 220, 320), IDS_SP_STATUS_OF_LINKS);
    // Adds one row, a label and a value box one unit higher. The box is read-only and takes no
    // focus, so the Tab key skips the status fields.
    auto field = [this](int id, int labelId, int y) {
        auto* value = AddControl(id, new QLineEdit(this), 160, y - 1, 54, 11);
        value->setReadOnly(true);
        value->setFocusPolicy(Qt::NoFocus);
        auto* label = new QLabel(resources::LoadString(labelId), this);
        label->setGeometry(Units().rect(20, y, 138, 9));
    };
    TestsGroup(this, Units().rect(13, 19, 208, 150), IDS_SP_T3_STATUS);
    m_pLink = AddControl(IDC_LINK, new QComboBox(this), 20, 31, 90, 13);
    m_pLink->addItem(resources::LoadString(IDS_SP_EAST_LINK));
    m_pLink->addItem(resources::LoadString(IDS_SP_WEST_LINK));
    // Ids and labels are parallel arrays, so a new field needs an entry at the same place in both.
    // Rows are 11 units apart: the last, i = 10, has y = 159, and its box ends at 169, the lower
    // edge of the frame.
    for (int i = 0; i < T3LinksRules::kT3Fields; ++i)
        field(kT3FieldIds[i], kT3Labels[i], 49 + i * 11);
    TestsGroup(this, Units().rect(13, 172, 208, 132), IDS_SP_FRAME_STATUS);
    m_pFrame = AddControl(IDC_FRAME, new QComboBox(this), 20, 184, 110, 13);
    for (int i = 0; i < T3LinksRules::kFrameFields; ++i)
        field(kFrameFieldIds[i], kFrameLabels[i], 202 + i * 10);
    auto* refresh = AddControl(IDC_REFRESH, new QPushButton(resources::LoadString(IDS_SP_REFRESH), this), 13,
                               308, 100, 14);
    refresh->setAutoDefault(false);

    // Connected only after the link combo has its items: adding the first item to an empty combo
    // changes the index, which would send a request during construction.
    connect(m_pFrame, &QComboBox::currentIndexChanged, this, [this] { RequestStatus(); });
    connect(m_pLink, &QComboBox::currentIndexChanged, this, [this] {
        // The frame names depend on the link, so the list is refilled first; the request then
        // carries the new link with its first frame.
        FillFrameCombo();
        RequestStatus();
    });
    connect(refresh, &QPushButton::clicked, this, [this] { RequestStatus(); });
}

void SystemT1LinksDlg::OnInitDialog() {
    // Keeps the selection from sending a request before the page is shown; OnSetActive sends the
    // first one.
    const QSignalBlocker quietLink(m_pLink);
    m_pLink->setCurrentIndex(0);
    FillFrameCombo();
    // Both calls read the combos' current indexes, so they must follow the filling of the lists.
    ShowFrameStatus();
    ShowT3Status();
}

void SystemT1LinksDlg::FillFrameCombo() {
    // Clearing and refilling change the current index, and each change would otherwise send a
    // status request. Callers request the status themselves when they need it.
    const QSignalBlocker quiet(m_pFrame);
    m_pFrame->clear();
    const QStringList names = T3LinksRules::FrameNames(m_pLink->currentIndex());
    for (int frame = 0; frame < names.size(); ++frame)
        m_pFrame->addItem(names[frame], frame);
    m_pFrame->setCurrentIndex(0);
}

// Only asks: the answers arrive later through SetFrameStatus and SetT3Status, and the fields keep
// their old texts until one of these updates them.
void SystemT1LinksDlg::RequestStatus() {
    T3LinksRules::RequestStatus(m_pLink->currentIndex(), m_pFrame->currentIndex());
}

bool SystemT1LinksDlg::OnSetActive() {
    SetModified(true);
    RequestStatus();
    return true;
}

void SystemT1LinksDlg::ShowFrameStatus() {
    // The list must hold at least kFrameFields texts, in the order of kFrameFieldIds, since the
    // loop indexes it without a check.
    const QStringList texts = m_rules.FrameTexts(m_pFrame->currentIndex());
    for (int i = 0; i < T3LinksRules::kFrameFields; ++i)
        control<QLineEdit>(kFrameFieldIds[i])->setText(texts[i]);
}

void SystemT1LinksDlg::ShowT3Status() {
    const QStringList texts = m_rules.T3Texts(m_pLink->currentIndex());
    for (int i = 0; i < T3LinksRules::kT3Fields; ++i)
        control<QLineEdit>(kT3FieldIds[i])->setText(texts[i]);
}

void SystemT1LinksDlg::SetFrameStatus(int frame, int alarm, const std::array<int, 9>& counters) {
    // The rules get the selected frame as well as the answered one and decide whether the display
    // is affected; on false the fields stay as they are.
    if (m_rules.SetFrameStatus(m_pFrame->currentIndex(), frame, alarm, counters))
        ShowFrameStatus();
}

void SystemT1LinksDlg::SetT3Status(int link, int alarm, const std::array<int, 10>& counters) {
    // Works like SetFrameStatus, with the selected link in place of the frame.
    if (m_rules.SetT3Status(m_pLink->currentIndex(), link, alarm, counters))
        ShowT3Status();
}

}  // namespace dialogs
