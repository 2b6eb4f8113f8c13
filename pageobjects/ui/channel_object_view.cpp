/*
 * Shows a channel on a page: a title face kept as a pixmap, mute and transmit buttons, optional up
 * and down buttons, and indicator children. Layout derives m_LayoutRects from the channel's
 * current interface and then brings buttons, tool tips, indicators and button shapes into line
 * with it, in that order. RefreshFace turns the record's state into a FaceKey and marks the face
 * stale when the key has changed. Only paintEvent renders the pixmap, so several refreshes before
 * a paint cost one rendering.
 */
#include "pageobjects/ui/channel_object_view.h"

#include "console/channel_object_dbase.h"
#include "console/resource_types.h"
#include "foundation/syserrx.h"
#include "pageobjects/ui/indicator_static.h"
#include "pageobjects/ui/page_object_image_store.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "shell/page_coordinate_scaler.h"
#include "shell/ui/color_ref.h"
#include "shell/ui/resource_page.h"
#include "shell/window_message.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QHideEvent>
#include <QtGui/QPainter>

using pageobjects::GdiRect;
using pageobjects::SpanRegion;

// The header has its own copy of the type code; the build stops if it differs from RT_CHANNEL.
static_assert(ChannelObjectView::kTypeCode == RT_CHANNEL);

namespace {}  // namespace

// --- the buttons ---------------------------------------------------------------------

ChannelObjectView::ChannelUniButton::ChannelUniButton(bool ownState, ChannelObjectView* view)
    : CUniButton(ownState, view) {}

bool ChannelObjectView::ChannelUniButton::TwoButtons() const {
    // The channel is tested separately because UpDownFunction also gives UPDOWN_NONE when nothing
    // is bound. Without a channel the answer is therefore false, not true.
    const auto* view = qobject_cast<const ChannelObjectView*>(parentWidget());
    return view && view->Channel() && view->UpDownFunction() == UPDOWN_NONE;
}

void ChannelObjectView::ChannelUniButton::DrawRegionFrame(QPainter& painter, const SpanRegion& region,
                                                          bool pressed) {
    // The frame depends on how many buttons share the control as well as on the pressed state, so
    // it is worked out at each drawing.
    FillBands(painter, region, pageobjects::ChannelButtonBands(TwoButtons(), pressed));
}

GdiRect ChannelObjectView::ChannelUniButton::AdjustContentRect(const GdiRect& r) const {
    return pageobjects::ChannelButtonContentRect(controlId(), TwoButtons(), r);
}

// --- creation --------------------------------------------------------------------------

ChannelObjectView::ChannelObjectView(QWidget* parentPage) : NubraPageObject(parentPage) {
    Initialize(nullptr);
}

ChannelObjectView::ChannelObjectView(QWidget* parentPage, ChannelObjectDbase* record)
    : NubraPageObject(parentPage) {
    Initialize(record);
}

ChannelObjectView::~ChannelObjectView() {
    // The popups go with their owner.
    delete m_pFeaturesPopup.data();
    // Popups that are already gone read as null here, and deleting null does nothing.
    delete m_pKeypad.data();
    if (PageObjectDbase* record = Record(); record && record->m_nViewCount > 0)
        --record->m_nViewCount;
    // The tool entries hold plain pointers to the buttons, so they are dropped before the buttons
    // are deleted.
    m_tools.clear();
    for (ChannelUniButton** button : {&m_pTransmitButton, &m_pMuteButton, &m_pUpButton, &m_pDownButton}) {
        delete *button;
        *button = nullptr;
    }
}

void ChannelObjectView::Initialize(ChannelObjectDbase* record) {
    // Qt leaves the background alone for an opaque widget; the face pixmap, which has the widget's
    // full size, covers it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without a layout the buttons stand at (0, 0) with no shape.
    m_pTransmitButton = CreateButton(false, IDS_TRANSMIT, pageobjects::kChannelTransmitButton,
                                     kTransmitHoldOffMs, PIC_tx_but);
    // The mute button passes true and gets a hold-off of its own, while the transmit button's
    // false puts it on the shared transmit lock.
    m_pMuteButton =
        CreateButton(true, IDS_MUTE, pageobjects::kChannelMuteButton, kButtonHoldOffMs, PIC_mute_un);
    SetTypeCode(kTypeCode);
    BindAndCount(record);
    ShowWithTags();
}

void ChannelObjectView::ButtonColours(ColorRef* normal, ColorRef* hover) const {
    *normal = shell::FromQColor(palette().color(QPalette::Button));
    *hover = pageobjects::AddToEachComponent(*normal, pageobjects::kHoverLighter);
}

