#pragma once
// SystemPrefsheet: the modal "System Settings" property sheet (Edit > System
// Settings...) with its six pages in this order: Date and Time, Volume, Tests,
// T3 Links, Misc., Sensitivity. Its Apply button reads "Preview": Preview and
// OK send each shown page's values to the back-end (OK leaves the shown page
// first, Preview keeps it active), Cancel sends back the values the sheet
// opened with where a page had sent anything. The pages' rules without
// windows are in dialogs/system_prefs_rules.h.
//
// While it exists the sheet is the program's console::SystemPrefsLink: the
// back-end's sense states (195) reach the Tests page, the T1 and T3 status
// answers (18, 72) the T3 Links page.

#include "console/system_dialogs_link.h"
#include "dialogs/system_prefs_rules.h"
#include "shell/frame_dialogs_link.h"
#include "shell/ui/property_sheet.h"

#include <array>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QSpinBox;

namespace dialogs {

// "Misc.": the System Reset button.
class SystemMiscDlg : public shell::PropertyPage {
    Q_OBJECT
public:
    static constexpr int IDC_SYSTEM_RESET = 1220;
    SystemMiscDlg();

private:
    void OnSystemReset();
};

// "Sensitivity": the four microphone sensitivities and the AGC mode.
class SystemSensitivityDlg : public shell::PropertyPage {
    Q_OBJECT
public:
    static constexpr int IDC_AGC = 1219;
    // The track bars, in the order gooseneck, desktop, headset, IRR playback, and their value labels.
    static const int kSliderIds[4];
    static const int kValueIds[4];
    SystemSensitivityDlg();

    void OnInitDialog() override;
    bool OnSetActive() override;
    bool OnApply() override;
    void OnCancel() override;

private:
    SensitivityRules m_rules;
    std::array<QSlider*, 4> m_sliders{};
    QComboBox* m_pAgc = nullptr;
};

// "Tests": test mode while shown, the tone and microphone tests, the tone-to-interface
// option, and the audio box's sense, PTT and monitor inputs.
class SystemTestsDlg : public shell::PropertyPage {
    Q_OBJECT
public:
    static constexpr int IDC_TONE = 1238;
    static constexpr int IDC_TONE_ON_OFF = 1241;
    static constexpr int IDC_MICROPHONE = 1148;
    static constexpr int IDC_MICROPHONE_ON_OFF = 1240;
    static constexpr int IDC_TONE_TO_INTERFACE = 1209;
    // The indicators by console::SenseIndicator.
    static const int kIndicatorIds[console::kSenseIndicatorCount];
    SystemTestsDlg();

    void OnInitDialog() override;
    bool OnSetActive() override;
    bool OnKillActive() override;
    bool OnApply() override;
    void OnCancel() override;

    // The back-end's sense state: 0 clear, 1 ticked, 2 indeterminate; nothing while the page has no window.
    void SetIndicator(console::SenseIndicator indicator, int value);
    const TestsRules& Rules() const { return m_rules; }

private:
    void ResetTests();
    void ShowRunning();
    int Tone() const;
    int Microphone() const;
    TestsRules m_rules;
    QComboBox* m_pTone = nullptr;
    QComboBox* m_pMicrophone = nullptr;
    bool m_bInitialised = false;
};

// "T3 Links": the status of a T3 link and of one T1 frame on it.
class SystemT1LinksDlg : public shell::PropertyPage {
    Q_OBJECT
public:
    static constexpr int IDC_FRAME = 1221;
    static constexpr int IDC_LINK = 1233;
    static constexpr int IDC_REFRESH = 1708;
    static const int kFrameFieldIds[T3LinksRules::kFrameFields];
    static const int kT3FieldIds[T3LinksRules::kT3Fields];
    SystemT1LinksDlg();

    void OnInitDialog() override;
    bool OnSetActive() override;

    void SetFrameStatus(int frame, int alarm, const std::array<int, 9>& counters);
    void SetT3Status(int link, int alarm, const std::array<int, 10>& counters);

private:
    void FillFrameCombo();
    void RequestStatus();
    void ShowFrameStatus();
    void ShowT3Status();
    T3LinksRules m_rules;
    QComboBox* m_pFrame = nullptr;
    QComboBox* m_pLink = nullptr;
};

// "Date and Time": the back-end's clock and the console's 12- or 24-hour format.
class SystemTimeDateDlg : public shell::PropertyPage {
    Q_OBJECT
public:
    static constexpr int IDC_12H = 1215;
    static constexpr int IDC_24H = 1216;
    static constexpr int IDC_HOUR = 1163;
    static constexpr int IDC_MINUTE = 1165;
    static constexpr int IDC_SECOND = 1167;
    static constexpr int IDC_AM = 1217;
    static constexpr int IDC_PM = 1218;
    static constexpr int IDC_DAY = 1169;
    static constexpr int IDC_MONTH = 1171;
    static constexpr int IDC_YEAR = 1173;
    SystemTimeDateDlg();

