#include "console/record_views.h"

namespace console {
namespace {
RecordViewHost* g_host = nullptr;
}

void SetRecordViewHost(RecordViewHost* host) {
    g_host = host;
}

RecordViewHost* GetRecordViewHost() {
    return g_host;
}

bool MainWindowExists() {
    return g_host != nullptr;
}

}  // namespace console
