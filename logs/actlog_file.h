#pragma once
// The activity log's daily file YYYYMMDD.ALG: its header and its lines, and the
// writer that appends closed entries to it (folder kind 5, messages 497/498).

#include "logs/actlog_entry.h"
#include "logs/daily_file_writer.h"

#include <QtCore/QDate>
#include <QtCore/QString>

#include <memory>

// The seven header lines, dated with date (the first line written into the file).
QString FormatAlgHeader(const QDate& date);
// One line: channel, caller ID, type, Time On, Time Off and qualifier, each
// padded to its column (17, 36, 56, 70, 84) and followed by a TAB. Times follow
// the console's 12/24-hour setting.
QString FormatAlgLine(const ActLogCallInfo& entry);

// The activity log's writer: lines go to the activity-log folder; an open failure
// is reported (497) only while a configuration is loaded, recovery as 498; the
// reports become message boxes on the user-interface thread.
std::unique_ptr<DailyFileWriter> MakeActLogFileWriter();
// The writer's options, for tests that change the folder or the report.
DailyFileWriter::Options ActLogFileWriterOptions();
