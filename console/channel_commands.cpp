// Operator commands on a channel: the channel command (message 42, sub-code
// first, then the channel and the arguments) and the Trevi feature message
// (message 75, four-byte header then the arguments). Commands that need a
// working channel are dropped silently while it is not operational.

#include "console/channel_object_dbase.h"
#include "console/link_parameters.h"
#include "console/msg.h"
#include "console/msg_types.h"
#include "console/pc_cop_msgs.h"
#include "console/view_refresh.h"
#include "foundation/unit_id.h"

namespace {
// On a CHAN_SIG_MOBILE interface, transmit goes out as a press or release of this key code.
constexpr int kMobileTransmitKey = 22;
// Fixed width of the ID field in a unit-ID feature message; shorter IDs are filled up with zeros.
constexpr int kUnitIdBytes = 12;
}  // namespace

// Each value is cut to its low byte, so 300 would go out as 44; arguments must lie within 0 to
// 255. There is no operational check here, so a command that needs a working channel has to test
// IsOperational itself before calling.
void ChannelObjectDbase::SendCommand(std::initializer_list<int> bytes) const {
    QByteArray payload;
    payload.reserve(static_cast<qsizetype>(bytes.size()));
    for (int b : bytes)
        payload.append(static_cast<char>(b & 0xFF));
    Msg(PCCOP_CHANNEL_COMMAND, payload).Send();
}

// Byte 0 stays 0, then come the feature code, the channel and the site. The site is the selected
// interface only when the site mode is not 0: a status feature on channel 7 without site mode
// starts 0, 5, 7, 0.
QByteArray ChannelObjectDbase::BuildFeatureHeader(ChanFeatureCode code) const {
    const int site = m_nSiteMode != 0 ? (m_nSelectedInterface & 0xFF) : 0;
    QByteArray header(4, '\0');
    header[1] = static_cast<char>(code);
    header[2] = static_cast<char>(GetId() & 0xFF);
    header[3] = static_cast<char>(site);
    return header;
}

// The operational check sits here, so the callers below do not repeat it.
void ChannelObjectDbase::SendFeature(ChanFeatureCode code, std::initializer_list<int> args) const {
    if (!IsOperational())
        return;
    QByteArray payload = BuildFeatureHeader(code);
    for (int b : args)
        payload.append(static_cast<char>(b & 0xFF));
    Msg(PCCOP_CHANNEL_FEATURE, payload).Send();
}

void ChannelObjectDbase::Transmit(int on) {
    // The current interface is read before any operational check, so it must be set even for a
    // channel that is not working. SendKey makes that check for the mobile path.
    if (m_pCurrentInterface->m_nSignalingType == CHAN_SIG_MOBILE) {
        SendKey(kMobileTransmitKey, on);
        return;
    }
    if (IsOperational())
        SendCommand({CHAN_CMD_TRANSMIT, GetId(), on});
}

void ChannelObjectDbase::SendMute() {
    if (IsOperational())
        SendCommand({CHAN_CMD_MUTE, GetId()});
}

// Sent even while the channel is not operational, unlike mute and transmit.
void ChannelObjectDbase::SendSelect() {
    SendCommand({CHAN_CMD_SELECT, GetId()});
}

void ChannelObjectDbase::SetVolume(int volume) {
    if (!IsOperational())
        return;
    // The level goes into the record before the request is built, because the request is handed
    // the channel id but no level. Only the low byte is kept, so 256 would become 0.
    m_nVolume = static_cast<std::uint8_t>(volume);
    PcCopChannelVolumeRequestMsg(0, GetId(), g_LinkParameters.cabMaxMessageLength,
                                 g_LinkParameters.copMaxMessageLength)
        .Send();
    // The views are refreshed at once, without waiting for an answer from the back-end.
    console::UpdateViews(GetId(), RT_CHANNEL, CHAN_UPD_VOLUME, -1);
}

void ChannelObjectDbase::SendFrequency(int frequency) {
    if (IsOperational())
        SendCommand({CHAN_CMD_FREQUENCY, GetId(), 2, frequency});
}

void ChannelObjectDbase::SendSite(int site) {
    SendCommand({CHAN_CMD_SITE, GetId(), site});
}

void ChannelObjectDbase::SendPrivateLine(int privateLine) {
    if (IsOperational())
        SendCommand({CHAN_CMD_PRIVATE_LINE, GetId(), privateLine});
}

void ChannelObjectDbase::SendClearCoded() {
    SendCommand({CHAN_CMD_CLEAR_CODED, GetId()});
}

void ChannelObjectDbase::SendRepeatDisable() {
    SendCommand({CHAN_CMD_REPEAT_DISABLE, GetId()});
}

void ChannelObjectDbase::SendTakeover() {
    SendCommand({CHAN_CMD_TAKEOVER, GetId()});
}

void ChannelObjectDbase::SendWildcard(int wildcard) {
    SendCommand({CHAN_CMD_WILDCARD, GetId(), wildcard});
}

