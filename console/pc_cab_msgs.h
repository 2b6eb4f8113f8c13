#pragma once
// CAB audio configuration (type 192) and the CAB call-director message (type 201).

#include <cstdint>

// The configuration settings the CAB messages carry; each is sent as its low byte.
struct PcCabConfigValues {
    unsigned gooseneckMicSensitivity;  // GOOSENECK_MIC_SENSITIVITY_0
    unsigned desktopMicSensitivity;    // DESKTOP_MIC_SENSITIVITY_0
    unsigned headsetMicSensitivity;    // HEADSET_MIC_SENSITIVITY_0
    unsigned irrPlaybackSensitivity;   // IRR_PLAYBACK_SENSITIVITY_0
    unsigned callDirRxVolume;          // CALL_DIR_RX_VOLUME_SETTING_0
    unsigned callDirTxVolume;          // CALL_DIR_TX_VOLUME_SETTING_0
    unsigned micAgc;                   // MIC_AGC_SETTING_0
    unsigned pagingToneVolume;         // PAGING_TONE_VOLUME_SETTING_0

    // The values the console holds now (the configuration settings' globals).
    static PcCabConfigValues FromConsoleState();
};

class PcCabConfigMsg {
public:
    // The microphone kind byte: nothing in the system changes it.
    static constexpr std::uint8_t kMicrophoneKind = 2;

    explicit PcCabConfigMsg(const PcCabConfigValues& values) : m_values(values) {}
    virtual ~PcCabConfigMsg() = default;

    // Sub-codes 3, 0, 1, 2, 4 in this order.
    void SendAll() const;
    void SendBeginConfig() const;          // [3]
    void SendMicSensitivities() const;     // [0, gooseneck, desktop, headset, IRR playback]
    void SendCallDirectorVolumes() const;  // [1, receive, transmit]
    void SendAudioOptions() const;         // [2, microphone kind, AGC, paging tone volume]
    void SendEndConfig() const;            // [4]

private:
    PcCabConfigValues m_values;
};

// [1 when the call director (163, id 0) is shown on this console, else 0].
class CallDirMsgToCab {
public:
    virtual ~CallDirMsgToCab() = default;
    void Send() const;
};
