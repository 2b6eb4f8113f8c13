/*
 * Shows a record as a label band over one picture button and turns mouse and Space input into a
 * press, a click and a release. Events for the view and, through an event filter, for the button
 * first pass PreTranslateMessage, which uses the shared g_pageObjectPressState to keep a second
 * input from mixing with a held one. The button's reports then reach OnButtonPressed and
 * OnButtonReleased as window messages, and the click through a Qt signal. UpdateView carries
 * record changes back to label and picture. The speed-dial view replaces the processing with
 * dialling and runs its own press handling for Space.
 */
#include "pageobjects/ui/function_button_page_object.h"

#include "console/console_state.h"
#include "console/function_button_records.h"
#include "console/main_frame_link.h"
#include "console/paging_link.h"
#include "foundation/link.h"
#include "foundation/syserrx.h"
#include "pageobjects/function_button_processing.h"
#include "pageobjects/function_button_rules.h"
#include "pageobjects/pageobjects_globals.h"
#include "pageobjects/ui/metafile_button.h"
#include "pageobjects/ui/page_object_image_store.h"
#include "resources/string_table.h"
#include "shell/page_coordinate_scaler.h"
#include "shell/ui/color_ref.h"
#include "shell/ui/focus_moves.h"
#include "shell/ui/resource_page.h"
#include "shell/window_message.h"

#include <QtGui/QHelpEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QToolTip>

namespace {

constexpr int kButtonCaption = 654;       // "Function Button"
constexpr int kSpeedDialCaption = 196;    // "Speed Dial"
constexpr int kDialInProgressText = 306;  // "Speed Dial already in progress."

// The state field of the record kinds that have one.
template <class... Records>
int StateOf(const PageObjectDbase* record) {
    // The fold over || stops at the first record type that matches; the comma expression makes a
    // match count as true even when its state is 0. With no match the result stays 0.
    int state = 0;
    (void)((dynamic_cast<const Records*>(record)
                ? (state = dynamic_cast<const Records*>(record)->m_nState, true)
                : false) ||
           ...);
    return state;
}

}  // namespace

FunctionButtonPageObject::FunctionButtonPageObject(QWidget* parentPage, int typeCode, int sectionKind,
                                                   HoldOff holdOff)
    : NubraPageObject(parentPage),
      m_nSectionKind(sectionKind),
      m_nBackgroundCol(BUTTON_BACKGROUND_COL),
      m_nTitleCol(BUTTON_TITLE_COL),
      m_nTextCol(BUTTON_TEXT_COL) {
    SetTypeCode(typeCode);
    // Own and None give the button its own ready flag and hold-off; Shared attaches it to the
    // shared transmit lock. None leaves the hold-off value untouched.
    m_pButton = new MetafileButton(holdOff != HoldOff::Shared, this);
    m_pButton->setControlId(kButtonId);
    m_pButton->setText(resources::LoadString(kButtonCaption));
    m_pButton->installEventFilter(this);
    // Mouse moves fix the tool-tip text.
    m_pButton->setMouseTracking(true);
    setMouseTracking(true);
    if (holdOff == HoldOff::Own)
        *m_pButton->m_pHoldOff = kOwnHoldOffMs;
    else if (holdOff == HoldOff::Shared)
        *m_pButton->m_pHoldOff = kSharedHoldOffMs;
    connect(m_pButton, &QAbstractButton::clicked, this, [this] { OnButtonClicked(); });
    m_pButton->show();
    if (ResourcePage* page = Page())
        SetPageName(page);
    else
        UpdateTagText();
    RecalcLayout();
    show();
}

FunctionButtonPageObject::~FunctionButtonPageObject() {
    // Each view counted once on its record is subtracted once.
    if (m_pCounted && m_pCounted == Record() && m_pCounted->m_nViewCount > 0)
        --m_pCounted->m_nViewCount;
    // Left to QWidget, the child would be deleted only after this class's members are gone; here
    // they still exist while the button goes.
    delete m_pButton;
}

void FunctionButtonPageObject::SetColours(int background, int title, int text) {
    m_nBackgroundCol = background;
    m_nTitleCol = title;
    m_nTextCol = text;
    update();
}

void FunctionButtonPageObject::BindCounted(PageObjectDbase* record) {
    if (!record)
        return;
    BindAndCount(record);
    m_pCounted = record;
    UpdateView(255);
}