void ChannelObjectDbase::SendAuxIo(int auxIo, int pressed) {
    SendCommand({CHAN_CMD_AUX_IO, GetId(), auxIo, pressed});
}

void ChannelObjectDbase::SendKey(int keyCode, int pressed) {
    if (IsOperational())
        SendCommand({CHAN_CMD_KEY, GetId(), keyCode, pressed});
}

void ChannelObjectDbase::SendMuteR2() {
    SendCommand({CHAN_CMD_MUTE_R2, GetId()});
}

void ChannelObjectDbase::SendMode(int mode) {
    if (IsOperational())
        SendCommand({CHAN_CMD_MODE, GetId(), mode});
}

void ChannelObjectDbase::SendPatchInhibit() {
    SendCommand({CHAN_CMD_PATCH_INHIBIT, GetId()});
}

void ChannelObjectDbase::SendScanControl() {
    SendCommand({CHAN_CMD_SCAN, GetId()});
}

void ChannelObjectDbase::SendCkr(int key) {
    if (IsOperational())
        SendCommand({CHAN_CMD_CKR, GetId(), key});
}

void ChannelObjectDbase::SendAutoKey() {
    SendCommand({CHAN_CMD_AUTO_KEY, GetId()});
}

void ChannelObjectDbase::SendKeyIndex() {
    SendCommand({CHAN_CMD_KEY_INDEX, GetId()});
}

void ChannelObjectDbase::SendMarkerTone() {
    SendCommand({CHAN_CMD_MARKER_TONE, GetId()});
}

void ChannelObjectDbase::SendTreviTalkgroup(int talkgroup) {
    SendFeature(CHAN_FEAT_TALKGROUP, {talkgroup, 0});
}

void ChannelObjectDbase::ToggleTreviGroupCallArea() {
    // Area 2 asks for 1, and any other value asks for 2. The stored area is not changed here, so a
    // second call before it is updated sends the same request again.
    SendFeature(CHAN_FEAT_GROUP_CALL_AREA, {m_pCurrentInterface->m_nGroupCallArea == 2 ? 1 : 2, 0});
}

void ChannelObjectDbase::SendTreviCallMode(int mode) {
    SendFeature(CHAN_FEAT_CALL_MODE, {mode, 0});
}

void ChannelObjectDbase::ToggleTreviGroupCallModifier() {
    // 0 asks for 1, and any non-zero value asks for 0; the stored modifier is left as it is.
    SendFeature(CHAN_FEAT_GROUP_CALL_MODIFIER, {m_pCurrentInterface->m_nGroupCallModifier == 0 ? 1 : 0, 0});
}

void ChannelObjectDbase::SendTreviStatus(int status) {
    SendFeature(CHAN_FEAT_STATUS, {status, 0});
}

void ChannelObjectDbase::SendTreviExitActiveService() {
    // This feature carries one argument byte, giving a 5-byte payload where the other SendFeature
    // calls give 6.
    SendFeature(CHAN_FEAT_EXIT_ACTIVE_SERVICE, {0});
}

// Shared path of the private ID and call ID features, which differ only in the feature code. It
// builds its own payload because the ID is a byte string, so it must also make the operational
// check that SendFeature would make.
void ChannelObjectDbase::SendTreviUnitId(ChanFeatureCode code, const QString& unitId) const {
    if (!IsOperational())
        return;
    const int format = m_pCurrentInterface->m_nUnitIdFormat;
    QByteArray id;
    // Text that is not a well-formed ID of the format would convert to garbage: send nothing.
    const UnitIdError check = format == UNIT_ID_KIND_THREE_PART ? CheckThreePartId(unitId, true)
                              : format == UNIT_ID_KIND_DECIMAL  ? CheckDecimalId(unitId, true)
                                                                : UNIT_ID_BAD_KIND;
    // The conversion runs only after the check has passed. Either failure ends the call silently,
    // and the caller gets no result to tell it so.
    if (check != UNIT_ID_VALID || !UnitIdTextToBytes(format, unitId, &id))
        return;
    // A converted ID of 5 bytes gets 7 zero bytes appended, which keeps the message length
    // constant.
    id.resize(kUnitIdBytes, '\0');
    QByteArray payload = BuildFeatureHeader(code);
    // The payload is always 18 bytes: the 4-byte header, a zero byte, the format flag and the 12
    // ID bytes.
    payload.append('\0');
    payload.append(static_cast<char>(format == 6 ? 1 : 0));
    payload.append(id);
    Msg(PCCOP_CHANNEL_FEATURE, payload).Send();
}

void ChannelObjectDbase::SendTreviPrivateId(const QString& unitId) {
    SendTreviUnitId(CHAN_FEAT_PRIVATE_ID, unitId);
}

void ChannelObjectDbase::SendTreviCallId(const QString& unitId) {
    SendTreviUnitId(CHAN_FEAT_CALL_ID, unitId);
}
