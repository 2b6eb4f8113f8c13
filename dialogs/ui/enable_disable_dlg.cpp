/*
 * Runs the modal dialog that lists consoles and channels with their marks and turns a click into a
 * confirmed request to the back-end. The lists are filled once from EnableDisableModel, while the
 * marks are read from g_EnableDisableData each time they are set. Clicks arrive as window
 * messages, the model turns them into a request, and Confirm asks and sends. No mark is changed on
 * that path; the link's callbacks set the marks again when an answer comes. Message boxes run
 * nested event loops, so answers, live updates and the end of the dialog can arrive while one is
 * open.
 */
#include "dialogs/ui/enable_disable_dlg.h"

#include "console/console_state.h"
#include "console/enable_disable_data.h"
#include "console/msg.h"
#include "console/msg_types.h"
#include "dialogs/ui/manual_check_list_box.h"
#include "foundation/link.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "shell/message_box_style.h"
#include "shell/ui/message_box_dlg.h"
#include "shell/ui/open_dialogs.h"
#include "shell/window_message.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace dialogs {

namespace {

constexpr quint32 kConfirmStyle = 0x2102;  // OK and Cancel, warning icon, Cancel the default
constexpr quint32 kRefusalStyle = 0x1110;  // Close, warning icon

}  // namespace

