// The Trevi keypad popup: a private ID typed on its keypad (or the keyboard)
// or chosen from the caller-ID aliases that match it, checked as it changes,
// and sent with OK. Its rules without windows: dialogs::TreviIdEditor.

#include "console/channel_object_dbase.h"
#include "console/console_state.h"
#include "dialogs/ui/custom_keypad_ctrl.h"
#include "dialogs/ui/custom_keypad_dialogs.h"
#include "foundation/syserrx.h"
#include "foundation/unit_id.h"
#include "logs/caller_id_db.h"
#include "logs/logs_globals.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "shell/message_box_style.h"
#include "shell/window_message.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QVBoxLayout>

namespace {

constexpr int kBalloonMaxWidth = 150;

// The error balloon beside the private-ID display: a frameless window of its
// own that never takes the activation.
class KeypadBalloon : public QWidget {
public:
    // The balloon has no parent widget; the dialog holds it in m_balloon and has to move and hide
    // it itself. Showing it without activation leaves the keyboard focus where the user is typing.
    KeypadBalloon(const QString& title, const QString& text)
        : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint) {
        setAttribute(Qt::WA_ShowWithoutActivating);
        setObjectName(QStringLiteral("KeypadBalloon"));
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(8, 6, 8, 8);
        auto* head = new QHBoxLayout;
        auto* icon = new QLabel(this);
        icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(16, 16));
        auto* caption = new QLabel(title, this);
        QFont bold = caption->font();
        bold.setBold(true);
        caption->setFont(bold);
        head->addWidget(icon);
        head->addWidget(caption, 1);
        layout->addLayout(head);
        m_text = new QLabel(text, this);
        m_text->setWordWrap(true);
        // Word wrap needs a limit, otherwise the label could ask for one long line.
        m_text->setMaximumWidth(kBalloonMaxWidth);
        layout->addWidget(m_text);
        setPalette(TipPalette());
        setAutoFillBackground(true);
    }
    QString Text() const { return m_text->text(); }

private:
    static QPalette TipPalette() {
        QPalette p = QApplication::palette();
        p.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0xE1));
        p.setColor(QPalette::WindowText, Qt::black);
        return p;
    }
    QLabel* m_text;
};

// Modifiers do not exclude a key, so digits from the main row and from the numeric pad both
// qualify.
bool IsKeypadDigitKey(const QKeyEvent* key) {
    return (key->key() >= Qt::Key_0 && key->key() <= Qt::Key_9) || key->key() == Qt::Key_Asterisk ||
           key->key() == Qt::Key_NumberSign ||
           (key->modifiers().testFlag(Qt::KeypadModifier) && key->key() == Qt::Key_Asterisk);
}

}  // namespace

CustomKeypadDialogTrevi::CustomKeypadDialogTrevi(ChannelObjectDbase* record, const QPoint* position,
                                                 const QRect* ownerRect, bool positionDefaulted,
                                                 QWidget* parent)
    : CustomKeypadDialogBase(record, position, ownerRect, positionDefaulted, parent, IDD, IDC_KEYPAD, true,
                             kHelpTopic),
      m_pChannel(record),
      m_treviTimers([this](unsigned id) { OnTimer(id); }) {}

// The timer callback captures this dialog, so no timer may fire while its members are being
// destroyed.
CustomKeypadDialogTrevi::~CustomKeypadDialogTrevi() {
    m_treviTimers.KillAll();
}

QWidget* CustomKeypadDialogTrevi::Balloon() const {
    return m_balloon.get();
}