ChannelObjectView::ChannelUniButton* ChannelObjectView::CreateButton(bool ownState, int captionId,
                                                                     int controlId, int holdOffMs,
                                                                     PageObjectPictureId picture) {
    auto* button = new ChannelUniButton(ownState, this);
    ColorRef face = 0, hover = 0;
    ButtonColours(&face, &hover);
    // The button starts with an empty region; Layout gives it its shape later through
    // SetButtonRegion.
    if (!button->Create(resources::LoadString(captionId), 0, 0, SpanRegion(), controlId, kEdgeWidth, face,
                        kPressedFace, hover, face)) {
        // A failed button leaves no child behind and the caller's member becomes null, which is
        // why the button members are tested before use.
        delete button;
        return nullptr;
    }
    button->SetPicture(StorePicture(picture));
    button->SetTrackAlways(true);
    // The control's keyboard and mouse filter sees the button's input first.
    button->installEventFilter(this);
    // The transmit button sets the hold-off of the whole transmit lock.
    *button->m_pHoldOff = holdOffMs;
    button->show();
    return button;
}

ChannelObjectDbase* ChannelObjectView::Channel() const {
    // Null when no record is bound or it is not a channel.
    return dynamic_cast<ChannelObjectDbase*>(Record());
}

const ChannelInterfaceData* ChannelObjectView::CurrentInterface() const {
    const ChannelObjectDbase* channel = Channel();
    return channel ? channel->GetCurrentInterface() : nullptr;
}

int ChannelObjectView::UpDownFunction() const {
    const ChannelInterfaceData* iface = CurrentInterface();
    // A missing channel or interface counts as having no up and down function.
    return iface ? iface->m_nUpDownFunction : UPDOWN_NONE;
}

IndicatorStatic* ChannelObjectView::IndicatorStaticAt(int position) const {
    // Null for a position out of range, and also for a valid position that the current layout
    // gives no indicator.
    return position >= 0 && position < CHAN_POS_COUNT ? m_IndicatorStatics[static_cast<std::size_t>(position)]
                                                      : nullptr;
}

bool ChannelObjectView::LoadLayout(TextLineReader& file, int sectionKind) {
    if (sectionKind != kSectionKind)
        return false;
    ReadLayout(file);  // binds the channel, places and refreshes the control
    ChannelObjectDbase* channel = Channel();
    // Reading may leave the control without a channel; it then reports failure and is not counted
    // as a view. The destructor takes back the count made below.
    if (!channel)
        return false;
    ++channel->m_nViewCount;
    return true;
}

// --- layout --------------------------------------------------------------------------

void ChannelObjectView::RecalcLayout() {
    // Existing indicators are only moved here; they are not made anew.
    Layout(false);
}

void ChannelObjectView::Layout(bool recreateStatics) {
    const ChannelInterfaceData* iface = CurrentInterface();
    // Without an interface there is nothing to measure, so the previous layout stays as it is.
    if (!iface)
        return;
    const int displaySize = pageobjects::ClampDisplaySize(iface->m_nDisplaySize);
    // Any value other than 0 selects the three-row layout.
    const bool threeRows = iface->m_nIndicatorLayout != 0;

    QSize size = pageobjects::ChannelControlSizeMm(displaySize, threeRows);
    // The title height travels as a QSize of width 0, because the scaler converts sizes and points
    // in place.
    QSize title(0, pageobjects::ChannelTitleHeightMm(threeRows));
    QPoint position = GetLogicalPosition();
    if (TAVRO_VERIFY(g_pPageScaler)) {
        g_pPageScaler->MmToPixelsForObject(PageZoom(), size);
        g_pPageScaler->MmToPixelsForObject(PageZoom(), title);
        g_pPageScaler->MmToPixelsForObject(PageZoom(), position);
    }
    setGeometry(QRect(position, size));

    // Everything from here on is in pixels, relative to the control's own corner.
    m_LayoutRects = pageobjects::ComputeChannelLayout(size, title.height(), displaySize, threeRows);
    // Has to come before the tool tips and the button shapes, since both read the up and down
    // button pointers that this call may create or delete.
    CreateUpDownButtons();
    UpdateToolTips();
    PlaceIndicatorStatics(recreateStatics);

    const pageobjects::ChannelButtonRegions regions =
        pageobjects::CutButtonRegions(m_LayoutRects, UpDownFunction() != UPDOWN_NONE);
    const std::pair<ChannelUniButton*, const SpanRegion*> shapes[] = {{m_pMuteButton, &regions.mute},
                                                                      {m_pTransmitButton, &regions.transmit},
                                                                      {m_pUpButton, &regions.up},
                                                                      {m_pDownButton, &regions.down}};
    for (const auto& [button, region] : shapes) {
        // Buttons that were not created are skipped; their regions go unused.
        if (button)
            button->SetButtonRegion(*region);
    }
    // FaceKey holds no rectangles, so after a mere change of layout the keys could compare equal
    // and the old face would stay.
    m_faceValid = false;
    update();
}