// The link is installed last, after OnInitDialog has filled the lists, so a back-end answer meets
// complete controls and a valid m_nSelectedConsole.
EnableDisableDlg::EnableDisableDlg(QWidget* parent) : DialogBase(parent, kHelpTopic) {
    setWindowTitle(resources::LoadString(IDS_ED_CAPTION));
    SetTemplateSize(262, 196);
    auto label = [this](int textId, QWidget* buddy, int x, int y, int w) {
        auto* l = new QLabel(resources::LoadString(textId), this);
        l->setGeometry(Units().rect(x, y, w, 9));
        l->setBuddy(buddy);
    };
    // In tab order.
    m_pConsoles = AddControl(IDC_CONSOLE_LIST, new ManualCCheckListBox(true, this), 7, 18, 112, 152);
    m_pConsoles->setControlId(IDC_CONSOLE_LIST);
    label(IDS_ED_CONSOLES, m_pConsoles, 7, 7, 112);
    m_pChannels = AddControl(IDC_CHANNEL_LIST, new ManualCCheckListBox(true, this), 127, 18, 128, 100);
    m_pChannels->setControlId(IDC_CHANNEL_LIST);
    label(IDS_ED_CHANNELS, m_pChannels, 127, 7, 128);
    auto* group = new QGroupBox(resources::LoadString(IDS_ED_ALL_GROUP), this);
    group->setGeometry(Units().rect(127, 122, 128, 48));
    m_pCombo = AddControl(IDC_CHANNEL_COMBO, new QComboBox(this), 167, 134, 82, 13);
    label(IDS_ED_CHANNEL, m_pCombo, 133, 136, 34);
    auto* activate = AddControl(IDC_ACTIVATE, new QPushButton(resources::LoadString(IDS_ED_ACTIVATE), this),
                                133, 151, 56, 14);
    auto* deactivate = AddControl(
        IDC_DEACTIVATE, new QPushButton(resources::LoadString(IDS_ED_DEACTIVATE), this), 193, 151, 56, 14);
    auto* close =
        AddControl(IDC_CLOSE, new QPushButton(resources::LoadString(IDS_ED_CLOSE), this), 205, 176, 50, 14);
    // Puts the group frame at the bottom of the stacking order, so it cannot cover the controls
    // inside it or take their clicks.
    group->lower();
    // Without auto-default, Enter goes to Close even while one of these two buttons has the focus.
    for (QPushButton* button : {activate, deactivate})
        button->setAutoDefault(false);
    close->setDefault(true);

    connect(m_pConsoles, &QListWidget::currentRowChanged, this, [this] { OnConsoleSelChange(); });
    connect(activate, &QPushButton::clicked, this, [this] { SetChannelAtAllConsoles(true); });
    connect(deactivate, &QPushButton::clicked, this, [this] { SetChannelAtAllConsoles(false); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    OnInitDialog();
    tavro::InstallLink<console::EnableDisableDlgLink>(this);
}

// The link goes first, so that no answer is delivered to a dialog that is being taken apart.
EnableDisableDlg::~EnableDisableDlg() {
    tavro::UninstallLink<console::EnableDisableDlgLink>(this);
    EndConfirmation();
}

int EnableDisableDlg::DoModal() {
    return RunModal(g_pEnableDisableDlg) == Accepted ? IDOK : IDCANCEL;
}

void EnableDisableDlg::OnInitDialog() {
    m_pConsoles->SetCheckStyle(CCheckListBox::BS_CHECKBOX);
    m_pChannels->SetCheckStyle(CCheckListBox::BS_CHECKBOX);
    for (const EnableDisableEntry& channel : EnableDisableModel::Channels()) {
        const int index = m_pChannels->AddString(channel.name);
        m_pChannels->SetItemData(index, static_cast<quint32>(channel.id));
        m_pCombo->addItem(channel.name, channel.id);
    }
    // An empty combo has index -1, which SetChannelAtAllConsoles passes on as channel -1.
    m_pCombo->setCurrentIndex(m_pCombo->count() > 0 ? 0 : -1);
    for (const EnableDisableEntry& console : EnableDisableModel::Consoles()) {
        const int index = m_pConsoles->AddString(console.name);
        m_pConsoles->SetItemData(index, static_cast<quint32>(console.id));
        m_pConsoles->SetCheck(index,
                              g_EnableDisableData && g_EnableDisableData->IsConsoleEnabled(console.id));
    }
    // Selecting the first row would emit currentRowChanged and run OnConsoleSelChange a second
    // time. The explicit call below is needed anyway: with no consoles there is no row to select,
    // and m_nSelectedConsole must still become -1.
    const QSignalBlocker quiet(m_pConsoles);
    if (m_pConsoles->GetCount() > 0)
        m_pConsoles->setCurrentRow(0);
    OnConsoleSelChange();
    // Only the controls for all consoles are disabled here; the channel list stays as it is.
    if (!g_AllowChannelDisable || m_pChannels->GetCount() == 0) {
        for (int id : {IDC_CHANNEL_COMBO, IDC_ACTIVATE, IDC_DEACTIVATE})
            control(id)->setEnabled(false);
    }
}

// Takes the console id from the current row's item data and sets every channel mark from
// g_EnableDisableData for that console. The link callbacks call it too, to refresh the marks
// without a change of row.
void EnableDisableDlg::OnConsoleSelChange() {
    const int row = m_pConsoles->currentRow();
    m_nSelectedConsole = row >= 0 ? static_cast<int>(m_pConsoles->GetItemData(row)) : -1;
    // With no row or an id out of range the channel marks stay as they were, though
    // m_nSelectedConsole has already changed.
    if (m_nSelectedConsole < 0 || m_nSelectedConsole >= EnableDisableModel::kConsoleCount)
        return;
    for (int i = 0; i < m_pChannels->GetCount(); ++i) {
        const int channel = static_cast<int>(m_pChannels->GetItemData(i));
        // While g_EnableDisableData is null, each channel shows as unchecked.
        m_pChannels->SetCheck(
            i, g_EnableDisableData && g_EnableDisableData->IsChannelEnabled(m_nSelectedConsole, channel) ? 1
                                                                                                         : 0);
    }
}

void EnableDisableDlg::OnCheckListClick(int controlId, int index) {
    // A channel click applies to m_nSelectedConsole, so that must match the row on display before
    // the request is built. If the two differ, the channel marks are reloaded first.
    const int row = m_pConsoles->currentRow();
    const int shown = row >= 0 ? static_cast<int>(m_pConsoles->GetItemData(row)) : -1;
    if (shown != m_nSelectedConsole)
        OnConsoleSelChange();
    if (controlId == IDC_CONSOLE_LIST && index >= 0 && index < m_pConsoles->GetCount()) {
        // GetCheck gives the mark as it stands, which the model gets along with the console id
        // taken from the item data, not the row number.
        Confirm(EnableDisableModel::ConsoleClick(static_cast<int>(m_pConsoles->GetItemData(index)),
                                                 m_pConsoles->GetCheck(index) != 0));
    } else if (controlId == IDC_CHANNEL_LIST && index >= 0 && index < m_pChannels->GetCount()) {
        Confirm(EnableDisableModel::ChannelClick(m_nSelectedConsole,
                                                 static_cast<int>(m_pChannels->GetItemData(index)),
                                                 m_pChannels->GetCheck(index) != 0));
    }
}

void EnableDisableDlg::SetChannelAtAllConsoles(bool enable) {
    const int channel = m_pCombo->currentIndex() >= 0 ? m_pCombo->currentData().toInt() : -1;
    Confirm(EnableDisableModel::AllConsoles(m_nSelectedConsole, channel, enable));
}

// Does not return until the box is closed. A request of kind None, for which there is nothing to
// ask, ends here without a box.
void EnableDisableDlg::Confirm(const EnableDisableRequest& request) {
    using Kind = EnableDisableRequest::Kind;
    if (request.kind == Kind::None)
        return;
    // This kind only shows its text in a box with a Close button; nothing is sent.
    if (request.kind == Kind::OwnConsole) {
        MessageBoxDlg* box = CreateMessageBox(request.text, QString(), kRefusalStyle, 0, this);
        box->DoModal();
        DestroyMessageBox(box);
        return;
    }
    EndConfirmation();
    MessageBoxDlg* box =
        CreateMessageBox(request.text, resources::LoadString(IDS_ED_CONFIRMATION), kConfirmStyle, 0, this);
    // Recorded before DoModal, because EndConfirmation has to find the box while its loop is
    // running.
    m_pConfirmation = box;
    const int result = box->DoModal();
    // During DoModal, EndConfirmation may have cleared the pointer, or a nested Confirm may have
    // stored its own box, so it is reset only if it still names this one.
    if (m_pConfirmation == box)
        m_pConfirmation = nullptr;
    DestroyMessageBox(box);
    // A box ended from outside returns IDCANCEL, so closing the dialog or a newer request drops
    // this one unsent.
    if (result == IDOK)
        Msg(PCCOP_ENABLE_DISABLE, request.payload).Send();
}

// A box still running is ended with Cancel; the call that runs it deletes it.
void EnableDisableDlg::EndConfirmation() {
    // The pointer is cleared before done(), so a repeated call finds nothing to end. That matters
    // because a closing dialog can come here from done() and again from the destructor.
    if (MessageBoxDlg* box = m_pConfirmation.data()) {
        m_pConfirmation = nullptr;
        box->done(IDCANCEL);
    }
}

// Looks the row up by the id in its item data, since the order of the list need not follow the
// ids. An id that is not listed changes nothing.
void EnableDisableDlg::OnConsoleStateChanged(int console) {
    if (console < 0 || console >= EnableDisableModel::kConsoleCount)
        return;
    for (int i = 0; i < m_pConsoles->GetCount(); ++i) {
        if (static_cast<int>(m_pConsoles->GetItemData(i)) == console) {
            m_pConsoles->SetCheck(
                i, g_EnableDisableData && g_EnableDisableData->IsConsoleEnabled(console) ? 1 : 0);
            return;
        }
    }
}

// Reloads all channel marks of the selected console, whichever console and channel the answer
// names. g_EnableDisableData must therefore be up to date before the call.
void EnableDisableDlg::OnChannelStateChanged(int, int) {
    OnConsoleSelChange();
}

void EnableDisableDlg::OnChannelStateChangedAllConsoles(int) {
    OnConsoleSelChange();
}

void EnableDisableDlg::OnLiveUpdate() {
    // A notice that arrives after the dialog ended (the session end closed it) is not shown.
    if (g_pLiveUpdateNotice || !isVisible())
        return;
    MessageBoxDlg* box = ShowLiveUpdateNotice(this, false);
    // Set before the notice runs, so that a further live update message arriving in its loop is
    // turned away by the test above.
    g_pLiveUpdateNotice = box;
    box->DoModal();
    // A question still open under the notice is cancelled, so its Confirm sends nothing, and then
    // the dialog itself closes.
    EndConfirmation();
    if (g_pLiveUpdateNotice == box)
        g_pLiveUpdateNotice = nullptr;
    DestroyMessageBox(box);
    reject();
}

// Ends an open question first, so its box does not go on running over a closed dialog.
void EnableDisableDlg::done(int result) {
    EndConfirmation();
    DialogBase::done(result);
}

bool EnableDisableDlg::event(QEvent* event) {
    if (shell::WindowMessage* message = shell::WindowMessage::from(event)) {
        const unsigned id = message->message();
        if (id == WM_CHECKLISTCLICK) {
            // The list box packs its control id in wParam and the clicked row in lParam.
            OnCheckListClick(static_cast<int>(message->wParam()), static_cast<int>(message->lParam()));
            return true;
        }
        if (id == WM_LIVEUPDATE_ADDED || id == WM_LIVEUPDATE_REMOVED || id == WM_LIVEUPDATE_CHANGED) {
            // The result is set first because OnLiveUpdate may not return until the user has
            // closed the notice.
            message->setResult(1);
            OnLiveUpdate();
            return true;
        }
    }
    return DialogBase::event(event);
}

// Deletes the dialog at once after the run; as a child of frame it would otherwise live on, link
// installed, until frame is destroyed.
int EnableDisableOpener::Open(QWidget* frame) {
    auto* dialog = new EnableDisableDlg(frame);
    const int result = dialog->DoModal();
    delete dialog;
    return result;
}

}  // namespace dialogs
