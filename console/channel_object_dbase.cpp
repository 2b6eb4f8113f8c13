#include "console/channel_object_dbase.h"

#include "console/actlog_link.h"
#include "console/frame_timer_ids.h"
#include "console/main_frame_link.h"
#include "console/paging_link.h"
#include "console/resource_dbase.h"
#include "foundation/link.h"
#include "foundation/syserrx.h"
#include "foundation/unit_id.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"

#include <cstring>

namespace {
constexpr int kSiteModeNumberedStandby = 3;
constexpr int kSiteModeMultiSite = 2;
}  // namespace

std::uint32_t ChannelObjectDbase::ChannelDbaseEmergDB::FirstUnitIdWord() const {
    std::uint32_t word = 0;
    std::memcpy(&word, m_unitId.data(), sizeof word);
    return word;
}

ChannelObjectDbase::ChannelObjectDbase(int id, const QString& name, int typeCode, int category)
    : PageObjectDbase(id, name, typeCode, category) {
    ChannelObjectDbase::ResetToDefaults();
}

ChannelObjectDbase::~ChannelObjectDbase() = default;

void ChannelObjectDbase::ResetRunTimeState() {
    m_unitIdQueue.Clear();
    m_bCallDetect = 0;
    m_bDisplayHold = 0;
    m_nPopupChoice = 0;
}

void ChannelObjectDbase::ResetToDefaults() {
    ResetBaseToDefaults();
    SetPresent(0);
    m_nActivityState = 0;
    m_nTransmitState = 0;
    m_nPatchState = 0;
    m_nSelectedInterface = kFeatureNotConfigured;
    m_nSiteMode = 0;
    m_nAuxIo1State = kFeatureNotConfigured;
    m_nAuxIo1Kind = 0;
    m_nAuxIo2State = kFeatureNotConfigured;
    m_nAuxIo2Kind = 0;
    m_nMuteState = 0;
    m_nSelected = 0;
    m_nEmergencyState = 0;
    m_unitIdQueue.Clear();
    m_nVolume = 8;
    m_bEnabledAtConsole = 0;
    m_nLinkMode = 0;
    m_nLinkedChannel = 255;
    m_bCallDetect = 0;
    m_bDisplayHold = 0;
    m_csCallText.clear();
    m_csRadioDisplayText = {};
    m_csDisplayText.clear();
    m_nDisplayTextHighlight = 0;
    m_csCallTypeText.clear();
    m_csStatusText.clear();
    m_csStatusText2.clear();
    m_nAuxIo1Second = 0;
    m_nAuxIo2Second = 0;
    m_nTxTimeoutWarning = 0;
    m_nTxTimeout = 0;
    m_nFrequencySelectionOff = 0;
    m_markerTone = {255, 255};
    m_bTalkgroupText = 0;
    m_bDisplayTimerRunning = 0;
    m_nPopupChoice = 0;
    m_emergencyRecords.clear();
    m_interfaces.clear();
    m_interfaces.push_back(std::make_unique<ChannelDbaseInterfaceSpecificData>());
    m_pCurrentInterface = m_interfaces.front().get();
    m_nInterfaceCount = 1;
    ResetAliasesToDefaults();
}

int ChannelObjectDbase::RemoveInterfaceConfig(int n) {
    if (!GetInterface(n))
        return 0;
    switch (n & 0xFF) {
        case 0:
            ResetToDefaults();
            return 0;
        case 1:
            m_nSelectedInterface = kFeatureNotConfigured;
            m_nInterfaceCount = 1;
            SetSiteMode(0);
            return 1;
        default:
            return 0;
    }
}

// ---- Sites

void ChannelObjectDbase::SetSiteMode(int mode) {
    m_nSiteMode = mode;
    if (mode != kSiteModeMultiSite)
        m_pCurrentInterface = m_interfaces.front().get();
}

void ChannelObjectDbase::SetSelectedInterface(int n) {
    if (m_nSiteMode == kSiteModeMultiSite) {
        const int index = n & 0xFF;
        const bool inRange = n >= 0 && n < m_nInterfaceCount;
        if (inRange && index < static_cast<int>(m_interfaces.size()))
            m_pCurrentInterface = m_interfaces[index].get();
        else if (!inRange)
            m_pCurrentInterface = m_interfaces.front().get();
    }
    m_nSelectedInterface = n;
}