int FunctionButtonPageObject::RecordState() const {
    const PageObjectDbase* record = Record();
    if (!record)
        return 0;
    if (const auto* supervisory = dynamic_cast<const FBSupervisoryDbase*>(record))
        return supervisory->m_nShownState;
    return StateOf<FBAlertDbase, FBAllMuteDbase, FBBaseIntercomDbase, FBPatchDbase, FBRingDbase,
                   FBMonitorDbase, FBSafetyDbase, FBPhoneIcomDbase, FBAlarmDbase, FBMselTxDbase, FBMselDbase,
                   FBPhoneAssistDbase, FBRadioAssistDbase, FBSpeedDialDb, FBPpAPBDbase, FBHeadSetSplitDb,
                   FBFireAmpMSELDb, FBFireAmpAPBDb, FBPagingDbase, FBPublicAddressDbase, FBFlashDbase,
                   FBHoldDbase, FBReleaseDbase, FBPpMSelDbase>(record);
}

// Another section kind is refused before anything is read. After ReadLayout the view counts itself
// on the record it is bound to; without a record the result is false and nothing is counted.
bool FunctionButtonPageObject::LoadLayout(TextLineReader& file, int sectionKind) {
    if (sectionKind != m_nSectionKind)
        return false;
    ReadLayout(file);
    PageObjectDbase* record = Record();
    if (!record)
        return false;
    ++record->m_nViewCount;
    m_pCounted = record;
    return true;
}

void FunctionButtonPageObject::RecalcLayout() {
    const QSize def = PageCoordinateScaler::GetDefaultObjectSize();
    // Multiplying before dividing keeps the integer fractions: a default of 30 by 25 mm gives 30 *
    // 16 / 12 = 40 and 25 * 16 / 10 = 40, a square. Without a page scaler the millimetre figures
    // are used as pixels.
    QSize size(def.width() * 16 / 12, def.height() * 16 / 10);
    QPoint position = GetLogicalPosition();
    if (g_pPageScaler) {
        g_pPageScaler->MmToPixelsForObject(LayoutZoom(), size);
        g_pPageScaler->MmToPixelsForObject(LayoutZoom(), position);
    }
    setGeometry(QRect(position, size));
    // Taken after setGeometry so that it belongs to the new size; the label is derived from it and
    // the button from both. paintEvent uses the stored rectangles until the next layout.
    m_inner = pageobjects::GdiRect::fromQRect(GetInnerClientRect());
    m_label = pageobjects::FunctionButtonLabelRect(m_inner);
    m_buttonRect = pageobjects::FunctionButtonButtonRect(m_inner, m_label);
    if (m_pButton)
        m_pButton->setGeometry(m_buttonRect.toQRect());
}

void FunctionButtonPageObject::UpdateView(int changeCode) {
    if (changeCode == 3 || changeCode == 255)
        UpdatePicture();
    if (changeCode == 0 || changeCode == 1 || changeCode == 2 || changeCode == 255) {
        if (PageObjectDbase* record = Record()) {
            SetTag(0, record->GetName());
            UpdateTagText();
            if (m_pButton)
                SetChildTagText(m_pButton, 0);
        }
        update();
    }
}

void FunctionButtonPageObject::UpdatePicture() {
    if (!m_pButton)
        return;
    // The types whose picture never changes set it also while unbound.
    const PageObjectDbase* record = Record();
    const auto picture = pageobjects::FunctionButtonPicture(GetTypeCode(), RecordState(), GetObjectId());
    // A picture that is the same for states 0 and 1 counts as independent of the state and may be
    // shown while unbound. Otherwise an unbound view keeps its picture, since its state 0 comes
    // from no record.
    const bool fixed = pageobjects::FunctionButtonPicture(GetTypeCode(), 0, 0) ==
                       pageobjects::FunctionButtonPicture(GetTypeCode(), 1, 0);
    if (!picture || (!record && !fixed))
        return;
    if (const PageObjectImageStore* store = PageObjectImageStore::Instance())
        m_pButton->SetPicture(store->Get(*picture));
}

void FunctionButtonPageObject::paintEvent(QPaintEvent* event) {
    NubraPageObject::paintEvent(event);
    QPainter painter(this);
    painter.fillRect(m_inner.toQRect(), shell::ToQColor(g_ColorSettings[m_nBackgroundCol]));
    painter.fillRect(m_label.toQRect(), shell::ToQColor(g_ColorSettings[m_nTitleCol]));
    DrawLabel(painter, m_label.toQRect());
}

void FunctionButtonPageObject::DrawLabel(QPainter& painter, const QRect& label) {
    if (PageObjectDbase* record = Record()) {
        const QString name = record->GetName();
        if (QFont* font = CreateFittingFont(label, name))
            painter.setFont(*font);
        painter.setPen(shell::ToQColor(g_ColorSettings[m_nTextCol]));
        DrawTextTopCentre(painter, pageobjects::GdiRect::fromQRect(label).topCentre(), name);
    }
}

// The focus moves on only when the view itself holds it, so a call cannot take it from another
// widget.
void FunctionButtonPageObject::FocusChild() {
    if (QApplication::focusWidget() == this && m_pButton)
        shell::MoveFocus(m_pButton);
}

