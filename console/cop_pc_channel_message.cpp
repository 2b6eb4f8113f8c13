// The channel status message (type 25): the back-end's report of a channel's
// configuration, radio display, activity, feature states, text indicators and
// sites. Each sub-code stores its data in the channel record and refreshes the
// channel's views with its change codes.

#include "console/actlog_link.h"
#include "console/channel_object_dbase.h"
#include "console/console_state.h"
#include "console/frame_timer_ids.h"
#include "console/incoming_channel_msgs.h"
#include "console/main_frame_link.h"
#include "console/paging_link.h"
#include "console/receiver_list_dbase.h"
#include "console/record_views.h"
#include "console/resource_dbase.h"
#include "console/view_refresh.h"
#include "foundation/link.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"

#include <algorithm>
#include <bit>

namespace {

constexpr int kReceiverListRefresh = 3;

using Iface = ChannelObjectDbase::ChannelDbaseInterfaceSpecificData;

bool ValueConfigured(int value) {
    return value != kFeatureNotConfigured;
}

// One channel message being processed: the channel, its record and the data after the header.
class ChannelStatus {
public:
    // data points into the message being processed, which outlives the run.
    ChannelStatus(int channel, ChannelObjectDbase* record, QByteArrayView data)
        : m_channel(channel), m_record(record), m_data(data) {}

    void Run(int subCode);

private:
    int Len() const { return static_cast<int>(m_data.size()); }
    int D(int i) const { return static_cast<std::uint8_t>(m_data.at(i)); }
    void Refresh(int code) const { console::UpdateViews(m_channel, RT_CHANNEL, code, -1); }
    static bool MainFrameExists() { return tavro::InstalledLink<console::ViewRefreshSink>() != nullptr; }
    Iface* Current() const { return m_record ? m_record->GetCurrentInterface() : nullptr; }
    void RefreshReceiverList() const { console::UpdateViews(0, RT_RECEIVER_LIST, kReceiverListRefresh, -1); }

    // A one-byte feature of the current interface: stored when configured, then the refresh.
    void SimpleFeature(int Iface::*field, int maxValue, int code);

    void Configuration();
    void RadioDisplay();
    void Activity();
    void SiteSelect();
    void TextIndicators();
    void ApplyIndicator(int id, int value, bool single, bool* stored);

