/*
 * Shows telephone and intercom lines as a button with two indicators, and sends a command when the
 * button is clicked. The shared base does the layout, painting and dispatch of change codes, while
 * the two line kinds supply the pictures, tool tips and click actions through virtual methods. The
 * telephone also owns a keypad popup. A click or key only notes the wish for it in m_bPopup, and
 * Activate opens it if the call is up; the popup reports its closing by a message, on which the
 * view destroys it and remembers its position.
 */
#include "pageobjects/ui/line_object_view.h"

#include "console/console_state.h"
#include "console/line_records.h"
#include "console/msg.h"
#include "console/resource_types.h"
#include "console/view_refresh.h"
#include "foundation/link.h"
#include "foundation/syserrx.h"
#include "pageobjects/channel_view_rules.h"  // kNoPicture
#include "pageobjects/pageobjects_globals.h"
#include "pageobjects/ui/indicator_static.h"
#include "pageobjects/ui/line_keypad_link.h"
#include "pageobjects/ui/metafile_button.h"
#include "pageobjects/ui/page_object_image_store.h"
#include "resources/string_table.h"
#include "shell/logs_links.h"
#include "shell/page_coordinate_scaler.h"
#include "shell/ui/color_ref.h"
#include "shell/ui/focus_moves.h"
#include "shell/ui/resource_page.h"
#include "shell/window_message.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtGui/QRegion>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>

using pageobjects::GdiRect;
using pageobjects::kNoPicture;

// The type codes of the views and of the records must agree; a mismatch stops the build.
static_assert(TelephoneObjectView::kTypeCode == RT_PHONE_LINE);
static_assert(IntercomObjectView::kTypeCode == RT_ICOM_LINE);
// The record side sends the line codes under its own names.
static_assert(int(pageobjects::LINE_UPD_PATCH) == int(console::kUpdFrame));
static_assert(int(pageobjects::LINE_UPD_STATUS) == int(console::kUpdBackground));
static_assert(int(pageobjects::LINE_UPD_INFO_TEXT) == int(console::kUpdLineCallerId));
static_assert(int(pageobjects::LINE_UPD_PICTURE) == int(console::kUpdLineState));
static_assert(int(pageobjects::LINE_UPD_KEYPAD_KEYS) == int(console::kUpdLineButtons));
static_assert(int(pageobjects::LINE_UPD_KEYPAD_NUMBER) == int(console::kUpdLineDigits));

namespace {}  // namespace

// --- the shared part -------------------------------------------------------------------

LineObjectView::LineObjectView(QWidget* parentPage, PageObjectDbase* record, int typeCode)
    : NubraPageObject(parentPage) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    SetTypeCode(typeCode);
    BindAndCount(record);
}

// The button is deleted while this class's members still exist, because its events run through
// eventFilter here.
LineObjectView::~LineObjectView() {
    if (PageObjectDbase* record = Record(); record && record->m_nViewCount > 0)
        --record->m_nViewCount;
    delete m_pButton;
    m_pButton = nullptr;
}

// Called from the constructors of the derived classes, not from the base constructor: RecalcLayout
// is virtual, and during base construction the telephone's own version would not be reached.
void LineObjectView::CreateWindows() {
    auto* button = new MetafileButton(true, this);
    button->setText(resources::LoadString(pageobjects::kLineCaption));
    button->setControlId(kButtonId);
    *button->m_pHoldOff = kButtonHoldOffMs;
    button->installEventFilter(this);
    connect(button, &QAbstractButton::clicked, this, [this] { OnLineButton(); });
    button->show();
    m_pButton = button;
    // Both indicators must exist before RecalcLayout, since Relayout uses them without a null
    // check.
    for (IndicatorStatic*& indicator : m_statics)
        indicator = new IndicatorStatic(this);  // created hidden
    RecalcLayout();
    ShowWithTags();
}

// The section numbers of both line kinds pass this shared check; the result of the counted read is
// then the answer.
bool LineObjectView::LoadLayout(TextLineReader& file, int sectionKind) {
    if (sectionKind != TelephoneObjectView::kSectionKind && sectionKind != IntercomObjectView::kSectionKind)
        return false;
    return ReadCountedLayout(file);
}

void LineObjectView::RecalcLayout() {
    Relayout(pageobjects::LineViewWidthMm(false, false), false);
}

