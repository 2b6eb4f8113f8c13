/*
 * Builds, places, animates and closes the small frameless keypad windows. Create runs
 * BuildTemplate and then OnInitDialog, where a subclass attaches its adapter to the keypad and
 * calls PositionAndOpen; that measures the controls, adds the title buttons and starts the timer
 * that grows the window to its final size. Close requests end in PostClose, whose queued close()
 * reaches OnClose, and that posts a single message to the parent. The parent then destroys the
 * popup, so nothing here deletes it. While the popup is open it filters the whole application's
 * events, both to route keys and to notice presses elsewhere.
 */
#include "dialogs/ui/custom_keypad_dialogs.h"

#include "console/channel_object_dbase.h"
#include "console/console_state.h"
#include "console/line_records.h"
#include "dialogs/channel_features_rows.h"
#include "dialogs/ui/custom_keypad_ctrl.h"
#include "dialogs/ui/popup_drag.h"
#include "foundation/syserrx.h"
#include "pageobjects/ui/button_st.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "shell/window_message.h"

#include <QtGui/QClipboard>
#include <QtGui/QCloseEvent>
#include <QtGui/QContextMenuEvent>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QScreen>
#include <QtGui/QWindow>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>

#include <algorithm>
#include <climits>

namespace {

constexpr unsigned kCloseBitmap = 143;
constexpr unsigned kDefaultPositionBitmap = 144;
constexpr unsigned kSwitchBitmap = 999;
constexpr ColorRef kMagenta = 0xFF00FF;

// Brings the global setting into the range 0 to 3; anything outside it counts as 0, so 3 stays 3
// while 4 or -1 gives 0.
int KeypadSizeMode() {
    const int mode = static_cast<int>(g_CustomKeypadItemsSize);
    return mode >= 0 && mode <= 3 ? mode : 0;
}

}  // namespace

// ---- the display

CustomKeypadEditBox::CustomKeypadEditBox(QWidget* parent) : QLineEdit(parent) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    SetEditLook(false);
}

void CustomKeypadEditBox::SetDisplayText(const QString& text) {
    // The font is set up at the first text, not in the constructor, because it depends on the
    // laid-out height: a box 22 pixels high gets a 14 pixel font, and the floor of 6 keeps the
    // size positive for a very low box. A later change of height does not alter the font.
    if (!m_bFontDone) {
        setReadOnly(true);
        QFont bold = font();
        bold.setWeight(QFont::Bold);
        bold.setPixelSize(std::max(height() - 8, 6));
        setFont(bold);
        m_bFontDone = true;
    }
    setText(text);
    // Moves the caret to the end without selecting, so a number wider than the box shows its last
    // digits.
    end(false);
}

void CustomKeypadEditBox::SetEditLook(bool on) {
    m_bEditLook = on;
    QPalette p = palette();
    p.setColor(QPalette::Text, Qt::black);
    p.setColor(QPalette::Base, on ? QColor(Qt::white) : QApplication::palette().color(QPalette::Button));
    setPalette(p);
}

// The enabled states are worked out once, from the selection at this moment, so a new menu has to
// be built for each opening. The box owns the menu until someone deletes it sooner.
QMenu* CustomKeypadEditBox::CreateDisplayMenu() {
    auto* menu = new QMenu(this);
    QAction* copyItem = menu->addAction(resources::LoadString(IDS_KEYPAD_COPY), this, [this] { copy(); });
    copyItem->setEnabled(hasSelectedText());
    QAction* allItem =
        menu->addAction(resources::LoadString(IDS_KEYPAD_SELECT_ALL), this, [this] { selectAll(); });
    // Nothing is left to select when the box is empty or its whole text is already selected.
    allItem->setEnabled(!text().isEmpty() && selectedText() != text());
    return menu;
}

void CustomKeypadEditBox::contextMenuEvent(QContextMenuEvent* event) {
    // Until the first SetDisplayText the box is still editable and keeps Qt's standard menu.
    if (!isReadOnly()) {
        QLineEdit::contextMenuEvent(event);
        return;
    }
    QMenu* menu = CreateDisplayMenu();
    // popup() returns at once, so the menu has to delete itself on closing; otherwise one more
    // would pile up under the box at each opening.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // A menu asked for from the keyboard has no useful mouse position and opens at the middle of
    // the box.
    const QPoint at =
        event->reason() == QContextMenuEvent::Mouse ? event->globalPos() : mapToGlobal(rect().center());
    menu->popup(at);
}

