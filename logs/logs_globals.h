#pragma once
// The process-wide objects of the activity log, caller ID and console log.
//
// Writing a console-log line from anywhere in the program:
//     #include "logs/logs_globals.h"
//     theConsoleLog.Log(action, resourceName);   // does nothing while logging is off

#include "logs/console_log.h"

// The console log; exists before start-up and lives until the process ends.
extern CCsleLog theConsoleLog;

// Puts every object of this header back to its start value (tests).
void ResetLogsGlobals();
