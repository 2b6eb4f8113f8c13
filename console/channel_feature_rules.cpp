// What an interface offers: its features reset before a new configuration, and
// the operator's layout, up/down and menu choices cut back to what is configured.

#include "console/channel_object_dbase.h"

namespace {
constexpr int kNone = kFeatureNotConfigured;

bool Configured(int value) {
    return value != kNone;
}
bool Analog(int type) {
    return type >= 0 && type <= 3;
}
}  // namespace

void ChannelObjectDbase::ResetInterfaceFeatures(int n) {
    ChannelDbaseInterfaceSpecificData* data = Checked(n);
    if (!data)
        return;
    for (int* feature :
         {&data->m_nFrequency, &data->m_nPrivateLine, &data->m_nEncryption, &data->m_nRepeatDisable,
          &data->m_nTakeover, &data->m_nWildcard1, &data->m_nWildcard2, &data->m_nMuteR2, &data->m_nMode,
          &data->m_nCrossMode, &data->m_nPhonePatchInhibit, &data->m_nScanControl, &data->m_nAutoKey,
          &data->m_nKeyIndex, &data->m_nSelectedKey, &data->m_nKeyInUse})
        *feature = kNone;
    data->m_nFrequencyCount = 0;
    data->m_nPrivateLineCount = 0;
    data->m_nWildcardCount = 0;
    data->m_nCkrMask = 0;
    data->m_nDigitalModeKind = 0;
    data->m_nUnitIdFormat = 0;
    data->m_nTalkgroupCount = 0;
    data->m_nTrailingIdDelay = 0xFFFF;
    data->m_nCurrentTalkgroup = kNone;
    data->m_nTalkgroupFlag = 0;
    if ((n & 0xFF) == 0) {
        m_nAuxIo1State = kNone;
        m_nAuxIo2State = kNone;
    }
}

void ChannelObjectDbase::NormalizeInterfaceSettings(int n) {
    NormalizeIndicatorLayout(n);
    NormalizeUpDownFunction(n);
    NormalizeElementLayout(n);
    RestrictFeatureMenuMask(n);
}

void ChannelObjectDbase::NormalizeIndicatorLayout(int n) {
    ChannelDbaseInterfaceSpecificData* data = Checked(n);
    if (!data)
        return;
    const int type = data->m_nSignalingType;
    if (type == CHAN_SIG_TREVI)
        data->m_nIndicatorLayout = 1;
    else if (type != CHAN_SIG_MOBILE && type != CHAN_SIG_CONV_PAVO)
        data->m_nIndicatorLayout = 0;
}

void ChannelObjectDbase::NormalizeUpDownFunction(int n) {
    ChannelDbaseInterfaceSpecificData* data = Checked(n);
    if (!data)
        return;
    bool keep = true;
    switch (data->m_nUpDownFunction) {
        case 2:
        case 3:
            keep = false;
            break;
        case 4:
            keep = Configured(data->m_nFrequency);
            break;
        case 5:
            keep = Configured(data->m_nPrivateLine);
            break;
        case 6:
            keep = data->m_nSignalingType == CHAN_SIG_MOBILE;
            break;
        case 7:
            keep = Configured(data->m_nSelectedKey);
            break;
        case 8:
            keep = Configured(data->m_nMode);
            break;
        case 9:
            keep = data->m_nSignalingType == CHAN_SIG_TREVI && data->m_nTalkgroupCount != 0;
            break;
        default:
            break;
    }
    if (!keep)
        data->m_nUpDownFunction = 0;
}

void ChannelObjectDbase::NormalizeElementLayout(int n) {
    ChannelDbaseInterfaceSpecificData* data = Checked(n);
    if (!data)
        return;
    const int t = data->m_nSignalingType;
    const int m = data->m_nMobileType;
    const bool mobile = t == CHAN_SIG_MOBILE;
    const bool pavo = t == CHAN_SIG_CONV_PAVO;
    const bool trevi = t == CHAN_SIG_TREVI;
    auto available = [&](int e) -> bool {
        switch (e) {
            case 0:
            case 1:
            case 15:
            case 16:
            case 54:
            case 55:
            case 56:
            case 57:
                return true;
            case 2:
                return Configured(data->m_nFrequency) && !mobile && !trevi;
            case 5:
                return m_nSelectedInterface != kNone;
            case 6:
                return Configured(data->m_nPrivateLine) && Analog(t);
            case 7:
                return Configured(data->m_nEncryption) && Analog(t);
            case 8:
                return Configured(data->m_nRepeatDisable) && !mobile && !trevi;
            case 9:
                return Configured(data->m_nTakeover) && !trevi;
            case 10:
                return Configured(data->m_nWildcard1) && Analog(t);
            case 11:
                return Configured(data->m_nWildcard2) && Analog(t);
            case 12:
                return Configured(m_nAuxIo1State);
            case 13:
                return Configured(m_nAuxIo2State);
            case 14:
                return Configured(data->m_nMuteR2) && Analog(t);
            case 17:
                return mobile;
            case 18:
                return mobile && (m == 2 || m == 3);
            case 19:
                return mobile && m == 2;
            case 20:
                return mobile && (m == 2 || m == 3 || m == 4);
            case 22:
            case 23:
            case 24:
                return mobile && m == 3;
            case 25:
            case 26:
            case 27:
                return mobile && m == 0;
            case 28:
            case 29:
            case 30:
                return mobile && m != 3;
            case 31:
            case 32:
            case 33:
                return mobile && (m == 1 || m == 2 || m == 4);
            case 43:
                return pavo && Configured(data->m_nMode);
            case 44:
                return pavo && Configured(data->m_nCrossMode);
            case 45:
                return pavo && Configured(data->m_nPhonePatchInhibit);
            case 46:
                return pavo && Configured(data->m_nScanControl);
            case 47:
                return pavo && Configured(data->m_nSelectedKey);
            case 48:
                return pavo && Configured(data->m_nAutoKey);
            case 49:
                return pavo && Configured(data->m_nKeyIndex);
            case 50:
                return trevi && Configured(data->m_nGroupCallArea);
            case 51:
                return trevi && Configured(data->m_nCallMode) && Configured(data->m_nActiveCallType);
            case 52:
                return trevi && Configured(data->m_nGroupCallModifier);
            case 53:
                return data->m_bMarkerToneAvailable != 0;
            default:  // 3, 4, 21, 34-42
                return false;
        }
    };
    for (int e = 0; e < ChannelInterfaceData::kElementCount; ++e) {
        if (data->m_elementLayout[e] != 255 && !available(e))
            data->m_elementLayout[e] = 255;
    }
}