// ---- the base

CustomKeypadDialogBase::CustomKeypadDialogBase(PageObjectDbase* record, const QPoint* position,
                                               const QRect* ownerRect, bool positionDefaulted,
                                               QWidget* parent, int templateId, int keypadId,
                                               bool switchButton, int helpTopic)
    : DialogBase(parent, helpTopic),
      m_pRecord(record),
      m_bPositionDefaulted(positionDefaulted),
      m_nTemplateId(templateId),
      m_nKeypadId(keypadId),
      m_bSwitchButton(switchButton),
      m_timers([this](unsigned id) { OnTimer(id); }) {
    // Once opened, a press on the body moves the popup.
    new dialogs::PopupDrag(this, [this] { return m_bOpened; });
    // A missing record is only logged here; Create is what refuses to go on without one.
    if (!record)
        syserr::Log("CustomKeypadDialogBase", 0, QStringLiteral("Assertion failure: objDbase != NULL"));
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    // INT_MAX in both coordinates stands for "no remembered position". Place passes it on as it
    // is, and since no real screen contains that point, the screen is then taken from the parent.
    m_ptPosition = position ? *position : QPoint(INT_MAX, INT_MAX);
    if (ownerRect) {
        m_rcOwner = *ownerRect;
        m_ptControlCorner = ownerRect->topLeft();
    }
}

CustomKeypadDialogBase::~CustomKeypadDialogBase() {
    // The order matters: first no more events or timer ticks, then the held key, then the adapter,
    // while the keypad it was attached to still exists. The keypad is a child widget and goes
    // later, in the QWidget destructor. Deleting the title buttons here takes them off the child
    // list, so they are not deleted twice.
    qApp->removeEventFilter(this);
    m_timers.KillAll();
    // A key still held, from the keyboard or a key button, is released to the adapter before it goes.
    if (m_pKeypad)
        m_pKeypad->ReleaseHeldKey();
    m_adapter.reset();
    delete m_pClose;
    delete m_pDefaultPosition;
    delete m_pSwitch;
}

int CustomKeypadDialogBase::RecordIndex() const {
    return m_pRecord ? m_pRecord->GetId() : -1;
}

// Null before PositionAndOpen has run, for a button whose bitmap did not load, and for the switch
// button of a popup that does not ask for one.
CButtonST* CustomKeypadDialogBase::TitleButton(int id) const {
    switch (id) {
        case IDC_CLOSE:
            return m_pClose;
        case IDC_DEFAULT_POSITION:
            return m_pDefaultPosition;
        case IDC_SWITCH:
            return m_pSwitch;
        default:
            return nullptr;
    }
}

// The heights are in dialog units and converted to pixels; the line popup takes the default case.
int CustomKeypadDialogBase::TemplateHeight() const {
    switch (m_nTemplateId) {
        case CustomKeypadDialogMobile::IDD:
            return Units().y(46);
        case CustomKeypadDialogTrevi::IDD:
            return Units().y(137);
        default:
            return Units().y(65);
    }
}

bool CustomKeypadDialogBase::Create(int templateId, QWidget* parent) {
    if (templateId != m_nTemplateId || !m_pRecord)
        return false;
    // The flags are passed again because setParent without them would clear the window type and
    // turn the popup into an embedded child.
    if (parent && parentWidget() != parent)
        setParent(parent, windowFlags());
    // The title has to exist before OnInitDialog, as PositionAndOpen writes to it unchecked. Its
    // width here is provisional and is replaced there.
    m_pTitle = AddControl(IDC_TITLE, new QLabel(this), 1, 4, 68, 8);
    BuildTemplate();
    OnInitDialog();
    return true;
}

