#include "msg_fakes.h"

#include "console/console_state.h"
#include "console/cross_busy_info.h"
#include "console/enable_disable_data.h"
#include "console/link_parameters.h"

namespace testsupport {

void MsgPathTest::SetUp() {
    ResetConsoleStateForTests();
    ResetLinkParametersForTests();
}

void MsgPathTest::TearDown() {
    delete g_CrossBusyInfo;
    g_CrossBusyInfo = nullptr;
    delete g_EnableDisableData;
    g_EnableDisableData = nullptr;
    ResetConsoleStateForTests();
    ResetLinkParametersForTests();
}

QByteArray Bytes(std::initializer_list<int> values) {
    QByteArray bytes;
    for (int v : values)
        bytes.append(static_cast<char>(v));
    return bytes;
}

}  // namespace testsupport
