/*
 * Shows the call director as a push-to-talk button, two indicators and a name, and keeps them in
 * step with a CallDirDb record. Both constructors run CreateWindows, which makes the child windows
 * first, then binds the record and lays everything out. RecalcLayout fills m_rects, which
 * painting, partial updates and tool tips share. UpdateView takes a change code and either
 * invalidates a rectangle for paintEvent or gives a child a new picture. Input reaches m_input
 * through event and eventFilter, and comes back as OnButtonPressed and OnButtonReleased.
 */
#include "pageobjects/ui/call_dir_view.h"

#include "console/console_state.h"
#include "console/function_button_records.h"
#include "console/resource_types.h"
#include "console/view_refresh.h"
#include "foundation/syserrx.h"
#include "pageobjects/channel_view_rules.h"  // kNoPicture
#include "pageobjects/pageobjects_globals.h"
#include "pageobjects/ui/indicator_static.h"
#include "pageobjects/ui/metafile_button.h"
#include "pageobjects/ui/page_object_image_store.h"
#include "resources/string_table.h"
#include "shell/page_coordinate_scaler.h"
#include "shell/ui/color_ref.h"
#include "shell/ui/focus_moves.h"
#include "shell/ui/resource_page.h"
#include "shell/window_message.h"

#include <QtGui/QPainter>
#include <QtGui/QRegion>

using pageobjects::GdiRect;

// The header spells the code as a plain 163, so the build stops here if it ever differs from
// RT_CALL_DIRECTOR.
static_assert(CallDirView::kTypeCode == RT_CALL_DIRECTOR);
// The call-director message sends its codes under the record side's names.
static_assert(int(pageobjects::CALLDIR_UPD_PATCH) == int(console::kUpdFrame));
static_assert(int(pageobjects::CALLDIR_UPD_OFF_HOOK) == int(console::kUpdBackground));
static_assert(int(pageobjects::CALLDIR_UPD_PICTURE) == int(console::kUpdLineState));

// Starts without a record; LoadLayout can bind one later.
CallDirView::CallDirView(QWidget* parentPage) : NubraPageObject(parentPage) {
    CreateWindows(nullptr);
}

CallDirView::CallDirView(QWidget* parentPage, CallDirDb* record) : NubraPageObject(parentPage) {
    CreateWindows(record);
}

CallDirView::~CallDirView() {
    // Deleted here, while m_input and the other members still exist. Left to the QWidget base, the
    // button would go only after them. The indicators do go that way, as Qt children.
    delete m_pButton;
    m_pButton = nullptr;
    // The test against zero keeps the view count from going negative.
    if (PageObjectDbase* record = Record(); record && record->m_nViewCount > 0)
        --record->m_nViewCount;
}

void CallDirView::CreateWindows(CallDirDb* record) {
    // Qt does not clear the background of an opaque widget, so paintEvent has to cover the whole
    // area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    SetTypeCode(kTypeCode);
    auto* button = new MetafileButton(true, this);
    button->setText(resources::LoadString(pageobjects::kCallDirCaption));
    // The press, release and focus handlers compare against this id and ignore other children.
    button->setControlId(kButtonId);
    *button->m_pHoldOff = kButtonHoldOffMs;
    // Sends the button's events through eventFilter, and from there to m_input, before the button
    // sees them.
    button->installEventFilter(this);
    button->show();
    m_pButton = button;
    // The upper indicator first, then the lower one.
    m_statics[pageobjects::kCallDirRectOffHookIndicator] = new IndicatorStatic(this);  // created hidden
    m_statics[pageobjects::kCallDirRectPatchIndicator] = new IndicatorStatic(this);
    // Both indicators must exist by now, because RecalcLayout moves them without a null check.
    BindAndCount(record);
    RecalcLayout();
    ShowWithTags();
}

// Null when nothing is bound or the record is of another type, so callers have to test the result.
CallDirDb* CallDirView::Director() const {
    return dynamic_cast<CallDirDb*>(Record());
}

