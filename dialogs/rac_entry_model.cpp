#include "dialogs/rac_entry_model.h"

#include "console/channel_codes.h"
#include "console/channel_object_dbase.h"
#include "console/resource_dbase.h"
#include "console/resource_types.h"
#include "logs/caller_id_db.h"
#include "logs/caller_id_types.h"
#include "logs/logs_globals.h"
#include "paging/channel_pageable.h"
#include "paging/manual_page_rules.h"

namespace dialogs {

namespace {

constexpr int kChannelCount = 128;
constexpr int kNoChannel = 255;
constexpr int kAliasReserve = 20000;

const ChannelObjectDbase* ChannelRecord(int channel) {
    return dynamic_cast<const ChannelObjectDbase*>(g_resourceDbase.GetRecord(RT_CHANNEL, channel));
}

}  // namespace

int RacEntryModel::HexDigitValue(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    return 0;
}

int RacEntryModel::ParseRacCode(const QString& text) {
    if (text.size() != 4)
        return 0;
    return (HexDigitValue(text[0]) & 0xF) * 4096 + HexDigitValue(text[1]) * 256 +
           HexDigitValue(text[2]) * 16 + HexDigitValue(text[3]);
}

std::uint32_t RacEntryModel::Mask() const {
    switch (m_nState) {
        case 1:
            return 0x7FFFC;
        case 2:
            return 0xFFFC;
        case 3:
        case 4:
            return 0x6FFFE;
        case 5:
            return m_csCode == QLatin1String("000") ? 0x67FFE : 0x6FFFE;
        case 6:
            return 0x70000;
        default:
            return 0;
    }
}

void RacEntryModel::Digit(QChar c) {
    const int value = HexDigitValue(c);
    if (!IsEnabled(DigitKey(value)))
        return;
    switch (m_nState) {
        case 1:
        case 2:
            m_csCode.clear();
            m_nState = 3;
            break;
        case 3:
        case 4:
        case 5:
            ++m_nState;
            break;
        default:
            m_nState = 0;
            break;
    }
    m_csCode += c.toUpper();
}

void RacEntryModel::Back() {
    if (!m_csCode.isEmpty())
        m_csCode.chop(1);
    switch (m_nState) {
        case 1:
            m_nState = 5;
            break;
        case 2:
        case 3:
            m_nState = 2;
            break;
        case 4:
        case 5:
        case 6:
            --m_nState;
            break;
        default:
            m_nState = 0;
            break;
    }
}

void RacEntryModel::Clear() {
    if (m_nState == 0)
        return;
    m_nState = 2;
    m_csCode.clear();
}

void RacEntryModel::SetCode(int code) {
    m_csCode = paging::FormatUnitIdHex(code);
    m_nState = 1;
}

std::vector<RacListEntry> RacEntryModel::OfferedChannels() {
    std::vector<RacListEntry> channels;
    for (int channel = 0; channel < kChannelCount; ++channel) {
        if (!IsChannelPageable(channel))
            continue;
        const ChannelObjectDbase* record = ChannelRecord(channel);
        const auto* current = record ? record->GetCurrentInterface() : nullptr;
        if (current &&
            (current->m_nSignalingType == CHAN_SIG_NONE || current->m_nSignalingType == CHAN_SIG_CONV_PAVO))
            channels.push_back({record->GetName(), channel});
    }
    return channels;
}

std::vector<RacListEntry> RacEntryModel::FindAliases(int channel) {
    std::vector<RacListEntry> aliases;
    if (!g_pCallerIDDB || channel < 0 || channel >= kChannelCount)
        return aliases;
    CallerIDRecordList results;
    results.reserve(kAliasReserve);
    CallerIDRecord criteria;
    criteria.Type = CallerIDTypeName(CALLER_ID_ZULK_UNIT);
    criteria.Channel = channel;
    g_pCallerIDDB->Search(criteria, results, false);
    if (const ChannelObjectDbase* record = ChannelRecord(channel);
        record && record->m_nLinkedChannel != kNoChannel) {
        criteria.Channel = record->m_nLinkedChannel;
        g_pCallerIDDB->Search(criteria, results, false);
    }
    criteria.Channel = kCallerIdEveryChannel;
    g_pCallerIDDB->Search(criteria, results, false);
    for (const CallerIDRecord& result : results) {
        if (const int code = ParseRacCode(result.ID))
            aliases.push_back({result.Alias, code});
    }
    return aliases;
}

int RacEntryModel::TargetChannel(int channel) {
    const ChannelObjectDbase* record = ChannelRecord(channel);
    return record && record->m_nLinkedChannel != kNoChannel ? record->m_nLinkedChannel : channel;
}

QByteArray RacEntryModel::RequestPayload(int channel) {
    return QByteArray(1, static_cast<char>(channel & 0xFF));
}

QByteArray RacEntryModel::EnterPayload(int channel, int code) {
    QByteArray payload;
    payload.append(static_cast<char>(TargetChannel(channel) & 0xFF));
    payload.append(static_cast<char>(code & 0xFF));
    payload.append(static_cast<char>((code >> 8) & 0xFF));
    return payload;
}

}  // namespace dialogs
