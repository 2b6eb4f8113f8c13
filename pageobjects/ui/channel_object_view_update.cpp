// The channel control's change codes: indicator and button pictures, the
// features-popup refresh and the closing of the popups.

#include "console/channel_object_dbase.h"
#include "console/function_button_records.h"
#include "console/resource_dbase.h"
#include "console/resource_types.h"
#include "foundation/link.h"
#include "pageobjects/channel_view_rules.h"
#include "pageobjects/ui/channel_object_view.h"
#include "pageobjects/ui/channel_popups.h"
#include "pageobjects/ui/indicator_static.h"
#include "pageobjects/ui/page_object_image_store.h"
#include "shell/ui/digital_indicator.h"

#include <QtGui/QPainter>
#include <QtGui/QPicture>
#include <QtWidgets/QApplication>

using pageobjects::kNoPicture;

namespace {

// A recorded text-indicator picture, played stretched into the static.
pageobjects::Picture TextPicture(const QString& name, bool blink) {
    if (!g_pDigitalIndicator)
        return {};
    const QPicture picture = g_pDigitalIndicator->GetPicture(name, blink);
    if (picture.isNull())
        return {};
    return pageobjects::Picture::fromDrawing([picture](QPainter& painter, const QRectF& target) {
        const QRect frame = picture.boundingRect();
        if (frame.isEmpty())
            return;
        painter.save();
        painter.translate(target.topLeft());
        painter.scale(target.width() / frame.width(), target.height() / frame.height());
        painter.drawPicture(-frame.topLeft(), picture);
        painter.restore();
    });
}

}  // namespace

void ChannelObjectView::UpdateView(int changeCode) {
    if (!Channel())
        return;
    switch (changeCode) {
        case CHAN_UPD_ALL:
            Layout(true);
            for (int code = 0; code < CHAN_UPD_TITLE; ++code)
                UpdateView(code);
            // The title and tag texts follow at once, also on a page not shown.
            RefreshFace();
            update();
            break;
        case CHAN_UPD_RESET:
            ClosePopups();
            UpdateView(CHAN_UPD_ALL);
            break;
        case CHAN_UPD_TITLE:
            DrawTitle();
            break;
        default:
            ApplyChangeCode(changeCode);
            break;
    }
}

void ChannelObjectView::ApplyChangeCode(int changeCode) {
    const bool textIndicator =
        changeCode >= CHAN_UPD_TEXT_INDICATOR_1 && changeCode <= CHAN_UPD_TEXT_INDICATOR_9;
    if (textIndicator) {
        // The popup's row first, then the indicator.
        UpdatePopupRow(changeCode);
        UpdateTextIndicator(changeCode);
        return;
    }
    switch (changeCode) {
        case CHAN_UPD_MUTE_BUTTON:
            UpdateMuteButtonPicture();
            return;
        case CHAN_UPD_TX_BUTTON:
            UpdateTransmitButtonPicture();
            return;
        case CHAN_UPD_UP_DOWN_BUTTONS:
            UpdateUpDownPictures();
            return;
        case CHAN_UPD_CLOSE_POPUPS:
            ClosePopups();
            return;
        default:
            break;
    }
    UpdateIndicator(changeCode);
    // The auto-key state is part of the Out text of three title rows.
    const ChannelInterfaceData* iface = CurrentInterface();
    if (changeCode == CHAN_UPD_AUTO_KEY && iface && iface->m_nIndicatorLayout != 0)
        DrawTitle();
    UpdatePopupRow(changeCode);
}

void ChannelObjectView::UpdatePopupRow(int changeCode) {
    QWidget* popup = m_pFeaturesPopup;
    if (!popup)
        return;
    auto& link = tavro::Link<pageobjects::ChannelFeaturesPopupLink>();
    if (changeCode == CHAN_UPD_VOLUME) {
        link.UpdateVolume(popup);
        return;
    }
    if (const int row = pageobjects::FeaturePopupRow(changeCode); row >= 0)
        link.UpdateFeatureRow(popup, row);
}

IndicatorStatic* ChannelObjectView::ElementStatic(int element, int* position) const {
    const ChannelInterfaceData* iface = CurrentInterface();
    if (!iface || element < 0 || element >= ChannelInterfaceData::kElementCount)
        return nullptr;
    // The call and transmit indicators always stand at positions 0 and 1.
    const int p = element == CHAN_UPD_CALL_INDICATOR ? 0
                  : element == CHAN_UPD_TX_INDICATOR
                      ? 1
                      : iface->m_elementLayout[static_cast<std::size_t>(element)];
    if (position)
        *position = p;
    return IndicatorStaticAt(p);  // null for 255 (not placed)
}

