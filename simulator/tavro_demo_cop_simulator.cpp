/*
 * Builds and tears down the simulated equipment, answers the channel messages and runs the timers.
 * The constructor writes the demonstration configuration into the resource database first, then
 * creates the managers, and then builds channels, lines and inputs from those records. A message
 * handler reads its payload through PayloadReader, finds the channel by number, changes it and,
 * where the message calls for one, sends a reply. Timers share one table: SetTimer stores a
 * procedure by id and OnTimer runs it when that id falls due.
 */
#include "simulator/tavro_demo_cop_simulator.h"

#include "simulator/guarded_call.h"
#include "simulator/payload_reader.h"
#include "simulator/sim_paging_link.h"
#include "simulator/simulator_globals.h"
#include "simulator/sound_table.h"

#include "console/channel_object_dbase.h"
#include "console/console_state.h"
#include "console/msg_types.h"
#include "console/resource_dbase.h"
#include "foundation/link.h"

#include <algorithm>
#include <iterator>

TavroDemoCOPSimulator::TavroDemoCOPSimulator* g_demoSimulator = nullptr;

// Changes the global pointer and the message link together, so that code using g_demoSimulator and
// messages sent to the back-end reach the same object.
void SetDemoSimulator(TavroDemoCOPSimulator::TavroDemoCOPSimulator* simulator) {
    g_demoSimulator = simulator;
    tavro::InstallLink<MsgBackEnd>(simulator);
}

void ResetDemoSimulatorGlobals() {
    SetDemoSimulator(nullptr);
}