bool CallDirView::LoadLayout(TextLineReader& file, int sectionKind) {
    // Another section kind is refused before anything is read from the file.
    if (sectionKind != kSectionKind)
        return false;
    return ReadCountedLayout(file);
}

void CallDirView::RecalcLayout() {
    const QSize def = PageCoordinateScaler::GetDefaultObjectSize();
    // Scales from a default object of 12 by 10 mm: 12 * 24 / 12 and 10 * 24 / 10 both give 24.
    // Multiplying first keeps the integer division from cutting the factor 2.4 down to 2.
    QSize size(def.width() * pageobjects::kCallDirSizeMm / 12,
               def.height() * pageobjects::kCallDirSizeMm / 10);
    QPoint position = GetLogicalPosition();
    // Without a scaler the size and position are used unconverted.
    if (TAVRO_VERIFY(g_pPageScaler)) {
        g_pPageScaler->MmToPixelsForObject(PageZoom(), size);
        g_pPageScaler->MmToPixelsForObject(PageZoom(), position);
    }
    // The new size has to be set before the inner rectangle is asked for, since the layout is
    // built from it.
    setGeometry(QRect(position, size));
    m_rects = pageobjects::CallDirLayout(GdiRect::fromQRect(GetInnerClientRect()));
    if (m_pButton)
        m_pButton->setGeometry(m_rects[pageobjects::kCallDirRectButton].toQRect());
    // The indicators use the same indexes, 0 and 1, in m_statics and in the layout rectangles.
    for (int n = 0; n < 2; ++n)
        m_statics[static_cast<std::size_t>(n)]->setGeometry(m_rects[static_cast<std::size_t>(n)].toQRect());
    update();
}

void CallDirView::UpdateView(int changeCode) {
    using namespace pageobjects;
    switch (changeCode) {
        case CALLDIR_UPD_PATCH:
            UpdatePatchIndicator();
            break;
        case CALLDIR_UPD_OFF_HOOK:
            UpdateOffHookIndicator();
            break;
        case CALLDIR_UPD_TITLE:
            // Both title bands are painted in one colour, so one rectangle around the two is
            // repainted.
            update(m_rects[kCallDirRectTitle].toQRect().united(m_rects[kCallDirRectSecondBand].toQRect()));
            break;
        case CALLDIR_UPD_LABEL:
            update(m_rects[kCallDirRectLabel].toQRect());
            break;
        case CALLDIR_UPD_PICTURE:
            UpdatePicture();
            break;
        case CALLDIR_UPD_ALL:
            // update() covers only what paintEvent draws; the pictures belong to child widgets and
            // are set separately.
            update();
            UpdatePicture();
            UpdatePatchIndicator();
            UpdateOffHookIndicator();
            break;
        default:
            break;
    }
}

void CallDirView::UpdatePicture() {
    const CallDirDb* director = Director();
    if (!director || !m_pButton)
        return;
    // A transmit state may yield no picture, in which case the button keeps the one it has.
    if (const pageobjects::PictureChange picture =
            pageobjects::CallDirButtonPicture(director->TransmitState()))
        if (const PageObjectImageStore* store = PageObjectImageStore::Instance())
            m_pButton->SetPicture(store->Get(*picture));
}

void CallDirView::UpdatePatchIndicator() {
    if (const CallDirDb* director = Director())
        SetIndicator(pageobjects::kCallDirRectPatchIndicator,
                     pageobjects::CallDirPatchIndicator(director->PatchMembership()));
}

void CallDirView::UpdateOffHookIndicator() {
    if (const CallDirDb* director = Director())
        SetIndicator(pageobjects::kCallDirRectOffHookIndicator,
                     pageobjects::CallDirOffHookIndicator(director->OffHookFlag()));
}

