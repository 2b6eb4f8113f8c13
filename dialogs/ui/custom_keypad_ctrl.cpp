/*
 * Lays out a grid of key buttons and turns their events into key ids and characters for the
 * parent. Keyboard and mouse events pass through eventFilter into PreTranslateMessage, which
 * describes them to m_press and carries out its verdict; press, release and focus messages arrive
 * in event(). m_press knows which key is held, and m_pCapture remembers the widget that grabbed
 * the mouse for it. The grid, size mode, style, hold-off and first key id must be set before
 * CreateKeys, which reads them once while it builds the buttons.
 */
#include "dialogs/ui/custom_keypad_ctrl.h"

#include "dialogs/channel_features_rows.h"
#include "foundation/syserrx.h"
#include "pageobjects/ui/button_st.h"
#include "pageobjects/ui/metafile_button.h"
#include "pageobjects/ui/page_object_image_store.h"
#include "shell/ui/color_ref.h"
#include "shell/ui/focus_moves.h"
#include "shell/window_message.h"

#include <QtGui/QFocusEvent>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>

#include <utility>

namespace {

using dialogs::KeypadPressState;

constexpr int kFaceOffset = 0x0F;
constexpr ColorRef kKeyFocusTextColour = 0xFF0000;  // blue, as COLORREF

// The X keyboard key codes name physical keys on the X11 and Wayland platforms.
bool ScanCodesKnown() {
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland"));
}

dialogs::KeypadKey KeyOf(const QKeyEvent* key) {
    return dialogs::KeypadKeyOf(key->nativeScanCode(), ScanCodesKnown(), key->key(),
                                key->modifiers().testFlag(Qt::KeypadModifier),
                                key->modifiers().testFlag(Qt::ShiftModifier), key->text());
}

}  // namespace

// The face colours come from the application palette at the time of the call, so a later palette
// change shows only after another call.
void ApplyKeypadButtonColours(CButtonST* button, bool defaults) {
    const ColorRef face = shell::FromQColor(QApplication::palette().color(QPalette::Button));
    if (defaults)
        button->SetDefaultColors(false);
    button->SetColor(pageobjects::kColourHoverFace, dialogs::OffsetColour(face, kFaceOffset), false);
    button->SetColor(pageobjects::kColourFocusFace, dialogs::OffsetColour(face, -kFaceOffset), false);
    button->SetColor(pageobjects::kColourFocusText, kKeyFocusTextColour);
}

CustomKeypadCtrl::CustomKeypadCtrl(QWidget* parent) : QWidget(parent) {
    // The dialog gives the focus to the control, never its tab chain: the keys are in that.
    setFocusPolicy(Qt::NoFocus);
    // The parent is looked up at each press or release, so the sink still works after Create has
    // moved the control to another parent; without a parent the event is dropped.
    m_press.SetParentSink([this](bool pressed, int wParam, int lParam) {
        if (QWidget* owner = parentWidget())
            shell::SendWindowMessage(owner, pressed ? WM_BUTTONPRESSED : WM_BUTTONRELEASED, wParam, lParam);
    });
    // A held key let go without its release: its button reports no release of that press.
    m_press.SetOnLetGo([this] {
        // An id without a cell, or a key that is not a gen_cbutton, ends up null here, and then
        // only the mouse capture is given up.
        if (auto* button = qobject_cast<gen_cbutton*>(KeyById(m_press.HeldKeyId())))
            button->ForgetPress();
        ReleaseCapture();
    });
}

// The held key is released first, while the parent and m_keys can still be reached by the
// callbacks. The hash is emptied before the buttons are deleted, so an event raised by a dying
// button finds no key instead of a dangling pointer. Leaving the deletion to QWidget's destructor
// would run it after m_press and m_keys are gone.
CustomKeypadCtrl::~CustomKeypadCtrl() {
    ReleaseHeldKey();
    ReleaseCapture();
    const auto keys = m_keys;
    m_keys.clear();
    for (QAbstractButton* key : keys)
        delete key;
}

void CustomKeypadCtrl::ReleaseHeldKey() {
    m_press.OnDestroy();
}

void CustomKeypadCtrl::hideEvent(QHideEvent* event) {
    ReleaseHeldKey();
    QWidget::hideEvent(event);
}

bool CustomKeypadCtrl::Create(QWidget* parent, const QRect& rect, int controlId) {
    if (!parent)
        return false;
    // Changing the parent hides the widget in Qt, so the control stays invisible until
    // ShowControl.
    setParent(parent);
    setGeometry(rect);
    m_nControlId = controlId;
    return true;
}

