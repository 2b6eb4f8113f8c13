// The channel control's operator input: the keyboard and mouse filter, the
// selection and the popups, the buttons' press and release reports and the
// up/down steps.

#include "console/channel_object_dbase.h"
#include "console/console_state.h"
#include "foundation/link.h"
#include "pageobjects/channel_view_rules.h"
#include "pageobjects/pageobjects_globals.h"
#include "pageobjects/ui/channel_object_view.h"
#include "pageobjects/ui/channel_popups.h"
#include "shell/shell_globals.h"
#include "shell/ui/focus_moves.h"
#include "shell/window_message.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>

#include <algorithm>
#include <climits>
#include <utility>

namespace {

// The mobile radio's scroll keys, sent while the up and down buttons are held.
constexpr int kMobileScrollUpKey = 20;
constexpr int kMobileScrollDownKey = 21;

// The channel's button ids are contiguous, with transmit the lowest and down the highest, so one
// range test covers all four. An id of 0, which stands for no button, falls outside the range.
bool IsChannelButtonId(int id) {
    return id >= pageobjects::kChannelTransmitButton && id <= pageobjects::kChannelDownButton;
}

}  // namespace

// --- window messages -----------------------------------------------------------------

bool ChannelObjectView::event(QEvent* event) {
    // Reports from the buttons and popups arrive as window messages wrapped in a Qt event. For
    // button reports wParam is the control id; for a closed popup it holds the reopen flags and
    // lParam the packed position. A handled message gets result 0 and ends here, while one with
    // another code falls through to the ordinary handling below.
    if (shell::WindowMessage* message = shell::WindowMessage::from(event)) {
        switch (message->message()) {
            case WM_BUTTONPRESSED:
                OnButtonPressed(static_cast<int>(message->wParam()));
                message->setResult(0);
                return true;
            case WM_BUTTONRELEASED:
                OnButtonReleased(static_cast<int>(message->wParam()));
                message->setResult(0);
                return true;
            case WM_POPUPCLOSED:
                OnPopupClosed(static_cast<unsigned>(message->wParam()), message->lParam());
                message->setResult(0);
                return true;
            default:
                break;
        }
    }
    if (event->type() == QEvent::ToolTip)
        return AnswerToolTip(event, this);
    // The control's own events pass the filter here, those of watched children in eventFilter.
    // Tool-tip events are answered before it, so a held button does not block them.
    if (PreTranslateMessage(this, event))
        return true;
    return NubraPageObject::event(event);
}

// --- the keyboard and mouse filter ---------------------------------------------------

bool ChannelObjectView::eventFilter(QObject* watched, QEvent* event) {
    // Events of the control itself are left out because event() already runs them through the
    // filter; handling them twice could, for example, activate the channel twice for one Enter
    // key.
    if (watched != this && PreTranslateMessage(watched, event))
        return true;
    return NubraPageObject::eventFilter(watched, event);
}

