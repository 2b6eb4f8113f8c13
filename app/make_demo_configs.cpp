// tavro_make_demo_configs: writes the shipped demonstration configurations
// from their table (app/demo_layouts.h). It assembles the program offscreen,
// makes the records as a demonstration login leaves them, builds each file's
// pages with the real views and saves them as the console saves a configuration.
//
//   tavro_make_demo_configs FOLDER           writes the files into FOLDER
//   tavro_make_demo_configs --check FOLDER   exit code 1 unless the files in
//                                            FOLDER are exactly what it writes
//
// The page buttons of the files are those of the page list FOLDER/pagelist.pag,
// which it reads first.
#include "app/demo_config_builder.h"
#include "app/demo_layouts.h"
#include "app/wiring.h"
#include "foundation/console_folders.h"
#include "foundation/link.h"
#include "shell/paging_links.h"
#include "shell/ui/console_doc.h"
#include "shell/ui/main_frame.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>

#include <cstdio>

namespace {

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

int Usage() {
    std::fprintf(stderr, "usage: tavro_make_demo_configs [--check] FOLDER\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    // Nothing is shown; the files do not depend on a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The program's folders, workspace and registry store stay in a temporary folder.
    QTemporaryDir scratch;
    if (!scratch.isValid())
        return 1;
    qputenv("TAVRO_REGISTRY", QFile::encodeName(scratch.filePath(QStringLiteral("registry"))));
    qputenv("XDG_DATA_HOME", QFile::encodeName(scratch.filePath(QStringLiteral("data"))));
    QApplication qapp(argc, argv);

    QStringList arguments = QApplication::arguments().mid(1);
    const bool check = !arguments.isEmpty() && arguments.front() == QLatin1String("--check");
    if (check)
        arguments.removeFirst();
    if (arguments.size() != 1)
        return Usage();
    const QDir target(arguments.front());
    const QDir output(check ? scratch.filePath(QStringLiteral("out")) : target.path());
    if (!QDir().mkpath(output.path())) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(output.path()));
        return 1;
    }

    // The page list whose entries give the page buttons.
    const QString pageList = GetConsoleFolder(kFolderPageList);
    QDir().mkpath(pageList);
    QFile::copy(target.filePath(QStringLiteral("pagelist.pag")), pageList + QStringLiteral("/pagelist.pag"));

    app::Program program;
    program.CreateMainFrame();
    // As the application's start-up: the page list dialog, which reads the page list, exists.
    tavro::Link<shell::PagingWindowsLink>().CreateHiddenDialogs(program.Frame());
    program.Frame()->SetWorkspaceFile(scratch.filePath(QStringLiteral("workspace.ini")));
    // The docking windows, which the frame's start-up posts.
    QCoreApplication::sendPostedEvents();
    int status = 0;
    for (const app::DemoConfiguration& configuration : app::DemoConfigurations()) {
        const QString name = QString::fromLatin1(configuration.fileName);
        QString error;
        if (!app::MakeDemoConfigurationFile(program, configuration, output.filePath(name), &error)) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(name), qPrintable(error));
            status = 1;
            continue;
        }
        if (check && ReadAll(output.filePath(name)) != ReadAll(target.filePath(name))) {
            std::fprintf(stderr, "%s differs from what its table makes; run tavro_make_demo_configs %s\n",
                         qPrintable(target.filePath(name)), qPrintable(target.path()));
            status = 1;
        }
    }
    program.Document()->ClearLayout();
    program.BackEnd().Remove();
    return status;
}