void CustomKeypadCtrl::SetGrid(int columns, int rows) {
    // Cell packs the row into the high byte and the column into the low byte of 16 bits, hence the
    // limit of 255: row 2, column 3 is 0x0203. A refused grid leaves the previous one in force.
    if (columns <= 0 || rows <= 0 || columns > 255 || rows > 255)
        return;
    m_nColumns = columns;
    m_nRows = rows;
}

bool CustomKeypadCtrl::SetSizeMode(int mode) {
    if (mode < 0 || mode > 3) {
        syserr::Log("CustomKeypadCtrl", 0, QString());
        return false;
    }
    m_nSizeMode = mode;
    return true;
}

void CustomKeypadCtrl::CreateKeys() {
    // Must be read before the resize at the end: until then the control has the size its dialog
    // gave it for one key, afterwards that of the whole grid.
    const QSize keySize = dialogs::KeypadKeySize(size(), m_nSizeMode);
    int id = m_nFirstKeyId;
    QRect last;
    for (int row = 0; row < m_nRows; ++row) {
        // The id advances with every cell, row by row: with 3 columns and a first id of 100, row
        // 1, column 2 gets 105. KeyById reverses exactly this numbering.
        for (int column = 0; column < m_nColumns; ++column, ++id) {
            QAbstractButton* key = nullptr;
            if (m_nKeyStyle == dialogs::kKeyStylePicture) {
                auto* picture = new MetafileButton(true, this);
                picture->m_nOwnHoldOff = m_nKeyHoldOff;
                picture->setControlId(id);
                key = picture;
            } else if (m_nKeyStyle == dialogs::kKeyStyleBitmap) {
                auto* bitmap = new CButtonST(true, CButtonST::BS_PUSHBUTTON, this);
                bitmap->m_nOwnHoldOff = m_nKeyHoldOff;
                bitmap->setControlId(id);
                key = bitmap;
            } else {
                auto* plain = new QPushButton(this);
                // The focus code here sets and clears the default look itself, so Qt's
                // auto-default must not move it as well.
                plain->setAutoDefault(false);
                plain->setFocusPolicy(Qt::StrongFocus);
                key = plain;
            }
            // KeyIdOf reads this property to get from a watched object back to its key id.
            key->setProperty("keyId", id);
            key->setGeometry(column * keySize.width(), row * keySize.height(), keySize.width(),
                             keySize.height());
            // Keys start hidden and do not count as usable until ShowKey shows them.
            key->hide();
            key->installEventFilter(this);
            // The id is captured by value because the loop goes on counting.
            connect(key, &QAbstractButton::clicked, this, [this, id] { m_press.OnClicked(id); });
            m_keys.insert(Cell(column, row), key);
            last = key->geometry();
        }
    }
    const int border = dialogs::KeypadBorderAllowance({});
    // The last cell made is the bottom right one, so its far corner gives the grid's size: 3 by 4
    // keys of 40 x 30 end at 120 x 120, plus the border. Keys of zero size leave the control's
    // size as it was.
    if (!last.isNull())
        resize(last.x() + last.width() + border, last.y() + last.height() + border);
    m_bKeysCreated = true;
}

QAbstractButton* CustomKeypadCtrl::Key(int column, int row) const {
    return m_keys.value(Cell(column, row), nullptr);
}

// Splits the offset from the first id into row and column: with 3 columns and a first id of 100,
// id 105 has offset 5, which is column 2 (5 % 3) of row 1 (5 / 3). Ids below the first key give
// null.
QAbstractButton* CustomKeypadCtrl::KeyById(int keyId) const {
    const int index = keyId - m_nFirstKeyId;
    if (index < 0 || m_nColumns <= 0)
        return nullptr;
    return Key(index % m_nColumns, index / m_nColumns);
}

void CustomKeypadCtrl::SetKeyText(int column, int row, const QString& text) {
    if (QAbstractButton* key = Key(column, row))
        key->setText(text);
}

// False means that the cell holds no picture key. Without an image store the result is still true
// and the key keeps the picture it had.
bool CustomKeypadCtrl::SetKeyPicture(int column, int row, PageObjectPictureId picture) {
    auto* key = qobject_cast<MetafileButton*>(Key(column, row));
    if (!key)
        return false;
    if (PageObjectImageStore* store = PageObjectImageStore::Instance())
        key->SetPicture(store->Get(picture));
    return true;
}

void CustomKeypadCtrl::ShowKey(int column, int row, bool show) {
    if (QAbstractButton* key = Key(column, row))
        key->setVisible(show);
}