// Lays out a view of the given width in millimetres and a fixed height of 24. The geometry is set
// before the parts are computed, because LineLayout works on the client rectangle of the resized
// view.
void LineObjectView::Relayout(int widthMm, bool wide) {
    QSize size(widthMm, 24);
    QPoint position = GetLogicalPosition();
    if (TAVRO_VERIFY(g_pPageScaler)) {
        g_pPageScaler->MmToPixelsForObject(PageZoom(), size);
        g_pPageScaler->MmToPixelsForObject(PageZoom(), position);
    }
    setGeometry(QRect(position, size));
    m_rects = pageobjects::LineLayout(GdiRect::fromQRect(GetInnerClientRect()), wide);
    if (m_pButton)
        m_pButton->setGeometry(m_rects[pageobjects::kLineRectButton].toQRect());
    for (int n = 0; n < 2; ++n)
        m_statics[static_cast<std::size_t>(n)]->setGeometry(m_rects[static_cast<std::size_t>(n)].toQRect());
    update();
}

void LineObjectView::UpdateView(int changeCode) {
    using namespace pageobjects;
    switch (changeCode) {
        case LINE_UPD_PATCH:
            UpdatePatchIndicator();
            break;
        case LINE_UPD_STATUS:
            UpdateStatusIndicator();
            break;
        case LINE_UPD_TITLE:
        case LINE_UPD_LABEL:
        case LINE_UPD_INFO_TEXT:
            update();
            break;
        case LINE_UPD_PICTURE:
            UpdatePicture();
            break;
        case LINE_UPD_KEYPAD_KEYS:
            UpdateKeypadKeys();
            break;
        case LINE_UPD_KEYPAD_NUMBER:
            UpdateKeypadNumber();
            break;
        case LINE_UPD_ALL:
            // The layout comes first, so that the pictures appear in rectangles that match the
            // current settings.
            RecalcLayout();
            UpdatePicture();
            UpdatePatchIndicator();
            UpdateStatusIndicator();
            break;
        default:
            break;
    }
}

void LineObjectView::FocusChild() {
    if (m_pButton && hasFocus())
        shell::MoveFocus(m_pButton);
}

// A change has three outcomes: no value leaves the button as it is, kNoPicture empties it, and any
// other value is looked up in the picture store.
void LineObjectView::SetButtonPicture(const pageobjects::PictureChange& picture) {
    if (m_pButton && picture)
        m_pButton->SetPicture(*picture == kNoPicture ? pageobjects::Picture() : StorePicture(*picture));
}

// Slot 0 is the patch indicator and slot 1 the status indicator. As with the button, no value
// changes nothing, but kNoPicture hides the indicator instead of emptying it.
void LineObjectView::SetIndicator(int n, const pageobjects::PictureChange& picture) {
    IndicatorStatic* indicator = m_statics[static_cast<std::size_t>(n)];
    if (!indicator || !picture)
        return;
    if (*picture == kNoPicture) {
        indicator->hide();
    } else {
        indicator->SetPicture(StorePicture(*picture));
        indicator->show();
    }
    update();  // the background around the indicators
}

void LineObjectView::LogPress() const {
    QString name;
    GetObjectName(name);
    tavro::Link<shell::ConsoleLogLink>().Log(name, QString());
}

// True keeps the event from the button. A new press is refused while g_pageObjectPressState is
// anything but 0, whereas a release is refused only at 1. With state 2, for example, a press is
// dropped but a release still gets through.
bool LineObjectView::FilterPress(QEvent* event) const {
    switch (event->type()) {
        case QEvent::MouseButtonPress:
            return g_pageObjectPressState != 0;
        case QEvent::MouseButtonRelease:
            // A key holds a button: its mouse release is not ours.
            return g_pageObjectPressState == 1;
        default:
            return false;
    }
}

bool LineObjectView::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip)
        return AnswerToolTip(event, this);
    return NubraPageObject::event(event);
}

bool LineObjectView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_pButton) {
        // The press filter runs before the base class, so a refused press has no effect there
        // either.
        if (FilterPress(event))
            return true;
        if (event->type() == QEvent::ToolTip)
            return AnswerToolTip(event, m_pButton);
    }
    return NubraPageObject::eventFilter(watched, event);
}