void ChannelObjectView::CreateUpDownButtons() {
    if (UpDownFunction() != UPDOWN_NONE) {
        // A button that already exists is kept. The new one also needs the mute button, as its
        // predecessor in the tab order.
        if (!m_pUpButton && m_pMuteButton) {
            m_pUpButton =
                CreateButton(true, IDS_UP, pageobjects::kChannelUpButton, kButtonHoldOffMs, PIC_idle);
            if (m_pUpButton)
                setTabOrder(m_pMuteButton, m_pUpButton);
        }
        if (!m_pDownButton && m_pTransmitButton) {
            m_pDownButton =
                CreateButton(true, IDS_DOWN, pageobjects::kChannelDownButton, kButtonHoldOffMs, PIC_idle);
            // Together with the step above, tabbing goes from mute to up and from transmit to
            // down.
            if (m_pDownButton)
                setTabOrder(m_pTransmitButton, m_pDownButton);
        }
        return;
    }
    // The function is now none, so buttons left from an earlier interface are removed.
    for (ChannelUniButton** button : {&m_pUpButton, &m_pDownButton}) {
        if (!*button)
            continue;
        // The entry goes first, because it points at the button about to be deleted.
        RemoveTool(*button);
        delete *button;
        *button = nullptr;
    }
}

void ChannelObjectView::RemoveTool(const QWidget* widget) {
    std::erase_if(m_tools, [widget](const Tool& tool) { return tool.widget == widget; });
}

void ChannelObjectView::UpdateToolTips() {
    GdiRect indicatorArea = m_LayoutRects[pageobjects::kRectInner];
    // The indicator area is the inner rectangle below the title's lower edge.
    indicatorArea.top = m_LayoutRects[pageobjects::kRectTitle].bottom;
    // The first call fills the list: id 1 is the title area, id 2 the indicator area, and id 0
    // marks a tip tied to a button. Later calls only move the two areas.
    if (m_tools.empty()) {
        m_tools.push_back(
            {1, nullptr, m_LayoutRects[pageobjects::kRectTitle], resources::LoadString(IDS_SELECT_TOOLTIP)});
        m_tools.push_back({2, nullptr, indicatorArea, resources::LoadString(IDS_MENU_TOOLTIP)});
        if (m_pMuteButton)
            m_tools.push_back({0, m_pMuteButton, {}, resources::LoadString(IDS_MUTE_TOOLTIP)});
        if (m_pTransmitButton)
            m_tools.push_back({0, m_pTransmitButton, {}, resources::LoadString(IDS_TRANSMIT_TOOLTIP)});
    } else {
        for (Tool& tool : m_tools) {
            if (tool.id == 1)
                tool.rect = m_LayoutRects[pageobjects::kRectTitle];
            else if (tool.id == 2)
                tool.rect = indicatorArea;
        }
    }

    const std::optional<pageobjects::UpDownToolTipIds> ids = pageobjects::UpDownToolTips(UpDownFunction());
    // Without up and down texts the list is complete.
    if (!ids)
        return;
    const std::pair<ChannelUniButton*, int> upDown[] = {{m_pUpButton, ids->up}, {m_pDownButton, ids->down}};
    // Two areas plus mute and transmit make 4 entries, so up and down have none yet. Adding both
    // makes 6, and a later call then only replaces their texts. When the buttons are deleted,
    // RemoveTool brings the list back to 4.
    if (m_tools.size() == 4) {
        for (const auto& [button, text] : upDown) {
            if (button)
                m_tools.push_back({0, button, {}, resources::LoadString(text)});
        }
    } else if (m_tools.size() == 6) {
        for (const auto& [button, text] : upDown) {
            for (Tool& tool : m_tools) {
                if (button && tool.widget == button)
                    tool.text = resources::LoadString(text);
            }
        }
    }
}

