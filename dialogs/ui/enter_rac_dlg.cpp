/*
 * Runs the modal dialog in which a channel is chosen and its four-digit code is shown, edited and
 * sent. RacEntryModel holds the code and decides which keys are enabled; the dialog passes key
 * presses to it and then refreshes the widgets from it. Choosing a channel puts the model in its
 * waiting state and sends a request, and OnCurrentRAC later brings the code. After a change the
 * code text is written before UpdateAliasDisplay, which reads that text and the alias list.
 * Nothing is entered at the back-end until accept().
 */
#include "dialogs/ui/enter_rac_dlg.h"

#include "console/msg.h"
#include "console/msg_types.h"
#include "console/resource_dbase.h"
#include "console/resource_types.h"
#include "foundation/link.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "shell/message_box_style.h"
#include "shell/ui/focus_moves.h"
#include "shell/ui/message_box_dlg.h"
#include "shell/ui/open_dialogs.h"
#include "shell/window_message.h"

#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

namespace dialogs {

namespace {

// OnChannelSelChange asks the back-end only for channels 0 to 127.
constexpr int kChannelCount = 128;

// The keypad in its four rows: the button id and its digit.
const struct {
    // The ids do not follow the layout: the last row reads E, 0, F, D with ids 1136, 1133, 1132,
    // 1135. Position on the keypad comes only from the order of the entries.
    int id;
    char digit;
} kKeypad[16] = {{1111, '1'}, {1121, '2'}, {1122, '3'}, {1123, 'A'}, {1124, '4'}, {1125, '5'},
                 {1126, '6'}, {1127, 'B'}, {1128, '7'}, {1129, '8'}, {1130, '9'}, {1131, 'C'},
                 {1136, 'E'}, {1133, '0'}, {1132, 'F'}, {1135, 'D'}};

}  // namespace

// Must agree with kKeypad, since the constructor creates the buttons from that table and
// UpdateKeys enables them through this one. Value 10, for example, gives 1123, the button labelled
// A.
const int EnterRACDlg::kDigitIds[16] = {1133, 1111, 1121, 1122, 1124, 1125, 1126, 1128,
                                        1129, 1130, 1123, 1127, 1131, 1135, 1136, 1132};

// The hook runs before the base class opens the list, so items it refills are the ones the user
// sees.
void RacChannelCombo::showPopup() {
    if (onDropDown)
        onDropDown();
    QComboBox::showPopup();
}

// The link is installed at the very end, so OnCurrentRAC cannot run before the widgets it writes
// to exist.
EnterRACDlg::EnterRACDlg(QWidget* parent) : DialogBase(parent, kHelpTopic) {
    setWindowTitle(resources::LoadString(IDS_RAC_CAPTION));
    SetTemplateSize(282, 156);
    auto button = [this](int id, const QString& text, int x, int y, int w, int h) {
        auto* b = AddControl(id, new QPushButton(text, this), x, y, w, h);
        // Keeps Enter on OK, the default button, whichever of these buttons has the focus.
        b->setAutoDefault(false);
        return b;
    };
    // In tab order.
    m_pCode = AddControl(IDC_CODE_DISPLAY, new QLineEdit(this), 7, 7, 144, 16);
    // Lies exactly over the code display; UpdateAliasDisplay shows one of the two and hides the
    // other.
    m_pAlias = AddControl(IDC_ALIAS_DISPLAY, new QLineEdit(this), 7, 7, 144, 16);
    for (QLineEdit* display : {m_pCode, m_pAlias}) {
        display->setReadOnly(true);
        display->setAlignment(Qt::AlignCenter);
        QFont large = display->font();
        large.setPointSizeF(large.pointSizeF() * 1.4);
        large.setBold(true);
        display->setFont(large);
    }
    m_pAlias->hide();
    auto* clear = button(IDC_CLEAR, resources::LoadString(IDS_RAC_CLEAR), 157, 7, 57, 16);
    auto* back = button(IDC_BACK, resources::LoadString(IDS_RAC_BACK), 218, 7, 57, 16);
    for (int n = 0; n < 16; ++n) {
        const QString digit(QLatin1Char(kKeypad[n].digit));
        // Four keys to a row: n = 6, the digit 6, is column 2 of row 1 and so goes to x = 7 + 2 *
        // 37 = 81, y = 28 + 22 = 50.
        auto* key = button(kKeypad[n].id, digit, 7 + (n % 4) * 37, 28 + (n / 4) * 22, 33, 19);
        const int value = RacEntryModel::HexDigitValue(digit[0]);
        connect(key, &QPushButton::clicked, this, [this, value] { OnDigitKey(value); });
    }
    m_pChannels = AddControl(IDC_CHANNEL_COMBO, new RacChannelCombo(this), 194, 30, 81, 13);
    auto* channelLabel = new QLabel(resources::LoadString(IDS_RAC_CHANNEL), this);
    channelLabel->setGeometry(Units().rect(157, 32, 36, 9));
    channelLabel->setBuddy(m_pChannels);
    auto* group = new QGroupBox(resources::LoadString(IDS_RAC_ALIAS_GROUP), this);
    group->setGeometry(Units().rect(157, 48, 118, 80));
    group->lower();
    m_pAliases = AddControl(IDC_ALIAS_LIST, new QListWidget(this), 163, 59, 106, 46);
    auto* select = button(IDC_SELECT_ALIAS, resources::LoadString(IDS_RAC_SELECT_ALIAS), 163, 109, 60, 14);
    auto* ok = AddControl(IDC_OK, new QPushButton(resources::LoadString(IDS_RAC_OK), this), 170, 136, 50, 14);
    auto* cancel = AddControl(IDC_CANCEL, new QPushButton(resources::LoadString(IDS_RAC_CANCEL), this), 225,
                              136, 50, 14);
    ok->setDefault(true);
    cancel->setAutoDefault(false);

    connect(clear, &QPushButton::clicked, this, &EnterRACDlg::OnClear);
    connect(back, &QPushButton::clicked, this, &EnterRACDlg::OnBack);
    connect(select, &QPushButton::clicked, this, &EnterRACDlg::OnSelectAlias);
    // Selecting an alias enables the button here; UpdateKeys only ever disables it.
    connect(m_pAliases, &QListWidget::itemSelectionChanged, this, [this] {
        if (!m_pAliases->selectedItems().isEmpty())
            control(IDC_SELECT_ALIAS)->setEnabled(true);
    });
    connect(m_pAliases, &QListWidget::itemDoubleClicked, this, &EnterRACDlg::OnSelectAlias);
    // The activated signal comes only from a choice by the user, so filling the combo in code
    // sends no request, while picking the same channel again repeats it.
    connect(m_pChannels, &QComboBox::activated, this, [this] { OnChannelSelChange(); });
    m_pChannels->onDropDown = [this] { OnChannelDropDown(); };
    connect(ok, &QPushButton::clicked, this, &EnterRACDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &EnterRACDlg::reject);

    // OnInitDialog.
    FillChannelCombo();
    // Needs the combo filled first, because it reads the selected channel. None is selected yet,
    // so the list starts empty.
    FillAliasList();
    UpdateKeys();
    UpdateAliasDisplay();
    shell::MoveFocus(m_pChannels);
    tavro::InstallLink<console::EnterRacDlgLink>(this);
}

EnterRACDlg::~EnterRACDlg() {
    tavro::UninstallLink<console::EnterRacDlgLink>(this);
}

int EnterRACDlg::DoModal() {
    return RunModal(g_pEnterRACDlg) == Accepted ? IDOK : IDCANCEL;
}

int EnterRACDlg::SelectedChannel() const {
    return m_pChannels->currentIndex() >= 0 ? m_pChannels->currentData().toInt() : -1;
}

// Leaves no channel selected; a caller that wants to keep the selection must read it beforehand
// and restore it, as OnChannelDropDown does.
void EnterRACDlg::FillChannelCombo() {
    const QSignalBlocker quiet(m_pChannels);
    m_pChannels->clear();
    for (const RacListEntry& channel : RacEntryModel::OfferedChannels())
        m_pChannels->addItem(channel.name, channel.value);
    // QComboBox selects the first item added to an empty combo by itself, and this undoes it.
    m_pChannels->setCurrentIndex(-1);
    if (m_pChannels->count() == 0)
        m_pAliases->setEnabled(false);
}

void EnterRACDlg::FillAliasList() {
    m_pAliases->clear();
    const int channel = SelectedChannel();
    if (channel < 0)
        return;
    for (const RacListEntry& alias : RacEntryModel::FindAliases(channel)) {
        auto* item = new QListWidgetItem(alias.name, m_pAliases);
        // The alias's value is kept with the item, for comparison with the code and for use as the
        // new code.
        item->setData(Qt::UserRole, alias.value);
    }
}

void EnterRACDlg::ShowCode() {
    m_pCode->setText(m_model.Code());
}

// Run this after the model or the alias list has changed, since it reads both.
void EnterRACDlg::UpdateKeys() {
    const auto enable = [this](int id, bool on) {
        QWidget* widget = control(id);
        // A disabled widget cannot keep the focus, so it moves to Cancel first, a button this
        // method never disables.
        if (!on && widget->hasFocus())
            shell::MoveFocus(control(IDC_CANCEL));
        widget->setEnabled(on);
    };
    enable(IDC_CLEAR, m_model.IsEnabled(RacEntryModel::kClearKey));
    enable(IDC_BACK, m_model.IsEnabled(RacEntryModel::kBackKey));
    enable(IDC_OK, m_model.IsEnabled(RacEntryModel::kOkKey));
    for (int value = 0; value < 16; ++value)
        enable(kDigitIds[value], m_model.IsEnabled(RacEntryModel::DigitKey(value)));
    // Refilling the list drops its selection, and the select button must then go off until an
    // alias is picked again.
    if (m_pAliases->count() > 0) {
        m_pAliases->setEnabled(true);
        if (m_pAliases->selectedItems().isEmpty())
            enable(IDC_SELECT_ALIAS, false);
    } else {
        enable(IDC_SELECT_ALIAS, false);
        m_pAliases->setEnabled(false);
    }
}

// Works from the text of the code display, not from the model, so ShowCode has to come first when
// the code has changed. The first alias with the same value is shown in place of the digits.
void EnterRACDlg::UpdateAliasDisplay() {
    const QString code = m_pCode->text();
    // A partly typed code such as 12A has three characters, is not compared and stays visible as
    // digits.
    if (code.size() == 4) {
        const int value = RacEntryModel::ParseRacCode(code);
        for (int row = 0; row < m_pAliases->count(); ++row) {
            if (m_pAliases->item(row)->data(Qt::UserRole).toInt() == value) {
                m_pAlias->setText(m_pAliases->item(row)->text());
                m_pAlias->show();
                m_pCode->hide();
                return;
            }
        }
    }
    m_pCode->show();
    m_pAlias->hide();
}

void EnterRACDlg::OnDigitKey(int value) {
    // Turns the key's value, 0 to 15, into its character, so 10 becomes A.
    m_model.Digit(QStringLiteral("0123456789ABCDEF")[value]);
    ShowCode();
    UpdateKeys();
    UpdateAliasDisplay();
}

void EnterRACDlg::OnBack() {
    m_model.Back();
    ShowCode();
    UpdateKeys();
    UpdateAliasDisplay();
}

void EnterRACDlg::OnClear() {
    // In state 0 the press leaves model and displays untouched.
    if (m_model.State() == 0)
        return;
    m_model.Clear();
    ShowCode();
    UpdateKeys();
    UpdateAliasDisplay();
}

// Serves both the button and a double click on the list. The alias's value becomes the model's
// code but is not sent until OK.
void EnterRACDlg::OnSelectAlias() {
    const QList<QListWidgetItem*> selected = m_pAliases->selectedItems();
    if (selected.isEmpty())
        return;
    m_model.SetCode(selected.first()->data(Qt::UserRole).toInt());
    ShowCode();
    UpdateAliasDisplay();
    UpdateKeys();
}

void EnterRACDlg::OnChannelSelChange() {
    // The model waits before the request goes out, so it is ready for the answer, which
    // OnCurrentRAC stores with SetCode.
    m_model.Wait();
    FillAliasList();
    UpdateKeys();
    UpdateAliasDisplay();
    const int channel = SelectedChannel();
    // With no selection the channel is -1 and nothing is requested.
    if (channel >= 0 && channel < kChannelCount)
        Msg(PCCOP_CURRENT_RAC_REQUEST, RacEntryModel::RequestPayload(channel)).Send();
}

void EnterRACDlg::OnChannelDropDown() {
    // Read before the refill, which clears the selection.
    const int before = SelectedChannel();
    FillChannelCombo();
    if (before >= 0) {
        if (const int index = m_pChannels->findData(before); index >= 0) {
            // The channel is still offered, perhaps at another index, so it is selected again and
            // the code on display stays, with no new request.
            const QSignalBlocker quiet(m_pChannels);
            m_pChannels->setCurrentIndex(index);
            return;
        }
    }
    // Without a previous channel, or when it is no longer offered, the code is emptied.
    // OnChannelSelChange then finds no selection, clears the aliases and sends nothing.
    m_model.EmptyCode();
    ShowCode();
    OnChannelSelChange();
}

void EnterRACDlg::OnCurrentRAC(int channel, int rac) {
    // Only the low bytes are compared, so an answer for 0x105 fits selected channel 5. The second
    // test is needed because no selection, -1, has the low byte 0xFF and would match an answer for
    // channel 255.
    if ((channel & 0xFF) != (SelectedChannel() & 0xFF) || SelectedChannel() < 0)
        return;
    m_model.SetCode(rac);
    ShowCode();
    FillAliasList();
    UpdateKeys();
    UpdateAliasDisplay();
}

// Sends only if the model allows it, a channel is selected and its record still exists in the
// database; the dialog closes in either case. The code display keeps its text while hidden behind
// an alias, so it can be read here.
void EnterRACDlg::accept() {
    const int channel = SelectedChannel();
    if (m_model.CanSend() && channel >= 0 && g_resourceDbase.GetRecord(RT_CHANNEL, channel)) {
        Msg(PCCOP_ENTER_RAC,
            RacEntryModel::EnterPayload(channel, RacEntryModel::ParseRacCode(m_pCode->text())))
            .Send();
    }
    DialogBase::accept();
}

void EnterRACDlg::OnLiveUpdate() {
    if (g_pLiveUpdateNotice || !isVisible())
        return;
    // The notice is told whether OK is enabled at this moment. An answer of IDYES sends the entry
    // through accept(), and any other closes the dialog without sending.
    MessageBoxDlg* box = ShowLiveUpdateNotice(this, control(IDC_OK)->isEnabled());
    g_pLiveUpdateNotice = box;
    const int result = box->DoModal();
    // Cleared only if it still names this box, and before the box is destroyed, so it is not left
    // dangling.
    if (g_pLiveUpdateNotice == box)
        g_pLiveUpdateNotice = nullptr;
    DestroyMessageBox(box);
    if (result == IDYES)
        accept();
    else
        reject();
}

bool EnterRACDlg::event(QEvent* event) {
    if (shell::WindowMessage* message = shell::WindowMessage::from(event)) {
        const unsigned id = message->message();
        if (id == WM_LIVEUPDATE_ADDED || id == WM_LIVEUPDATE_REMOVED || id == WM_LIVEUPDATE_CHANGED) {
            // Set before the call, which can block in the notice's event loop.
            message->setResult(1);
            OnLiveUpdate();
            return true;
        }
    }
    return DialogBase::event(event);
}

int EnterRacOpener::Open(QWidget* frame) {
    auto* dialog = new EnterRACDlg(frame);
    const int result = dialog->DoModal();
    delete dialog;
    return result;
}

}  // namespace dialogs
