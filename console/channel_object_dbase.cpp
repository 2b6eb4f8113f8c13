#include "console/channel_object_dbase.h"

namespace {
constexpr int kMaxReceiverPosition = 63;
}

ChannelObjectDbase::ChannelObjectDbase(int id, const QString& name, int typeCode, int category)
    : PageObjectDbase(id, name, typeCode, category) {
    ChannelObjectDbase::ResetToDefaults();
}

ChannelObjectDbase::~ChannelObjectDbase() = default;

void ChannelObjectDbase::ResetRunTimeState() {
    m_bCallDetect = 0;
    m_bDisplayHold = 0;
    m_nPopupChoice = 0;
}

void ChannelObjectDbase::ResetToDefaults() {
    ResetBaseToDefaults();
    SetPresent(0);
    m_nEmergencyState = 0;
    m_nVolume = 8;
    m_bEnabledAtConsole = 0;
    m_bCallDetect = 0;
    m_bDisplayHold = 0;
    m_nPopupChoice = 0;
    m_nSiteMode = 0;
    m_interfaces.clear();
    m_interfaces.push_back(std::make_unique<ChannelDbaseInterfaceSpecificData>());
    m_pCurrentInterface = m_interfaces.front().get();
    m_nInterfaceCount = 1;
}

void ChannelObjectDbase::SetSiteMode(int mode) {
    m_nSiteMode = mode;
    if (mode != 2)
        m_pCurrentInterface = m_interfaces.front().get();
}

void ChannelObjectDbase::SetInterfaceCount(int count) {
    if (m_nSiteMode == 1 || m_nSiteMode == 3) {
        m_nInterfaceCount = count;
    } else if (m_nSiteMode == 2) {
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

ChannelObjectDbase::ChannelDbaseInterfaceSpecificData* ChannelObjectDbase::GetInterface(int n) const {
    const int index = n & 0xFF;
    if (index >= m_nInterfaceCount || index >= static_cast<int>(m_interfaces.size()))
        return nullptr;
    return m_interfaces[index].get();
}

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
