#pragma once
// One simulated radio channel: its state, its audio, the channel commands that
// change it and the channel status replies (type 25) that report it.

#include "simulator/direct_sound.h"
#include "simulator/patchable_object.h"
#include "simulator/selection_manager.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <array>
#include <cstdint>
#include <vector>

class ChannelObjectDbase;

namespace TavroDemoCOPSimulator {

class TavroDemoCOPSimulator;

// Volume level 0-15 and attenuation -1500..0 in steps of 100 (level 8 = -700).
int LevelToVolume(int level);   // -700 outside 0-15
int VolumeToLevel(int volume);  // 8 for any other attenuation

inline constexpr int kSilentVolume = -10000;
inline constexpr int kDefaultChannelVolume = -700;
inline constexpr int kMobileKeyCount = 18;
// Volume settings of the configuration: a level 0-15, or this for "not used".
inline constexpr std::uint32_t kVolumeSettingUnused = 255;

// Why a channel is keyed; every activation and deactivation names one.
enum ActivationReason : int {
    kReasonCommonTransmit = 0,
    kReasonAlert = 1,
    kReasonBaseIntercom = 2,
    kReasonMultiSelectTransmit = 3,
    kReasonOperatorTransmit = 4,
    kReasonMarkerBeep = 5,
    kReasonPaging = 6,
    kReasonPatchTransmit = 7,
    kReasonPatchReceive = 8,
};

// Channel transmit states (status byte 5).
enum ChannelTransmitState : int { kNotTransmitting = 0, kTransmitting = 1, kTransmittingMobile = 3 };

// Channel call states (status byte 6).
enum ChannelCallState : int { kNoUnitCall = 0, kUnitCallsAcked = 1, kEmergencyPending = 2 };

// States of one unit call.
enum UnitCallState : int { kUnitCallAcknowledged = 1, kUnitCallPending = 2 };

inline constexpr int kUnitCallBytes = 16;

// A unit call of a channel (an emergency), kept until the dispatcher clears it.
// The unit is 16 bytes: a conventional call holds its 16-bit unit ID in bytes 0
// and 1 (low byte first), a Trevi call the 12 unit-ID bytes and the kind-6 flag.
struct UnitCall {
    int number = 0;
    int state = kUnitCallPending;
    QByteArray unit;
};

class Channel : public PatchableObject, public SelectionManager::ISelectable {
public:
    Channel(TavroDemoCOPSimulator& simulator, std::uint8_t number);
    ~Channel() override;

    // ISelectable. Select needs an available, enabled, unselected channel;
    // Deselect returns to the unselected volume. Both send the status.
    bool IsSelected() const override { return m_selected != 0; }
    bool IsAvailable() const override { return m_available != 0; }
    void Select() override;
    void Deselect() override;

    // Keys the channel for a reason: false when it cannot be keyed (not enabled,
    // not available, no record, paging elsewhere, a Trevi call alert or receive).
    // Each activation that passes is one transmit request.
    bool Activate(int reason);
    // Ends one transmit request; the channel unkeys with the last one. Returns
    // the requests left.
    int Deactivate(int reason);
    // Keyed to carry the received audio of its patch, and back.
    void StartPatchReceive();
    void EndPatchReceive();
    // The availability from the channel bit set; listeners hear of a change.
    void SetAvailable(std::uint8_t available);
    // Received audio on (WAVE 384 looped); with log, type 66 [channel, 1].
    void StartReceive(bool log);
    // Received audio off; reported to the activity log (type 66 [channel, 0]).
    // On a Trevi channel that does not transmit, the call on the interface ends.
    void EndReceive();

    // The record's current interface is a Trevi (trunked) interface.
    bool IsTrevi() const;
    // Some unit call waits for its acknowledgement.
    bool HasPendingUnitCall() const { return m_callState == kEmergencyPending; }

    // Patch operations.
    void PatchJoin(int group) override;
    void PatchJoinAlternate(int group) override;
    void PatchSetAlternate(int group) override;
    void PatchRejoin(int group) override;
    void PatchLeave(int group) override;

    // Status 2, the follow-ups the record does not show yet, volume 16 last,
    // then the emergency tone. Nothing is sent without a present channel record.
    void SendStatus();
    // Sets the receive player's volume from mute, patch mute, all-mute and level.
    void UpdateAudio();

