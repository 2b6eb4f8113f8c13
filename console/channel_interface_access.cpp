// The channel record's accessors of its interfaces, the Trevi state, the voting
// receivers, the mobile keys and the name lists.

#include "console/channel_object_dbase.h"
#include "console/view_refresh.h"
#include "foundation/syserrx.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"

#include <bit>

namespace {
constexpr int kMaxReceiverPosition = 63;
constexpr int kCkrCount = 16;

struct MobileModel {
    int keyCount;
    const char* keys;  // letters of "Button X", in order
    int softKeyCount;
    char firstSoftKey;  // letter of the first soft key
    int firstSoftKeyCode;
    const char* modelName;
};
constexpr MobileModel kMobileModels[5] = {
    {18, "ABCDEFGHIJKLMNOPQR", 6, 'A', 25, "MX-800"}, {11, "CDEFGHIKLMN", 6, 'D', 28, "MX-400"},
    {9, "ABCDEFGHI", 6, 'D', 28, "MX-300"},           {6, "ABCDEF", 0, 0, 0, "MX-100"},
    {10, "CDEFGHIKNP", 6, 'D', 28, "MX-500"},
};

const MobileModel* Model(int type) {
    return type >= 0 && type < 5 ? &kMobileModels[type] : nullptr;
}

QString ButtonName(char letter) {
    return resources::LoadString(IDS_BUTTON_A + (letter - 'A'));
}
}  // namespace

// ---- Accessor family

#define TAVRO_CHAN_GET(Name, member)                                \
    int ChannelObjectDbase::Name(int n) const {                     \
        const ChannelDbaseInterfaceSpecificData* data = Checked(n); \
        return data ? static_cast<int>(data->member) : -1;          \
    }
#define TAVRO_CHAN_SET(Name, member)                                   \
    void ChannelObjectDbase::Name(int n, int value) {                  \
        if (ChannelDbaseInterfaceSpecificData* data = Checked(n))      \
            data->member = static_cast<decltype(data->member)>(value); \
    }

TAVRO_CHAN_GET(GetInterfaceFrequency, m_nFrequency)
TAVRO_CHAN_GET(GetInterfaceFrequencyCount, m_nFrequencyCount)
TAVRO_CHAN_GET(GetInterfacePrivateLine, m_nPrivateLine)
TAVRO_CHAN_GET(GetInterfaceEncryption, m_nEncryption)
TAVRO_CHAN_GET(GetInterfaceRepeatDisable, m_nRepeatDisable)
TAVRO_CHAN_GET(GetInterfaceTakeover, m_nTakeover)
TAVRO_CHAN_GET(GetSignalingType, m_nSignalingType)
TAVRO_CHAN_GET(GetMobileType, m_nMobileType)
TAVRO_CHAN_GET(GetInterfaceMuteR2, m_nMuteR2)
TAVRO_CHAN_GET(GetInterfaceMode, m_nMode)
TAVRO_CHAN_GET(GetInterfaceCrossMode, m_nCrossMode)
TAVRO_CHAN_GET(GetInterfacePhonePatchInhibit, m_nPhonePatchInhibit)
TAVRO_CHAN_GET(GetInterfaceScanControl, m_nScanControl)
TAVRO_CHAN_GET(GetInterfaceAutoKey, m_nAutoKey)
TAVRO_CHAN_GET(GetInterfaceKeyIndex, m_nKeyIndex)
TAVRO_CHAN_GET(GetInterfaceCkr, m_nSelectedKey)
TAVRO_CHAN_GET(GetUpDownFunction, m_nUpDownFunction)
TAVRO_CHAN_GET(GetDisplaySize, m_nDisplaySize)
TAVRO_CHAN_GET(GetIndicatorLayout, m_nIndicatorLayout)