void CustomKeypadDialogTrevi::BuildTemplate() {
    m_pOk = AddControl(IDOK, new QPushButton(QStringLiteral("OK"), this), 6, 122, 99, 14);
    AddControl(IDC_PRIVATE_ID_GROUP, new QGroupBox(resources::LoadString(IDS_KEYPAD_PRIVATE_ID_GROUP), this),
               1, 22, 108, 44);
    m_pDisplay = AddControl(IDC_PRIVATE_ID, new CustomKeypadEditBox(this), 6, 34, 99, 14);
    m_pClear =
        AddControl(IDC_CLEAR, new QPushButton(resources::LoadString(IDS_KEYPAD_CLEAR), this), 6, 49, 50, 14);
    m_pEditBack = AddControl(IDC_EDIT_BACK, new QPushButton(resources::LoadString(IDS_KEYPAD_EDIT), this), 55,
                             49, 50, 14);
    m_pAliasGroup = AddControl(
        IDC_ALIAS_GROUP, new QGroupBox(resources::LoadString(IDS_KEYPAD_ALIAS_GROUP), this), 1, 70, 108, 50);
    m_pAliasList = AddControl(IDC_ALIAS_LIST, new QListWidget(this), 6, 80, 99, 37);
    AddKeypad(113, 22);
    // The group boxes stay behind the controls they frame.
    for (auto* group : findChildren<QGroupBox*>())
        group->lower();
    m_pOk->setDefault(true);
    // An auto-default button becomes the dialog's default when it gets the focus; switching this
    // off keeps OK the default while Clear or Edit/Back is focused.
    m_pOk->setAutoDefault(false);
    m_pClear->setAutoDefault(false);
    m_pEditBack->setAutoDefault(false);
    m_pAliasList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    connect(m_pOk, &QPushButton::clicked, this, &CustomKeypadDialogTrevi::OnOk);
    connect(m_pClear, &QPushButton::clicked, this, &CustomKeypadDialogTrevi::OnClear);
    connect(m_pEditBack, &QPushButton::clicked, this, &CustomKeypadDialogTrevi::OnEditBack);
    connect(m_pAliasList, &QListWidget::currentRowChanged, this, [this] {
        // Filling the list and applying a choice also change the current row. m_bChoosing marks
        // those changes, so that only a row picked by the user is taken as a choice.
        if (!m_bChoosing)
            OnAliasChosen();
    });
}

// The order matters: the editor must exist before the keypad can deliver characters, the height is
// compared only after PositionAndOpen, and the balloon must exist before the first Apply, because
// ShowBalloon does nothing without it.
void CustomKeypadDialogTrevi::OnInitDialog() {
    const ChannelInterfaceData* iface = m_pChannel->GetCurrentInterface();
    // A channel without a current interface is treated as format 0.
    const int kind = iface ? iface->m_nUnitIdFormat : 0;
    m_editor = std::make_unique<dialogs::TreviIdEditor>(kind, m_pChannel->GetTreviPrivateId());
    auto adapter = std::make_unique<dialogs::CustomKeypadCtrlInterfaceTrevi>();
    // A setting above 3 falls back to 0: 2 stays 2, 7 becomes 0.
    adapter->Attach(static_cast<int>(g_CustomKeypadItemsSize <= 3 ? g_CustomKeypadItemsSize : 0),
                    dialogs::kKeyStylePicture, Keypad(), m_pChannel->GetId(), kind == UNIT_ID_KIND_THREE_PART,
                    this);
    SetAdapter(std::move(adapter));
    PositionAndOpen();
    // The list grows by what the keypad added to the dialog's height.
    const int gained = FinalRect().height() - TemplateHeight();
    // If the template is 140 high and the final dialog 200, the list and its frame grow by 60 and
    // OK moves down by 60. A dialog that did not get taller keeps the template's layout.
    if (gained > 0) {
        m_pAliasList->resize(m_pAliasList->width(), m_pAliasList->height() + gained);
        m_pAliasGroup->resize(m_pAliasGroup->width(), m_pAliasGroup->height() + gained);
        m_pOk->move(m_pOk->x(), m_pOk->y() + gained);
    }
    // The message is chosen once from the channel's ID format and stays the same for the life of
    // the dialog.
    m_balloon = std::make_unique<KeypadBalloon>(
        resources::LoadString(IDS_KEYPAD_FORMAT_TITLE),
        resources::LoadString(kind == UNIT_ID_KIND_THREE_PART ? IDS_KEYPAD_UFMI_FORMAT
                                                              : IDS_KEYPAD_FMID_FORMAT));
    Apply(m_editor->Start());
    ShowEditMode();
}

// The button names what its next click does: Back while editing, Edit otherwise.
void CustomKeypadDialogTrevi::ShowEditMode() {
    const bool on = m_editor->EditMode();
    m_pEditBack->setText(resources::LoadString(on ? IDS_KEYPAD_BACK : IDS_KEYPAD_EDIT));
    m_pDisplay->SetEditLook(on);
}