// Returning true swallows the event. The press state is a global, so a press in progress on
// another page object blocks input here too. State 0 lets input through. State 1 swallows the left
// mouse release but lets the final key release pass, and state 2 does the reverse, so a press can
// only be ended by the kind of input that the state lets through.
bool ChannelObjectView::PreTranslateMessage(QObject* target, QEvent* event) {
    int& state = g_pageObjectPressState;
    // The button that would take a space-key press: the target when it is one.
    auto* button = qobject_cast<gen_cbutton*>(target);
    auto openPopup = [this] {
        m_bPopupRequested = true;
        Activate();
        return true;
    };
    switch (event->type()) {
        case QEvent::ContextMenu:
            // The event is swallowed either way: during a press nothing opens, otherwise the popup
            // is requested and the channel activated.
            return state != 0 || openPopup();
        case QEvent::KeyPress: {
            if (state != 0)
                return true;
            auto* key = static_cast<QKeyEvent*>(event);
            switch (key->key()) {
                case Qt::Key_Return:
                case Qt::Key_Enter:
                    // Holding Enter activates once; the repeats are swallowed without a further
                    // selection.
                    if (!key->isAutoRepeat()) {
                        // Activate does not reset the request, so one left by an earlier click or
                        // menu key has to be cleared here, or Enter would open the popup instead
                        // of selecting.
                        m_bPopupRequested = false;
                        Activate();
                    }
                    return true;
                case Qt::Key_Space:
                    if (!button)
                        return false;
                    // A held space key gives a single press, and a button whose ready flag is 0
                    // takes none. Both cases swallow the key so that the button never sees it.
                    if (key->isAutoRepeat() || *button->m_pReadyFlag == 0)
                        return true;
                    BeginKeyPress();  // the button reports the press itself
                    return false;
                case Qt::Key_Tab:
                case Qt::Key_Backtab:
                    // Dialog-style navigation: Tab cycles through the control's buttons.
                    return MoveFocusAmongButtons(
                        target, key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier));
                case Qt::Key_F10:
                    // Plain F10 is not consumed and goes on to the default handling; only with
                    // Shift does the right-hand side run and open the popup.
                    return key->modifiers().testFlag(Qt::ShiftModifier) && openPopup();
                case Qt::Key_Menu:
                    return openPopup();
                default:
                    return false;
            }
        }
        case QEvent::KeyRelease: {
            auto* key = static_cast<QKeyEvent*>(event);
            // Auto-repeat releases while the space key is still down are swallowed.
            return state == 2 || key->isAutoRepeat();
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            // Any mouse button is refused while a press is in progress, so a second press cannot
            // start before the first has ended.
            return state != 0;
        case QEvent::MouseButtonRelease: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // The left release must get through in state 2, otherwise the pressed button would
            // never report its release. Releases of the other mouse buttons are swallowed
            // throughout a press.
            return mouse->button() == Qt::LeftButton ? state == 1 : state != 0;
        }
        default:
            return false;
    }
}

bool ChannelObjectView::MoveFocusAmongButtons(QObject* from, bool forward) {
    // The tab order: transmit, down, mute, up.
    std::vector<QWidget*> order;
    for (ChannelUniButton* button : {TransmitButton(), DownButton(), MuteButton(), UpButton()}) {
        // Missing, hidden and disabled buttons are skipped, so the cycle adapts to a control
        // without up and down buttons. If none is left, the key is not consumed.
        if (button && button->isVisible() && button->isEnabled())
            order.push_back(button);
    }
    if (order.empty())
        return false;
    const auto at = std::find(order.begin(), order.end(), from);
    // When the focus is not on one of the listed buttons, for instance on the control itself, both
    // directions start at the first one.
    std::size_t next = 0;
    if (at != order.end()) {
        const std::size_t i = static_cast<std::size_t>(at - order.begin());
        // The size is added before subtracting 1 because the index is unsigned. With three
        // buttons, going back from index 0 gives (0 + 3 - 1) % 3 = 2, the last one; going forward
        // from 2 gives 3 % 3 = 0.
        next = forward ? (i + 1) % order.size() : (i + order.size() - 1) % order.size();
    }
    shell::MoveFocus(order[next], forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void ChannelObjectView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        NubraPageObject::mousePressEvent(event);
        return;
    }
    // A click on the title selects, one on the indicator area opens the popup.
    m_bPopupRequested = !LayoutRects()[pageobjects::kRectTitle].contains(event->position().toPoint().x(),
                                                                         event->position().toPoint().y());
    m_bClickStarted = true;
    // In low-resources mode the base class's press handling is bypassed. The focus moves to the
    // control only if neither it nor one of its children has it, so a focused button keeps the
    // focus.
    if (g_bLowResources) {
        QWidget* focus = QApplication::focusWidget();
        if (!(focus == this || isAncestorOf(focus)))
            shell::MoveFocus(this, Qt::MouseFocusReason);
        event->accept();
        return;
    }
    NubraPageObject::mousePressEvent(event);
}

