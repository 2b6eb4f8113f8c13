// The simulated login: the console's login or password-change request answered
// from the demo accounts.
#include "simulator/demo_accounts.h"
#include "simulator/tavro_demo_cop_simulator.h"

#include "console/msg_types.h"

namespace TavroDemoCOPSimulator {

void TavroDemoCOPSimulator::HandleLoginRequest(const QByteArray& payload) {
    const QByteArray answer = LoginAnswer(payload, LoadDemoAccounts(DemoAccountsPath()));
    if (!m_loginReply)
        m_loginReply = std::make_unique<MessageSimulator>();
    m_loginReply->SetType(COPPC_PASSWORD_ACCEPTANCE);
    m_loginReply->Payload() = answer;
    // Delivered from a copy: the console's answer may send a new request, which
    // replaces the reply buffer while this one is still being dispatched.
    const MessageSimulator reply = *m_loginReply;
    reply.DeliverToPc();
}

}  // namespace TavroDemoCOPSimulator
