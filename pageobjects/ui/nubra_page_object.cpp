#include "pageobjects/ui/nubra_page_object.h"

#include "console/console_state.h"
#include "console/page_object_dbase.h"
#include "foundation/link.h"
#include "pageobjects/focus_frame.h"
#include "pageobjects/function_button_processing.h"
#include "pageobjects/pageobjects_globals.h"
#include "pageobjects/ui/channel_popups.h"
#include "pageobjects/ui/gen_cbutton.h"
#include "pageobjects/ui/indicator_static.h"
#include "shell/config_sections.h"
#include "shell/ui/focus_moves.h"
#include "shell/ui/resource_page.h"
#include "shell/window_message.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QToolTip>

#include <algorithm>
#include <utility>

namespace {

constexpr int kUnboundCategory = 8;

// The view that last set the shared press state (to 1 or 2); null once a release
// returned it to 0. A view that goes away returns the state to 0 only when it is
// still the one that set it.
NubraPageObject* g_pPressStateHolder = nullptr;

QWidget* mainWindow() {
    return qobject_cast<QWidget*>(shell::MainWindowTarget());
}

void focusMainWindowOrNothing() {
    if (QWidget* main = mainWindow())
        shell::MoveFocus(main);
    else if (QWidget* focus = QApplication::focusWidget())
        focus->clearFocus();
}

bool takesTabFocus(const QWidget* w) {
    return w->isWindow() == false && w->isEnabled() && w->isVisible() && (w->focusPolicy() & Qt::TabFocus);
}

// Titles and accessible names are set only when they change: every status message
// redraws its views, and setting either sends events and accessibility updates.
void SetTagText(QWidget* widget, const QString& text) {
    if (widget->windowTitle() != text)
        widget->setWindowTitle(text);
    if (widget->accessibleName() != text)
        widget->setAccessibleName(text);
}

}  // namespace

NubraPageObject::NubraPageObject(QWidget* parent) : PageObject(parent) {
    g_pageObjectPressState = 0;
    g_pPressStateHolder = nullptr;
    // Let go without its button's release (hidden, disabled, the session ended): the press
    // state back to 0 when this view set it, and the buttons forget the press.
    m_held.SetOnLetGo([this] {
        EndSharedPress();
        ForgetPress();
    });
}

NubraPageObject::~NubraPageObject() {
    // The subclass's buttons are gone already: only the press state and the release,
    // which needs only the record.
    EndSharedPress();
    m_held.SetOnLetGo({});
    m_held.LetGo();
    BindRecord(nullptr);
}

// --- the shared press ----------------------------------------------------------------

int NubraPageObject::HeldButton() const {
    return m_held.IsHeld() ? m_held.HeldId() : 0;
}

bool NubraPageObject::IsAway() const {
    return m_bHidden || !isEnabled() || tavro::Link<pageobjects::FrameSessionLink>().IsEndingSession();
}

void NubraPageObject::BeginKeyPress() {
    g_pageObjectPressState = 1;
    g_pPressStateHolder = this;
}

bool NubraPageObject::TakePress(int controlId, const ReleaseAction& press, ReleaseAction release,
                                SharedPress shared) {
    if (IsAway())
        return false;
    if (HeldButton() != 0 && HeldButton() != controlId)
        EndPress(HeldButton());
    if (press)
        press(m_pRecord);
    m_bHeldShared = shared == SharedPress::Yes;
    if (m_bHeldShared && g_pageObjectPressState == 0) {
        g_pageObjectPressState = 2;
        g_pPressStateHolder = this;
    }
    m_held.Take(controlId, [this, release = std::move(release)] {
        if (release)
            release(m_pRecord);
    });
    return true;
}

bool NubraPageObject::TakeFunctionButtonPress(int controlId) {
    const int type = GetTypeCode();
    const int number = GetObjectId();
    return TakePress(
        controlId,
        [type, number](PageObjectDbase*) {
            FunctionButtonProcessing(type, FunctionButtonProcessing::Pressed, number).Process();
        },
        [type, number](PageObjectDbase*) {
            FunctionButtonProcessing(type, FunctionButtonProcessing::Released, number).Process();
        });
}

