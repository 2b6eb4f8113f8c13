#include "paging/channel_pageable.h"

#include "console/channel_codes.h"
#include "console/channel_object_dbase.h"
#include "console/resource_dbase.h"
#include "console/resource_types.h"
#include "console/summary_list_dbase.h"

#include <QtCore/QStringList>

namespace {

constexpr int kNoPagingLinkMode = 1;
constexpr std::uint8_t kOrdinaryPagesBit = 0x01;
constexpr std::uint8_t kDecimalUnitIdPagesBit = 0x02;

ChannelObjectDbase* Channel(int channel) {
    if (channel < 0 || channel >= paging::kChannelCount)
        return nullptr;
    return dynamic_cast<ChannelObjectDbase*>(g_resourceDbase.GetRecord(RT_CHANNEL, channel));
}

}  // namespace

bool IsChannelPageable(int channel) {
    const ChannelObjectDbase* record = Channel(channel);
    const auto* summary =
        dynamic_cast<const SummaryListObjectDbase*>(g_resourceDbase.GetRecord(RT_SUMMARY_LIST, 0));
    if (!record || !summary || !record->IsPresent() || !summary->IsPresent() || !record->IsOperational())
        return false;
    if (!record->IsShown() && !(summary->IsShown() && summary->ContainsChannel(channel)))
        return false;
    const auto* data = record->GetCurrentInterface();
    if (!data || data->m_nSignalingType == CHAN_SIG_MOBILE || data->m_nSignalingType == CHAN_SIG_TREVI)
        return false;
    return record->m_nLinkMode != kNoPagingLinkMode;
}

namespace paging {

bool ChannelAllowsFormat(int channel, const PagingFormatEntry* format) {
    const ChannelObjectDbase* record = Channel(channel);
    const auto* data = record ? record->GetCurrentInterface() : nullptr;
    if (!data)
        return false;
    const bool digital = data->m_nSignalingType == CHAN_SIG_CONV_PAVO;
    const int unitIdKind = data->m_nUnitIdFormat;
    if (format && format->kind == kHexUnitIdKind)
        return (unitIdKind == 2 || unitIdKind == 5) &&
               (!digital || (data->m_nPagingOptions & kOrdinaryPagesBit));
    if (format && format->kind == kDecimalUnitIdKind)
        return (unitIdKind == 4 || unitIdKind == 5) &&
               (!digital || (data->m_nPagingOptions & kDecimalUnitIdPagesBit));
    return !digital || (data->m_nPagingOptions & kOrdinaryPagesBit);
}

QStringList PageableFrequencyNames(int channel) {
    const ChannelObjectDbase* record = Channel(channel);
    const auto* data = record ? record->GetCurrentInterface() : nullptr;
    if (!data || record->m_nFrequencySelectionOff != 0)
        return {};
    const int count = data->m_nFrequencyCount;
    if (count <= 1 || data->m_frequencyNames.size() < count)
        return {};
    return data->m_frequencyNames.mid(0, count);
}

}  // namespace paging
