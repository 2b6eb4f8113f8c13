/*
 * Shows one general input/output point of the console and turns presses of its push button into
 * output commands. A record, given at construction or named by the layout section, decides through
 * its point kind how large the view is and where its parts lie; later change codes refresh the
 * parts they name. Button events pass through the press helper, which calls back into the view.
 * Views count themselves on the record, and a global count follows the records that have at least
 * one view, so a count taken must be given back at destruction.
 */
#include "pageobjects/ui/general_io_object_view.h"

#include "console/console_state.h"
#include "console/io_records.h"
#include "console/msg.h"
#include "console/resource_types.h"
#include "foundation/syserrx.h"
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

static_assert(GeneralIOObjectView::kTypeCode == RT_GENERAL_IO);

namespace {}  // namespace

GeneralIOObjectView::GeneralIOObjectView(QWidget* parentPage) : NubraPageObject(parentPage) {
    Initialize(nullptr);
}

GeneralIOObjectView::GeneralIOObjectView(QWidget* parentPage, GeneralIOObjectDbase* record)
    : NubraPageObject(parentPage) {
    Initialize(record);
}

// The button is deleted here, while the members its event filter uses still exist; left to the
// QWidget destructor, it would go after them. The global count drops only with the record's last
// view: with two views of one point, the first destruction takes 2 to 1 and leaves it alone, the
// second takes 1 to 0 and lowers it.
GeneralIOObjectView::~GeneralIOObjectView() {
    delete m_pButton;
    m_pButton = nullptr;
    if (PageObjectDbase* record = Record(); record && record->m_nViewCount > 0) {
        if (--record->m_nViewCount == 0 && g_shownGeneralIoCount > 0)
            --g_shownGeneralIoCount;
    }
}

void GeneralIOObjectView::Initialize(GeneralIOObjectDbase* record) {
    // Qt does not clear the background before painting, so paintEvent has to fill it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    SetTypeCode(kTypeCode);
    auto* button = new MetafileButton(true, this);
    button->setText(resources::LoadString(pageobjects::kGeneralIoCaption));
    button->setControlId(kButtonId);
    *button->m_pHoldOff = kButtonHoldOffMs;
    button->installEventFilter(this);
    // Without a record the button keeps this empty rectangle until LoadLayout binds a point and
    // lays the view out.
    button->setGeometry(QRect());
    button->show();
    m_pButton = button;
    // The indicators are made when they first show a picture: most points of a
    // large console are outputs that never show one.
    if (record) {
        BindRecord(record);
        CountOn(record);
        LayoutForKind(*record);
    }
    ShowWithTags();
}

// The record enters the global count on its first view only, so the test has to come before the
// increment.
void GeneralIOObjectView::CountOn(PageObjectDbase* record) {
    if (record->m_nViewCount == 0)
        ++g_shownGeneralIoCount;
    ++record->m_nViewCount;
}

// Null when no record is bound or when the bound record is of another type.
GeneralIOObjectDbase* GeneralIOObjectView::Point() const {
    return dynamic_cast<GeneralIOObjectDbase*>(Record());
}

bool GeneralIOObjectView::LoadLayout(TextLineReader& file, int sectionKind) {
    if (sectionKind != kSectionKind)
        return false;
    ReadLayout(file);
    GeneralIOObjectDbase* point = Point();
    if (!point)
        return false;
    LayoutForKind(*point);
    // Decided before CountOn raises the counts. A point that already has a view adds nothing to
    // the shown total, so a further view of it is accepted even at the limit.
    const bool accepted = g_shownGeneralIoCount < pageobjects::kMaxShownGeneralIo || point->m_nViewCount > 0;
    // A refused view is counted too, because the destructor takes the count back without knowing
    // the verdict.
    CountOn(point);
    return accepted;
}

void GeneralIOObjectView::RecalcLayout() {
    if (const GeneralIOObjectDbase* point = Point())
        LayoutForKind(*point);
}