bool NubraPageObject::EndPress(int controlId) {
    if (controlId == 0 || controlId != HeldButton())
        return false;
    // A press another view took since a view's construction reset the state stands.
    if (m_bHeldShared && (g_pPressStateHolder == this || g_pPressStateHolder == nullptr)) {
        g_pageObjectPressState = 0;
        g_pPressStateHolder = nullptr;
    }
    return m_held.End(controlId);
}

void NubraPageObject::LetGoOfPress() {
    if (m_held.LetGo())
        return;
    // A Space press whose report has not come yet: nothing is held, the state is ended
    // and the buttons forget the key.
    if (g_pPressStateHolder == this) {
        EndSharedPress();
        ForgetPress();
    }
}

void NubraPageObject::EndSharedPress() {
    if (g_pPressStateHolder != this)
        return;
    g_pageObjectPressState = 0;
    g_pPressStateHolder = nullptr;
}

void NubraPageObject::ForgetPress() {
    for (gen_cbutton* button : findChildren<gen_cbutton*>())
        button->ForgetPress();
}

void NubraPageObject::hideEvent(QHideEvent* event) {
    m_bHidden = true;
    LetGoOfPress();
    PageObject::hideEvent(event);
}

void NubraPageObject::showEvent(QShowEvent* event) {
    m_bHidden = false;
    PageObject::showEvent(event);
}

void NubraPageObject::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange && !isEnabled())
        LetGoOfPress();
    PageObject::changeEvent(event);
}

void NubraPageObject::BindAndCount(PageObjectDbase* record) {
    if (!record)
        return;
    BindRecord(record);
    ++record->m_nViewCount;
}

void NubraPageObject::ShowWithTags() {
    if (ResourcePage* page = Page())
        SetPageName(page);
    else
        UpdateTagText();
    show();
}

void NubraPageObject::BindRecord(PageObjectDbase* record) {
    m_pRecord = record;
    if (!m_pRecord)
        return;
    const bool moved = m_nObjectType != m_pRecord->GetTypeCode() || m_nObjectId != m_pRecord->GetId();
    m_nObjectType = m_pRecord->GetTypeCode();
    m_nObjectId = m_pRecord->GetId();
    // The page finds its objects by the record they were placed for.
    if (moved) {
        if (auto* page = qobject_cast<ResourcePage*>(parentWidget()); page && page->HasObject(this))
            page->ObjectPlacementChanged();
    }
}

bool NubraPageObject::LoadLayout(TextLineReader& file, int sectionId) {
    Q_UNUSED(file);
    Q_UNUSED(sectionId);
    return false;
}

void NubraPageObject::ReadLayout(TextLineReader& file) {
    pageobjects::Placement placement;
    PageObjectDbase* record = pageobjects::ReadPlacement(file, m_nTypeCode, &placement);
    BindRecord(record);
    if (!record)
        return;
    SetLogicalPosition(placement.positionMm);
    UpdateView(255);
}

QString NubraPageObject::SectionName() const {
    return shell::PageObjectSectionName(SectionId());
}

void NubraPageObject::WriteLayout(TextLineWriter& file) {
    const QString name = SectionName();
    if (name.isEmpty())
        return;
    pageobjects::WritePlacement(file, QStringLiteral("[DB_%1_0 - %2]\n").arg(name).arg(SectionId()),
                                {GetObjectId(), GetLogicalPosition()});
}

void NubraPageObject::SetPageName(ResourcePage* page) {
    if (!page)
        return;
    m_csTags[6] = page->GetName();
    UpdateTagText();
}

int NubraPageObject::GetObjectCategory() const {
    return m_pRecord ? m_pRecord->GetCategory() : kUnboundCategory;
}

bool NubraPageObject::GetObjectName(QString& name) const {
    if (!m_pRecord)
        return false;
    name = m_pRecord->GetName();
    return true;
}

void NubraPageObject::UpdateTagText() {
    SetTagText(this, pageobjects::ViewTagText(m_csTags));
}

void NubraPageObject::SetChildTagText(QWidget* child, int buttonKind) {
    if (child)
        SetTagText(child, pageobjects::ChildTagText(m_csTags, buttonKind));
}

QRect NubraPageObject::GetInnerClientRect() const {
    return pageobjects::InnerClientRect(size());
}

bool NubraPageObject::HasFocusInside() const {
    const QWidget* focus = QApplication::focusWidget();
    return focus && (focus == this || isAncestorOf(focus));
}

