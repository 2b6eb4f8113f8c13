/*
 * Sets up what the simulator tests share: two demo accounts in a temporary file, a fixed sense
 * value, and helpers that turn recorded messages, sense records and sound buffers into plain
 * lists. Take() and TakeSense() empty what they read, while the sound helpers leave the record as
 * it is.
 */
#include "tests/simulator/sim_switch_fixture.h"
#include "foundation/link.h"

#include "console/bitset_msgs.h"
#include "console/resource_dbase.h"

namespace simtest {

using namespace TavroDemoCOPSimulator;

namespace {
QString AccountsPath(const testsupport::TempDir& dir) {
    return dir.file(QStringLiteral("accounts.ini"));
}
}  // namespace

// The members are built in the order they are declared: the directory first, because the accounts
// path lies in it, then the environment variable, then the harness with the simulator. The
// accounts themselves are written after that, in the body.
SwitchFixture::SwitchFixture() : accountsFile(kDemoAccountsEnvVar, AccountsPath(dir).toLocal8Bit()) {
    SaveDemoAccounts(AccountsPath(dir), {{"BRISKHOLLOWS", DemoPasswordDigest(kOrdinaryPassword), false},
                                         {"QUARTZFENWAY", DemoPasswordDigest(kSuperPassword), true}});
    previousRandom = SetSenseRandom([] { return 3; });  // value 10
}

SwitchFixture::~SwitchFixture() {
    // The random source lives outside the fixture, so a later test would keep the fixed 3 without
    // this.
    SetSenseRandom(previousRandom);
}

Replies SwitchFixture::Take() {
    Replies replies = harness.spy.messages();
    harness.spy.clear();
    return replies;
}

std::vector<int> SwitchFixture::TakeSense() {
    std::vector<int> values;
    // Empties the list and walks over the old contents in one step; the loop keeps that temporary
    // list alive until it ends.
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

// Counts buffers, not plays: a buffer with this id that was played three times adds 1, and one
// that was loaded but not played adds nothing.
int SwitchFixture::TimesPlayed(int id) const {
    int n = 0;
    for (const RecordedBuffer& buffer : harness.sound.record().buffers)
        n += buffer.playCount > 0 && buffer.SoundId() == id ? 1 : 0;
    return n;
}

// The result points into the harness's sound record and is not the caller's to free. With several
// matching buffers the first is returned.
const RecordedBuffer* SwitchFixture::PlayingSound(int id) const {
    for (const RecordedBuffer* buffer : harness.sound.record().PlayingBuffers()) {
        if (buffer->SoundId() == id)
            return buffer;
    }
    return nullptr;
}

void SwitchFixture::ShowOnConsole(std::initializer_list<int> channels, std::initializer_list<int> lines,
                                  std::initializer_list<int> intercoms, std::initializer_list<int> alarms) {
    // A failed ASSERT leaves just this lambda. The rest of that list is skipped, but the other
    // lists and the messages below still go ahead.
    auto show = [](int typeCode, std::initializer_list<int> ids) {
        for (int id : ids) {
            PageObjectDbase* record = g_resourceDbase.FindRecord(typeCode, id);
            ASSERT_NE(record, nullptr) << typeCode << " " << id;
            record->SetPresent(1);
            record->m_nViewCount = 1;
        }
    };
    show(RT_CHANNEL, channels);
    show(RT_PHONE_LINE, lines);
    show(RT_ICOM_LINE, intercoms);
    show(RT_ALARM, alarms);
    PcCopChannelBitsetMsg().Send();
    PcCopPhoneBitsetMsg().Send();
    PcCopIntercomBitsetMsg().Send();
    PcCopAlarmBitsetMsg().Send();
    Take();
}

}  // namespace simtest