void GeneralIOObjectView::LayoutForKind(const GeneralIOObjectDbase& point) {
    const int kind = point.m_nPointKind;
    // A kind out of range leaves the geometry and rectangles of the previous layout in place.
    if (kind < 0 || kind > pageobjects::kMaxPointKind)
        return;
    QSize size(24, pageobjects::GeneralIoHeightMm(kind));
    QPoint position = GetLogicalPosition();
    if (TAVRO_VERIFY(g_pPageScaler)) {
        g_pPageScaler->MmToPixelsForObject(PageZoom(), size);
        g_pPageScaler->MmToPixelsForObject(PageZoom(), position);
    }
    // The view is resized before its parts are computed, because they derive from its client
    // rectangle in pixels.
    setGeometry(QRect(position, size));
    m_rects = pageobjects::GeneralIoLayout(kind, GdiRect::fromQRect(GetInnerClientRect()));
    if (m_pButton)
        m_pButton->setGeometry(m_rects[pageobjects::kGenIoRectButton].toQRect());
    // Entries 0 and 1 of the layout are the indicator slots, so one index serves both arrays. An
    // indicator not yet created takes its rectangle in UpdateIndicator.
    for (std::size_t n = 0; n < m_statics.size(); ++n) {
        if (m_statics[n])
            m_statics[n]->setGeometry(m_rects[n].toQRect());
    }
    update();
}

void GeneralIOObjectView::UpdateView(int changeCode) {
    using namespace pageobjects;
    switch (changeCode) {
        case GENIO_UPD_FIRST_INDICATOR:
            UpdateIndicator(0);
            break;
        case GENIO_UPD_SECOND_INDICATOR:
            UpdateIndicator(1);
            break;
        case GENIO_UPD_TITLE:
        case GENIO_UPD_LABEL:
            update();
            break;
        case GENIO_UPD_BUTTON:
            UpdateButton();
            break;
        case GENIO_UPD_KIND:
            // The tool tips follow the kind through ToolTipAt.
            RecalcLayout();
            UpdateButton();
            // The indicators come after the new layout, since one created here is placed from
            // m_rects.
            UpdateIndicator(0);
            UpdateIndicator(1);
            repaint();
            break;
        case GENIO_UPD_ALL:
            update();
            UpdateButton();
            UpdateIndicator(0);
            UpdateIndicator(1);
            break;
        default:
            break;
    }
}

void GeneralIOObjectView::UpdateButton() {
    const GeneralIOObjectDbase* point = Point();
    if (!point || !m_pButton)
        return;
    const pageobjects::ShownPicture picture = pageobjects::GeneralIoButtonPicture(*point);
    if (picture) {
        m_pButton->SetPicture(StorePicture(*picture));
        m_pButton->show();
    } else {
        m_pButton->hide();
    }
}

void GeneralIOObjectView::UpdateIndicator(int n) {
    const GeneralIOObjectDbase* point = Point();
    if (!point)
        return;
    const auto slot = static_cast<std::size_t>(n);
    // A reference to the array slot, so that an indicator created below is stored in the view.
    IndicatorStatic*& indicator = m_statics[slot];
    const pageobjects::ShownPicture picture =
        n == 0 ? pageobjects::GeneralIoFirstIndicator(*point) : pageobjects::GeneralIoSecondIndicator(*point);
    if (picture) {
        if (!indicator) {
            indicator = new IndicatorStatic(this);  // created hidden
            // The slot between the title band and the button is far wider than
            // high: the square pictures keep their shape there.
            indicator->SetKeepProportions(true);
            indicator->setGeometry(m_rects[slot].toQRect());
        }
        indicator->SetPicture(StorePicture(*picture));
        indicator->show();
    } else if (indicator) {
        indicator->hide();
    }
    update();
}

// Sends nothing for a null record, one of another type, or an id outside the point table; the id
// has to be checked before it indexes that table. The rules may also yield no payload for a point,
// and then no message goes out.
void GeneralIOObjectView::SendOutput(const PageObjectDbase* record, bool pressed) {
    const auto* point = dynamic_cast<const GeneralIOObjectDbase*>(record);
    if (!point || point->m_nElementFlags[2] != 0 || point->m_nId >= kGeneralIoPointCount)
        return;
    if (const std::optional<QByteArray> payload =
            pageobjects::GeneralIoOutputPayload(g_generalIoPoints[point->m_nId], pressed))
        Msg(PCCOP_GENERAL_IO, *payload).Send();
}

