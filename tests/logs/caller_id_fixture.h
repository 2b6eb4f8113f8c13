/*
 * Sets up a caller-ID database whose settings and files live in a temporary folder, so tests can
 * create, open and damage files freely. SetUp resets the globals and chooses local mode; a test
 * then installs a fixture file if it needs one and calls Open or OpenEmpty. The database itself is
 * the global g_pCallerIDDB, which TearDown clears along with the settings. Rows and RowsOnDisk
 * turn records in memory and in the file into the same kind of text line, so the two can be
 * compared directly.
 */
#pragma once
// A caller-ID database in local mode over a temporary Ini folder, with the
// hand-written files of tests/logs/fixtures and the message boxes recorded.

#include "foundation/console_folders.h"
#include "foundation/console_settings.h"
#include "foundation/foundation_globals.h"
#include "logs/caller_id_db.h"
#include "logs/logs_globals.h"
#include "logs/recordset_xml.h"
#include "tests/logs/logs_fakes.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>

#include <memory>
#include <string>
#include <vector>

namespace logstest {

class CallerIdDbTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetFoundationGlobals();
        g_consoleSettings.Reset();
        g_consoleSettings.CallerIDDatabaseType = kCallerIdDbTypeLocal;
        // The folder is asked for after the reset and with the environment overrides already in
        // place, so it follows this test's settings.
        m_folder = GetConsoleFolder(kFolderCallerId);
    }
    void TearDown() override {
        ResetLogsGlobals();
        ResetFoundationGlobals();
    }

    static QByteArray Fixture(const char* name) {
        return testsupport::readFile(testsupport::sourcePath(QStringLiteral("tests/logs/fixtures/")) +
                                     QLatin1String(name));
    }
    QString Path(const QString& name = QStringLiteral("callerIdLocal.xml")) const {
        return m_folder + u'/' + name;
    }
    void Install(const char* fixture, const QString& name = QStringLiteral("callerIdLocal.xml")) const {
        // ASSERT_TRUE leaves Install, not the test that called it; a failed copy is reported, but
        // the test carries on.
        ASSERT_TRUE(testsupport::writeFile(Path(name), Fixture(fixture)));
    }
    // A database made and opened as the program does at start-up.
    CallerIDDB& Open() {
        OpenCallerIdDatabase();
        // The reference is to the object the global points to now and must not be used once that
        // database is replaced or deleted.
        return *g_pCallerIDDB;
    }
    // Opens an empty local file (made through the creation question).
    CallerIDDB& OpenEmpty() {
        // The answer is queued before Open because the question comes up while opening. The record
        // of boxes is then cleared, so a test counts only those it caused itself.
        boxes.answers = {6};
        CallerIDDB& db = Open();
        boxes.shown.clear();
        return db;
    }
    static CallerIDRecord Record(const char* alias, const char* type, const char* id, int channel) {
        CallerIDRecord record;
        record.Alias = alias;
        record.Type = type;
        record.ID = id;
        record.Channel = channel;
        return record;
    }
    // "id alias/type/id/channel" for each row of the list.
    static std::vector<std::string> Rows(const CallerIDRecordList& records) {
        std::vector<std::string> rows;
        for (const CallerIDRecord& r : records)
            rows.push_back(QStringLiteral("%1 %2/%3/%4/%5")
                               .arg(r.RecordId)
                               .arg(r.Alias, r.Type, r.ID)
                               .arg(r.Channel)
                               .toStdString());
        return rows;
    }
    static std::vector<std::string> Rows(const CallerIDDB& db) {
        // The rows keep the table's stored order, which is not the sorted order a query gives.
        CallerIDRecordList list;
        for (const CallerIDRecord& r : db.Table()->Rows())
            list.append(r);
        return Rows(list);
    }
    // The rows as the file on disk holds them, trailing blanks removed.
    std::vector<std::string> RowsOnDisk(const QString& name = QStringLiteral("callerIdLocal.xml")) const {
        recordset::Document document;
        QString error;
        // An EXPECT is used because ASSERT cannot return from a function that has a result.
        EXPECT_TRUE(recordset::Read(testsupport::readFile(Path(name)), &document, &error))
            << error.toStdString();
        std::vector<std::string> rows;
        for (const recordset::Row& row : document.rows) {
            QStringList values;
            for (const std::optional<QString>& value : row) {
                // A column missing from the row shows as "(none)", which keeps it apart from an
                // empty text.
                QString text = value.value_or(QStringLiteral("(none)"));
                while (text.endsWith(u' '))
                    text.chop(1);
                values << text;
            }
            // The first value is set off by a blank and the rest joined by slashes, as Rows does:
            // "12 Base/Mobile/0042/5".
            rows.push_back((values.value(0) + u' ' + values.mid(1).join(u'/')).toStdString());
        }
        return rows;
    }

    // m_dir comes before the two overrides because their initialisers call it, and members are
    // built in the order declared.
    testsupport::TempDir m_dir;
    testsupport::EnvOverride m_registry{"TAVRO_REGISTRY", m_dir.file("registry").toLocal8Bit()};
    testsupport::EnvOverride m_xdg{"XDG_DATA_HOME", m_dir.file("data").toLocal8Bit()};
    QString m_folder;
    RecordingBoxes boxes;
};

}  // namespace logstest
