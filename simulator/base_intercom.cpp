/*
 * Keys the selected channels on press and remembers them, so that release unkeys the same ones
 * even if the selection has changed since.
 */
#include "simulator/base_intercom.h"

#include "simulator/channel.h"
#include "simulator/tavro_demo_cop_simulator.h"

#include "console/msg_types.h"

#include <utility>

namespace TavroDemoCOPSimulator {

void BaseIntercom::Press() {
    // A repeated press does not count as a second activity, but it activates and lists the
    // channels again, and release then deactivates once per entry.
    if (m_state != 1)
        m_simulator.BeginActivity();
    m_state = 1;
    Deliver(COPPC_BASE_INTERCOM, {1});
    for (Channel* channel : m_simulator.m_selectionManager->Selected()) {
        m_keyed.push_back(channel);
        channel->Activate(kReasonBaseIntercom);
    }
}

void BaseIntercom::Release() {
    // A release without its press lowers no other activity's count.
    if (m_state == 1)
        m_simulator.EndActivity();
    m_state = 0;
    Deliver(COPPC_BASE_INTERCOM, {0});
    const std::vector<Channel*> keyed = std::exchange(m_keyed, {});
    for (Channel* channel : keyed)
        channel->Deactivate(kReasonBaseIntercom);
}

}  // namespace TavroDemoCOPSimulator
