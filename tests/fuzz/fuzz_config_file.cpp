// Reads arbitrary bytes as a console configuration file: the header check, then
// the whole parse loop over the default records, with pages that only keep the
// placement lines. Message boxes are dropped.

#include "console/config_setting_table.h"
#include "console/console_state.h"
#include "console/message_box_service.h"
#include "console/resource_dbase.h"
#include "foundation/link.h"
#include "foundation/stdiofileex.h"
#include "shell/config_file.h"
#include "shell/config_page_recorder.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

#include <unistd.h>
#include <cstddef>
#include <cstdint>

namespace {

class NoBoxes : public console::MessageBoxService {};

QString g_path;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static NoBoxes boxes;
    tavro::InstallLink<console::MessageBoxService>(&boxes);
    g_path = QDir::tempPath() + "/tavro-fuzz-config-" + QString::number(getpid()) + ".dmo";
    g_resourceDbase.CreateDefaultResources();
    g_FireAmpButtonsEnabled = 1;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QFile file(g_path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    file.close();

    console::LoadDefaultSettings();
    {
        CStdioFileEx text;
        if (text.Open(g_path, CStdioFileEx::modeRead | CStdioFileEx::typeText)) {
            StdioFileLineReader lines(text);
            shell::CheckHeader(lines);
        }
    }
    CStdioFileEx text;
    if (!text.Open(g_path, CStdioFileEx::modeRead | CStdioFileEx::typeText))
        return 0;
    StdioFileLineReader lines(text);
    shell::ConfigPageRecorder pages;
    shell::ReadConfiguration(lines, pages);
    return 0;
}