TAVRO_CHAN_SET(SetInterfaceFrequency, m_nFrequency)
TAVRO_CHAN_SET(SetInterfaceFrequencyCount, m_nFrequencyCount)
TAVRO_CHAN_SET(SetInterfacePrivateLine, m_nPrivateLine)
TAVRO_CHAN_SET(SetInterfacePrivateLineCount, m_nPrivateLineCount)
TAVRO_CHAN_SET(SetInterfaceEncryption, m_nEncryption)
TAVRO_CHAN_SET(SetInterfaceRepeatDisable, m_nRepeatDisable)
TAVRO_CHAN_SET(SetInterfaceTakeover, m_nTakeover)
TAVRO_CHAN_SET(SetInterfaceWildcardCount, m_nWildcardCount)
TAVRO_CHAN_SET(SetInterfaceMuteR2, m_nMuteR2)
TAVRO_CHAN_SET(SetInterfaceMode, m_nMode)
TAVRO_CHAN_SET(SetInterfaceCrossMode, m_nCrossMode)
TAVRO_CHAN_SET(SetInterfacePhonePatchInhibit, m_nPhonePatchInhibit)
TAVRO_CHAN_SET(SetInterfaceScanControl, m_nScanControl)
TAVRO_CHAN_SET(SetInterfaceAutoKey, m_nAutoKey)
TAVRO_CHAN_SET(SetInterfaceKeyIndex, m_nKeyIndex)
TAVRO_CHAN_SET(SetInterfaceCkr, m_nSelectedKey)
TAVRO_CHAN_SET(SetInterfaceKeyInUse, m_nKeyInUse)
TAVRO_CHAN_SET(SetDigitalModeKind, m_nDigitalModeKind)
TAVRO_CHAN_SET(SetUpDownFunction, m_nUpDownFunction)
TAVRO_CHAN_SET(SetIndicatorLayout, m_nIndicatorLayout)
TAVRO_CHAN_SET(SetDisplaySize, m_nDisplaySize)
TAVRO_CHAN_SET(SetTrailingIdDelay, m_nTrailingIdDelay)
TAVRO_CHAN_SET(SetMobileType, m_nMobileType)

#undef TAVRO_CHAN_GET
#undef TAVRO_CHAN_SET

int ChannelObjectDbase::GetInterfaceWildcard(int n, int which) const {
    const ChannelDbaseInterfaceSpecificData* data = Checked(n);
    if (!data)
        return -1;
    return which == 1 ? data->m_nWildcard1 : data->m_nWildcard2;
}

std::uint32_t ChannelObjectDbase::GetFeatureMenuMask(int n) const {
    const ChannelDbaseInterfaceSpecificData* data = Checked(n);
    return data ? data->m_nFeatureMenuMask : 0;
}

void ChannelObjectDbase::SetFeatureMenuMask(int n, std::uint32_t mask) {
    if (ChannelDbaseInterfaceSpecificData* data = Checked(n))
        data->m_nFeatureMenuMask = mask;
}

void ChannelObjectDbase::SetInterfaceCkrMask(int n, int high, int low) {
    if (ChannelDbaseInterfaceSpecificData* data = Checked(n))
        data->m_nCkrMask = (high & 0xFF) * 256 + (low & 0xFF);
}

void ChannelObjectDbase::SetElementPosition(int n, int entry, int value) {
    ChannelDbaseInterfaceSpecificData* data = Checked(n);
    if (!data || !TAVRO_VERIFY(entry >= 0 && entry < ChannelInterfaceData::kElementCount))
        return;
    data->m_elementLayout[entry] = static_cast<ChanElementsPosAndSizesEnum>(value);
}

void ChannelObjectDbase::SetWildcardState(int n, int value) {
    if (n == 1)
        m_pCurrentInterface->m_nWildcard1 = value;
    else
        m_pCurrentInterface->m_nWildcard2 = value;
}