void NubraPageObject::DrawFocusFrame(QPainter& painter) const {
    const QPalette& pal = palette();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const pageobjects::FrameSegment& s : pageobjects::FocusFrameSegments(size(), HasFocusInside())) {
        QColor colour;
        switch (s.colour) {
            case pageobjects::FrameColour::Highlight:
                colour = pal.color(QPalette::Light);
                break;
            case pageobjects::FrameColour::Light:
                colour = pal.color(QPalette::Midlight);
                break;
            case pageobjects::FrameColour::DarkShadow:
                colour = pal.color(QPalette::Shadow);
                break;
            case pageobjects::FrameColour::Shadow:
                colour = pal.color(QPalette::Dark);
                break;
        }
        painter.setPen(QPen(colour, 1));
        painter.drawLine(s.from, s.to);
    }
    painter.restore();
}

void NubraPageObject::paintEvent(QPaintEvent* event) {
    PageObject::paintEvent(event);
    QPainter painter(this);
    DrawFocusFrame(painter);
}

void NubraPageObject::OnSetFocusHandling() {
    if (auto* page = qobject_cast<ResourcePage*>(parentWidget()))
        page->SetFocusObject(this);
    update();
    FocusChild();
}

void NubraPageObject::OnKillFocusHandling() {
    update();
    FocusChild();
}

void NubraPageObject::focusInEvent(QFocusEvent* event) {
    PageObject::focusInEvent(event);
    OnSetFocusHandling();
}

void NubraPageObject::focusOutEvent(QFocusEvent* event) {
    PageObject::focusOutEvent(event);
    OnKillFocusHandling();
}

qintptr NubraPageObject::OnChildKillFocus(qintptr childId, qintptr lParam) {
    Q_UNUSED(childId);
    Q_UNUSED(lParam);
    // The focus has already moved on when a child reports losing it.
    QWidget* focus = QApplication::focusWidget();
    if (!(focus && isAncestorOf(focus)))
        OnKillFocusHandling();
    return 0;
}

qintptr NubraPageObject::OnChildSetFocus(qintptr childId, qintptr lParam) {
    Q_UNUSED(childId);
    Q_UNUSED(lParam);
    if (QApplication::focusWidget() != this)
        OnSetFocusHandling();
    return 0;
}

bool NubraPageObject::event(QEvent* event) {
    if (shell::WindowMessage* message = shell::WindowMessage::from(event)) {
        switch (message->message()) {
            case WM_CHILDSETFOCUS:
                message->setResult(OnChildSetFocus(message->wParam(), message->lParam()));
                return true;
            case WM_CHILDKILLFOCUS:
                message->setResult(OnChildKillFocus(message->wParam(), message->lParam()));
                return true;
            default:
                break;
        }
    }
    return PageObject::event(event);
}

QFont* NubraPageObject::CreateFittingFont(const QRect& rect, const QString& text) {
    // Bold Arial (antialiased, variable pitch, swiss) as high as the rectangle,
    // three fifths as wide.
    const int height = rect.height();
    QFont base(QStringLiteral("Arial"));
    base.setStyleHint(QFont::SansSerif, QFont::PreferAntialias);
    base.setFixedPitch(false);
    base.setWeight(QFont::Bold);
    LogicalFontSize logical{height * 3 / 5, height};

    auto font = std::make_unique<QFont>(base);
    if (!CreateFontIndirect(base, logical, font.get()))
        *font = base;
    if (!text.isEmpty()) {
        bool firstPass = true;
        bool again = true;
        while (again) {
            again = false;
            LogicalFontSize fitted = logical;
            const bool fits = ShrinkFontToFit(*font, text, true, rect.size(), &fitted);
            // A width below 1 would mean the font's natural width, the widest of all.
            if (!fits)
                logical.width = std::max(1, fitted.width);
            if (logical.width <= 6 && firstPass) {
                // Too narrow in bold: try once more in normal weight.
                base.setWeight(QFont::Normal);
                again = true;
            }
            firstPass = false;
            if (!fits || logical.width <= 6) {
                if (!CreateFontIndirect(base, logical, font.get()))
                    *font = base;
            }
        }
        // The rectangle's height is the character cell's, and where even the
        // narrowest font is too wide (or the font cannot be narrowed) a smaller
        // one keeps the text inside the rectangle.
        const auto fits = [&rect, &text](const QFont& candidate) {
            const QFontMetrics metrics(candidate);
            return metrics.height() <= rect.height() && metrics.horizontalAdvance(text) <= rect.width();
        };
        while (font->pixelSize() > 1 && !fits(*font))
            font->setPixelSize(font->pixelSize() - 1);
    }
    SetObjectFont(std::move(font));
    return ObjectFont();
}

