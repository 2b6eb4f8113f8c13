// Built without the X libraries: no server reports, the key filter holds
// unmarked releases back.
#include "app/server_key_reports.h"

namespace app {

std::unique_ptr<ServerKeyReports> StartServerKeyReports(KeyReportSink&) {
    return nullptr;
}

}  // namespace app
