// The Trevi message (type 89): call state, talkgroups, private IDs, status
// texts and the interface configuration of a Trevi interface of a channel.
// Read from the dispatcher's 28-byte copy:
// [(not read), kind 0-11, channel, interface, 0, kind data from byte 5].

#include "console/channel_object_dbase.h"
#include "console/console_state.h"
#include "console/incoming_channel_msgs.h"
#include "console/resource_dbase.h"
#include "console/view_refresh.h"
#include "foundation/unit_id.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"

#include <array>

namespace {

constexpr int kLastKind = 11;
// The table below is sized and Run's bounds check is made from this value, so it must grow along
// with the table. Some texts appear twice, for instance at codes 44 and 45; the repeats hold the
// later codes in place and must stay.
constexpr int kLastStatusCode = 108;

// String ids of the status texts of kind 7, by code.
constexpr std::array<int, kLastStatusCode + 1> kStatusTextIds = {
    IDS_TREVI_ALARM_MAX_FUNCTION,
    IDS_TREVI_ALARM_CONCURRENCY,
    IDS_TREVI_ALARM_INVALID_FUNCTION,
    IDS_TREVI_ALARM_INVALID_OPCODE,
    IDS_TREVI_ALARM_RADIO_INIT,
    IDS_TREVI_ALARM_OPCODE_STATE,
    IDS_TREVI_ALARM_INFO_SECTION,
    IDS_TREVI_ALARM_EXECUTION,
    IDS_TREVI_ALARM_DATA,
    IDS_TREVI_ALARM_RESET,
    IDS_TREVI_ALARM_HARDWARE_CONFIG,
    IDS_TREVI_ALARM_RADIO_REGISTRATION,
    IDS_TREVI_ALARM_EMERGENCY_ONLY,
    IDS_TREVI_ALARM_OUT_OF_SERVICE,
    IDS_TREVI_ALARM_BACK_IN_SERVICE,
    IDS_TREVI_ALARM_PHONE_ONLY,
    IDS_TREVI_ALARM_ISOLATED_OPERATION,
    IDS_TREVI_ALARM_DISPATCH_ONLY,
    IDS_TREVI_ALARM_UR_AR_OUT,
    IDS_TREVI_ALARM_FLEET_TALKGROUP_OUT,
    IDS_TREVI_ALARM_MEMBER_PR_OUT,
    IDS_TREVI_ALARM_UR_WITHOUT_FLEET,
    IDS_TREVI_ALARM_INVALID_MEMBER,
    IDS_TREVI_ALARM_INVALID_FLEET,
    IDS_TREVI_ALARM_STATUS_OUT,
    IDS_TREVI_ALARM_TALKGROUP_MODE_OUT,
    IDS_TREVI_NO_KEY_ON_SEC,
    IDS_TREVI_SERVICE_INACTIVE,
    IDS_TREVI_OUT_OF_SERVICE,
    IDS_TREVI_RADIO_KEYED,
    IDS_TREVI_RADIO_DE_KEYED,
    IDS_TREVI_RADIO_LOCKED,
    IDS_TREVI_HIGH_BATTERY,
    IDS_TREVI_HIGH_TEMPERATURE,
    IDS_TREVI_GROUP_CALL_PROCEEDING,
    IDS_TREVI_GROUP_CALL_UNKNOWN_ERROR,
    IDS_TREVI_GROUP_CALL_NETWORK_DENIES,
    IDS_TREVI_GROUP_CALL_USER_CANCEL,
    IDS_TREVI_GROUP_CALL_RADIO_TIMEOUT,
    IDS_TREVI_GROUP_CALL_RADIO_DENIES,
    IDS_TREVI_GROUP_CALL_ACCESS_FAILED,
    IDS_TREVI_GROUP_CALL_TARGET_NO_RESPONSE,
    IDS_TREVI_GROUP_CALL_INVALID_MODE,
    IDS_TREVI_GROUP_CALL_INVALID_AREA,
    IDS_TREVI_GROUP_CALL_SERVICE_ACTIVE,
    IDS_TREVI_GROUP_CALL_SERVICE_ACTIVE,
    IDS_TREVI_GROUP_CALL_OUT_OF_SERVICE,
    IDS_TREVI_GROUP_CALL_ISOLATED_OPERATION,
    IDS_TREVI_GROUP_CALL_RADIO_LOCKED,
    IDS_TREVI_GROUP_CALL_HIGH_BATTERY,
    IDS_TREVI_GROUP_CALL_HIGH_TEMPERATURE,
    IDS_TREVI_GROUP_CALL_MODE_SELECTED,
    IDS_TREVI_GROUP_CALL_MODE_SELECTED_2,
    IDS_TREVI_GROUP_CALL_OUT_OF_DOMAIN,
    IDS_TREVI_GROUP_CALL_NOT_AFFILIATED,
    IDS_TREVI_GROUP_CALL_INVALID_MODE_2,
    IDS_TREVI_PRIVATE_CALL_PROCEEDING,
    IDS_TREVI_PRIVATE_CALL_UNKNOWN_ERROR,
    IDS_TREVI_PRIVATE_CALL_NETWORK_DENIES,
    IDS_TREVI_PRIVATE_CALL_USER_CANCEL,
    IDS_TREVI_PRIVATE_CALL_RADIO_TIMEOUT,
    IDS_TREVI_PRIVATE_CALL_RADIO_DENIES,
    IDS_TREVI_PRIVATE_CALL_ACCESS_FAILED,
    IDS_TREVI_PRIVATE_CALL_TARGET_NO_RESPONSE,
    IDS_TREVI_PRIVATE_CALL_TARGET_NOT_EXISTING,
    IDS_TREVI_PRIVATE_CALL_INVALID_FLEET,
    IDS_TREVI_PRIVATE_CALL_SERVICE_INACTIVE,
    IDS_TREVI_PRIVATE_CALL_SERVICE_ACTIVE,
    IDS_TREVI_PRIVATE_CALL_OUT_OF_SERVICE,
    IDS_TREVI_PRIVATE_CALL_ISOLATED_OPERATION,
    IDS_TREVI_PRIVATE_CALL_RADIO_LOCKED,
    IDS_TREVI_PRIVATE_CALL_HIGH_BATTERY,
    IDS_TREVI_PRIVATE_CALL_HIGH_TEMPERATURE,
    IDS_TREVI_PRIVATE_CALL_OUT_OF_DOMAIN,
    IDS_TREVI_CALL_ALERT_UNKNOWN_ERROR,
    IDS_TREVI_CALL_ALERT_NETWORK_DENIES,
    IDS_TREVI_CALL_ALERT_SUCCESSFUL,
    IDS_TREVI_CALL_ALERT_NO_ACK,
    IDS_TREVI_CALL_ALERT_USER_CANCEL,
    IDS_TREVI_CALL_ALERT_RADIO_TIMEOUT,
    IDS_TREVI_CALL_ALERT_RADIO_DENIES,
    IDS_TREVI_CALL_ALERT_ACCESS_FAILED,
    IDS_TREVI_CALL_ALERT_TARGET_NO_RESPONSE,
    IDS_TREVI_CALL_ALERT_TARGET_NOT_EXISTING,
    IDS_TREVI_CALL_ALERT_INVALID_FLEET,
    IDS_TREVI_CALL_ALERT_SERVICE_INACTIVE,
    IDS_TREVI_CALL_ALERT_SERVICE_ACTIVE,
    IDS_TREVI_CALL_ALERT_OUT_OF_SERVICE,
    IDS_TREVI_CALL_ALERT_ISOLATED_OPERATION,
    IDS_TREVI_CALL_ALERT_RADIO_LOCKED,
    IDS_TREVI_CALL_ALERT_HIGH_BATTERY,
    IDS_TREVI_CALL_ALERT_HIGH_TEMPERATURE,
    IDS_TREVI_CALL_ALERT_OUT_OF_DOMAIN,
    IDS_TREVI_RADIO_NO_RESPOND,
    IDS_TREVI_RADIO_LINK_UP,
    IDS_TREVI_RADIO_LINK_DOWN,
    IDS_TREVI_CALL_ONGOING,
    IDS_TREVI_GROUP_CALL_NOT_SUPPORTED,
    IDS_TREVI_RADIO_LINK_DOWN,
    IDS_TREVI_TX_ONGOING,
    IDS_TREVI_INVALID_CALL_MODE,
    IDS_TREVI_INVALID_TALK_MODE,
    IDS_TREVI_TALKGROUP_OUT_OF_RANGE,
    IDS_TREVI_TALKGROUP_OUT_OF_RANGE,
    IDS_TREVI_INVALID_GROUP_CALL_AREA,
    IDS_TREVI_INVALID_MODIFIER,
    IDS_TREVI_INVALID_MODIFIER,
    IDS_TREVI_INVALID_SERVICE_ORIGIN,
    IDS_TREVI_INTERNAL_ERROR,
};

// Applies one accepted message to a channel record and refreshes the views. It keeps a reference
// to the bytes and a plain pointer to the record, so it must not outlive either; Process creates
// it and runs it in a single expression. For every kind but 8 the caller must already have checked
// that the interface exists, since the handlers use Iface() without a test.
class TreviMessage {
public:
    // Byte() reads m_data, so m_data must stay declared ahead of m_channel and m_iface: members
    // are initialised in declaration order, not in the order written here.
    TreviMessage(const QByteArray& data, ChannelObjectDbase* record)
        : m_data(data), m_channel(Byte(2)), m_iface(Byte(3)), m_record(record) {}

