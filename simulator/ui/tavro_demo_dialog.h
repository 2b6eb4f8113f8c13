#pragma once
// The demo dialog: the demonstrator plays the outside world (the call
// director's handset, a ringing or hung-up line, an auxiliary input, an alarm, a
// unit calling in on a channel) and each button runs one simulator operation.
// Modeless and without a parent; Escape and the close box only hide it, so the
// Demo command shows it again with its selections. The end of a login destroys it.

#include "shell/ui/dialog_base.h"

class ExCEdit;
class QButtonGroup;
class QComboBox;
class QWidget;

class TavroDemoDialog : public shell::DialogBase {
    Q_OBJECT
public:
    static constexpr int IDD = 386;
    static constexpr int IDC_DEMO_NOTE = 1679;
    static constexpr int IDC_CALLDIR_GROUP = 1673;
    static constexpr int IDC_CALLDIR_OFF_HOOK = 1476;
    static constexpr int IDC_CALLDIR_ON_HOOK = 1477;
    static constexpr int IDC_PHONE_GROUP = 1674;
    static constexpr int IDC_PHONE_COMBO = 1480;
    static constexpr int IDC_PHONE_CALL = 1478;
    static constexpr int IDC_PHONE_HANGUP = 1479;
    static constexpr int IDC_AUX_GROUP = 1675;
    static constexpr int IDC_AUX_COMBO = 1486;
    static constexpr int IDC_AUX_IND1 = 1481;
    static constexpr int IDC_AUX_IND2 = 1487;
    static constexpr int IDC_AUX_BTN = 1488;
    static constexpr int IDC_AUX_ACTIVATE = 1484;
    static constexpr int IDC_AUX_DEACTIVATE = 1485;
    static constexpr int IDC_ALARM_GROUP = 1676;
    static constexpr int IDC_ALARM_COMBO = 1491;
    static constexpr int IDC_ALARM_ACTIVATE = 1489;
    static constexpr int IDC_ALARM_DEACTIVATE = 1490;
    static constexpr int IDC_CHANNEL_GROUP = 1677;
    static constexpr int IDC_CHANNEL_COMBO = 1494;
    static constexpr int IDC_CALL_REGULAR = 1495;  // 1495-1500 by call type
    static constexpr int IDC_ID_LABEL = 1678;
    static constexpr int IDC_UNIT_ID = 1482;
    static constexpr int IDC_CHANNEL_CALL = 1492;
    static constexpr int IDC_CHANNEL_RELEASE = 1493;
    static constexpr int kCallTypeCount = 6;

    // Owned by owner, the main frame, whose window it stays above.
    explicit TavroDemoDialog(QWidget* owner = nullptr);
    ~TavroDemoDialog() override;

    // Fills the lists from the records and the simulator and selects the first
    // entries; OnDemoDialog then shows it at its opening place (shell::ShowModeless).
    void OnInitDialog();

    void OnCallDirOffHook();
    void OnCallDirOnHook();
    void OnPhoneCall();
    void OnPhoneHangup();
    void OnAuxIoActivate();
    void OnAuxIoDeactivate();
    void OnAlarmActivate();
    void OnAlarmDeactivate();
    void OnChannelCall();
    void OnChannelRelease();
    void OnChannelSelChange();
    // Replaces a unit ID the simulator cannot use by the channel's default one.
    void ValidateUnitIdField();

    int m_nInputKind = -1;  // 0 IND1, 1 IND2, 2 BTN
    int m_nCallType = -1;   // 0 Regular Call ... 5 Status

private:
    // The fields from the radio buttons, and back.
    void ReadRadios();
    void WriteRadios();
    void PhoneCall(int ring);
    void AuxInput(int on);
    void Alarm(int on);
    int SelectedChannel() const;

    ExCEdit* m_unitId = nullptr;
    QComboBox* m_channelCombo = nullptr;
    QComboBox* m_phoneCombo = nullptr;
    QComboBox* m_alarmCombo = nullptr;
    QComboBox* m_auxCombo = nullptr;
    QButtonGroup* m_inputKinds = nullptr;
    QButtonGroup* m_callTypes = nullptr;
};

// The one demo dialog, null when there is none.
extern TavroDemoDialog* g_demoDialog;

// Tools > Demo...: shows and focuses the dialog, creating it first when there is none.
void OnDemoDialog(QWidget* owner);
// Destroys the dialog (if any), as the end of a login does.
void DestroyDemoDialog();