    // One channel command (message 42); payload [sub-code, channel, arguments].
    // Throws InvalidArgument, before any change, when the payload is too short.
    void ProcessCommand(const QByteArray& payload);

    // Enable/disable of this console's use of the channel (message 34).
    void Enable();
    void Disable();

    // Unit calls. Add appends a pending call (emergency volume, tone); Acknowledge
    // marks the first call with the number; Clear removes it once acknowledged (a
    // pending call cannot be cleared). With report, the activity log hears of it
    // (kinds 4 and 14). Each ends with the status.
    void AddUnitCall(int number, const QByteArray& unit);
    void AcknowledgeUnitCall(int number, bool report);
    void ClearUnitCall(int number, bool report);
    // Call state from the unit calls: 2 any pending, 1 any call, else 0.
    void RecomputeCallState();
    // The number of the first unit call, or 0.
    int FirstUnitCallNumber() const { return m_unitCalls.empty() ? 0 : m_unitCalls.front().number; }

    std::uint8_t Number() const { return m_index; }
    TavroDemoCOPSimulator& Simulator() const { return m_simulator; }
    // The channel record when it exists and is present.
    ChannelObjectDbase* Record() const;
    // The group whose mute applies: FirstMemberGroup, or -1.
    int PatchMuteGroup() const { return FirstMemberGroup(); }

    // State, in the order of the back-end's channel object.
    int m_enabled = 1;
    int m_mobile = 0;
    int m_callReceived = 0;
    QString m_name;
    std::uint8_t m_savedCallMode = 1;
    ListenerList m_listeners;
    std::uint8_t m_available = 0;
    std::vector<UnitCall> m_unitCalls;
    int m_transmitRequests = 0;
    int m_operatorTransmit = 0;
    int m_unselectedVolume = kDefaultChannelVolume;
    int m_savedVolume = kDefaultChannelVolume;
    std::uint8_t m_volumeLevel = 8;
    int m_allMute = 0;
    CDirectSound m_receiveAudio;
    std::uint8_t m_racLow = 1;
    std::uint8_t m_racHigh = 0;
    CDirectSound m_toneAudio;
    int m_receiveState = 0;
    int m_takeover = 1;
    int m_clearCoded = 0;
    int m_privateLine = 1;
    int m_transmitState = 0;
    int m_frequency = 1;
    int m_repeatDisable = 1;
    int m_mute = 0;
    int m_muteR2 = 0;
    int m_selected = 0;
    int m_callState = kNoUnitCall;
    std::uint8_t m_site = 1;
    std::uint8_t m_wildcard1 = 0;
    std::uint8_t m_wildcard2 = 0;
    std::uint8_t m_auxIo1 = 0;
    std::uint8_t m_auxIo2 = 0;
    std::uint8_t m_encryptionMode = 0;
    int m_key = 0;
    int m_patchInhibit = 0;
    std::uint8_t m_scan = 0;
    std::uint8_t m_autoKey = 0;
    std::uint8_t m_keyIndex = 0;
    int m_menuPage = 0;
    std::array<int, 3> m_menuPositions{0, 3, 6};
    std::array<int, kMobileKeyCount> m_keyActions{};
    std::uint8_t m_keyActionToggle = 0;
    std::uint8_t m_markerTone = 0;

    // Delivers COPPC_CHANNEL [sub-code, channel, bytes...].
    void Reply(int subCode, std::initializer_list<int> bytes);
    void Reply(int subCode, const QByteArray& bytes);

private:
    // Makes the reply COPPC_CHANNEL [sub-code, channel] with room for count
    // more bytes, and returns where they go.
    char* StartReply(int subCode, qsizetype count);
    // Tells the activity log of an acknowledged (4) or cleared (14) unit call.
    void ReportUnitCall(const UnitCall& call, int kind);
    void SendFollowUps(const ChannelObjectDbase& record);
    void CommandMute();
    void CommandVolume(const QByteArray& payload);
    // The grant tone of a keyed channel, by the grant tone setting.
    void PlayGrantTone();
    // The call director follows this channel's active patch group.
    void CallDirectorFollows();

    TavroDemoCOPSimulator& m_simulator;
};

}  // namespace TavroDemoCOPSimulator