// Brings the controls in line with the editor, which has already taken the change; the update says
// which buttons, balloon and list actions go with it.
void CustomKeypadDialogTrevi::Apply(const dialogs::TreviTextUpdate& update) {
    m_pDisplay->SetDisplayText(m_editor->Text());
    // Read before any button is disabled, because Qt moves the focus away from a widget that gets
    // disabled and the tests below would miss it.
    QWidget* focus = QApplication::focusWidget();
    m_pClear->setEnabled(update.clearAndBackEnabled);
    m_pEditBack->setEnabled(update.clearAndBackEnabled);
    // A button about to lose its use hands the focus to the keypad, so typing can go on at once.
    if (!update.clearAndBackEnabled && (focus == m_pClear || focus == m_pEditBack))
        Keypad()->TakeFocus();
    m_pOk->setEnabled(update.okEnabled);
    if (!update.okEnabled && focus == m_pOk)
        Keypad()->TakeFocus();
    // Hiding comes before showing: HideBalloon also stops the balloon timer, so the reverse order
    // would undo a balloon requested by the same update.
    if (update.hideBalloon)
        HideBalloon();
    if (update.logged)
        syserr::Log("CustomKeypadDialogTrevi", 0, QString());
    if (update.showBalloon) {
        Beep();
        ShowBalloon();
        m_treviTimers.SetTimer(kBalloonTimer, kBalloonMs);
    }
    // The list items hold indexes into m_results, so both are emptied together. The old matches
    // vanish at once, while the new search waits for kMatchTimer.
    if (update.rematch) {
        m_pAliasList->clear();
        m_results.clear();
        m_treviTimers.SetTimer(kMatchTimer, kMatchDelayMs);
    }
    ShowEditMode();
}

void CustomKeypadDialogTrevi::ShowBalloon() {
    if (!m_balloon)
        return;
    // The balloon points at the display's right edge, half-way down.
    const QPoint tip = m_pDisplay->mapToGlobal(QPoint(m_pDisplay->width(), m_pDisplay->height() / 2));
    m_balloon->adjustSize();
    m_balloon->move(tip);
    m_balloon->show();
}

void CustomKeypadDialogTrevi::HideBalloon() {
    if (m_balloon)
        m_balloon->hide();
    // Stopped together with the balloon, so a leftover timeout cannot cut short the next one.
    m_treviTimers.KillTimer(kBalloonTimer);
}

void CustomKeypadDialogTrevi::Beep() {
    QApplication::beep();
}

// Each timer ends at its first tick: the balloon's inside HideBalloon, the match timer here before
// the search starts.
void CustomKeypadDialogTrevi::OnTimer(unsigned id) {
    if (id == kBalloonTimer) {
        HideBalloon();
    } else if (id == kMatchTimer) {
        m_treviTimers.KillTimer(kMatchTimer);
        OnMatchTimer();
    }
}

// The button has two roles. Outside edit mode it only enters it, so the text, the alias list and
// the balloon are left alone; in edit mode the editor's change goes through Apply.
void CustomKeypadDialogTrevi::OnEditBack() {
    if (!m_editor->EditMode()) {
        m_editor->OnEditBack();
        ShowEditMode();
        return;
    }
    Apply(m_editor->OnEditBack());
}

void CustomKeypadDialogTrevi::OnClear() {
    Apply(m_editor->OnClear());
}

void CustomKeypadDialogTrevi::OnTypedCharacter(char16_t character) {
    Apply(m_editor->OnChar(character));
}