void ChannelObjectView::mouseReleaseEvent(QMouseEvent* event) {
    // The flag is cleared by any left release, even one outside the control, so a later release
    // cannot count as a click without its own press. Whether the click selects or opens the popup
    // was settled by the press point, not by where the release happens.
    const bool click = event->button() == Qt::LeftButton && std::exchange(m_bClickStarted, false);
    // A click that ended on the control (no drag took it) activates it.
    if (click && rect().contains(event->position().toPoint()))
        Activate();
    NubraPageObject::mouseReleaseEvent(event);
}

// --- selection and popups ------------------------------------------------------------

QPoint* ChannelObjectView::PopupPosition() {
    // Callers get a pointer because they also write through it: Activate stores the first
    // placement and OnPopupClosed the last position.
    return g_UniqueChanDlgLocation != 0 ? &g_ptSharedChannelPopup : &m_ptPopup;
}

void ChannelObjectView::Activate() {
    ChannelObjectDbase* channel = Channel();
    if (!channel || !channel->IsOperational())
        return;
    // A selection leaves the popup choice and any open popup untouched.
    if (!m_bPopupRequested) {
        // The back-end answers with the new selection.
        channel->SendSelect();
        return;
    }
    pageobjects::ChannelPopupPlace place;
    place.record = channel;
    place.position = PopupPosition();
    place.ownerRect = QRect(mapToGlobal(QPoint(0, 0)), size());
    // (INT_MAX, INT_MAX) means no popup has been placed yet, so it starts at the control's top
    // right corner. A control at (100, 50) that is 200 wide gives (300, 50). The value is stored
    // at once, so the next opening is no longer a first placement.
    if (*place.position == QPoint(INT_MAX, INT_MAX)) {
        *place.position = QPoint(place.ownerRect.x() + place.ownerRect.width(), place.ownerRect.y());
        place.firstPlacement = true;
    }
    // Choice 0 opens the features popup, 1 and 2 a keypad. A window that is still open is not
    // created a second time.
    if (channel->m_nPopupChoice == 0) {
        if (!m_pFeaturesPopup)
            m_pFeaturesPopup =
                tavro::Link<pageobjects::ChannelFeaturesPopupLink>().CreateFeaturesPopup(place, this);
        return;
    }
    if ((channel->m_nPopupChoice == 1 || channel->m_nPopupChoice == 2) && !m_pKeypad) {
        auto& keypads = tavro::Link<pageobjects::ChannelKeypadLink>();
        const int signalling = channel->GetCurrentSignalingType();
        // The keypad kind follows the channel's current signalling; with any other signalling type
        // no keypad opens.
        if (signalling == CHAN_SIG_MOBILE)
            m_pKeypad = keypads.CreateKeypadMobile(place, this);
        else if (signalling == CHAN_SIG_TREVI)
            m_pKeypad = keypads.CreateKeypadTrevi(place, this);
    }
}