void LineObjectView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    FillAroundIndicators(painter, m_rects[pageobjects::kLineRectInner].toQRect(), m_statics,
                         shell::ToQColor(g_ColorSettings[LINE_BACKGROUND_COL]));
    painter.fillRect(m_rects[pageobjects::kLineRectTitle].toQRect(),
                     shell::ToQColor(g_ColorSettings[LINE_TITLE_COL]));
    QString name;
    // Without a name neither the caption nor the information text is drawn, and the tags keep
    // their former texts.
    if (GetObjectName(name)) {
        SetTag(0, name);
        const QString info = InfoText();
        SetTag(1, info);
        UpdateTagText();
        if (m_pButton)
            SetChildTagText(m_pButton, 0);
        painter.setPen(shell::ToQColor(g_ColorSettings[LINE_TEXT_COL]));
        const QRect label = m_rects[pageobjects::kLineRectLabel].toQRect();
        if (QFont* font = CreateFittingFont(label, name))
            painter.setFont(*font);
        DrawTextTopCentre(painter, m_rects[pageobjects::kLineRectLabel].topCentre(), name);
        const QRect infoRect = m_rects[pageobjects::kLineRectInfo].toQRect();
        if (!info.isEmpty() && !infoRect.isEmpty()) {
            // If no fitting font is returned, the text is drawn in the font already set for the
            // name.
            if (QFont* font = CreateFittingFont(infoRect, info))
                painter.setFont(*font);
            DrawTextTopCentre(painter, m_rects[pageobjects::kLineRectInfo].topCentre(), info);
        }
    }
    DrawFocusFrame(painter);
}

// --- the intercom ----------------------------------------------------------------------

IntercomObjectView::IntercomObjectView(QWidget* parentPage) : LineObjectView(parentPage, nullptr, kTypeCode) {
    CreateWindows();
}

IntercomObjectView::IntercomObjectView(QWidget* parentPage, IntercomObjectDbase* record)
    : LineObjectView(parentPage, record, kTypeCode) {
    CreateWindows();
    SetActivatedByClick(true);
}

IntercomObjectDbase* IntercomObjectView::Line() const {
    return dynamic_cast<IntercomObjectDbase*>(Record());
}

void IntercomObjectView::UpdatePicture() {
    if (const IntercomObjectDbase* line = Line())
        SetButtonPicture(pageobjects::IntercomButtonPicture(line->m_nLineState));
}

void IntercomObjectView::UpdateStatusIndicator() {
    if (const IntercomObjectDbase* line = Line())
        SetIndicator(1, pageobjects::IntercomStatusIndicator(line->m_nLineState));
}

QString IntercomObjectView::ToolTipAt(const QPoint& point) const {
    const bool overButton = m_pButton && m_pButton->geometry().contains(point);
    if (overButton || m_rects[pageobjects::kLineRectTitle].toQRect().contains(point))
        return resources::LoadString(pageobjects::kIntercomToolTip);
    return {};
}

// Ignores the click unless a line is bound and present. The message carries one byte, the low
// eight bits of the line id.
void IntercomObjectView::OnLineButton() {
    const IntercomObjectDbase* line = Line();
    if (!line || line->IsPresent() != 1)
        return;
    Msg(PCCOP_INTERCOM_SELECT, QByteArray(1, static_cast<char>(line->m_nId & 0xFF))).Send();
    LogPress();
}

// --- the telephone ---------------------------------------------------------------------

TelephoneObjectView::TelephoneObjectView(QWidget* parentPage)
    : LineObjectView(parentPage, nullptr, kTypeCode) {
    CreateWindows();
    SetActivatedByClick(true);  // a click below the title band opens the keypad of a call
}

TelephoneObjectView::TelephoneObjectView(QWidget* parentPage, TelephoneObjectDbase* record)
    : LineObjectView(parentPage, record, kTypeCode) {
    CreateWindows();
    SetActivatedByClick(true);
}

// Runs before the base destructor, so an open keypad is gone before the button and the record
// count. Deleting is harmless when no keypad is open, as the pointer is then null.
TelephoneObjectView::~TelephoneObjectView() {
    delete m_pKeypad.data();
}

TelephoneObjectDbase* TelephoneObjectView::Line() const {
    return dynamic_cast<TelephoneObjectDbase*>(Record());
}

// Read anew at each layout, so a changed setting takes effect with the next RecalcLayout.
bool TelephoneObjectView::Wide() const {
    return g_EnlargedPhoneIndArea != 0;
}