void CustomKeypadDialogTrevi::OnMatchTimer() {
    // Without a caller-ID database the list stays empty, as Apply left it.
    if (!g_pCallerIDDB)
        return;
    int selected = -1;
    // The search is handed over as a callback, so the editor does not need to know the global
    // database.
    const auto search = [](const CallerIDRecord& criteria, CallerIDRecordList& results) {
        g_pCallerIDDB->Search(criteria, results, true);
    };
    const std::vector<dialogs::TreviAliasRow> rows =
        m_editor->Match(m_pChannel->GetId(), search, &m_results, &selected);
    // Set around the refill because clearing, adding and setCurrentRow can all report a new
    // current row, which must not be mistaken for the user's choice.
    m_bChoosing = true;
    m_pAliasList->clear();
    for (const dialogs::TreviAliasRow& row : rows) {
        auto* item = new QListWidgetItem(row.alias, m_pAliasList);
        // Each item remembers the index of its record in m_results, so OnAliasChosen does not
        // depend on list rows and records having the same order.
        item->setData(Qt::UserRole, row.result);
    }
    // If Match selects nothing, the value is still -1 and no row becomes current.
    m_pAliasList->setCurrentRow(selected);
    m_bChoosing = false;
}

void CustomKeypadDialogTrevi::OnAliasChosen() {
    QListWidgetItem* item = m_pAliasList->currentItem();
    // The signal also reports that no row is current any more; nothing is chosen then.
    if (!item)
        return;
    const int index = item->data(Qt::UserRole).toInt();
    if (index < 0 || index >= m_results.size())
        return;
    dialogs::TreviTextUpdate update;
    // ChooseId decides whether the ID is taken; on false the text and the list stay as they are.
    if (m_editor->ChooseId(m_results[index].ID, &update)) {
        // Apply may empty the list for a new match, and the row change this causes must not start
        // another choice from inside this one.
        m_bChoosing = true;
        Apply(update);
        m_bChoosing = false;
    }
}

// The dialog closes in either case; the ID goes out only when the editor says so. The balloon is a
// window of its own and is therefore hidden explicitly.
void CustomKeypadDialogTrevi::OnOk() {
    QString id;
    if (m_editor->SendsOnOk(&id))
        m_pChannel->SendTreviPrivateId(id);
    HideBalloon();
    accept();
}

bool CustomKeypadDialogTrevi::event(QEvent* event) {
    if (auto* message = shell::WindowMessage::from(event);
        message && message->message() == WM_TREVIKEYPADCHAR) {
        // Only the low byte counts as the character: 0x0135 would give 0x35, the digit 5.
        OnTypedCharacter(static_cast<char16_t>(message->wParam() & 0xFF));
        return true;
    }
    return CustomKeypadDialogBase::event(event);
}

// True swallows the event. Only mouse presses and keys are looked at; everything else passes.
bool CustomKeypadDialogTrevi::FilterInput(QObject* watched, QEvent* event) {
    const bool balloon = m_balloon && m_balloon->isVisible();
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        if (!balloon)
            return false;
        HideBalloon();
        // The press that hides the balloon goes no further, unless it is on Edit/Back or Clear.
        return watched != m_pEditBack && watched != m_pClear;
    }
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    // A key event reaches the focus widget first, then its parents: once is enough.
    if (watched != QApplication::focusWidget())
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const bool down = event->type() == QEvent::KeyPress;
    // A key press, unlike a mouse press, is not used up by hiding the balloon and goes on to be
    // handled below.
    if (down && balloon)
        HideBalloon();
    if (down) {
        switch (key->key()) {
            case Qt::Key_Backspace:
                // Backspace works like the Back button, but only in edit mode with text present;
                // otherwise it beeps. It is swallowed both ways, so the focused control never sees
                // it.
                if (m_editor->EditMode() && !m_editor->Text().isEmpty())
                    OnEditBack();
                else
                    Beep();
                return true;
            case Qt::Key_Insert:
                // Insert only switches edit mode on. When it is already on, the key beeps and
                // still goes to the focused control.
                if (!m_editor->EditMode()) {
                    OnEditBack();
                    return true;
                }
                Beep();
                return false;
            case Qt::Key_Delete:
                // Delete clears the whole text, in edit mode or not. With nothing to clear it
                // beeps and is passed on.
                if (!m_editor->Text().isEmpty()) {
                    OnClear();
                    return true;
                }
                Beep();
                return false;
            default:
                break;
        }
    }
    // Digits go to the keypad (its own keys filter theirs), except in the alias list.
    if (IsKeypadDigitKey(key) && watched != m_pAliasList && watched->parent() != Keypad())
        return Keypad()->PreTranslateMessage(watched, event);
    return false;
}
