// The activity log's buttons: ACO, Clear Emergency and Instant Tx.

#include "logs/actlog_model.h"

#include "console/channel_object_dbase.h"
#include "console/msg.h"
#include "console/resource_dbase.h"
#include "console/resource_types.h"
#include "foundation/unit_id.h"
#include "logs/actlog_channels.h"
#include "logs/logs_globals.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"

namespace actlog {

namespace {

constexpr int kInstantTxId = 1311;

}  // namespace

void ActLogHost::LogAction(const QString& action, const QString& resource) {
    theConsoleLog.Log(action, resource);
}

void ActLogModel::SendEmergencyCommand(bool clear) {
    if (!PresentChannel(m_shown.channel) || !IsChannelLogged(m_shown.channel))
        return;
    QByteArray payload(4, '\0');
    payload[0] = static_cast<char>(m_shown.channel);
    payload[1] = static_cast<char>((m_shown.eventNumber >> 8) & 0xFF);
    payload[2] = static_cast<char>(m_shown.eventNumber & 0xFF);
    payload[3] = static_cast<char>(clear ? 1 : 0);
    Msg(PCCOP_EMERGENCY_ACO, payload).Send();
    m_host->LogAction(resources::LoadString(IDS_BUTTON_DOWN),
                      resources::LoadString(clear ? IDS_ACTLOG_EMERGENCY_CLEAR : IDS_ACTLOG_EMERGENCY_ACO));
}

bool ActLogModel::PressInstantTx() {
    ChannelObjectDbase* record = PresentChannel(m_shown.channel);
    if (!record || !IsChannelLogged(m_shown.channel))
        return false;
    const bool operational = record->IsOperational();
    if (operational) {
        const auto* data = record->GetCurrentInterface();
        if (data && data->m_nSignalingType == CHAN_SIG_TREVI) {
            const int list = CurrentList();
            const int row = SelectedRow();
            if (list >= 0 && row >= 0) {
                const QString unitId = m_rows[list][static_cast<std::size_t>(row)].cells[kColUnitId];
                if (CheckUnitIdText(data->m_nUnitIdFormat, unitId) == UNIT_ID_VALID)
                    record->SendTreviCallId(unitId);
                else
                    RefreshShownEntry();
            }
        } else {
            record->Transmit(1);
        }
    }
    m_nPressedControl = kInstantTxId;
    m_nTxChannel = m_shown.channel;
    m_host->LogAction(resources::LoadString(IDS_BUTTON_DOWN),
                      resources::LoadString(IDS_ACTLOG_INSTANT_TX_ACTION));
    return operational;
}

void ActLogModel::ReleaseInstantTx() {
    if (m_nPressedControl != kInstantTxId)
        return;
    ChannelObjectDbase* record = PresentChannel(m_nTxChannel);
    if (record && IsChannelLogged(m_nTxChannel) && record->IsOperational())
        record->Transmit(0);
    m_nPressedControl = 0;
    m_nTxChannel = kNoChannel;
    m_host->LogAction(resources::LoadString(IDS_BUTTON_UP),
                      resources::LoadString(IDS_ACTLOG_INSTANT_TX_ACTION));
    RefreshShownEntry();
}

}  // namespace actlog
