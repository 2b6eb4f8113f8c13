// The operator's keying and selection messages: transmit and radio keys
// (channel commands 0 and 12), common transmit (type 6), and the channel bit
// set (type 41 kind 5) that decides which channels are available.
#include "simulator/guarded_call.h"
#include "simulator/patch_manager.h"
#include "simulator/sound_table.h"
#include "simulator/tavro_demo_cop_simulator.h"
#include "simulator/trevi_calls.h"

#include "console/channel_object_dbase.h"
#include "console/resource_dbase.h"
#include "foundation/syserrx.h"

namespace TavroDemoCOPSimulator {

namespace {

// Radio keys: 0-17 the radio's buttons, 20 and 21 the display's position step,
// 22 the push-to-talk of a mobile radio.
constexpr int kLastButtonKey = kMobileKeyCount - 1;
constexpr int kPositionUpKey = 20;
constexpr int kPositionDownKey = 21;
constexpr int kPushToTalkKey = 22;

}  // namespace

void TavroDemoCOPSimulator::HandleTransmit(Channel& channel, int on) {
    const bool paging = IsPagingActive(255);
    if (paging && !IsPagingActive(channel.Number()))
        return;
    const int group = m_patchManager->FindActiveGroupOf(channel);
    if (group < 0 || paging) {
        if (on == 1) {
            channel.Activate(kReasonOperatorTransmit);
            m_transmitFlag = 1;
        } else if (on == 0) {
            channel.Deactivate(kReasonOperatorTransmit);
            m_transmitFlag = 0;
        }
        return;
    }
    if (on == 0) {
        m_patchManager->StopTransmit(group);
        m_transmitFlag = 0;
    } else if (on == 1) {
        const ChannelObjectDbase* record = channel.Record();
        if (channel.IsTrevi() && record && record->GetTreviCallMode() == kTreviCallAlert &&
            channel.m_receiveState == 0) {
            // A call alert keys the channel alone.
            channel.Activate(kReasonOperatorTransmit);
        } else {
            m_patchManager->StartTransmit(group);
            channel.m_keyActionToggle = 0;
        }
        m_transmitFlag = 1;
    }
}

void TavroDemoCOPSimulator::HandleRadioKey(Channel& channel, int key, int pressed) {
    if (key == kPushToTalkKey) {
        HandleTransmit(channel, pressed);
        return;
    }
    if (pressed != 0)
        return;
    if (key >= 0 && key <= kLastButtonKey)
        RunKeyAction(channel, channel.m_keyActions[static_cast<std::size_t>(key)]);
    else if (key == kPositionUpKey)
        StepMenuPosition(channel, 1);
    else if (key == kPositionDownKey)
        StepMenuPosition(channel, -1);
}

void TavroDemoCOPSimulator::HandleCommonTransmit(const PayloadReader& bytes) {
    const std::uint8_t pressed = bytes.At(0);
    const std::vector<Channel*> selected = m_selectionManager->Selected();
    if (pressed == 1) {
        if (selected.empty()) {
            m_promptPlayer.PlayResource(kWaveNothingSelected, false);
            return;
        }
        for (Channel* channel : selected) {
            m_commonTransmit.push_back(channel);
            channel->Activate(kReasonCommonTransmit);
        }
        return;
    }
    // The release unkeys what the press keyed, even when the selection has
    // changed since; the prompt of an empty selection stops.
    const std::vector<Channel*> keyed = std::exchange(m_commonTransmit, {});
    for (Channel* channel : keyed)
        channel->Deactivate(kReasonCommonTransmit);
    if (selected.empty())
        m_promptPlayer.Stop();
}

void TavroDemoCOPSimulator::HandleChannelBitset(const QByteArray& payload) {
    const PayloadReader bytes(payload);
    // Channels no longer shown here lose their call and their unit calls.
    for (int i = 0; i < m_channelCount; ++i) {
        Channel* channel = GetChannel(i);
        const PageObjectDbase* record = g_resourceDbase.FindRecord(RT_CHANNEL, i);
        if (!channel || !record || record->IsShown())
            continue;
        channel->EndReceive();
        if (channel->m_callState != kNoUnitCall) {
            for (int number = m_callCounter; number >= 1; --number) {
                channel->AcknowledgeUnitCall(number, false);
                channel->ClearUnitCall(number, false);
            }
        }
    }
    for (int i = 0; i < m_channelCount; ++i) {
        if (Channel* channel = GetChannel(i))
            channel->SendStatus();
    }
    for (int i = 0; i < m_channelCount; ++i) {
        const bool bit = bytes.BitOf(i);
        if (Channel* channel = GetChannel(i))
            channel->SetAvailable(bit ? 1 : 0);
    }
    m_selectionManager->Recompute();
}

void TavroDemoCOPSimulator::HandleBitset(const QByteArray& payload) {
    switch (PayloadReader(payload).At(0)) {
        case 1:
            return HandlePhoneBitset(payload);
        case 2:
            return HandleIntercomBitset(payload);
        case 5:
            return HandleChannelBitset(payload);
        case 6:
            return HandleAlarmBitset(payload);
        case 9:
            return m_multiSelectManager->HandleBitset(payload);
        default:
            // The call director (4) and the fire amplifiers (10, 11) need no answer.
            return;
    }
}

}  // namespace TavroDemoCOPSimulator