    int m_channel;
    ChannelObjectDbase* m_record;
    QByteArrayView m_data;
};

void ChannelStatus::SimpleFeature(int Iface::*field, int maxValue, int code) {
    if (Len() != 1 || D(0) > maxValue)
        return;
    if (Iface* data = Current(); data && ValueConfigured(data->*field))
        data->*field = D(0);
    Refresh(code);
}

void ChannelStatus::Run(int subCode) {
    switch (subCode) {
        case CHAN_STAT_CONFIGURATION:
            Configuration();
            return;
        case CHAN_STAT_RADIO_DISPLAY:
            RadioDisplay();
            return;
        case CHAN_STAT_ACTIVITY:
            Activity();
            return;
        case CHAN_STAT_FREQUENCY:
            if (Len() != 1)
                return;
            if (Iface* data = Current();
                data && ValueConfigured(data->m_nFrequency) && D(0) <= data->m_nFrequencyCount)
                data->m_nFrequency = D(0);
            Refresh(CHAN_UPD_FREQUENCY);
            Refresh(CHAN_UPD_TITLE);
            return;
        case CHAN_STAT_SITE:
            SiteSelect();
            return;
        case CHAN_STAT_PRIVATE_LINE:
            if (Len() != 1)
                return;
            if (Iface* data = Current();
                data && ValueConfigured(data->m_nPrivateLine) && D(0) <= data->m_nPrivateLineCount)
                data->m_nPrivateLine = D(0);
            Refresh(CHAN_UPD_PRIVATE_LINE);
            return;
        case CHAN_STAT_ENCRYPTION:
            if (Len() != 2)
                return;
            if (Iface* data = Current(); data && ValueConfigured(data->m_nEncryption)) {
                data->m_nEncryption = D(0);
                data->m_nEncryptionDetail = D(1);
            }
            Refresh(CHAN_UPD_ENCRYPTION);
            return;
        case CHAN_STAT_REPEAT_DISABLE:
            SimpleFeature(&Iface::m_nRepeatDisable, 255, CHAN_UPD_REPEAT_DISABLE);
            return;
        case CHAN_STAT_TAKEOVER:
            SimpleFeature(&Iface::m_nTakeover, 255, CHAN_UPD_TAKEOVER);
            return;
        case CHAN_STAT_WILDCARD: {
            if (Len() != 2)
                return;
            const int n = D(0);
            if (Iface* data = Current(); data && n <= data->m_nWildcardCount &&
                                         ValueConfigured(n == 1 ? data->m_nWildcard1 : data->m_nWildcard2))
                m_record->SetWildcardState(n, D(1));
            Refresh(n == 1 ? CHAN_UPD_WILDCARD_1 : CHAN_UPD_WILDCARD_2);
            return;
        }
        case CHAN_STAT_AUX_IO: {
            if (Len() != 3)
                return;
            const bool first = D(0) == 0;
            if (m_record) {
                int& state = first ? m_record->m_nAuxIo1State : m_record->m_nAuxIo2State;
                if (ValueConfigured(state))
                    state = D(1);
                (first ? m_record->m_nAuxIo1Second : m_record->m_nAuxIo2Second) = D(2);
            }
            Refresh(first ? CHAN_UPD_AUX_IO_1 : CHAN_UPD_AUX_IO_2);
            return;
        }
        case CHAN_STAT_TEXT_INDICATORS:
            TextIndicators();
            return;
        case CHAN_STAT_MUTE_R2:
            SimpleFeature(&Iface::m_nMuteR2, 255, CHAN_UPD_MUTE_R2);
            return;
        case CHAN_STAT_INTERFACE_LINK:
            if (Len() != 2)
                return;
            if (m_record && m_record->GetInterface(D(0)))
                m_record->SetInterfaceLinkUp(D(0), D(1));
            Refresh(CHAN_UPD_RESET);
            tavro::Link<console::ActLogLink>().RefreshIfChannelShown(m_channel);
            return;
        case CHAN_STAT_RESET:
            Refresh(CHAN_UPD_RESET);
            return;
        case CHAN_STAT_MOBILE_READY:
        case CHAN_STAT_PAVO_READY: {
            if (Len() != 2)
                return;
            const int type = subCode == CHAN_STAT_MOBILE_READY ? CHAN_SIG_MOBILE : CHAN_SIG_CONV_PAVO;
            if (m_record) {
                if (Iface* data = m_record->GetInterface(D(0)); data && data->m_nSignalingType == type)
                    m_record->SetInterfaceReady(D(0), D(1));
            }
            Refresh(CHAN_UPD_RESET);
            return;
        }
        case CHAN_STAT_VOLUME:
            if (Len() != 1 || D(0) > 15)
                return;
            if (m_record)
                m_record->m_nVolume = static_cast<std::uint8_t>(D(0));
            Refresh(CHAN_UPD_VOLUME);
            return;
        case CHAN_STAT_MODE:
            if (Len() != 1 || D(0) > 2)
                return;
            SimpleFeature(&Iface::m_nMode, 2, CHAN_UPD_ENCRYPTION_MODE);
            Refresh(CHAN_UPD_TITLE);
            return;
        case CHAN_STAT_PATCH_INHIBIT:
            SimpleFeature(&Iface::m_nPhonePatchInhibit, 1, CHAN_UPD_PHONE_PATCH_INHIBIT);
            return;
        case CHAN_STAT_SCAN:
            SimpleFeature(&Iface::m_nScanControl, 1, CHAN_UPD_SCAN_CONTROL);
            return;
        case CHAN_STAT_KEY:
            if (Len() != 1 || D(0) > 15)
                return;
            if (Iface* data = Current()) {
                if (ValueConfigured(data->m_nSelectedKey))
                    data->m_nSelectedKey = D(0);
                if (ValueConfigured(data->m_nKeyInUse))
                    data->m_nKeyInUse = D(0);
            }
            Refresh(CHAN_UPD_KEY_SELECT);
            Refresh(CHAN_UPD_TITLE);
            return;
        case CHAN_STAT_AUTO_KEY:
            SimpleFeature(&Iface::m_nAutoKey, 1, CHAN_UPD_AUTO_KEY);
            return;
        case CHAN_STAT_CKR:
            if (Len() != 1)
                return;
            if (m_record) {
                const QStringList& names = Current()->m_ckrNames;
                const int key = D(0);
                m_record->m_csStatusText =
                    key <= 15 && key < names.size() ? names[key] : resources::LoadString(IDS_NONE);
            }
            Refresh(CHAN_UPD_TITLE);
            return;
        case CHAN_STAT_KEY_INDEX:
            SimpleFeature(&Iface::m_nKeyIndex, 1, CHAN_UPD_KEY_INDEX);
            return;
        case CHAN_STAT_CROSS_MODE:
            SimpleFeature(&Iface::m_nCrossMode, 3, CHAN_UPD_CROSS_MODE);
            return;
        case CHAN_STAT_STATUS_NUMBER:
            if (Len() != 2)
                return;
            if (m_record)
                m_record->m_csStatusText = QString::number(D(0) * 256 + D(1));
            Refresh(CHAN_UPD_TITLE);
            return;
        case CHAN_STAT_SITE_STATUS:
            if (Len() != 2 || !m_record || D(0) >= ChannelInterfaceData::kSiteCount)
                return;
            Current()->m_siteStatus[D(0)] = D(1);
            m_record->CheckSiteFailover();
            return;
        case CHAN_STAT_ALL_SITES_STATUS:
            if (!m_record)
                return;
            for (int site = 0; site < Len() && site < ChannelInterfaceData::kSiteCount; ++site) {
                Current()->m_siteStatus[site] = D(site);
                m_record->CheckSiteFailover();
            }
            return;
        case CHAN_STAT_MARKER_TONE:
            if (Len() != 2 || !m_record)
                return;
            m_record->m_markerTone = {static_cast<std::uint8_t>(D(0)), static_cast<std::uint8_t>(D(1))};
            Refresh(CHAN_UPD_MARKER_TONE);
            return;
        default:
            return;
    }
}

void ChannelStatus::Configuration() {
    if (Len() != 28 || !m_record)
        return;
    ChannelObjectDbase& rec = *m_record;
    auto c = [this](int i) { return D(i); };

    // 1-2: sites.
    const bool siteModeChanged = c(2) != rec.GetSiteMode();
    const bool sitesChanged = siteModeChanged || c(3) != rec.GetInterfaceCount();
    rec.SetSiteMode(c(2));
    if (c(2) == 0) {
        rec.SetSelectedInterface(kFeatureNotConfigured);
        rec.SetInterfaceCount(1);
    } else {
        const int selected = rec.GetSelectedInterface();
        if (selected == kFeatureNotConfigured || (selected & 0xFF) > c(3))
            rec.SetSelectedInterface(kFeatureNoValue);
        rec.SetInterfaceCount(c(3));
    }
    const int i = c(1);
    Iface* data = rec.GetInterface(i);
    if (!data)
        return;  // an interface the channel does not have

    // 3: features start over.
    const int oldCkrMask = data->m_nCkrMask;
    const int oldFrequencyCount = data->m_nFrequencyCount;
    const int oldDigitalModeKind = data->m_nDigitalModeKind;
    rec.ResetInterfaceFeatures(i);

    // 4-6: record-wide settings.
    if (c(27) != rec.m_nFrequencySelectionOff) {
        rec.m_nFrequencySelectionOff = c(27);
        if (console::PagingLink* paging = tavro::InstalledLink<console::PagingLink>()) {
            paging->RevalidatePageList();
            paging->FillFrequencyCombo();
        }
    }
    if (c(5) == 2)
        rec.m_nLinkedChannel = static_cast<std::uint8_t>(c(6));
    if (i == 0) {
        if (c(7) != 0) {
            rec.m_nAuxIo1State = kFeatureNoValue;
            rec.m_nAuxIo1Kind = c(8);
        }
        if (c(9) != 0) {
            rec.m_nAuxIo2State = kFeatureNoValue;
            rec.m_nAuxIo2Kind = c(10);
        }
        rec.m_nAuxIo1Second = 0;
        rec.SetEnabled(c(4));
        rec.m_nLinkMode = c(5);
        rec.m_markerTone = {0, 255};
    }

    // 7-8: signalling.
    const bool signalingChanged = data->m_nSignalingType != c(0);
    if (signalingChanged) {
        rec.m_csRadioDisplayText = {};
        rec.SetSecondLineText(QString(), 0);
        rec.m_csCallTypeText.clear();
        rec.m_csStatusText.clear();
        rec.m_csStatusText2.clear();
    }
    rec.SetInterfaceSignalingType(i, c(0));
    if (c(5) != 1)
        data->m_bMarkerToneAvailable = 1;

    // 9-11: features by signalling.
    bool ckrChanged = false;
    bool mobileTypeChanged = false;
    // The frequency names are rebuilt only when a stated count differs: a
    // configuration with frequency selection off keeps the operator's names.
    bool frequencyCountChanged = false;
    auto frequency = [&] {
        if (c(11) >= 1 && c(27) == 0) {
            if (c(11) > 1)
                data->m_nFrequency = kFeatureNoValue;
            data->m_nFrequencyCount = c(11);
            frequencyCountChanged = c(11) != oldFrequencyCount;
        }
    };
    auto mark = [](int& feature, bool configured) {
        if (configured)
            feature = kFeatureNoValue;
    };
    if (c(5) == 0) {
        if (c(0) == CHAN_SIG_CONV_PAVO) {
            frequency();
            mark(data->m_nRepeatDisable, c(14));
            mark(data->m_nTakeover, c(15));
            data->m_nDigitalModeKind = static_cast<std::uint8_t>(c(22));
            mark(data->m_nMode, !(c(22) <= 2 || c(22) == 4));
            mark(data->m_nPhonePatchInhibit, c(25));
            mark(data->m_nScanControl, c(26));
            if (c(22) > 3) {
                const int mask = c(24) * 256 + c(23);
                ckrChanged = mask != oldCkrMask;
                const int keys = std::popcount(static_cast<unsigned>(mask));
                mark(data->m_nSelectedKey, keys >= 2);
                mark(data->m_nKeyInUse, keys >= 1);
                data->m_nCkrMask = mask;
                data->m_nAutoKey = kFeatureNoValue;
                data->m_nKeyIndex = kFeatureNoValue;
            } else {
                ckrChanged = oldDigitalModeKind > 3;
            }
            data->m_nCrossMode = kFeatureNoValue;
        } else if (c(0) != CHAN_SIG_MOBILE) {
            frequency();
            mark(data->m_nPrivateLine, c(12) > 1);
            data->m_nPrivateLineCount = c(12);
            mark(data->m_nRepeatDisable, c(14));
            mark(data->m_nTakeover, c(15));
            mark(data->m_nWildcard1, c(16) == 1 || c(16) == 2);
            mark(data->m_nWildcard2, c(16) == 2);
            data->m_nWildcardCount = c(16);
            mark(data->m_nMuteR2, c(21));
        }
    }
    if (c(0) == CHAN_SIG_MOBILE) {
        mobileTypeChanged = c(18) != data->m_nMobileType;
        data->m_nMobileType = c(18);
        mark(data->m_nTakeover, c(15));
    } else {
        mark(data->m_nEncryption, c(13));
        data->m_nUnitIdFormat = c(17);
        const int delay = c(19) * 256 + c(20);
        if ((c(17) == 2 || c(17) == 5) && delay <= 60000)
            data->m_nTrailingIdDelay = static_cast<std::uint16_t>(delay);
    }

    // 12-15: names, layout, refresh.
    if (sitesChanged)
        rec.RebuildSiteNames(siteModeChanged);
    if (signalingChanged) {
        rec.ResetInterfaceAliases(i);
    } else {
        if (frequencyCountChanged)
            rec.RebuildFrequencyNames(i);
        if (mobileTypeChanged)
            rec.RebuildMobileKeyNames(i);
        if (ckrChanged)
            rec.RebuildCkrNames(i);
    }
    rec.NormalizeInterfaceSettings(i);
    if (MainFrameExists() && g_ConfigState == 3)
        Refresh(CHAN_UPD_ALL);
}

void ChannelStatus::RadioDisplay() {
    if (Len() != 17)
        return;
    if (m_record) {
        QString text;
        for (int k = 1; k < 17 && D(k) != 0; ++k)
            text.append(QChar(D(k)));
        while (!text.isEmpty() && text.back().isSpace())
            text.chop(1);
        const Iface* data = Current();
        if (data->m_nSignalingType == CHAN_SIG_MOBILE) {
            if (data->m_nMobileType == 1)
                text.replace(QChar(0x7F), QLatin1String("<--"));
            switch (D(0)) {
                case 0:
                    m_record->m_csRadioDisplayText[0] = text;
                    break;
                case 1:
                    m_record->SetSecondLineText(text, 0);
                    break;
                case 2:
                    m_record->SetName(text);
                    break;
                default:
                    break;
            }
        } else {
            m_record->SetName(text);
            if (data->m_nSignalingType != CHAN_SIG_CONV_PAVO) {
                m_record->SetSecondLineText(QString(), 0);
                m_record->m_csCallTypeText.clear();
            }
        }
    }
    Refresh(CHAN_UPD_TITLE);
}

void ChannelStatus::Activity() {
    if (Len() != 7 || !m_record || !MainFrameExists())
        return;
    ChannelObjectDbase& rec = *m_record;
    console::FrameTimerLink& timers = tavro::Link<console::FrameTimerLink>();
    console::RecordViewHost& pages = tavro::Link<console::RecordViewHost>();
    const unsigned holdTimer = console::kActivityTimerBase + static_cast<unsigned>(m_channel);

    // 1: a call that ends keeps its indicator for the call LED delay.
    if (D(0) == 0 && g_CallLedDelay != 0) {
        if (!timers.SetTimer(holdTimer, g_CallLedDelay * 1000))
            rec.m_nActivityState = 0;
    } else {
        timers.KillTimer(holdTimer);
        rec.m_nActivityState = D(0);
    }

    // 2: selection, and the receiver list with it.
    rec.m_nSelected = D(1);
    if (auto* list = dynamic_cast<ReceiverListObjectDbase*>(g_resourceDbase.GetRecord(RT_RECEIVER_LIST, 0))) {
        int changed = 0;
        if (D(1) == 0)
            changed = list->RemoveChannel(m_channel);
        else if (D(1) == 1)
            changed = list->AddChannel(m_channel);
        if (changed)
            RefreshReceiverList();
    }

    // 3-5: mute, transmit, patch.
    rec.m_nMuteState = D(2);
    rec.m_nTransmitState = D(3) + (Current()->m_nSignalingType == CHAN_SIG_MOBILE ? 3 : 0);
    const int patchKind = D(4);
    const int patchNumber = D(5);
    if (patchKind == 1)
        rec.m_nPatchState = patchNumber <= 10 ? 2 + patchNumber : 0;
    else
        rec.m_nPatchState = patchKind == 2 ? 1 : 0;

    // 6: emergency.
    if (D(6) != rec.m_nEmergencyState) {
        rec.m_nEmergencyState = D(6);
        pages.OnUpdateTabIndicators();
    }

    // 7: refresh.
    Refresh(CHAN_UPD_CALL_INDICATOR);
    Refresh(CHAN_UPD_TITLE);
    Refresh(CHAN_UPD_MUTE_BUTTON);
    Refresh(CHAN_UPD_PATCH);
    pages.RefreshChannelViews(m_channel);
}

void ChannelStatus::SiteSelect() {
    if (Len() != 1 || !m_record)
        return;
    ChannelObjectDbase& rec = *m_record;
    const int value = D(0);
    const int selected = rec.GetSelectedInterface();
    if (selected == kFeatureNotConfigured || value > rec.GetInterfaceCount() || value == selected)
        return;
    rec.SetSelectedInterface(value);
    Refresh(CHAN_UPD_SITE_SELECT);
    if (auto* list = dynamic_cast<ReceiverListObjectDbase*>(g_resourceDbase.GetRecord(RT_RECEIVER_LIST, 0));
        list && list->ContainsChannel(m_channel))
        RefreshReceiverList();
    tavro::Link<console::ActLogLink>().RefreshIfChannelShown(m_channel);
    rec.RefreshTreviDisplayText();
    Refresh(CHAN_UPD_TITLE);
    tavro::Link<console::PagingLink>().RevalidatePageList();
}

void ChannelStatus::TextIndicators() {
    if (Len() < 1 || !m_record || !MainFrameExists())
        return;
    const int k = D(0);
    if (Len() != 2 * k + 1 || k == 0)
        return;
    bool stored = false;
    for (int p = 0; p < k; ++p)
        ApplyIndicator(D(1 + 2 * p), D(2 + 2 * p), k == 1, &stored);
    if (k > 1)
        Refresh(CHAN_UPD_ALL);
}

void ChannelStatus::ApplyIndicator(int id, int value, bool single, bool* stored) {
    int indicator = 0;
    if (id >= 2 && id <= 19)
        indicator = id + 23;
    else if (id == 20 || id == 21 || id == 26 || id == 27)
        indicator = 17;
    else if (id >= 22 && id <= 24)
        indicator = id - 4;
    else if (id == 28 || id == 29)
        indicator = 22;
    else if (id == 30 || id == 31)
        indicator = id - 7;
    else
        return;  // 0, 1, 25, 32-255

    int& state = Current()->m_textIndicators[indicator - 17];
    const int cur = state;
    int next = value;
    bool change = true;
    switch (id) {
        case 21:
            if (cur == 1 && value != 0)
                next = 2;
            else if (cur == 2 && value == 0)
                next = 1;
            else if (cur == 0 || cur == 1 || cur == 2)
                change = false;
            else
                next = 0;
            break;
        case 26:
            if (value == 1 || value == 2)
                next = value + 1;
            else if (cur == 1)
                change = false;
            else
                next = 0;
            break;
        case 27:
        case 28:
        case 29: {
            const int on = id == 29 ? 2 : 1;
            const int keep = id == 29 ? 1 : 2;
            if (value == 1)
                next = on;
            else if (cur == keep)
                change = false;
            else
                next = 0;
            break;
        }
        default:
            break;
    }
    if (!change)
        return;
    state = next;
    *stored = true;
    if (single)
        Refresh(indicator);
}

}  // namespace

// [sub-code, channel, data]; from sub-code 29 on the channel is byte 2 and the
// data starts at byte 3. The sub-code handlers check their own data lengths.
bool CopPcChannelMessage::Accepts() const {
    return At(0) < CHAN_STAT_MARKER_TONE || AtLeast(3);
}

void CopPcChannelMessage::Process() {
    if (!Accepts())
        return;
    const int subCode = At(0);
    const bool wideHeader = subCode >= CHAN_STAT_MARKER_TONE;
    const int header = wideHeader ? 3 : 2;
    const int channel = wideHeader ? At(2) : At(1);
    auto* record = dynamic_cast<ChannelObjectDbase*>(g_resourceDbase.GetRecord(RT_CHANNEL, channel));
    if (subCode == CHAN_STAT_CONFIGURATION && !record) {
        record = dynamic_cast<ChannelObjectDbase*>(g_resourceDbase.FindRecord(RT_CHANNEL, channel));
        if (record)
            record->SetPresent(1);
    }
    ChannelStatus(channel, record, QByteArrayView(Data()).sliced(std::min<qsizetype>(header, Data().size())))
        .Run(subCode);
}