void ChannelObjectView::OnPopupClosed(unsigned flags, qintptr position) {
    ChannelObjectDbase* channel = Channel();
    if (!channel)
        return;
    const bool keypadFlag = (flags & pageobjects::kPopupReopenKeypad) != 0;
    const bool onceFlag = (flags & pageobjects::kPopupReopenKeypadOnce) != 0;
    // The popup choice must be settled before the reopening below, since Activate reads it to pick
    // the window. A features popup closing with the keypad flag sets choice 1, so the keypad opens
    // in its place.
    if (m_pFeaturesPopup) {
        pageobjects::DestroyClosedPopup(m_pFeaturesPopup);
        // The once flag wins when both flags are set.
        if (onceFlag)
            channel->m_nPopupChoice = 2;
        else if (keypadFlag)
            channel->m_nPopupChoice = 1;
    } else if (m_pKeypad) {
        pageobjects::DestroyClosedPopup(m_pKeypad);
        // Choice 2 lasts for one keypad only and falls back to the features popup when it closes.
        // Choice 1 stays until the keypad closes with the keypad flag set.
        if (keypadFlag || channel->m_nPopupChoice == 2)
            channel->m_nPopupChoice = 0;
    }
    // The low 16 bits hold x and the high 16 bits y, both signed, because screens left of or above
    // the primary one have negative coordinates. For example, 0x0032FFF6 gives x = -10 and y = 50.
    const auto word = static_cast<quint32>(position);
    *PopupPosition() = QPoint(static_cast<qint16>(word & 0xFFFF), static_cast<qint16>(word >> 16));

    // Nothing is reopened while the session is ending, even when a flag asks for it; the reopen
    // request is then just dropped at the end.
    if ((m_bReopenPopup || keypadFlag || onceFlag) &&
        !tavro::Link<pageobjects::FrameSessionLink>().IsEndingSession()) {
        m_bPopupRequested = true;
        Activate();
        m_bReopenPopup = false;
        return;
    }
    QWidget* focus = QApplication::focusWidget();
    // The focus returns to the control unless a button already has it or no widget of the
    // application does.
    if (focus && !qobject_cast<QAbstractButton*>(focus))
        shell::MoveFocus(this);
    m_bReopenPopup = false;
}

// --- focus ---------------------------------------------------------------------------

qintptr ChannelObjectView::OnChildKillFocus(qintptr childId, qintptr lParam) {
    const qintptr result = NubraPageObject::OnChildKillFocus(childId, lParam);
    // HeldButton is 0 when nothing is held, so a child id of 0 must be ruled out first or it would
    // match.
    if (childId == 0 || childId != HeldButton())
        return result;
    // A button that loses the focus while held is released, and its release sent.
    for (ChannelUniButton* button : {TransmitButton(), MuteButton(), UpButton(), DownButton()}) {
        if (button && button->controlId() == childId) {
            if (button->OnRelease())
                button->setDown(false);
            break;
        }
    }
    return result;
}

void ChannelObjectView::FocusChild() {
    // Only focus resting on the control itself is passed on; a child that already has it keeps it.
    if (QApplication::focusWidget() != this)
        return;
    raise();
    if (ChannelUniButton* transmit = TransmitButton())
        shell::MoveFocus(transmit);
}

// --- button reports ------------------------------------------------------------------

void ChannelObjectView::OnButtonPressed(int id) {
    raise();
    if (!IsChannelButtonId(id))
        return;
    // Transmit and the mobile radio's scroll keys act while held: the press keys
    // them, and its release (also when the control goes away first) lets them go.
    const bool transmit = id == pageobjects::kChannelTransmitButton;
    // 0 means no scroll key. With the mobile scroll function the up button gives 20 and the down
    // button 21.
    const int scrollKey =
        transmit || id == pageobjects::kChannelMuteButton || UpDownFunction() != UPDOWN_MOBILE_SCROLL
            ? 0
            : (id == pageobjects::kChannelUpButton ? kMobileScrollUpKey : kMobileScrollDownKey);
    // Builds the action for key down (1) or key up (0). It captures plain values and takes the
    // record as an argument, so it does not depend on this view; a null record or one of another
    // type is ignored.
    const auto key = [transmit, scrollKey](int on) {
        return [transmit, scrollKey, on](PageObjectDbase* record) {
            auto* channel = dynamic_cast<ChannelObjectDbase*>(record);
            if (channel && transmit)
                channel->Transmit(on);
            else if (channel && scrollKey != 0)
                channel->SendKey(scrollKey, on);
        };
    };
    // Mute and the other functions have actions that do nothing, but the press is still
    // registered, because OnButtonReleased acts only on a press that EndPress recognises.
    TakePress(id, key(1), key(0));
}