void CustomKeypadCtrl::SetKeyColors(bool defaults) {
    if (m_nKeyStyle != dialogs::kKeyStyleBitmap)
        return;
    for (QAbstractButton* key : std::as_const(m_keys))
        if (auto* bitmap = qobject_cast<CButtonST*>(key))
            ApplyKeypadButtonColours(bitmap, defaults);
}

// The parent is checked too, so a widget elsewhere that happens to carry a "keyId" property gives
// -1 and is treated as a target outside the keypad.
int CustomKeypadCtrl::KeyIdOf(const QObject* widget) const {
    const QVariant id = widget ? widget->property("keyId") : QVariant();
    return id.isValid() && widget->parent() == this ? id.toInt() : -1;
}

// isHidden looks only at the key's own flag, so a key already shown by ShowKey counts even while
// the control or its dialog is not yet on screen.
bool CustomKeypadCtrl::IsUsableKey(const QAbstractButton* key) const {
    return key && key->isEnabled() && !key->isHidden();
}

// Walks the cells instead of the hash, whose order is arbitrary; Tab movement and the first and
// last key depend on this order.
QList<QAbstractButton*> CustomKeypadCtrl::UsableKeys() const {
    QList<QAbstractButton*> keys;
    for (int row = 0; row < m_nRows; ++row)
        for (int column = 0; column < m_nColumns; ++column)
            if (QAbstractButton* key = Key(column, row); IsUsableKey(key))
                keys.append(key);
    return keys;
}

// Focus given to the control is handed on to a key: the last one when it came backwards, otherwise
// the first. With no usable key the control keeps it.
void CustomKeypadCtrl::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    const QList<QAbstractButton*> keys = UsableKeys();
    if (keys.isEmpty())
        return;
    QAbstractButton* key = event->reason() == Qt::BacktabFocusReason ? keys.last() : keys.first();
    shell::MoveFocus(key, event->reason());
    if (auto* plain = qobject_cast<QPushButton*>(key))
        plain->setDefault(true);
}

// With no usable key the control takes the focus itself, so keystrokes still have a target in the
// keypad.
void CustomKeypadCtrl::TakeFocus() {
    const QList<QAbstractButton*> keys = UsableKeys();
    if (keys.isEmpty()) {
        shell::MoveFocus(this);
        return;
    }
    shell::MoveFocus(keys.first());
    if (auto* plain = qobject_cast<QPushButton*>(keys.first()))
        plain->setDefault(true);
}

void CustomKeypadCtrl::ReleaseCapture() {
    // m_pCapture is a QPointer and reads as null once its widget is deleted, so no release is
    // attempted on a dead widget.
    if (m_pCapture) {
        m_pCapture->releaseMouse();
        m_pCapture = nullptr;
    }
}

// A negative id stands for no key and must not match the held id. The parent is told of the lost
// focus in every case, after the held key has been dealt with.
void CustomKeypadCtrl::OnChildKillFocus(int keyId) {
    if (keyId >= 0 && keyId == m_press.HeldKeyId()) {
        // The held key's release is not lost with the focus.
        if (auto* button = qobject_cast<gen_cbutton*>(KeyById(keyId)))
            button->OnRelease();
        ReleaseCapture();
    }
    if (QWidget* parent = parentWidget())
        shell::SendWindowMessage(parent, WM_CHILDKILLFOCUS, keyId, 0);
}

// Presses and releases go into m_press, whose sink informs the parent, instead of being forwarded
// directly. WM_CHILDSETFOCUS goes on unchanged.
bool CustomKeypadCtrl::event(QEvent* event) {
    if (auto* message = shell::WindowMessage::from(event)) {
        const int id = static_cast<int>(message->wParam());
        switch (message->message()) {
            case WM_BUTTONPRESSED:
                m_press.OnKeyPressed(id, static_cast<int>(message->lParam()));
                return true;
            case WM_BUTTONRELEASED:
                m_press.OnKeyReleased(id, static_cast<int>(message->lParam()));
                return true;
            case WM_CHILDSETFOCUS:
                if (QWidget* parent = parentWidget())
                    shell::SendWindowMessage(parent, WM_CHILDSETFOCUS, message->wParam(), message->lParam());
                return true;
            case WM_CHILDKILLFOCUS:
                OnChildKillFocus(id);
                return true;
            default:
                break;
        }
    }
    return QWidget::event(event);
}