// Has to be called from BuildTemplate, because OnInitDialog hands Keypad() to the adapter.
CustomKeypadCtrl* CustomKeypadDialogBase::AddKeypad(int xDu, int yDu) {
    m_pKeypad = AddControl(m_nKeypadId, new CustomKeypadCtrl(this), xDu, yDu, 24, 22);
    m_pKeypad->setControlId(m_nKeypadId);
    return m_pKeypad;
}

CButtonST* CustomKeypadDialogBase::CreateTitleButton(int id, int tipId, unsigned bitmap) {
    auto* button = new CButtonST(true, CButtonST::BS_PUSHBUTTON, this);
    button->setControlId(id);
    button->resize(dialogs::kKeypadTitleButtonSize, dialogs::kKeypadTitleButtonSize);
    // A button without its picture is dropped before AddControl, so the dialog never registers a
    // deleted control. Callers have to cope with the null result.
    if (button->SetBitmaps(bitmap, kMagenta) != CButtonST::BTNST_OK) {
        delete button;
        return nullptr;
    }
    button->SetTooltipText(resources::LoadString(tipId));
    AddControl(id, button);
    button->show();
    return button;
}

void CustomKeypadDialogBase::CreateTitleButtons() {
    m_pClose = CreateTitleButton(IDC_CLOSE, IDS_TIP_CLOSE_WINDOW, kCloseBitmap);
    m_pDefaultPosition =
        CreateTitleButton(IDC_DEFAULT_POSITION, IDS_TIP_DEFAULT_POSITION, kDefaultPositionBitmap);
    if (m_bSwitchButton)
        m_pSwitch = CreateTitleButton(IDC_SWITCH, IDS_KEYPAD_SWITCH_TO_COMMAND, kSwitchBitmap);
    if (m_pClose)
        connect(m_pClose, &QAbstractButton::clicked, this, &CustomKeypadDialogBase::OnCloseButton);
    if (m_pDefaultPosition)
        connect(m_pDefaultPosition, &QAbstractButton::clicked, this,
                &CustomKeypadDialogBase::OnDefaultPosition);
    if (m_pSwitch)
        connect(m_pSwitch, &QAbstractButton::clicked, this, &CustomKeypadDialogBase::OnSwitchButton);
}

// Called with false on opening and with true after a palette change; the flag is handed on to the
// title buttons and the keypad alike.
void CustomKeypadDialogBase::SetTitleColours(bool defaults) {
    for (CButtonST* button : {m_pClose, m_pDefaultPosition, m_pSwitch})
        if (button)
            ApplyKeypadButtonColours(button, defaults);
    if (m_pKeypad)
        m_pKeypad->SetKeyColors(defaults);
}

void CustomKeypadDialogBase::PositionAndOpen() {
    // 1. The final rectangle round every control, plus the margin.
    std::vector<dialogs::WinRect> children;
    // Measured before the title buttons exist, so they do not count towards the rectangle;
    // LayOutKeypadTitle makes room for them afterwards. Children that are windows themselves, such
    // as menus, are left out.
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!child->isWindow())
            children.push_back(dialogs::WinRect::fromQRect(child->geometry()));
    m_rcFinal = dialogs::KeypadFinalRect(QPoint(0, 0), children);

    // 2. The title: the record's name, as wide as its text and one "W".
    const QString name = m_pRecord ? m_pRecord->GetName() : QString();
    m_pTitle->setText(name);
    const QFontMetrics metrics(m_pTitle->font());
    const int textWidth = metrics.horizontalAdvance(name + QLatin1Char('W'));
    m_pTitle->resize(textWidth, m_pTitle->height());

    // 3.-5. The title buttons, right-aligned in the title strip.
    CreateTitleButtons();
    SetTitleColours(false);
    int buttons = 0;
    for (CButtonST* button : {m_pClose, m_pDefaultPosition, m_pSwitch})
        buttons += button ? 1 : 0;
    const dialogs::KeypadTitleLayout title = dialogs::LayOutKeypadTitle(m_rcFinal, textWidth, buttons);
    m_rcFinal = title.window;
    // Slots go only to buttons that exist. If the default position button is missing, the count is
    // 2, close takes slot 0 and switch slot 1, with no gap between them.
    std::size_t slot = 0;
    for (CButtonST* button : {m_pClose, m_pDefaultPosition, m_pSwitch})
        if (button)
            button->move(title.buttonLeft[slot++], 1);

    // 6.-7. Placed, shown small, growing on timer 6.
    Place();
    // The top left corner is final from the start; the timer changes only the size, beginning at 5
    // by 5.
    setGeometry(m_rcFinal.left, m_rcFinal.top, 5, 5);
    show();
    activateWindow();
    // The popup filters its own windows' input and sees presses in other
    // windows, which end its activation also where no window manager moves it.
    qApp->installEventFilter(this);
    m_timers.SetTimer(kAnimationTimer, kAnimationIntervalMs);
    if (m_pKeypad)
        m_pKeypad->TakeFocus();
}