qintptr FunctionButtonPageObject::OnChildKillFocus(qintptr childId, qintptr lParam) {
    const qintptr result = NubraPageObject::OnChildKillFocus(childId, lParam);
    // A button that loses the focus while held is released, so its release is processed.
    if (childId == kButtonId && HeldButton() == kButtonId && m_pButton && m_pButton->OnRelease())
        m_pButton->setDown(false);
    return result;
}

bool FunctionButtonPageObject::event(QEvent* event) {
    if (shell::WindowMessage* message = shell::WindowMessage::from(event)) {
        // The button's reports carry its control id in wParam. The handlers are virtual, so a
        // derived view gives the press its own meaning without touching this dispatch.
        if (message->message() == WM_BUTTONPRESSED) {
            OnButtonPressed(static_cast<int>(message->wParam()));
            message->setResult(0);
            return true;
        }
        if (message->message() == WM_BUTTONRELEASED) {
            OnButtonReleased(static_cast<int>(message->wParam()));
            message->setResult(0);
            return true;
        }
    }
    if (PreTranslateMessage(event))
        return true;
    return NubraPageObject::event(event);
}

bool FunctionButtonPageObject::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_pButton && PreTranslateMessage(event))
        return true;
    return NubraPageObject::eventFilter(watched, event);
}

QString FunctionButtonPageObject::GetToolTipText() const {
    const auto* pp = dynamic_cast<const FBPpMSelDbase*>(Record());
    return pageobjects::FunctionButtonToolTip(GetTypeCode(), Record() != nullptr, GetObjectId(),
                                              pp && pp->m_nSecondFlag != 0);
}

void FunctionButtonPageObject::RefreshToolTipText() {
    if (m_bToolTipFixed)
        m_csToolTip = GetToolTipText();
}

bool FunctionButtonPageObject::PreTranslateMessage(QEvent* event) {
    // A reference to a global value, so a press held elsewhere also blocks input here, and a
    // change made by a handler below is seen at once. 0 means no press; 1 goes with a press by
    // key.
    int& state = g_pageObjectPressState;
    switch (event->type()) {
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
            // The first of these events fixes the text; it then stays until RefreshToolTipText
            // renews it, even if the record changes.
            if (!m_bToolTipFixed) {
                m_bToolTipFixed = true;
                m_csToolTip = GetToolTipText();
            }
            break;
        case QEvent::ToolTip:
            if (g_ShowTooltips != 0 && !m_csToolTip.isEmpty())
                QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), m_csToolTip, this);
            return true;
        default:
            break;
    }
    switch (event->type()) {
        case QEvent::ContextMenu:
            return state != 0;
        case QEvent::KeyPress: {
            if (state != 0)
                return true;
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() != Qt::Key_Space || !m_pButton)
                return false;
            // Auto-repeats are swallowed so that a held key makes a single press.
            if (key->isAutoRepeat())
                return true;
            return OnSpaceDown();
        }
        case QEvent::KeyRelease: {
            auto* key = static_cast<QKeyEvent*>(event);
            // OnSpaceUp runs before the state is read below, because it may end the press and
            // change the state.
            if (key->key() == Qt::Key_Space && !key->isAutoRepeat() && OnSpaceUp())
                return true;
            return state == 2 || key->isAutoRepeat();
        }
        case QEvent::MouseButtonPress:
            return state != 0;
        case QEvent::MouseButtonRelease:
            // A left release is held back only during a key press, since the release of a mouse
            // press must reach the button. Releases of other buttons are held back during any
            // press.
            return static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton ? state == 1 : state != 0;
        default:
            return false;
    }
}

bool FunctionButtonPageObject::OnSpaceDown() {
    // Swallowing the key during the hold-off keeps BeginKeyPress from marking a press that the
    // button would refuse. PreTranslateMessage has already checked that the button exists.
    if (*m_pButton->m_pReadyFlag == 0)
        return true;
    BeginKeyPress();  // the button reports the press itself
    return false;
}

bool FunctionButtonPageObject::OnSpaceUp() {
    // The key goes on to the button, whose own release ends the press.
    return false;
}

void FunctionButtonPageObject::OnButtonPressed(int id) {
    if (id != kButtonId)
        return;
    // The release goes out also when the view goes away while it is held.
    TakeFunctionButtonPress(kButtonId);
}

void FunctionButtonPageObject::OnButtonReleased(int id) {
    if (id == kButtonId)
        EndPress(kButtonId);
}

void FunctionButtonPageObject::OnButtonClicked() {
    FunctionButtonProcessing(GetTypeCode(), FunctionButtonProcessing::Clicked, GetObjectId()).Process();
}