// These answer -1 (or 0) for a bad index without it being an error.
int ChannelObjectDbase::GetTalkgroupCount(int n) const {
    const ChannelDbaseInterfaceSpecificData* data = GetInterface(n);
    return data ? data->m_nTalkgroupCount : -1;
}
int ChannelObjectDbase::GetActiveCallType(int n) const {
    const ChannelDbaseInterfaceSpecificData* data = GetInterface(n);
    return data ? data->m_nActiveCallType : -1;
}
int ChannelObjectDbase::GetCallMode(int n) const {
    const ChannelDbaseInterfaceSpecificData* data = GetInterface(n);
    return data ? data->m_nCallMode : -1;
}
int ChannelObjectDbase::GetGroupCallArea(int n) const {
    const ChannelDbaseInterfaceSpecificData* data = GetInterface(n);
    return data ? data->m_nGroupCallArea : -1;
}
int ChannelObjectDbase::GetGroupCallModifier(int n) const {
    const ChannelDbaseInterfaceSpecificData* data = GetInterface(n);
    return data ? data->m_nGroupCallModifier : -1;
}
int ChannelObjectDbase::GetInterfaceFlag(int n) const {
    const ChannelDbaseInterfaceSpecificData* data = GetInterface(n);
    return data ? data->m_bMarkerToneAvailable : 0;
}

// ---- Trevi state

void ChannelObjectDbase::SetTreviTalkgroup(int n, int talkgroup, int flag) {
    if (ChannelDbaseInterfaceSpecificData* data = GetInterface(n)) {
        data->m_nCurrentTalkgroup = talkgroup;
        data->m_nTalkgroupFlag = static_cast<std::uint8_t>(flag);
    }
}

void ChannelObjectDbase::SetTreviStatus(int n, int status) {
    if (ChannelDbaseInterfaceSpecificData* data = GetInterface(n))
        data->SetTreviStatus(status);
}

void ChannelObjectDbase::SetTreviFeatureState(int n, int value) {
    ChannelDbaseInterfaceSpecificData* data = GetInterface(n);
    if (!data)
        return;
    data->m_nGroupCallArea = value;
    data->m_nCurrentTalkgroup = value;
    data->m_nTalkgroupFlag = 0;
    data->m_nGroupCallModifier = value;
    data->m_bMarkerToneAvailable = value == kFeatureNoValue ? 1 : 0;
    m_markerTone[0] = 0;
}

// ---- Voting receivers

void ChannelObjectDbase::SetReceiverCell(int n, int position, int cell) {
    ChannelDbaseInterfaceSpecificData* data = GetInterface(n);
    if (!data || position < 0 || position > kMaxReceiverPosition)
        return;
    std::vector<int>& list = data->m_votingReceivers;
    if (static_cast<int>(list.size()) <= position)
        list.resize(position + 1, -1);
    list[position] = cell;
}

int ChannelObjectDbase::GetReceiverCell(int position) const {
    const std::vector<int>& list = m_pCurrentInterface->m_votingReceivers;
    if (position < 0 || position >= static_cast<int>(list.size()))
        return -1;
    return list[position];
}

void ChannelObjectDbase::RemoveReceiverCell(int n, int position) {
    ChannelDbaseInterfaceSpecificData* data = GetInterface(n);
    if (!data || position < 0 || position > kMaxReceiverPosition)
        return;
    std::vector<int>& list = data->m_votingReceivers;
    if (position < static_cast<int>(list.size()))
        list.erase(list.begin() + position);
}

void ChannelObjectDbase::ClearReceiverCells() {
    for (auto& data : m_interfaces)
        data->m_votingReceivers.clear();
}

// ---- Keys and names

int ChannelObjectDbase::GetMobileKeyCount(int n) const {
    const ChannelDbaseInterfaceSpecificData* data = GetInterface(n);
    if (!data || data->m_nSignalingType != CHAN_SIG_MOBILE)
        return 0;
    const MobileModel* model = Model(data->m_nMobileType);
    return model ? model->keyCount : 0;
}