bool CustomKeypadCtrl::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        // A plain key keeps the default-button look only while it has the focus.
        if (auto* plain = qobject_cast<QPushButton*>(watched))
            plain->setDefault(false);
    }
    if (PreTranslateMessage(watched, event))
        return true;
    return QWidget::eventFilter(watched, event);
}

// Works in two steps: the Qt event is described in a KeypadPressState::Event without widgets, then
// the verdict of m_press is carried out on the widgets. The target may be a control outside the
// keypad, in which case its key id is -1.
bool CustomKeypadCtrl::PreTranslateMessage(QObject* target, QEvent* event) {
    KeypadPressState::Event e;
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            auto* key = static_cast<QKeyEvent*>(event);
            const bool down = event->type() == QEvent::KeyPress;
            const bool alt = key->modifiers().testFlag(Qt::AltModifier);
            e.input = down ? (alt ? KeypadPressState::Input::SysKeyDown : KeypadPressState::Input::KeyDown)
                           : (alt ? KeypadPressState::Input::SysKeyUp : KeypadPressState::Input::KeyUp);
            e.key = KeyOf(key);
            e.autoRepeat = key->isAutoRepeat();
            // Auto-repeat can deliver release and press pairs while Space is still down, so
            // repeats must not touch the flag. It is updated before being copied into the event,
            // so releasing Space already reports it as up.
            if (e.key.vk == dialogs::vk::kSpace && !e.autoRepeat)
                m_bSpaceDown = down;
            e.spaceDown = m_bSpaceDown;
            e.targetKeyId = KeyIdOf(target);
            if (e.key.vk == dialogs::vk::kTab && e.targetKeyId >= 0) {
                const QList<QAbstractButton*> keys = UsableKeys();
                // Qt usually reports Shift+Tab as Key_Backtab rather than Tab with Shift, so both
                // forms count as backwards.
                const bool back = e.key.shift || key->key() == Qt::Key_Backtab;
                auto* self = static_cast<QAbstractButton*>(target);
                // True on the last usable key going forwards and on the first going backwards,
                // where no neighbour is left inside the keypad. With a single usable key it is
                // true both ways.
                e.atTabEnd = !keys.isEmpty() && (back ? keys.first() == self : keys.last() == self);
            }
            break;
        }
        case QEvent::MouseButtonPress:
        // Qt sends the second press of a fast double click as MouseButtonDblClick, so it has to
        // count as a press too or it would slip past the filter.
        case QEvent::MouseButtonDblClick:
            e.input = KeypadPressState::Input::MouseDown;
            break;
        case QEvent::MouseButtonRelease:
            e.input = static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton
                          ? KeypadPressState::Input::LeftButtonUp
                          : KeypadPressState::Input::Other;
            break;
        default:
            // Other event types never reach m_press and take their normal course.
            return false;
    }
    switch (m_press.Filter(e)) {
        case KeypadPressState::Verdict::Pass:
        // Both verdicts let Qt deliver the event normally; a key event the widget ignores then
        // goes up to its parent by itself.
        case KeypadPressState::Verdict::PassToParent:
            return false;
        case KeypadPressState::Verdict::Swallow:
            return true;
        case KeypadPressState::Verdict::SwallowAndCapture:
            // Qt allows only visible widgets to grab the mouse. An earlier grab is given up first,
            // so m_pCapture describes the one in force. The event is swallowed even if nothing is
            // grabbed.
            if (auto* widget = qobject_cast<QWidget*>(target); widget && widget->isVisible()) {
                ReleaseCapture();
                widget->grabMouse();
                m_pCapture = widget;
            }
            return true;
        case KeypadPressState::Verdict::SwallowAndRelease:
            ReleaseCapture();
            return true;
        case KeypadPressState::Verdict::MoveFocusInKeypad: {
            const QList<QAbstractButton*> keys = UsableKeys();
            const auto* key = static_cast<QKeyEvent*>(event);
            const bool back = key->modifiers().testFlag(Qt::ShiftModifier) || key->key() == Qt::Key_Backtab;
            // A target that is not a usable key gives -1, and the event is swallowed without
            // moving the focus.
            const qsizetype at = keys.indexOf(static_cast<QAbstractButton*>(target));
            if (at >= 0) {
                const qsizetype next = back ? at - 1 : at + 1;
                // There is no wrap-around. From index 4 of 12 keys Tab goes to 5 and Shift+Tab to
                // 3; from 0 backwards the result is -1 and the focus stays.
                if (next >= 0 && next < keys.size())
                    shell::MoveFocus(keys[next], back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
            }
            return true;
        }
    }
    return false;
}