    void Run(int kind);

private:
    // The cast keeps bytes of 128 and above positive: 0xC8 gives 200, not -56. A position past the
    // end reads as 0.
    int Byte(int i) const { return i < m_data.size() ? static_cast<std::uint8_t>(m_data.at(i)) : 0; }
    ChannelObjectDbase::ChannelDbaseInterfaceSpecificData* Iface() const {
        return m_record->GetInterface(m_iface);
    }
    bool IsShownInterface() const { return m_iface == m_record->GetShownInterfaceIndex(); }
    void Refresh(int code, bool anyInterface = false) const;
    void UpdateUnitIdFormat(int formatFlag) const;
    void PrivateId(int formatFlag, int firstIdByte) const;
    void Configuration() const;
    // The interface's part of the configuration (talkgroups, unit-ID format).
    void ConfigureInterface(ChannelObjectDbase::ChannelDbaseInterfaceSpecificData* data) const;

    const QByteArray& m_data;
    int m_channel;
    int m_iface;
    ChannelObjectDbase* m_record;
};

// Data is stored whether or not the views are refreshed; this only decides if they are told.
// Nothing is sent unless the configuration state is 3 and the channel is enabled.
void TreviMessage::Refresh(int code, bool anyInterface) const {
    if (g_ConfigState != 3 || m_record->IsEnabled() != 1)
        return;
    // Kinds 9 and 11 pass anyInterface, so a change of readiness reaches the views even for an
    // interface that is not shown or not operational.
    if (!anyInterface && (!IsShownInterface() || !m_record->IsInterfaceOperational(m_iface)))
        return;
    // These three codes involve the title, so the record's display text is rebuilt before the
    // views are told to update.
    if (code == CHAN_UPD_TITLE || code == CHAN_UPD_RESET || code == CHAN_UPD_ALL)
        m_record->UpdateDisplayText(false);
    console::UpdateViews(m_channel, RT_CHANNEL, code, -1);
}

// Zero selects the decimal format and any other value the three-part one. An unchanged format
// returns early, so the Trevi status is reset and the popups are closed only on a real change.
void TreviMessage::UpdateUnitIdFormat(int formatFlag) const {
    const int format = formatFlag == 0 ? UNIT_ID_KIND_DECIMAL : UNIT_ID_KIND_THREE_PART;
    if (Iface()->m_nUnitIdFormat == format)
        return;
    Iface()->m_nUnitIdFormat = format;
    m_record->SetTreviStatus(m_iface,
                             format == UNIT_ID_KIND_DECIMAL ? kFeatureNoValue : kFeatureNotConfigured);
    Refresh(CHAN_UPD_CLOSE_POPUPS);
}

void TreviMessage::PrivateId(int formatFlag, int firstIdByte) const {
    // The format must be settled first, because the conversion below reads it back from the
    // interface.
    UpdateUnitIdFormat(formatFlag);
    QString text;
    // The slice is asked for at the three-part length for both formats; mid returns fewer bytes
    // when the message ends sooner.
    UnitIdBytesToText(Iface()->m_nUnitIdFormat, &text, m_data.mid(firstIdByte, kThreePartIdBytes));
    Iface()->m_csPrivateId = text;
    m_record->NormalizeInterfaceSettings(m_iface);
    Refresh(CHAN_UPD_FEATURE_45);
    Refresh(CHAN_UPD_TITLE);
}

void TreviMessage::Configuration() const {
    ChannelObjectDbase& rec = *m_record;
    // This is the only kind that can reach a record not yet present, and here it becomes present,
    // so that later messages of the other kinds can find it.
    rec.SetPresent(1);
    const int count = Byte(5);
    // Site names and the selected interface are rebuilt only when the count changes, so a repeated
    // configuration keeps the current selection. Going from 1 to 2 interfaces gives site mode 2
    // and a selection without a value; going back to 1 gives mode 0 and a selection that is not
    // configured.
    if (count != rec.GetInterfaceCount()) {
        rec.SetSiteMode(count > 1 ? 2 : 0);
        rec.SetInterfaceCount(count);
        rec.RebuildSiteNames(true);
        rec.SetSelectedInterface(count > 1 ? kFeatureNoValue : kFeatureNotConfigured);
    }
    // The enabled flag and the auxiliary I/O belong to the channel: they are
    // taken even for an interface the channel does not have.
    auto* data = Iface();
    if (data)
        ConfigureInterface(data);
    // Bit 0 enables the channel, bits 1 and 3 say whether each auxiliary I/O is configured, and
    // bits 2 and 4 give their kinds. For example 0x17 enables the channel and configures the first
    // I/O with kind 1; bit 3 is clear, so the second is not configured and its kind is left alone
    // although bit 4 is set.
    const int flags = Byte(6);
    // This has to come before the refreshes at the end, since Refresh tests the enabled flag: a
    // channel enabled by this message is redrawn by them, and one just disabled is not.
    rec.SetEnabled(flags & 0x01);
    if (flags & 0x02) {
        rec.m_nAuxIo1State = kFeatureNoValue;
        rec.m_nAuxIo1Kind = (flags >> 2) & 1;
    } else {
        rec.m_nAuxIo1State = kFeatureNotConfigured;
    }
    if (flags & 0x08) {
        rec.m_nAuxIo2State = kFeatureNoValue;
        rec.m_nAuxIo2Kind = (flags >> 4) & 1;
    } else {
        rec.m_nAuxIo2State = kFeatureNotConfigured;
    }
    if (!data)
        return;
    rec.NormalizeInterfaceSettings(m_iface);
    Refresh(CHAN_UPD_RESET);
    Refresh(CHAN_UPD_TITLE);
}

void TreviMessage::ConfigureInterface(ChannelObjectDbase::ChannelDbaseInterfaceSpecificData* data) const {
    ChannelObjectDbase& rec = *m_record;
    // Taken before the features are reset, so the comparison further down is with the count the
    // interface had when the message arrived.
    const int oldTalkgroupCount = data->m_nTalkgroupCount;
    rec.ResetInterfaceFeatures(m_iface);
    // The signaling type and the default aliases are set only when the interface was not a Trevi
    // one before, so a repeated configuration does not reset the aliases.
    if (data->m_nSignalingType != CHAN_SIG_TREVI) {
        rec.SetInterfaceSignalingType(m_iface, CHAN_SIG_TREVI);
        rec.ResetAliasesToDefaults();
    }
    UpdateUnitIdFormat(Byte(8));
    data->m_nCallMode = kFeatureNoValue;
    data->m_nActiveCallType = kFeatureNoValue;
    data->m_nTalkgroupCount = static_cast<std::uint8_t>(Byte(7));
    // Talkgroup names are rebuilt only for a new count, so a repeated configuration leaves them as
    // they are.
    if (data->m_nTalkgroupCount != oldTalkgroupCount) {
        rec.RebuildTalkgroupNames(m_iface);
        rec.SetTreviFeatureState(m_iface, kFeatureNoValue);
    }
    // This follows the block above so that it has the last word: a drop from 16 talkgroups to 0
    // first sets "no value" and then "not configured". It also covers a count that was already 0.
    if (data->m_nTalkgroupCount == 0)
        rec.SetTreviFeatureState(m_iface, kFeatureNotConfigured);
}

void TreviMessage::Run(int kind) {
    // Kind 8 looks up its interface itself, after the new interface count is set, and accepts that
    // there is none. For the other kinds Process has made sure that the pointer is not null.
    auto* data = kind == 8 ? nullptr : Iface();
    switch (kind) {
        case 0:
            // An interface without talkgroups ignores the selection, but its views are still
            // refreshed.
            if (data->m_nTalkgroupCount != 0)
                m_record->SetTreviTalkgroup(m_iface, Byte(5), Byte(6) != 0);
            Refresh(CHAN_UPD_FEATURE_42);
            Refresh(CHAN_UPD_TITLE);
            break;
        case 1:
            data->m_nGroupCallArea = Byte(5);
            Refresh(CHAN_UPD_AREA_SELECTOR);
            break;
        case 2:
            data->m_nCallMode = Byte(5);
            Refresh(CHAN_UPD_CALL_MODE);
            break;
        case 3:
            data->m_nActiveCallType = Byte(5);
            Refresh(CHAN_UPD_CALL_MODE);
            Refresh(CHAN_UPD_TITLE);
            break;
        case 4:
            data->m_nGroupCallModifier = Byte(5);
            Refresh(CHAN_UPD_CALL_MODIFIER);
            break;
        case 5:
            PrivateId(Byte(5), 6);
            break;
        case 6:
            m_record->SetTreviStatus(m_iface, Byte(5));
            break;
        case 7:
            // The status text is held once per channel, not per interface, so only the shown
            // interface may set it. The code check keeps the table access within its 109 entries.
            if (!IsShownInterface() || Byte(5) > kLastStatusCode)
                break;
            m_record->m_csStatusText = resources::LoadString(kStatusTextIds[Byte(5)]);
            m_record->StartDisplayTimeout();
            Refresh(CHAN_UPD_TITLE);
            break;
        case 8:
            Configuration();
            break;
        case 9:
            m_record->SetInterfaceReady(m_iface, Byte(5));
            Refresh(CHAN_UPD_RESET, true);
            break;
        case 10:
            // This kind carries the whole call state at once. Area, modifier and talkgroup apply
            // only to an interface that has talkgroups; the other values are always taken.
            if (data->m_nTalkgroupCount != 0) {
                data->m_nGroupCallArea = Byte(7);
                data->m_nGroupCallModifier = Byte(10);
                m_record->SetTreviTalkgroup(m_iface, Byte(5), Byte(6) != 0);
            }
            // PrivateId may reset the Trevi status when the ID format changes, so it must run
            // before the status from byte 24 is stored below.
            PrivateId(Byte(11), 12);
            data->m_nActiveCallType = Byte(9);
            m_record->SetTreviStatus(m_iface, Byte(24));
            data->m_nCallMode = Byte(8);
            // PrivateId has already refreshed the title, but before the call type, status and call
            // mode were stored; this closing refresh shows them all together.
            Refresh(CHAN_UPD_ALL);
            break;
        case 11:
            data->m_bTreviReady = Byte(5);
            Refresh(CHAN_UPD_RESET, true);
            break;
        default:
            break;
    }
}

}  // namespace