int ChannelObjectDbase::GetMobileSoftKeyCount(int n) const {
    const ChannelDbaseInterfaceSpecificData* data = GetInterface(n);
    if (!data || data->m_nSignalingType != CHAN_SIG_MOBILE)
        return 0;
    const MobileModel* model = Model(data->m_nMobileType);
    return model ? model->softKeyCount : 0;
}

int ChannelObjectDbase::GetCkrCount(int n) const {
    const ChannelDbaseInterfaceSpecificData* data = GetInterface(n);
    return data && data->m_nSignalingType == CHAN_SIG_CONV_PAVO ? kCkrCount : 0;
}

QString ChannelObjectDbase::GetMobileKeyDefaultName(int type, int key) {
    const MobileModel* model = Model(type);
    if (!model || key < 0 || key >= model->keyCount)
        return {};
    return ButtonName(model->keys[key]);
}

QString ChannelObjectDbase::GetMobileSoftKeyDefaultName(int type, int key) {
    const MobileModel* model = Model(type);
    if (!model || key < 0 || key >= model->softKeyCount)
        return {};
    return ButtonName(static_cast<char>(model->firstSoftKey + key));
}

QString ChannelObjectDbase::GetMobileSoftKeyLetter(int type, int key) {
    const MobileModel* model = Model(type);
    if (!model || key < 0 || key >= model->softKeyCount)
        return {};
    return QString(QChar(model->firstSoftKey + key));
}

int ChannelObjectDbase::GetMobileSoftKeyIndex(int n, int keyCode) const {
    const ChannelDbaseInterfaceSpecificData* data = GetInterface(n);
    if (!data || data->m_nSignalingType != CHAN_SIG_MOBILE)
        return -1;
    const MobileModel* model = Model(data->m_nMobileType);
    if (!model || model->softKeyCount == 0)
        return -1;
    const int index = keyCode - model->firstSoftKeyCode;
    if (index < 0 || index > 5 || index >= data->m_softKeyNames.size())
        return -1;
    return index;
}

QString ChannelObjectDbase::GetMobileSoftKeyName(int n, int keyCode) const {
    const int index = GetMobileSoftKeyIndex(n, keyCode);
    return index < 0 ? QString() : GetInterface(n)->m_softKeyNames[index];
}

QString ChannelObjectDbase::GetCurrentMobileSoftKeyName(int keyCode) const {
    for (int i = 0; i < static_cast<int>(m_interfaces.size()); ++i) {
        if (m_interfaces[i].get() == m_pCurrentInterface)
            return GetMobileSoftKeyName(i, keyCode);
    }
    return {};
}

int ChannelObjectDbase::GetCurrentSignalingType() const {
    return m_pCurrentInterface ? m_pCurrentInterface->m_nSignalingType : CHAN_SIG_NONE;
}

QString ChannelObjectDbase::GetSignalingTypeName(int n) const {
    const ChannelDbaseInterfaceSpecificData* data = GetInterface(n);
    if (!data)
        return {};
    switch (data->m_nSignalingType) {
        case CHAN_SIG_TONE:
            return QStringLiteral("Tone");
        case CHAN_SIG_DC:
            return QStringLiteral("DC");
        case CHAN_SIG_NONE:
            return QStringLiteral("None");
        case CHAN_SIG_TONE_DC:
            return QStringLiteral("Tone + DC");
        case CHAN_SIG_MOBILE: {
            const MobileModel* model = Model(data->m_nMobileType);
            return model ? QStringLiteral("Mobile ") + QLatin1String(model->modelName)
                         : QStringLiteral("Mobile");
        }
        case CHAN_SIG_CONV_PAVO:
            return QStringLiteral("Conv. Pavo");
        case CHAN_SIG_TREVI:
            return QStringLiteral("Trevi");
        default:
            return {};
    }
}

// ---- Name lists