namespace TavroDemoCOPSimulator {

namespace {

// General I/O points that start with toggle state 1.
constexpr int kToggledPoints[] = {5, 6, 10, 11, 14, 15, 16, 17, 18, 19, 20, 21};

}  // namespace

// The array starts as all zeros, so a key not set below has no action. For type 2, key 0 runs
// action 5, keys 3 to 6 run actions 1 to 4, and keys 1 and 2 do nothing. A type without a case,
// such as 1, gets no key actions at all.
std::array<int, kMobileKeyCount> MobileKeyActions(int mobileType) {
    std::array<int, kMobileKeyCount> keys{};
    switch (mobileType) {
        case 0:
            keys[0] = 1;
            keys[1] = 2;
            keys[2] = 3;
            keys[6] = 6;
            keys[7] = 5;
            break;
        case 2:
            keys[0] = 5;
            keys[3] = 1;
            keys[4] = 2;
            keys[5] = 3;
            keys[6] = 4;
            break;
        case 3:
            keys[0] = 1;
            keys[1] = 3;
            keys[2] = 4;
            keys[3] = 5;
            break;
        default:
            break;
    }
    return keys;
}

TavroDemoCOPSimulator::TavroDemoCOPSimulator()
    : m_timers([this](unsigned id) { OnTimer(id); }),
      m_dialledDigits(*this, Deliverer()),
      m_dtmfPlayer(m_timers, m_dialledDigits, *this, Deliverer()) {
    m_enableDisableReply.SetType(COPPC_ENABLE_DISABLE);

    // Must come before the Build functions, which read names, signalling types and the presence of
    // records from the database.
    LoadDemoConfiguration();

    m_callCounter = 0;
    m_intercomInUse = 0;
    m_lineInUse = -1;

    m_multiSelectManager = std::make_unique<MultiSelectManager>(*this);
    m_patchManager = std::make_unique<PatchManager>(*this);
    m_selectionManager = std::make_unique<SelectionManager>(*this);
    // The call director is given a reference to the patch manager, which therefore has to exist by
    // now.
    m_callDirector = std::make_unique<CallDirector>(*this, *m_patchManager);
    m_baseIntercom = std::make_unique<BaseIntercom>(*this);
    m_alertManager = std::make_unique<AlertManager>(*this);
    m_manualPage = std::make_unique<ManualPageSimulator>(*this);
    m_reminder = std::make_unique<MarkerToneReminder>(*this);

    g_AllowChannelDisable = 1;
    m_transmitFlag = 0;

    BuildChannels();
    BuildLinesAndInputs();
    // Needs both the multi-select manager and the channels: before BuildChannels every GetChannel
    // call would return null and the groups would stay empty.
    FillPresetGroups();
}

TavroDemoCOPSimulator::~TavroDemoCOPSimulator() {
    // No timer may fire into a simulator being torn down (or into the next one).
    m_timers.KillAll();
    m_timerProcedures.clear();
    tavro::UninstallLink<MsgBackEnd>(this);
    // Another simulator may already have been set as the current one; its pointer must then stay.
    if (g_demoSimulator == this)
        g_demoSimulator = nullptr;
    m_loginReply.reset();
    // The managers hold pointers to the channels: they go first.
    m_multiSelectManager.reset();
    m_patchManager.reset();
    m_callDirector.reset();
    m_baseIntercom.reset();
    m_selectionManager.reset();
    m_alertManager.reset();
    m_manualPage.reset();
    // These are plain pointers to channels owned by m_channels, so they are dropped before the
    // channels are destroyed.
    m_commonTransmit.clear();
    m_channels.clear();
}

// Creates a channel for every id, with or without a record, because GetChannel uses the channel
// number as the index into m_channels. Mobile radios are only noted during the loop and
// initialised after it.
void TavroDemoCOPSimulator::BuildChannels() {
    m_channels.reserve(static_cast<std::size_t>(m_channelCount));
    std::vector<std::pair<int, int>> mobileChannels;
    for (int id = 0; id < m_channelCount; ++id) {
        auto channel = std::make_unique<Channel>(*this, static_cast<std::uint8_t>(id));
        // The cast gives null when there is no record or it is of another class; the channel then
        // keeps its default name and is not mobile.
        if (auto* record = dynamic_cast<ChannelObjectDbase*>(g_resourceDbase.FindRecord(RT_CHANNEL, id))) {
            const ChannelInterfaceData* data = record->GetCurrentInterface();
            if (data && data->m_nSignalingType == CHAN_SIG_MOBILE) {
                channel->m_mobile = 1;
                channel->m_keyActions = MobileKeyActions(data->m_nMobileType);
                mobileChannels.emplace_back(id, data->m_nMobileType);
            }
            channel->m_name = record->GetName();
        }
        m_channels.push_back(std::move(channel));
    }
    // The radios' start-up messages once every channel exists.
    for (const auto& [id, mobileType] : mobileChannels)
        InitChannelInterface(id, mobileType);
}

void TavroDemoCOPSimulator::BuildLinesAndInputs() {
    for (int id = 0; id < kAlarmCount; ++id) {
        if (g_resourceDbase.FindRecord(RT_ALARM, id))
            m_alarms[static_cast<std::size_t>(id)].m_number = static_cast<std::uint8_t>(id);
    }

    // Building the general I/O points clears the process-wide safety switch.
    g_simSafetyOn = 0;
    // Every point gets a default entry first, so the index stays equal to the point number even
    // where the loop below skips a missing record.
    m_generalIo.assign(static_cast<std::size_t>(m_generalIoCount), GeneralIoPoint{});
    for (int id = 0; id < m_generalIoCount; ++id) {
        const PageObjectDbase* record = g_resourceDbase.FindRecord(RT_GENERAL_IO, id);
        if (!record)
            continue;
        GeneralIoPoint& point = m_generalIo[static_cast<std::size_t>(id)];
        point.m_number = static_cast<std::uint16_t>(id);
        point.m_name = record->GetName();
        if (std::find(std::begin(kToggledPoints), std::end(kToggledPoints), id) != std::end(kToggledPoints))
            point.m_toggleState = 1;
    }

    m_phoneLines.reserve(static_cast<std::size_t>(m_phoneLineCount));
    for (int id = 0; id < m_phoneLineCount; ++id) {
        const bool exists = g_resourceDbase.FindRecord(RT_PHONE_LINE, id) != nullptr;
        // A line without a record still takes a slot, with number 0, so that later lines keep
        // their own index. The intercoms below keep their places in the same way.
        m_phoneLines.push_back(
            std::make_unique<PhoneLine>(*this, static_cast<std::uint8_t>(exists ? id : 0)));
    }
    for (int id = 0; id < m_publicAddressCount; ++id) {
        if (g_resourceDbase.FindRecord(RT_PUBLIC_ADDRESS, id))
            m_publicAddress[static_cast<std::size_t>(id)].state = 0;
    }
    m_intercoms.reserve(static_cast<std::size_t>(m_intercomCount));
    for (int id = 0; id < m_intercomCount; ++id) {
        auto intercom = std::make_unique<IntercomLine>(*this);
        if (g_resourceDbase.FindRecord(RT_ICOM_LINE, id))
            intercom->m_number = id;
        m_intercoms.push_back(std::move(intercom));
    }
    m_receiverCells.fill({0, 0});
}

void TavroDemoCOPSimulator::FillPresetGroups() {
    // The pre-programmed groups 11-26 hold channels 8k to 8k + 7 from the start;
    // each addition already reports the group's row.
    constexpr int kPresetGroups = MultiSelectManager::kGroupCount - MultiSelectManager::kFirstPreset;
    constexpr int kChannelsPerPreset = MultiSelectManager::kFixedPresetPlaces;
    for (int k = 0; k < kPresetGroups; ++k) {
        const int group = MultiSelectManager::kFirstPreset + k;
        for (int i = 0; i < kChannelsPerPreset; ++i) {
            // Group k of the presets takes channels 8k to 8k + 7: k = 2 gives 16 to 23, and the
            // last, k = 15, gives 120 to 127, which uses up the 128 channels. A number without a
            // channel is skipped.
            if (Channel* channel = GetChannel(kChannelsPerPreset * k + i))
                m_multiSelectManager->AddChannel(*channel, group);
        }
        m_multiSelectManager->EndGroup(group);
    }
}

// ---- Lookups

Channel* TavroDemoCOPSimulator::GetChannel(int number) {
    // The vector size is checked as well as the configured count because the vector is still
    // filling during BuildChannels; a channel not yet built reads as null instead of being indexed
    // past the end.
    if (number < 0 || number >= m_channelCount || number >= static_cast<int>(m_channels.size()))
        return nullptr;
    return m_channels[static_cast<std::size_t>(number)].get();
}

const Channel* TavroDemoCOPSimulator::GetChannel(int number) const {
    // The other overload changes nothing, so dropping const here only avoids repeating the range
    // check.
    return const_cast<TavroDemoCOPSimulator*>(this)->GetChannel(number);
}

bool TavroDemoCOPSimulator::IsPagingActive(int channel) const {
    const SimPagingLink& paging = tavro::Link<SimPagingLink>();
    const bool paging_running = paging.PageListPagingState() != 0 || paging.ManualPagingState() != 0;
    if (!paging_running)
        return false;
    // 255 asks about paging in general. It is tested before the lookup because it lies outside the
    // channel numbers, and GetChannel would turn it into a false answer.
    if (channel == 255)
        return true;
    const Channel* c = GetChannel(channel);
    return c && c->m_transmitState != 0;
}

bool TavroDemoCOPSimulator::AnyEnabledEmergency() const {
    return std::any_of(m_channels.begin(), m_channels.end(), [](const std::unique_ptr<Channel>& c) {
        // A pending emergency on a disabled channel does not count, so disabling a channel can end
        // the tone at the next update.
        return c->m_enabled && c->m_callState == kEmergencyPending;
    });
}

// Looks at all channels again instead of trusting the one that changed: clearing one emergency
// must not silence the tone while another enabled channel still has one pending.
void TavroDemoCOPSimulator::UpdateEmergencyTone() {
    if (AnyEnabledEmergency())
        StartEmergencyTone();
    else
        StopEmergencyTone();
}

void TavroDemoCOPSimulator::StartEmergencyTone() {
    // The tone has a player of its own, so stopping it leaves sounds on the prompt and call
    // players alone.
    m_emergencyPlayer.PlayResource(kWaveEmergency, true);
}

void TavroDemoCOPSimulator::StopEmergencyTone() {
    m_emergencyPlayer.Stop();
}

// ---- Channel message handlers

void TavroDemoCOPSimulator::HandleChannelCommand(const QByteArray& payload) {
    const PayloadReader in(payload);
    // The value is not used here; reading it makes an empty payload stop at byte 0, the first one
    // missing.
    in.At(0);
    // Byte 1 is the channel number. The channel gets the whole payload and reads the command from
    // it; a number without a channel is ignored.
    if (Channel* channel = GetChannel(in.At(1)))
        channel->ProcessCommand(payload);
}

void TavroDemoCOPSimulator::HandleRacRequest(const QByteArray& payload) {
    const PayloadReader in(payload);
    const int number = in.At(0);
    // An unknown channel gets no reply.
    if (const Channel* channel = GetChannel(number))
        MessageSimulator::Send(COPPC_CURRENT_RAC, {number, channel->m_racLow, channel->m_racHigh});
}

void TavroDemoCOPSimulator::HandleEnterRac(const QByteArray& payload) {
    const PayloadReader in(payload);
    // All three bytes are read before anything is stored, so a payload that is too short cannot
    // change the low half and leave the high half old.
    const int number = in.At(0);
    const std::uint8_t low = in.At(1);
    const std::uint8_t high = in.At(2);
    if (Channel* channel = GetChannel(number)) {
        channel->m_racLow = low;
        channel->m_racHigh = high;
    }
}

void TavroDemoCOPSimulator::HandleEnableDisable(const QByteArray& payload) {
    const PayloadReader in(payload);
    // The payload is [0, console, channel, enable, all consoles]. Its length is checked up front,
    // so a short message changes nothing and gets no reply.
    in.Require(5);
    if (in.At(0) != 0)
        return;
    const int console = in.At(1);
    const int number = in.At(2);
    const int enable = in.At(3) != 0 ? 1 : 0;
    const bool allConsoles = in.At(4) != 0;
    Channel* channel = GetChannel(number);
    if (!channel)
        return;

    // The channel changes only when the message concerns this console, but the reply below goes
    // out either way. With [0, 3, 7, 1, 0] on a console whose node id is not 3, channel 7 stays as
    // it is and the reply still reports console 3.
    if (allConsoles || console == g_ConsoleNodeId) {
        if (enable)
            channel->Enable();
        else
            channel->Disable();
    }
    // For all consoles the reply carries console 0 and a final 1, whatever console number came in.
    if (allConsoles)
        m_enableDisableReply.Deliver(COPPC_ENABLE_DISABLE, {0, 0, number, enable, 1});
    else
        m_enableDisableReply.Deliver(COPPC_ENABLE_DISABLE, {0, console, number, enable, 0});
}

void TavroDemoCOPSimulator::HandleEmergencyAco(const QByteArray& payload) {
    const PayloadReader in(payload);
    const int number = in.At(0);
    // The call number is 16 bits with the high byte first: bytes 1 and 44 give 300.
    const int call = in.At(1) << 8 | in.At(2);
    const int action = in.At(3);
    Channel* channel = GetChannel(number);
    if (!channel)
        return;
    if (action == 0)
        channel->AcknowledgeUnitCall(call, true);
    else if (action == 1)
        channel->ClearUnitCall(call, true);
}

// ---- Timers

void TavroDemoCOPSimulator::SetTimer(unsigned id, unsigned intervalMs, std::function<void()> procedure) {
    // The DTMF timer's procedure is dropped because OnTimer sends that id straight to the DTMF
    // player. For other ids the new procedure replaces the old one before the timer starts.
    if (id != kDtmfTimerId)
        m_timerProcedures[id] = std::move(procedure);
    m_timers.SetTimer(id, intervalMs);
}

bool TavroDemoCOPSimulator::KillTimer(unsigned id) {
    // The stored procedure stays in the map; it cannot run until SetTimer starts the id again, and
    // that call replaces it.
    return m_timers.KillTimer(id);
}

void TavroDemoCOPSimulator::OnTimer(unsigned id) {
    // No failure of a timer procedure goes further than the error log.
    RunGuarded(QStringLiteral("timer %1").arg(id), [&] {
        if (id == kDtmfTimerId) {
            m_dtmfPlayer.DtmfTimerProc();
            return;
        }
        auto it = m_timerProcedures.find(id);
        if (it == m_timerProcedures.end())
            return;
        // A copy: the procedure may restart or kill its own timer.
        const std::function<void()> procedure = it->second;
        if (procedure)
            procedure();
    });
}

DeliverToPcFn TavroDemoCOPSimulator::Deliverer() const {
    // The function captures nothing of the simulator, so the constructor can hand it to members
    // while the rest of the object is still being built.
    return [](std::uint8_t type, const QByteArray& payload) { MessageSimulator::Send(type, payload); };
}

// ---- Telephone lines, as the dialled digits and the DTMF player see them

int TavroDemoCOPSimulator::LineState(int line) const {
    const PhoneLine* phoneLine = const_cast<TavroDemoCOPSimulator*>(this)->GetPhoneLine(line);
    // A line number outside the range reads as idle, so callers need no check of their own.
    return phoneLine ? phoneLine->m_state : kLineIdle;
}

bool TavroDemoCOPSimulator::IsLineRecordHidden(int line) const {
    const PageObjectDbase* record = g_resourceDbase.FindRecord(RT_PHONE_LINE, line);
    // A line without a record counts as not hidden.
    return record && !record->IsShown();
}

bool TavroDemoCOPSimulator::IsLineInPatch(int line) const {
    const PhoneLine* phoneLine = const_cast<TavroDemoCOPSimulator*>(this)->GetPhoneLine(line);
    // The dialled digits and the DTMF player are created before the patch manager and outlive it
    // in the destructor, so a question asked while it does not exist is answered with false.
    return phoneLine && m_patchManager && m_patchManager->IsListed(*phoneLine);
}

}  // namespace TavroDemoCOPSimulator
