/*
 * Builds a form with four optional criteria and turns what is entered into a CallerIDRecord. Each
 * change of a field runs OnFieldChange, which reads the whole form through ReadCriteria and
 * enables OK only while at least one criterion is set. The channel list can be refilled while the
 * dialog is open, and the choice survives by channel number. accept stores the criteria before it
 * closes the dialog, so a caller runs DoModal first and reads criteria() after OK.
 */
#include "logs/ui/edit_caller_id_dlg.h"

#include "logs/caller_id_editing.h"
#include "pageobjects/ui/ex_combo_box.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "shell/message_box_style.h"
#include "shell/ui/open_dialogs.h"

#include <QtCore/QSignalBlocker>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <array>
#include <functional>
#include <utility>

namespace {

// The type list in the order the operator sees it.
constexpr std::array<int, 12> kSearchTypeOrder = {
    CALLER_ID_PORTABLE,     CALLER_ID_MOBILE,     CALLER_ID_ZULK_UNIT,  CALLER_ID_MESSAGE,
    CALLER_ID_STATUS,       CALLER_ID_DTMF,       CALLER_ID_PAVO_UNIT,  CALLER_ID_PAVO_STATUS,
    CALLER_ID_PAVO_MESSAGE, CALLER_ID_TREVI_UFMI, CALLER_ID_TREVI_FMID, CALLER_ID_TREVI_STATUS,
};

// "All", then the enabled channels. Each item carries its channel's number: two
// channels of one name stay apart.
void FillChannels(QComboBox* list) {
    list->addItem(resources::LoadString(IDS_ALL_CHANNELS), kCallerIdEveryChannel);
    for (const CallerIdChannelChoice& choice : CallerIdChannelChoices())
        list->addItem(choice.name, choice.channel);
}

// A drop-down list that runs refill each time it opens.
class RefillingComboBox final : public QComboBox {
public:
    RefillingComboBox(QWidget* parent, std::function<void()> refill)
        : QComboBox(parent), m_refill(std::move(refill)) {}
    void showPopup() override {
        // The refill comes before the base call, so that the list opens with the new items.
        m_refill();
        QComboBox::showPopup();
    }

private:
    std::function<void()> m_refill;
};

}  // namespace

EditCallerIDDlg::EditCallerIDDlg(QWidget* parent) : DialogBase(parent, kHelpTopic) {
    setWindowTitle(resources::LoadString(IDS_SEARCH_ALIAS));
    SetTemplateSize(186, 95);
    // The buddy takes the focus when the label's Alt key is pressed, so the labels are made after
    // their fields. A label spans x 7 to 41, short of the fields at 44.
    auto label = [this](const char* text, QWidget* buddy, int y) {
        auto* widget = new QLabel(QString::fromLatin1(text), this);
        widget->setBuddy(buddy);
        widget->setGeometry(Units().rect(7, y + 2, 34, 8));
    };
    m_pAlias = AddControl(IDC_ALIAS, new QLineEdit(this), 44, 7, 80, 13);
    m_pAlias->setMaxLength(kAliasLimit);
    m_pType = AddControl(IDC_TYPE, new ExCComboBox(this), 44, 26, 80, 14);
    m_pType->SetOrderedByData(false);
    m_pId = AddControl(IDC_ID, new QLineEdit(this), 44, 45, 80, 13);
    // The lambda uses m_pChannel, which this statement is only now setting; that works because it
    // runs no earlier than the first opening of the list.
    m_pChannel =
        AddControl(IDC_CHANNEL, new RefillingComboBox(this, [this] { RefreshChannels(); }), 44, 64, 80, 14);
    m_pChannel->setMaxVisibleItems(15);
    label("&Alias", m_pAlias, 7);
    label("&Type", m_pType, 26);
    label("&ID", m_pId, 45);
    label("&Channel", m_pChannel, 64);
    m_pOk = AddControl(IDOK, new QPushButton(QStringLiteral("OK"), this), 131, 7, 50, 14);
    auto* cancel = AddControl(IDCANCEL, new QPushButton(QStringLiteral("Cancel"), this), 131, 24, 50, 14);
    m_pOk->setDefault(true);
    connect(m_pOk, &QPushButton::clicked, this, &EditCallerIDDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &EditCallerIDDlg::reject);
    setTabOrder(m_pAlias, m_pType);
    setTabOrder(m_pType, m_pId);
    setTabOrder(m_pId, m_pChannel);
    setTabOrder(m_pChannel, m_pOk);
    setTabOrder(m_pOk, cancel);

    // OnInitDialog: nothing chosen, OK disabled until a criterion is given.
    m_pOk->setEnabled(false);
    for (int code : kSearchTypeOrder)
        m_pType->AddItem(CallerIDTypeDisplayName(code), static_cast<quint32>(code));
    m_pType->SetCurSel(-1);
    FillChannels(m_pChannel);
    // QComboBox selects the first item added to an empty list, so the choice has to be taken back
    // after filling.
    m_pChannel->setCurrentIndex(-1);

    // Connected only now, so that filling the lists above does not run OnFieldChange.
    connect(m_pAlias, &QLineEdit::textChanged, this, &EditCallerIDDlg::OnFieldChange);
    connect(m_pId, &QLineEdit::textChanged, this, &EditCallerIDDlg::OnFieldChange);
    connect(m_pType, &QComboBox::currentIndexChanged, this, &EditCallerIDDlg::OnFieldChange);
    connect(m_pChannel, &QComboBox::currentIndexChanged, this, &EditCallerIDDlg::OnFieldChange);
}

