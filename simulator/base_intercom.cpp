#include "simulator/base_intercom.h"

#include "simulator/channel.h"
#include "simulator/tavro_demo_cop_simulator.h"

#include "console/msg_types.h"

#include <utility>

namespace TavroDemoCOPSimulator {

void BaseIntercom::Press() {
    m_state = 1;
    m_simulator.BeginActivity();
    Deliver(COPPC_BASE_INTERCOM, {1});
    for (Channel* channel : m_simulator.m_selectionManager->Selected()) {
        m_keyed.push_back(channel);
        channel->Activate(kReasonBaseIntercom);
    }
}

void BaseIntercom::Release() {
    m_state = 0;
    m_simulator.EndActivity();
    Deliver(COPPC_BASE_INTERCOM, {0});
    const std::vector<Channel*> keyed = std::exchange(m_keyed, {});
    for (Channel* channel : keyed)
        channel->Deactivate(kReasonBaseIntercom);
}

}  // namespace TavroDemoCOPSimulator
