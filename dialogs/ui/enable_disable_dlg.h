#pragma once
// EnableDisableDlg: the modal "Enable/Disable Consoles & Channels" dialog
// (Tools > Enable\Disable...). A click on a console's or a channel's mark, or
// Activate/Deactivate for a channel at all consoles, asks for confirmation and
// sends the request (type 34); the marks change only when the back-end's answer
// (type 37) has updated g_EnableDisableData and reached the dialog through its
// console::EnableDisableDlgLink, which the dialog installs while it exists.

#include "console/system_dialogs_link.h"
#include "dialogs/enable_disable_model.h"
#include "shell/frame_dialogs_link.h"
#include "shell/ui/dialog_base.h"

#include <QtCore/QPointer>

class ManualCCheckListBox;
class MessageBoxDlg;
class QComboBox;

namespace dialogs {

class EnableDisableDlg : public shell::DialogBase, public console::EnableDisableDlgLink {
    Q_OBJECT
public:
    static constexpr int kHelpTopic = 24;
    static constexpr int IDC_CONSOLE_LIST = 1213;
    static constexpr int IDC_CHANNEL_LIST = 1214;
    static constexpr int IDC_CHANNEL_COMBO = 1147;
    static constexpr int IDC_ACTIVATE = 1205;
    static constexpr int IDC_DEACTIVATE = 1206;
    static constexpr int IDC_CLOSE = 2;

    explicit EnableDisableDlg(QWidget* parent);
    ~EnableDisableDlg() override;

    // Runs the dialog with g_pEnableDisableDlg pointing to it.
    int DoModal();

    // console::EnableDisableDlgLink: the back-end's answers.
    void OnConsoleStateChanged(int console) override;
    void OnChannelStateChanged(int console, int channel) override;
    void OnChannelStateChangedAllConsoles(int channel) override;

    int SelectedConsole() const { return m_nSelectedConsole; }

    void done(int result) override;

protected:
    bool event(QEvent* event) override;

private:
    void OnInitDialog();
    void OnConsoleSelChange();
    void OnCheckListClick(int controlId, int index);
    void SetChannelAtAllConsoles(bool enable);
    // Asks the request's question and sends it on OK; a box still open is ended first.
    void Confirm(const EnableDisableRequest& request);
    void EndConfirmation();
    void OnLiveUpdate();

    ManualCCheckListBox* m_pConsoles = nullptr;
    ManualCCheckListBox* m_pChannels = nullptr;
    QComboBox* m_pCombo = nullptr;
    int m_nSelectedConsole = 0;
    QPointer<MessageBoxDlg> m_pConfirmation;
};

// Tools > Enable\Disable...: a new dialog over frame, run and deleted.
class EnableDisableOpener final : public shell::FrameDialogOpener<shell::FrameDialog::EnableDisable> {
public:
    int Open(QWidget* frame) override;
};

}  // namespace dialogs
