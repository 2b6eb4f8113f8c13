#pragma once
// EnterRACDlg: the modal "Enter RAC" dialog (Tools > Enter RAC...). Choosing a
// channel asks the back-end for its RAC (type 36); the answer (type 46) reaches
// the dialog through its console::EnterRacDlgLink, installed while the dialog
// exists, and is shown as four hexadecimal digits (or as the alias whose Zulk
// unit ID it is). The operator types a new code on the keypad or picks an
// alias, and OK sends it (type 37, to the paired channel when there is one).
// The state machine and the lists are dialogs::RacEntryModel.

#include "console/system_dialogs_link.h"
#include "dialogs/rac_entry_model.h"
#include "shell/frame_dialogs_link.h"
#include "shell/ui/dialog_base.h"

#include <QtWidgets/QComboBox>

#include <functional>

class QLineEdit;
class QListWidget;

namespace dialogs {

// The channel combo: tells its dialog before its list opens (CBN_DROPDOWN).
class RacChannelCombo : public QComboBox {
    Q_OBJECT
public:
    explicit RacChannelCombo(QWidget* parent) : QComboBox(parent) {}
    std::function<void()> onDropDown;
    void showPopup() override;
};

class EnterRACDlg : public shell::DialogBase, public console::EnterRacDlgLink {
    Q_OBJECT
public:
    static constexpr int kHelpTopic = 30;
    static constexpr int IDC_CODE_DISPLAY = 1245;
    static constexpr int IDC_ALIAS_DISPLAY = 1246;
    static constexpr int IDC_CLEAR = 1398;
    static constexpr int IDC_BACK = 1270;
    static constexpr int IDC_CHANNEL_COMBO = 1147;
    static constexpr int IDC_ALIAS_LIST = 1215;
    static constexpr int IDC_SELECT_ALIAS = 1399;
    static constexpr int IDC_OK = 1;
    static constexpr int IDC_CANCEL = 2;
    // The keypad's buttons by digit value 0-15.
    static const int kDigitIds[16];

    explicit EnterRACDlg(QWidget* parent);
    ~EnterRACDlg() override;

    // Runs the dialog with g_pEnterRACDlg pointing to it.
    int DoModal();

    // console::EnterRacDlgLink: the back-end's type 46.
    void OnCurrentRAC(int channel, int rac) override;

    const RacEntryModel& Model() const { return m_model; }
    // The channel combo's selected channel; -1 when none.
    int SelectedChannel() const;

protected:
    bool event(QEvent* event) override;
    void accept() override;

private:
    void FillChannelCombo();
    void FillAliasList();
    void UpdateKeys();
    void UpdateAliasDisplay();
    void OnDigitKey(int value);
    void OnClear();
    void OnBack();
    void OnSelectAlias();
    void OnChannelSelChange();
    void OnChannelDropDown();
    void OnLiveUpdate();
    // The code display shows the model's code.
    void ShowCode();

    RacEntryModel m_model;
    QLineEdit* m_pCode = nullptr;
    QLineEdit* m_pAlias = nullptr;
    RacChannelCombo* m_pChannels = nullptr;
    QListWidget* m_pAliases = nullptr;
};

// Tools > Enter RAC...: a new dialog over frame, run and deleted.
class EnterRacOpener final : public shell::FrameDialogOpener<shell::FrameDialog::EnterRac> {
public:
    int Open(QWidget* frame) override;
};

}  // namespace dialogs
