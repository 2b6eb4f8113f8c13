// TavroVeyraDemo: the dispatch console's operator program.
#include "app/wiring.h"
#include "shell/ui/console_app.h"
#include "simulator/sound_server_warnings.h"

#include <QtWidgets/QApplication>

int main(int argc, char** argv) {
    // Before anything can touch the sound back-end.
    TavroDemoCOPSimulator::RouteSoundServerWarnings();
    QApplication qapp(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(CConsoleApp::kExeName));
    QStringList arguments = QApplication::arguments();
    if (!arguments.isEmpty())
        arguments.removeFirst();
    app::Program program;
    CConsoleApp theApp(arguments);
    return theApp.Run();
}