void TelephoneObjectView::RecalcLayout() {
    Relayout(pageobjects::LineViewWidthMm(true, Wide()), Wide());
}

QString TelephoneObjectView::InfoText() const {
    const TelephoneObjectDbase* line = Line();
    return line ? line->m_csCallerId : QString();
}

// Also steers the keypad. A line that is present, not failed and in a call goes to Activate, which
// opens the keypad if it was asked for. Any other state closes the keypad and drops a pending
// request, so an old wish cannot open it for a later call.
void TelephoneObjectView::UpdatePicture() {
    const TelephoneObjectDbase* line = Line();
    if (!line)
        return;
    const bool failed = line->m_nLineOption != 0;
    const int state = line->m_nLineState;
    SetButtonPicture(pageobjects::TelephoneButtonPicture(line->IsPresent() == 1, failed, state));
    if (line->IsPresent() == 1 && !failed && state == pageobjects::kLineCallUp) {
        Activate();
    } else {
        CloseKeypad();
        m_bPopup = false;
    }
}

void TelephoneObjectView::UpdatePatchIndicator() {
    if (const TelephoneObjectDbase* line = Line())
        SetIndicator(0, pageobjects::PatchIndicator(line->m_nCallMode));
}

void TelephoneObjectView::UpdateStatusIndicator() {
    if (const TelephoneObjectDbase* line = Line())
        SetIndicator(
            1, pageobjects::TelephoneStatusIndicator(line->m_nLineState, line->m_nOtherConsoleState1 != 0,
                                                     line->m_nOtherConsoleState2 != 0));
}

// The keypad is refreshed only while it is open.
void TelephoneObjectView::UpdateKeypadKeys() {
    if (m_pKeypad)
        tavro::Link<pageobjects::LineKeypadLink>().UpdateFunctionKeys(m_pKeypad);
}

void TelephoneObjectView::UpdateKeypadNumber() {
    if (m_pKeypad)
        tavro::Link<pageobjects::LineKeypadLink>().UpdateNumberDisplay(m_pKeypad);
}

// The areas are tested in order: button, title band, then the part below the title. The last one
// has a tip only during a call, when a click there can open the keypad.
QString TelephoneObjectView::ToolTipAt(const QPoint& point) const {
    if (m_pButton && m_pButton->geometry().contains(point)) {
        const TelephoneObjectDbase* line = Line();
        return resources::LoadString(line ? pageobjects::TelephoneButtonToolTip(line->m_nLineState)
                                          : pageobjects::kTelephoneToolTip);
    }
    const GdiRect& title = m_rects[pageobjects::kLineRectTitle];
    if (title.toQRect().contains(point))
        return resources::LoadString(pageobjects::kTelephoneToolTip);
    const TelephoneObjectDbase* line = Line();
    const GdiRect& inner = m_rects[pageobjects::kLineRectInner];
    // Spans the full inner width from the bottom of the title band to the bottom of the view; the
    // button's part of it was already answered above.
    const GdiRect lower{inner.left, title.bottom, inner.right, inner.bottom};
    if (line && m_pButton && line->m_nLineState == pageobjects::kLineCallUp &&
        lower.toQRect().contains(point))
        return resources::LoadString(pageobjects::kOpenKeypadToolTip);
    return {};
}

void TelephoneObjectView::OnLineButton() {
    const TelephoneObjectDbase* line = Line();
    if (!line || line->IsPresent() != 1 || line->m_nLineOption != 0)
        return;
    // A click on an idle line asks for the keypad in advance. It opens later, when UpdatePicture
    // finds the call up and runs Activate.
    if (line->m_nLineState == pageobjects::kLineIdle)
        m_bPopup = true;
    // Four bytes with the low byte of the line id in the third and zeros elsewhere: id 5 gives 00
    // 00 05 00.
    QByteArray payload(4, '\0');
    payload[2] = static_cast<char>(line->m_nId & 0xFF);
    Msg(PCCOP_TELEPHONE, payload).Send();
    LogPress();
}

// The setting selects one position shared by the telephone views or one kept by this view. Both
// reading and storing go through here, so they use the same place.
QPoint* TelephoneObjectView::PopupPosition() {
    return g_UniquePhoneDlgLocation != 0 ? &g_ptSharedPhonePopup : &m_ptPopup;
}

