/*
 * Sends login requests built from the fixture's accounts and checks the three-byte answer, the log
 * records for short requests and the refusal without an accounts file. The answer comes back
 * within Send, so each test reads it straight away with Take().
 */
#include "tests/simulator/sim_switch_fixture.h"

#include "foundation/syserrx.h"

using namespace TavroDemoCOPSimulator;
using simtest::ByteList;

namespace {

using simtest::Replies;

// Joins the name, the digest of the password and the kind byte into a 45-byte request. The name is
// padded with blanks or cut to the fixed length, so the digest always starts at the same place.
QByteArray SimulatedLoginRequest(const char* name, const QString& password, char kind = 0) {
    return QByteArray(name).leftJustified(kDemoUserNameLength, ' ', true) + DemoPasswordDigest(password) +
           kind;
}

using SimulatedLogin = simtest::SwitchFixture;

TEST_F(SimulatedLogin, LoginRequestsAreAnsweredAtOnce) {
    const struct {
        const char* what;
        QByteArray request;
        QByteArray answer;
    } cases[] = {
        {"ordinary user", SimulatedLoginRequest("BRISKHOLLOWS", simtest::kOrdinaryPassword),
         ByteList({1, 0, 0})},
        {"super user", SimulatedLoginRequest("QUARTZFENWAY", simtest::kSuperPassword), ByteList({1, 1, 0})},
        {"password change", SimulatedLoginRequest("QUARTZFENWAY", simtest::kSuperPassword, 1),
         ByteList({1, 1, 1})},
        {"case differs", SimulatedLoginRequest("QuartzFenway", simtest::kSuperPassword), ByteList({0, 0, 0})},
        {"other account's digest", SimulatedLoginRequest("BRISKHOLLOWS", simtest::kSuperPassword),
         ByteList({0, 0, 0})},
        {"46th byte echoed", SimulatedLoginRequest("BRISKHOLLOWS", simtest::kOrdinaryPassword) + '\x05',
         ByteList({1, 0, 5})},
    };
    // The first answer byte tells whether the login was accepted, the second whether the account
    // is a super user. The third is 1 for the request of kind 1 and 5 for the one with the extra
    // byte 5. A refusal is all zeros, even for the super user's name.
    for (const auto& c : cases) {
        Send(PCCOP_LOGIN, c.request);
        EXPECT_EQ(Take(), (Replies{{COPPC_PASSWORD_ACCEPTANCE, c.answer}})) << c.what;
        EXPECT_EQ(Sim().m_loginReply, nullptr) << "the reply buffer lives only during the request";
    }
}

TEST_F(SimulatedLogin, ShortRequestsAreLoggedWithoutAnswer) {
    const QByteArray full = SimulatedLoginRequest("BRISKHOLLOWS", simtest::kOrdinaryPassword);
    // 0 and 11 are below the table's minimum of 12, while 43 passes it and is still too short for
    // the login. Each must leave exactly one record, whichever check turns it down.
    for (int length : {0, 11, 43}) {
        const std::uint32_t logged = syserr::RecordCount();
        Send(PCCOP_LOGIN, full.left(length));
        EXPECT_TRUE(Take().empty()) << length;
        EXPECT_EQ(syserr::RecordCount() - logged, 1u) << length;
        EXPECT_EQ(Sim().m_loginReply, nullptr);
    }
    Send(PCCOP_LOGIN, full);
    EXPECT_EQ(Take(), (Replies{{COPPC_PASSWORD_ACCEPTANCE, ByteList({1, 0, 0})}}));
}

TEST_F(SimulatedLogin, WithoutAnAccountsFileEveryLoginIsRefused) {
    // Replaces the fixture's path while the simulator is already running, so the variable has to
    // be read at login time. Name and password are the valid super user pair, which leaves the
    // absent file as the one reason for the refusal.
    testsupport::EnvOverride missing(kDemoAccountsEnvVar, dir.file(QStringLiteral("none.ini")).toLocal8Bit());
    Send(PCCOP_LOGIN, SimulatedLoginRequest("QUARTZFENWAY", simtest::kSuperPassword));
    EXPECT_EQ(Take(), (Replies{{COPPC_PASSWORD_ACCEPTANCE, ByteList({0, 0, 0})}}));
}

}  // namespace