QString ChannelObjectView::ToolTipAt(const QPoint& point) const {
    // Tips tied to a button win over the areas, which may lie beneath it.
    const QWidget* child = childAt(point);
    for (const Tool& tool : m_tools) {
        if (tool.widget && tool.widget == child)
            return tool.text;
    }
    // A button without a tip of its own shows none, rather than the tip of the area behind it.
    // Other children, such as the indicators, fall through to the areas.
    if (child && child->inherits("CUniButton"))
        return QString();
    for (const Tool& tool : m_tools) {
        if (!tool.widget && tool.rect.contains(point.x(), point.y()))
            return tool.text;
    }
    return QString();
}

void ChannelObjectView::PlaceIndicatorStatics(bool recreate) {
    if (!recreate) {
        for (std::size_t p = 0; p < m_IndicatorStatics.size(); ++p) {
            // Positions and layout rectangles share the index p; a position without an indicator
            // is skipped.
            if (m_IndicatorStatics[p])
                m_IndicatorStatics[p]->setGeometry(m_LayoutRects[p].toQRect());
        }
        return;
    }
    // The old set goes completely, with its pointers cleared, so positions missing from the new
    // layout stay null.
    for (IndicatorStatic*& indicator : m_IndicatorStatics) {
        delete indicator;
        indicator = nullptr;
    }
    const ChannelInterfaceData* iface = CurrentInterface();
    if (!iface)
        return;
    const std::bitset<CHAN_POS_COUNT> positions =
        pageobjects::IndicatorStaticPositions(iface->m_elementLayout, iface->m_nDisplaySize);
    for (std::size_t p = 0; p < m_IndicatorStatics.size(); ++p) {
        if (!positions.test(p))
            continue;
        auto* indicator = new IndicatorStatic(this);  // created hidden
        indicator->setGeometry(m_LayoutRects[p].toQRect());
        m_IndicatorStatics[p] = indicator;
    }
}

void ChannelObjectView::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange) {
        // The buttons take the new system colours; their faces are rendered again.
        ColorRef face = 0, hover = 0;
        ButtonColours(&face, &hover);
        for (ChannelUniButton* button : {m_pTransmitButton, m_pMuteButton, m_pUpButton, m_pDownButton}) {
            // The up and down buttons exist only while the interface has a function for them.
            if (button)
                button->SetStateColours(face, kPressedFace, hover, face);
        }
        // The face is first filled with GetBackColor, which is not part of FaceKey, so comparing
        // keys would not notice a change there.
        m_faceValid = false;
    }
    NubraPageObject::changeEvent(event);
}

// --- painting ------------------------------------------------------------------------

void ChannelObjectView::DrawTitle() {
    if (!Channel())
        return;
    // A paint is requested only when the key changed, so repeated refreshes with the same state
    // cost no drawing.
    if (RefreshFace())
        update();
}

// Returns true when the face has to be rendered again. The tags are brought up to date before the
// comparison, so they are refreshed even when the result is false.
bool ChannelObjectView::RefreshFace() {
    const ChannelObjectDbase* channel = Channel();
    pageobjects::ChannelTitleState state;
    if (channel) {
        QString name;
        GetObjectName(name);
        state = pageobjects::ReadChannelTitleState(*channel, name);
        m_titleTexts = pageobjects::BuildChannelTitleTexts(state);
        for (int i = 0; i < 6; ++i)
            SetTag(i, m_titleTexts[static_cast<std::size_t>(i)]);
        UpdateTagText();
        const std::pair<QWidget*, int> children[] = {{m_pTransmitButton, pageobjects::kChildTransmitButton},
                                                     {m_pMuteButton, pageobjects::kChildMuteButton},
                                                     {m_pDownButton, pageobjects::kChildDownButton},
                                                     {m_pUpButton, pageobjects::kChildUpButton}};
        for (const auto& [child, kind] : children) {
            if (child)
                SetChildTagText(child, kind);
        }
    }

    // Holds what the rendering takes from the channel's state and the colour settings. Anything
    // new that RenderFace draws from them must be added here, or its changes will not show.
    // Without a channel the key keeps its default values, apart from the indicator background.
    FaceKey key;
    if (channel) {
        key.pieces = pageobjects::PlaceTitleTexts(m_titleTexts, state);
        key.colours = pageobjects::GetChannelColours(state);
        key.operational = state.operational;
        key.enabled = state.enabledAtConsole;
    }
    key.indicatorBackground = g_ColorSettings[CHAN_BACKGROUND_COL];
    if (m_faceValid && key == m_faceKey)
        return false;
    // The face is rendered by the next paint, so a control on a page not shown
    // (or refreshed several times before a paint) renders nothing meanwhile.
    m_faceKey = key;
    // The state is kept for the next paint, since RenderFace also needs it to place the cross.
    m_faceState = state;
    m_faceValid = true;
    m_faceStale = true;
    return true;
}

