/*
 * Sends the audio settings to the CAB as a run of short messages, each led by a sub-code byte, and
 * tells it whether the call director is shown. FromConsoleState copies the globals into a value
 * set that PcCabConfigMsg keeps, so a later change to a global is sent only by an object built
 * after it.
 */
#include "console/pc_cab_msgs.h"

#include "console/console_state.h"
#include "console/msg.h"
#include "console/outgoing_msg_types.h"
#include "console/resource_dbase.h"

#include <QtCore/QByteArray>

#include <initializer_list>

namespace {
void sendCabConfig(std::initializer_list<unsigned> values) {
    QByteArray payload;
    // Only the low byte travels: a setting of 300 would go out as 44.
    for (unsigned v : values)
        payload.append(static_cast<char>(v & 0xFF));
    Msg(kPcCabConfig, payload).Send();
}
}  // namespace

PcCabConfigValues PcCabConfigValues::FromConsoleState() {
    // The values fill the struct by position, so this order must match its fields; all are
    // unsigned, and a swap would still compile.
    return {g_GooseneckMicSensitivity,
            g_DesktopMicSensitivity,
            g_HeadsetMicSensitivity,
            g_IrrPlaybackSensitivity,
            g_CallDirRxVolume,
            g_CallDirTxVolume,
            g_MicAgc,
            g_PagingToneVolume};
}

void PcCabConfigMsg::SendAll() const {
    SendBeginConfig();
    SendMicSensitivities();
    SendCallDirectorVolumes();
    SendAudioOptions();
    SendEndConfig();
}

void PcCabConfigMsg::SendBeginConfig() const {
    sendCabConfig({3});
}

void PcCabConfigMsg::SendMicSensitivities() const {
    sendCabConfig({0, m_values.gooseneckMicSensitivity, m_values.desktopMicSensitivity,
                   m_values.headsetMicSensitivity, m_values.irrPlaybackSensitivity});
}

void PcCabConfigMsg::SendCallDirectorVolumes() const {
    sendCabConfig({1, m_values.callDirRxVolume, m_values.callDirTxVolume});
}

void PcCabConfigMsg::SendAudioOptions() const {
    sendCabConfig({2, kMicrophoneKind, m_values.micAgc, m_values.pagingToneVolume});
}

void PcCabConfigMsg::SendEndConfig() const {
    sendCabConfig({4});
}

void CallDirMsgToCab::Send() const {
    const PageObjectDbase* record = g_resourceDbase.GetRecord(RT_CALL_DIRECTOR, 0);
    // A missing record counts as not shown, so the message goes out either way.
    const bool shown = record && record->m_nViewCount != 0;
    Msg(kPcCabCallDirector, QByteArray(1, shown ? 1 : 0)).Send();
}