void CallDirView::SetIndicator(int n, PageObjectPictureId picture) {
    IndicatorStatic* indicator = m_statics[static_cast<std::size_t>(n)];
    if (!indicator)
        return;
    if (picture == pageobjects::kNoPicture) {
        indicator->hide();
    } else {
        // The picture is set before the indicator is shown, so it does not appear with the
        // previous one.
        if (const PageObjectImageStore* store = PageObjectImageStore::Instance())
            indicator->SetPicture(store->Get(picture));
        indicator->show();
    }
    update();  // the background around the indicators
}

void CallDirView::OnButtonPressed(int controlId) {
    if (controlId != kButtonId)
        return;
    // The release goes out also when the view goes away while it is held.
    TakeFunctionButtonPress(kButtonId);
}

void CallDirView::OnButtonReleased(int controlId) {
    if (controlId == kButtonId)
        EndPress(kButtonId);
}

void CallDirView::ForgetPress() {
    // Both the base class and m_input keep track of a press, so both have to forget it.
    NubraPageObject::ForgetPress();
    m_input.Forget();
}

void CallDirView::FocusChild() {
    // Passes the focus on only if the view itself has it, so it is not taken from another control.
    if (m_pButton && hasFocus())
        shell::MoveFocus(m_pButton);
}

qintptr CallDirView::OnChildKillFocus(qintptr childId, qintptr lParam) {
    const qintptr result = NubraPageObject::OnChildKillFocus(childId, lParam);
    // A held button that loses the focus is let go: the transmission ends.
    if (childId == kButtonId && m_pButton && HeldButton() == kButtonId) {
        // The button is released first, then m_input drops its hold. The HeldButton test above
        // keeps an ordinary focus change from doing either.
        m_pButton->OnRelease();
        m_input.LetGo(m_pButton);
    }
    return result;
}

QString CallDirView::ToolTipAt(const QPoint& point) const {
    const bool overButton = m_pButton && m_pButton->geometry().contains(point);
    if (overButton || m_rects[pageobjects::kCallDirRectTitle].toQRect().contains(point))
        return resources::LoadString(pageobjects::kCallDirCaption);
    return {};
}

bool CallDirView::event(QEvent* event) {
    if (m_input.ViewEvent(event))
        return true;
    if (event->type() == QEvent::ToolTip)
        return AnswerToolTip(event, this);
    return NubraPageObject::event(event);
}

bool CallDirView::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_pButton)
        return NubraPageObject::eventFilter(watched, event);
    if (event->type() == QEvent::ToolTip)
        return AnswerToolTip(event, m_pButton);
    // A true result stops the event here, so the button does not get it.
    return m_input.ButtonEvent(m_pButton, event);
}

void CallDirView::paintEvent(QPaintEvent*) {
    using namespace pageobjects;
    QPainter painter(this);
    DrawFocusFrame(painter);
    FillAroundIndicators(painter, m_rects[kCallDirRectInner].toQRect(), m_statics,
                         shell::ToQColor(g_ColorSettings[BUTTON_BACKGROUND_COL]));
    const QColor title = shell::ToQColor(g_ColorSettings[BUTTON_TITLE_COL]);
    painter.fillRect(m_rects[kCallDirRectTitle].toQRect(), title);
    painter.fillRect(m_rects[kCallDirRectSecondBand].toQRect(), title);
    QString name;
    if (GetObjectName(name)) {
        // The tag is refreshed while painting, so a title change that merely invalidates the bands
        // updates it too.
        SetTag(0, name);
        UpdateTagText();
        if (m_pButton)
            SetChildTagText(m_pButton, 0);
        const QRect label = m_rects[kCallDirRectLabel].toQRect();
        // If no fitting font comes back, the painter's own font stays in use.
        if (QFont* font = CreateFittingFont(label, name))
            painter.setFont(*font);
        painter.setPen(shell::ToQColor(g_ColorSettings[BUTTON_TEXT_COL]));
        painter.drawText(label, Qt::AlignHCenter | Qt::AlignTop, name);
    }
}