void ChannelObjectDbase::SetInterfaceCount(int count) {
    if (m_nSiteMode == 1 || m_nSiteMode == kSiteModeNumberedStandby) {
        m_nInterfaceCount = count;
    } else if (m_nSiteMode == kSiteModeMultiSite) {
        // At least interface 0 stays: the current interface is never null.
        const std::size_t wanted = count < 1 ? 1 : static_cast<std::size_t>(count);
        while (m_interfaces.size() > wanted) {
            if (m_pCurrentInterface == m_interfaces.back().get())
                m_pCurrentInterface = m_interfaces.front().get();
            m_interfaces.pop_back();
        }
        while (m_interfaces.size() < wanted)
            m_interfaces.push_back(std::make_unique<ChannelDbaseInterfaceSpecificData>());
        m_nInterfaceCount = static_cast<int>(m_interfaces.size());
    } else {
        m_nInterfaceCount = 1;
    }
}

void ChannelObjectDbase::RebuildSiteNames(bool clear) {
    if (clear)
        m_siteNames.clear();
    const bool wasEmpty = m_siteNames.isEmpty();
    const int oldLength = static_cast<int>(m_siteNames.size());
    const int count = m_nInterfaceCount < 0 ? 0 : m_nInterfaceCount;
    m_siteNames.resize(count);
    if (count == 0)
        return;
    if (wasEmpty || count == 1)
        m_siteNames[0] = resources::LoadString(IDS_MAIN_SITE);
    for (int i = oldLength < 1 ? 1 : oldLength; i < count; ++i) {
        if (m_nSiteMode == kSiteModeNumberedStandby)
            m_siteNames[i] =
                resources::LoadString(IDS_STANDBY_N).replace(QLatin1String("%u"), QString::number(i));
        else if (m_nSiteMode == 1)
            m_siteNames[i] = resources::LoadString(IDS_STANDBY_SITE);
        else
            m_siteNames[i] = resources::LoadString(IDS_ALTERNATE_SITE);
    }
}

void ChannelObjectDbase::CheckSiteFailover() {
    if (m_nSiteMode != kSiteModeNumberedStandby)
        return;
    if (m_nSelectedInterface < 0 || m_nSelectedInterface > 4)
        return;
    const auto& status = m_pCurrentInterface->m_siteStatus;
    if (status[m_nSelectedInterface] != 0)
        return;
    // The site count comes from the back-end; the status table has six entries.
    const int count = std::min<int>(m_nInterfaceCount, ChannelInterfaceData::kSiteCount);
    for (int site = 0; site < count; ++site) {
        if (status[site] != 0) {
            SendSite(site);
            return;
        }
    }
}

// ---- Interfaces

ChannelObjectDbase::ChannelDbaseInterfaceSpecificData* ChannelObjectDbase::GetInterface(int n) const {
    const int index = n & 0xFF;
    if (index >= m_nInterfaceCount || index >= static_cast<int>(m_interfaces.size()))
        return nullptr;
    return m_interfaces[index].get();
}

ChannelObjectDbase::ChannelDbaseInterfaceSpecificData* ChannelObjectDbase::Checked(int n) const {
    ChannelDbaseInterfaceSpecificData* data = GetInterface(n);
    TAVRO_VERIFY(data != nullptr);
    return data;
}

// ---- Operability

bool ChannelObjectDbase::IsOperationalFor(const ChannelDbaseInterfaceSpecificData* data) const {
    if (!data || !IsPresent() || m_bEnabledAtConsole != 1 || data->m_bLinkUp != 1)
        return false;
    const int type = data->m_nSignalingType;
    if ((type == CHAN_SIG_MOBILE || type == CHAN_SIG_CONV_PAVO || type == CHAN_SIG_TREVI) &&
        data->m_bReady != 1)
        return false;
    if (type == CHAN_SIG_TREVI && data->m_bTreviReady != 1)
        return false;
    return true;
}