void ChannelObjectDbase::FillDefaultNames(QStringList& list, int count, int stringId) {
    const int oldLength = static_cast<int>(list.size());
    list.resize(count < 0 ? 0 : count);
    for (int i = oldLength; i < count; ++i)
        list[i] = resources::LoadNumberedString(stringId, i + 1);
}

void ChannelObjectDbase::RebuildFrequencyNames(int n) {
    if (ChannelDbaseInterfaceSpecificData* data = Checked(n))
        FillDefaultNames(data->m_frequencyNames, data->m_nFrequencyCount, IDS_FREQUENCY_N);
}

void ChannelObjectDbase::RebuildCkrNames(int n) {
    ChannelDbaseInterfaceSpecificData* data = Checked(n);
    if (!data)
        return;
    QStringList& names = data->m_ckrNames;
    names.resize(kCkrCount);
    const QString format = resources::LoadString(IDS_CKR_N);
    for (int i = 0; i < kCkrCount; ++i) {
        if (data->m_nCkrMask & (1 << i)) {
            if (names[i].isEmpty())
                names[i] = QString(format).replace(QLatin1String("%d"), QString::number(i + 1));
        } else {
            names[i].clear();
        }
    }
}

void ChannelObjectDbase::RebuildMobileKeyNames(int n) {
    ChannelDbaseInterfaceSpecificData* data = Checked(n);
    if (!data)
        return;
    const int type = data->m_nMobileType;
    const MobileModel* model = Model(type);
    const int keys = model ? model->keyCount : 0;
    const int softKeys = model ? model->softKeyCount : 0;
    data->m_mobileKeyNames.clear();
    for (int i = 0; i < keys; ++i)
        data->m_mobileKeyNames.append(GetMobileKeyDefaultName(type, i));
    data->m_softKeyNames.clear();
    for (int i = 0; i < softKeys; ++i)
        data->m_softKeyNames.append(GetMobileSoftKeyLetter(type, i));
}

void ChannelObjectDbase::RebuildTalkgroupNames(int n) {
    ChannelDbaseInterfaceSpecificData* data = Checked(n);
    if (!data)
        return;
    FillDefaultNames(data->m_talkgroupNames, data->m_nTalkgroupCount, IDS_TALKGROUP_N);
    UpdateDisplayText(false);
}

void ChannelObjectDbase::ResetInterfaceAliases(int n) {
    ChannelDbaseInterfaceSpecificData* data = Checked(n);
    if (!data)
        return;
    data->m_frequencyNames.clear();
    data->m_mobileKeyNames.clear();
    data->m_softKeyNames.clear();
    data->m_ckrNames.clear();
    data->m_talkgroupNames.clear();
    switch (data->m_nSignalingType) {
        case CHAN_SIG_CONV_PAVO:
            RebuildFrequencyNames(n);
            RebuildCkrNames(n);
            break;
        case CHAN_SIG_MOBILE:
            RebuildMobileKeyNames(n);
            break;
        case CHAN_SIG_TREVI:
            RebuildTalkgroupNames(n);
            break;
        default:
            RebuildFrequencyNames(n);
            break;
    }
}

void ChannelObjectDbase::ResetAliasesToDefaults() {
    RebuildSiteNames(true);
    ResetInterfaceAliases(0);
    if (m_nSiteMode == 2) {
        for (int i = 1; i < m_nInterfaceCount; ++i)
            ResetInterfaceAliases(i);
    }
}

void ChannelObjectDbase::ReplaceAliasList(QStringList& list, const QStringList& source, bool refresh) {
    list = source;
    if (refresh) {
        UpdateDisplayText(false);
        console::UpdateViews(GetId(), RT_CHANNEL, CHAN_UPD_TITLE, -1);
    }
}

void ChannelObjectDbase::SetTalkgroupNames(int n, const QStringList& source) {
    ChannelDbaseInterfaceSpecificData* data = Checked(n);
    if (!data)
        return;
    ReplaceAliasList(data->m_talkgroupNames, source, (n & 0xFF) == GetShownInterfaceIndex());
}