void GeneralIOObjectView::OnButtonPressed(int controlId) {
    if (controlId != kButtonId)
        return;
    // The output is released also when the view goes away while it is held.
    TakePress(
        kButtonId, [](PageObjectDbase* record) { SendOutput(record, true); },
        [](PageObjectDbase* record) { SendOutput(record, false); });
}

void GeneralIOObjectView::OnButtonReleased(int controlId) {
    if (controlId == kButtonId)
        EndPress(kButtonId);
}

void GeneralIOObjectView::ForgetPress() {
    NubraPageObject::ForgetPress();
    m_input.Forget();
}

void GeneralIOObjectView::FocusChild() {
    if (m_pButton && hasFocus())
        shell::MoveFocus(m_pButton);
}

// The base class handles the focus change first, and its result is returned whatever happens to
// the button. The release is made only if this button is the held one, so a plain focus change
// sends no output command.
qintptr GeneralIOObjectView::OnChildKillFocus(qintptr childId, qintptr lParam) {
    const qintptr result = NubraPageObject::OnChildKillFocus(childId, lParam);
    // A held button that loses the focus is let go.
    if (childId == kButtonId && m_pButton && HeldButton() == kButtonId) {
        m_pButton->OnRelease();
        m_input.LetGo(m_pButton);
    }
    return result;
}

// The first tool whose area contains the point wins. Tool 0 is the button, tool 1 the title band,
// and higher ids map to the layout entries from 0 on: id 3 gives m_rects[1], the second indicator.
// A hidden button gets an empty rectangle, which contains no point.
QString GeneralIOObjectView::ToolTipAt(const QPoint& point) const {
    const GeneralIOObjectDbase* record = Point();
    if (!record)
        return {};
    for (const pageobjects::GeneralIoTool& tool : pageobjects::GeneralIoTools(record->m_nPointKind)) {
        QRect area;
        switch (tool.toolId) {
            case 0:
                area = m_pButton && m_pButton->isVisible() ? m_pButton->geometry() : QRect();
                break;
            case 1:
                area = m_rects[pageobjects::kGenIoRectTitle].toQRect();
                break;
            default:
                area = m_rects[static_cast<std::size_t>(tool.toolId - 2)].toQRect();
                break;
        }
        if (area.contains(point))
            return resources::LoadString(tool.stringId);
    }
    return {};
}

bool GeneralIOObjectView::event(QEvent* event) {
    // The press helper sees each event first; what it consumes reaches neither the tool tips nor
    // the base class.
    if (m_input.ViewEvent(event))
        return true;
    if (event->type() == QEvent::ToolTip)
        return AnswerToolTip(event, this);
    return NubraPageObject::event(event);
}

bool GeneralIOObjectView::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_pButton)
        return NubraPageObject::eventFilter(watched, event);
    if (event->type() == QEvent::ToolTip)
        return AnswerToolTip(event, m_pButton);
    // The helper's answer decides whether the button still gets the event: true stops it here.
    return m_input.ButtonEvent(m_pButton, event);
}

void GeneralIOObjectView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    FillAroundIndicators(painter, m_rects[pageobjects::kGenIoRectInner].toQRect(), m_statics,
                         shell::ToQColor(g_ColorSettings[GENIO_BACKGROUND_COL]));
    painter.fillRect(m_rects[pageobjects::kGenIoRectTitle].toQRect(),
                     shell::ToQColor(g_ColorSettings[GENIO_TITLE_COL]));
    QString name;
    if (GetObjectName(name)) {
        painter.setPen(shell::ToQColor(g_ColorSettings[GENIO_TEXT_COL]));
        const QRect label = m_rects[pageobjects::kGenIoRectLabel].toQRect();
        if (QFont* font = CreateFittingFont(label, name))
            painter.setFont(*font);
        DrawTextTopCentre(painter, m_rects[pageobjects::kGenIoRectLabel].topCentre(), name);
        // The tag texts are renewed while painting, so a changed name reaches them with the
        // update() that redraws it.
        SetTag(0, name);
        UpdateTagText();
        if (m_pButton)
            SetChildTagText(m_pButton, 0);
    }
    DrawFocusFrame(painter);
}
