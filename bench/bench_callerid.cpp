// The caller-ID database in local mode with 100,000 rows: opening its file
// (load, renumber, write back), a search by ID prefix and an alias lookup.

#include "foundation/console_folders.h"
#include "foundation/console_settings.h"
#include "foundation/foundation_globals.h"
#include "logs/caller_id_db.h"
#include "logs/recordset_xml.h"

#include <benchmark/benchmark.h>

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <cstdlib>

namespace {

constexpr int kRows = 100000;
const char* const kTypes[] = {"Mobile", "Portable", "Zulk Unit", "DTMF", "Trevi FMID"};

// A data folder of its own with a local file of kRows rows.
struct LocalFile {
    QTemporaryDir dir;

    LocalFile() {
        setenv("TAVRO_REGISTRY", qPrintable(dir.filePath("registry")), 1);
        setenv("XDG_DATA_HOME", qPrintable(dir.filePath("data")), 1);
        ResetConsoleFolders();
        g_consoleSettings.Reset();
        g_consoleSettings.CallerIDDatabaseType = kCallerIdDbTypeLocal;
        CallerIdTable table;
        std::vector<CallerIDRecord> rows;
        rows.reserve(kRows);
        for (int i = 0; i < kRows; ++i) {
            CallerIDRecord record;
            record.Alias = QStringLiteral("Unit %1").arg(i);
            record.Type = QString::fromLatin1(kTypes[i % 5]);
            record.ID = QString::number(1000000 + i);
            record.Channel = i % 129 - 1;
            record.RecordId = i + 1;
            rows.push_back(record);
        }
        table.Assign(rows);
        QFile file(GetConsoleFolder(kFolderCallerId) + "/callerIdLocal.xml");
        file.open(QIODevice::WriteOnly);
        file.write(recordset::Write(table.ToDocument()));
    }
};

LocalFile& localFile() {
    static LocalFile file;
    return file;
}

CallerIDDB& openDatabase() {
    static CallerIDDB* db = [] {
        localFile();
        auto* opened = new CallerIDDB;
        opened->Open();
        return opened;
    }();
    return *db;
}

void BM_OpenLocalFile(benchmark::State& state) {
    localFile();
    for (auto _ : state) {
        CallerIDDB db;
        db.Open();
        if (!db.IsOpen())
            state.SkipWithError("the local file did not open");
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_OpenLocalFile)->Unit(benchmark::kMillisecond);

// The two halves of an open: reading the file's XML and writing it again.
void BM_ReadRecordSetXml(benchmark::State& state) {
    QFile file(GetConsoleFolder(kFolderCallerId) + "/callerIdLocal.xml");
    localFile();
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    for (auto _ : state) {
        recordset::Document document;
        benchmark::DoNotOptimize(recordset::Read(bytes, &document, nullptr));
    }
}
BENCHMARK(BM_ReadRecordSetXml)->Unit(benchmark::kMillisecond);

void BM_WriteRecordSetXml(benchmark::State& state) {
    const recordset::Document document = openDatabase().Table()->ToDocument();
    for (auto _ : state)
        benchmark::DoNotOptimize(recordset::Write(document));
}
BENCHMARK(BM_WriteRecordSetXml)->Unit(benchmark::kMillisecond);

void BM_SearchByIdPrefix(benchmark::State& state) {
    CallerIDDB& db = openDatabase();
    CallerIDRecord criteria;
    criteria.ID = QStringLiteral("10999");  // 100 of the 100,000 rows
    criteria.Channel = kCallerIdNoChannelCriterion;
    for (auto _ : state) {
        CallerIDRecordList result;
        result.reserve(20000);
        db.Search(criteria, result, true);
        benchmark::DoNotOptimize(result.size());
    }
}
BENCHMARK(BM_SearchByIdPrefix)->Unit(benchmark::kMillisecond);

void BM_LookupAlias(benchmark::State& state) {
    CallerIDDB& db = openDatabase();
    for (auto _ : state) {
        CallerIDRecord query;
        query.Type = QStringLiteral("Zulk Unit");
        query.ID = QStringLiteral("1099997");  // the third row from the end
        query.Channel = 5;
        benchmark::DoNotOptimize(db.LookupAlias(query));
    }
}
BENCHMARK(BM_LookupAlias)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
