/*
 * Builds the console state around each message test, takes it down again, and offers the steps a
 * test is made of: prepare a record, send a message, forget what was recorded. TearDown undoes
 * SetUp in reverse: the windows, opened last, close first, and the base fixture's part goes last.
 */
#include "tests/console/runtime_fakes.h"

#include "console/console_state.h"
#include "console/msg.h"
#include "console/resource_dbase.h"
#include "console/resource_types.h"

namespace runtimetest {

void RuntimeMsgTest::SetUp() {
    ResdbTest::SetUp();
    ResetConsoleStateForTests();
    CreateDefaults();
    g_ConsoleNodeId = kThisConsole;
    enableDisable = std::make_unique<EnableDisableData>();
    g_EnableDisableData = enableDisable.get();
    m_open.emplace(&windows);
}

void RuntimeMsgTest::TearDown() {
    m_open.reset();
    // The fixture's unique_ptr still owns the table and frees it later, so the global must let go
    // of it here.
    g_EnableDisableData = nullptr;
    ResetConsoleStateForTests();
    ResdbTest::TearDown();
}

void RuntimeMsgTest::Dispatch(InboundMsgType type, std::initializer_list<int> payload) {
    Dispatch(type, resdbtest::Bytes(payload));
}

void RuntimeMsgTest::Dispatch(InboundMsgType type, const QByteArray& payload) {
    Msg(type, payload).Dispatch();
}

PageObjectDbase* RuntimeMsgTest::Ready(int typeCode, int id) {
    if (!g_resourceDbase.FindRecord(typeCode, id))
        g_resourceDbase.CreateRecord(id, QStringLiteral("Record"), typeCode, CategoryOfType(typeCode));
    Show(typeCode, id);
    return g_resourceDbase.FindRecord(typeCode, id);
}

void RuntimeMsgTest::Clear() {
    views.calls.clear();
    frame.calls.clear();
    windows.calls.clear();
    windows.events.clear();
}

}  // namespace runtimetest