void CustomKeypadDialogBase::Place() {
    // m_rcFinal is both input and result. Only its size is used here, so Place can be called again
    // after the popup has been placed once.
    const dialogs::WinRect sized{0, 0, m_rcFinal.width(), m_rcFinal.height()};
    // The screen under the remembered position comes first, then the parent's, then the primary
    // one; without any screen a 1024 by 768 area is assumed.
    QScreen* screen = QGuiApplication::screenAt(m_ptPosition);
    if (!screen && parentWidget())
        screen = parentWidget()->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect work = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    // The defaulted flag is passed by address, so the fitting can change it as well as read it.
    m_rcFinal = dialogs::FitToWorkArea(sized, m_ptPosition, dialogs::WinRect::fromQRect(work),
                                       m_ptControlCorner, &m_bPositionDefaulted);
}

void CustomKeypadDialogBase::OnTimer(unsigned id) {
    if (id != kAnimationTimer)
        return;
    const QSize final(m_rcFinal.width(), m_rcFinal.height());
    // Each tick steps on from the current size, and the timer stops only when a step equals the
    // final size exactly.
    const QSize next = dialogs::AnimationStep(size(), final);
    setGeometry(QRect(geometry().topLeft(), next));
    update();
    if (next == final) {
        m_timers.KillTimer(kAnimationTimer);
        if (m_pKeypad)
            m_pKeypad->TakeFocus();
        // From here on the body can be dragged and OnDefaultPosition may set the full rectangle;
        // earlier, either would disturb the growing window.
        m_bOpened = true;
    }
}

// ---- title buttons and closing

void CustomKeypadDialogBase::PostClose() {
    // Queued so that the click, key or filter handler that asked for it returns before the popup
    // closes. As the popup is the context object, Qt drops the call if the popup is destroyed
    // first.
    QMetaObject::invokeMethod(
        this, [this] { close(); }, Qt::QueuedConnection);
}

void CustomKeypadDialogBase::OnCloseButton() {
    PostClose();
}

void CustomKeypadDialogBase::OnSwitchButton() {
    // Set before the close is queued, so that OnClose finds it and reports it to the owner.
    m_nCloseFlags |= kCloseFlagSwitch;
    PostClose();
}

void CustomKeypadDialogBase::OnDefaultPosition() {
    QWidget* owner = parentWidget();
    if (!owner)
        return;
    update();
    const QPoint topLeft = owner->mapToGlobal(QPoint(0, 0));
    // The popup goes to the owner's top right corner: an owner at (100, 200) and 80 wide gives the
    // position (180, 200) and the control corner (100, 200).
    m_ptPosition = QPoint(topLeft.x() + owner->width(), topLeft.y());
    m_ptControlCorner = topLeft;
    m_bPositionDefaulted = true;
    Place();
    // During the animation only the corner moves, so the timer goes on growing the window from its
    // present size.
    if (m_bOpened)
        setGeometry(m_rcFinal.toQRect());
    else
        move(m_rcFinal.left, m_rcFinal.top);
}

void CustomKeypadDialogBase::reject() {
    PostClose();  // Escape closes the popup as its close button does
}

void CustomKeypadDialogBase::accept() {
    // OK ends the dialog by hiding it; the owner hears of it as of any closing.
    PostClose();
}

void CustomKeypadDialogBase::closeEvent(QCloseEvent* event) {
    event->ignore();  // the owner destroys the popup when it hears of the closing
    OnClose();
}

