/*
 * Turns a page request into one keyed channel, a tone and a series of console messages.
 * HandleRequest decodes the bytes into members, picks the channel and hands it to Refuse or Start;
 * Start arms a timer whose callback is Finish, and Finish ends the page, leaves the channel keyed
 * for the next one or enters the voice phase. Tone and voice phase share one timer id, and
 * m_timerId is nonzero while it runs. m_keyed outlives a single page, so that the last page of a
 * run can unkey what the earlier ones keyed.
 */
#include "simulator/manual_page_simulator.h"
#include "foundation/link.h"
#include "resources/string_ids.h"

#include "simulator/alert_manager.h"
#include "simulator/channel.h"
#include "simulator/payload_reader.h"
#include "simulator/sim_paging_link.h"
#include "simulator/simulator_timers.h"
#include "simulator/sound_table.h"
#include "simulator/tavro_demo_cop_simulator.h"

#include "console/channel_object_dbase.h"
#include "console/console_state.h"
#include "console/msg_types.h"
#include "resources/string_table.h"

#include <algorithm>
#include <utility>

namespace TavroDemoCOPSimulator {

namespace {

// Request bytes.
constexpr int kChannelByte = 0;
constexpr int kFormatByte = 2;
constexpr int kCodeLengthByte = 3;
constexpr int kCodeByte = 4;
constexpr int kListFlagByte = 20;
constexpr int kListValue2Byte = 21;
constexpr int kListPhaseByte = 22;
constexpr int kListValueByte = 23;
constexpr std::uint8_t kLastOfRunFlag = 0x80;

constexpr int kCustomFormat = 255;
constexpr int kCustomCodeCount = 255;

// Refusal texts and the paging status kind they are shown with.
constexpr int kRefusedStatusKind = 4;

// The console's paging status texts (COPPC_STATUS_MANUAL_PAGE byte 3).
enum PagingStatusText : int {
    kTextAborted = 15,
    kTextDone = 35,
    kTextPaging = 36,
    kTextVoice = 39,
};

// Paging tone setting: 2 full level, 1 reduced by 10 dB, anything else none.
constexpr std::uint32_t kToneFull = 2;
constexpr std::uint32_t kToneReduced = 1;
constexpr int kPageReducedToneVolume = -1000;

// Covers exactly the formats for which FormatWave finds a WAVE, and the two must change together:
// a format added here alone would play whatever the player loaded last.
bool FormatPlaysTone(int format) {
    return (format >= 0 && format <= 12) || format == 31 || format == kCustomFormat;
}

}  // namespace

int ManualPageSimulator::FormatWave(int format) {
    switch (format) {
        case 0:
            return kWavePagingFormat0;
        case 1:
            return kWavePagingFormat1;
        case 2:
        case 3:
        case 4:
        case 5:
            return kWavePagingFormats2To5;
        case 6:
        case 7:
        case 8:
        case 9:
            return kWavePagingFormats6To9;
        case 10:
            return kWavePagingFormat10;
        case 11:
        case 31:
            return kWavePagingFormats11And31;
        case 12:
            return kWavePagingFormat12;
        case kCustomFormat:
            return kWavePagingFormat255;
        default:
            return -1;
    }
}

void ManualPageSimulator::SendStatus(int a, int b) {
    Deliver(COPPC_STATUS_MANUAL_PAGE, {m_value1, m_value2, a, b, 0, 0});
}

void ManualPageSimulator::SendVoiceAnswer() {
    Deliver(COPPC_VOICE_ANNOTATION_ANSWER, {m_abort ? 0 : 1, m_value1, m_value2});
}

// The result decides whether a manual page gets a voice phase, since HandleRequest takes a nonzero
// option as a page with voice. A custom code that matches no used entry yields 0 and so a plain
// page.
std::uint8_t ManualPageSimulator::PageValue(const QByteArray& payload) const {
    const PayloadReader bytes(payload);
    const SimPagingLink& paging = tavro::Link<SimPagingLink>();
    if (m_format != kCustomFormat)
        return static_cast<std::uint8_t>(paging.GetFormatOption(m_format));
    // A custom code is found by its text among the codes in use.
    const int length = bytes.At(kCodeLengthByte);
    QString code;
    for (int i = 0; i < length; ++i)
        code.append(QChar(bytes.At(kCodeByte + i)));
    for (int i = 0; i < kCustomCodeCount; ++i) {
        if (paging.IsCustomCodeUsed(i) && paging.GetCustomCode(i) == code)
            return static_cast<std::uint8_t>(paging.GetCustomCodeOption(i));
    }
    return 0;
}

// The fields are filled before the channel is checked, because Refuse echoes m_value1 and m_value2
// and looks at m_lastOfRun.
void ManualPageSimulator::HandleRequest(const QByteArray& payload) {
    const PayloadReader bytes(payload);
    m_abort = 0;
    m_format = bytes.At(kFormatByte);
    const std::uint8_t listFlag = bytes.At(kListFlagByte);
    std::uint8_t value = 0;
    m_value1 = listFlag;
    // The page list marks the last page of its run: once that page is over,
    // no channel stays keyed for the run, whichever page was meant to close it.
    m_lastOfRun = listFlag != 0 && (bytes.At(kListPhaseByte) & kLastOfRunFlag) != 0;
    if (listFlag != 0) {
        m_value2 = bytes.At(kListValue2Byte);
        // The byte holds the mode and the end-of-run flag together, so the flag is masked off:
        // 0x83 gives phase 3 on the last page of a run.
        m_phase = bytes.At(kListPhaseByte) & 0x7F;
        value = bytes.At(kListValueByte);
    } else {
        m_value2 = 0;
        value = PageValue(payload);
        m_phase = value != 0 ? kPageWithVoice : kPlainPage;
    }

    const std::uint8_t channelByte = bytes.At(kChannelByte);
    Channel* channel = nullptr;
    if (channelByte == kSelectedChannel) {
        const std::vector<Channel*> selected = m_simulator.m_selectionManager->Selected();
        if (selected.size() > 1)
            return Refuse(IDS_MULTIPLE_CHANNELS_SELECTED, listFlag != 0, channelByte);
        if (selected.empty())
            return Refuse(IDS_NO_CHANNEL_SELECTED, listFlag != 0, channelByte);
        channel = selected.front();
    } else {
        // A number without a channel gets neither refusal nor answer, but the end of a run must
        // still unkey the channels of the earlier pages.
        channel = m_simulator.GetChannel(channelByte);
        if (!channel) {
            if (m_lastOfRun)
                UnkeyAll(false);
            return;
        }
    }
    if (channel->IsTrevi())
        return Refuse(IDS_NO_PAGING_ON_TREVI, listFlag != 0, channelByte);

    m_simulator.m_alertManager->End();
    Start(*channel, m_phase, m_value1, m_value2, value);
}

void ManualPageSimulator::Refuse(int stringId, bool fromPageList, std::uint8_t channelByte) {
    SimPagingLink& paging = tavro::Link<SimPagingLink>();
    const QString text = resources::LoadString(stringId);
    if (m_lastOfRun)
        UnkeyAll(false);
    if (fromPageList)
        paging.SetPageListPagingStatus(kRefusedStatusKind, text);
    else
        paging.SetManualPagingStatus(kRefusedStatusKind, text);
    // The channel byte goes back as requested, so a refused page for the selected channel answers
    // 255, not a resolved number.
    Deliver(COPPC_ANSWER_MANUAL_PAGE, {0, m_value1, m_value2, 0, channelByte, 0});
}

// A channel paged twice in a run is listed twice, so that UnkeyAll takes back both activations.
void ManualPageSimulator::Key(Channel& channel) {
    channel.Activate(kReasonPaging);
    m_keyed.push_back(&channel);
}

void ManualPageSimulator::UnkeyAll(bool exceptOperator) {
    // The list is emptied first and the loop walks the old one, so channels that the operator
    // transmits on can be put back for a later UnkeyAll.
    const std::vector<Channel*> keyed = std::exchange(m_keyed, {});
    for (Channel* channel : keyed) {
        if (exceptOperator && channel->m_operatorTransmit == 1)
            m_keyed.push_back(channel);
        else
            channel->Deactivate(kReasonPaging);
    }
}

void ManualPageSimulator::Start(Channel& channel, int phase, std::uint8_t value1, std::uint8_t value2,
                                std::uint8_t value) {
    m_channel = &channel;
    m_phase = phase;
    m_value1 = value1;
    m_value2 = value2;
    m_highest = std::max(m_highest, value);
    SendStatus(1, kTextPaging);

    if (const int wave = FormatWave(m_format); wave >= 0) {
        m_player.Stop();
        m_player.LoadResource(wave);
    }
    if (FormatPlaysTone(m_format) &&
        (g_PagingToneVolume == kToneFull || g_PagingToneVolume == kToneReduced)) {
        m_player.SetVolume(g_PagingToneVolume == kToneFull ? 0 : kPageReducedToneVolume);
        m_player.Play(0, false);
    }
    Key(channel);
    m_timerId = kManualPageTimerId;
    m_simulator.SetGuardedTimer(kManualPageTimerId, kManualPageDefaultMs, "ManualPageTimerProc", [this] {
        // The timer is cleared before Finish, which may arm it again for the voice phase;
        // resetting m_timerId afterwards would hide that new timer from Abort and EndSession.
        m_simulator.KillTimer(kManualPageTimerId);
        m_timerId = 0;
        Finish();
    });
}

// Runs when the tone time is over and also from Abort, during the tone or the voice phase. Mode 2
// matches neither phase branch below, so its channel stays in m_keyed until a later UnkeyAll.
void ManualPageSimulator::Finish() {
    const ChannelObjectDbase* record = m_channel ? m_channel->Record() : nullptr;
    if (!record) {
        SendStatus(0, kTextAborted);
        UnkeyAll(false);
        return;
    }
    m_player.Stop();
    if (m_abort) {
        if (m_phase == kPageWithVoice)
            SendVoiceAnswer();
        SendStatus(0, kTextAborted);
        // From here an aborted voice page counts as a plain one: its channels are unkeyed, no
        // voice phase starts and the answer's voice byte is 0.
        m_phase = kPlainPage;
    } else {
        SendStatus(m_phase > kPlainPage ? 1 : 0, kTextDone);
    }

    if (m_phase == kPlainPage) {
        if (m_abort) {
            UnkeyAll(false);
        } else {
            // Unkeyed until it stops transmitting, at most once per request it
            // holds, so that a channel that never stops cannot hang the page.
            Channel& channel = *m_channel;
            for (int left = channel.m_transmitRequests; left > 0 && channel.m_transmitState != 0; --left)
                channel.Deactivate(kReasonPaging);
            // The loop has already deactivated this channel, so its entries must go or UnkeyAll
            // would deactivate it again.
            m_keyed.erase(std::remove(m_keyed.begin(), m_keyed.end(), &channel), m_keyed.end());
        }
    } else if (m_phase == kPageWithVoice) {
        StartVoicePhase(kVoicePhaseMs);
    }
    if (m_lastOfRun && m_phase != kPageWithVoice)
        UnkeyAll(false);

    const ChannelInterfaceData* data = record->GetCurrentInterface();
    // The fourth byte tells the console that a voice answer will follow; the frequency is 0 when
    // the channel has no current interface.
    Deliver(COPPC_ANSWER_MANUAL_PAGE, {m_abort ? 0 : 1, m_value1, m_value2, m_phase == kPageWithVoice ? 1 : 0,
                                       m_channel->Number(), data ? data->m_nFrequency : 0});
    m_abort = 0;
}

void ManualPageSimulator::StartVoicePhase(unsigned delayMs) {
    SendStatus(2, kTextVoice);
    m_player.Stop();
    if (m_player.LoadResource(kWaveVoicePhase)) {
        m_player.SetVolume(0);
        m_player.Play(0, false);
    }
    m_timerId = kManualPageTimerId;
    m_simulator.SetGuardedTimer(kManualPageTimerId, delayMs, "ManualPageTimerProc",
                                [this] { VoicePhaseTimerProc(); });
}

void ManualPageSimulator::VoicePhaseTimerProc() {
    m_simulator.KillTimer(kManualPageTimerId);
    // While the operator transmits, the voice phase is extended by 500 ms at a time: if the
    // operator lets go after 4.2 s, it ends at the check at 4.5 s.
    if (m_channel && m_channel->m_operatorTransmit == 1) {
        StartVoicePhase(kVoiceRepeatMs);
        return;
    }
    m_player.Stop();
    m_timerId = 0;
    SendStatus(m_phase > kPlainPage ? 1 : 0, kTextDone);
    UnkeyAll(true);
    SendVoiceAnswer();
}

void ManualPageSimulator::EndSession() {
    if (m_timerId != 0) {
        m_simulator.KillTimer(kManualPageTimerId);
        m_timerId = 0;
    }
    m_player.Stop();
    // The channels keyed for it stay with this back-end, which the next login replaces.
    m_keyed.clear();
    m_channel = nullptr;
    m_phase = kNoPhase;
    m_abort = 0;
    m_lastOfRun = false;
}

// m_abort must be set before Finish, which then sends the failed answer. The timer is stopped
// first, or its callback would end the page a second time.
void ManualPageSimulator::Abort() {
    m_abort = 1;
    if (m_timerId != 0) {
        m_simulator.KillTimer(kManualPageTimerId);
        m_timerId = 0;
    }
    Finish();
}

}  // namespace TavroDemoCOPSimulator
