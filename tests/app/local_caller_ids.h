#pragma once
// A caller-ID database an administrator keeps in the local file, for program
// tests: the settings file names the local mode, the file holds the entries,
// and the database is opened as start-up opens it.

#include "foundation/console_folders.h"
#include "foundation/console_settings.h"
#include "foundation/foundation_globals.h"
#include "foundation/link.h"
#include "logs/caller_id_db.h"
#include "logs/caller_id_table.h"
#include "logs/recordset_xml.h"
#include "shell/logs_links.h"
#include "tests/support/test_support.h"

#include <QtCore/QDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <span>

namespace testsupport {

// One entry: the alias shown for a unit ID of a type, on a channel (-1: any).
struct LocalCallerId {
    const char* alias;
    const char* type;
    const char* id;
    int channel;
};

// Call with ASSERT_NO_FATAL_FAILURE: the settings file keeps the database in its
// local file, which holds entries, and the database is open.
inline void OpenLocalCallerIdDatabase(std::span<const LocalCallerId> entries) {
    ConsoleSettings settings;
    settings.Reset();
    settings.CallerIDDatabaseType = QString::fromLatin1(kCallerIdDbTypeLocal);
    settings.UpdateDateAndTimeBios = false;
    ASSERT_TRUE(ConsoleSettingsParser(ConsoleSettingsFilePath()).Save(settings));
    LoadConsoleSettingsFile();
    ASSERT_EQ(g_consoleSettings.CallerIDDatabaseType, QString::fromLatin1(kCallerIdDbTypeLocal));
    CallerIdTable table;
    std::int64_t recordId = 0;
    for (const LocalCallerId& entry : entries) {
        CallerIDRecord record;
        record.RecordId = ++recordId;
        record.Alias = QString::fromLatin1(entry.alias);
        record.Type = QString::fromLatin1(entry.type);
        record.ID = QString::fromLatin1(entry.id);
        record.Channel = entry.channel;
        ASSERT_TRUE(table.Append(record));
    }
    ASSERT_TRUE(QDir().mkpath(GetConsoleFolder(kFolderCallerId)));
    ASSERT_TRUE(writeFile(
        GetConsoleFolder(kFolderCallerId) + QLatin1Char('/') + QString::fromLatin1(kCallerIdDefaultLocalFile),
        recordset::Write(table.ToDocument())));
    tavro::Link<shell::CallerIdDatabaseLink>().OpenCallerIdDatabase();
    ASSERT_TRUE(g_pCallerIDDB && g_pCallerIDDB->IsOpen());
}

}  // namespace testsupport