bool ChannelObjectDbase::IsAvailable() const {
    if (!IsOperational())
        return false;
    switch (m_nLinkMode) {
        case 0:
            return true;
        case 2: {
            const auto* linked = dynamic_cast<const ChannelObjectDbase*>(
                g_resourceDbase.GetRecord(RT_CHANNEL, m_nLinkedChannel));
            return linked && linked->GetCurrentInterface()->m_bLinkUp == 1;
        }
        default:
            return false;
    }
}

void ChannelObjectDbase::NotifyOperabilityChange(bool before, bool after) const {
    if (before == after)
        return;
    tavro::Link<console::PagingLink>().RevalidatePageList();
}

void ChannelObjectDbase::SetEnabledAtConsole(int value) {
    const bool before = IsOperational();
    m_bEnabledAtConsole = value;
    NotifyOperabilityChange(before, IsOperational());
}

void ChannelObjectDbase::SetCurrentSignalingType(int type) {
    const bool before = IsOperational();
    m_pCurrentInterface->m_nSignalingType = type;
    NotifyOperabilityChange(before, IsOperational());
}

void ChannelObjectDbase::SetInterfaceSignalingType(int n, int type) {
    ChannelDbaseInterfaceSpecificData* data = Checked(n);
    if (!data)
        return;
    const bool before = IsOperationalFor(data);
    data->m_nSignalingType = type;
    NotifyOperabilityChange(before, IsOperationalFor(data));
}

void ChannelObjectDbase::SetInterfaceLinkUp(int n, int value) {
    ChannelDbaseInterfaceSpecificData* data = Checked(n);
    if (!data)
        return;
    const bool before = IsOperationalFor(data);
    data->m_bLinkUp = value;
    NotifyOperabilityChange(before, IsOperationalFor(data));
}

void ChannelObjectDbase::SetInterfaceReady(int n, int value) {
    ChannelDbaseInterfaceSpecificData* data = Checked(n);
    if (!data)
        return;
    const bool before = IsOperationalFor(data);
    data->m_bReady = value;
    NotifyOperabilityChange(before, IsOperationalFor(data));
}

// ---- Display texts and timers

void ChannelObjectDbase::UpdateDisplayText(bool stopTimer) {
    const ChannelDbaseInterfaceSpecificData* data = m_pCurrentInterface;
    QString text = m_csDisplayText;
    std::uint8_t highlight = 0;
    switch (data->m_nActiveCallType) {
        case 0:
            if (!m_bDisplayHold) {
                if (data->m_nTalkgroupCount == 0) {
                    text.clear();
                } else {
                    const int t = data->m_nCurrentTalkgroup;
                    if (t >= 1 && t <= data->m_talkgroupNames.size()) {
                        text = data->m_talkgroupNames[t - 1];
                        highlight = data->m_nTalkgroupFlag == 0 ? 1 : 0;
                    } else {
                        text = resources::LoadString(IDS_TALKGROUP_NOT_IN_CONFIG);
                    }
                }
                m_csCallTypeText.clear();
                m_csCallText.clear();
                m_bTalkgroupText = 1;
            }
            break;
        case 1:
            text = QStringLiteral("Group Call");
            break;
        case 2:
            text = QStringLiteral("Private Call");
            break;
        case 3:
            text = QStringLiteral("Call Alert");
            break;
        default:
            break;
    }
    if (!m_bDisplayTimerRunning || stopTimer) {
        if (m_bDisplayTimerRunning) {
            tavro::Link<console::FrameTimerLink>().KillTimer(console::kDisplayTimeoutTimerBase + GetId());
            m_bDisplayTimerRunning = 0;
        }
        m_csStatusText.clear();
        m_csStatusText2.clear();
    }
    m_csDisplayText = text;
    m_nDisplayTextHighlight = highlight;
}

void ChannelObjectDbase::RefreshTreviDisplayText() {
    if (m_pCurrentInterface->m_nSignalingType == CHAN_SIG_TREVI)
        UpdateDisplayText(true);
}

void ChannelObjectDbase::StartDisplayTimeout() {
    RestartTimer(console::kDisplayTimeoutTimerBase, kDisplayTimeoutMs);
    m_bDisplayTimerRunning = 1;
    m_bTalkgroupText = m_pCurrentInterface->m_nActiveCallType == 0 ? 1 : 0;
}