void CustomKeypadDialogBase::OnClose() {
    QWidget* owner = parentWidget();
    // One closing can be requested several times, for instance by the close button and then by the
    // loss of activation; the latch keeps it to one message. Without a parent nothing is posted.
    if (!owner || m_bCloseSent)
        return;
    m_bCloseSent = true;
    const unsigned flags = dialogs::PopupClosedFlags(m_nCloseFlags, RecordIndex());
    m_nCloseFlags = 0;
    // The position is read from the window and not from m_rcFinal, so a popup that was dragged
    // reports where it was left.
    shell::PostWindowMessage(owner, WM_POPUPCLOSED, static_cast<qintptr>(flags),
                             static_cast<qintptr>(dialogs::PopupClosedPosition(geometry().topLeft())));
}

void CustomKeypadDialogBase::changeEvent(QEvent* event) {
    DialogBase::changeEvent(event);
    // An open menu, such as the display's own, can also take the activation and must not close the
    // popup beneath it.
    if (event->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow() &&
        !QApplication::activePopupWidget() && MayCloseOnDeactivation())
        PostClose();
    if (event->type() == QEvent::PaletteChange)
        SetTitleColours(true);
}

bool CustomKeypadDialogBase::event(QEvent* event) {
    if (auto* message = shell::WindowMessage::from(event)) {
        switch (message->message()) {
            case WM_BUTTONPRESSED:
            case WM_BUTTONRELEASED:
            case WM_CHILDSETFOCUS:
            case WM_CHILDKILLFOCUS:
                return true;  // the keypad's and title buttons' reports need nothing more here
            default:
                break;
        }
    }
    return DialogBase::event(event);
}

// The application filter also sees objects that are not widgets, so the type is checked before the
// cast. A menu opened from the popup is its own window and does not count as inside.
bool CustomKeypadDialogBase::InThisPopup(const QObject* watched) const {
    return watched->isWidgetType() && static_cast<const QWidget*>(watched)->window() == this;
}

bool CustomKeypadDialogBase::FilterInput(QObject* watched, QEvent* event) {
    (void)watched;
    (void)event;
    return false;
}

// Events for the popup's own widgets go to FilterInput first, which may swallow them. A mouse
// press in another window queues the close but is passed on, so the widget that was pressed still
// reacts to it. Tooltips and open menus do not trigger the close.
bool CustomKeypadDialogBase::eventFilter(QObject* watched, QEvent* event) {
    if (InThisPopup(watched)) {
        if (FilterInput(watched, event))
            return true;
    } else if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType() && isVisible() &&
               !QApplication::activePopupWidget() && MayCloseOnDeactivation() &&
               static_cast<QWidget*>(watched)->window()->windowType() != Qt::ToolTip) {
        PostClose();
    }
    return DialogBase::eventFilter(watched, event);
}

void CustomKeypadDialogBase::paintEvent(QPaintEvent* event) {
    DialogBase::paintEvent(event);
    QPainter painter(this);
    const QColor dark = palette().color(QPalette::Dark);
    const QColor light = palette().color(QPalette::Light);
    // With the button at top 1 and height h, bottom() is h, so the dark line lies at h + 2 and the
    // light one at h + 3. Without a close button there is no line.
    if (m_pClose) {
        // The etched line under the title strip.
        const int y = m_pClose->geometry().bottom() + 2;
        painter.setPen(dark);
        painter.drawLine(0, y, width() - 1, y);
        painter.setPen(light);
        painter.drawLine(0, y + 1, width() - 1, y + 1);
    }
    // The modal frame.
    painter.setPen(light);
    painter.drawLine(0, 0, width() - 1, 0);
    painter.drawLine(0, 0, 0, height() - 1);
    // Drawn after the light edges, so the dark colour takes the top right and bottom left corners
    // they share.
    painter.setPen(dark);
    painter.drawLine(width() - 1, 0, width() - 1, height() - 1);
    painter.drawLine(0, height() - 1, width() - 1, height() - 1);
}

// ---- mobile

