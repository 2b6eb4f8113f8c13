// Reads arbitrary bytes as the caller-ID database's local file, then adds one
// entry and looks one up. Message boxes answer No.

#include "console/message_box_service.h"
#include "foundation/console_folders.h"
#include "foundation/console_settings.h"
#include "foundation/foundation_globals.h"
#include "foundation/link.h"
#include "logs/caller_id_db.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

#include <unistd.h>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

class NoBoxes : public console::MessageBoxService {
public:
    void ShowMessageBox(const QString&, const QString&) override {}
    int ShowStyledMessageBox(const QString&, unsigned) override { return 7; }
    void PostMessageBoxFromId(int) override {}
};

QString g_path;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const QString root = QDir::tempPath() + "/tavro-fuzz-callerid-" + QString::number(getpid());
    setenv("TAVRO_REGISTRY", qPrintable(root + "/registry"), 1);
    setenv("XDG_DATA_HOME", qPrintable(root + "/data"), 1);
    static NoBoxes boxes;
    tavro::InstallLink<console::MessageBoxService>(&boxes);
    g_consoleSettings.Reset();
    g_consoleSettings.CallerIDDatabaseType = kCallerIdDbTypeLocal;
    g_path = GetConsoleFolder(kFolderCallerId) + "/callerIdLocal.xml";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QFile file(g_path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    file.close();

    CallerIDDB db;
    db.Open();
    CallerIDRecord record;
    record.Alias = QStringLiteral("Fuzz");
    record.Type = QStringLiteral("Mobile");
    record.ID = QStringLiteral("0042");
    record.Channel = 5;
    db.AddEntry(record);
    CallerIDRecord query;
    query.Type = QStringLiteral("mobile");
    query.ID = QStringLiteral("0042");
    query.Channel = 5;
    db.LookupAlias(query);
    return 0;
}
