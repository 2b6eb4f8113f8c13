#pragma once
// The process-wide objects of the activity log, caller ID and console log.
//
// Writing a console-log line from anywhere in the program:
//     #include "logs/logs_globals.h"
//     theConsoleLog.Log(action, resourceName);   // does nothing while logging is off

#include "logs/console_log.h"

class CallerIDDB;

// The console log; exists before start-up and lives until the process ends.
extern CCsleLog theConsoleLog;

// The caller-ID database (logs/caller_id_db.h); null when the settings' mode is
// "None". The application creates it at start-up and deletes it at exit.
extern CallerIDDB* g_pCallerIDDB;

// Start-up (the application calls it unless the mode is "None"): any database
// left is deleted, a new one made and opened. Exit: the database is deleted.
void OpenCallerIdDatabase();
void DeleteCallerIdDatabase();

// Puts every object of this header back to its start value (tests): the console
// log reset, the caller-ID database deleted.
void ResetLogsGlobals();