void NubraPageObject::DrawTextTopCentre(QPainter& painter, QPoint topCentre, const QString& text) {
    const QFontMetrics metrics = painter.fontMetrics();
    painter.drawText(
        QPoint(topCentre.x() - metrics.horizontalAdvance(text) / 2, topCentre.y() + metrics.ascent()), text);
}

void NubraPageObject::MoveFocusToNext(QWidget* child) {
    if (!child) {
        focusMainWindowOrNothing();
        return;
    }
    QWidget* focus = QApplication::focusWidget();
    if (focus && focus != child)
        return;

    QWidget* start = child;
    QWidget* main = mainWindow();
    for (int guard = 0; start && guard < 64; ++guard) {
        QWidget* parent = start->parentWidget();
        if (!parent)
            break;
        const QList<QWidget*> siblings = parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        const qsizetype at = siblings.indexOf(start);
        for (qsizetype step = 1; at >= 0 && step < siblings.size(); ++step) {
            QWidget* candidate = siblings.at((at + step) % siblings.size());
            if (takesTabFocus(candidate)) {
                shell::MoveFocus(candidate, Qt::TabFocusReason);
                return;
            }
        }
        // Back at the start: continue two levels up.
        QWidget* up = parent->parentWidget();
        if (!up)
            break;
        if (up == main) {
            shell::MoveFocus(up);
            return;
        }
        start = up;
    }
    focusMainWindowOrNothing();
}

void NubraPageObject::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    QWidget* focus = QApplication::focusWidget();
    if (!(focus == this || isAncestorOf(focus)))
        shell::MoveFocus(this, Qt::MouseFocusReason);
    // The second press of a double click is no click of its own: the first one was.
    if (event->type() == QEvent::MouseButtonDblClick)
        m_clickFrom.reset();
    else
        m_clickFrom = event->position().toPoint();
    if (m_bDragEnabled)
        ArmDrag(event->position().toPoint());
    event->accept();
}

void NubraPageObject::mouseMoveEvent(QMouseEvent* event) {
    // Moved past the drag distance, the press became a drag, whose drop activates the view:
    // its release is no click, also where it ends back at the press.
    if (m_clickFrom &&
        (event->position().toPoint() - *m_clickFrom).manhattanLength() >= QApplication::startDragDistance())
        m_clickFrom.reset();
    PageObject::mouseMoveEvent(event);
}

void NubraPageObject::mouseReleaseEvent(QMouseEvent* event) {
    const std::optional<QPoint> from =
        event->button() == Qt::LeftButton ? std::exchange(m_clickFrom, std::nullopt) : std::nullopt;
    PageObject::mouseReleaseEvent(event);
    const QPoint at = event->position().toPoint();
    if (m_bActivatedByClick && from && rect().contains(at) &&
        (at - *from).manhattanLength() < QApplication::startDragDistance())
        Activate();
}

QString NubraPageObject::ToolTipAt(const QPoint&) const {
    return {};
}

bool NubraPageObject::AnswerToolTip(QEvent* event, QWidget* over) {
    auto* help = static_cast<QHelpEvent*>(event);
    const QPoint point = over == this ? help->pos() : over->mapTo(this, help->pos());
    const QString text = g_ShowTooltips != 0 ? ToolTipAt(point) : QString();
    if (text.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), text, over);
    return true;
}

bool NubraPageObject::ReadCountedLayout(TextLineReader& file) {
    ReadLayout(file);
    if (!m_pRecord)
        return false;
    ++m_pRecord->m_nViewCount;
    return true;
}

void NubraPageObject::FillAroundIndicators(QPainter& painter, const QRect& inner,
                                           std::span<IndicatorStatic* const> indicators,
                                           const QColor& colour) {
    QRegion area(inner);
    for (IndicatorStatic* indicator : indicators)
        if (indicator && indicator->isVisible())
            area -= QRegion(indicator->geometry());
    painter.setClipRegion(area);
    painter.fillRect(inner, colour);
    painter.setClipping(false);
}
