#include "logs/logs_globals.h"

CCsleLog theConsoleLog;

void ResetLogsGlobals() {
    theConsoleLog.Reset();
}