namespace {
// The bytes each kind reads; a shorter message is ignored rather than read as zeros.
int TreviKindLength(int kind, int formatFlag) {
    // Each length is the highest byte position the kind needs plus one: kind 8 reads up to byte 8
    // and needs 9, kind 10 reads up to byte 24 and needs 25. A handler that starts reading a later
    // byte needs its length raised here. The format flag matters only for kind 5, where it decides
    // how many ID bytes must follow the first six.
    switch (kind) {
        case 0:
            return 7;
        case 5:
            return 6 + (formatFlag == 0 ? kDecimalIdBytes : kThreePartIdBytes);
        case 8:
            return 9;
        case 10:
            return 25;
        default:
            return 6;
    }
}
}  // namespace

// Kinds above 11 are refused here, so Run meets only kinds it has a case for.
bool CopPcTreviMsg::Accepts() const {
    return At(1) <= kLastKind && At(4) == 0 && PayloadLength() >= TreviKindLength(At(1), At(5));
}

void CopPcTreviMsg::Process() {
    if (!Accepts())
        return;
    const int kind = At(1);
    const int channel = At(2);
    ChannelObjectDbase* record = nullptr;
    // FindRecord also returns records that are not present, which the configuration needs because
    // it is what marks them present. The other kinds use GetRecord, so they are dropped until the
    // channel has been configured. A missing record or one of another class comes out of the cast
    // as null and is ignored.
    if (kind == 8) {
        record = dynamic_cast<ChannelObjectDbase*>(g_resourceDbase.FindRecord(RT_CHANNEL, channel));
    } else {
        record = dynamic_cast<ChannelObjectDbase*>(g_resourceDbase.GetRecord(RT_CHANNEL, channel));
        // This check is what allows Run's handlers to use the interface without testing it. Kind 8
        // skips it, because its channel-wide flags apply even when the interface does not exist.
        if (record && !record->GetInterface(At(3)))
            record = nullptr;
    }
    if (!record)
        return;
    TreviMessage(Data(), record).Run(kind);
}