void ChannelObjectView::UpdateIndicator(int changeCode) {
    const ChannelObjectDbase* channel = Channel();
    if (!channel)
        return;
    const std::optional<PageObjectPictureId> picture =
        pageobjects::ChannelIndicatorPicture(*channel, changeCode);
    int position = 0;
    if (!picture || !ElementStatic(changeCode, &position))
        return;
    SetStaticPicture(position, *picture);
}

void ChannelObjectView::UpdateTextIndicator(int indicator) {
    const ChannelObjectDbase* channel = Channel();
    int position = 0;
    if (!channel || !ElementStatic(indicator, &position))
        return;
    if (!channel->IsOperational()) {
        SetStaticPicture(position, kNoPicture);
        return;
    }
    const int state = channel->GetDigitalIndicatorState(indicator);
    if (state < 1 || state > 3) {
        SetStaticPicture(position, kNoPicture);
        return;
    }
    SetStaticTextPicture(position, channel->GetCurrentMobileSoftKeyName(indicator), state != 1);
}

void ChannelObjectView::SetStaticPicture(int position, PageObjectPictureId id) {
    IndicatorStatic* indicator = IndicatorStaticAt(position);
    if (!indicator)
        return;
    const pageobjects::Picture picture = StorePicture(id);
    if (picture.isNull()) {
        // A picture the store could not load hides its static.
        indicator->hide();
        return;
    }
    indicator->SetPicture(picture);
    indicator->show();
}

void ChannelObjectView::SetStaticTextPicture(int position, const QString& name, bool blink) {
    IndicatorStatic* indicator = IndicatorStaticAt(position);
    if (!indicator)
        return;
    // Shown even without a picture: an empty sunken frame.
    indicator->SetPicture(TextPicture(name, blink));
    indicator->show();
}

void ChannelObjectView::SetButtonPicture(ChannelUniButton* button, PageObjectPictureId id) {
    if (button)
        button->SetPicture(StorePicture(id));
}

void ChannelObjectView::UpdateMuteButtonPicture() {
    const ChannelObjectDbase* channel = Channel();
    if (!channel || !MuteButton())
        return;
    // A missing All Mute record counts as all-mute off.
    const auto* allMute = dynamic_cast<const FBAllMuteDbase*>(g_resourceDbase.GetRecord(RT_ALL_MUTE, 0));
    const std::optional<PageObjectPictureId> picture =
        pageobjects::MuteButtonPicture(channel->IsOperational(), channel->m_nMuteState,
                                       channel->m_nSelected != 0, allMute && allMute->m_nState != 0);
    if (picture)
        SetButtonPicture(MuteButton(), *picture);
}

void ChannelObjectView::UpdateTransmitButtonPicture() {
    const ChannelObjectDbase* channel = Channel();
    if (channel && TransmitButton())
        SetButtonPicture(TransmitButton(), channel->IsAvailable() ? PIC_tx_but : PIC_tx_but_dis);
}

void ChannelObjectView::UpdateUpDownPictures() {
    const ChannelObjectDbase* channel = Channel();
    if (!channel || !UpButton() || !DownButton() || UpDownFunction() >= 10)
        return;
    if (const auto pictures = pageobjects::UpDownButtonPictures(UpDownFunction(), channel->IsOperational())) {
        SetButtonPicture(UpButton(), pictures->first);
        SetButtonPicture(DownButton(), pictures->second);
    }
}

void ChannelObjectView::ClosePopups() {
    if (!m_pFeaturesPopup && !m_pKeypad)
        return;
    const ChannelObjectDbase* channel = Channel();
    if (!tavro::Link<pageobjects::FrameSessionLink>().IsEndingSession() && channel &&
        channel->IsOperational())
        m_bReopenPopup = true;
    // An open menu of a feature row closes too.
    if (QWidget* menu = QApplication::activePopupWidget())
        menu->close();
    // Each popup reports its closing with WM_POPUPCLOSED.
    for (QWidget* popup : {m_pFeaturesPopup.data(), m_pKeypad.data()}) {
        if (popup)
            QMetaObject::invokeMethod(
                popup, [popup] { popup->close(); }, Qt::QueuedConnection);
    }
}