    void OnInitDialog() override;
    bool OnSetActive() override;
    bool OnApply() override;
    void OnCancel() override;

    const DateTimeRules& Rules() const { return m_rules; }
    // The values shown, the hour in 24-hour form.
    DateTimeValues Shown() const;

private:
    void ShowTwelveHour(int hour24);
    void OnTwelveHour();
    void OnTwentyFourHour();
    void CheckValues(int changedId);
    void SetValue(int id, int value);
    int Value(int id) const;
    DateTimeRules m_rules;
    int m_nFormat;
    bool m_bChecking = false;
};

// "Volume": the back-end's and the audio box's volumes.
class SystemVolumeDlg : public shell::PropertyPage {
    Q_OBJECT
public:
    static constexpr int IDC_RECEIVE = 1027;
    static constexpr int IDC_RECEIVE_VALUE = 1165;
    static constexpr int IDC_TRANSMIT = 1025;
    static constexpr int IDC_TRANSMIT_VALUE = 1166;
    static constexpr int IDC_GRANT_NONE = 1242;
    static constexpr int IDC_GRANT_SOFT = 1205;
    static constexpr int IDC_GRANT_LOUD = 1243;
    static constexpr int IDC_PAGING_NONE = 1244;
    static constexpr int IDC_PAGING_SOFT = 1206;
    static constexpr int IDC_PAGING_LOUD = 1245;
    static constexpr int IDC_PARALLEL = 1688;
    static constexpr int IDC_OVERRIDE_NONE = 1510;
    static constexpr int IDC_OVERRIDE_SOFT = 1513;
    static constexpr int IDC_OVERRIDE_LOUD = 1514;
    static constexpr int IDC_EMERGENCY = 1447;
    static constexpr int IDC_SELECT = 1448;
    SystemVolumeDlg();

    void OnInitDialog() override;
    bool OnSetActive() override;
    bool OnApply() override;
    void OnCancel() override;

private:
    void OnPagingChoice();
    VolumeRules m_rules;
};

class SystemPrefsheet : public shell::PropertySheet, public console::SystemPrefsLink {
    Q_OBJECT
public:
    static constexpr int kHelpTopic = 62;
    enum PageIndex : int {
        kTimeDatePage,
        kVolumePage,
        kTestsPage,
        kT3LinksPage,
        kMiscPage,
        kSensitivityPage
    };

    explicit SystemPrefsheet(QWidget* parent);
    ~SystemPrefsheet() override;

    // Runs the sheet with g_pSystemPrefsheet pointing to it; IDOK or IDCANCEL.
    int DoModal();

    SystemTimeDateDlg& TimeDatePage() { return *m_pTimeDate; }
    SystemVolumeDlg& VolumePage() { return *m_pVolume; }
    SystemTestsDlg& TestsPage() { return *m_pTests; }
    SystemT1LinksDlg& T3LinksPage() { return *m_pT3Links; }
    SystemMiscDlg& MiscPage() { return *m_pMisc; }
    SystemSensitivityDlg& SensitivityPage() { return *m_pSensitivity; }

    // console::SystemPrefsLink.
    void ShowFrameStatus(int frame, int alarmStatus, const std::array<int, 9>& counters) override;
    void ShowT3Status(int link, int alarmStatus, const std::array<int, 10>& counters) override;
    void SetSenseIndicator(console::SenseIndicator indicator, int value) override;

protected:
    void OnInitDialog() override;

private:
    SystemTimeDateDlg* m_pTimeDate;
    SystemVolumeDlg* m_pVolume;
    SystemTestsDlg* m_pTests;
    SystemT1LinksDlg* m_pT3Links;
    SystemMiscDlg* m_pMisc;
    SystemSensitivityDlg* m_pSensitivity;
};

// Edit > System Settings...: a new sheet over frame, run and deleted.
class SystemSettingsOpener final : public shell::FrameDialogOpener<shell::FrameDialog::SystemSettings> {
public:
    int Open(QWidget* frame) override;
};

}  // namespace dialogs