void ChannelObjectDbase::RestrictFeatureMenuMask(int n) {
    ChannelDbaseInterfaceSpecificData* data = Checked(n);
    if (!data)
        return;
    std::uint32_t available = 0;
    switch (data->m_nSignalingType) {
        case 0:
        case 1:
        case 2:
        case 3:
            available = GetAvailableFeatureMaskConventional(n);
            break;
        case CHAN_SIG_MOBILE:
            available = GetAvailableFeatureMaskMobile(n);
            break;
        case CHAN_SIG_CONV_PAVO:
            available = GetAvailableFeatureMaskConvPavo(n);
            break;
        case CHAN_SIG_TREVI:
            available = GetAvailableFeatureMaskTrevi(n);
            break;
        default:
            break;
    }
    data->m_nFeatureMenuMask &= available;
}

namespace {
std::uint32_t Bit(bool set, std::uint32_t value) {
    return set ? value : 0;
}
}  // namespace

std::uint32_t ChannelObjectDbase::GetAvailableFeatureMaskConventional(int n) const {
    const ChannelDbaseInterfaceSpecificData* data = Checked(n);
    if (!data)
        return 0;
    return 0x1 | Bit(Configured(m_nSelectedInterface), 0x10) | Bit(Configured(data->m_nFrequency), 0x2) |
           Bit(Configured(data->m_nPrivateLine), 0x20) | Bit(Configured(data->m_nEncryption), 0x40) |
           Bit(Configured(data->m_nRepeatDisable), 0x80) | Bit(Configured(data->m_nTakeover), 0x100) |
           Bit(Configured(data->m_nWildcard1), 0x200) | Bit(Configured(data->m_nWildcard2), 0x400) |
           Bit(Configured(m_nAuxIo1State), 0x800) | Bit(Configured(m_nAuxIo2State), 0x1000) |
           Bit(Configured(data->m_nMuteR2), 0x2000) | Bit(data->m_bMarkerToneAvailable != 0, 0x200000);
}

std::uint32_t ChannelObjectDbase::GetAvailableFeatureMaskConvPavo(int n) const {
    const ChannelDbaseInterfaceSpecificData* data = Checked(n);
    if (!data)
        return 0;
    return 0x1 | Bit(Configured(m_nSelectedInterface), 0x10) | Bit(Configured(data->m_nFrequency), 0x2) |
           Bit(Configured(data->m_nRepeatDisable), 0x80) | Bit(Configured(data->m_nTakeover), 0x100) |
           Bit(Configured(m_nAuxIo1State), 0x800) | Bit(Configured(m_nAuxIo2State), 0x1000) |
           Bit(Configured(data->m_nMode), 0x4000) | Bit(Configured(data->m_nPhonePatchInhibit), 0x8000) |
           Bit(Configured(data->m_nScanControl), 0x10000) | Bit(Configured(data->m_nSelectedKey), 0x20000) |
           Bit(Configured(data->m_nAutoKey), 0x40000) | Bit(Configured(data->m_nKeyIndex), 0x80000) |
           Bit(data->m_bMarkerToneAvailable != 0, 0x200000);
}

std::uint32_t ChannelObjectDbase::GetAvailableFeatureMaskTrevi(int n) const {
    const ChannelDbaseInterfaceSpecificData* data = Checked(n);
    if (!data)
        return 0;
    return 0x1 | Bit(Configured(m_nSelectedInterface), 0x10) | Bit(Configured(m_nAuxIo1State), 0x800) |
           Bit(Configured(m_nAuxIo2State), 0x1000) | Bit(Configured(data->m_nCurrentTalkgroup), 0x4000) |
           Bit(Configured(data->m_nGroupCallArea), 0x8000) |
           Bit(Configured(data->m_nGroupCallModifier), 0x10000) |
           Bit(Configured(data->m_nTreviStatus), 0x20000) | Bit(Configured(data->m_nCallMode), 0x40000) |
           0x180000 | Bit(data->m_bMarkerToneAvailable != 0, 0x200000);
}

std::uint32_t ChannelObjectDbase::GetAvailableFeatureMaskMobile(int n) const {
    const ChannelDbaseInterfaceSpecificData* data = Checked(n);
    if (!data)
        return 0;
    static constexpr std::uint32_t kByMobileType[5] = {0xFFFFC, 0x77F0, 0x7FC, 0xFC, 0x297F0};
    const int m = data->m_nMobileType;
    return 0x1 | Bit(Configured(m_nSelectedInterface), 0x2) | Bit(Configured(data->m_nTakeover), 0x400000) |
           Bit(Configured(m_nAuxIo1State), 0x4000000) | Bit(Configured(m_nAuxIo2State), 0x8000000) |
           (m >= 0 && m < 5 ? kByMobileType[m] : 0) | 0x1B00000 |
           Bit(data->m_bMarkerToneAvailable != 0, 0x2000000);
}