// Opens the keypad only if it was asked for and the line is in a call. The request is used up in
// either case, so a later call needs a new one.
void TelephoneObjectView::Activate() {
    TelephoneObjectDbase* line = Line();
    if (m_bPopup && line && line->m_nLineState == pageobjects::kLineCallUp) {
        const QRect window(mapToGlobal(QPoint(0, 0)), size());
        QPoint* position = PopupPosition();
        bool first = false;
        // INT_MAX in both coordinates marks a position not chosen yet. The keypad is then put
        // directly right of the view: a view at x 100 and 80 wide has right() 179, so the keypad
        // starts at 180, level with the view's top.
        if (*position == QPoint(INT_MAX, INT_MAX)) {
            *position = QPoint(window.right() + 1, window.top());
            first = true;
        }
        // A keypad already open is kept, so a repeated request does not create a second one.
        if (!m_pKeypad)
            m_pKeypad = tavro::Link<pageobjects::LineKeypadLink>().OpenLineKeypad(line, position, window,
                                                                                  first, this);
    }
    m_bPopup = false;
}

// Only asks the window to close. It is deleted in OnPopupClosed, when its closing message arrives.
void TelephoneObjectView::CloseKeypad() {
    if (m_pKeypad)
        m_pKeypad->close();
}

// Destroys the keypad and keeps its last position for the next opening. The focus is looked at
// after the deletion, so a button inside the keypad no longer counts; the view takes the focus
// unless some other button has it.
void TelephoneObjectView::OnPopupClosed(qintptr position) {
    delete m_pKeypad.data();
    m_pKeypad = nullptr;
    // Left is in the low 16 bits and top in the next 16, both signed, because screens left of or
    // above the main one have negative coordinates. A position of 0x0064FFF6 gives left -10 and
    // top 100.
    const auto left = static_cast<std::int16_t>(position & 0xFFFF);
    const auto top = static_cast<std::int16_t>((position >> 16) & 0xFFFF);
    *PopupPosition() = QPoint(left, top);
    if (!qobject_cast<QAbstractButton*>(QApplication::focusWidget()))
        shell::MoveFocus(this);
}

// The closing message is answered before the base class sees it. A context menu request or
// Shift+F10 asks for the keypad and counts as handled even if no call is up and nothing opens.
bool TelephoneObjectView::event(QEvent* event) {
    if (shell::WindowMessage* message = shell::WindowMessage::from(event)) {
        if (message->message() == WM_POPUPCLOSED) {
            OnPopupClosed(message->lParam());
            message->setResult(0);
            return true;
        }
    }
    if (event->type() == QEvent::ContextMenu) {
        m_bPopup = true;
        Activate();
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_F10 && (key->modifiers() & Qt::ShiftModifier)) {
            m_bPopup = true;
            Activate();
            return true;
        }
    }
    return LineObjectView::event(event);
}

bool TelephoneObjectView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_pButton && (event->type() == QEvent::KeyPress || event->type() == QEvent::ContextMenu)) {
        // Shift+F10 and the context-menu key on the button ask for the keypad too.
        auto* key = event->type() == QEvent::KeyPress ? static_cast<QKeyEvent*>(event) : nullptr;
        // No key means a context menu event, which needs no further test. Other keys fall through
        // to the shared filter and so to the button.
        if (!key || (key->key() == Qt::Key_F10 && (key->modifiers() & Qt::ShiftModifier))) {
            m_bPopup = true;
            Activate();
            return true;
        }
    }
    return LineObjectView::eventFilter(watched, event);
}

// Only notes the wish for the keypad; Activate acts on it. Qt also passes a double click here by
// default, and its second press must not ask again. A press on the title band makes no request
// either.
void TelephoneObjectView::mousePressEvent(QMouseEvent* event) {
    if (event->type() != QEvent::MouseButtonDblClick &&
        !m_rects[pageobjects::kLineRectTitle].toQRect().contains(event->position().toPoint()))
        m_bPopup = true;
    // Short of resources, a click only focuses the view: no drag starts.
    if (g_bLowResources && event->button() == Qt::LeftButton) {
        QWidget* focus = QApplication::focusWidget();
        // The focus stays where it is if the view or one of its children already has it.
        if (!(focus == this || isAncestorOf(focus)))
            shell::MoveFocus(this, Qt::MouseFocusReason);
        // Returning here skips the press handling of the base class.
        event->accept();
        return;
    }
    NubraPageObject::mousePressEvent(event);
}
