#include "tests/simulator/sim_switch_fixture.h"
#include "foundation/link.h"

namespace simtest {

using namespace TavroDemoCOPSimulator;

namespace {
QString AccountsPath(const testsupport::TempDir& dir) {
    return dir.file(QStringLiteral("accounts.ini"));
}
}  // namespace

SwitchFixture::SwitchFixture() : accountsFile(kDemoAccountsEnvVar, AccountsPath(dir).toLocal8Bit()) {
    SaveDemoAccounts(AccountsPath(dir), {{"BRISKHOLLOWS", DemoPasswordDigest(kOrdinaryPassword), false},
                                         {"QUARTZFENWAY", DemoPasswordDigest(kSuperPassword), true}});
    previousRandom = SetSenseRandom([] { return 3; });  // value 10
}

SwitchFixture::~SwitchFixture() {
    SetSenseRandom(previousRandom);
}

Replies SwitchFixture::Take() {
    Replies replies = harness.spy.messages();
    harness.spy.clear();
    return replies;
}

std::vector<int> SwitchFixture::TakeSense() {
    std::vector<int> values;
    for (const QByteArray& record : std::exchange(sense.posted, {}))
        values.push_back(SenseStateValue(record));
    return values;
}

std::vector<int> SwitchFixture::Playing() const {
    std::vector<int> ids;
    for (const RecordedBuffer* buffer : harness.sound.record().PlayingBuffers())
        ids.push_back(buffer->SoundId());
    return ids;
}

}  // namespace simtest