QPixmap ChannelObjectView::RenderFace(const pageobjects::ChannelTitleState& state) {
    QPixmap face(size());
    face.fill(GetBackColor());
    // An empty control yields a null pixmap, which cannot be painted on; without a channel the
    // plain background is the whole face.
    if (!Channel() || face.isNull())
        return face;
    QPainter painter(&face);
    const pageobjects::ChannelLayoutRects& r = m_LayoutRects;
    // The indicator area (the statics show over it), then the frame band
    // inside the focus frame and the title area.
    painter.fillRect(r[pageobjects::kRectInner].toQRect(), shell::ToQColor(m_faceKey.indicatorBackground));
    // What remains of the inner rectangle without the content rectangle is a frame, which is
    // filled piece by piece so that the indicator area keeps its colour.
    const QRegion band =
        QRegion(r[pageobjects::kRectInner].toQRect()).subtracted(r[pageobjects::kRectContent].toQRect());
    for (const QRect& part : band)
        painter.fillRect(part, shell::ToQColor(m_faceKey.colours.background));
    painter.fillRect(r[pageobjects::kRectTitle].toQRect(), shell::ToQColor(m_faceKey.colours.title));

    const QColor text = shell::ToQColor(m_faceKey.colours.text);
    for (const pageobjects::TitlePiece& piece : m_faceKey.pieces)
        DrawTitleLine(painter, r[static_cast<std::size_t>(piece.rect)], piece.text, text, piece.struckOut);

    // A channel that is not operational gets a cross over its title; whether it is enabled at the
    // console is passed on to choose the cross.
    if (!state.operational) {
        const pageobjects::TitleCross cross =
            pageobjects::MakeTitleCross(r[pageobjects::kRectTitle], state.enabledAtConsole);
        painter.setRenderHint(QPainter::Antialiasing, false);
        auto diagonals = [&painter](const GdiRect& a) {
            painter.drawLine(a.left, a.top, a.right, a.bottom);
            painter.drawLine(a.right, a.top, a.left, a.bottom);
        };
        painter.setPen(QPen(shell::ToQColor(pageobjects::kTitleCrossShadow), pageobjects::kTitleCrossWidth,
                            Qt::SolidLine, Qt::RoundCap));
        // The shadow is drawn first so that the coloured cross lies on top of it.
        diagonals(cross.shadow);
        painter.setPen(
            QPen(shell::ToQColor(cross.colour), pageobjects::kTitleCrossWidth, Qt::SolidLine, Qt::RoundCap));
        diagonals(cross.cross);
    }
    return face;
}

void ChannelObjectView::DrawTitleLine(QPainter& painter, const GdiRect& rect, const QString& text,
                                      const QColor& colour, bool struckOut) {
    if (text.isEmpty() || rect.isEmpty())
        return;
    QFont font = *CreateFittingFont(rect.toQRect(), text);
    // Set on a copy, so the fitted font itself is not changed to struck out.
    font.setStrikeOut(struckOut);
    painter.setFont(font);
    painter.setPen(colour);
    DrawTextTopCentre(painter, rect.topCentre(), text);
}

// A control keeps its drawn face only while shown: a console shows one page at a
// time, and the faces of every page ever shown would hold hundreds of kilobytes
// each. The face is drawn again at the next paint.
void ChannelObjectView::hideEvent(QHideEvent* event) {
    m_face = QPixmap();
    // The key stays valid while hidden, so without this flag an unchanged channel would not lead
    // to a new rendering.
    m_faceStale = true;
    NubraPageObject::hideEvent(event);
}

void ChannelObjectView::paintEvent(QPaintEvent*) {
    // Picks up changes that nobody announced through DrawTitle. The result is not needed, as a
    // paint is already under way.
    RefreshFace();
    // After DrawTitle has recorded a new key, the call above finds it equal and returns false, but
    // the stale flag is still set and the face is rendered here. The size test also catches a
    // resize that did not come through Layout.
    if (m_faceStale || m_face.size() != size()) {
        m_face = RenderFace(m_faceState);
        m_faceStale = false;
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_face);
    // The focus frame goes over the pixmap and is not part of it, so a focus change needs no new
    // face.
    DrawFocusFrame(painter);
}