void ChannelObjectDbase::RestartTimer(unsigned base, unsigned elapseMs) const {
    console::FrameTimerLink& timers = tavro::Link<console::FrameTimerLink>();
    const unsigned id = static_cast<unsigned>(GetId()) + base;
    timers.KillTimer(id);
    timers.SetTimer(id, elapseMs);
}

void ChannelObjectDbase::SetSecondLineText(const QString& text, int highlight) {
    m_csDisplayText = text;
    m_nDisplayTextHighlight = static_cast<std::uint8_t>(highlight);
}

// ---- Unit IDs

void ChannelObjectDbase::AddToUnitIdQueue(const QString& label, const QByteArray& unitId) {
    QString text;
    const ChannelDbaseInterfaceSpecificData* data = m_pCurrentInterface;
    if (data->m_nSignalingType == CHAN_SIG_TREVI) {
        UnitIdBytesToText(data->m_nUnitIdFormat, &text, unitId);
    } else {
        std::uint32_t word = 0;
        std::memcpy(&word, unitId.constData(), std::min<std::size_t>(sizeof word, unitId.size()));
        text = QString::number(word);
    }
    m_unitIdQueue.Push(text, label);
}

QString ChannelObjectDbase::GetTreviPrivateId() const {
    return m_pCurrentInterface ? m_pCurrentInterface->m_csPrivateId : QString();
}

QString ChannelObjectDbase::GetTreviPrivateIdLabel() const {
    const QString id = GetTreviPrivateId();
    console::ActLogLink* log = tavro::InstalledLink<console::ActLogLink>();
    if (!log)
        return id;
    const QString type = m_pCurrentInterface->m_nUnitIdFormat == 6 ? QStringLiteral("Trevi UFMI")
                                                                   : QStringLiteral("Trevi FMID");
    QString alias;
    if (log->LookupCallerIdAlias(type, id, GetId(), &alias))
        return alias;
    return id;
}

// ---- Emergency records

void ChannelObjectDbase::AddEmergencyRecord(const ChannelDbaseEmergDB& record) {
    m_emergencyRecords.push_front(record);
}

bool ChannelObjectDbase::EmergencyRecordMatches(int n, std::uint32_t word) const {
    if (m_pCurrentInterface->m_nSignalingType == CHAN_SIG_TREVI)
        return true;
    if (!TAVRO_VERIFY(n >= 0 && n < static_cast<int>(m_emergencyRecords.size())))
        return false;
    return m_emergencyRecords[n].FirstUnitIdWord() == word;
}

// ---- Record-level getters

int ChannelObjectDbase::GetTreviGroupCallArea() const {
    return m_pCurrentInterface ? m_pCurrentInterface->m_nGroupCallArea : -1;
}
int ChannelObjectDbase::GetTreviTalkgroup() const {
    return m_pCurrentInterface ? m_pCurrentInterface->m_nCurrentTalkgroup : -1;
}
int ChannelObjectDbase::GetTreviTalkgroupFlag() const {
    return m_pCurrentInterface ? m_pCurrentInterface->m_nTalkgroupFlag : 0;
}
int ChannelObjectDbase::GetCurrentTalkgroupCount() const {
    return m_pCurrentInterface ? m_pCurrentInterface->m_nTalkgroupCount : -1;
}
int ChannelObjectDbase::GetTreviGroupCallModifier() const {
    return m_pCurrentInterface ? m_pCurrentInterface->m_nGroupCallModifier : -1;
}
int ChannelObjectDbase::GetTreviCallMode() const {
    return m_pCurrentInterface ? m_pCurrentInterface->m_nCallMode : -1;
}
int ChannelObjectDbase::GetTreviStatus() const {
    return m_pCurrentInterface ? m_pCurrentInterface->m_nTreviStatus : -1;
}
int ChannelObjectDbase::GetCurrentInterfaceValue() const {
    return m_pCurrentInterface ? m_pCurrentInterface->m_nActiveCallType : -1;
}
int ChannelObjectDbase::GetDigitalIndicatorState(int n) const {
    if (!TAVRO_VERIFY(n >= 17 && n <= 42) || !m_pCurrentInterface)
        return 0;
    return m_pCurrentInterface->m_textIndicators[n - 17];
}
