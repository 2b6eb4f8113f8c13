#include "pageobjects/ui/fire_amp_object_view.h"

#include "console/console_state.h"
#include "console/io_records.h"
#include "console/msg.h"
#include "console/resource_types.h"
#include "foundation/syserrx.h"
#include "pageobjects/channel_view_rules.h"  // kNoPicture
#include "pageobjects/ui/indicator_static.h"
#include "pageobjects/ui/page_object_image_store.h"
#include "shell/page_coordinate_scaler.h"
#include "shell/ui/color_ref.h"
#include "shell/ui/resource_page.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtGui/QRegion>

using pageobjects::GdiRect;

static_assert(FireAmpObjectView::kTypeCode == RT_FIRE_AMP);

FireAmpObjectView::FireAmpObjectView(QWidget* parentPage) : NubraPageObject(parentPage) {
    Initialize(nullptr);
}

FireAmpObjectView::FireAmpObjectView(QWidget* parentPage, FireAmpObjectDbase* record)
    : NubraPageObject(parentPage) {
    Initialize(record);
}

FireAmpObjectView::~FireAmpObjectView() {
    if (PageObjectDbase* record = Record(); record && record->m_nViewCount > 0)
        --record->m_nViewCount;
}

void FireAmpObjectView::Initialize(FireAmpObjectDbase* record) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    SetTypeCode(kTypeCode);
    SetActivatedByClick(true);  // a click selects or unselects the amplifier, as Enter does
    for (IndicatorStatic*& indicator : m_statics)
        indicator = new IndicatorStatic(this);  // created hidden
    BindAndCount(record);
    if (record)
        RecalcLayout();
    ShowWithTags();
}

FireAmpObjectDbase* FireAmpObjectView::Amplifier() const {
    return dynamic_cast<FireAmpObjectDbase*>(Record());
}

bool FireAmpObjectView::LoadLayout(TextLineReader& file, int sectionKind) {
    if (sectionKind != kSectionKind)
        return false;
    return ReadCountedLayout(file);
}

void FireAmpObjectView::RecalcLayout() {
    if (!Amplifier())
        return;
    QSize size(pageobjects::kFireAmpWidthMm, pageobjects::kFireAmpHeightMm);
    QPoint position = GetLogicalPosition();
    if (TAVRO_VERIFY(g_pPageScaler)) {
        g_pPageScaler->MmToPixelsForObject(PageZoom(), size);
        g_pPageScaler->MmToPixelsForObject(PageZoom(), position);
    }
    setGeometry(QRect(position, size));
    m_rects = pageobjects::FireAmpLayout(GdiRect::fromQRect(GetInnerClientRect()));
    for (int n = 0; n < 3; ++n)
        m_statics[static_cast<std::size_t>(n)]->setGeometry(m_rects[static_cast<std::size_t>(n)].toQRect());
    update();
}

void FireAmpObjectView::UpdateView(int changeCode) {
    if (!Amplifier())
        return;
    using namespace pageobjects;
    switch (changeCode) {
        case FIREAMP_UPD_FIRST_INDICATOR:
        case FIREAMP_UPD_SECOND_INDICATOR:
        case FIREAMP_UPD_THIRD_INDICATOR:
            UpdateIndicator(changeCode);
            break;
        case FIREAMP_UPD_TITLE:
            update(m_rects[kFireAmpRectInner].toQRect());
            break;
        case FIREAMP_UPD_ALL:
            RecalcLayout();
            for (int n = 0; n < 3; ++n)
                UpdateIndicator(n);
            update();
            break;
        default:
            break;
    }
}

void FireAmpObjectView::UpdateIndicator(int n) {
    const FireAmpObjectDbase* amp = Amplifier();
    IndicatorStatic* indicator = m_statics[static_cast<std::size_t>(n)];
    if (!amp || !indicator)
        return;
    const pageobjects::PictureChange picture = pageobjects::FireAmpIndicator(*amp, n);
    if (!picture)
        return;
    if (*picture == pageobjects::kNoPicture) {
        indicator->hide();
    } else {
        if (const PageObjectImageStore* store = PageObjectImageStore::Instance())
            indicator->SetPicture(store->Get(*picture));
        indicator->show();
    }
    update();  // the background around the indicators
}

void FireAmpObjectView::Activate() {
    const FireAmpObjectDbase* amp = Amplifier();
    if (!amp)
        return;
    if (const std::optional<QByteArray> payload = pageobjects::FireAmpSelectPayload(*amp))
        Msg(PCCOP_FIRE_AMP, *payload).Send();
}

void FireAmpObjectView::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !event->isAutoRepeat())
        Activate();
    NubraPageObject::keyPressEvent(event);
}

void FireAmpObjectView::focusInEvent(QFocusEvent* event) {
    NubraPageObject::focusInEvent(event);
    raise();
}

void FireAmpObjectView::paintEvent(QPaintEvent*) {
    using namespace pageobjects;
    QPainter painter(this);
    DrawFocusFrame(painter);
    FillAroundIndicators(painter, m_rects[kFireAmpRectInner].toQRect(), m_statics,
                         shell::ToQColor(g_ColorSettings[FIRE_AMP_BACKGROUND_COL]));

    const FireAmpObjectDbase* amp = Amplifier();
    if (!amp)
        return;
    const bool available = FireAmpAvailable(*amp);
    const bool selected = FireAmpSelected(*amp);
    const QRect title = m_rects[kFireAmpRectTitle].toQRect();
    painter.fillRect(
        title,
        shell::ToQColor(g_ColorSettings[selected ? FIRE_AMP_TITLE_SEL_COL : FIRE_AMP_TITLE_UNSEL_COL]));
    const QString name = amp->GetName();
    SetTag(0, name);
    UpdateTagText();
    if (QFont* font = CreateFittingFont(title, name))
        painter.setFont(*font);
    painter.setPen(
        shell::ToQColor(g_ColorSettings[selected ? FIRE_AMP_TEXT_SEL_COL : FIRE_AMP_TEXT_UNSEL_COL]));
    painter.drawText(title, Qt::AlignHCenter | Qt::AlignTop, name);
    if (!available) {
        const FireAmpCross cross = FireAmpCrossLines(m_rects[kFireAmpRectInner]);
        auto draw = [&painter](const std::array<FireAmpCrossLine, 2>& lines, const QColor& colour) {
            painter.setPen(QPen(colour, kFireAmpCrossPenWidth, Qt::SolidLine, Qt::RoundCap));
            for (const FireAmpCrossLine& line : lines)
                painter.drawLine(line.from, line.to);
        };
        draw(cross.shadow, QColor(192, 192, 192));
        draw(cross.cross, QColor(255, 0, 0));
    }
}