void EditCallerIDDlg::RefreshChannels() {
    const int index = m_pChannel->currentIndex();
    // An invalid QVariant stands for "nothing chosen". The number is kept and not the index,
    // because positions shift: if an earlier channel is gone, the item at index 3 is found again
    // at 2.
    const QVariant chosen = index >= 0 ? m_pChannel->itemData(index) : QVariant();
    {
        // Clearing and refilling would report passing states as changes of the choice; the single
        // OnFieldChange below reports the outcome instead.
        const QSignalBlocker quiet(m_pChannel);
        m_pChannel->clear();
        FillChannels(m_pChannel);
        m_pChannel->setCurrentIndex(chosen.isValid() ? m_pChannel->findData(chosen) : -1);
    }
    OnFieldChange();
}

int EditCallerIDDlg::DoModal() {
    return RunModal(g_pEditCallerIDDlg);
}

CallerIDRecord EditCallerIDDlg::ReadCriteria() const {
    CallerIDRecord criteria;
    criteria.Alias = m_pAlias->text();
    // The result is used as a type code, not as a position in the list, whose order is that of
    // kSearchTypeOrder.
    const int code = m_pType->GetCurSel(true);
    criteria.Type = code == ExCComboBox::CB_ERR ? QString() : CallerIDTypeName(code);
    criteria.ID = m_pId->text();
    criteria.Channel = kCallerIdNoChannelCriterion;
    const int index = m_pChannel->currentIndex();
    if (index >= 0) {
        const int channel = m_pChannel->itemData(index).toInt();
        // A channel renamed or disabled since the list was filled sets no criterion.
        if (channel == kCallerIdEveryChannel || CallerIdChannelText(channel) == m_pChannel->itemText(index))
            criteria.Channel = channel;
    }
    return criteria;
}

// Choosing "All" is a criterion of its own, different from no choice, so it is enough to enable
// OK.
void EditCallerIDDlg::OnFieldChange() {
    const CallerIDRecord criteria = ReadCriteria();
    m_pOk->setEnabled(!criteria.Alias.isEmpty() || !criteria.Type.isEmpty() || !criteria.ID.isEmpty() ||
                      criteria.Channel != kCallerIdNoChannelCriterion);
}

void EditCallerIDDlg::accept() {
    // accept can be called without a click on the button, so the state of OK is tested here too.
    // After Cancel m_criteria stays as it was.
    if (!m_pOk->isEnabled())
        return;
    m_criteria = ReadCriteria();
    DialogBase::accept();
}