void ChannelObjectView::OnButtonReleased(int id) {
    // A release report of a button other than the held one is stale. The press
    // ends whether or not a record is still bound, or the control (and every page
    // object) would refuse presses from now on; a held transmit or scroll key is
    // released there.
    if (!EndPress(id))
        return;
    ChannelObjectDbase* channel = Channel();
    if (!channel)
        return;
    // Mute and the other up/down functions act once, on the release.
    if (id == pageobjects::kChannelMuteButton) {
        channel->SendMute();
        return;
    }
    // Transmit stops here, as its release action was already handled by ending the press. Mobile
    // scroll likewise reaches the default case below and sends nothing more.
    if (id != pageobjects::kChannelUpButton && id != pageobjects::kChannelDownButton)
        return;
    const bool up = id == pageobjects::kChannelUpButton;
    switch (UpDownFunction()) {
        case UPDOWN_VOLUME:
            up ? VolumeUp() : VolumeDown();
            break;
        case UPDOWN_FREQUENCY:
            StepFrequency(id);
            break;
        case UPDOWN_PRIVATE_LINE:
            StepPrivateLine(id);
            break;
        case UPDOWN_CKR:
            StepCkr(id);
            break;
        case UPDOWN_MODE:
            StepMode(id);
            break;
        case UPDOWN_TALKGROUP:
            StepTalkgroup(id);
            break;
        default:
            break;
    }
}

// --- up/down steps -------------------------------------------------------------------

void ChannelObjectView::VolumeUp() {
    // The direction is given as a button id, the same convention as the dir argument of the other
    // steps.
    if (ChannelObjectDbase* channel = Channel())
        channel->SetVolume(pageobjects::VolumeStep(channel->GetVolume(), pageobjects::kChannelUpButton));
}

void ChannelObjectView::VolumeDown() {
    if (ChannelObjectDbase* channel = Channel())
        channel->SetVolume(pageobjects::VolumeStep(channel->GetVolume(), pageobjects::kChannelDownButton));
}

void ChannelObjectView::StepFrequency(int dir) {
    ChannelObjectDbase* channel = Channel();
    const ChannelInterfaceData* iface = CurrentInterface();
    if (!channel || !iface)
        return;
    // An empty result means there is no value to step to, and nothing is sent. The other steps
    // below follow the same pattern.
    if (const auto value =
            pageobjects::StepFrequencyValue(iface->m_nFrequency, iface->m_nFrequencyCount, dir))
        channel->SendFrequency(*value);
}

void ChannelObjectView::StepPrivateLine(int dir) {
    ChannelObjectDbase* channel = Channel();
    const ChannelInterfaceData* iface = CurrentInterface();
    if (!channel || !iface)
        return;
    // Private lines step by the same rule as frequencies, with their own index and count.
    if (const auto value =
            pageobjects::StepFrequencyValue(iface->m_nPrivateLine, iface->m_nPrivateLineCount, dir))
        channel->SendPrivateLine(*value);
}

void ChannelObjectView::StepTalkgroup(int dir) {
    ChannelObjectDbase* channel = Channel();
    const ChannelInterfaceData* iface = CurrentInterface();
    if (!channel || !iface)
        return;
    // Takes two counts, the interface's and the channel's current one, unlike the frequency step.
    if (const auto value = pageobjects::StepTalkgroupValue(
            iface->m_nCurrentTalkgroup, iface->m_nTalkgroupCount, channel->GetCurrentTalkgroupCount(), dir))
        channel->SendTreviTalkgroup(*value);
}

void ChannelObjectView::StepMode(int dir) {
    ChannelObjectDbase* channel = Channel();
    const ChannelInterfaceData* iface = CurrentInterface();
    if (!channel || !iface)
        return;
    if (const auto value = pageobjects::StepModeValue(iface->m_nMode, iface->m_nDigitalModeKind, dir))
        channel->SendMode(*value);
}

void ChannelObjectView::StepCkr(int dir) {
    ChannelObjectDbase* channel = Channel();
    const ChannelInterfaceData* iface = CurrentInterface();
    if (!channel || !iface)
        return;
    // The step works from the selected key and the interface's key mask rather than from a count.
    if (const auto value = pageobjects::StepCkrValue(iface->m_nSelectedKey, iface->m_nCkrMask, dir))
        channel->SendCkr(*value);
}
