/*
 * Defines the activity log's process-wide objects and deletes any earlier caller-ID database
 * before a new one is made, so that none leaks.
 */
#include "logs/logs_globals.h"

#include "logs/caller_id_db.h"

CCsleLog theConsoleLog;
CallerIDDB* g_pCallerIDDB = nullptr;

void OpenCallerIdDatabase() {
    DeleteCallerIdDatabase();
    g_pCallerIDDB = new CallerIDDB;
    g_pCallerIDDB->Open();
}

void DeleteCallerIdDatabase() {
    delete g_pCallerIDDB;  // its destructor clears the pointer
    g_pCallerIDDB = nullptr;
}

void ResetLogsGlobals() {
    theConsoleLog.Reset();
    DeleteCallerIdDatabase();
}
