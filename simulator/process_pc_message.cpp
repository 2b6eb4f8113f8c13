// The receive entry of the simulator: every PC-to-back-end message by type.

#include "simulator/payload_reader.h"
#include "simulator/tavro_demo_cop_simulator.h"

#include "console/msg_types.h"
#include "foundation/syserrx.h"

namespace TavroDemoCOPSimulator {

// An InvalidArgument from a handler ends in a log entry; other exceptions pass to the caller.
// Nothing is rolled back, so a handler has to read the bytes it needs before it changes state.
void TavroDemoCOPSimulator::ProcessPcMessage(const Msg& message) {
    const QByteArray& payload = message.Payload();
    try {
        switch (message.Type()) {
            case PCCOP_ENABLE_DISABLE:
                HandleEnableDisable(payload);
                break;
            case PCCOP_CURRENT_RAC_REQUEST:
                HandleRacRequest(payload);
                break;
            case PCCOP_ENTER_RAC:
                HandleEnterRac(payload);
                break;
            case PCCOP_CHANNEL_COMMAND:
                HandleChannelCommand(payload);
                break;
            case PCCOP_EMERGENCY_ACO:
                HandleEmergencyAco(payload);
                break;
            // Types without a case are dropped with neither an answer nor a log entry.
            default:
                break;
        }
    } catch (const InvalidArgument&) {
        TAVRO_LOG(QStringLiteral("Simulator: message of type %1 too short (%2 bytes)")
                      .arg(message.Type())
                      .arg(payload.size()));
    }
}

}  // namespace TavroDemoCOPSimulator