FBSpeedDialView::FBSpeedDialView(QWidget* parentPage)
    : FunctionButtonPageObject(parentPage, kTypeCode, kSectionKind, HoldOff::Own),
      m_timers([this](unsigned id) { OnTimer(id); }) {
    Button()->setText(resources::LoadString(kSpeedDialCaption));
    // The space key runs the view's own press and release; the button only
    // pushes and clicks, whatever its hold-off says.
    Button()->m_bPlainKeyPush = true;
    SetColours(SPD_BTN_BACKGROUND_COL, SPD_BTN_TITLE_COL, SPD_BTN_TEXT_COL);
}

FBSpeedDialView::FBSpeedDialView(QWidget* parentPage, PageObjectDbase* record) : FBSpeedDialView(parentPage) {
    BindCounted(record);
}

// Points into the record, so a write through it changes the record itself. Null while unbound or
// bound to another kind of record; each caller checks.
int* FBSpeedDialView::State() {
    auto* record = dynamic_cast<FBSpeedDialDb*>(Record());
    return record ? &record->m_nState : nullptr;
}

QString FBSpeedDialView::GetToolTipText() const {
    QString text = resources::LoadString(kSpeedDialCaption);
    if (const PageObjectDbase* record = Record())
        text += QStringLiteral(": ") + record->GetName();
    return text;
}

void FBSpeedDialView::UpdatePicture() {
    const int* state = State();
    MetafileButton* button = Button();
    if (!state || !button)
        return;
    const auto picture = pageobjects::FunctionButtonPicture(kTypeCode, *state, GetObjectId());
    if (!picture)
        return;
    if (const PageObjectImageStore* store = PageObjectImageStore::Instance())
        button->SetPicture(store->Get(*picture));
    switch (*state) {
        case 0:
            button->setEnabled(true);
            break;
        case 1:
            // The focus leaves first: a disabled widget cannot keep it, and Qt would otherwise
            // choose where it goes.
            MoveFocusToNext(button);
            button->setEnabled(false);
            break;
        case 2:
            button->setEnabled(true);
            m_timers.SetTimer(kErrorTimer, kErrorMs);
            break;
        default:
            break;
    }
}

void FBSpeedDialView::OnTimer(unsigned id) {
    if (id != kErrorTimer)
        return;
    m_timers.KillTimer(kErrorTimer);
    if (int* state = State()) {
        *state = 0;
        UpdatePicture();
    }
}

void FBSpeedDialView::OnButtonPressed(int id) {
    // Only marks the button as held, so that HeldButton and EndPress work; the two empty arguments
    // leave no processing to run, as dialling belongs to the click.
    if (id == kButtonId)
        TakePress(kButtonId, {}, {});
}

void FBSpeedDialView::OnButtonReleased(int id) {
    if (id == kButtonId)
        EndPress(kButtonId);
}

qintptr FBSpeedDialView::OnChildKillFocus(qintptr childId, qintptr lParam) {
    // Read before the base call, which may end the press and change both values.
    const bool heldByKey = childId == kButtonId && HeldButton() == kButtonId && g_pageObjectPressState == 1;
    const qintptr result = FunctionButtonPageObject::OnChildKillFocus(childId, lParam);
    // A press of the space key never reached the button's own press handling:
    // the view lets it go itself.
    if (heldByKey && HeldButton() == kButtonId)
        OnButtonReleased(kButtonId);
    return result;
}

// The view's own press and release run at once; the key then goes on to the
// button, whose release of it is the click that dials.
bool FBSpeedDialView::OnSpaceDown() {
    // Unlike in the base class, no ready flag is tested, which matches m_bPlainKeyPush: the
    // hold-off does not apply to the key.
    BeginKeyPress();
    OnButtonPressed(kButtonId);
    return false;
}

bool FBSpeedDialView::OnSpaceUp() {
    // The view's release comes before the button sees the key-up, so the press has ended by the
    // time the click dials.
    OnButtonReleased(kButtonId);
    return false;
}

void FBSpeedDialView::UpdateView(int changeCode) {
    FunctionButtonPageObject::UpdateView(changeCode);
    // The tool tip names the button: it follows a rename.
    if (changeCode == 1 || changeCode == 2 || changeCode == 255)
        RefreshToolTipText();
}

void FBSpeedDialView::OnButtonClicked() {
    int* state = State();
    auto* dialog = tavro::InstalledLink<console::SpeedDialLink>();
    if (!state || !dialog)
        return;
    // A click during a dial in progress is an error and dials nothing. The state must be 2 before
    // UpdatePicture, which reads it to choose the picture and start the timer.
    if (dialog->IsDialInProgress()) {
        *state = 2;
        UpdatePicture();
        tavro::Link<console::StatusBarLink>().SetMessageString(resources::LoadString(kDialInProgressText));
        return;
    }
    int row = 0;
    int tab = 0;
    // FindButton fills row and tab; when it finds no entry for this button, nothing is dialled.
    if (dialog->FindButton(GetObjectId(), row, tab))
        dialog->DialEntry(row, tab);
}
