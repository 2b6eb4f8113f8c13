#include "shell/call_display.h"

#include "console/call_text_formatter.h"
#include "console/channel_codes.h"
#include "console/channel_interface_data.h"
#include "console/channel_object_dbase.h"
#include "console/console_state.h"
#include "console/frame_timer_ids.h"
#include "console/main_frame_link.h"
#include "console/resource_dbase.h"
#include "console/view_refresh.h"
#include "foundation/link.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "shell/main_frame_timers.h"

#include <algorithm>
#include <vector>

namespace shell {
namespace {

constexpr int kChangeFeatureRow = 61;  // CHAN_UPD_FEATURE_0: first row of an open features dialog
constexpr unsigned kCallAlertHoldMs = 10000;

ChannelObjectDbase* Channel(int channel) {
    return static_cast<ChannelObjectDbase*>(g_resourceDbase.GetRecord(RT_CHANNEL, channel));
}

int CurrentSignalingType(const ChannelObjectDbase* record) {
    const ChannelInterfaceData* data = record->GetCurrentInterface();
    return data ? data->m_nSignalingType : CHAN_SIG_NONE;
}

unsigned HoldTimerId(int channel) {
    return console::kCallHoldTimerBase + static_cast<unsigned>(channel);
}

void KillHoldTimer(int channel) {
    tavro::Link<console::FrameTimerLink>().KillTimer(HoldTimerId(channel));
}

// (Re)starts the hold timer. The hold flag follows the timer: without a running
// timer nothing would ever end the hold.
void StartHold(ChannelObjectDbase* record, int channel, unsigned holdMs) {
    console::FrameTimerLink& timers = tavro::Link<console::FrameTimerLink>();
    timers.KillTimer(HoldTimerId(channel));
    record->m_bDisplayHold = timers.SetTimer(HoldTimerId(channel), holdMs) ? 1 : 0;
}

void RefreshTexts(int channel) {
    console::UpdateViews(channel, RT_CHANNEL, CHAN_UPD_TITLE, -1);
}

bool IsOneOf(int value, std::initializer_list<int> values) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

// The caller-text rows of the call display: for these ID and call types the
// caller text is displayed and shown with a call-type text that is empty, the
// event's own call-type text, or a fixed string.
constexpr int kShowEmpty = 0;
constexpr int kShowCallType = -1;

struct DisplayRule {
    std::vector<int> idTypes;
    std::vector<int> callTypes;
    int kind;  // kShowEmpty, kShowCallType or a string id
};

const DisplayRule* FindDisplayRule(int idType, int callType) {
    static const std::vector<DisplayRule> rules = {
        {{CALLER_ID_MOBILE, CALLER_ID_PORTABLE, CALLER_ID_UNLISTED, CALLER_ID_ZULK_UNIT, CALLER_ID_DTMF,
          CALLER_ID_PAVO_UNIT},
         {ACT_LOG_PTT_ID},
         kShowEmpty},
        {{CALLER_ID_MOBILE, CALLER_ID_PORTABLE, CALLER_ID_UNLISTED}, {ACT_LOG_EMERG_ALARM}, IDS_EMERG_ALARM},
        {{CALLER_ID_ZULK_UNIT, CALLER_ID_PAVO_UNIT}, {ACT_LOG_CALL_ALERT}, IDS_CALL_ALERT},
        {{CALLER_ID_ZULK_UNIT, CALLER_ID_PAVO_UNIT},
         {ACT_LOG_EMERG_ALARM, ACT_LOG_EMERG_ALARM_2},
         IDS_EMERG_ALARM},
        {{CALLER_ID_ZULK_UNIT, CALLER_ID_PAVO_UNIT}, {ACT_LOG_VOICE_ALERT}, IDS_VOICE_ALERT},
        {{CALLER_ID_ZULK_UNIT, CALLER_ID_PAVO_UNIT},
         {ACT_LOG_EMERG_CALL, ACT_LOG_EMERG_CALL_2},
         IDS_EMERG_CALL},
        {{CALLER_ID_ZULK_UNIT}, {ACT_LOG_STATUS, ACT_LOG_MESSAGE, ACT_LOG_VEHICLE}, kShowCallType},
        {{CALLER_ID_PAVO_UNIT}, {ACT_LOG_PAVO_STATUS, ACT_LOG_PAVO_MESSAGE}, kShowCallType},
    };
    for (const DisplayRule& rule : rules) {
        if (std::find(rule.idTypes.begin(), rule.idTypes.end(), idType) != rule.idTypes.end() &&
            std::find(rule.callTypes.begin(), rule.callTypes.end(), callType) != rule.callTypes.end())
            return &rule;
    }
    return nullptr;
}

}  // namespace

void SetChannelCallDetect(int channel, const QString& callText, const QString& callTypeText, bool keepHeld) {
    ChannelObjectDbase* record = Channel(channel);
    if (!record)
        return;
    if (!keepHeld) {
        if (record->m_bDisplayHold) {
            record->m_bDisplayHold = 0;
            KillHoldTimer(channel);
        }
        switch (CurrentSignalingType(record)) {
            case CHAN_SIG_MOBILE:
                record->m_csCallText = callText;
                break;
            case CHAN_SIG_TREVI:
                if (!callText.isEmpty())
                    record->m_csCallTypeText = callText;
                record->m_csCallText = callText;
                break;
            default:
                record->SetSecondLineText(callText, 0);
                record->m_csCallTypeText = callTypeText;
                record->m_csCallText = callText;
                break;
        }
    }
    record->m_bCallDetect = 1;
    record->m_csStatusText.clear();
    RefreshTexts(channel);
}

void ClearChannelCallDetect(int channel) {
    ChannelObjectDbase* record = Channel(channel);
    if (!record)
        return;
    record->m_bCallDetect = 0;
    if (record->m_bDisplayHold || g_CallLedDelaySeconds == 0)
        return;
    const int signaling = CurrentSignalingType(record);
    if (signaling == CHAN_SIG_TREVI) {
        record->UpdateDisplayText(false);
    } else {
        if (signaling != CHAN_SIG_MOBILE) {
            record->SetSecondLineText(QString(), 0);
            record->m_csCallTypeText.clear();
        }
        record->m_csCallText.clear();
    }
    record->m_csStatusText.clear();
    RefreshTexts(channel);
}

bool EndCallDisplay(ChannelObjectDbase& record) {
    if (CurrentSignalingType(&record) == CHAN_SIG_TREVI) {
        if (record.GetCurrentInterface()->m_nActiveCallType != 0)
            return false;
        record.UpdateDisplayText(false);
        record.m_csCallTypeText.clear();
        record.m_csCallText.clear();
        record.m_csStatusText.clear();
        return true;
    }
    if (record.m_bCallDetect)
        return false;
    if (CurrentSignalingType(&record) != CHAN_SIG_MOBILE) {
        record.m_csDisplayText.clear();
        record.m_nDisplayTextHighlight = 0;
        record.m_csCallTypeText.clear();
    }
    record.m_csCallText.clear();
    record.m_csStatusText.clear();
    return true;
}

void ShowChannelCallActivity(const ActLogEvent& event) {
    const int channel = event.m_nChannel;
    ChannelObjectDbase* record = Channel(channel);
    if (!record)
        return;
    QString caller = console::FormatCallerIdText(event);

    const int callType = event.m_nKind;
    // A full clear of an emergency ends the display that shows its unit, which
    // would otherwise stay without a call display time to end it.
    if (callType == ACT_LOG_CLEAR_EMERG && event.m_nDetail == 0 && !caller.isEmpty() &&
        record->m_csCallText == caller) {
        record->m_bDisplayHold = 0;
        KillHoldTimer(channel);
        if (EndCallDisplay(*record))
            RefreshTexts(channel);
        return;
    }
    if (IsOneOf(callType, {ACT_LOG_ACKED_EMERG, ACT_LOG_ACKED_EMERG_2, ACT_LOG_CLEAR_EMERG}))
        return;
    if (event.m_bStoredEmergency != 0)
        return;
    if (record->m_nSelected != 1 && g_CallActivityDisplay == 0)
        return;

    unsigned holdMs = static_cast<unsigned>(g_CallLedDelaySeconds) * 1000u;
    QString callTypeText = console::FormatCallTypeText(event);

    auto show = [&](const QString& kind) {
        record->m_csCallTypeText = kind;
        record->m_csCallText = caller;
    };
    auto text = [](int id) { return resources::LoadString(id); };

    if (const DisplayRule* rule = FindDisplayRule(event.m_nIdType, callType)) {
        record->SetSecondLineText(caller, 0);
        show(rule->kind == kShowEmpty      ? QString()
             : rule->kind == kShowCallType ? callTypeText
                                           : text(rule->kind));
    }

    switch (event.m_nIdType) {
        case CALLER_ID_DTMF:
            if (callType == ACT_LOG_SELECTIVE_CALL) {
                if (event.m_nDetail == 0)
                    callTypeText.clear();
                record->SetSecondLineText(callTypeText, 0);
                record->m_csCallTypeText.clear();
                record->m_csCallText.clear();
            }
            break;
        case CALLER_ID_CONV_DIGITAL:
            if (IsOneOf(callType, {ACT_LOG_PTT_ID, ACT_LOG_EMERG_ALARM, ACT_LOG_EMERG_ALARM_2,
                                   ACT_LOG_EMERG_CALL, ACT_LOG_EMERG_CALL_2}))
                record->m_csCallText = caller;
            break;
        case CALLER_ID_TREVI_UFMI:
        case CALLER_ID_TREVI_FMID:
        case CALLER_ID_TREVI_STATUS:
            if (IsOneOf(callType, {ACT_LOG_PC_CONTINUED, ACT_LOG_CALLER_ID})) {
                if (record->m_nActivityState != 0 && record->m_nTransmitState == 0) {
                    show(caller);
                } else {
                    caller.clear();
                    holdMs = 0;
                }
            } else if (callType == ACT_LOG_CA_RECEIVED) {
                show(caller);
                record->SetSecondLineText(text(IDS_CALL_ALERT), 0);
                holdMs = std::max(holdMs, kCallAlertHoldMs);
                if (event.m_nNumber != 0) {
                    record->m_csStatusText = console::FormatTreviStatusText(event);
                    record->StartDisplayTimeout();
                }
            } else {
                caller.clear();
                record->m_csCallTypeText.clear();
                record->m_csCallText.clear();
                record->m_bDisplayHold = 0;
                KillHoldTimer(channel);
                holdMs = 0;
            }
            break;
        default:
            break;
    }

    RefreshTexts(channel);
    if (holdMs != 0)
        StartHold(record, channel, holdMs);
    if (!caller.isEmpty()) {
        record->AddToUnitIdQueue(caller, event.UnitIdBytes());
        console::UpdateViews(channel, RT_CHANNEL, kChangeFeatureRow, -1);
    }
}

}  // namespace shell