CustomKeypadDialogMobile::CustomKeypadDialogMobile(ChannelObjectDbase* record, const QPoint* position,
                                                   const QRect* ownerRect, bool positionDefaulted,
                                                   QWidget* parent)
    : CustomKeypadDialogBase(record, position, ownerRect, positionDefaulted, parent, IDD, IDC_KEYPAD, true,
                             kHelpTopic),
      m_pChannel(record) {}

void CustomKeypadDialogMobile::BuildTemplate() {
    AddKeypad(1, 22);
}

void CustomKeypadDialogMobile::OnInitDialog() {
    auto adapter = std::make_unique<dialogs::CustomKeypadCtrlInterfaceMobile>();
    // Attached before PositionAndOpen, which measures the keypad and gives it the focus. The
    // channel needs no check, as Create has already refused a null record.
    adapter->Attach(KeypadSizeMode(), dialogs::kKeyStylePicture, Keypad(), m_pChannel->GetId());
    SetAdapter(std::move(adapter));
    PositionAndOpen();
}

// ---- line

CustomKeypadDialogLine::CustomKeypadDialogLine(TelephoneObjectDbase* record, const QPoint* position,
                                               const QRect* ownerRect, bool positionDefaulted,
                                               QWidget* parent)
    : CustomKeypadDialogBase(record, position, ownerRect, positionDefaulted, parent, IDD, IDC_KEYPAD, false,
                             kHelpTopic),
      m_pLine(record) {}

// The cast holds because OnInitDialog, the only place in this class that sets an adapter, stores
// this type. Null until then.
dialogs::CustomKeypadCtrlInterfaceLine* CustomKeypadDialogLine::LineAdapter() const {
    return static_cast<dialogs::CustomKeypadCtrlInterfaceLine*>(Adapter());
}

void CustomKeypadDialogLine::BuildTemplate() {
    m_pNumber = AddControl(IDC_NUMBER, new CustomKeypadEditBox(this), 1, 22, 68, 14);
    AddKeypad(1, 41);
}

void CustomKeypadDialogLine::OnInitDialog() {
    auto adapter = std::make_unique<dialogs::CustomKeypadCtrlInterfaceLine>();
    adapter->Attach(KeypadSizeMode(), dialogs::kKeyStylePicture, Keypad(), m_pLine->GetId(),
                    m_pLine->m_nLineFlag == 1);
    SetAdapter(std::move(adapter));
    PositionAndOpen();
    // The number display ends where the keypad ends.
    const QRect keypad = Keypad()->geometry();
    // Only the width changes: a keypad at x 2 and 200 wide, with the display also at x 2, makes
    // the display 200 wide. The height stays, and the first SetDisplayText, just below, derives
    // the font from it.
    m_pNumber->resize(keypad.x() + keypad.width() - m_pNumber->x(), m_pNumber->height());
    m_pNumber->SetEditLook(true);
    UpdateNumberDisplay();
}

void CustomKeypadDialogLine::UpdateNumberDisplay() {
    if (m_pLine && m_pNumber)
        m_pNumber->SetDisplayText(m_pLine->m_csDialedDigits);
}

bool CustomKeypadDialogLine::UpdateFunctionKeys() {
    dialogs::CustomKeypadCtrlInterfaceLine* adapter = LineAdapter();
    // False as long as no adapter is attached.
    return adapter && adapter->UpdateFunctionKeys();
}

bool CustomKeypadDialogLine::FilterInput(QObject* watched, QEvent* event) {
    // Digits typed while the number display has the focus are the keypad's.
    if (watched != m_pNumber || !Keypad())
        return false;
    // Releases are routed as well as presses, so the keypad also learns when a key held down is
    // let go.
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // Takes in 0 to 9, star and hash, and whatever comes from the numeric pad, its Enter and
    // operator keys included. Other keys, such as the arrows, stay with the display for moving and
    // selecting.
    const bool digit = (key->key() >= Qt::Key_0 && key->key() <= Qt::Key_9) ||
                       key->modifiers().testFlag(Qt::KeypadModifier) || key->key() == Qt::Key_Asterisk ||
                       key->key() == Qt::Key_NumberSign;
    // A matching key is swallowed only if the keypad reports it as handled; otherwise the display
    // still receives it.
    return digit && Keypad()->PreTranslateMessage(watched, event);
}
